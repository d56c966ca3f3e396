#pragma once
// The statement as a table of data, gathered while the report generates: the
// header block (the title, the filters, the period, the user and the date, as
// the page header and footer print them) and one sheet per section, each row a
// heading or the figures of a printed line in the grid's columns, with its
// outline level. The spreadsheet and CSV writers read only this.
#include "report/decimal.h"
#include "report/generator.h"
#include "secao_exportacao.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace report {

struct CelulaExportada {
    QString texto;                      // as printed
    std::optional<rpt::Decimal> numero; // exact; nothing for a text
    QString formato;                    // the display format it printed with
    bool percentual = false;            // `numero` is a percentage: 23.87 for 23.87 %
};

struct LinhaExportada {
    int nivel = 0;
    bool titulo = false;                                 // a heading: only `rotulo`
    QString rotulo;                                      // the caption printed beside the figures
    std::vector<std::optional<CelulaExportada>> celulas; // one per column
};

struct ColunaExportada {
    QString campo;  // the grid column it is, or follows for a column of its own
    QString titulo; // the caption lines joined
    bool percentual = false;
    bool propria = false; // a figure's own column, not the grid's
};

// A point of a sheet's chart: the row that holds its figures.
struct PontoGrafico {
    std::size_t linha;
    QString rotulo;
};

struct GraficoPlanilha {
    QString titulo;
    QString legendaPontos;
    int colunaValor = -1; // in the sheet's columns
    int colunaPercentual = -1;
    int maiores = 0;
    bool datas = false; // the labels are dates "dd/MM/yyyy"
    std::vector<PontoGrafico> pontos;
};

struct PlanilhaExportada {
    QString nome;
    std::vector<ColunaExportada> colunas;
    std::vector<LinhaExportada> linhas;
    std::optional<GraficoPlanilha> grafico;
};

// The caption of the column before the grid's: the captions of headings and
// totals.
inline constexpr const char* kLegendaRotulos = "Grupo / Total";

struct TabelaExportada {
    QString titulo;
    std::vector<std::pair<QString, QString>> cabecalho; // caption, value
    std::vector<PlanilhaExportada> planilhas;
};

// Pass as the band callback of rpt::generate, then take the table.
class ColetorTabela {
public:
    explicit ColetorTabela(const std::vector<SecaoExportacao>& secoes);

    void operator()(const rpt::Report& relatorio, const rpt::Band& banda,
                    const std::vector<rpt::PrintedValue>& valores);
    // The table, without the columns of their own that no row of a sheet filled.
    TabelaExportada tabela() &&;

private:
    struct Destino {
        std::size_t planilha;
        const BandaExportada* banda;
    };
    // Where a sheet puts what prints in each grid column.
    struct Colunas {
        QHash<QString, int> grade;       // grid column -> sheet column
        QHash<QString, int> componentes; // a figure with a column of its own
        QHash<QString, int> percentuais; // grid column -> its percentages' column
        int coluna(const rpt::PrintedValue& v, const QString& formato) const;
    };
    void leCabecalho(const std::vector<rpt::PrintedValue>& valores);
    void linhas(const Destino& d, const std::vector<rpt::PrintedValue>& valores);
    void marcaPonto(std::size_t planilha, const LinhaExportada& linha,
                    const std::vector<const rpt::PrintedValue*>& valores);

    std::vector<SecaoExportacao> secoes_;
    TabelaExportada tabela_;
    QMultiHash<QString, Destino> destinos_; // by band name
    std::vector<Colunas> colunas_;          // per sheet
    QSet<QString> titulos_;                 // components a heading or a chart's label is made of
    QHash<QString, QString> ultimos_;       // their last texts
    bool cabecalhoLido_ = false;
    bool rodapeLido_ = false;
};

} // namespace report
