/*
 * Gathers the table an export writes while the report generates. The constructor lays out each
 * sheet's columns from its section's grid, with each column of its own placed right after the grid
 * column it follows, and indexes the sections' bands by name. The generator then calls operator()
 * once per printed band. The first page header and the first page footer fill the header block,
 * and each band bound to a sheet adds heading rows or rows of figures, grouped by the design line
 * they print on. Texts of heading and chart-label components are remembered across calls. tabela()
 * finally drops the columns of their own that stayed empty and renumbers the cells and chart
 * columns to match.
 */
#include "tabela_exportada.h"

#include "report/band.h"
#include "report/component.h"

#include <algorithm>
#include <map>

namespace report {

namespace {

using rpt::Component;
using rpt::PrintedValue;

// Any other kind of component gets an empty format, so Colunas::coluna and the percentage test in
// linhas see no '%' and place the value by its grid column alone.
QString formatoDe(const Component& c) {
    if (c.kind() == Component::Kind::DBText)
        return static_cast<const rpt::DBText&>(c).format.pattern();
    if (c.kind() == Component::Kind::Variable)
        return static_cast<const rpt::Variable&>(c).format.pattern();
    return {};
}

// linha is the design-line index emLinhas assigns, counted from 0 top to bottom; valor points into
// the vector given to emLinhas, which must outlive the result.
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
    // Stable, so values at the same top keep the order the band reported them in.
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
    // This sort only orders values within a line; values at the same left keep the top order from
    // the first sort.
    std::stable_sort(out.begin(), out.end(), [](const ValorNaLinha& a, const ValorNaLinha& b) {
        return a.linha != b.linha
                   ? a.linha < b.linha
                   : a.valor->component->rect.left() < b.valor->component->rect.left();
    });
    return out;
}

} // namespace

// Reads secoes_, the member copy, not the argument: destinos_ keeps pointers to its bands, and
// these stay valid only while secoes_ is left unchanged.
ColetorTabela::ColetorTabela(const std::vector<SecaoExportacao>& secoes) : secoes_(secoes) {
    for (std::size_t i = 0; i < secoes_.size(); ++i) {
        const SecaoExportacao& s = secoes_[i];
        PlanilhaExportada p{s.planilha, {}, {}, {}};
        Colunas colunas;
        // A grid column listed in semColunas gets no sheet column. Its values then become part of
        // the row's caption, unless their component has a column of its own.
        for (const rpt::GridColumn& c : s.grade->columns()) {
            if (s.semColunas.contains(c.field))
                continue;
            ColunaExportada coluna{c.field, c.caption.join(QLatin1Char(' '))};
            // When several legendas name the same field, the last one wins.
            for (const LegendaPlanilha& l : s.legendas)
                if (l.campo == c.field)
                    coluna = {c.field, l.legenda, l.percentual};
            colunas.grade.insert(c.field, int(p.colunas.size()));
            p.colunas.push_back(std::move(coluna));
            // A grid column's own columns follow it directly, in the order of proprias. One
            // without components becomes the percentages column of that grid column. One with
            // components takes only those components' values.
            for (const ColunaPropria& propria : s.proprias) {
                if (propria.coluna != c.field)
                    continue;
                const int indice = int(p.colunas.size());
                p.colunas.push_back(
                    {c.field, propria.legenda, propria.componentes.isEmpty(), true});
                for (const QString& componente : propria.componentes)
                    colunas.componentes.insert(componente, indice);
                if (propria.componentes.isEmpty())
                    colunas.percentuais.insert(c.field, indice);
            }
        }
        if (s.grafico) {
            const GraficoExportado& g = *s.grafico;
            // The value and percentage columns stay -1 until marcaPonto meets a row that holds the
            // plotted figure.
            GraficoPlanilha grafico{g.titulo, g.legendaPontos, -1, -1, g.maiores, g.datas, {}};
            // Tracking the label's components makes operator() keep their latest texts for
            // marcaPonto.
            for (const QString& componente : g.rotulo)
                titulos_.insert(componente);
            p.grafico = std::move(grafico);
        }
        tabela_.planilhas.push_back(std::move(p));
        // colunas_ and tabela_.planilhas grow together, so a section's index i names both.
        colunas_.push_back(std::move(colunas));
        for (const BandaExportada& b : s.bandas) {
            // Several sections can take the same band; each one gets its own entry under the
            // band's name.
            destinos_.insert(b.banda, {i, &b});
            for (const QString& componente : b.titulo)
                titulos_.insert(componente);
        }
    }
}

// Rvalue-qualified because it moves tabela_ out. Grid columns are always kept, and a column of its
// own stays only if some row has a cell in it. Example: with columns [Valor, Valor %, Custo] and
// Valor % empty in every row, novo is [0, -1, 1].
TabelaExportada ColetorTabela::tabela() && {
    for (PlanilhaExportada& p : tabela_.planilhas) {
        std::vector<int> novo(p.colunas.size(), -1);
        std::vector<ColunaExportada> colunas;
        for (std::size_t c = 0; c < p.colunas.size(); ++c) {
            // Indexing celulas[c] relies on linhas sizing every row to the full, unpruned column
            // count.
            const bool usada =
                !p.colunas[c].propria ||
                std::any_of(p.linhas.begin(), p.linhas.end(),
                            [&](const LinhaExportada& l) { return bool(l.celulas[c]); });
            if (!usada)
                continue;
            novo[c] = int(colunas.size());
            colunas.push_back(std::move(p.colunas[c]));
        }
        for (LinhaExportada& l : p.linhas) {
            std::vector<std::optional<CelulaExportada>> celulas(colunas.size());
            for (std::size_t c = 0; c < l.celulas.size(); ++c)
                if (novo[c] >= 0)
                    celulas[std::size_t(novo[c])] = std::move(l.celulas[c]);
            l.celulas = std::move(celulas);
        }
        // The chart's columns were recorded against the unpruned layout, so they are mapped
        // through novo too.
        if (p.grafico) {
            if (p.grafico->colunaValor >= 0)
                p.grafico->colunaValor = novo[std::size_t(p.grafico->colunaValor)];
            if (p.grafico->colunaPercentual >= 0)
                p.grafico->colunaPercentual = novo[std::size_t(p.grafico->colunaPercentual)];
        }
        p.colunas = std::move(colunas);
    }
    return std::move(tabela_);
}

// A figure with a column of its own goes there; the rest by the grid column
// it prints in.
int ColetorTabela::Colunas::coluna(const PrintedValue& v, const QString& formato) const {
    // Precedence: the component's own column first; then, for a format with '%', the percentages
    // column of its grid column; then the grid column itself. A result of -1 makes linhas add the
    // text to the row's caption.
    if (const auto c = componentes.constFind(v.component->name()); c != componentes.cend())
        return *c;
    if (formato.contains(QLatin1Char('%')))
        if (const auto c = percentuais.constFind(v.component->gridColumn); c != percentuais.cend())
            return *c;
    return grade.value(v.component->gridColumn, -1);
}

void ColetorTabela::operator()(const rpt::Report&, const rpt::Band& banda,
                               const std::vector<PrintedValue>& valores) {
    // Updated before the band's rows are built, so a heading or chart label in this same band
    // reads this band's texts.
    for (const PrintedValue& v : valores)
        if (titulos_.contains(v.component->name()))
            ultimos_.insert(v.component->name(), v.text);
    // Only the first page header and the first page footer are read, and both go into the same
    // header block.
    if (banda.kind() == rpt::BandKind::PageHeader && !cabecalhoLido_) {
        cabecalhoLido_ = true;
        leCabecalho(valores);
    } else if (banda.kind() == rpt::BandKind::PageFooter && !rodapeLido_) {
        rodapeLido_ = true;
        leCabecalho(valores);
    }
    // A band's part is reported apart, so its first value tells which.
    const Parte parte = valores.empty() ? Parte::Acima : ParteDe(*valores.front().component);
    // QMultiHash keeps equal keys adjacent, so walking on from constFind while the key matches
    // visits every section bound to this band.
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
    // aberta marks an entry that is still taking values; a new design line or a check box closes
    // it. caixa holds a check box waiting for the caption that follows it.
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
        // A page number right after an open entry removes that entry as well, so the caption that
        // introduced the number leaves no row.
        if (v->component->kind() == Component::Kind::SystemVariable &&
            static_cast<const rpt::SystemVariable*>(v->component)->what ==
                rpt::SystemVariable::What::PageNumber) {
            if (aberta && !entradas.empty())
                entradas.pop_back();
            aberta = false;
            continue;
        }
        const QString texto = v->text.trimmed();
        // Example: an empty check box followed by the caption "Somente ativos" gives the entry
        // ("Somente ativos", "Não"); any text in the box reads as "Sim".
        if (caixa) {
            entradas.push_back(
                {texto, caixa->text.isEmpty() ? QStringLiteral("Não") : QStringLiteral("Sim")});
            caixa = nullptr;
            continue;
        }
        // The caption loses its colon and surrounding spaces, and the entry's value starts empty.
        if (v->component->kind() == Component::Kind::Label && texto.endsWith(QLatin1Char(':'))) {
            entradas.push_back({texto.chopped(1).trimmed(), QString()});
            aberta = true;
            linhaAberta = linha;
            continue;
        }
        // Values on the entry's line are joined with single spaces; empty texts add nothing.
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
    const Colunas& colunas = colunas_[d.planilha];
    const BandaExportada& banda = *d.banda;
    // A band with titulo components becomes a single heading row, captioned with their latest
    // texts joined and blanks skipped. Its cells are sized but left empty, so tabela() can index
    // them.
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
    struct Linha {
        LinhaExportada linha;
        bool numeros = false;
        bool soProprias = true; // only figures of columns of their own, as a % line
        std::vector<const PrintedValue*> valores;
    };
    // std::map keeps the lines in top-to-bottom order and does not move its elements, so the
    // pointers collected in saida below stay valid.
    std::map<int, Linha> porLinha;
    for (const auto& [linha, v] : emLinhas(valores)) {
        Linha& l = porLinha[linha];
        if (l.linha.celulas.empty()) {
            l.linha.nivel = banda.nivel;
            l.linha.celulas.resize(planilha.colunas.size());
        }
        const QString formato = formatoDe(*v->component);
        const int coluna = colunas.coluna(*v, formato);
        // A value with no column adds its text to the line's caption, and the line no longer
        // counts as figures of their own only.
        if (coluna < 0) {
            const QString t = v->text.trimmed();
            if (!t.isEmpty()) {
                l.linha.rotulo =
                    l.linha.rotulo.isEmpty() ? t : l.linha.rotulo + QLatin1Char(' ') + t;
                l.soProprias = false;
            }
            continue;
        }
        // A cell is a percentage only when it holds a number and either its format has '%' or its
        // column is flagged percentual; a text never is.
        const bool percentual = v->number && (formato.contains(QLatin1Char('%')) ||
                                              planilha.colunas[coluna].percentual);
        l.linha.celulas[coluna] = CelulaExportada{v->text, v->number, formato, percentual};
        l.numeros = true;
        l.valores.push_back(v);
        // Only a value placed in its grid column's own sheet column clears soProprias; a figure
        // sent to a column of its own leaves it set.
        if (coluna == colunas.grade.value(v->component->gridColumn, -1))
            l.soProprias = false;
    }
    // A line of figures that only have columns of their own (the percentages
    // printed under a total) completes the row above it.
    Linha* anterior = nullptr;
    std::vector<Linha*> saida;
    for (auto& [indice, l] : porLinha) {
        // A line with no figures is dropped, caption included.
        if (!l.numeros)
            continue;
        if (anterior && l.soProprias && l.linha.rotulo.isEmpty()) {
            for (std::size_t c = 0; c < l.linha.celulas.size(); ++c)
                if (l.linha.celulas[c] && !anterior->linha.celulas[c])
                    anterior->linha.celulas[c] = std::move(l.linha.celulas[c]);
            // The merged values join the row above, so marcaPonto also sees the percentage that
            // moved there.
            anterior->valores.insert(anterior->valores.end(), l.valores.begin(), l.valores.end());
            continue;
        }
        saida.push_back(&l);
        anterior = &l;
    }
    for (Linha* l : saida) {
        // Called before the push, so p.linhas.size() inside marcaPonto is the index this row is
        // about to take.
        marcaPonto(d.planilha, l->linha, l->valores);
        planilha.linhas.push_back(std::move(l->linha));
    }
}

// The row about to be added is a point of the sheet's chart when it holds the
// figure the chart plots.
void ColetorTabela::marcaPonto(std::size_t planilha, const LinhaExportada& linha,
                               const std::vector<const rpt::PrintedValue*>& valores) {
    // A sheet has a chart only when its section defines one, so the section's definition read
    // below exists.
    PlanilhaExportada& p = tabela_.planilhas[planilha];
    if (!p.grafico)
        return;
    const GraficoExportado& definicao = *secoes_[planilha].grafico;
    const Colunas& colunas = colunas_[planilha];
    int valor = -1, percentual = -1;
    // Finds the plotted components among the row's values and places them by the same rule linhas
    // used.
    for (const PrintedValue* v : valores) {
        if (v->component->name() == definicao.valor)
            valor = colunas.coluna(*v, formatoDe(*v->component));
        else if (v->component->name() == definicao.percentual)
            percentual = colunas.coluna(*v, formatoDe(*v->component));
    }
    // The row is not a point unless the plotted figure landed in a cell that holds a number.
    if (valor < 0 || !linha.celulas[valor] || !linha.celulas[valor]->numero)
        return;
    GraficoPlanilha& g = *p.grafico;
    // Set again at each point, so the last point's columns are the ones that stand.
    g.colunaValor = valor;
    if (percentual >= 0)
        g.colunaPercentual = percentual;
    QStringList partes;
    // The point's label is the remembered texts of the chart's label components, blanks skipped,
    // joined with spaces.
    for (const QString& nome : definicao.rotulo) {
        const QString t = ultimos_.value(nome).trimmed();
        if (!t.isEmpty())
            partes << t;
    }
    g.pontos.push_back({p.linhas.size(), partes.join(QLatin1Char(' '))});
}

} // namespace report
