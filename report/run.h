#pragma once
// Run: one run of the statement, from the checked filters to its output, for
// every output alike (the window's preview, print and export, the headless
// runner).
//
// It owns what the run read and wrote (the context, by value) and the layout
// whose band events read it; it generates the chosen report once, with
// progress and cancel; it closes every query it opened as soon as the pages
// are made, and again (for a run that never generated) when it goes, so that
// nothing of it stays in the host's session.
//
// The host shares the session: while the run generates, the session is marked
// as generating (db::Database::generating), and whoever would touch it from
// the host's events refuses. A host that ends its transaction under the run
// anyway stops the run with ErroSessao, never a short report. A session
// outside a transaction reads the run in one of its own (RunTransaction).
//
// While a statement of the run waits during generation, the last page's
// progress is reported again now and then: a "no" heard there (Esc in the
// preview) cancels the statement on the server at once, and the run stops as
// a cancel between pages does (an incomplete document, without its pages).
#include "contexto_execucao.h"
#include "database.h"
#include "db_error.h"
#include "layout.h"
#include "report/generator.h"
#include "run_transaction.h"
#include "servidor_leitura.h"
#include "transaction_mark.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace report {

// Another run is generating on the session.
class SessaoOcupada : public std::runtime_error {
public:
    SessaoOcupada();
};

// A database error of a run, in the user's words; the server's own text is
// the detail (db::Error::detail), its SQLSTATE kept.
class ErroSessao : public db::Error {
public:
    using db::Error::Error;
};

using FabricaLayout =
    std::function<std::unique_ptr<Layout>(TipoRelatorio, const ContextoExecucao&)>;

// Runs once the filters are checked and the layout made, before the report's
// query opens: where the window asks for the printer or the file, so that the
// user can cancel (by throwing) before the query is paid for.
using AntesDaConsulta = std::function<void(Layout&, const ContextoExecucao&)>;

class Run {
public:
    // The checks and IN-lists of the filters (PreparaExecucao: FiltroRejeitado
    // for a refused one), the layout of the report type made by `fabrica`, and
    // its report chosen (EscolheRelatorio: the sales query opened, or the
    // returns query). Throws SessaoOcupada while another run generates,
    // LayoutUnavailable when `fabrica` makes none, and
    // database errors as ErroSessao where the session's state explains them.
    // The host's transaction is noted first: one ended or replaced under the
    // run (in `antes`, or between pages) stops it with ErroSessao.
    Run(db::Database& base, const Filtros& filtros, const QString& textoInicial,
        const QString& textoFinal, const FabricaLayout& fabrica = &CriaLayout,
        const AntesDaConsulta& antes = {});
    // The same on the server `servidor` chose (a replica session or the host's),
    // kept for as long as the run lives; the context tells which it was. On a
    // replica the run reads its own snapshot: the host's transaction is not
    // watched there.
    Run(std::unique_ptr<ServidorLeitura> servidor, const Filtros& filtros,
        const QString& textoInicial, const QString& textoFinal,
        const FabricaLayout& fabrica = &CriaLayout, const AntesDaConsulta& antes = {});
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    const ContextoExecucao& contexto() const { return contexto_; }
    Layout& layout() { return *layout_; }
    const RelatorioEscolhido& escolhido() const { return escolhido_; }
    rpt::Report& relatorio() { return *escolhido_.relatorio; }

    // Generates the chosen report. `progress` sees each finished page (with
    // the pages kept so far) and may cancel: the document then comes back with
    // complete false. The queries are closed when it returns or throws.
    // Throws SessaoOcupada while another run generates, ErroSessao when the
    // host's transaction ended or failed under it, the session was lost or a
    // statement ran out of time; other errors of band events pass through.
    std::unique_ptr<rpt::Document> generate(const rpt::ProgressFn& progress = {},
                                            const rpt::BandFn& bands = {});

    // Closes every query of the layout; nothing to do the second time.
    void closeQueries() noexcept;

private:
    template <class F> auto traduzindo(F&& f) -> decltype(f());
    void prepara(db::Database& base, const Filtros& filtros, const QString& textoInicial,
                 const QString& textoFinal, const FabricaLayout& fabrica,
                 const AntesDaConsulta& antes);
    void verificaTransacao() const;

    std::unique_ptr<ServidorLeitura> servidor_; // first: outlives the queries on it
    db::Database::Use emUso_;                   // from the checks to the end of the output
    db::Database* vigiada_ = nullptr;           // the host's session, when the run reads on it
    db::TransactionMark inicio_;
    RunTransaction propria_; // ended once the queries on it are closed
    ContextoExecucao contexto_;
    std::unique_ptr<Layout> layout_;
    RelatorioEscolhido escolhido_;
};

// The message of a database error as the user should read it: the session's
// state that explains it (the host's transaction ended, the server gone, the
// statement timed out; an aborted one the access layer already words) in Portuguese with the
// server's text as the detail; any other error as it came. Only inside the handler that caught it.
[[noreturn]] void RelancaErroBanco(const db::Error& erro);

} // namespace report
