#include "run.h"

#include "database.h"
#include "execucao.h"
#include "query.h"
#include "report/document.h"
#include "report/report.h"

#include <QScopeGuard>
#include <optional>

namespace report {
namespace {

// SQLSTATEs whose cause is the session, not the report.
const QString kCursorInexistente = QStringLiteral("34000");
const QString kCancelada = QStringLiteral("57014");

const char* const kTransacaoEncerrada =
    "A transação do sistema foi encerrada enquanto o relatório era gerado. "
    "O relatório foi interrompido para não mostrar valores incompletos; gere-o novamente.";

[[noreturn]] void relanca(const char* mensagem, const db::Error& erro) {
    const QString servidor = erro.detail().isEmpty()
                                 ? erro.message()
                                 : erro.message() + QLatin1Char('\n') + erro.detail();
    throw ErroSessao(QString::fromUtf8(mensagem), erro.sqlState(), servidor, erro.statement());
}

// The host's event handlers run between pages and inside the window's
// dialogs; one that committed or rolled back (and began again) took the
// queries' cursors and the lists with it, and what the engine reads next
// would be nothing: the run stops instead.
void verificaTransacao(db::Database& base, const db::TransactionMark& inicio) {
    PGconn* h = base.handle();
    if (!h || PQstatus(h) != CONNECTION_OK)
        return; // the statement that needs it says so
    if (base.busyAhead())
        return; // a statement of ours runs in it: asked once it has ended
    if (!db::sameTransaction(inicio, db::markTransaction(h)))
        throw ErroSessao(QString::fromUtf8(kTransacaoEncerrada), QString(),
                         QStringLiteral("A sessão não está mais na transação em que o relatório "
                                        "foi aberto."));
}

} // namespace

SessaoOcupada::SessaoOcupada()
    : std::runtime_error("Outro relatório está sendo gerado nesta sessão. "
                         "Aguarde o término dele e tente novamente.") {}

void RelancaErroBanco(const db::Error& erro) {
    // a statement the user cancelled needs no words
    if (dynamic_cast<const ErroSessao*>(&erro) || dynamic_cast<const db::Cancelled*>(&erro))
        throw;
    if (dynamic_cast<const db::ConnectionLost*>(&erro))
        relanca("A conexão com o banco de dados foi perdida. O relatório foi interrompido; "
                "conecte-se novamente e gere-o outra vez.",
                erro);
    if (erro.sqlState() == kCursorInexistente)
        relanca(kTransacaoEncerrada, erro);
    if (erro.sqlState() == kCancelada)
        relanca("A consulta do relatório foi cancelada pelo servidor (tempo limite excedido). "
                "Reduza o período ou os filtros e gere-o novamente.",
                erro);
    throw;
}

template <class F> auto Run::traduzindo(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const db::Error& erro) {
        closeQueries();
        RelancaErroBanco(erro);
    }
}

Run::Run(db::Database& base, const Filtros& filtros, const QString& textoInicial,
         const QString& textoFinal, const FabricaLayout& fabrica, const AntesDaConsulta& antes)
    : emUso_(base) {
    prepara(base, filtros, textoInicial, textoFinal, fabrica, antes);
}

Run::Run(std::unique_ptr<ServidorLeitura> servidor, const Filtros& filtros,
         const QString& textoInicial, const QString& textoFinal, const FabricaLayout& fabrica,
         const AntesDaConsulta& antes)
    : servidor_(std::move(servidor)), emUso_(servidor_->principal()) {
    contexto_.origem = servidor_->origem();
    prepara(servidor_->base(), filtros, textoInicial, textoFinal, fabrica, antes);
}

void Run::prepara(db::Database& base, const Filtros& filtros, const QString& textoInicial,
                  const QString& textoFinal, const FabricaLayout& fabrica,
                  const AntesDaConsulta& antes) {
    if (base.generating())
        throw SessaoOcupada();
    // A replica's snapshot is the run's own: what the host's transaction does
    // meanwhile changes nothing the run reads.
    if (!servidor_ || !servidor_->naReplica()) {
        vigiada_ = &base;
        traduzindo([&] { propria_.begin(base); });
        inicio_ = db::markTransaction(base.handle());
    }
    traduzindo([&] {
        OrigemDados origem = std::move(contexto_.origem);
        contexto_ = PreparaExecucao(base, filtros, textoInicial, textoFinal);
        contexto_.origem = std::move(origem);
        layout_ = fabrica ? fabrica(contexto_.filtros.tipoRel, contexto_) : nullptr;
        if (!layout_)
            throw LayoutUnavailable();
        if (antes) {
            antes(*layout_, contexto_);
            verificaTransacao();
        }
        escolhido_ = EscolheRelatorio(*layout_, contexto_);
    });
}

void Run::verificaTransacao() const {
    if (vigiada_)
        report::verificaTransacao(*vigiada_, inicio_);
}

Run::~Run() {
    closeQueries();
    propria_.end();
}

void Run::closeQueries() noexcept {
    if (!layout_)
        return;
    for (db::Query* q : layout_->consultas())
        q->close();
}

std::unique_ptr<rpt::Document> Run::generate(const rpt::ProgressFn& progress,
                                             const rpt::BandFn& bands) {
    db::Database& base = *contexto_.base;
    if (base.generating())
        throw SessaoOcupada();
    base.setGenerating(true);
    std::optional<rpt::Progress> ultima; // the last page's progress
    bool parou = false;                  // it said no while a statement waited
    db::Database::WaitHandler anterior;
    anterior = base.setWaitHandler([&](const db::Database::Wait& w) {
        if (anterior && !anterior(w))
            return false;
        if (w.ended || !ultima || !progress || progress(*ultima))
            return true;
        parou = true;
        return false;
    });
    const auto livre = qScopeGuard([&] {
        base.setWaitHandler(anterior);
        base.setGenerating(false);
        closeQueries();
        propria_.end();
    });
    try {
        return rpt::generate(
            relatorio(),
            [&](const rpt::Progress& p) {
                ultima = p;
                const bool segue = !progress || progress(p);
                verificaTransacao();
                return segue;
            },
            bands);
    } catch (const db::Cancelled&) {
        // stopped as between pages: the pages made so far go with the engine
        if (parou)
            return std::make_unique<rpt::Document>();
        throw;
    } catch (const db::Error& erro) {
        // whatever the statement said, a transaction gone under it is the cause
        verificaTransacao();
        RelancaErroBanco(erro);
    }
}

} // namespace report
