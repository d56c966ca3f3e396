// The synthetic reports by product and by client and their returns-only
// reports, end to end: invoiced items in the development schema, the run's
// checks and lists, the layout's choice of report, generation, and the printed
// lines read back.
#include "base_relatorio.h"
#include "execucao.h"
#include "layout.h"
#include "relatorio_lido.h"
#include "report/generator.h"
#include "report/text_device.h"

#include <array>

namespace {

using layouttest::Comecam;
using layouttest::Linhas;
using report::TipoRelatorio;

class Sintetico : public layouttest::BaseLayouts {
protected:
    // Product 20, sold by the kilogram, to client 11.
    static sqltest::Colunas vinte(sqltest::Colunas mais = {}) {
        sqltest::Colunas c{{"sequencial_produto", "2"},
                           {"codigo_produto", "'20'"},
                           {"descricao_produto", "'Produto Vinte'"},
                           {"codigo_unidade_medida", "'KG'"},
                           {"codigo_cliente", "11"},
                           {"nome_fantasia_cliente", "'Onze'"},
                           {"razao_social_cliente", "'Cliente Onze'"}};
        c.insert(c.end(), mais.begin(), mais.end());
        return c;
    }

    // Average costs of 3 a unit for product 10 and 2 a kilogram for product 20.
    void custos() {
        custo("hist_custo_medio", "10", "2026-03-01", "3");
        custo("hist_custo_medio", "20", "2026-03-01", "2");
    }
    // Client 10 buys 10 units (25 kg) of product 10 for 100 with ICMS 12 and a
    // discount of 5; client 11 buys 4 units (50 kg) of product 20 for 300 and
    // 2 units (5 kg) of product 10 for 40.
    void vendas() {
        custos();
        item({{"valor_icms", "12"}, {"desconto_item", "5"}});
        item(vinte({{"quantidade_unitaria", "4"},
                    {"quantidade_peso", "50"},
                    {"valor_produto_item", "300"}}));
        item({{"codigo_cliente", "11"},
              {"nome_fantasia_cliente", "'Onze'"},
              {"razao_social_cliente", "'Cliente Onze'"},
              {"quantidade_unitaria", "2"},
              {"quantidade_peso", "5"},
              {"valor_produto_item", "40"}});
    }
    // Client 10 returns 4 units (10 kg) of product 10 (gross 100, net 98) and
    // receives a bonus shipment of the default item; client 11 returns 1 unit
    // (10 kg) of product 20 for 60.
    void devolucoes() {
        devolucao();
        bonificacao();
        devolucao(vinte({{"quantidade_devolvida", "1"},
                         {"peso_devolvido", "10"},
                         {"valor_produto_item", "60"}}));
    }

    // The report a run prints, as the window's run makes it; on one long page
    // unless `a4`, so what is read does not depend on where pages break.
    std::unique_ptr<rpt::Document> imprime(TipoRelatorio tipo, const sqltest::Execucao& e = {},
                                           bool a4 = false) {
        contexto = report::ContextoExecucao{};
        contexto.base = base.get();
        contexto.filtros = e.filtros;
        contexto.filtros.tipoRel = tipo;
        contexto.periodo = {e.inicial, e.final};
        report::MontaListasIn(*base, contexto.filtros, contexto.listas);
        layout = report::CriaLayout(tipo, contexto);
        const report::RelatorioEscolhido escolhido = report::EscolheRelatorio(*layout, contexto);
        somenteDevolucoes = escolhido.somenteDevolucoes;
        relatorio = escolhido.relatorio;
        relatorio->printDateTime = QDateTime(QDate(2026, 4, 1), QTime(8, 30));
        if (!a4)
            relatorio->page.paper.setHeight(alturaPagina);
        return rpt::generate(*relatorio);
    }

    // Twenty products (codes 100 to 119) sold to client 10 and returned by it.
    void vinteProdutos() {
        custos();
        for (int i = 100; i < 120; ++i) {
            const QString n = QString::number(i);
            const sqltest::Colunas produto{{"sequencial_produto", n},
                                           {"codigo_produto", "'" + n + "'"},
                                           {"descricao_produto", "'Produto " + n + "'"}};
            item(produto);
            devolucao(produto);
        }
    }

    double alturaPagina = 1000; // mm, unless A4
    report::ContextoExecucao contexto;
    std::unique_ptr<report::Layout> layout;
    rpt::Report* relatorio = nullptr;
    bool somenteDevolucoes = false;
};

// Products, the general total from the last row (its unit, "KG", picks the
// weight for the general unit values), the returns by type with the type
// footers captioned after the type, and the net total: the general totals
// less the returns', freight and discount the sales' alone, the net sale
// rebuilt from its parts and the unit values per kilogram.
TEST_F(Sintetico, ByProductDetailTotalsReturnsAndNetTotal) {
    vendas();
    devolucoes();
    const QStringList linhas = Linhas(*imprime(TipoRelatorio::Sintetico));
    ASSERT_FALSE(somenteDevolucoes);

    EXPECT_EQ(
        Comecam(linhas, {"10 | Produto Dez | 12", "20 | Produto Vinte | 4", "Total Geral:"}),
        (QStringList{
            "10 | Produto Dez | 12 | 30,000 | 11,67 | 140,000 | 4,000 | 0,000 | 12,000 | 0,000 "
            "| 0,000 | 5,000 | 0,000 | 119,000 | 9,917 | 3,000 | 6,917 | 83,000 | 59,29",
            "20 | Produto Vinte | 4 | 50,000 | 6,00 | 300,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 298,000 | 5,960 | 2,000 | 3,960 | 198,000 | 66,00",
            "Total Geral: | 16 | 80,000 | 5,50 | 440,000 | 6,000 | 0,000 | 12,000 | 0,000 | "
            "0,000 | 5,000 | 0,000 | 417,000 | 5,213 | 1,700 | 4,532 | 281,000 | 63,86",
        }));

    EXPECT_EQ(
        Comecam(linhas, {"Devoluções / Bonificações", "Bonificação", "DEVOLUÇÃO", "Total Bon",
                         "Total DEV", "Total Devoluções", "10 | Produto Dez | 10 |",
                         "10 | Produto Dez | 4 |", "20 | Produto Vinte | 1 |"}),
        (QStringList{
            "Devoluções / Bonificações",
            "Bonificação",
            "10 | Produto Dez | 10 | 25,000 | 10,00 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 0,000 | 3,000 | -3,000 | -30,000 | -30,00",
            "Total Bonificação: | 10 | 25,000 | 10,00 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 0,000 | 0,000 | 3,000 | -3,000 | -30,000 | 0,00",
            "DEVOLUÇÃO",
            "10 | Produto Dez | 4 | 10,000 | 25,00 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 98,000 | 24,500 | 3,000 | 21,500 | 86,000 | 86,00",
            "20 | Produto Vinte | 1 | 10,000 | 6,00 | 60,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 58,000 | 5,800 | 2,000 | 3,800 | 38,000 | 63,33",
            // the net unit values of the type and of all returns: net per
            // kilogram (156 / 20 and 156 / 45), not sums of the rows' values
            "Total DEVOLUÇÃO: | 5 | 20,000 | 8,00 | 160,000 | 4,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 156,000 | 7,800 | 1,600 | 6,200 | 124,000 | 77,50",
            "Total Devoluções/Bonificações: | 15 | 45,000 | 5,78 | 260,000 | 6,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 0,00 | 0,000 | 156,000 | 3,467 | 1,378 | 2,089 | 94,000 | "
            "36,15",
        }));

    // 440 - 260 gross; freight 6 and discount 5 of the sales; net sale
    // 180 - 6 - 12 - 5 = 157, not 417 - 156; per kilogram (35 kg): net
    // 261 / 35, cost (136 - 62) / 35, profit their difference; contribution
    // 281 - 94 = 187, 103.89 % of the gross.
    EXPECT_EQ(Comecam(linhas, {"Total Líquido:", "103,89 %"}),
              (QStringList{"Total Líquido: | 1 | 35,000 | 180,000 | 6,000 | 0,000 | 12,000 | "
                           "0,000 | 0,000 | 5,000 | 0,000 | 157,000 | 7,457 | 2,114 | 5,343 | "
                           "187,000 | 103,89",
                           "103,89 %"}));
}

// Clients with their totals and margin, the general total by client, the
// returns by type and client (clients by legal name), the bonus column of the
// returns summary, and the same net total as by product.
TEST_F(Sintetico, ByClientGroupsReturnsByClientAndNetTotal) {
    vendas();
    devolucoes();
    const QStringList linhas = Linhas(*imprime(TipoRelatorio::SinteticoCliente));
    ASSERT_FALSE(somenteDevolucoes);

    EXPECT_EQ(
        Comecam(linhas, {"Cliente: | 1", "Total Cliente:", "Total Geral:", "10 | Produto Dez | 2 |",
                         "51,00 %", "67,65 %", "63,86 %"}),
        (QStringList{
            "Cliente: | 10 - Dez",
            "Total Cliente: | 10 | 25,000 | 10,00 | 100,000 | 2,000 | 0,000 | 12,000 | 0,000 | "
            "0,000 | 5,00 | 0,00 | 81,000 | 3,240 | 3,000 | 5,100 | 51,000 | 51,00",
            "51,00 %",
            "Cliente: | 11 - Onze",
            "10 | Produto Dez | 2 | 5,000 | 20,00 | 40,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,00 | 0,00 | 38,000 | 19,000 | 3,000 | 16,000 | 32,000 | 80,00",
            "Total Cliente: | 6 | 55,000 | 6,18 | 340,000 | 4,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,00 | 0,00 | 336,000 | 6,109 | 1,927 | 4,182 | 230,000 | 67,65",
            "67,65 %",
            // the general unit profit divides by the weight, the last row's basis
            "Total Geral: | 16 | 80,000 | 5,50 | 440,000 | 6,000 | 0,000 | 12,000 | 0,000 | "
            "0,000 | 5,00 | 0,00 | 417,000 | 5,213 | 1,700 | 3,513 | 281,000 | 63,86",
            "63,86 %",
            // client 10 under each type: its totals within that type, as its
            // lines above them
            "Cliente: | 10 - Cliente Dez",
            "Total Cliente: | 10 | 25,000 | 10,00 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 0,000 | 3,000 | -3,000 | -30,000 | -30,00",
            "Cliente: | 10 - Cliente Dez",
            "Total Cliente: | 4 | 10,000 | 25,00 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 98,000 | 9,800 | 3,000 | 21,500 | 86,000 | 86,00",
            "Cliente: | 11 - Cliente Onze",
            "Total Cliente: | 1 | 10,000 | 6,00 | 60,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 58,000 | 5,800 | 2,000 | 3,800 | 38,000 | 63,33",
        }));
    EXPECT_EQ(
        Comecam(linhas, {"Total Bon", "Total DEV", "Total Devoluções", "Total Líquido:"}),
        (QStringList{
            // the type's contribution is the query's, not a sum
            "Total Bonificação: | 10 | 25,000 | 10,00 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 0,000 | 0,000 | 3,000 | -3,000 | -30,000 | -30,00",
            "Total DEVOLUÇÃO: | 5 | 20,000 | 8,00 | 160,000 | 4,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 156,000 | 7,800 | 1,600 | 6,200 | 124,000 | 77,50",
            // column 13: the by-product returns' bonus, 0.00 though that query
            // was never opened
            "Total Devoluções/Bonificações: | 15 | 45,000 | 5,78 | 260,000 | 6,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 0,00 | 0,000 | 156,000 | 3,467 | 1,378 | 2,089 | 94,000 | "
            "36,15",
            "Total Líquido: | 1 | 35,000 | 180,000 | 6,000 | 0,000 | 12,000 | 0,000 | 0,000 | "
            "5,000 | 0,000 | 157,000 | 7,457 | 2,114 | 5,343 | 187,000 | 103,89",
        }));
}

// Without returns the net line repeats the general totals and works out its
// net sale and unit values again; with no weight sold, the cells that divide
// by the weight print 0.
// One pass with the page totals filled in afterwards prints the pages of a
// second pass, the summary's returns re-opened by its event included.
TEST_F(Sintetico, OnePassPrintsWhatTwoPassesPrinted) {
    vendas();
    devolucoes();
    for (const TipoRelatorio tipo : {TipoRelatorio::Sintetico, TipoRelatorio::SinteticoCliente}) {
        // The layout's own run first: nothing left over from an earlier pass helps it.
        const QString umaPassagem = rpt::describe(*imprime(tipo, {}, true));
        ASSERT_EQ(relatorio->passes, 1);
        relatorio->passes = 2;
        EXPECT_EQ(rpt::describe(*rpt::generate(*relatorio)), umaPassagem) << int(tipo);
    }
}

TEST_F(Sintetico, NetTotalWithoutReturnsAndWithoutWeight) {
    item({{"quantidade_peso", "0"}, {"valor_icms", "12"}});
    for (const TipoRelatorio tipo : {TipoRelatorio::Sintetico, TipoRelatorio::SinteticoCliente}) {
        SCOPED_TRACE(int(tipo));
        const QStringList linhas = Linhas(*imprime(tipo));
        EXPECT_EQ(Comecam(linhas, {"Devoluções / Bonificações", "Total Devoluções"}),
                  QStringList());
        EXPECT_EQ(Comecam(linhas, {"Total Líquido:"}),
                  QStringList{"Total Líquido: | 10 | 0,000 | 100,000 | 2,000 | 0,000 | 12,000 | "
                              "0,000 | 0,000 | 0,000 | 0,000 | 86,000 | 0,000 | 0,000 | 0,000 | "
                              "86,000 | 86,00"});
    }
}

TEST_F(Sintetico, APeriodWithoutSalesPrintsTheReturnsOnlyReports) {
    custos();
    devolucoes();
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* legenda; // under "Linha:"
    };
    const Caso casos[] = {
        {"no product line chosen", {}, "<Todas>"},
        {"one line: named as the sales header names it", {"L1"}, "Linha Um"},
        {"two lines: the run's caption", {"L1", "L2"}, "L1 - L2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sqltest::Execucao e;
        e.filtros.linhas = c.linhas;
        for (const TipoRelatorio tipo : {TipoRelatorio::Sintetico, TipoRelatorio::SinteticoCliente})
            EXPECT_EQ(Comecam(Linhas(*imprime(tipo, e)), {"Linha:"}),
                      QStringList{QStringLiteral("Linha: | ") + QString::fromUtf8(c.legenda) +
                                  QStringLiteral(" | Vendas | Transferência")});
    }

    const auto porProduto = imprime(TipoRelatorio::Sintetico);
    ASSERT_TRUE(somenteDevolucoes);
    EXPECT_TRUE(porProduto->showOutline);
    EXPECT_TRUE(porProduto->showThumbnails);
    const QStringList produto = Linhas(*porProduto);
    EXPECT_EQ(
        Comecam(produto, {"Pedido:", "Bonificação", "DEVOLUÇÃO", "Total", "10 |", "20 |"}),
        (QStringList{
            "Pedido: | <Todos> | Período: | 01/03/2026 | a | 31/03/2026",
            "Bonificação",
            "10 | Produto Dez | 10 | 25,000 | 2,50 | 10,00 | 100,00 | 2,00 | 0,000 | 0,00 | 0,00 "
            "| 0,00 | 0,00 | 0,00 | 0,000 | 3,000 | 30,00",
            "Total Bonificação: | 10 | 25,000 | 2,50 | 10,00 | 100,00 | 2,00 | 0,000 | 0,00 | "
            "0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 30,00",
            "DEVOLUÇÃO",
            "10 | Produto Dez | 4 | 10,000 | 2,50 | 25,00 | 100,00 | 2,00 | 0,000 | 0,00 | 0,00 | "
            "0,00 | 0,00 | 98,00 | 24,500 | 3,000 | 12,00",
            "20 | Produto Vinte | 1 | 10,000 | 10,00 | 6,00 | 60,00 | 2,00 | 0,000 | 0,00 | 0,00 "
            "| 0,00 | 0,00 | 58,00 | 5,800 | 2,000 | 20,00",
            // the average weight of the type's lines; its net per kilogram
            "Total DEVOLUÇÃO: | 5 | 20,000 | 6,25 | 8,00 | 160,00 | 4,00 | 0,000 | 0,00 | 0,00 | "
            "0,00 | 0,00 | 156,00 | 7,80 | 32,00",
            "Total Devoluções/Bonificações | 15 | 45,000 | 5,00 | 5,78 | 260,00 | 6,00 | 0,000 | "
            "0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 156,00 | 3,47 | 62,00",
        }));
    ASSERT_EQ(porProduto->outline.size(), 2u);
    EXPECT_EQ(porProduto->outline[1].text, QStringLiteral("DEVOLUÇÃO"));

    const auto porCliente = imprime(TipoRelatorio::SinteticoCliente);
    ASSERT_TRUE(somenteDevolucoes);
    const QStringList cliente = Linhas(*porCliente);
    EXPECT_EQ(
        Comecam(cliente, {"Bonificação", "DEVOLUÇÃO", "Cliente: | 1", "Total"}),
        (QStringList{
            "Bonificação",
            "Cliente: | 10 - Cliente Dez",
            "Total Cliente | 10 | 25,000 | 2,50 | 10,00 | 100,00 | 2,00 | 0,000 | 0,00 | 0,00 | "
            "0,00 | 0,00 | 0,00 | 0,00 | 3,000 | 30,00",
            "Total Bonificação: | 10 | 25,000 | 2,50 | 10,00 | 100,00 | 2,00 | 0,000 | 0,00 | "
            "0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 3,000 | 30,00",
            "DEVOLUÇÃO",
            "Cliente: | 10 - Cliente Dez",
            "Total Cliente | 4 | 10,000 | 2,50 | 25,00 | 100,00 | 2,00 | 0,000 | 0,00 | 0,00 | "
            "0,00 | 0,00 | 98,00 | 9,80 | 3,000 | 12,00",
            "Cliente: | 11 - Cliente Onze",
            "Total Cliente | 1 | 10,000 | 10,00 | 6,00 | 60,00 | 2,00 | 0,000 | 0,00 | 0,00 | "
            "0,00 | 0,00 | 58,00 | 5,80 | 2,000 | 20,00",
            "Total DEVOLUÇÃO: | 5 | 20,000 | 6,25 | 8,00 | 160,00 | 4,00 | 0,000 | 0,00 | 0,00 | "
            "0,00 | 0,00 | 156,00 | 7,80 | 1,600 | 32,00",
            // column 13 prints 0.00 with no by-product returns query open
            "Total Devoluções/Bonificações | 15 | 45,000 | 5,00 | 5,78 | 260,00 | 6,00 | 0,000 | "
            "0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 156,00 | 3,47 | 1,378 | 62,00",
        }));
    // Types, then their clients, in the outline.
    ASSERT_EQ(porCliente->outline.size(), 2u);
    ASSERT_EQ(porCliente->outline[1].children.size(), 2u);
    EXPECT_EQ(porCliente->outline[1].children[1].text, QStringLiteral("11 - Cliente Onze"));

    // A period with neither sales nor returns: the returns-only report, empty.
    sqltest::Execucao abril;
    abril.inicial = QDate(2026, 4, 1);
    abril.final = QDate(2026, 4, 30);
    for (const TipoRelatorio tipo : {TipoRelatorio::Sintetico, TipoRelatorio::SinteticoCliente}) {
        const QStringList vazio = Linhas(*imprime(tipo, abril));
        EXPECT_TRUE(somenteDevolucoes);
        EXPECT_TRUE(Comecam(vazio, {"Bonificação", "DEVOLUÇÃO", "Total DEV"}).isEmpty());
    }
}

// A page that starts inside a group shows the group's bars again: the client
// of the sales, the type and client of the returns, whichever the page goes
// on with.
TEST_F(Sintetico, APageThatStartsInsideAGroupShowsItsHeader) {
    vinteProdutos();
    alturaPagina = 125; // a few lines a page
    const QRegularExpression detalhe(QStringLiteral("^1[01][0-9] \\| Produto 1"));
    for (const bool somenteDevolucoes : {false, true}) {
        sqltest::Execucao e;
        if (somenteDevolucoes)
            e.inicial = e.final = QDate(2026, 3, 12); // the returns' day, no sales
        for (const TipoRelatorio tipo :
             {TipoRelatorio::Sintetico, TipoRelatorio::SinteticoCliente}) {
            const bool porCliente = tipo == TipoRelatorio::SinteticoCliente;
            SCOPED_TRACE(QStringLiteral("by client %1, returns only %2")
                             .arg(porCliente)
                             .arg(somenteDevolucoes)
                             .toStdString());
            const QStringList linhas = Linhas(*imprime(tipo, e));
            const QList<QStringList> paginas = layouttest::AcimaDoPrimeiroDetalhe(linhas, detalhe);
            ASSERT_GT(paginas.size(), 2) << linhas.join('\n').toStdString();
            for (const QStringList& acima : paginas) {
                // the page goes on with a return (4 units) or a sale (10)
                const bool devolucao = acima.last().contains(QStringLiteral(" | 4 | "));
                const std::string pagina = acima.join('\n').toStdString();
                if (porCliente) {
                    EXPECT_TRUE(acima.contains(devolucao
                                                   ? QStringLiteral("Cliente: | 10 - Cliente Dez")
                                                   : QStringLiteral("Cliente: | 10 - Dez")))
                        << pagina;
                }
                // the returns' captions come with their type: "Qtde" twice
                // when the page header has the sales captions above them
                if (devolucao && !somenteDevolucoes) {
                    EXPECT_EQ(acima.filter(QStringLiteral("Qtde")).size(), 2) << pagina;
                }
                if (devolucao) {
                    EXPECT_TRUE(acima.contains(QStringLiteral("DEVOLUÇÃO"))) << pagina;
                }
            }
        }
    }
}

TEST_F(Sintetico, CheckBoxesFollowTheCategoryAndValueOptions) {
    using report::CategoriaVenda;
    using report::OpcaoValor;
    struct Caso {
        CategoriaVenda categoria;
        OpcaoValor valor;
        bool icms;
        QStringList marcadas;
    };
    const Caso casos[] = {
        {CategoriaVenda::SomenteVendas, OpcaoValor::Gerencial, false, {"Vendas", "Gerencial"}},
        {CategoriaVenda::Transferencias,
         OpcaoValor::Comercial,
         true,
         {"Transferencia", "Comercial", "ICMS"}},
        {CategoriaVenda::VendasETransferencias,
         OpcaoValor::Gerencial,
         true,
         {"Vendas", "Transferencia", "Gerencial", "ICMS"}},
    };
    // Each report's boxes, by what they show: by product, by client, and the
    // returns-only reports of each.
    struct Caixa {
        const char* oQue;
        std::array<const char*, 4> nomes;
    };
    const Caixa caixas[] = {
        {"Vendas",
         {"myCheckBoxVendasSintetico", "myCheckBoxVendasSinteticoCli", "myCheckBox4",
          "myCheckBox7"}},
        {"Transferencia",
         {"myCheckBoxTransferenciaSintetico", "myCheckBoxTransferenciaSinteticoCli", "myCheckBox5",
          "myCheckBox8"}},
        {"Gerencial",
         {"cbValorGerencial3", "cbValorGerencial5", "cbValorGerencial2", "cbValorGerencial4"}},
        {"Comercial",
         {"cbValorComercial3", "cbValorComercial5", "cbValorComercial2", "cbValorComercial4"}},
        {"ICMS", {"cbApurarICMS3", "cbApurarICMS5", "cbApurarICMS2", "cbApurarICMS4"}},
    };
    // A sale and a transfer let each choice find a sales row.
    vendas();
    item({{"operacao_categoria", "'R'"}});
    devolucoes();
    for (const Caso& c : casos)
        for (const bool semVendas : {false, true})
            for (const TipoRelatorio tipo :
                 {TipoRelatorio::Sintetico, TipoRelatorio::SinteticoCliente}) {
                SCOPED_TRACE(QStringLiteral("category %1, value %2, returns-only %3, layout %4")
                                 .arg(int(c.categoria))
                                 .arg(int(c.valor))
                                 .arg(semVendas)
                                 .arg(int(tipo))
                                 .toStdString());
                sqltest::Execucao e;
                e.filtros.vendas = c.categoria;
                e.filtros.opcaoValor = c.valor;
                e.filtros.apurarIcms = c.icms;
                if (semVendas)
                    e.inicial = e.final = QDate(2026, 3, 1);
                const auto doc = imprime(tipo, e);
                ASSERT_EQ(somenteDevolucoes, semVendas);
                const auto marcas = layouttest::Caixas(*doc);
                const int qual =
                    (tipo == TipoRelatorio::SinteticoCliente ? 1 : 0) + (semVendas ? 2 : 0);
                for (const Caixa& caixa : caixas) {
                    const QString nome = QString::fromLatin1(caixa.nomes[qual]);
                    ASSERT_TRUE(marcas.contains(nome)) << nome.toStdString();
                    EXPECT_EQ(marcas[nome], c.marcadas.contains(QString::fromLatin1(caixa.oQue)))
                        << nome.toStdString();
                }
            }
}

TEST_F(Sintetico, ThePdfReadsBackWithItsTotals) {
    vendas();
    devolucoes();
    const auto doc = imprime(TipoRelatorio::SinteticoCliente, {}, true);
    const QString texto = layouttest::TextoDoPdf(*doc);
    for (const char* esperado :
         {"Demonstrativo de Resultado de Venda", "VEN066", "Cliente:", "10 - Dez",
          "11 - Cliente Onze", "Total Cliente:", "Total Geral:", "Devoluções / Bonificações",
          "Total DEVOLUÇÃO:", "Total Devoluções/Bonificações:", "Total Líquido:", "417,000",
          "157,000", "103,89", "TALVENOR Software", "01/04/2026 08:30"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(texto.count(QChar('\f')), doc->pageCount());
}

} // namespace
