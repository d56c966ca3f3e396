// demonstrativo-cli as a user runs it: the CSV it writes and its exit status.
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

class Cli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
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
    static void TearDownTestSuite() { tdb.reset(); }

    static Execucao roda(QStringList argumentos) {
        argumentos.prepend(QStringLiteral("dbname=") + tdb->name());
        argumentos.prepend(QStringLiteral("--dsn"));
        return rodaSemBase(argumentos);
    }
    static Execucao rodaSemBase(const QStringList& argumentos) {
        QProcess p;
        p.start(qEnvironmentVariable("DEMO_BINARY_DIR") + QStringLiteral("/bin/demonstrativo-cli"),
                argumentos);
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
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
                if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                    campo += c, ++i;
                else if (c == '"')
                    aspas = false;
                else
                    campo += c;
            } else if (c == '"') {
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
        EXPECT_TRUE(campo.isEmpty() && campos.isEmpty()) << "the last record has no CRLF";
        return linhas;
    }
    static QString coluna(const QList<QStringList>& csv, int linha, const QString& nome) {
        const qsizetype i = csv.value(0).indexOf(nome);
        EXPECT_GE(i, 0) << nome.toStdString();
        return i < 0 ? QString() : csv.value(linha).value(i);
    }

    static std::unique_ptr<testsupport::TestDatabase> tdb;
};
std::unique_ptr<testsupport::TestDatabase> Cli::tdb;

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
    EXPECT_TRUE(texto.contains("\"Produto \"\"Dez\"\", especial\"")) << texto.toStdString();
    const QList<QStringList> csv = registros(texto);
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(csv[0].first(), "EMPRESA");
    EXPECT_EQ(coluna(csv, 1, "DESCRICAO_PRODUTO"), "Produto \"Dez\", especial");
    EXPECT_EQ(coluna(csv, 1, "DATA_FATURAMENTO"), "1800-01-01 00:00:00");
    EXPECT_EQ(coluna(csv, 1, "P_DATA_FINAL"), "2026-03-31 00:00:00");
    EXPECT_EQ(coluna(csv, 1, "VENDA_BRUTA"), "100.500");
    EXPECT_EQ(coluna(csv, 1, "VENDA_LIQUIDA"), "98.500");
    EXPECT_EQ(coluna(csv, 1, "PRAZO_MEDIO"), ""); // null
}

TEST_F(Cli, RunsTheTotalsAndTheReturnsOfOneDayAsTheReportDoes) {
    Execucao e = roda(periodo() << "--query"
                                << "Q_Total"
                                << "--output"
                                << "-");
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QList<QStringList> csv = registros(e.saida);
    ASSERT_EQ(csv.size(), 2);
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
    EXPECT_EQ(coluna(csv, 1, "P_DATA_INICIAL"), "2026-03-12 00:00:00");
    EXPECT_EQ(coluna(csv, 1, "QUANTIDADE"), "4");
    e = roda(periodo() << "--query"
                       << "Q_Devolucoes"
                       << "--day"
                       << "13/03/2026"
                       << "--output"
                       << "-");
    EXPECT_EQ(registros(e.saida).size(), 1); // the header alone
}

// A synthetic query is bound as its own layout's run binds it (no break).
TEST_F(Cli, RunsTheSyntheticQueries) {
    Execucao e = roda(periodo() << "--query"
                                << "Q_RelatorioSinteticoCliente"
                                << "--output"
                                << "-");
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QList<QStringList> csv = registros(e.saida);
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(coluna(csv, 1, "DESCRICAO_CLIENTE"), "10 - Dez");
    EXPECT_EQ(coluna(csv, 1, "TOTAL_VENDA_LIQUIDA_CLIENTE"), "98.500");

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

TEST_F(Cli, ExitStatusAndMessages) {
    struct Caso {
        QStringList argumentos;
        int status;
        const char* mensagem;
    };
    const QStringList consulta{"--query", "Q_Relatorio", "--output", "-"};
    const Caso casos[] = {
        {QStringList{"--from", "01/03/2026", "--to", "31/03/2026", "--warehouse", "9"} + consulta,
         2, "Almoxarifado de Custo Inválido!"},
        {QStringList{"--warehouse", "1"} + consulta, 2, "É necessário informar um período válido!"},
        {QStringList{"--from", "31/03/2026", "--to", "01/03/2026", "--warehouse", "1"} + consulta,
         2, "Data Inicial não pode ser maior que Data Final!"},
        {periodo() + QStringList{"--companies", "1,9"} + consulta, 2,
         "Empresa (9) não cadastrada!"},
        {periodo() + QStringList{"--lines", "X"} + consulta, 2, "Linha (X) não cadastrada!"},
        {periodo() + QStringList{"--companies", "abc"} + consulta, 3, "invalid input syntax"},
        {periodo() + QStringList{"--layout", "wide"} + consulta, 1, "--layout"},
        {periodo() + QStringList{"--agent", "x"} + consulta, 1, "--agent"},
        {periodo() + QStringList{"--colour"} + consulta, 1, "unknown option"},
        {periodo() + QStringList{"--query", "Q_Outra", "--output", "-"}, 1, "unknown query"},
        {periodo() + QStringList{"--layout", "analytic", "--query", "Q_RelatorioSintetico",
                                 "--output", "-"},
         1, "Q_RelatorioSintetico is a query of --layout synthetic"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Execucao e = roda(c.argumentos);
        EXPECT_EQ(e.status, c.status);
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.mensagem))) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.isEmpty());
    }
    const Execucao semBase =
        rodaSemBase(QStringList{"--dsn", "dbname=nao_existe_demonstrativo"} + periodo() + consulta);
    EXPECT_EQ(semBase.status, 3);
    EXPECT_TRUE(semBase.erros.contains("nao_existe_demonstrativo")) << semBase.erros.toStdString();
}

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
    const Execucao e = roda(periodo() + QStringList{"--group-by-date", "--output", pdf});
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.read(5) == "%PDF-");
    // A refused filter writes nothing.
    const QString recusado = pasta.filePath(QStringLiteral("recusado.pdf"));
    EXPECT_EQ(roda(periodo() + QStringList{"--companies", "9", "--output", recusado}).status, 2);
    EXPECT_FALSE(QFile::exists(recusado));
}

// The logo is the current company's: the runner makes --company current in its
// session as a host does; without it the session has none and prints no logo.
TEST_F(Cli, CompanyMakesItsLogoPrint) {
    tdb->exec("insert into orbex_fis.empresa (codigo_empresa, razao_social, logotipo) values "
              "(2, 'Empresa Dois', decode('89504e470d0a1a0a0000000d494844520000000100000001080200"
              "0000907753de0000000c49444154789c63f8cfc0000003010100c9fe92ef0000000049454e44ae4260"
              "82', 'hex'))");
    QTemporaryDir pasta;
    const QString txt = pasta.filePath(QStringLiteral("r.txt"));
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
    EXPECT_EQ(roda(periodo() + QStringList{"--company", "x", "--output", txt}).status, 1);
}

// What an exported file holds as a reader opens it: the workbook's sheets and
// first sheet, or the CSV's text without its byte order mark.
struct Exportado {
    int planilhas = 0;
    QString conteudo;
};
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
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"pasta.csv"});
    EXPECT_TRUE(QDir(pasta.filePath("pasta.csv")).isEmpty());
}

} // namespace
