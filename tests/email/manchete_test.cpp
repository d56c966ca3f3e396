// The headline figures a mail states, for every layout and for the sales and
// the returns-only reports: each is the number the page prints on its period
// total lines, found as a reader finds it (the line by its caption, the figure
// by its column), and a figure a report does not print has no value.
#include "base_relatorio.h"
#include "email/headline.h"
#include "execucao.h"
#include "grade_sintetica.h"
#include "layout.h"
#include "relatorio_lido.h"
#include "report/generator.h"
#include "report/text_device.h"

#include <QHash>

namespace {

using report::TipoRelatorio;

// Where a reader finds a figure: the total line by the start of its caption,
// and the column of the figure on it.
struct Leitura {
    const char* figura;
    const char* linha;
    const char* coluna;
};

struct Desenho {
    const char* nome;
    TipoRelatorio tipo;
    const rpt::ColumnGrid* gradeVendas;
    const rpt::ColumnGrid* gradeDevolucoes;
    std::vector<Leitura> vendas;
};

const char* const kDevolucoes = "Devoluções e bonificações";

std::vector<Leitura> sintetico() {
    return {{"Venda bruta", "Total Geral:", "VENDA_BRUTA"},
            {kDevolucoes, "Total Devoluções/Bonificações:", "TOTAL_VENDA_LIQUIDA"},
            {"Venda líquida", "Total Líquido:", "TOTAL_VENDA_LIQUIDA"},
            {"Venda líquida por unidade", "Total Líquido:", "VENDA_LIQUIDA1"},
            {"Custo por unidade", "Total Líquido:", "CUSTO"},
            {"Lucro por unidade", "Total Líquido:", "APURACAO_UNITARIO"},
            {"Margem de contribuição (lucro)", "Total Líquido:", "APURACAO"},
            {"Lucro %", "Total Líquido:", "PERCENTUAL_LUCRO"}};
}

std::vector<Desenho> desenhos() {
    using report::Agrupamento;
    return {
        {"analytic",
         TipoRelatorio::Analitico,
         &report::GradeVendaAnalitica(),
         &report::GradeDevolucaoAnalitica(),
         {{"Venda bruta", "Total Vendas Período:", "VENDA_BRUTA"},
          {kDevolucoes, "Total Dev./Bonificações Período", "TOTAL_VENDA_LIQUIDA"},
          {"Venda líquida", "Total Líquido Período:", "TOTAL_VENDA_LIQUIDA"},
          {"Venda líquida por unidade", "Total Líquido Período:", "VENDA_LIQUIDA1"},
          {"Custo por unidade", "Total Líquido Período:", "CUSTO"},
          {"Lucro por unidade", "Total Líquido Período:", "LUCRO_UNITARIO"},
          {"Margem de contribuição (lucro)", "Total Líquido Período:", "LUCRO_TOTAL"},
          {"Lucro %", "Total Líquido Período:", "PERCENTUAL_LUCRO_TOTAL"}}},
        {"by product", TipoRelatorio::Sintetico, &report::GradeVendaSintetica(Agrupamento::Produto),
         &report::GradeDevolucaoSintetica(Agrupamento::Produto), sintetico()},
        {"by client", TipoRelatorio::SinteticoCliente,
         &report::GradeVendaSintetica(Agrupamento::Cliente),
         &report::GradeDevolucaoSintetica(Agrupamento::Cliente), sintetico()},
    };
}

// The returns-only reports print their general total alone.
const Leitura kTotalDevolucoes{kDevolucoes, "Total Devoluções/Bonificações", "TOTAL_VENDA_LIQUIDA"};

// The texts printed on every line whose caption starts with `linha`, in the
// column `coluna` of `grade`, on pages whose left margin is `margem`.
QStringList lidos(const std::vector<rpt::PrintedText>& textos, const rpt::ColumnGrid& grade,
                  double margem, const Leitura& l) {
    const rpt::GridColumn& coluna = grade.column(QString::fromLatin1(l.coluna));
    QStringList out;
    for (const rpt::PrintedText& rotulo : textos) {
        if (!rotulo.text.startsWith(QString::fromUtf8(l.linha)))
            continue;
        for (const rpt::PrintedText& t : textos) {
            const double centro = t.rect.center().x() - margem;
            if (t.page == rotulo.page && std::abs(t.rect.top() - rotulo.rect.top()) < 0.8 &&
                centro > coluna.left && centro < coluna.left + coluna.width)
                out << t.text;
        }
    }
    return out;
}

// A figure in the pages' Brazilian form read as a number.
rpt::Decimal numero(QString texto) {
    texto.remove(QLatin1Char('.')).remove(QLatin1Char('%'));
    texto = texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const auto d = rpt::Decimal::parse(texto);
    EXPECT_TRUE(d) << texto.toStdString();
    return d.value_or(rpt::Decimal());
}

class Manchete : public layouttest::BaseLayouts {
protected:
    // March: sales of two products (by the unit and by weight) to two
    // clients, returns in two units and a bonus shipment. April: a return
    // alone. May: sales without returns.
    void dados() {
        custo("hist_custo_medio", "10", "2026-03-01", "3");
        custo("hist_custo_medio", "20", "2026-03-01", "2");
        const sqltest::Colunas vinte{{"sequencial_produto", "2"},
                                     {"codigo_produto", "'20'"},
                                     {"descricao_produto", "'Produto Vinte'"},
                                     {"codigo_unidade_medida", "'KG'"},
                                     {"codigo_cliente", "11"},
                                     {"nome_fantasia_cliente", "'Onze'"},
                                     {"razao_social_cliente", "'Cliente Onze'"}};
        item({{"valor_icms", "12"}, {"desconto_item", "5"}});
        auto vendaVinte = vinte;
        vendaVinte.insert(vendaVinte.end(), {{"quantidade_unitaria", "4"},
                                             {"quantidade_peso", "50"},
                                             {"valor_produto_item", "300"}});
        item(vendaVinte);
        devolucao();
        bonificacao();
        auto devolucaoVinte = vinte;
        devolucaoVinte.insert(devolucaoVinte.end(), {{"quantidade_devolvida", "1"},
                                                     {"peso_devolvido", "10"},
                                                     {"valor_produto_item", "60"}});
        devolucao(devolucaoVinte);
        devolucao({{"data_movimento", "'2026-04-15'"}, {"valor_produto_item", "70"}});
        item({{"data_faturamento", "'2026-05-06 10:00:00'"}, {"valor_produto_item", "90"}});
    }

    // The figures of a run of `tipo` over the period, and its pages' texts.
    std::vector<report::HeadlineFigure> roda(TipoRelatorio tipo, QDate de, QDate ate,
                                             std::vector<rpt::PrintedText>& textos) {
        contexto = report::ContextoExecucao{};
        contexto.base = base.get();
        contexto.filtros = sqltest::Execucao().filtros;
        contexto.filtros.tipoRel = tipo;
        contexto.periodo = {de, ate};
        report::MontaListasIn(*base, contexto.filtros, contexto.listas);
        layout = report::CriaLayout(tipo, contexto);
        const report::RelatorioEscolhido escolhido = report::EscolheRelatorio(*layout, contexto);
        somenteDevolucoes = escolhido.somenteDevolucoes;
        // One long page, so that no total line breaks apart.
        escolhido.relatorio->page.paper.setHeight(1000);
        margem = escolhido.relatorio->page.left;
        report::HeadlineCollector coletor;
        textos = rpt::printedTexts(*rpt::generate(*escolhido.relatorio, {}, std::ref(coletor)));
        return coletor.figures();
    }

    report::ContextoExecucao contexto;
    std::unique_ptr<report::Layout> layout;
    bool somenteDevolucoes = false;
    double margem = 0;
};

TEST_F(Manchete, EveryLayoutsFiguresAreItsPrintedPeriodTotals) {
    dados();
    const struct {
        const char* nome;
        QDate de, ate;
        bool somenteDevolucoes;
    } periodos[] = {{"sales and returns", {2026, 3, 1}, {2026, 3, 31}, false},
                    {"returns only", {2026, 4, 1}, {2026, 4, 30}, true},
                    {"sales without returns", {2026, 5, 1}, {2026, 5, 31}, false}};
    bool somou = false;
    for (const Desenho& d : desenhos())
        for (const auto& p : periodos) {
            SCOPED_TRACE(std::string(d.nome) + ", " + p.nome);
            std::vector<rpt::PrintedText> textos;
            const auto figuras = roda(d.tipo, p.de, p.ate, textos);
            ASSERT_EQ(somenteDevolucoes, p.somenteDevolucoes);
            ASSERT_EQ(figuras.size(), 8u);
            const std::vector<Leitura> leituras =
                p.somenteDevolucoes ? std::vector<Leitura>{kTotalDevolucoes} : d.vendas;
            const rpt::ColumnGrid& grade =
                p.somenteDevolucoes ? *d.gradeDevolucoes : *d.gradeVendas;
            for (const report::HeadlineFigure& f : figuras) {
                SCOPED_TRACE(f.rotulo.toStdString());
                const Leitura* leitura = nullptr;
                for (const Leitura& l : leituras)
                    if (f.rotulo == QString::fromUtf8(l.figura))
                        leitura = &l;
                if (!leitura) {
                    EXPECT_FALSE(f.valor) << f.texto.toStdString();
                    continue;
                }
                ASSERT_TRUE(f.valor);
                const QStringList impressos = lidos(textos, grade, margem, *leitura);
                if (impressos.isEmpty()) {
                    // No returns line: the period had none.
                    EXPECT_EQ(f.rotulo, QString::fromUtf8(kDevolucoes));
                    EXPECT_TRUE(f.valor->isZero()) << f.texto.toStdString();
                    continue;
                }
                // Several lines (the returns of each unit) add up.
                rpt::Decimal soma;
                for (const QString& t : impressos)
                    soma = soma + numero(t);
                EXPECT_EQ(numero(f.texto), soma) << impressos.join(" + ").toStdString();
                if (impressos.size() == 1) {
                    EXPECT_EQ(f.texto, impressos.front());
                }
                somou = somou || impressos.size() > 1;
            }
        }
    // March's analytic returns come in two units: their lines were added.
    EXPECT_TRUE(somou);
}

} // namespace
