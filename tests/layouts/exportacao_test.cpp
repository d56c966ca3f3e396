// Export of the analytic reports: every figure of the workbook read back from
// its sheet XML against the figure the same run prints, the CSV's decimals and
// separators, and files that cannot be written.
#include "base_relatorio.h"
#include "execucao.h"
#include "exportacao.h"
#include "formato_numero.h"
#include "layout.h"
#include "relatorio_lido.h"
#include "report/band.h"
#include "report/generator.h"
#include "report/report.h"
#include "report/text_device.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <unistd.h>

namespace {

class Exportacao : public layouttest::BaseLayouts {
protected:
    // Two billing days and two clients; the second day has a return and a
    // bonus shipment.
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
              {"codigo_cliente", "11"},
              {"nome_fantasia_cliente", "'Onze'"},
              {"razao_social_cliente", "'Cliente Onze'"},
              {"quantidade_unitaria", "5"},
              {"quantidade_peso", "12.5"},
              {"valor_produto_item", "60"}});
    }

    // A return of product 20 by client 11, so that the returns group by client.
    void devolucaoOnze() {
        devolucao({{"codigo_cliente", "11"},
                   {"nome_fantasia_cliente", "'Onze'"},
                   {"razao_social_cliente", "'Cliente Onze'"},
                   {"sequencial_produto", "2"},
                   {"codigo_produto", "'20'"},
                   {"descricao_produto", "'Produto Vinte'"},
                   {"quantidade_devolvida", "1"},
                   {"peso_devolvido", "10"},
                   {"valor_produto_item", "60"}});
    }

    // Prepares the run as the window does and chooses its report, on one long
    // page so that no header repeats.
    report::RelatorioEscolhido
    prepara(report::TipoRelatorio tipo = report::TipoRelatorio::Analitico) {
        sqltest::Execucao run;
        run.filtros.agruparFaturamento = true;
        run.filtros.tipoRel = tipo;
        contexto = {};
        contexto.base = base.get();
        contexto.filtros = run.filtros;
        contexto.periodo = {run.inicial, run.final};
        report::GravaListasIn(*base, contexto.filtros, contexto.listas);
        layout = report::CriaLayout(tipo, contexto);
        const report::RelatorioEscolhido e = report::EscolheRelatorio(*layout, contexto);
        e.relatorio->printDateTime = QDateTime(QDate(2026, 4, 1), QTime(8, 30));
        e.relatorio->page.paper.setHeight(1000);
        return e;
    }

    report::ContextoExecucao contexto;
    std::unique_ptr<report::Layout> layout;
    QTemporaryDir pasta;
};

QByteArray unzip(const QString& arquivo, const QString& membro) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, membro});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// The numbers of a sheet by column (0: the captions' column), top to bottom.
std::map<int, std::vector<double>> numerosDaPlanilha(const QByteArray& xml) {
    std::map<int, std::vector<double>> out;
    QXmlStreamReader r(xml);
    int coluna = -1;
    bool numero = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            const QString ref = r.attributes().value(QLatin1String("r")).toString();
            coluna = -1;
            for (QChar ch : ref) {
                if (!ch.isLetter())
                    break;
                coluna = (coluna + 1) * 26 + (ch.unicode() - 'A');
            }
            const auto t = r.attributes().value(QLatin1String("t"));
            numero = t.isEmpty() || t == QLatin1String("n");
        } else if (r.isStartElement() && r.name() == QLatin1String("v") && numero) {
            out[coluna].push_back(r.readElementText().toDouble());
        }
    }
    return out;
}

// "1.234,50" -> 1234.5 and its 2 decimals; "99,00 %" -> 99 and 2.
std::pair<double, int> lido(QString texto) {
    texto.remove(QLatin1Char('%')).remove(QLatin1Char('.'));
    texto = texto.trimmed();
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    const int casas = virgula < 0 ? 0 : int(texto.size() - virgula - 1);
    return {texto.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), casas};
}

TEST_F(Exportacao, EveryFigureOfTheWorkbookIsTheFigureTheSameRunPrints) {
    using report::TipoRelatorio;
    struct Caso {
        const char* nome;
        TipoRelatorio tipo;
        bool comVendas;
        std::size_t planilhas;
        int profundidade; // the deepest outline level of the first sheet
    };
    // The returns first; the sales join them for the later cases.
    const Caso casos[] = {
        {"analytic, a period without sales: the returns alone", TipoRelatorio::Analitico, false, 1,
         1},
        {"by product, the returns alone", TipoRelatorio::Sintetico, false, 1, 1},
        {"by client, the returns alone", TipoRelatorio::SinteticoCliente, false, 1, 2},
        {"analytic, sales by day with the day's returns", TipoRelatorio::Analitico, true, 4, 2},
        {"by product, sales, returns and net total", TipoRelatorio::Sintetico, true, 3, 1},
        {"by client, sales, returns and net total", TipoRelatorio::SinteticoCliente, true, 3, 2},
    };
    devolucao();
    bonificacao();
    devolucaoOnze();
    bool comVendas = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comVendas && !comVendas) {
            vendas();
            comVendas = true;
        }
        const report::RelatorioEscolhido e = prepara(c.tipo);
        ASSERT_EQ(e.somenteDevolucoes, !c.comVendas);
        const QString arquivo = pasta.filePath(QStringLiteral("d.xlsx"));
        report::Exporta(*layout, e, contexto, report::FormatoExportacao::Xlsx, arquivo);
        const auto secoes = layout->secoesExportacao(e.somenteDevolucoes);
        ASSERT_EQ(secoes.size(), c.planilhas);

        // What the same report prints, by sheet and column, in printing order;
        // a total may fill several sheets.
        const auto paginas = rpt::generate(*e.relatorio);
        std::vector<std::map<QString, std::vector<QString>>> impressos(secoes.size());
        std::map<const rpt::Component*, std::vector<std::size_t>> planilhasDe;
        for (std::size_t s = 0; s < secoes.size(); ++s)
            for (const report::BandaExportada& b : secoes[s].bandas) {
                rpt::Band* banda = e.relatorio->findBand(b.banda);
                ASSERT_NE(banda, nullptr) << b.banda.toStdString();
                for (const auto& comp : banda->components())
                    if (b.parte == report::Parte::Toda || report::ParteDe(*comp) == b.parte)
                        planilhasDe[comp.get()].push_back(s);
            }
        for (const rpt::PrintedText& t : rpt::printedTexts(*paginas)) {
            const rpt::Component* comp = e.relatorio->findComponent(t.source);
            const auto s = planilhasDe.find(comp);
            if (s == planilhasDe.end() || comp->gridColumn.isEmpty() || t.text.isEmpty() ||
                comp->gridColumn.startsWith(QLatin1String("CODIGO")) ||
                comp->gridColumn.startsWith(QLatin1String("DESCRICAO")))
                continue;
            for (std::size_t planilha : s->second)
                impressos[planilha][comp->gridColumn].push_back(t.text);
        }

        for (std::size_t s = 0; s < secoes.size(); ++s) {
            SCOPED_TRACE(secoes[s].planilha.toStdString());
            const auto numeros = numerosDaPlanilha(
                unzip(arquivo, QStringLiteral("xl/worksheets/sheet%1.xml").arg(s + 1)));
            QStringList campos;
            for (const rpt::GridColumn& g : secoes[s].grade->columns())
                if (!secoes[s].semColunas.contains(g.field))
                    campos << g.field;
            std::size_t figuras = 0;
            for (int coluna = 0; coluna < campos.size(); ++coluna) {
                const QString& campo = campos[coluna];
                if (campo.startsWith(QLatin1String("CODIGO")))
                    continue;
                const auto it = numeros.find(coluna + 1);
                const std::vector<double> planilha =
                    it == numeros.end() ? std::vector<double>() : it->second;
                const std::vector<QString>& esperado = impressos[s][campo];
                ASSERT_EQ(planilha.size(), esperado.size()) << campo.toStdString();
                for (std::size_t i = 0; i < esperado.size(); ++i) {
                    const auto [valor, casas] = lido(esperado[i]);
                    EXPECT_LE(std::abs(planilha[i] - valor), 0.5 * std::pow(10.0, -casas) + 1e-9)
                        << campo.toStdString() << " #" << i << ": " << planilha[i] << " printed "
                        << esperado[i].toStdString();
                }
                figuras += esperado.size();
            }
            EXPECT_GT(figuras, 0u);
        }
        // Days, clients and return types fold: the lines sit as deep as the
        // groups above them, no deeper.
        const QByteArray primeira = unzip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(primeira.contains(
            QStringLiteral("outlineLevel=\"%1\"").arg(c.profundidade).toLatin1()));
        EXPECT_FALSE(primeira.contains(
            QStringLiteral("outlineLevel=\"%1\"").arg(c.profundidade + 1).toLatin1()));
    }
}

TEST_F(Exportacao, TheCsvHasTheExactDecimalsWithCommasAndSemicolons) {
    vendas();
    devolucao();
    bonificacao();
    const report::RelatorioEscolhido e = prepara();
    const QString arquivo = pasta.filePath(QStringLiteral("d.csv"));
    report::Exporta(*layout, e, contexto, report::FormatoExportacao::Csv, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    ASSERT_TRUE(dados.startsWith("\xEF\xBB\xBF"));
    const QStringList linhas = QString::fromUtf8(dados.mid(3)).split(QStringLiteral("\r\n"));
    QStringList totais;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("Total Data:")) ||
            l.startsWith(QStringLiteral("Total Líquido:")))
            totais << l.section(QLatin1Char(';'), 0, 8);
    // Label, code, product, quantity, weight, price, term, gross, freight.
    EXPECT_EQ(totais, (QStringList{
                          "Total Data:;;;14;75,000;5,33;;400,000;4,000",
                          "Total Líquido:;;;14;75,000;;;400,000;4,000",
                          "Total Data:;;;5;12,500;12,00;;60,000;2,000",
                          "Total Líquido:;;;-9;-22,500;;;-140,000;-2,000",
                      }));
    // The header block: each filter with its value, each check box with its
    // caption, though the box sits a little lower than the caption.
    // (The user is the database's.)
    const QStringList cabecalho = linhas.mid(0, linhas.indexOf(QString()));
    EXPECT_EQ(cabecalho.filter(QRegularExpression(QStringLiteral("^(?!Usuário;)"))),
              (QStringList{"Demonstrativo de Resultado de Venda", "Empresa;<Todas>",
                           "Almoxarifado Custo;1 - Central", "Agente;<Todos>",
                           "Categoria de Saída;<Todas>", "Cliente;<Todos>",
                           "Categoria de Entrada;<Todas>", "Pedido;<Todos>",
                           "Período;01/03/2026 a 31/03/2026", "Linha;<Todas>", "Vendas;Sim",
                           "Transferência;Não", "Produto;<Todos>", "Valor Gerencial;Sim",
                           "Valor Comercial;Não", "Cfop;<Todas>", "Apurar ICMS;Não",
                           "Estado;<Todos>", "Emissão;01/04/2026 08:30"}));
}

TEST(FormatosDeNumero, ExcelFormatsAndCsvDecimalsFollowTheDisplayFormat) {
    const struct {
        const char* padrao;
        const char* excel;
        const char* valor;
        const char* csv;
    } casos[] = {
        {"#,0;-#,0", "#,##0;\"-\"#,##0", "-1234.5", "-1235"},
        {"#,0.000;-#,0.000", "#,##0.000;\"-\"#,##0.000", "1234.5", "1234,500"},
        {"#,###0.000", "#,##0.000", "0.0005", "0,001"},
        {"0.00 %", "0.00\" %\"", "99.999", "100,00"},
        {"", "General", "12.3400", "12,3400"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.padrao);
        const QString padrao = QString::fromLatin1(c.padrao);
        EXPECT_EQ(report::FormatoExcel(padrao), QString::fromLatin1(c.excel));
        EXPECT_EQ(report::NumeroCsv(*rpt::Decimal::parse(QString::fromLatin1(c.valor)), padrao),
                  QString::fromLatin1(c.csv));
    }
}

TEST(GravacaoSegura, AFileThatCannotBeWrittenSaysWhyAndLeavesNothingBehind) {
    QTemporaryDir pasta;
    const QString existente = pasta.filePath(QStringLiteral("existente.csv"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("pasta.xlsx")));
    const QString somenteLeitura = pasta.filePath(QStringLiteral("ro"));
    QDir(pasta.path()).mkdir(QStringLiteral("ro"));
    QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto escreve = [](const QString& caminho) {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("novo, pela metade");
    };
    const auto falha = [&](const QString& caminho) {
        escreve(caminho);
        throw rpt::FileWriteError(QStringLiteral("disco cheio"));
    };
    const struct {
        const char* nome;
        QString destino;
        std::function<void(const QString&)> escritor;
        const char* mensagem;
        bool pulaComoRoot;
    } casos[] = {
        {"no such folder", pasta.filePath(QStringLiteral("nao/existe.xlsx")), escreve, "não existe",
         false},
        {"a folder under the name", pasta.filePath(QStringLiteral("pasta.xlsx")), escreve,
         "é uma pasta", false},
        {"no permission", somenteLeitura + QStringLiteral("/d.csv"), escreve, "sem permissão",
         true},
        {"the writer fails half-way", existente, falha, "disco cheio", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.pulaComoRoot && geteuid() == 0)
            continue; // root writes anywhere
        try {
            rpt::writeWhole(c.destino, c.escritor);
            ADD_FAILURE() << "no error";
        } catch (const rpt::FileWriteError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem)))
                << e.message().toStdString();
        }
    }
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    // Only what the test made: no temporary left behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"existente.csv", "pasta.xlsx", "ro"}));
}

} // namespace
