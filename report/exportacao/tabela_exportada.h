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
};

struct LinhaExportada {
    int nivel = 0;
    bool titulo = false;                                 // a heading: only `rotulo`
    QString rotulo;                                      // the caption printed beside the figures
    std::vector<std::optional<CelulaExportada>> celulas; // one per column
};

struct ColunaExportada {
    QString campo;
    QString titulo; // the caption lines joined
};

struct PlanilhaExportada {
    QString nome;
    std::vector<ColunaExportada> colunas;
    std::vector<LinhaExportada> linhas;
};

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
    TabelaExportada tabela() && { return std::move(tabela_); }

private:
    struct Destino {
        std::size_t planilha;
        const BandaExportada* banda;
    };
    void leCabecalho(const std::vector<rpt::PrintedValue>& valores);
    void linhas(const Destino& d, const std::vector<rpt::PrintedValue>& valores);

    std::vector<SecaoExportacao> secoes_;
    TabelaExportada tabela_;
    QMultiHash<QString, Destino> destinos_;    // by band name
    std::vector<QHash<QString, int>> colunas_; // per sheet: field -> column
    QSet<QString> titulos_;                    // components a heading is made of
    QHash<QString, QString> ultimos_;          // their last texts
    bool cabecalhoLido_ = false;
    bool rodapeLido_ = false;
};

} // namespace report
