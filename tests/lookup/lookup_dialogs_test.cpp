// The lookup dialogs against the real server, driven inside their modal loop by
// typed keys and clicks: search, sort, auto-confirm, literal search texts, numbers,
// errors; marks, the active filter and the parameters of the multiple-selection one.
#include "../forms/qstring_print.h"
#include "application.h"
#include "modal.h"
#include "pesquisa_global5.h"
#include "pesquisa_global5_report.h"
#include "query.h"
#include "shared_dialogs.h"
#include "test_database.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects the text of every exception the application reports while a test runs, so a test can
// assert that none came or check the one that did. Being a fixture member, it starts empty for
// each test, and its destructor puts the earlier handler back.
struct Reported {
    QStringList messages;
    // The default member initializer installs the recording handler as soon as the fixture is
    // built. It keeps whatever handler was set before in `previous`, so the destructor can restore
    // it.
    app::ExceptionHandler previous = app::application().setExceptionHandler(
        [this](const std::exception& e) { messages << QString::fromUtf8(e.what()); });
    ~Reported() { app::application().setExceptionHandler(previous); }
};

// The rowid column is selected on purpose: the first test expects it hidden in the grid and left
// out of the column combo. The aliases "Código" and "Nome" are the texts that ComboBox1 offers.
const QString kItems = QStringLiteral(R"(select codigo "Código", nome "Nome", rowid from lk_item)");
// The report window's warehouse list, as PostgreSQL takes it (its sub-query named).
const QString kWarehouses = QStringLiteral(
    R"(select /*PRG # 8906*/ * from(     select codigo_almoxarifado "Código", nome "Descrição", ativo       from orbex_mat.almoxarifado ) a order by "Código")");

// One database serves the whole suite, so rows or tables a test changes stay for the tests after
// it. Hooks and reported messages are members, so each test gets fresh ones.
class LookupTest : public ::testing::Test {
protected:
    // Five items, including a name with a quote (10) and a null name (9), which no text search
    // lists. Warehouse 3 is the only inactive one, so an active-only list shows two of the three.
    static void SetUpTestSuite() {
        tdb = new testsupport::TestDatabase("lookup");
        tdb->exec("create table lk_item (codigo integer, nome text, rowid text);"
                  "insert into lk_item values (1, 'Abc', 'r1'), (2, 'xab', 'r2'),"
                  " (3, 'Banana', 'r3'), (10, 'O''Brien', 'r4'), (9, null, 'r5');"
                  "insert into orbex_mat.almoxarifado values (1, 'Central', 1),"
                  " (2, 'Filial Norte', 1), (3, 'Depósito Antigo', 0)");
    }
    static void TearDownTestSuite() {
        delete tdb;
        tdb = nullptr;
    }
    // The accessor looks up `tdb` each time it is called, so the dialog always reaches the suite's
    // shared database rather than a copy taken earlier.
    static lookup::DatabaseAccessor database() {
        return []() -> db::Database& { return tdb->database(); };
    }

    // Runs `steps` inside the next modal dialog, once it is active.
    template <class Dialog> void inside(std::function<void(Dialog&)> steps) {
        hooks.onModal = [steps](QWidget& w) {
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            steps(static_cast<Dialog&>(w));
        };
    }

    // Sends to whatever widget has the focus, so it depends on where the dialog put the focus
    // (usually Word_Search). The closing key, Return or F3, starts the search.
    static void type(const QString& text, Qt::Key key) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    static testsupport::TestDatabase* tdb;
    app::ScopedModalHooks hooks;
    Reported reported;
};
testsupport::TestDatabase* LookupTest::tdb = nullptr;

// ---- single selection ----------------------------------------------------------

TEST_F(LookupTest, OneMatchConfirmsAtOnceWithoutAnotherKey) {
    TF_PesquisaGlobal5 dialog(database());
    inside<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.ComboBox1->findText("rowid", Qt::MatchFixedString), -1);
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(2));
        EXPECT_TRUE(d.Word_Search->hasFocus());
        // Upper("Nome") LIKE 'AB%' matches only "ABC". A single match confirms the dialog by
        // itself, which is why no further key is needed.
        type("ab", Qt::Key_Return); // "Iniciado", upper case: Abc stays, xab goes
    });
    // The returned value is the Código of the one row found, Abc.
    const QVariant chosen = dialog.Open(kItems, 1, 2, 1, lookup::pgWordSearch, "");
    EXPECT_EQ(chosen.toInt(), 1);
    EXPECT_TRUE(reported.messages.isEmpty());
}

TEST_F(LookupTest, TwoMatchesStayOnTheFirstRowAndTitlesSortAscending) {
    TF_PesquisaGlobal5 dialog(database());
    inside<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        // Upper-cased, "a" appears in Abc, xab and Banana but not in O'Brien, and the null name is
        // never listed. With three rows the dialog stays open.
        type("a", Qt::Key_Return); // "Contendo": Abc, xab, Banana
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.model().rowCount(), 3);
        EXPECT_EQ(d.currentRow(), 0);
        EXPECT_TRUE(d.Word_Search->hasFocus());

        QHeaderView* titles = d.DBGrid1->horizontalHeader();
        // A point 5 pixels inside the Nome title, at mid-height of the header.
        const QPoint nome(titles->sectionViewportPosition(1) + 5, titles->height() / 2);
        // The order is checked after each of the two clicks: a second click keeps the ascending
        // order rather than reversing it.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, nome);
            ASSERT_EQ(d.model().rowCount(), 3); // the search stays in force
            EXPECT_EQ(d.model().text(0, 1), "Abc");
            EXPECT_EQ(d.model().text(1, 1), "Banana");
            EXPECT_EQ(d.model().text(2, 1), "xab");
        }
        // Escape cancels, so Open returns a null QVariant.
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open(kItems, 1, 2, 3, lookup::pgWordSearch, "").isNull());
}

TEST_F(LookupTest, SearchTextsAreSearchedLiterally) {
    struct Case {
        const char* typed;
        int rows;
    };
    const Case cases[] = {
        {"O'Brien", 1},                   // a quote
        {"'; drop table lk_item; --", 0}, // SQL in the text changes nothing
        {"%", 4},                         // the user's % keeps its pattern meaning
    };
    TF_PesquisaGlobal5 dialog(database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        int rows = -1;
        // The hook is set again before every Open. The one-row O'Brien search may already have
        // confirmed and closed the dialog, as a single match does in the first test, so reject
        // only runs while it is still shown.
        inside<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            // The search text is kept from one Open to the next (see TextAndCaseOption…), so each
            // case starts by clearing it.
            d.Word_Search->clear();
            type(QString::fromUtf8(c.typed), Qt::Key_F3);
            rows = d.model().rowCount();
            if (d.isVisible())
                d.reject();
        });
        dialog.Open(kItems, 1, 2, 3, lookup::pgWordSearch, "");
        EXPECT_EQ(rows, c.rows);
    }
    // Five rows still there shows the typed SQL was never run as a statement.
    db::Query count(tdb->database());
    count.setSql("select count(*) n from lk_item");
    count.open();
    EXPECT_EQ(count.field("n").asInteger(), 5);
    EXPECT_TRUE(reported.messages.isEmpty());
}

TEST_F(LookupTest, NumbersCompareAsNumbersOnlyWithIdentico) {
    TF_PesquisaGlobal5 dialog(database());
    int asNumbers = -1, asTexts = -1;
    inside<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        d.ComboBox2->setCurrentText("<");
        d.RadioIdentico->setChecked(true);
        // Identical keeps the raw column, so the server compares numbers: 1, 2 and 3 are below 9,
        // while 9 and 10 are not.
        type("9", Qt::Key_F3); // 1, 2, 3
        asNumbers = d.model().rowCount();
        d.RadioMaiuscula->setChecked(true);
        // F3 repeats the search with the same "9". Under Upper the column is cast to text, and
        // "10" sorts before "9", giving 4 rows.
        QTest::keyClick(d.Word_Search, Qt::Key_F3); // "1", "2", "3", "10" sort before "9"
        asTexts = d.model().rowCount();
        d.reject();
    });
    dialog.Open(kItems, 1, 1, 1, lookup::pgWordSearch, "");
    EXPECT_EQ(asNumbers, 3);
    EXPECT_EQ(asTexts, 4);
}

// The grid shows decimals with the library's comma; typed as shown they find the row.
TEST_F(LookupTest, ADecimalTypedAsShownFindsItsRow) {
    // The table stays in the shared database for the later tests.
    tdb->exec("create table lk_cfop (codigo numeric(5, 3), nome text);"
              "insert into lk_cfop values (5.102, 'Venda'), (6.102, 'Venda fora'),"
              " (5.405, 'Venda ST')");
    const struct {
        const char* op;
        bool identical;
        const char* typed;
        QStringList names;
    } cases[] = {
        {"=", true, "5,102", {"Venda"}},
        {"Contendo", false, ",102", {"Venda", "Venda fora"}},
        {"Iniciado", true, "5,4", {"Venda ST"}},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, so one case's choices cannot carry into the next.
        TF_PesquisaGlobal5 dialog(database());
        QStringList shown, names;
        inside<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            // Taken before any search: the first row (5.102) must show with a comma, which is also
            // the form the cases type.
            shown << d.model().index(0, 0).data().toString();
            d.ComboBox2->setCurrentText(c.op);
            (c.identical ? d.RadioIdentico : d.RadioMaiuscula)->setChecked(true);
            type(c.typed, Qt::Key_F3);
            for (int r = 0; r < d.model().rowCount(); ++r)
                names << d.model().index(r, 1).data().toString();
            d.reject();
        });
        dialog.Open(R"(select codigo "Código", nome "Nome" from lk_cfop order by 1)", 1, 1, 1,
                    lookup::pgWordSearch, "");
        EXPECT_EQ(shown, QStringList{"5,102"});
        EXPECT_EQ(names, c.names) << c.op << " " << c.typed;
    }
    EXPECT_TRUE(reported.messages.isEmpty()) << reported.messages.join('|').toStdString();
}

TEST_F(LookupTest, EmptyTextListsEveryRowWithAValueAndErrorsLeaveTheDialogOpen) {
    TF_PesquisaGlobal5 dialog(database());
    inside<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        d.Word_Search->clear();
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        // With no text, "Iniciado" becomes LIKE '%', which matches every name except the null one:
        // 4 rows.
        QTest::keyClick(d.Word_Search, Qt::Key_F3); // "Iniciado" with nothing: not NULL
        EXPECT_EQ(d.model().rowCount(), 4);

        d.ComboBox1->setCurrentText("Código");
        d.ComboBox2->setCurrentText("=");
        d.RadioIdentico->setChecked(true);
        // The bad cast fails on the server. It is reported once through the handler, and the
        // dialog stays open.
        type("abc", Qt::Key_F3); // the server cannot read abc as a number
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    dialog.Open(kItems, 1, 2, 1, lookup::pgWordSearch, "");
    // Exactly one report: the empty search before it raised none.
    ASSERT_EQ(reported.messages.size(), 1);
    EXPECT_TRUE(reported.messages[0].contains("integer")) << reported.messages[0].toStdString();
}

// A search that finds nothing says so over the grid; the rows found take
// it away. Long names show whole while the grid has room.
TEST_F(LookupTest, NothingFoundIsSaidAndNamesShowWhole) {
    const QString longo = QStringLiteral("Distribuidora de Alimentos do Centro-Oeste Limitada");
    TF_PesquisaGlobal5 dialog(database());
    inside<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        auto* aviso = d.findChild<QLabel*>(QStringLiteral("lblSemRegistros"));
        ASSERT_NE(aviso, nullptr);
        EXPECT_FALSE(aviso->isVisible());
        const int nome = 1;
        // The longer name is the first row, in column 1.
        const QString texto = d.model().index(0, nome).data().toString();
        EXPECT_EQ(texto, longo);
        // The column must be at least as wide as the text drawn in the grid's font.
        EXPECT_GE(d.DBGrid1->columnWidth(nome), d.DBGrid1->fontMetrics().horizontalAdvance(longo));
        d.ComboBox1->setCurrentText("Nome");
        type("nada assim", Qt::Key_Return);
        EXPECT_EQ(d.model().rowCount(), 0);
        EXPECT_TRUE(aviso->isVisible());
        EXPECT_FALSE(aviso->text().isEmpty());
        d.Word_Search->setFocus(); // the search left it on the grid
        d.Word_Search->clear();
        QTest::keyClick(d.Word_Search, Qt::Key_F3);
        // An empty search lists both rows again, which hides the notice.
        EXPECT_EQ(d.model().rowCount(), 2);
        EXPECT_FALSE(aviso->isVisible());
        d.reject();
    });
    // The long name is put in as a literal and cast to text, so the column has a known text type.
    dialog.Open(QStringLiteral("select * from (select 1 \"Código\", '") + longo +
                    QStringLiteral("'::text \"Nome\" union all select 2, 'Curto') t"),
                1, 2, 1, lookup::pgWordSearch, "");
    EXPECT_TRUE(reported.messages.isEmpty()) << reported.messages.join('|').toStdString();
}

TEST_F(LookupTest, TextAndCaseOptionStayOperatorAndColumnAreReset) {
    TF_PesquisaGlobal5 dialog(database());
    inside<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        d.ComboBox1->setCurrentText("Código");
        d.ComboBox2->setCurrentText("=");
        d.RadioMinuscula->setChecked(true);
        QTest::keyClicks(d.Word_Search, "zz");
        d.reject();
    });
    dialog.Open(kItems, 1, 2, 1, lookup::pgWordSearch, "");
    // A second Open of the same dialog: the text and the case option carry over, while the column
    // and the operator go back to Nome and Iniciado.
    inside<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.Word_Search->text(), "zz");
        EXPECT_TRUE(d.RadioMinuscula->isChecked());
        EXPECT_EQ(d.ComboBox1->currentText(), "Nome");
        EXPECT_EQ(d.ComboBox2->currentText(), "Iniciado");
        d.reject();
    });
    dialog.Open(kItems, 1, 2, 1, lookup::pgWordSearch, "");

    // Without the search panel, Enter confirms the row under the cursor and F3 does nothing.
    inside<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        QTest::keyClick(d.DBGrid1, Qt::Key_Down);
        // Down moves from the first row to the second, whose Código the next line expects to be 2.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(kItems, 1, 2, 1, lookup::pgSingle, "Código").toInt(), 2);
}

// ---- multiple selection and the active filter -------------------------------------

TEST_F(LookupTest, WarehousesOpenActiveOnlyInactiveOnesShowInRed) {
    // The Sql has an ativo column, and that is what the panel checked below depends on.
    TF_PesquisaGlobal5Report dialog(database());
    dialog.parametrosPesquisa.Sql = kWarehouses;
    inside<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) {
        ASSERT_TRUE(d.pnlAtivo->isVisible());
        EXPECT_EQ(d.model().rowCount(), 2);
        EXPECT_EQ(d.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(d.ComboBox1->findText("ativo"), -1);

        // Adding the inactive ones brings in warehouse 3, last by Código, drawn in red; the active
        // rows stay black.
        d.chkInativos->click();
        ASSERT_EQ(d.model().rowCount(), 3);
        EXPECT_EQ(d.model().data(d.model().index(2, 1), Qt::ForegroundRole), QBrush(Qt::red));
        EXPECT_EQ(d.model().data(d.model().index(0, 1), Qt::ForegroundRole), QBrush(Qt::black));

        d.chkInativos->click();
        // With both boxes cleared, the dialog shows an information message and stays open.
        d.chkAtivos->click(); // neither: the user is asked to choose
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.Word_Search, Qt::Key_Escape);
    });
    // Escape cancels, so Open returns no value. The message shown is recorded in hooks.asked.
    EXPECT_FALSE(dialog.Open().has_value());
    ASSERT_FALSE(hooks.asked.empty());
    EXPECT_EQ(hooks.asked.back().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_EQ(hooks.asked.back().kind, app::DialogKind::Information);
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty()); // back at its defaults after a cancel
}

TEST_F(LookupTest, ASingleActiveWarehouseIsReturnedBeforeTheListIsSeen) {
    // Warehouse 2 is made inactive, so only warehouse 1 passes the active filter.
    tdb->exec("update orbex_mat.almoxarifado set ativo = 0 where codigo_almoxarifado = 2");
    TF_PesquisaGlobal5Report dialog(database());
    dialog.parametrosPesquisa.Sql = kWarehouses;
    bool seen = false;
    // Any dialog that did appear would only set the flag and stay open. The test expects the
    // result to come back without it.
    hooks.onModal = [&](QWidget&) { seen = true; };
    const auto chosen = dialog.Open();
    // Restored before any ASSERT, so a failed check cannot leave the shared table changed for
    // later tests.
    tdb->exec("update orbex_mat.almoxarifado set ativo = 1 where codigo_almoxarifado = 2");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList({"1"}));
    EXPECT_FALSE(seen);
}

TEST_F(LookupTest, MarksChooseTheRowsAndANewSearchClearsThem) {
    TF_PesquisaGlobal5Report dialog(database());
    auto& p = dialog.parametrosPesquisa;
    // The null name is filtered out, so rows 0 to 3 hold the codes 1, 2, 3 and 10.
    p.Sql = "select 0 sel, codigo, nome from lk_item where nome is not null order by codigo";
    p.utilizaMultiplasSelecao = true;
    p.ResultField = 1; // 0-based: SEL is 0
    inside<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) {
        auto& m = d.model();
        ASSERT_EQ(m.rowCount(), 4);
        auto clickMark = [&](int row) {
            const QRect cell = d.cxGrid1->visualRect(m.index(row, 0));
            QTest::mouseClick(d.cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        };
        auto marked = [&] {
            QList<int> rows;
            for (int r = 0; r < m.rowCount(); ++r)
                if (m.isMarked(r))
                    rows << r;
            return rows;
        };
        d.b_SelecionarTodos->click();
        EXPECT_EQ(marked(), QList<int>({0, 1, 2, 3}));
        // Clicking the mark column toggles row 1, so {0, 2, 3} stay marked; inverting then leaves
        // only {1}.
        clickMark(1);
        d.b_InverterSelecao->click();
        EXPECT_EQ(marked(), QList<int>({1}));
        // A new search clears every mark.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        EXPECT_TRUE(marked().isEmpty());
        d.b_DesmarcarTodos->click();
        clickMark(0);
        clickMark(2);
        d.B_OK->click();
    });
    // Rows 0 and 2 return their codigo, the column at ResultField 1.
    EXPECT_EQ(dialog.Open(), QStringList({"1", "3"}));

    p.Sql = "select 0 sel, codigo, nome from lk_item where codigo = 10";
    p.utilizaMultiplasSelecao = true;
    // `p` refers to the dialog's own parameters, so every one of them is set again before the
    // second Open. ResultField 2 selects nome.
    p.ResultField = 2;
    EXPECT_EQ(dialog.Open(), QStringList({"O'Brien"})); // the only row, marked or not
}

TEST_F(LookupTest, OpenFailsWithoutAMessage) {
    TF_PesquisaGlobal5Report dialog(database());
    const char* broken[] = {
        "select 1 c1, 2 c2, 3 c3, 4 c4, 5 c5, 6 c6, 7 c7, 8 c8, 9 c9, 10 c10", // ten columns
        "select nada from lugar_nenhum",
    };
    for (const char* sql : broken) {
        SCOPED_TRACE(sql);
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.ResultField = 3;
        // Both queries fail to open: ten columns, and a table that does not exist. Open returns
        // nothing, and ResultField goes back to 1.
        EXPECT_FALSE(dialog.Open().has_value());
        EXPECT_EQ(dialog.parametrosPesquisa.ResultField, 1);
    }
    // The failure is silent: no exception is reported and no message is shown.
    EXPECT_TRUE(reported.messages.isEmpty());
    EXPECT_TRUE(hooks.asked.empty());
}

TEST_F(LookupTest, AnInativoColumnStillTurnsTheFilterOnForAtivo) {
    TF_PesquisaGlobal5Report dialog(database());
    // No column is named ativo, yet the inativo column turns the filter on.
    dialog.parametrosPesquisa.Sql = "select codigo, nome, 0 inativo from lk_item";
    bool filterShown = false;
    inside<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        filterShown = d.pnlAtivo->isVisible();
        d.reject();
    });
    dialog.Open();
    EXPECT_TRUE(filterShown);
    ASSERT_EQ(reported.messages.size(), 1); // its search names a column ATIVO
    EXPECT_TRUE(reported.messages[0].contains("ativo")) << reported.messages[0].toStdString();
}

} // namespace
