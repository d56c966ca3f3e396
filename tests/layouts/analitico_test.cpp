// The analytic report and its returns-only report, end to end: invoiced items
// in the development schema, the run's checks and lists, the layout's choice of
// report, generation, and the printed lines read back.
#include "base_relatorio.h"
#include "execucao.h"
#include "layout.h"
#include "layout_analitico.h"
#include "relatorio_lido.h"
#include "report/generator.h"
#include "report/text_device.h"
#include "run.h"

#include <QElapsedTimer>
#include <QScopeGuard>

namespace {

using layouttest::Comecam;
using layouttest::Linhas;
using layouttest::LinhasQueComecam;

class Analitico : public layouttest::BaseLayouts {
protected:
    // Two billing days, two clients, products by the unit and by weight; the
    // second day has a return and a bonus shipment, the first has none.
    void vendas() {
        item({{"codigo_cliente", "10"}});
        item({{"codigo_cliente", "11"},
              {"nome_fantasia_cliente", "'Onze'"},
              {"razao_social_cliente", "'Cliente Onze'"},
              {"sequencial_produto", "2"},
              {"codigo_produto", "'20'"},
              {"descricao_produto", "'Produto Vinte'"},
              {"codigo_unidade_medida", "'KG'"},
              {"quantidade_unitaria", "4"},
              {"quantidade_peso", "50"},
              {"valor_produto_item", "300"}});
        item({{"data_faturamento", "'2026-03-12 09:00:00'"},
              {"sequencial_produto", "2"},
              {"codigo_produto", "'20'"},
              {"descricao_produto", "'Produto Vinte'"},
              {"codigo_unidade_medida", "'KG'"},
              {"quantidade_unitaria", "2"},
              {"quantidade_peso", "20"},
              {"valor_produto_item", "120"}});
        item({{"data_faturamento", "'2026-03-12 09:00:00'"},
              {"codigo_cliente", "11"},
              {"nome_fantasia_cliente", "'Onze'"},
              {"razao_social_cliente", "'Cliente Onze'"},
              {"quantidade_unitaria", "5"},
              {"quantidade_peso", "12.5"},
              {"valor_produto_item", "60"}});
    }
    void devolucoes() {
        devolucao();
        bonificacao();
    }

    // The report a run prints, as the window's run makes it; on one long page
    // unless `a4`, so what is read does not depend on where pages break.
    // `fluxo` false: the sales in one statement over the period.
    std::unique_ptr<rpt::Document> imprime(const sqltest::Execucao& e = {}, bool a4 = false,
                                           bool fluxo = true) {
        // The layout keeps the context: it lives as long as the fixture.
        contexto = report::ContextoExecucao{};
        report::ContextoExecucao& c = contexto;
        c.base = base.get();
        c.filtros = e.filtros;
        c.periodo = {e.inicial, e.final};
        report::MontaListasIn(*base, c.filtros, c.listas);
        layout = fluxo ? report::CriaLayout(report::TipoRelatorio::Analitico, c)
                       : std::make_unique<report::LayoutAnalitico>(c, false);
        const report::RelatorioEscolhido escolhido = report::EscolheRelatorio(*layout, c);
        somenteDevolucoes = escolhido.somenteDevolucoes;
        relatorio = escolhido.relatorio;
        escolhido.relatorio->printDateTime = QDateTime(QDate(2026, 4, 1), QTime(8, 30));
        if (!a4)
            escolhido.relatorio->page.paper.setHeight(alturaPagina);
        return rpt::generate(*escolhido.relatorio);
    }
    static sqltest::Execucao porDia() {
        sqltest::Execucao e;
        e.filtros.agruparFaturamento = true;
        return e;
    }
    report::ContextoExecucao contexto;
    double alturaPagina = 1000; // mm, unless A4
    std::unique_ptr<report::Layout> layout;
    rpt::Report* relatorio = nullptr;
    bool somenteDevolucoes = false;
};

TEST_F(Analitico, DaysBreaksTotalsReturnsAndThePeriodLineByLine) {
    vendas();
    devolucoes();
    const QStringList linhas = Linhas(*imprime(porDia()));
    ASSERT_FALSE(somenteDevolucoes);

    // Day bars, break bars, break totals and day totals in reading order.
    EXPECT_EQ(
        Comecam(linhas, {"Data Faturamento:", "Cliente: 1",
                         "Total:", "Total Data:", "Total Líquido:", "Devoluções / Bonificações"}),
        (QStringList{
            "Data Faturamento: | 10/03/2026",
            "Cliente: 10 - Dez",
            "Total: | 10 | 25,000 | 10,00 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 98,000 | 9,800 | 0,000 | 9,800 | 98,000 | 98,00",
            "Cliente: 11 - Onze",
            "Total: | 4 | 50,000 | 6,00 | 300,000 | 2,000 | 0,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 298,000 | 5,960 | 0,000 | 5,960 | 298,000 | 99,33",
            "Total Data: | 14 | 75,000 | 5,33 | 400,000 | 4,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 396,000 | 5,280 | 0,000 | 6,600 | 396,000 | 99,00",
            // no returns that day: the net repeats the day's totals
            "Total Líquido: | 14 | 75,000 | 400,000 | 4,000 | 0,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 396,000 | 5,357 | 0,000 | 396,000 | 99,00",
            "Data Faturamento: | 12/03/2026",
            "Cliente: 10 - Dez",
            "Total: | 2 | 20,000 | 6,00 | 120,000 | 2,000 | 0,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 118,000 | 5,900 | 0,000 | 5,900 | 118,000 | 98,33",
            "Cliente: 11 - Onze",
            "Total: | 5 | 12,500 | 12,00 | 60,000 | 2,000 | 0,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 58,000 | 11,600 | 0,000 | 11,600 | 58,000 | 96,67",
            "Total Data: | 7 | 32,500 | 25,71 | 180,000 | 4,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 176,000 | 25,143 | 0,000 | 7,040 | 176,000 | 97,78",
            "Devoluções / Bonificações",
            // the day's sales less its return and bonus shipment (14 units, 35 kg,
            // gross 200, freight 4); average weight 32.5/7 less the returns' 2.5
            "Total Líquido: | -7 | -2,500 | -20,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | -20,000 | 2,143 | 0,000 | -20,000 | 100,00",
        }));
    EXPECT_EQ(Comecam(linhas, {"99,00 %", "100,00 %"}), (QStringList{"99,00 %", "100,00 %"}));

    // The day's returns by type, in the order of the type's description.
    EXPECT_EQ(Comecam(linhas,
                      {"Bonificação", "DEVOLUÇÃO", "Total Bonificação", "Total DEVOL",
                       "Total Devoluções", "10 | Produto Dez | 4,00", "10 | Produto Dez | 10,00"}),
              (QStringList{
                  "Bonificação",
                  "10 | Produto Dez | 10,00 | 25,000 | 10,00 | 100,000 | 2,000 | 0,000 | 0,000 | "
                  "0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,00",
                  // a type without net sale shows no profit share, not the day's
                  "Total Bonificação: | 10,00 | 25,000 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
                  "0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,00",
                  "DEVOLUÇÃO",
                  "10 | Produto Dez | 4,00 | 10,000 | 25,00 | 100,000 | 2,000 | 0,000 | 0,000 | "
                  "0,000 | 0,000 | 0,000 | 98,000 | 24,500 | 0,000 | 24,500 | 98,000 | 98,00",
                  "Total DEVOLUÇÃO: | 4,00 | 10,000 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
                  "0,000 | 0,000 | 98,000 | 24,500 | 24,500 | 98,000 | 98,00",
                  // the day's: 98 over 14 units, 98 of 200 gross; not an average
                  // or a sum of the rows' unit values
                  "Total Devoluções/Bonificações: | 14,00 | 35,000 | 200,000 | 4,000 | 0,000 | "
                  "0,000 | 0,000 | 0,000 | 0,000 | 98,000 | 7,000 | 7,000 | 98,000 | 49,00",
              }));

    // The period: sales, returns of the one unit, net; then the products.
    EXPECT_EQ(
        Comecam(linhas, {"Total Vendas Período:", "Total Dev./", "Total Líquido Período:",
                         "Total Produtos", "10 | Produto Dez | 15", "20 | Produto Vinte | 6"}),
        (QStringList{
            "Total Vendas Período: | 21 | 107,500 | 580,000 | 8,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 0,000 | 572,000 | 27,238 | 0,000 | 6,729 | 572,000 | 98,62",
            "Total Dev./Bonificações Período: | 14 | 35,000 | 200,000 | 4,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 0,000 | 0,000 | 196,000 | 14,000 | 0,000 | 14,000 | 196,000 | "
            "98,00",
            "Total Líquido Período: | 7 | 72,500 | 380,000 | 4,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 376,000 | 53,714 | 0,000 | 53,714 | 376,000 | 98,95",
            "10 | Produto Dez | 15 | 37,500 | 10,67 | 160,000 | 4,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 0,000 | 156,000 | 10,400 | 0,000 | 10,400 | 156,000 | 97,50",
            "20 | Produto Vinte | 6 | 70,000 | 6,00 | 420,000 | 4,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 0,000 | 416,000 | 5,943 | 0,000 | 5,943 | 416,000 | 99,05",
            // the net unit value averages the products' general values by row
            "Total Produtos | 21 | 107,500 | 580,000 | 8,000 | 0,000 | 0,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 572,000 | 16,280 | 0,000 | 6,729 | 572,000 | 98,62",
        }));
}

// The sales read a span of days at a time print the pages the one statement
// over the period printed: spans that start on a day without sales, days
// apart in different spans, a day with returns only, page breaks.
TEST_F(Analitico, SpansOfDaysPrintWhatOneStatementPrinted) {
    vendas();
    devolucoes();
    // A later day with two products of two clients, one more in the last
    // span, and a return on a day without sales.
    item({{"data_faturamento", "'2026-03-16 08:00:00'"},
          {"codigo_cliente", "11"},
          {"nome_fantasia_cliente", "'Onze'"},
          {"razao_social_cliente", "'Cliente Onze'"}});
    item({{"data_faturamento", "'2026-03-16 17:00:00'"}, {"quantidade_unitaria", "3"}});
    item({{"data_faturamento", "'2026-03-27 10:00:00'"}, {"valor_produto_item", "55.5"}});
    devolucao({{"data_movimento", "'2026-03-14'"}});
    struct Caso {
        const char* nome;
        QDate inicial, final;
        bool porDia = true;
        bool a4 = false;
    };
    const Caso casos[] = {
        {"the month", {2026, 3, 1}, {2026, 3, 31}},
        {"first day with sales: one day a span at the start", {2026, 3, 10}, {2026, 3, 31}},
        {"first day empty", {2026, 3, 9}, {2026, 3, 31}},
        {"a day with returns only between days in two spans", {2026, 3, 12}, {2026, 3, 16}},
        {"one day", {2026, 3, 12}, {2026, 3, 12}},
        {"not by day: one span", {2026, 3, 1}, {2026, 3, 31}, false},
        {"pages of A4", {2026, 3, 1}, {2026, 3, 31}, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sqltest::Execucao e;
        e.filtros.agruparFaturamento = c.porDia;
        e.inicial = c.inicial;
        e.final = c.final;
        const QString umaConsulta = rpt::describe(*imprime(e, c.a4, false));
        EXPECT_EQ(rpt::describe(*imprime(e, c.a4)), umaConsulta);
    }
}

// A run stopped leaves nothing of its sales on the server: no statement
// running on the session (the next span's, sent ahead, cancelled), no cursor,
// the host's transaction usable. Stopped between pages, or while the next
// span's statement runs: there the preview's "no" cancels it at once.
TEST_F(Analitico, ACancelledRunLeavesNothingOnTheSession) {
    vendas();
    for (int dia = 13; dia <= 31; ++dia)
        item({{"data_faturamento", QStringLiteral("'2026-03-%1 10:00:00'").arg(dia)}});
    const db::ConnPtr outra = tdb->connect();
    const auto estado = [&] {
        const QByteArray sql = "select state from pg_stat_activity where pid = " +
                               QByteArray::number(PQbackendPID(base->handle()));
        const db::ResultPtr r(PQexec(outra.get(), sql.constData()));
        return PQntuples(r.get()) == 1 ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0)) : QString();
    };
    const auto confereSessao = [&] {
        EXPECT_EQ(estado(), "idle in transaction");
        db::Query q(*base);
        q.setSql("select count(*) from pg_cursors");
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
        EXPECT_EQ(PQtransactionStatus(base->handle()), PQTRANS_INTRANS);
    };
    sqltest::Execucao e = porDia();
    {
        SCOPED_TRACE("stopped after its first page");
        report::Run run(*base, e.filtros, "01/03/2026", "31/03/2026");
        run.relatorio().page.paper.setHeight(100); // a few days a page
        const auto doc = run.generate([](const rpt::Progress& p) { return p.page < 1; });
        EXPECT_FALSE(doc->complete);
        confereSessao();
    }
    {
        SCOPED_TRACE("stopped while the next span's statement runs");
        // From the 20th on, every sale takes the server half a minute; the
        // pages of the days before are made meanwhile.
        exec("alter table orbex_ven.v_relacao_faturamento rename to relacao_faturamento_lenta;"
             "create function public.espera_dia(d timestamp, categoria text) returns boolean "
             "language plpgsql volatile as $$ begin if d::date >= date '2026-03-20' and "
             "categoria = 'V' then perform pg_sleep(30); end if; return true; end $$;"
             "create view orbex_ven.v_relacao_faturamento as select * from "
             "orbex_ven.relacao_faturamento_lenta "
             "where public.espera_dia(data_faturamento, operacao_categoria::text)");
        // The same page reported again: the run waits for a statement.
        int pagina = 0;
        bool esperou = false;
        const auto progresso = [&](const rpt::Progress& p) {
            esperou = p.page == pagina;
            pagina = p.page;
            return !esperou;
        };
        report::Run lenta(*base, e.filtros, "13/03/2026", "31/03/2026");
        lenta.relatorio().page.paper.setHeight(100);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_FALSE(lenta.generate(progresso)->complete);
        EXPECT_TRUE(esperou);
        EXPECT_LT(relogio.elapsed(), 20000);
        confereSessao();
    }
}

// Outside a transaction the run reads in one of its own: a sale another
// session moves into the period while the pages are made is in none of them,
// neither in its day nor in the period's totals.
TEST_F(Analitico, ARunOutsideATransactionReadsOneMoment) {
    vendas();
    devolucoes();
    for (int dia = 13; dia <= 31; ++dia)
        item({{"data_faturamento", QStringLiteral("'2026-03-%1 10:00:00'").arg(dia)}});
    const qint64 movida = item({{"data_faturamento", "'2027-01-04 10:00:00'"}});
    exec("commit");
    const auto limpa = qScopeGuard([] {
        exec("delete from orbex_nfe.item_nota; delete from orbex_ven.v_relacao_faturamento");
        exec("begin");
    });
    const db::ConnPtr outra = tdb->connect();
    const auto paginas = [&](bool moveNoMeio) {
        report::Run run(*base, porDia().filtros, "01/03/2026", "31/03/2026");
        run.relatorio().page.paper.setHeight(100);
        run.relatorio().printDateTime = QDateTime(QDate(2026, 4, 1), QTime(8, 30));
        const auto doc = run.generate([&](const rpt::Progress& p) {
            if (moveNoMeio && p.page == 1) {
                const QByteArray sql =
                    "update orbex_ven.v_relacao_faturamento set data_faturamento = "
                    "'2026-03-31 11:00:00' where id_item_nota = " +
                    QByteArray::number(movida);
                const db::ResultPtr r(PQexec(outra.get(), sql.constData()));
                EXPECT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK);
            }
            return true;
        });
        EXPECT_EQ(PQtransactionStatus(base->handle()), PQTRANS_IDLE);
        return rpt::describe(*doc);
    };
    const QString antes = paginas(false);
    EXPECT_EQ(paginas(true), antes);
    // and the next run sees it
    EXPECT_NE(paginas(false), antes);
}

// One pass prints the pages a second pass printed, the day's returns and the
// period's totals re-opened by the band events included.
TEST_F(Analitico, OnePassPrintsWhatTwoPassesPrinted) {
    vendas();
    devolucoes();
    // The layout's own run first: nothing left over from an earlier pass helps it.
    const QString umaPassagem = rpt::describe(*imprime(porDia(), true));
    ASSERT_EQ(relatorio->passes, 1);
    relatorio->passes = 2;
    EXPECT_EQ(rpt::describe(*rpt::generate(*relatorio)), umaPassagem);
}

// The outline a PDF file carries as its bookmarks: the billing days and, under
// each, its breaks by their captions.
TEST_F(Analitico, TheOutlineHasTheDaysAndUnderEachTheirBreaks) {
    vendas();
    const auto doc = imprime(porDia());
    QStringList titulos;
    for (const rpt::OutlineNode& dia : doc->outline) {
        titulos << dia.text;
        for (const rpt::OutlineNode& quebra : dia.children)
            titulos << "  " + quebra.text;
    }
    EXPECT_EQ(titulos, (QStringList{"10/03/2026", "  Cliente: 10 - Dez", "  Cliente: 11 - Onze",
                                    "12/03/2026", "  Cliente: 10 - Dez", "  Cliente: 11 - Onze"}));
}

TEST_F(Analitico, WithoutGroupingByDateOnlyThePeriodShowsTheReturns) {
    vendas();
    devolucoes();
    const QStringList linhas = Linhas(*imprime());

    EXPECT_EQ(Comecam(linhas, {"Data Faturamento:", "Total Data:", "Total Líquido:",
                               "Devoluções / Bonificações", "DEVOLUÇÃO"}),
              QStringList());
    // Each client once, both days in it; the unit values of a break divide by
    // the basis its last row's unit picks (weight here), its unit profit by
    // the sum of each row's own basis.
    EXPECT_EQ(Comecam(linhas, {"Cliente: 1", "Total:"}),
              (QStringList{
                  "Cliente: 10 - Dez",
                  "Total: | 12 | 45,000 | 4,89 | 220,000 | 4,000 | 0,000 | 0,000 | 0,000 | 0,000 "
                  "| 0,000 | 0,000 | 216,000 | 4,800 | 0,000 | 7,200 | 216,000 | 98,18",
                  "Cliente: 11 - Onze",
                  "Total: | 9 | 62,500 | 5,76 | 360,000 | 4,000 | 0,000 | 0,000 | 0,000 | 0,000 "
                  "| 0,000 | 0,000 | 356,000 | 5,696 | 0,000 | 6,473 | 356,000 | 98,89",
              }));
    EXPECT_EQ(
        Comecam(linhas, {"Total Dev./", "Total Líquido Período:"}),
        (QStringList{
            "Total Dev./Bonificações Período: | 14 | 35,000 | 200,000 | 4,000 | 0,000 | 0,000 "
            "| 0,000 | 0,000 | 0,000 | 0,000 | 196,000 | 14,000 | 0,000 | 14,000 | 196,000 | "
            "98,00",
            "Total Líquido Período: | 7 | 72,500 | 380,000 | 4,000 | 0,000 | 0,000 | 0,000 | "
            "0,000 | 0,000 | 0,000 | 376,000 | 53,714 | 0,000 | 53,714 | 376,000 | 98,95",
        }));
}

TEST_F(Analitico, ReturnsInTwoUnitsAllComeOffTheNetOfThePeriod) {
    vendas();
    devolucoes();
    // 1 unit (5 kg) of the product sold by weight comes back: gross 30, freight 2.
    devolucao({{"sequencial_produto", "2"},
               {"codigo_produto", "'20'"},
               {"descricao_produto", "'Produto Vinte'"},
               {"codigo_unidade_medida", "'KG'"},
               {"quantidade_devolvida", "1"},
               {"peso_devolvido", "5"},
               {"valor_produto_item", "30"}});
    const QStringList linhas = Linhas(*imprime(porDia()));

    // Each unit's line names its unit, or two lines would read alike.
    const QStringList devolucoesPeriodo = Comecam(linhas, {"Total Dev./"});
    ASSERT_EQ(devolucoesPeriodo.size(), 2) << devolucoesPeriodo.join('\n').toStdString();
    EXPECT_TRUE(devolucoesPeriodo.contains(
        "Total Dev./Bonificações Período (KG): | 1 | 5,000 | 30,000 | 2,000 | 0,000 | 0,000 | "
        "0,000 | 0,000 | 0,000 | 0,000 | 28,000 | 5,600 | 0,000 | 5,600 | 28,000 | 93,33"));
    EXPECT_EQ(Comecam(devolucoesPeriodo, {"Total Dev./Bonificações Período (UN):"}).size(), 1);
    // Sales 21 units, 107.5 kg, gross 580, freight 8, net 572, less the
    // returns of both units (15 units, 40 kg, 230, 6, 224); the unit values on
    // the basis of the sales line (the last row is sold by the unit).
    EXPECT_EQ(Comecam(linhas, {"Total Líquido Período:"}),
              QStringList{"Total Líquido Período: | 6 | 67,500 | 350,000 | 2,000 | 0,000 | 0,000 | "
                          "0,000 | 0,000 | 0,000 | 0,000 | 348,000 | 58,000 | 0,000 | 58,000 | "
                          "348,000 | 99,43"});
}

// A sales line without unit divides by the weight, as "KG" does: with
// returns in two units the net of the period divides by the weight too.
TEST_F(Analitico, TheNetOfThePeriodDividesAsTheSalesLineWithoutUnit) {
    item({{"codigo_unidade_medida", "null"},
          {"quantidade_peso", "100"},
          {"valor_produto_item", "500"}});
    devolucao();
    devolucao({{"sequencial_produto", "2"},
               {"codigo_produto", "'20'"},
               {"codigo_unidade_medida", "'KG'"},
               {"quantidade_devolvida", "1"},
               {"peso_devolvido", "5"},
               {"valor_produto_item", "30"}});
    const QStringList linhas = Linhas(*imprime(porDia()));
    // sales: 10 units, 100 kg, gross 500, net 498, 4.98 a kilogram
    ASSERT_EQ(Comecam(linhas, {"Total Vendas Período:"}).size(), 1);
    EXPECT_TRUE(Comecam(linhas, {"Total Vendas Período:"})[0].contains(" | 498,000 | 4,980 | "));
    // 5 units, 85 kg, gross 370, net 372: 372 / 85 kg, not 372 / 5 units
    EXPECT_EQ(Comecam(linhas, {"Total Líquido Período:"}),
              QStringList{"Total Líquido Período: | 5 | 85,000 | 370,000 | -2,000 | 0,000 | "
                          "0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 372,000 | 4,376 | 0,000 | "
                          "4,376 | 372,000 | 100,54"});
}

// Without returns the period's net is its sales less nothing: the line
// prints, as every day's net above it does.
TEST_F(Analitico, NoReturnsInThePeriodItsNetIsItsSales) {
    vendas();
    const QStringList linhas = Linhas(*imprime(porDia()));
    EXPECT_EQ(Comecam(linhas, {"Total Dev./", "Total Líquido Período:"}),
              (QStringList{"Total Dev./Bonificações Período:",
                           "Total Líquido Período: | 21 | 107,500 | 580,000 | 8,000 | 0,000 | "
                           "0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 572,000 | 27,238 | 0,000 | "
                           "27,238 | 572,000 | 98,62"}));
}

// Invoices by weight that carry no quantity: every unit value of a period
// line divides by the weight, as its unit profit does, never 0 beside it.
TEST_F(Analitico, PeriodLinesByWeightWithoutQuantityHaveTheirUnitValues) {
    const sqltest::Colunas semQuantidade{{"sequencial_produto", "2"},
                                         {"codigo_produto", "'20'"},
                                         {"descricao_produto", "'Produto Vinte'"},
                                         {"codigo_unidade_medida", "'KG'"},
                                         {"quantidade_unitaria", "0"}};
    const auto com = [&](sqltest::Colunas mais) {
        sqltest::Colunas c = semQuantidade;
        c.insert(c.end(), mais.begin(), mais.end());
        return c;
    };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QStringList esperado; // the period lines
    };
    const Caso casos[] = {
        // 10 kg for 100, freight 2, at 6 a kilogram: net 98, cost 60
        {"no returns: the net line is the sales line",
         [&] {
             item(com({{"quantidade_peso", "10"}, {"valor_produto_item", "100"}}));
         },
         {"Total Vendas Período: | 0 | 10,000 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
          "0,000 | 0,000 | 0,000 | 98,000 | 9,800 | 6,000 | 3,800 | 38,000 | 38,00",
          "Total Dev./Bonificações Período:",
          "Total Líquido Período: | 0 | 10,000 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
          "0,000 | 0,000 | 0,000 | 98,000 | 9,800 | 6,000 | 3,800 | 38,000 | 38,00"}},
        // and 5 kg come back for 40, freight 2: net 38, cost 30
        {"a return without quantity",
         [&] {
             item(com({{"quantidade_peso", "10"}, {"valor_produto_item", "100"}}));
             devolucao(com({{"quantidade_devolvida", "0"},
                            {"peso_devolvido", "5"},
                            {"valor_produto_item", "40"}}));
         },
         {"Total Vendas Período: | 0 | 10,000 | 100,000 | 2,000 | 0,000 | 0,000 | 0,000 | "
          "0,000 | 0,000 | 0,000 | 98,000 | 9,800 | 6,000 | 3,800 | 38,000 | 38,00",
          "Total Dev./Bonificações Período: | 0 | 5,000 | 40,000 | 2,000 | 0,000 | 0,000 | "
          "0,000 | 0,000 | 0,000 | 0,000 | 38,000 | 7,600 | 6,000 | 1,600 | 8,000 | 20,00",
          "Total Líquido Período: | 0 | 5,000 | 60,000 | 0,000 | 0,000 | 0,000 | 0,000 | "
          "0,000 | 0,000 | 0,000 | 60,000 | 12,000 | 6,000 | 6,000 | 30,000 | 50,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        isolado([&] {
            custo("hist_custo_medio", "20", "2026-01-01", "6");
            c.prepara();
            const QStringList linhas = Linhas(*imprime(porDia()));
            EXPECT_EQ(
                Comecam(linhas, {"Total Vendas Período:", "Total Dev./", "Total Líquido Período:"}),
                c.esperado);
        });
    }
}

// Billing times within one day make one day group, and that day's returns
// come off its net once.
TEST_F(Analitico, InvoicesAtTwoHoursOfOneDayMakeOneDay) {
    item({{"data_faturamento", "'2026-03-12 08:00:00'"}});
    item({{"data_faturamento", "'2026-03-12 14:30:00'"}});
    devolucao();
    const QStringList linhas = Linhas(*imprime(porDia()));
    // 20 units, 50 kg, gross 200, freight 4, net 196, less the return's 4
    // units, 10 kg, 100, 2 and 98; both sides weigh 2.5 kg a unit
    EXPECT_EQ(Comecam(linhas, {"Data Faturamento:", "Total Líquido:"}),
              (QStringList{"Data Faturamento: | 12/03/2026",
                           "Total Líquido: | 16 | 40,000 | 100,000 | 2,000 | 0,000 | 0,000 | "
                           "0,000 | 0,000 | 0,000 | 0,000 | 98,000 | 0,000 | 0,000 | 98,000 | "
                           "98,00"}));
}

// The product summary runs over several pages: each shows its captions.
TEST_F(Analitico, TheProductSummaryRepeatsItsCaptionsOnEveryPage) {
    for (int i = 100; i < 112; ++i) {
        const QString n = QString::number(i);
        item({{"sequencial_produto", n},
              {"codigo_produto", "'" + n + "'"},
              {"descricao_produto", "'Produto " + n + "'"}});
    }
    alturaPagina = 100; // a few lines a page
    const QStringList linhas = Linhas(*imprime(porDia()));
    const qsizetype resumo = linhas.indexOf(QStringLiteral("Resumo por Produto"));
    ASSERT_GE(resumo, 0);
    const QList<QStringList> paginas = layouttest::AcimaDoPrimeiroDetalhe(
        linhas.mid(resumo), QRegularExpression(QStringLiteral("^1[01][0-9] \\| Produto 1")));
    ASSERT_GT(paginas.size(), 2);
    for (const QStringList& acima : paginas)
        EXPECT_EQ(acima.filter(QStringLiteral("Qtde")).size(), 1) << acima.join('\n').toStdString();
}

TEST_F(Analitico, APeriodWithoutSalesPrintsTheReturnsOnlyReport) {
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
        sqltest::Execucao e = porDia();
        e.filtros.linhas = c.linhas;
        const QStringList linhas = Linhas(*imprime(e));
        ASSERT_TRUE(somenteDevolucoes);
        EXPECT_EQ(Comecam(linhas, {"Linha:"}),
                  QStringList{QStringLiteral("Linha: | ") + QString::fromUtf8(c.legenda) +
                              QStringLiteral(" | Vendas | Transferência")});
        EXPECT_EQ(
            Comecam(linhas, {"Devoluções", "Bonificação", "DEVOLUÇÃO", "Total", "10 | Produto"}),
            (QStringList{
                "Devoluções / Bonificações",
                "Bonificação",
                "10 | Produto Dez | 10,00 | 25,000 | 2,50 | 10,00 | 100,00 | 2,00 | 0,000 | 0,00 | "
                "0,00 | 0,00 | 0,00 | 0,00 | 0,000 | 0,000 | 0,00",
                "Total Bonificação: | 10,00 | 25,000 | 2,50 | 100,00 | 2,00 | 0,000 | 0,00 | 0,00 "
                "| "
                "0,00 | 0,00 | 0,00 | 0,000 | 0,00",
                "DEVOLUÇÃO",
                "10 | Produto Dez | 4,00 | 10,000 | 2,50 | 25,00 | 100,00 | 2,00 | 0,000 | 0,00 | "
                "0,00 | 0,00 | 0,00 | 98,00 | 24,500 | 0,000 | 0,00",
                "Total DEVOLUÇÃO: | 4,00 | 10,000 | 2,50 | 100,00 | 2,00 | 0,000 | 0,00 | 0,00 | "
                "0,00 | 0,00 | 98,00 | 24,500 | 0,00",
                // the total's unit value (98 / 14), not its net again
                "Total Devoluções/Bonificações | 14,00 | 35,000 | 2,50 | 200,00 | 4,00 | 0,00 | "
                "0,00 | 0,00 | 0,00 | 0,00 | 98,00 | 7,00 | 0,00",
            }));
    }

    // A period with neither sales nor returns: the returns-only report, empty.
    sqltest::Execucao abril;
    abril.inicial = QDate(2026, 4, 1);
    abril.final = QDate(2026, 4, 30);
    const QStringList linhas = Linhas(*imprime(abril));
    EXPECT_TRUE(somenteDevolucoes);
    EXPECT_TRUE(Comecam(linhas, {"Bonificação", "DEVOLUÇÃO"}).isEmpty());
}

TEST_F(Analitico, ThePdfReadsBackWithItsTotals) {
    vendas();
    devolucoes();
    const auto doc = imprime(porDia(), true);
    const QString texto = layouttest::TextoDoPdf(*doc);
    for (const char* esperado :
         {"Demonstrativo de Resultado de Venda", "VEN066", "Data Faturamento:", "Cliente: 10 - Dez",
          "Total DEVOLUÇÃO:", "Total Líquido:", "Total Vendas Período:",
          "Total Dev./Bonificações Período:", "Total Líquido Período:", "Resumo por Produto",
          "572,000", "376,000", "TALVENOR Software", "01/04/2026 08:30"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(texto.count(QChar('\f')), doc->pageCount());
}

TEST_F(Analitico, CheckBoxesFollowTheCategoryAndValueOptions) {
    using report::CategoriaVenda;
    using report::OpcaoValor;
    struct Caso {
        CategoriaVenda categoria;
        OpcaoValor valor;
        bool icms;
        QStringList marcadas; // of the sales report; the returns-only report's end in 1/2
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
    // The sales report's boxes and the returns-only report's, by what they show.
    const std::pair<const char*, std::pair<const char*, const char*>> caixas[] = {
        {"Vendas", {"myCheckBoxVendas", "myCheckBox1"}},
        {"Transferencia", {"myCheckBoxTransferencia", "myCheckBox2"}},
        {"Gerencial", {"cbValorGerencial", "cbValorGerencial1"}},
        {"Comercial", {"cbValorComercial", "cbValorComercial1"}},
        {"ICMS", {"cbApurarICMS", "cbApurarICMS1"}},
    };
    // Transfers are sales too in the fixture's category filter: a sale and a
    // transfer let each choice find a sales row.
    vendas();
    item({{"operacao_categoria", "'R'"}});
    devolucoes();
    for (const Caso& c : casos) {
        for (const bool semVendas : {false, true}) {
            SCOPED_TRACE(QStringLiteral("category %1, value %2, returns-only %3")
                             .arg(int(c.categoria))
                             .arg(int(c.valor))
                             .arg(semVendas)
                             .toStdString());
            sqltest::Execucao e;
            e.filtros.vendas = c.categoria;
            e.filtros.opcaoValor = c.valor;
            e.filtros.apurarIcms = c.icms;
            if (semVendas)
                e.inicial = e.final = QDate(2026, 3, 1);
            const auto doc = imprime(e);
            ASSERT_EQ(somenteDevolucoes, semVendas);
            const auto marcas = layouttest::Caixas(*doc);
            for (const auto& [oQue, nomes] : caixas) {
                const QString nome = QString::fromLatin1(semVendas ? nomes.second : nomes.first);
                ASSERT_TRUE(marcas.contains(nome)) << nome.toStdString();
                EXPECT_EQ(marcas[nome], c.marcadas.contains(QString::fromLatin1(oQue)))
                    << nome.toStdString();
            }
        }
    }
}

} // namespace
