#include "run.h"

#include "database.h"
#include "execucao.h"
#include "query.h"
#include "report/report.h"

#include <QScopeGuard>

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

// The host's event handlers run between pages; one that committed or rolled
// back took the queries' cursors with it, and what the engine reads next would
// be nothing: the run stops instead.
void verificaTransacao(db::Database& base, PGTransactionStatusType inicio) {
    PGconn* h = base.handle();
    if (inicio == PQTRANS_INTRANS && h && PQstatus(h) == CONNECTION_OK &&
        PQtransactionStatus(h) == PQTRANS_IDLE)
        throw ErroSessao(
            QString::fromUtf8(kTransacaoEncerrada), QString(),
            QStringLiteral("A sessão saiu da transação em que o relatório foi aberto."));
}

} // namespace

SessaoOcupada::SessaoOcupada()
    : std::runtime_error("Outro relatório está sendo gerado nesta sessão. "
                         "Aguarde o término dele e tente novamente.") {}

void RelancaErroBanco(const db::Error& erro) {
    if (dynamic_cast<const ErroSessao*>(&erro))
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
         const QString& textoFinal, const FabricaLayout& fabrica) {
    prepara(base, filtros, textoInicial, textoFinal, fabrica);
}

Run::Run(std::unique_ptr<ServidorLeitura> servidor, const Filtros& filtros,
         const QString& textoInicial, const QString& textoFinal, const FabricaLayout& fabrica)
    : servidor_(std::move(servidor)) {
    contexto_.origem = servidor_->origem();
    prepara(servidor_->base(), filtros, textoInicial, textoFinal, fabrica);
}

void Run::prepara(db::Database& base, const Filtros& filtros, const QString& textoInicial,
                  const QString& textoFinal, const FabricaLayout& fabrica) {
    if (base.generating())
        throw SessaoOcupada();
    traduzindo([&] {
        OrigemDados origem = std::move(contexto_.origem);
        contexto_ = PreparaExecucao(base, filtros, textoInicial, textoFinal);
        contexto_.origem = std::move(origem);
        layout_ = fabrica ? fabrica(contexto_.filtros.tipoRel, contexto_) : nullptr;
        if (!layout_)
            throw LayoutUnavailable();
        escolhido_ = EscolheRelatorio(*layout_, contexto_);
    });
}

Run::~Run() {
    closeQueries();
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
    const auto livre = qScopeGuard([&] {
        base.setGenerating(false);
        closeQueries();
    });
    const PGTransactionStatusType inicio = PQtransactionStatus(base.handle());
    try {
        return rpt::generate(
            relatorio(),
            [&](const rpt::Progress& p) {
                const bool segue = !progress || progress(p);
                verificaTransacao(base, inicio);
                return segue;
            },
            bands);
    } catch (const db::Error& erro) {
        // whatever the statement said, a transaction gone under it is the cause
        verificaTransacao(base, inicio);
        RelancaErroBanco(erro);
    }
}

} // namespace report
