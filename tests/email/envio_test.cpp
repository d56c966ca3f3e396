// demonstrativo-cli mails the statement to a real SMTP server on localhost
// (aiosmtpd, started here): the message read back as a mail client reads it,
// its PDF through pdftotext, its HTML rendered by headless Chromium, its
// comparison against runs of the two earlier periods; and the server refusing,
// hanging up or absent.
#include "servidor_smtp.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

using emailtest::kPython;
using emailtest::PortaLivre;
using emailtest::ServidorSmtp;

// Resolves a helper file by name through emailtest::arquivoDeTeste; the tests use it only for the
// mailbox reader script.
QString fonte(const char* arquivo) {
    return emailtest::arquivoDeTeste(arquivo);
}

// Result of one child process; status keeps -1 unless the process exits normally, so a crash is
// never mistaken for a real exit code.
struct Execucao {
    int status = -1;
    QString saida, erros;
};

// Runs a program to completion, waiting up to three minutes, and returns its exit code plus stdout
// and stderr decoded as UTF-8; both streams are read only after the wait.
Execucao roda(const QString& programa, const QStringList& argumentos,
              const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    p.waitForFinished(180000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The value of the n-th line under a figure's caption in the plain-text body
// (0: the period, 1: the previous period, 4: the year before).
QString figura(const QString& texto, const QString& rotulo, int n) {
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // indexOf matches a whole line exactly, so the caption must stand alone on its line without
    // extra spaces.
    const qsizetype i = linhas.indexOf(rotulo);
    // A missing caption or too few following lines yields a marker starting with '<' instead of a
    // value; the comparisons in the first test rely on that leading '<'.
    if (i < 0 || i + 1 + n >= linhas.size())
        return QStringLiteral("<%1 not found>").arg(rotulo);
    const QString linha = linhas[i + 1 + n];
    // Keeps the text after the last ": ", e.g. "Anterior: 12,5" gives "12,5"; a line with no ": "
    // loses only its first character, since -1 + 2 is 1.
    return linha.mid(linha.lastIndexOf(QStringLiteral(": ")) + 2);
}

// One seeded database serves every test in the suite, while each test gets its own temporary
// folder, mailbox and environment.
class Envio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tdb = std::make_unique<testsupport::TestDatabase>(QStringLiteral("envio"));
        // March 2026 sells less than February 2026, so some changes are
        // negative; March 2025 sold something else again; one return in March.
        tdb->exec(R"(
            insert into orbex_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa Um');
            insert into orbex_mat.almoxarifado (codigo_almoxarifado, nome) values (1, 'Central');
            insert into orbex_mat.estado values ('MS', 'Mato Grosso do Sul');
            insert into orbex_nfe.item_nota values (1, 1, 5102), (2, 2, 1202), (3, 3, 5102),
                (4, 4, 5102);
            insert into orbex_ven.v_relacao_faturamento
                (codigo_empresa, razao_social_empresa, data_faturamento, data_movimento,
                 codigo_produto, descricao_produto, quantidade_unitaria, quantidade_peso,
                 codigo_unidade_medida, valor_produto_item, valor_frete_nota, valor_frete,
                 id_item_nota, sequencial_nota_saida, uf_cliente, comissao, valor_custo_icms,
                 codigo_cliente, nome_fantasia_cliente, operacao_categoria, situacao_nota,
                 quantidade_devolvida, peso_devolvido)
            values
                (1, 'Empresa Um', '2026-03-10', null, '10', 'Produto Dez', 10, 25,
                 'UN', 1000.5, 0, 2, 1, 1, 'MS', 0, 0, 10, 'Dez', 'V', 'N', null, null),
                (1, 'Empresa Um', '2026-02-20', '2026-03-12', '10', 'Produto Dez', 10,
                 25, 'UN', 100, 0, 2, 2, 2, 'MS', 0, 0, 10, 'Dez', 'D', 'N', 4, 10),
                (1, 'Empresa Um', '2026-02-11', null, '10', 'Produto Dez', 20, 50,
                 'UN', 2500, 0, 4, 3, 3, 'MS', 0, 0, 10, 'Dez', 'V', 'N', null, null),
                (1, 'Empresa Um', '2025-03-05', null, '10', 'Produto Dez', 5, 12.5,
                 'UN', 400.25, 0, 1, 4, 4, 'MS', 0, 0, 10, 'Dez', 'V', 'N', null, null);
        )");
    }
    // Drops the shared database once the last test of the suite has run.
    static void TearDownTestSuite() { tdb.reset(); }

    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // No installation settings but these; today is 10/04/2026 on the server.
        QFile conf(pasta.filePath(QStringLiteral("demonstrativo.conf")));
        // Opening for writing leaves an empty file, which is closed when conf goes out of scope at
        // the end of SetUp.
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        // DEMONSTRATIVO_CONFIG points the program at that empty file, and PGOPTIONS hands the test
        // date to every server session it opens.
        ambiente.insert(QStringLiteral("DEMONSTRATIVO_CONFIG"), conf.fileName());
        ambiente.insert(QStringLiteral("PGOPTIONS"),
                        QStringLiteral("-c demonstrativo.data_teste=2026-04-10"));
    }

    // The DSN, warehouse and company options come first, so each test only adds what differs; the
    // binary is looked up under DEMO_BINARY_DIR.
    Execucao cli(QStringList argumentos) {
        argumentos = QStringList{"--dsn",       QStringLiteral("dbname=") + tdb->name(),
                                 "--warehouse", "1",
                                 "--company",   "1", "--companies", "1"} +
                     argumentos;
        return roda(qEnvironmentVariable("DEMO_BINARY_DIR") +
                        QStringLiteral("/bin/demonstrativo-cli"),
                    argumentos, ambiente);
    }
    // Two comma-separated recipients and the given server URL; tests append this to the report
    // options when a mail should go out.
    QStringList envio(const QString& servidor) {
        return {"--mail-to",   "gerente@example.com,diretor@example.com",
                "--mail-from", "relatorios@example.com",
                "--smtp",      servidor};
    }
    QString caixa() { return pasta.filePath(QStringLiteral("caixa")); }
    // Counts files in the mailbox's new folder, i.e. messages the local server has stored.
    int mensagens() {
        return int(QDir(caixa() + QStringLiteral("/new")).entryList(QDir::Files).size());
    }
    QJsonObject mensagem() {
        // le_mensagem.py gets the mailbox and the temporary folder; its stdout must be one JSON
        // object, and unparsable output gives an empty object, so the checks that follow fail
        // rather than crash.
        const Execucao e = roda(kPython, {fonte("le_mensagem.py"), caixa(), pasta.path()});
        EXPECT_EQ(e.status, 0) << e.erros.toStdString();
        return QJsonDocument::fromJson(e.saida.toUtf8()).object();
    }

    static std::unique_ptr<testsupport::TestDatabase> tdb;
    QTemporaryDir pasta;
    // Starts as a copy of the system environment; SetUp adds the config path and the test date to
    // it.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
};
std::unique_ptr<testsupport::TestDatabase> Envio::tdb;

TEST_F(Envio, LastMonthsStatementMailedWithItsFiguresAndFiles) {
    // The server stores accepted mail in this test's mailbox.
    ServidorSmtp servidor(QStringLiteral("accept"), caixa());
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    // With the server date at 10/04/2026, last-month resolves to March 2026; the XLSX is written
    // beside the PDF under the same base name.
    const Execucao e =
        cli(QStringList{"--period", "last-month", "--attach", "pdf,xlsx", "--output", pdf} +
            envio(servidor.url()));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("01/03/2026 a 31/03/2026")))
        << e.erros.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("relatorio.xlsx"))));

    const QJsonObject m = mensagem();
    EXPECT_EQ(m["count"].toInt(), 1);
    const QString assunto = m["subject"].toString();
    EXPECT_TRUE(assunto.startsWith(
        QStringLiteral("Demonstrativo de Resultado de Venda - 01/03/2026 a 31/03/2026 - ")))
        << assunto.toStdString();
    EXPECT_TRUE(assunto.contains(QStringLiteral("Empresa Um"))) << assunto.toStdString();
    EXPECT_TRUE(m["to"].toString().contains(QStringLiteral("diretor@example.com")));
    const QJsonObject corpos = m["bodies"].toObject();
    const QString texto = corpos["text/plain"].toString();
    const QString html = corpos["text/html"].toString();
    ASSERT_FALSE(texto.isEmpty());
    ASSERT_FALSE(html.isEmpty());
    QStringList anexos;
    for (const QJsonValue& a : m["attachments"].toArray())
        anexos << a.toObject()["name"].toString() + QLatin1Char(' ') +
                      a.toObject()["type"].toString();
    // Order matters here: the PDF comes first, then the spreadsheet, with these MIME types.
    EXPECT_EQ(anexos, (QStringList{"relatorio.pdf application/pdf",
                                   "relatorio.xlsx application/vnd.openxmlformats-officedocument."
                                   "spreadsheetml.sheet"}));

    // The body's figures are the report's printed totals: the attached PDF shows them.
    const Execucao pdfTexto =
        roda(QStringLiteral("pdftotext"), {"-layout", pasta.filePath("relatorio.pdf"), "-"});
    for (const char* rotulo : {"Venda bruta", "Venda líquida", "Margem de contribuição (lucro)",
                               "Devoluções e bonificações"}) {
        // Each figure must carry a comma, the pt-BR decimal mark, and appear unchanged in the PDF
        // text and in the HTML body.
        const QString valor = figura(texto, QString::fromUtf8(rotulo), 0);
        EXPECT_TRUE(valor.contains(QLatin1Char(','))) << rotulo << ": " << valor.toStdString();
        EXPECT_TRUE(pdfTexto.saida.contains(valor)) << rotulo << " " << valor.toStdString();
        EXPECT_TRUE(html.contains(valor)) << rotulo;
    }

    // The comparison columns are what runs of those periods print.
    const struct {
        QString de, ate;
        int linha;
    } anteriores[] = {{"01/02/2026", "28/02/2026", 1}, {"01/03/2025", "31/03/2025", 4}};
    for (const auto& a : anteriores) {
        // --headline makes the run print its figures to stdout in the same captioned layout that
        // figura reads; antes.pdf is overwritten on each pass.
        const Execucao antes = cli({"--from", a.de, "--to", a.ate, "--headline", "--output",
                                    pasta.filePath(QStringLiteral("antes.pdf"))});
        ASSERT_EQ(antes.status, 0) << antes.erros.toStdString();
        for (const char* rotulo : {"Venda bruta", "Venda líquida", "Lucro %"}) {
            const QString r = QString::fromUtf8(rotulo);
            EXPECT_EQ(figura(texto, r, a.linha), figura(antes.saida, r, 0)) << rotulo;
            // Without this, two missing captions would compare equal as identical markers.
            EXPECT_FALSE(figura(antes.saida, r, 0).startsWith('<')) << antes.saida.toStdString();
        }
    }

    // The HTML as a browser renders it: the table, pt-BR figures, negatives red.
    const QString arquivoHtml = pasta.filePath(QStringLiteral("corpo.html"));
    // Chromium loads the body from disk, so the HTML is written to a file first.
    QFile f(arquivoHtml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(html.toUtf8());
    f.close();
    // A profile inside the temporary folder and disabled background services keep each headless
    // run isolated and offline.
    const QStringList chromium{
        "--headless",     "--no-sandbox",
        "--disable-gpu",  "--disable-background-networking",
        "--no-first-run", "--disable-component-update",
        "--disable-sync", QStringLiteral("--user-data-dir=") + pasta.filePath("perfil")};
    // --dump-dom prints the DOM after parsing, so the checks see what a browser builds, not just
    // the raw source.
    const Execucao dom =
        roda(QStringLiteral("chromium"),
             chromium + QStringList{"--dump-dom", QUrl::fromLocalFile(arquivoHtml).toString()});
    ASSERT_EQ(dom.status, 0) << dom.erros.toStdString();
    EXPECT_TRUE(dom.saida.contains(QStringLiteral("<table id=\"indicadores\"")));
    EXPECT_TRUE(dom.saida.contains(figura(texto, QStringLiteral("Venda líquida"), 0)));
    // The seeded data puts March 2026 below February 2026, so at least one change must be rendered
    // with the negative class.
    EXPECT_TRUE(dom.saida.contains(QStringLiteral("class=\"negativo\""))) << "no negative change";
    // The screenshot goes under the build folder so it outlives the temporary folder; removing it
    // first keeps the size check tied to this run.
    const QString imagem =
        qEnvironmentVariable("DEMO_BINARY_DIR") + QStringLiteral("/tests/email/corpo_email.png");
    QFile::remove(imagem);
    const Execucao foto = roda(QStringLiteral("chromium"),
                               chromium + QStringList{QStringLiteral("--screenshot=") + imagem,
                                                      "--window-size=1400,700",
                                                      QUrl::fromLocalFile(arquivoHtml).toString()});
    EXPECT_EQ(foto.status, 0) << foto.erros.toStdString();
    // More than 1000 bytes rules out an empty or missing image.
    EXPECT_GT(QFileInfo(imagem).size(), 1000);
}

TEST_F(Envio, APeriodWithoutSalesSendsAShortNoteAndNoFile) {
    ServidorSmtp servidor(QStringLiteral("accept"), caixa());
    // No seeded sale falls in June 2026, so the program must mail a short note, attach nothing and
    // write no PDF.
    const Execucao e = cli(QStringList{"--from", "01/06/2026", "--to", "30/06/2026", "--output",
                                       pasta.filePath("junho.pdf")} +
                           envio(servidor.url()));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    const QJsonObject m = mensagem();
    EXPECT_TRUE(m["attachments"].toArray().isEmpty());
    EXPECT_TRUE(m["bodies"].toObject()["text/plain"].toString().contains(
        QStringLiteral("Não houve vendas no período de 01/06/2026 a 30/06/2026")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("junho.pdf")));
}

TEST_F(Envio, AFailedSendExitsFiveKeepsTheFileAndClaimsNothing) {
    const struct {
        const char* modo; // nullptr: no server on the port
        const char* motivo;
    } casos[] = {{"refuse-sender", "550"}, {"close-in-data", ""}, {nullptr, "onnect"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo ? c.modo : "unreachable");
        std::unique_ptr<ServidorSmtp> servidor;
        // Without a mode no server is started, so the port PortaLivre returns should have no
        // listener and the connection fails.
        QString url = QStringLiteral("smtp://127.0.0.1:%1").arg(PortaLivre());
        if (c.modo) {
            servidor = std::make_unique<ServidorSmtp>(QString::fromLatin1(c.modo), caixa());
            url = servidor->url();
        }
        const QString pdf = pasta.filePath(QStringLiteral("falha.pdf"));
        // Removing the PDF first makes the exists check below prove this run wrote it despite the
        // failed send.
        QFile::remove(pdf);
        const Execucao e = cli(QStringList{"--period", "last-month", "--output", pdf} + envio(url));
        EXPECT_EQ(e.status, 5) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("E-mail não enviado")))
            << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromLatin1(c.motivo))) << e.erros.toStdString();
        // The output must not report the mail as accepted, and the mailbox must stay empty, in
        // every case.
        EXPECT_FALSE(e.erros.contains(QStringLiteral("aceito"))) << e.erros.toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(mensagens(), 0);
    }
}

TEST_F(Envio, PeriodAndDatesTogetherAreACommandLineError) {
    // No server or mail options are needed: the program must reject --period combined with --from
    // before doing anything else, exiting with status 1.
    const Execucao e = cli(
        {"--period", "last-month", "--from", "01/03/2026", "--output", pasta.filePath("x.pdf")});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("--period replaces --from and --to")));
}

} // namespace
