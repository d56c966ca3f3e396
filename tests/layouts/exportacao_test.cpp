// Export of the analytic reports: every figure of the workbook read back from
// its sheet XML against the figure a run of the same filters prints, the CSV's
// decimals and separators, and files that cannot be written.
#include "base_relatorio.h"
#include "exportacao.h"
#include "formato_numero.h"
#include "layout.h"
#include "planilha_calc.h"
#include "planilhas.h"
#include "relatorio_lido.h"
#include "report/band.h"
#include "report/generator.h"
#include "report/report.h"
#include "report/text_device.h"
#include "run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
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

    // A run as the window makes it, its report on one long page so that no
    // header repeats. A run generates once: each export, and each printing to
    // compare it with, takes its own.
    std::unique_ptr<report::Run>
    prepara(report::TipoRelatorio tipo = report::TipoRelatorio::Analitico) {
        sqltest::Execucao execucao;
        execucao.filtros.agruparFaturamento = true;
        execucao.filtros.tipoRel = tipo;
        const QString formato = QStringLiteral("dd/MM/yyyy");
        auto run = std::make_unique<report::Run>(*base, execucao.filtros,
                                                 execucao.inicial.toString(formato),
                                                 execucao.final.toString(formato));
        run->relatorio().printDateTime = QDateTime(QDate(2026, 4, 1), QTime(8, 30));
        run->relatorio().page.paper.setHeight(1000);
        return run;
    }

    QTemporaryDir pasta;
};

// A figure as the page and the sheet show it, the sign of a percentage
// aside: the page prints the "%" column's figures without it.
QString figura(QString texto) {
    texto.remove(QLatin1Char('%'));
    return texto.trimmed();
}

bool numerico(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9.]+(,[0-9]+)?( ?%)?$"));
    return numero.match(texto).hasMatch();
}

// What `a` holds more often than `b`.
QStringList sobra(QStringList a, const QStringList& b) {
    for (const QString& t : b)
        a.removeOne(t);
    return a;
}

TEST_F(Exportacao, EveryFigureOfTheWorkbookIsTheFigureTheSameRunPrints) {
    using report::TipoRelatorio;
    struct Caso {
        const char* nome;
        TipoRelatorio tipo;
        bool comVendas;
        QStringList planilhas; // the data sheets, then the chart's when there are sales
        int profundidade;      // the deepest outline level of the first sheet
    };
    // The returns first; the sales join them for the later cases.
    const Caso casos[] = {
        {"analytic, a period without sales: the returns alone",
         TipoRelatorio::Analitico,
         false,
         {"Devoluções"},
         1},
        {"by product, the returns alone", TipoRelatorio::Sintetico, false, {"Devoluções"}, 1},
        {"by client, the returns alone", TipoRelatorio::SinteticoCliente, false, {"Devoluções"}, 2},
        {"analytic, sales by day with the day's returns",
         TipoRelatorio::Analitico,
         true,
         {"Vendas", "Devoluções", "Totais do Período", "Resumo por Produto", "Gráfico"},
         2},
        {"by product, sales, returns and net total",
         TipoRelatorio::Sintetico,
         true,
         {"Vendas", "Devoluções", "Totais do Período", "Gráfico"},
         1},
        {"by client, sales, returns and net total",
         TipoRelatorio::SinteticoCliente,
         true,
         {"Vendas", "Devoluções", "Totais do Período", "Gráfico"},
         2},
    };
    devolucao();
    bonificacao();
    devolucaoOnze();
    // Each case's workbook and what a run of the same filters prints, by sheet,
    // in printing order (a total may fill several sheets); Calc opens them all
    // at the end.
    struct Exportado {
        QString arquivo;
        QStringList secoes;
        std::vector<QStringList> impressos;
    };
    std::vector<Exportado> exportados;
    bool comVendas = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comVendas && !comVendas) {
            vendas();
            comVendas = true;
        }
        Exportado x{pasta.filePath(QStringLiteral("d%1.xlsx").arg(exportados.size())), {}, {}};
        {
            const auto exportada = prepara(c.tipo);
            ASSERT_EQ(exportada->escolhido().somenteDevolucoes, !c.comVendas);
            ASSERT_TRUE(report::Exporta(*exportada, report::FormatoExportacao::Xlsx, x.arquivo));
        }
        const auto impressa = prepara(c.tipo);
        const report::RelatorioEscolhido& e = impressa->escolhido();
        const auto secoes = impressa->layout().secoesExportacao(e.somenteDevolucoes);

        const auto paginas = impressa->generate();
        x.impressos.resize(secoes.size());
        std::map<const rpt::Component*, std::vector<std::size_t>> planilhasDe;
        for (std::size_t s = 0; s < secoes.size(); ++s) {
            x.secoes << secoes[s].planilha;
            for (const report::BandaExportada& b : secoes[s].bandas) {
                rpt::Band* banda = e.relatorio->findBand(b.banda);
                ASSERT_NE(banda, nullptr) << b.banda.toStdString();
                for (const auto& comp : banda->components())
                    if (b.parte == report::Parte::Toda || report::ParteDe(*comp) == b.parte)
                        planilhasDe[comp.get()].push_back(s);
            }
        }
        for (const rpt::PrintedText& t : rpt::printedTexts(*paginas)) {
            const rpt::Component* comp = e.relatorio->findComponent(t.source);
            const auto s = planilhasDe.find(comp);
            if (s == planilhasDe.end() || comp->gridColumn.isEmpty() || t.text.isEmpty() ||
                comp->gridColumn.startsWith(QLatin1String("CODIGO")) ||
                comp->gridColumn.startsWith(QLatin1String("DESCRICAO")))
                continue;
            for (std::size_t planilha : s->second)
                x.impressos[planilha] << figura(t.text);
        }
        exportados.push_back(std::move(x));
    }
    QStringList arquivos;
    for (const Exportado& x : exportados)
        arquivos << x.arquivo;
    QString erro;
    const auto lidas = layouttest::AbreNoCalc(arquivos, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

    for (std::size_t i = 0; i < exportados.size(); ++i) {
        const Caso& c = casos[i];
        const Exportado& x = exportados[i];
        const layouttest::PlanilhasLidas& calc = lidas[i];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(calc.size(), c.planilhas.size() + 1);
        for (const QString& nome : c.planilhas + QStringList{QStringLiteral("Filtros")})
            EXPECT_TRUE(calc.contains(nome)) << nome.toStdString();

        // The products' and clients' charts show the largest net sales first.
        if (c.tipo != TipoRelatorio::Analitico && c.comVendas) {
            const layouttest::LinhasPlanilha& pontos = calc.value(QStringLiteral("Gráfico"));
            ASSERT_GE(pontos.size(), 3u);
            std::vector<double> valores;
            for (std::size_t l = 1; l < pontos.size(); ++l)
                valores.push_back(QString(pontos[l].value(1))
                                      .remove(QLatin1Char('.'))
                                      .replace(',', '.')
                                      .toDouble());
            EXPECT_TRUE(std::is_sorted(valores.rbegin(), valores.rend()))
                << pontos[1].join(QLatin1Char('|')).toStdString();
        }

        // Each sheet shows every printed figure as the page prints it, and no
        // other; each caption names a filled column.
        for (qsizetype s = 0; s < x.secoes.size(); ++s) {
            SCOPED_TRACE(x.secoes[s].toStdString());
            const layouttest::LinhasPlanilha& linhas = calc.value(x.secoes[s]);
            ASSERT_FALSE(linhas.empty());
            const QStringList& legendas = linhas.front();
            QStringList mostrados;
            for (std::size_t l = 1; l < linhas.size(); ++l)
                for (qsizetype col = 0; col < linhas[l].size(); ++col) {
                    const QString& texto = linhas[l][col];
                    if (texto.isEmpty())
                        continue;
                    EXPECT_FALSE(col >= legendas.size() || legendas[col].isEmpty())
                        << "a value under no caption, column " << col << ": "
                        << texto.toStdString();
                    const QString legenda = legendas.value(col);
                    if (col > 0 && numerico(texto) && legenda != QStringLiteral("Código") &&
                        legenda != QLatin1String("Produto"))
                        mostrados << figura(texto);
                }
            const QStringList& esperados = x.impressos[std::size_t(s)];
            EXPECT_EQ(sobra(mostrados, esperados), QStringList()) << "shown, never printed";
            EXPECT_EQ(sobra(esperados, mostrados), QStringList()) << "printed, never shown";
            EXPECT_FALSE(esperados.isEmpty());
        }
        // Days, clients and return types fold: the lines sit as deep as the
        // groups above them, no deeper.
        const QByteArray primeira =
            layouttest::MembroDoZip(x.arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(primeira.contains(
            QStringLiteral("outlineLevel=\"%1\"").arg(c.profundidade).toLatin1()));
        EXPECT_FALSE(primeira.contains(
            QStringLiteral("outlineLevel=\"%1\"").arg(c.profundidade + 1).toLatin1()));
    }
}

// A figure stands under the caption that names what it is: the returns'
// unit costs under the unit cost, the product summary's average profit under
// the unit profit, never under a caption of their own that calls them
// something else.
TEST_F(Exportacao, EachFigureStandsUnderTheCaptionThatNamesIt) {
    using report::TipoRelatorio;
    struct Caso {
        const char* nome;
        TipoRelatorio tipo;
        bool comVendas;
        const char* planilha;
        const char* linha; // how the row's caption starts
        const char* legenda;
        const char* esperado;
        const char* semLegenda; // a caption the sheet must not have
    };
    // 5 kg of product 20 come back at an average cost of 6 a kilogram: the
    // returns cost 30, 6 a kilogram; 10 kg sold for 100 (freight 2) make 38
    // of profit, 3.8 a kilogram.
    const Caso casos[] = {
        {"by client, the returns alone: the client's unit cost", TipoRelatorio::SinteticoCliente,
         false, "Devoluções", "Total Cliente", "Custo Unitário", "6,000", "Custo Total do Grupo"},
        {"by product: the returns' unit cost", TipoRelatorio::Sintetico, true, "Devoluções",
         "Total Devoluções/Bonificações", "Custo Unitário", "6,000", "Custo Total"},
        {"by client: the client's returns unit cost", TipoRelatorio::SinteticoCliente, true,
         "Devoluções", "Total Cliente", "Custo Unitário", "6,000", "Custo Total"},
        {"analytic: the product summary's average profit", TipoRelatorio::Analitico, true,
         "Resumo por Produto", "Total Produtos", "Lucro Unitário", "3,800", "Custo Médio"},
    };
    const sqltest::Colunas vinte{{"sequencial_produto", "2"},
                                 {"codigo_produto", "'20'"},
                                 {"descricao_produto", "'Produto Vinte'"},
                                 {"codigo_unidade_medida", "'KG'"}};
    const auto com = [&](sqltest::Colunas mais) {
        sqltest::Colunas c = vinte;
        c.insert(c.end(), mais.begin(), mais.end());
        return c;
    };
    custo("hist_custo_medio", "20", "2026-01-01", "6");
    devolucao(com(
        {{"quantidade_devolvida", "1"}, {"peso_devolvido", "5"}, {"valor_produto_item", "40"}}));
    QStringList arquivos;
    bool comVendas = false;
    for (const Caso& c : casos) {
        if (c.comVendas && !comVendas) {
            item(com({{"quantidade_unitaria", "2"},
                      {"quantidade_peso", "10"},
                      {"valor_produto_item", "100"}}));
            comVendas = true;
        }
        arquivos << pasta.filePath(QStringLiteral("c%1.xlsx").arg(arquivos.size()));
        ASSERT_TRUE(
            report::Exporta(*prepara(c.tipo), report::FormatoExportacao::Xlsx, arquivos.back()));
    }
    QString erro;
    const auto lidas = layouttest::AbreNoCalc(arquivos, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nome);
        const layouttest::LinhasPlanilha& linhas = lidas[i].value(QString::fromUtf8(c.planilha));
        ASSERT_FALSE(linhas.empty());
        const QStringList& legendas = linhas.front();
        EXPECT_FALSE(legendas.contains(QString::fromUtf8(c.semLegenda)))
            << legendas.join('|').toStdString();
        const qsizetype coluna = legendas.indexOf(QString::fromUtf8(c.legenda));
        ASSERT_GE(coluna, 0) << legendas.join('|').toStdString();
        QStringList achados, rotulos;
        for (const QStringList& l : linhas) {
            rotulos << l.value(0);
            if (l.value(0).startsWith(QString::fromUtf8(c.linha)))
                achados << l.value(coluna);
        }
        EXPECT_EQ(achados, QStringList{QString::fromUtf8(c.esperado)})
            << rotulos.join('|').toStdString();
    }
}

TEST_F(Exportacao, TheCsvHasTheExactDecimalsWithCommasAndSemicolons) {
    vendas();
    devolucao();
    bonificacao();
    const QString arquivo = pasta.filePath(QStringLiteral("d.csv"));
    ASSERT_TRUE(report::Exporta(*prepara(), report::FormatoExportacao::Csv, arquivo));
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
    // Every filled column has a caption; the margin % under its own, with its
    // sign.
    const qsizetype inicio = linhas.indexOf(QStringLiteral("Vendas"));
    ASSERT_GE(inicio, 0);
    const QStringList legendas = linhas[inicio + 1].split(QLatin1Char(';'));
    const qsizetype margem = legendas.indexOf(QStringLiteral("% Margem"));
    ASSERT_GE(margem, 0);
    for (qsizetype l = inicio + 2; l < linhas.size() && !linhas[l].isEmpty(); ++l) {
        const QStringList campos = linhas[l].split(QLatin1Char(';'));
        for (qsizetype c = 0; c < campos.size(); ++c)
            EXPECT_TRUE(campos[c].isEmpty() || !legendas.value(c).isEmpty())
                << linhas[l].toStdString();
        if (campos[0] == QStringLiteral("Total Líquido:")) {
            EXPECT_TRUE(campos.value(margem).endsWith(QStringLiteral(" %")))
                << linhas[l].toStdString();
        }
    }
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

// The CSV in the reader's language, opened by a spreadsheet in that
// language: the figures are numbers, 400 and not 400000.
TEST_F(Exportacao, TheCsvReadsAsNumbersInTheSpreadsheetOfItsLanguage) {
    vendas();
    const struct {
        const char* nome;
        report::FormaCsv forma;
        const char* importacao; // Calc's: separator, quote, UTF-8, first line, columns, language
        const char* linha;      // how the day's total starts in the file
    } casos[] = {
        {"Portuguese", {}, "59,34,76,1,,1046", "Total Data:;;;14;75,000;"},
        {"English",
         {QLatin1Char(','), QLatin1Char('.')},
         "44,34,76,1,,1033",
         "Total Data:,,,14,75.000,"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(QStringLiteral("%1.csv").arg(c.nome));
        ASSERT_TRUE(
            report::Exporta(*prepara(), report::FormatoExportacao::Csv, arquivo, {}, c.forma));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QString::fromUtf8(c.linha)));
        QString erro;
        const QByteArray xlsx = layouttest::ConverteNoCalc(
            arquivo, QStringLiteral("xlsx"),
            QStringLiteral("Text - txt - csv (StarCalc):") + QString::fromLatin1(c.importacao),
            &erro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const QString lido = pasta.filePath(QStringLiteral("%1.xlsx").arg(c.nome));
        QFile saida(lido);
        ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(xlsx);
        saida.close();
        const QByteArray planilha =
            layouttest::MembroDoZip(lido, QStringLiteral("xl/worksheets/sheet1.xml"));
        // the first day's gross and weight
        EXPECT_TRUE(planilha.contains("<v>400</v>")) << planilha.left(3000).toStdString();
        EXPECT_TRUE(planilha.contains("<v>75</v>"));
        EXPECT_FALSE(planilha.contains("<v>400000</v>"));
    }
}

// What a spreadsheet keeps apart from the cells: the print setup, the frozen
// and filtered caption row, the red negatives, the chart's live ranges and
// the document's properties.
TEST_F(Exportacao, TheWorkbookPrintsFiltersChartsAndNamesItsMaker) {
    vendas();
    devolucao();
    const QString arquivo = pasta.filePath(QStringLiteral("d.xlsx"));
    ASSERT_TRUE(report::Exporta(*prepara(), report::FormatoExportacao::Xlsx, arquivo));
    const auto membro = [&](const char* nome) {
        return QString::fromUtf8(layouttest::MembroDoZip(arquivo, QString::fromLatin1(nome)));
    };

    const QString vendasXml = membro("xl/worksheets/sheet1.xml");
    for (const char* trecho :
         {"orientation=\"landscape\"", "paperSize=\"9\"", "fitToHeight=\"0\"",
          "<pageSetUpPr fitToPage=\"1\"/>", "ySplit=\"1\"", "topLeftCell=\"A2\"",
          "state=\"frozen\"", "<autoFilter ref=\"A1:", "operator=\"lessThan\"", "&amp;P de &amp;N"})
        EXPECT_TRUE(vendasXml.contains(QString::fromUtf8(trecho))) << trecho;
    EXPECT_TRUE(membro("xl/workbook.xml")
                    .contains(QStringLiteral("<definedName name=\"_xlnm.Print_Titles\" "
                                             "localSheetId=\"0\">Vendas!$1:$1</definedName>")));

    // The chart reads the chart sheet's table, whose cells read the day's
    // net row of the sales sheet.
    const QString grafico = membro("xl/charts/chart1.xml");
    static const QRegularExpression faixa(
        QStringLiteral("<c:f>'?Gráfico'?!\\$B\\$2:\\$B\\$(\\d+)</c:f>"));
    const auto m = faixa.match(grafico);
    ASSERT_TRUE(m.hasMatch()) << grafico.left(2000).toStdString();
    EXPECT_EQ(m.captured(1), QStringLiteral("3")); // two billing days
    QString erro;
    const auto calc = layouttest::AbreNoCalc(arquivo, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const layouttest::LinhasPlanilha& pontos = calc.value(QStringLiteral("Gráfico"));
    const layouttest::LinhasPlanilha& linhas = calc.value(QStringLiteral("Vendas"));
    ASSERT_GE(pontos.size(), 3u);
    EXPECT_EQ(pontos[0].mid(0, 3), (QStringList{"Dia", "Valor Total Venda Líquida", "% Margem"}));
    EXPECT_EQ(pontos[1][0], QStringLiteral("10/03/2026"));
    EXPECT_EQ(pontos[2][0], QStringLiteral("12/03/2026"));
    const qsizetype liquida = linhas.front().indexOf(QStringLiteral("Valor Total Venda Líquida"));
    const qsizetype margem = linhas.front().indexOf(QStringLiteral("% Margem"));
    QStringList netos;
    for (const QStringList& l : linhas)
        if (l.value(0) == QStringLiteral("Total Líquido:"))
            netos << l.value(liquida) + QLatin1Char('|') + l.value(margem);
    EXPECT_EQ(netos, (QStringList{pontos[1][1] + QLatin1Char('|') + pontos[1][2],
                                  pontos[2][1] + QLatin1Char('|') + pontos[2][2]}));
    // Days are dates, and their margin a line of straight segments through
    // markers: a smoothed curve overshoots the real values.
    EXPECT_FALSE(pontos[1][0].isEmpty());
    static const QRegularExpression celulaDeTexto(QStringLiteral("<c r=\"A2\"[^>]*t=\"s\""));
    EXPECT_FALSE(membro("xl/worksheets/sheet5.xml").contains(celulaDeTexto));
    const QString margemXml = membro("xl/charts/chart2.xml");
    EXPECT_TRUE(margemXml.contains(QStringLiteral("<c:lineChart>")));
    EXPECT_TRUE(margemXml.contains(QStringLiteral("<c:symbol val=\"circle\"/>")));
    EXPECT_FALSE(margemXml.contains(QStringLiteral("<c:smooth val=\"1\"/>")));
    const QString planilhaGrafico = membro("xl/worksheets/sheet5.xml");
    EXPECT_TRUE(planilhaGrafico.contains(QStringLiteral("<f>'Vendas'!$")))
        << planilhaGrafico.left(1500).toStdString();

    // The day's net row: the figures the page places under other captions
    // have their own.
    for (const char* legenda : {"Peso Médio", "Custo Total", "% Margem"})
        EXPECT_TRUE(linhas.front().contains(QString::fromUtf8(legenda))) << legenda;

    EXPECT_TRUE(membro("docProps/app.xml")
                    .contains(QStringLiteral("<Application>Demonstrativo</Application>")));
    const QString core = membro("docProps/core.xml");
    EXPECT_TRUE(core.contains(QStringLiteral("<dc:title>Demonstrativo de Resultado de Venda")));
    EXPECT_FALSE(core.contains(QStringLiteral("<dc:creator></dc:creator>")));
    EXPECT_TRUE(core.contains(QStringLiteral("<dc:creator>")));
    EXPECT_TRUE(membro("docProps/custom.xml").contains(QStringLiteral("01/03/2026 a 31/03/2026")));
}

// Products are unrelated points: their margin is a column each, and a long
// name is shortened under the plot, whole in the table.
TEST_F(Exportacao, TheProductsChartShortensLongNamesAndDrawsMarginsAsColumns) {
    const QString longo = QStringLiteral("Produto de nome muito comprido que espremeria o gráfico");
    item({{"descricao_produto", "'" + longo + "'"}});
    const QString arquivo = pasta.filePath(QStringLiteral("p.xlsx"));
    ASSERT_TRUE(report::Exporta(*prepara(report::TipoRelatorio::Sintetico),
                                report::FormatoExportacao::Xlsx, arquivo));
    const QString margem =
        QString::fromUtf8(layouttest::MembroDoZip(arquivo, QStringLiteral("xl/charts/chart2.xml")));
    EXPECT_TRUE(margem.contains(QStringLiteral("<c:barChart>"))) << margem.left(600).toStdString();
    EXPECT_FALSE(margem.contains(QStringLiteral("<c:lineChart>")));
    QString erro;
    const auto calc = layouttest::AbreNoCalc(arquivo, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const layouttest::LinhasPlanilha& pontos = calc.value(QStringLiteral("Gráfico"));
    ASSERT_GE(pontos.size(), 2u);
    const qsizetype rotulo = pontos[0].indexOf(QStringLiteral("Rótulo no gráfico"));
    ASSERT_GE(rotulo, 0) << pontos[0].join('|').toStdString();
    EXPECT_TRUE(pontos[1][0].contains(longo)) << pontos[1][0].toStdString();
    EXPECT_LE(pontos[1][rotulo].size(), 24);
    EXPECT_TRUE(pontos[1][0].startsWith(pontos[1][rotulo].chopped(1)))
        << pontos[1][rotulo].toStdString();
}

// Printed, each page of a sheet is headed by the report, the sheet and the
// period, not by the header's codes; the caption row holds its captions.
TEST_F(Exportacao, ThePrintedWorkbookIsHeadedByTitleAndPeriod) {
    vendas();
    const QString arquivo = pasta.filePath(QStringLiteral("d.xlsx"));
    ASSERT_TRUE(report::Exporta(*prepara(), report::FormatoExportacao::Xlsx, arquivo));
    QString erro;
    const QByteArray pdf = layouttest::ConverteNoCalc(arquivo, QStringLiteral("pdf"), {}, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const QString caminho = pasta.filePath(QStringLiteral("d.pdf"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    const QString primeira = texto.section(QLatin1Char('\n'), 0, 1);
    EXPECT_TRUE(primeira.contains(QStringLiteral("Demonstrativo de Resultado de Venda - Vendas")))
        << primeira.toStdString();
    EXPECT_TRUE(primeira.contains(QStringLiteral("01/03/2026 a 31/03/2026")))
        << primeira.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1Char('&'))) << primeira.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de ")));
    // "Valor Total Venda Líquida" wraps to a word a line in its column: the
    // row is as tall as four lines.
    static const QRegularExpression altura(QStringLiteral("<row r=\"1\"[^>]* ht=\"([0-9.]+)\""));
    const auto m = altura.match(QString::fromUtf8(
        layouttest::MembroDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"))));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GE(m.captured(1).toDouble(), 4 * 15.0);
}

// A cell shows, in a real spreadsheet, the figure the page prints.
TEST(PlanilhaNoCalc, ACellShowsThePrintedFigure) {
    const struct {
        const char* padrao;
        const char* valor;
        bool percentual;
        const char* mostrado;
    } casos[] = {
        {"#,0.00;-#,0.00", "-0.0044536", false, "0,00"},
        {"#,0.000;-#,0.000", "1234.5", false, "1.234,500"},
        {"#,0;-#,0", "-1234.5", false, "-1.235"},
        {"#,###0.000", "0.0005", false, "0,001"},
        {"0.00 %", "23.874", true, "23,87 %"},
        {"#,0.00;-#,0.00", "-7.5", true, "-7,50 %"},
    };
    report::TabelaExportada tabela;
    tabela.titulo = QStringLiteral("t");
    report::PlanilhaExportada p{QStringLiteral("Formatos"), {{"A", "Valor"}}, {}, {}};
    for (const auto& c : casos) {
        const QString padrao = QString::fromLatin1(c.padrao);
        report::LinhaExportada l{0, false, QString::fromLatin1(c.padrao), {}};
        l.celulas.push_back(report::CelulaExportada{
            QString(), rpt::Decimal::parse(QString::fromLatin1(c.valor)), padrao, c.percentual});
        p.linhas.push_back(std::move(l));
    }
    tabela.planilhas.push_back(std::move(p));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("f.xlsx"));
    report::EscreveXlsx(tabela, {}, arquivo);
    QString erro;
    const auto calc = layouttest::AbreNoCalc(arquivo, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const layouttest::LinhasPlanilha& linhas = calc.value(QStringLiteral("Formatos"));
    ASSERT_EQ(linhas.size(), std::size(casos) + 1);
    for (std::size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(linhas[i + 1].value(1), QString::fromUtf8(casos[i].mostrado))
            << casos[i].padrao << " " << casos[i].valor;
    // A percentage is a fraction, so a formula over it needs no /100.
    EXPECT_TRUE(layouttest::MembroDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"))
                    .contains("<v>0.2387</v>"));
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
        {"#,0.00;-#,0.00", "#,##0.00;\"-\"#,##0.00", "-0.0044536", "0,00"},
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
