// The error window as the application's exception handler after DBSync: the
// database's wording of an ordinary error, the technical text on the clipboard,
// and the accounting-inconsistency hand-off with its grid and printed report.
#include "abort.h"
#include "application.h"
#include "ciclo_vida.h"
#include "datamodule_library.h"
#include "modal.h"
#include "query.h"
#include "report/generator.h"
#include "report/text_device.h"
#include "test_database.h"
#include "u_erro.h"
#include "u_processar_contabilizacao_inconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Starts and synchronizes the library once for the suite. The setup SQL wraps the accounting
// functions and get_empresa so that each first calls falha_se. A test makes a step fail by
// inserting the step's name into falha_em.
class ErroTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tdb = new testsupport::TestDatabase("shellerro");
        // zera_inconsistencia logs each run into zera_log before clearing the pending rows. If it
        // fails, its own insert is undone with it. grava_inconsistencia and get_empresa delegate
        // to the renamed real functions once their step ('grava', 'lista') passes.
        tdb->exec(R"(
            insert into orbex_fis.empresa (codigo_empresa, razao_social) values (3, 'Frigorífico Açu');
            select pkg_orbex.set_empresa(3);
            create table zera_log (quando timestamp default clock_timestamp());
            -- A step named here fails with "falha em <step>".
            create table falha_em (etapa text primary key);
            create function falha_se(p_etapa text) returns void language plpgsql as $$
            begin
                if exists (select 1 from falha_em where etapa = p_etapa) then
                    raise exception 'falha em %', p_etapa;
                end if;
            end $$;
            create or replace function pkg_inconsistencia_contabil.zera_inconsistencia()
            returns void language sql volatile as $$
                select falha_se('zera');
                insert into zera_log default values;
                delete from orbex_fis.inconsistencia_pendente;
            $$;
            alter function pkg_inconsistencia_contabil.grava_inconsistencia() rename to grava_real;
            create function pkg_inconsistencia_contabil.grava_inconsistencia()
            returns void language sql volatile as $$
                select falha_se('grava');
                select pkg_inconsistencia_contabil.grava_real();
            $$;
            -- The inconsistencies window reads the current company as it is made.
            alter function pkg_orbex.get_empresa() rename to get_empresa_real;
            create function pkg_orbex.get_empresa() returns numeric language sql volatile as $$
                select falha_se('lista');
                select pkg_orbex.get_empresa_real();
            $$;
        )");
        // The library is started first, then bound to the test connection. TearDownTestSuite
        // undoes both in the reverse order.
        InicializaBiblioteca();
        SincronizaBiblioteca(tdb->handle());
    }
    static void TearDownTestSuite() {
        FinalizaBiblioteca();
        delete tdb;
    }
    // Each test starts with no failing step and an empty clearing log.
    void SetUp() override { tdb->exec("delete from zera_log; delete from falha_em"); }

    static QString scalar(const QString& sql) {
        db::Query q(tdb->database());
        q.setSql(sql);
        q.open();
        return q.field(0).asString();
    }
    // The error goes through the application's exception handler, the same path an uncaught error
    // takes. So the choice between the error window and the accounting hand-off is made as it
    // would be for a real failure.
    static void reporta(const char* mensagem) {
        app::application().handleException(std::make_exception_ptr(std::runtime_error(mensagem)));
    }

    static testsupport::TestDatabase* tdb;
};
testsupport::TestDatabase* ErroTest::tdb = nullptr;

TEST_F(ErroTest, AnOrdinaryErrorShowsTheDatabasesWordingAndKeepsTheRawText) {
    // While hooks lives, onModal runs for each window shown modally. Here the callback records the
    // window and closes it itself with SpeedButton1.
    app::ScopedModalHooks hooks;
    QStringList vistos;
    hooks.onModal = [&](QWidget& w) {
        vistos << w.objectName() + "|" + w.windowTitle() + "|" + F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    };
    // The raw "division by zero" text is shown in the database's wording. The lowercase marker
    // text is neither translated nor diverted.
    reporta("ERROR: division by zero");
    reporta("ctb_online: marcador em minúsculas"); // only the exact marker diverts
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0], "F_Erro|Mensagem|Divisão por zero no cálculo do relatório.");
    EXPECT_EQ(vistos[1], "F_Erro|Mensagem|ctb_online: marcador em minúsculas");
    EXPECT_EQ(F_Erro->result(), QDialog::Accepted);
    // mensagemTecnica keeps the raw text of the last error only.
    EXPECT_EQ(F_Erro->mensagemTecnica(), "ctb_online: marcador em minúsculas");
}

TEST_F(ErroTest, SilentAbortsNeverReachTheWindow) {
    app::ScopedModalHooks hooks;
    int mostrados = 0;
    hooks.onModal = [&](QWidget&) { ++mostrados; };
    // An app::Abort thrown inside run is swallowed with no window shown.
    app::application().run([] { app::Abort(); });
    EXPECT_EQ(mostrados, 0);
}

TEST_F(ErroTest, EnterClosesLikeOkAndTheClipboardHoldsOnlyTheLastError) {
    app::ScopedModalHooks hooks;
    hooks.onModal = [&](QWidget& w) {
        // The result is reset first, so Accepted afterwards can only come from the Return key.
        F_Erro->setResult(0);
        F_Erro->Memo1->setFocus();
        // Return goes to whichever widget holds focus, here Memo1, and falls back to the window
        // itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                        Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    };
    reporta("violates unique constraint \"pk\"");
    reporta("primeira linha\nsegunda linha");
    EXPECT_EQ(F_Erro->result(), QDialog::Accepted);

    // The copy action joins the shown and the technical text of the second error only, with CRLF
    // line endings.
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "****** Mensagem Exibida ******\r\n"
                                                    "primeira linha\r\nsegunda linha\r\n"
                                                    "\r\n"
                                                    "****** Mensagem Técnica ******\r\n"
                                                    "primeira linha\r\nsegunda linha\r\n");
}

TEST_F(ErroTest, WithoutTheDatabaseTheRawMessageIsShown) {
    // With no handle the wording lookup fails. Memo1 shows the raw text, and the technical text
    // appends the lookup's failure after it.
    DataModule_Library->Database1.bindHandle(nullptr);
    app::ScopedModalHooks hooks;
    QString memo;
    hooks.onModal = [&](QWidget& w) {
        memo = F_Erro->Memo1->toPlainText();
        w.close();
    };
    reporta("falha qualquer");
    // Rebound before the checks so that later tests keep the connection.
    DataModule_Library->Database1.bindHandle(tdb->handle());
    EXPECT_EQ(memo, "falha qualquer");
    EXPECT_TRUE(F_Erro->mensagemTecnica().startsWith("falha qualquer\r\n(pkg_erro.mensagem_erro:"));
}

TEST_F(ErroTest, AnAccountingErrorWithNothingRecordedShowsNothingButStillClears) {
    // Preset text makes it visible that the error window was never filled.
    F_Erro->Memo1->setPlainText("anterior");
    app::ScopedModalHooks hooks;
    int mostrados = 0;
    hooks.onModal = [&](QWidget&) { ++mostrados; };
    // The uppercase CTB_ONLINE marker diverts the error to the accounting path. With nothing
    // pending, no window is shown, yet zera_log gets exactly one row.
    reporta("ORA-20001: CTB_ONLINE conta sem contrapartida");
    EXPECT_EQ(mostrados, 0);
    EXPECT_EQ(scalar("select count(*) from zera_log"), "1");
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), "anterior");
}

TEST_F(ErroTest, AccountingInconsistenciesAreListedPrintedInFullAndCleared) {
    // Longer than 250 characters, so the grid's cut can be told apart from the report's full text.
    const QString longa =
        QString("Conta contábil sem contrapartida no lote. ").repeated(8).trimmed();
    ASSERT_GT(longa.size(), 250);
    // Two pending rows for company 3, inserted with the later date first.
    tdb->exec(QStringLiteral("insert into orbex_fis.inconsistencia_pendente values "
                             "(3, '2026-03-02', 'NF 10', 'Nota fiscal', '000010', '%1'), "
                             "(3, '2026-03-01', 'NF 9', 'Nota fiscal', '000009', 'curta')")
                  .arg(longa));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("inconsistencias.pdf");

    app::ScopedModalHooks hooks;
    int mostrados = 0;
    hooks.onModal = [&](QWidget& w) {
        ++mostrados;
        auto& janela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(w);
        EXPECT_EQ(janela.windowTitle(), "Inconsistências Contábeis");
        QAbstractItemModel* grade = janela.cxGrid1->model();
        ASSERT_EQ(grade->rowCount(), 2);
        // Row 0 holds the earlier entry, so the grid is ordered by date. Column 5 shows only the
        // first 250 characters.
        EXPECT_EQ(grade->index(0, 1).data().toString(), "01/03/2026"); // by date
        EXPECT_EQ(grade->index(1, 5).data().toString(), longa.left(250));
        EXPECT_EQ(grade->headerData(3, Qt::Horizontal).toString(), "Espécie");
        EXPECT_EQ(janela.cxGrid1Rodape->text(), "Total:2");
        // Enter leaves the grid (a database grid would walk to its next column).
        janela.cxGrid1->setCurrentIndex(grade->index(0, 0));
        janela.cxGrid1->setFocus();
        QTest::keyClick(janela.cxGrid1, Qt::Key_Return);
        EXPECT_EQ(janela.cxGrid1->currentIndex().column(), 0);
        // The company's razao_social is upper-cased except for its accented letters, which stay as
        // stored.
        EXPECT_EQ(janela.sEmpresaContabil, "FRIGORíFICO AçU");

        // The report is built in memory. Its description field holds both texts in date order, the
        // long one in full.
        const auto doc = rpt::generate(janela.Relatorio);
        EXPECT_EQ(rpt::textsOf(*doc, "pplbEmpresa"), QStringList{"FRIGORíFICO AçU"});
        const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
        EXPECT_EQ(rpt::textsOf(*doc, "pplbPeriodo"), QStringList{hoje + " a " + hoje});
        EXPECT_EQ(rpt::textsOf(*doc, "ppDBText_DESCRICAO_ERRO").join(' ').simplified(),
                  "curta " + longa);

        // Replacing choosePrinter sends the print to a PDF file with no dialog. Returning true
        // lets printing go on.
        janela.Relatorio.choosePrinter = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        janela.B_Imprime->click();
        w.close();
    };
    reporta("ERRO: CTB_ONLINE lançamento inconsistente");
    EXPECT_EQ(mostrados, 1);
    // Once the window closes, both tables are empty: the pending rows were recorded and then
    // cleared.
    EXPECT_EQ(scalar("select count(*) from orbex_fis.inconsistencia_contabilizacao"), "0");
    EXPECT_EQ(scalar("select count(*) from orbex_fis.inconsistencia_pendente"), "0");

    QProcess texto;
    // pdftotext with -layout writes the PDF's text to stdout. The last words of the long
    // description must appear, proving it was printed beyond 250 characters.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished());
    const QString impresso = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    EXPECT_TRUE(impresso.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(impresso.contains("Orbex - Sistemas Corporativos - RB"));
    EXPECT_TRUE(impresso.contains("lote.")); // the last words of the long description
}

// Translate is the last handler, so a failure on the accounting path is shown
// like an ordinary error; the clearing runs whatever failed before it.
TEST_F(ErroTest, AFailureWhileRecordingListingOrClearingIsShownAndTheClearingStillRuns) {
    const struct {
        const char* etapa;
        int limpezas; // the clearing ran (it fails itself in the last case)
        int listas;   // the inconsistencies window was shown
    } casos[] = {{"grava", 1, 0}, {"lista", 1, 0}, {"zera", 0, 1}};
    for (const auto& c : casos) {
        // Each case resets the failing step and writes one fresh pending row.
        tdb->exec(
            QStringLiteral(
                "delete from zera_log; delete from falha_em; insert into falha_em values ('%1');"
                "insert into orbex_fis.inconsistencia_pendente values "
                "(3, '2026-03-02', 'NF 10', 'Nota fiscal', '000010', 'sem contrapartida')")
                .arg(c.etapa));
        app::ScopedModalHooks hooks;
        QStringList mensagens;
        int listas = 0;
        hooks.onModal = [&](QWidget& w) {
            // The error window is recorded by its message. Any other modal window counts as the
            // inconsistencies list.
            if (&w == F_Erro)
                mensagens << F_Erro->Memo1->toPlainText();
            else
                ++listas;
            w.close();
        };
        reporta("ERRO: CTB_ONLINE lançamento inconsistente");
        // Exactly one error window, reading "falha em" followed by the step that failed.
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("falha em ") + c.etapa}) << c.etapa;
        EXPECT_EQ(scalar("select count(*) from zera_log"), QString::number(c.limpezas)) << c.etapa;
        EXPECT_EQ(listas, c.listas) << c.etapa;
    }
    // Clears what the last case left in the failure and accounting tables.
    tdb->exec("delete from falha_em; delete from orbex_fis.inconsistencia_pendente; "
              "delete from orbex_fis.inconsistencia_contabilizacao");
}

} // namespace
