#pragma once
// The layouts of the statement and how a run reaches them.
//
// A layout is a sales report and its returns-only report on the engine, the
// queries they walk and their band events. The window keeps one per report
// type for its own lifetime (a logo loads once per window); the headless
// runner makes one per run.
#include "contexto_execucao.h"
#include "secao_exportacao.h"

#include <memory>
#include <stdexcept>

namespace db {
class Query;
}

namespace rpt {
class Report;
}

namespace report {

class Layout {
public:
    virtual ~Layout() = default;
    virtual db::Query& consultaVendas() = 0;        // Q_Relatorio, Q_RelatorioSintetico, ...
    virtual db::Query& consultaDevolucoes() = 0;    // Q_Devolucoes, Q_DevolucaoSintetico, ...
    virtual rpt::Report& relatorioVendas() = 0;     // PPR_ResultadoVenda, ...
    virtual rpt::Report& relatorioDevolucoes() = 0; // ppReportDevAnalitico, ...
    // The sheets of the sales report, or of the returns-only report.
    virtual std::vector<SecaoExportacao> secoesExportacao(bool somenteDevolucoes) const = 0;
    // Every query the layout's reports and band events open, so that a run can
    // close them when its output is done.
    virtual std::vector<db::Query*> consultas();
    // Opens the sales query for the run's filters and period (AbreConsulta);
    // false when it has no rows.
    virtual bool abreVendas(const ContextoExecucao& contexto);
};

// The layout of a report type, reading `contexto` whenever it prints; null
// while that layout is not built (the run then says so).
std::unique_ptr<Layout> CriaLayout(TipoRelatorio tipo, const ContextoExecucao& contexto);

// The names the run and the export find in the layout's two reports (header
// caption labels, exported bands and the components their headings are made
// of) that the reports do not have, as "report: name"; empty when all exist.
// The band events' own names are checked where they are bound and read.
QStringList MissingNames(Layout& layout);

// The export sections' names that `relatorio` lacks, as MissingNames gives them.
QStringList MissingSections(const rpt::Report& relatorio,
                            const std::vector<SecaoExportacao>& secoes);

inline constexpr const char* kLayoutIndisponivel = "Layout ainda não disponível";

// A report type whose layout is not built.
class LayoutUnavailable : public std::runtime_error {
public:
    LayoutUnavailable() : std::runtime_error(kLayoutIndisponivel) {}
};

struct RelatorioEscolhido {
    rpt::Report* relatorio = nullptr;
    bool somenteDevolucoes = false; // the sales query had no row
};

// Opens the layout's sales query for the run's period; when it has no row, the
// returns query instead, and the returns-only report is the one to print
// whether or not that query has rows. The run's captions go into the chosen
// report's header labels. Database errors propagate.
RelatorioEscolhido EscolheRelatorio(Layout& layout, const ContextoExecucao& contexto);

} // namespace report
