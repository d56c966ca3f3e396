// demonstrativo-cli as a user runs it: the CSV it writes and its exit status.
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The outcome of one run of the program. `status` is the exit code, or -1 when the process did not
// end with a normal exit, so a crash never matches any status a test expects. `saida` and `erros`
// hold standard output and standard error, decoded as UTF-8.
struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

// Every test in the suite shares one test database, created once. Rows that a test inserts stay
// there for the tests that run after it, so any new row must leave the earlier tests' expected
// figures unchanged.
class Cli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Two rows of `v_relacao_faturamento`. The first is a sale billed on 10/03 whose
        // description holds quotes and a comma, to exercise quoting. The second is a return
        // (`operacao_categoria` 'D') billed on 20/02 and moved on 12/03, with 4 units and 10 kg
        // returned; only the returns queries and the returns-only period reach it.
        tdb = std::make_unique<testsupport::TestDatabase>(QStringLiteral("sqlcli"));
        tdb->exec(R"(
            insert into orbex_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa Um');
            insert into orbex_mat.almoxarifado (codigo_almoxarifado, nome) values (1, 'Central');
            insert into orbex_mat.estado values ('MS', 'Mato Grosso do Sul');
            insert into orbex_nfe.item_nota values (1, 1, 5102), (2, 2, 1202);
            insert into orbex_ven.v_relacao_faturamento
                (codigo_empresa, razao_social_empresa, data_faturamento, data_movimento,
                 codigo_produto, descricao_produto, quantidade_unitaria, quantidade_peso,
                 codigo_unidade_medida, valor_produto_item, valor_frete_nota, valor_frete,
                 id_item_nota, sequencial_nota_saida, uf_cliente, comissao, valor_custo_icms,
                 codigo_cliente, nome_fantasia_cliente, operacao_categoria, situacao_nota,
                 quantidade_devolvida, peso_devolvido)
            values
                (1, 'Empresa Um', '2026-03-10', null, '10', 'Produto "Dez", especial', 10, 25,
                 'UN', 100.5, 0, 2, 1, 1, 'MS', 0, 0, 10, 'Dez', 'V', 'N', null, null),
                (1, 'Empresa Um', '2026-02-20', '2026-03-12', '10', 'Produto "Dez", especial', 10,
                 25, 'UN', 100, 0, 2, 2, 2, 'MS', 0, 0, 10, 'Dez', 'D', 'N', 4, 10);
        )");
    }
    // Destroying the database object after the last test removes the suite's database.
    static void TearDownTestSuite() { tdb.reset(); }

    // Both prepends put their text at the front, so `dbname=` goes in first and `--dsn` then lands
    // before it. The run sees `--dsn dbname=<suite database>` followed by the caller's arguments.
    static Execucao roda(QStringList argumentos) {
        argumentos.prepend(QStringLiteral("dbname=") + tdb->name());
        argumentos.prepend(QStringLiteral("--dsn"));
        return rodaSemBase(argumentos);
    }
    // Runs the caller's arguments exactly as given, in a fresh process with the inherited
    // environment and default channels. It is used when a test brings its own `--dsn`.
    static Execucao rodaSemBase(const QStringList& argumentos) {
        QProcess p;
        return rodaProcesso(p, argumentos);
    }
    // `limitado`: the runner may write one block of 1 KiB per file, and a write
    // past it fails as on a full disk instead of ending the process.
    static Execucao rodaProcesso(QProcess& p, const QStringList& argumentos,
                                 bool limitado = false) {
        // The program path comes from `DEMO_BINARY_DIR`; if that variable is unset, the path
        // becomes `/bin/demonstrativo-cli`.
        const QString programa =
            qEnvironmentVariable("DEMO_BINARY_DIR") + QStringLiteral("/bin/demonstrativo-cli");
        // In the limited run, `sh` ignores SIGXFSZ, so a write past the size limit fails with
        // EFBIG instead of killing the process. `ulimit -f 1` caps each file at one block. `exec`
        // then replaces the shell with the program, where `$0` is its path and `$@` its arguments,
        // so the exit status and output are the program's own.
        if (limitado)
            p.start(QStringLiteral("/bin/sh"),
                    QStringList{"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", programa} +
                        argumentos);
        else
            p.start(programa, argumentos);
        // Waits at most 60 seconds; the return value is not checked, and the status and output
        // below are read as they stand at that point.
        p.waitForFinished(60000);
        // Standard output and standard error are read only after the wait, from the buffers
        // QProcess kept while the process ran.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The whole of March 2026 on warehouse 1, with dates written as day/month/year. It covers the
    // sale billed on 10/03 and the return moved on 12/03, but not the return's billing date of
    // 20/02.
    static QStringList periodo() {
        return {"--from", "01/03/2026", "--to", "31/03/2026", "--warehouse", "1"};
    }
    // The CSV's records, each split at the commas outside quotes.
    static QList<QStringList> registros(const QString& csv) {
        QList<QStringList> linhas;
        QStringList campos;
        QString campo;
        bool aspas = false;
        for (qsizetype i = 0; i < csv.size(); ++i) {
            const QChar c = csv[i];
            if (aspas) {
                // Two quotes in a row inside a quoted section yield one literal quote, and `++i`
                // skips the second; a single quote closes the section.
                if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                    campo += c, ++i;
                else if (c == '"')
                    aspas = false;
                else
                    campo += c;
            } else if (c == '"') {
                // A quote opens a quoted section even in the middle of a field, and the text on
                // either side joins that same field.
                aspas = true;
            } else if (c == ',') {
                campos << campo, campo.clear();
            } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
                campos << campo, campo.clear();
                linhas << campos, campos.clear();
                ++i;
            } else {
                campo += c;
            }
        }
        // Leftover text means the input did not end with CRLF. Empty input passes this check and
        // returns no records.
        EXPECT_TRUE(campo.isEmpty() && campos.isEmpty()) << "the last record has no CRLF";
        return linhas;
    }
    // Finds the column by its name in the header (record 0) and returns that field of the record
    // `linha`. An unknown name fails the check and returns an empty string. A missing record or a
    // short record also returns an empty string, the same as an empty field, which is how a null
    // is written.
    static QString coluna(const QList<QStringList>& csv, int linha, const QString& nome) {
        const qsizetype i = csv.value(0).indexOf(nome);
        EXPECT_GE(i, 0) << nome.toStdString();
        return i < 0 ? QString() : csv.value(linha).value(i);
    }

    // This is a static data member of a non-template class, so it is defined once, outside the
    // class, below.
    static std::unique_ptr<testsupport::TestDatabase> tdb;
};
std::unique_ptr<testsupport::TestDatabase> Cli::tdb;

// The query is named `q_relatorio` here and `Q_Relatorio` in ExitStatusAndMessages, so both
// spellings must be accepted. The file must hold the header plus the single sale row of March.
TEST_F(Cli, WritesTheRowsAsCsv) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("relatorio.csv");
    const Execucao e = roda(periodo() << "--query"
                                      << "q_relatorio"
                                      << "--output" << arquivo);
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // The raw text is checked before it is parsed: the field is wrapped in quotes and its inner
    // quotes are doubled.
    EXPECT_TRUE(texto.contains("\"Produto \"\"Dez\"\", especial\"")) << texto.toStdString();
    const QList<QStringList> csv = registros(texto);
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(csv[0].first(), "EMPRESA");
    EXPECT_EQ(coluna(csv, 1, "DESCRICAO_PRODUTO"), "Produto \"Dez\", especial");
    EXPECT_EQ(coluna(csv, 1, "DATA_FATURAMENTO"), "1800-01-01 00:00:00");
    EXPECT_EQ(coluna(csv, 1, "P_DATA_FINAL"), "2026-03-31 00:00:00");
    // Sales figures are written with a decimal point and three decimals, which differs from the
    // semicolon-separated CSV export checked in ExportsEveryLayoutAsWorkbookAndCsv.
    EXPECT_EQ(coluna(csv, 1, "VENDA_BRUTA"), "100.500");
    EXPECT_EQ(coluna(csv, 1, "VENDA_LIQUIDA"), "98.500");
    EXPECT_EQ(coluna(csv, 1, "PRAZO_MEDIO"), ""); // null
}

// `--output -` sends the rows to standard output. The totals query nets the March sale against the
// return moved on 12/03. The returns query is then run for a single day: `--day` narrows it,
// whatever the period is.
TEST_F(Cli, RunsTheTotalsAndTheReturnsOfOneDayAsTheReportDoes) {
    Execucao e = roda(periodo() << "--query"
                                << "Q_Total"
                                << "--output"
                                << "-");
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QList<QStringList> csv = registros(e.saida);
    ASSERT_EQ(csv.size(), 2);
    // 100.5 of gross sales in March minus the 100 of gross on the return moved on 12/03 leaves
    // 0.5.
    EXPECT_EQ(coluna(csv, 1, "VENDA_BRUTA_GERAL_L"), "0.500");         // 100.5 - 100
    EXPECT_EQ(coluna(csv, 1, "TOTAL_VENDA_LIQUIDA_GERAL_L"), "0.500"); // 98.5 - 98

    e = roda(periodo() << "--query"
                       << "Q_Devolucoes"
                       << "--day"
                       << "12/03/2026"
                       << "--output"
                       << "-");
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    csv = registros(e.saida);
    ASSERT_EQ(csv.size(), 2);
    // With `--day`, the query's initial date becomes that day instead of 01/03.
    EXPECT_EQ(coluna(csv, 1, "P_DATA_INICIAL"), "2026-03-12 00:00:00");
    EXPECT_EQ(coluna(csv, 1, "QUANTIDADE"), "4");
    e = roda(periodo() << "--query"
                       << "Q_Devolucoes"
                       << "--day"
                       << "13/03/2026"
                       << "--output"
                       << "-");
    // No return moved on 13/03, yet the header is still written, so the result has one record
    // rather than none.
    EXPECT_EQ(registros(e.saida).size(), 1); // the header alone
}

// A synthetic query is bound as its own layout's run binds it (no break).
TEST_F(Cli, RunsTheSyntheticQueries) {
    // Without `--layout`, a client-level synthetic query still runs. Its client description is the
    // code followed by " - " and the trade name.
    Execucao e = roda(periodo() << "--query"
                                << "Q_RelatorioSinteticoCliente"
                                << "--output"
                                << "-");
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QList<QStringList> csv = registros(e.saida);
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(coluna(csv, 1, "DESCRICAO_CLIENTE"), "10 - Dez");
    EXPECT_EQ(coluna(csv, 1, "TOTAL_VENDA_LIQUIDA_CLIENTE"), "98.500");

    // `Q_DevolucaoSintetico` needs `--layout synthetic`; the last case of ExitStatusAndMessages
    // shows that the analytic layout refuses a synthetic query.
    e = roda(periodo() << "--layout"
                       << "synthetic"
                       << "--query"
                       << "Q_DevolucaoSintetico"
                       << "--output"
                       << "-");
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    csv = registros(e.saida);
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(coluna(csv, 1, "DESCRICAO_TIPO"), "DEVOLUÇÃO");
    EXPECT_EQ(coluna(csv, 1, "QUANTIDADE"), "4");
}

// Each refused invocation must exit with its status and print its message on standard error,
// leaving standard output empty. As the cases show, a rejected filter exits with 2, a database
// error with 3, and a bad option, value or query with 1.
TEST_F(Cli, ExitStatusAndMessages) {
    struct Caso {
        QStringList argumentos;
        int status;
        const char* mensagem;
    };
    const QStringList consulta{"--query", "Q_Relatorio", "--output", "-"};
    // The 1001-code lists go one past the cap of 1000 stated in the message. The `--lines` case
    // writes to `r.pdf` with no `--query`, so a report run is refused the same way a query run is.
    const Caso casos[] = {
        {QStringList{"--from", "01/03/2026", "--to", "31/03/2026", "--warehouse", "9"} + consulta,
         2, "Almoxarifado de Custo Inválido!"},
        {QStringList{"--warehouse", "1"} + consulta, 2, "É necessário informar um período válido!"},
        {QStringList{"--from", "31/03/2026", "--to", "01/03/2026", "--warehouse", "1"} + consulta,
         2, "Data Inicial não pode ser maior que Data Final!"},
        {periodo() + QStringList{"--companies", "1,9"} + consulta, 2,
         "Empresa (9) não cadastrada!"},
        {periodo() + QStringList{"--lines", "X"} + consulta, 2, "Linha (X) não cadastrada!"},
        // a current company must be one the user may see, as a typed one
        {periodo() + QStringList{"--company", "9"} + consulta, 2, "Empresa (9) não cadastrada!"},
        // the window's cap on a memo, before any code reaches the database
        {periodo() + QStringList{"--companies", QStringList(1001, "1").join(',')} + consulta, 2,
         "Empresa: informe no máximo 1000 códigos!"},
        {periodo() + QStringList{"--lines", QStringList(1001, "X").join(','), "--output", "r.pdf"},
         2, "Linha: informe no máximo 1000 códigos!"},
        {periodo() + QStringList{"--companies", "abc"} + consulta, 3, "invalid input syntax"},
        {periodo() + QStringList{"--layout", "wide"} + consulta, 1, "--layout"},
        {periodo() + QStringList{"--agent", "x"} + consulta, 1, "--agent"},
        {periodo() + QStringList{"--colour"} + consulta, 1, "unknown option"},
        {periodo() + QStringList{"--query", "Q_Outra", "--output", "-"}, 1, "unknown query"},
        {periodo() + QStringList{"--layout", "analytic", "--query", "Q_RelatorioSintetico",
                                 "--output", "-"},
         1, "Q_RelatorioSintetico is a query of --layout synthetic"},
    };
    // SCOPED_TRACE labels each failure with the arguments of the case that produced it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Execucao e = roda(c.argumentos);
        EXPECT_EQ(e.status, c.status);
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.mensagem))) << e.erros.toStdString();
        // A refused run writes no partial rows to standard output.
        EXPECT_TRUE(e.saida.isEmpty());
    }
    // A database that does not exist gives status 3, and the error must name it.
    const Execucao semBase =
        rodaSemBase(QStringList{"--dsn", "dbname=nao_existe_demonstrativo"} + periodo() + consulta);
    EXPECT_EQ(semBase.status, 3);
    EXPECT_TRUE(semBase.erros.contains("nao_existe_demonstrativo")) << semBase.erros.toStdString();
}

// The output format follows the file's extension. A `.txt` file is a text listing that starts with
// "page 1" and names the components printed, so finding a component only one report prints shows
// which report ran.
TEST_F(Cli, WritesTheReportAsTextOrPdfWithTheRunsFallback) {
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        const char* layout;
        QStringList periodo;
        const char* relatorio; // a component only that report prints
    };
    // the return moved on 12/03, no sale billed that day
    const QStringList soDevolucoes{"--from",     "12/03/2026",  "--to",
                                   "12/03/2026", "--warehouse", "1"};
    // For each layout, the sales period must print the sales report. The day of 12/03, which holds
    // only the return, must fall back to that layout's returns-only report.
    const Caso casos[] = {
        {"a period with sales", "analytic", periodo(), "ppLabelTotalVendasPeriodo"},
        {"a period with returns only", "analytic", soDevolucoes, "ppLabelTotalDevAnalitico"},
        {"by product, with sales", "synthetic", periodo(), "vVendaLiqSint"},
        {"by product, returns only", "synthetic", soDevolucoes, "ppLabel586"},
        {"by client, with sales", "synthetic-client", periodo(), "vVendaLiqSintCli"},
        {"by client, returns only", "synthetic-client", soDevolucoes, "ppLabel659"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case reuses the same path, so each run replaces the previous listing.
        const QString txt = pasta.filePath(QStringLiteral("r.txt"));
        const Execucao e = roda(c.periodo + QStringList{"--layout", c.layout, "--output", txt});
        ASSERT_EQ(e.status, 0) << e.erros.toStdString();
        QFile arquivo(txt);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QString listagem = QString::fromUtf8(arquivo.readAll());
        EXPECT_TRUE(listagem.startsWith("page 1\n"));
        EXPECT_TRUE(listagem.contains(QString::fromLatin1(c.relatorio)));
    }
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    // A run with no `--layout` uses its default report, grouped by billing date, and is written as
    // a PDF because of the extension.
    const Execucao e = roda(periodo() + QStringList{"--group-by-date", "--output", pdf});
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes `%PDF-`.
    EXPECT_TRUE(arquivo.read(5) == "%PDF-");
    // A refused filter writes nothing.
    const QString recusado = pasta.filePath(QStringLiteral("recusado.pdf"));
    // Company 9 does not exist, so the filter is refused with status 2 and the target file is
    // never created.
    EXPECT_EQ(roda(periodo() + QStringList{"--companies", "9", "--output", recusado}).status, 2);
    EXPECT_FALSE(QFile::exists(recusado));
}

// The logo is the current company's: the runner makes --company current in its
// session as a host does; without it the session has none and prints no logo.
TEST_F(Cli, CompanyMakesItsLogoPrint) {
    // Company 2 gets a small image as its logo, given as hex. The row stays in the suite's
    // database for the tests that follow.
    tdb->exec("insert into orbex_fis.empresa (codigo_empresa, razao_social, logotipo) values "
              "(2, 'Empresa Dois', decode('89504e470d0a1a0a0000000d494844520000000100000001080200"
              "0000907753de0000000c49444154789c63f8cfc0000003010100c9fe92ef0000000049454e44ae4260"
              "82', 'hex'))");
    QTemporaryDir pasta;
    const QString txt = pasta.filePath(QStringLiteral("r.txt"));
    // Counts the occurrences of the logo component in the text listing for one run, or returns -1
    // when the file cannot be opened. Each call overwrites `r.txt`.
    const auto logos = [&](const QStringList& extra) {
        const Execucao e = roda(periodo() + extra + QStringList{"--output", txt});
        EXPECT_EQ(e.status, 0) << e.erros.toStdString();
        QFile arquivo(txt);
        return arquivo.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(arquivo.readAll()).count(QStringLiteral(" ppImage1"))
                   : -1;
    };
    EXPECT_EQ(logos({}), 0);
    EXPECT_GT(logos({"--company", "2"}), 0);
    // A non-numeric company code is a usage error, with status 1, not a refused filter.
    EXPECT_EQ(roda(periodo() + QStringList{"--company", "x", "--output", txt}).status, 1);
}

// What an exported file holds as a reader opens it: the workbook's sheets and
// first sheet, or the CSV's text without its byte order mark.
struct Exportado {
    // Workbook sheets are counted from the archive's entry names; for a CSV this stays 0.
    int planilhas = 0;
    QString conteudo;
};
// A `.csv` file counts only if it starts with the UTF-8 byte order mark; without the mark the
// content is empty, so every text check on it fails. Any other file is read as an xlsx archive
// through the `unzip` program: `-Z1` lists the entry names and `-p` prints the first sheet's XML.
// A file that cannot be opened yields zero sheets and no text.
Exportado le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (arquivo.endsWith(QLatin1String(".csv"))) {
        const QByteArray dados = f.readAll();
        return {0, dados.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(dados.mid(3)) : QString()};
    }
    const auto unzip = [&](const QStringList& argumentos) {
        QProcess p;
        p.start(QStringLiteral("unzip"), argumentos);
        // The wait uses the default timeout, and the output is read once it is over.
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString lista = unzip({QStringLiteral("-Z1"), arquivo});
    return {int(lista.count(QStringLiteral("xl/worksheets/sheet"))),
            unzip({QStringLiteral("-p"), arquivo, QStringLiteral("xl/worksheets/sheet1.xml")})};
}

// Every layout as a workbook and as CSV, the sales report or, for a period of
// returns only, the returns-only one.
TEST_F(Cli, ExportsEveryLayoutAsWorkbookAndCsv) {
    // The workbook stores a figure as a raw number such as 100.5. The CSV separates fields with
    // semicolons and writes a decimal comma: three decimals for sales and two in the returns-only
    // reports.
    QTemporaryDir pasta;
    const QStringList soDevolucoes{"--from",     "12/03/2026",  "--to",
                                   "12/03/2026", "--warehouse", "1"};
    struct Caso {
        const char* layout;
        QStringList periodo;
        int planilhas;
        const char* numero; // a figure of the first sheet, as each file writes it
        const char* decimal;
    };
    const Caso casos[] = {
        // the sections, the chart of the sales and the filters; the analytic
        // report charts its billing days, which it prints only when grouped by day
        {"analytic", periodo(), 5, "<v>100.5</v>", ";100,500;"},
        {"synthetic", periodo(), 5, "<v>100.5</v>", ";100,500;"},
        {"synthetic-client", periodo(), 5, "<v>100.5</v>", ";100,500;"},
        // the return's gross, 100, is printed with two decimals in these reports
        {"analytic", soDevolucoes, 2, "<v>100</v>", ";100,00;"},
        {"synthetic", soDevolucoes, 2, "<v>100</v>", ";100,00;"},
        {"synthetic-client", soDevolucoes, 2, "<v>100</v>", ";100,00;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString(c.layout + c.periodo.join(' ')).toStdString());
        // The same layout and period are exported to `r.xlsx` and then to `r.csv`, each from a run
        // of its own.
        for (const char* extensao : {".xlsx", ".csv"}) {
            const QString arquivo = pasta.filePath(QStringLiteral("r") + extensao);
            const Execucao e =
                roda(c.periodo + QStringList{"--layout", c.layout, "--output", arquivo});
            ASSERT_EQ(e.status, 0) << e.erros.toStdString();
            const Exportado lido = le(arquivo);
            if (QString(extensao) == ".xlsx") {
                EXPECT_EQ(lido.planilhas, c.planilhas);
                EXPECT_TRUE(lido.conteudo.contains(c.numero)) << lido.conteudo.toStdString();
            } else {
                // quoted, its quotes doubled
                EXPECT_TRUE(lido.conteudo.contains(";\"Produto \"\"Dez\"\", especial\";"))
                    << lido.conteudo.toStdString();
                EXPECT_TRUE(lido.conteudo.contains(c.decimal)) << lido.conteudo.toStdString();
            }
        }
    }
}

// A file that cannot be written: its own exit status, the reason, and nothing
// left under the name or beside it.
TEST_F(Cli, AReportFileThatCannotBeWrittenFailsWithTheReason) {
    // Two kinds of unwritable target: a path inside a folder that does not exist, and a directory
    // that carries a `.csv` name. Each must exit with status 4 and give the reason on standard
    // error.
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir("pasta.csv"));
    const struct {
        QString destino;
        const char* mensagem;
    } casos[] = {
        {pasta.filePath("nao/existe.xlsx"), "não existe"},
        {pasta.filePath("pasta.csv"), "é uma pasta"},
        {pasta.filePath("nao/existe.pdf"), "não existe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino.toStdString());
        const Execucao e = roda(periodo() + QStringList{"--output", c.destino});
        EXPECT_EQ(e.status, 4);
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.mensagem))) << e.erros.toStdString();
    }
    // Afterwards the folder, hidden entries included, holds only the `pasta.csv` directory, and
    // that directory is still empty. No temporary file is left behind under the target's name or
    // next to it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"pasta.csv"});
    EXPECT_TRUE(QDir(pasta.filePath("pasta.csv")).isEmpty());
}

// A write that fails half-way (a limit on the file's size stands in for a full
// disk), a missing folder, a full device: exit 4 with the reason, and whatever
// stood under the name is as it was.
TEST_F(Cli, AFailedWriteExitsFourAndLeavesTheOldFileAsItWas) {
    QTemporaryDir pasta;
    // The list ends in `--output` so that each case appends its own destination below.
    const QStringList consulta{"--query", "Q_Relatorio", "--output"};
    const struct {
        const char* nome;
        QStringList argumentos;
        const char* destino; // in the folder, holding "antigo" before the run
        bool limite;         // the process may write 1 KiB per file
        bool saidaCheia;     // standard output goes to /dev/full
        const char* mensagem;
    } casos[] = {
        {"rows past the limit", consulta, "antigo.csv", true, false, "antigo.csv"},
        {"a report's text past the limit", {"--output"}, "antigo.txt", true, false, "antigo.txt"},
        {"a report's PDF past the limit", {"--output"}, "antigo.pdf", true, false, "antigo.pdf"},
        {"a workbook past the limit", {"--output"}, "antigo.xlsx", true, false, "antigo.xlsx"},
        {"rows into a missing folder", consulta, nullptr, false, false, "não existe"},
        {"rows onto a full device", consulta + QStringList{"/dev/full"}, nullptr, false, false,
         "/dev/full"},
        {"rows to a full standard output", consulta + QStringList{"-"}, nullptr, false, true,
         "saída padrão"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList argumentos = periodo() + c.argumentos;
        // The file is first written with "antigo" and its path is then passed as the destination.
        // The same content must still be there after the failed run.
        if (c.destino) {
            QFile antigo(pasta.filePath(c.destino));
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo");
            argumentos << antigo.fileName();
        } else if (argumentos.last() == "--output") {
            argumentos << pasta.filePath("nao/existe.csv");
        }
        QProcess p;
        // Writes to `/dev/full` fail for lack of space, so the rows sent to standard output cannot
        // be written.
        if (c.saidaCheia)
            p.setStandardOutputFile(QStringLiteral("/dev/full"));
        // `rodaProcesso` is called directly here so the test can pass the prepared process and the
        // size limit, which means the `--dsn` that `roda` would add is added by hand, in the same
        // order.
        argumentos.prepend(QStringLiteral("dbname=") + tdb->name());
        argumentos.prepend(QStringLiteral("--dsn"));
        const Execucao e = rodaProcesso(p, argumentos, c.limite);
        EXPECT_EQ(e.status, 4) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.mensagem))) << e.erros.toStdString();
        // The system's reason, not a generic one.
        if (c.limite) {
            // Under the size limit, the message must carry the system's text for EFBIG, as
            // `strerror` gives it in this process.
            EXPECT_TRUE(e.erros.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << e.erros.toStdString();
        }
        if (c.destino) {
            QFile antigo(pasta.filePath(c.destino));
            ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
            EXPECT_EQ(antigo.readAll(), "antigo");
        }
    }
    // nothing half-written beside the old files
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// The host's session settings and the process's zone change nothing in the
// report: the period starts on the day Brazil's daylight saving began at
// midnight, and each day keeps its own header and date.
TEST_F(Cli, TheReportReadsTheSameWhateverTheSessionsSettingsAndTheProcesssZone) {
    // Three one-unit sales on 03/11, 04/11 and 05/11 of 2018. The period covers only 04/11 and
    // 05/11, so the sale of 03/11 must not show up under any setting.
    tdb->exec(R"(
        insert into orbex_nfe.item_nota values (11, 11, 5102), (12, 12, 5102), (13, 13, 5102);
        insert into orbex_ven.v_relacao_faturamento
            (codigo_empresa, razao_social_empresa, data_faturamento, data_movimento,
             codigo_produto, descricao_produto, quantidade_unitaria, quantidade_peso,
             codigo_unidade_medida, valor_produto_item, valor_frete_nota, valor_frete,
             id_item_nota, sequencial_nota_saida, uf_cliente, comissao, valor_custo_icms,
             codigo_cliente, nome_fantasia_cliente, operacao_categoria, situacao_nota,
             quantidade_devolvida, peso_devolvido)
        values
            (1, 'Empresa Um', '2018-11-03', null, '10', 'Dez', 1, 1, 'UN', 10, 0, 0, 11, 11,
             'MS', 0, 0, 10, 'Dez', 'V', 'N', null, null),
            (1, 'Empresa Um', '2018-11-04', null, '10', 'Dez', 1, 1, 'UN', 20, 0, 0, 12, 12,
             'MS', 0, 0, 10, 'Dez', 'V', 'N', null, null),
            (1, 'Empresa Um', '2018-11-05', null, '10', 'Dez', 1, 1, 'UN', 40, 0, 0, 13, 13,
             'MS', 0, 0, 10, 'Dez', 'V', 'N', null, null);
    )");
    QTemporaryDir pasta;
    const QStringList argumentos{"--dsn",          QStringLiteral("dbname=") + tdb->name(),
                                 "--from",         "04/11/2018",
                                 "--to",           "05/11/2018",
                                 "--warehouse",    "1",
                                 "--group-by-date"};
    // Runs the grouped report into a CSV with the given server options in `PGOPTIONS` and the
    // given `TZ`. It then drops the "Emissão;" lines, since they hold the time of the run, which
    // changes from one run to the next.
    const auto relatorio = [&](const QString& opcoes, const char* zona) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("PGOPTIONS", opcoes);
        ambiente.insert("TZ", QString::fromLatin1(zona));
        p.setProcessEnvironment(ambiente);
        const QString csv = pasta.filePath("r.csv");
        const Execucao e = rodaProcesso(p, argumentos + QStringList{"--output", csv});
        EXPECT_EQ(e.status, 0) << e.erros.toStdString();
        QFile f(csv);
        // the time of printing is the workstation's own
        QStringList linhas = f.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))
                                 : QStringList();
        linhas.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Emissão;")); });
        return linhas.join(QLatin1Char('\n'));
    };
    // The reference output uses no session options and the São Paulo zone for the process.
    const QString esperado = relatorio(QString(), "America/Sao_Paulo");
    for (const char* dia : {"Data Faturamento: 04/11/2018;", "Data Faturamento: 05/11/2018;",
                            "Período;04/11/2018 a 05/11/2018"})
        EXPECT_TRUE(esperado.contains(QString::fromUtf8(dia))) << dia << "\n"
                                                               << esperado.toStdString();
    EXPECT_FALSE(esperado.contains("03/11/2018"));
    // Exactly two day headers, one per billed day, which proves that neither day was merged into
    // the other or moved to 03/11.
    EXPECT_EQ(esperado.count("Data Faturamento:"), 2); // days apart, none merged
    // Seven date styles times two session zones: each of the 14 runs must give exactly the
    // reference output.
    for (const char* estilo : {"ISO, DMY", "ISO, MDY", "SQL, DMY", "SQL, MDY", "German",
                               "Postgres, DMY", "Postgres, MDY"})
        for (const char* zonaSessao : {"UTC", "America/Sao_Paulo"}) {
            SCOPED_TRACE(std::string(estilo) + " / " + zonaSessao);
            // Spaces are removed from the style because `PGOPTIONS` splits its options at spaces,
            // so "ISO, DMY" is passed as "ISO,DMY". The interval style and the negative
            // `extra_float_digits` also vary how the server writes values.
            const QString opcoes =
                QStringLiteral("-c DateStyle=%1 -c TimeZone=%2 "
                               "-c IntervalStyle=sql_standard "
                               "-c extra_float_digits=-15")
                    .arg(QString::fromLatin1(estilo).remove(' '), QString::fromLatin1(zonaSessao));
            EXPECT_EQ(relatorio(opcoes, "America/Sao_Paulo"), esperado);
        }
}

} // namespace
