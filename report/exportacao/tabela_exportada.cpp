#include "tabela_exportada.h"

#include "report/band.h"
#include "report/component.h"

#include <algorithm>
#include <map>

namespace report {

namespace {

using rpt::Component;
using rpt::PrintedValue;

QString formatoDe(const Component& c) {
    if (c.kind() == Component::Kind::DBText)
        return static_cast<const rpt::DBText&>(c).format.pattern();
    if (c.kind() == Component::Kind::Variable)
        return static_cast<const rpt::Variable&>(c).format.pattern();
    return {};
}

struct ValorNaLinha {
    int linha;
    const PrintedValue* valor;
};

// The values by the line of the design they print on: left to right within
// each line, lines top to bottom. Tops within 0.8 mm of a line's first top
// share it: a check box sits a little lower than the caption beside it.
std::vector<ValorNaLinha> emLinhas(const std::vector<PrintedValue>& valores) {
    std::vector<ValorNaLinha> out;
    out.reserve(valores.size());
    for (const PrintedValue& v : valores)
        out.push_back({0, &v});
    const auto topo = [](const ValorNaLinha& v) { return v.valor->component->rect.top(); };
    std::stable_sort(out.begin(), out.end(), [&](const ValorNaLinha& a, const ValorNaLinha& b) {
        return topo(a) < topo(b);
    });
    int linha = -1;
    double topoDaLinha = 0;
    for (ValorNaLinha& v : out) {
        if (linha < 0 || topo(v) - topoDaLinha > 0.8) {
            ++linha;
            topoDaLinha = topo(v);
        }
        v.linha = linha;
    }
    std::stable_sort(out.begin(), out.end(), [](const ValorNaLinha& a, const ValorNaLinha& b) {
        return a.linha != b.linha
                   ? a.linha < b.linha
                   : a.valor->component->rect.left() < b.valor->component->rect.left();
    });
    return out;
}

} // namespace

ColetorTabela::ColetorTabela(const std::vector<SecaoExportacao>& secoes) : secoes_(secoes) {
    for (std::size_t i = 0; i < secoes_.size(); ++i) {
        const SecaoExportacao& s = secoes_[i];
        PlanilhaExportada p{s.planilha, {}, {}};
        QHash<QString, int> indices;
        for (const rpt::GridColumn& c : s.grade->columns()) {
            if (s.semColunas.contains(c.field))
                continue;
            indices.insert(c.field, int(p.colunas.size()));
            p.colunas.push_back({c.field, c.caption.join(QLatin1Char(' '))});
        }
        tabela_.planilhas.push_back(std::move(p));
        colunas_.push_back(std::move(indices));
        for (const BandaExportada& b : s.bandas) {
            destinos_.insert(b.banda, {i, &b});
            for (const QString& componente : b.titulo)
                titulos_.insert(componente);
        }
    }
}

void ColetorTabela::operator()(const rpt::Report&, const rpt::Band& banda,
                               const std::vector<PrintedValue>& valores) {
    for (const PrintedValue& v : valores)
        if (titulos_.contains(v.component->name()))
            ultimos_.insert(v.component->name(), v.text);
    if (banda.kind() == rpt::BandKind::PageHeader && !cabecalhoLido_) {
        cabecalhoLido_ = true;
        leCabecalho(valores);
    } else if (banda.kind() == rpt::BandKind::PageFooter && !rodapeLido_) {
        rodapeLido_ = true;
        leCabecalho(valores);
    }
    // A band's part is reported apart, so its first value tells which.
    const Parte parte = valores.empty() ? Parte::Acima : ParteDe(*valores.front().component);
    for (auto d = destinos_.constFind(banda.name());
         d != destinos_.cend() && d.key() == banda.name(); ++d)
        if (d->banda->parte == Parte::Toda || d->banda->parte == parte)
            linhas(*d, valores);
}

// A caption ending in ':' opens an entry, and what prints after it on the
// line is its value; a check box is an entry named by the caption beside it.
// The first caption standing alone is the report's title; page numbers stay
// out.
void ColetorTabela::leCabecalho(const std::vector<PrintedValue>& valores) {
    auto& entradas = tabela_.cabecalho;
    bool aberta = false;
    int linhaAberta = -1;
    const PrintedValue* caixa = nullptr;
    for (const auto& [linha, v] : emLinhas(valores)) {
        if (linha != linhaAberta)
            aberta = false;
        if (v->component->kind() == Component::Kind::CheckBox) {
            caixa = v;
            aberta = false;
            continue;
        }
        if (v->component->kind() == Component::Kind::SystemVariable &&
            static_cast<const rpt::SystemVariable*>(v->component)->what ==
                rpt::SystemVariable::What::PageNumber) {
            if (aberta && !entradas.empty())
                entradas.pop_back();
            aberta = false;
            continue;
        }
        const QString texto = v->text.trimmed();
        if (caixa) {
            entradas.push_back(
                {texto, caixa->text.isEmpty() ? QStringLiteral("Não") : QStringLiteral("Sim")});
            caixa = nullptr;
            continue;
        }
        if (v->component->kind() == Component::Kind::Label && texto.endsWith(QLatin1Char(':'))) {
            entradas.push_back({texto.chopped(1).trimmed(), QString()});
            aberta = true;
            linhaAberta = linha;
            continue;
        }
        if (aberta) {
            QString& valor = entradas.back().second;
            if (!texto.isEmpty())
                valor = valor.isEmpty() ? texto : valor + QLatin1Char(' ') + texto;
        } else if (tabela_.titulo.isEmpty() && v->component->kind() == Component::Kind::Label) {
            tabela_.titulo = texto;
        }
    }
}

void ColetorTabela::linhas(const Destino& d, const std::vector<PrintedValue>& valores) {
    PlanilhaExportada& planilha = tabela_.planilhas[d.planilha];
    const QHash<QString, int>& colunas = colunas_[d.planilha];
    const BandaExportada& banda = *d.banda;
    if (!banda.titulo.isEmpty()) {
        QStringList partes;
        for (const QString& nome : banda.titulo) {
            const QString t = ultimos_.value(nome).trimmed();
            if (!t.isEmpty())
                partes << t;
        }
        LinhaExportada l{banda.nivel, true, partes.join(QLatin1Char(' ')), {}};
        l.celulas.resize(planilha.colunas.size());
        planilha.linhas.push_back(std::move(l));
        return;
    }
    std::map<int, LinhaExportada> porLinha;
    std::map<int, bool> temNumeros;
    for (const auto& [linha, v] : emLinhas(valores)) {
        LinhaExportada& l = porLinha[linha];
        if (l.celulas.empty()) {
            l.nivel = banda.nivel;
            l.celulas.resize(planilha.colunas.size());
        }
        const auto coluna = colunas.constFind(v->component->gridColumn);
        if (coluna == colunas.cend()) {
            const QString t = v->text.trimmed();
            if (!t.isEmpty())
                l.rotulo = l.rotulo.isEmpty() ? t : l.rotulo + QLatin1Char(' ') + t;
            continue;
        }
        l.celulas[*coluna] = CelulaExportada{v->text, v->number, formatoDe(*v->component)};
        temNumeros[linha] = true;
    }
    for (auto& [linha, l] : porLinha)
        if (temNumeros[linha])
            planilha.linhas.push_back(std::move(l));
}

} // namespace report
