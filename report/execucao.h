#pragma once
// The checks and the IN-lists of a report run, before any report query opens.
// Each check raises FiltroRejeitado with the message the user sees; database
// errors propagate as db::Error. The statements run on the connection given.
#include "contexto_execucao.h"

#include <QString>
#include <stdexcept>

namespace report {

class FiltroRejeitado : public std::runtime_error {
public:
    enum class Aviso {
        Atencao,    // warning box titled "Atenção"
        Informacao, // information dialog
        Erro,       // error dialog
    };
    FiltroRejeitado(QString mensagem, Aviso aviso, QString campo = {});
    const QString& mensagem() const { return mensagem_; }
    Aviso aviso() const { return aviso_; }
    // The control to give the focus to (objectName), empty to leave it.
    const QString& campo() const { return campo_; }

private:
    QString mensagem_;
    Aviso aviso_;
    QString campo_;
};

// A date text that is not a day: the date editor may say so in its own words
// before the run's message.
class InvalidPeriod : public FiltroRejeitado {
public:
    InvalidPeriod();
};

// The session's search_path must not put before pg_catalog a schema that
// redefines a function, operator or type of the system: the report's statements
// would call it and print wrong figures. Such a session is refused (db::Error
// with the schema and the names), and its setting left as the host has it.
void VerificaCaminhoBusca(db::Database& base);

// A company made current for a run (its name and logo head the report) must
// exist and be one the user may see, with the companies memo's message.
void VerificaEmpresa(db::Database& base, qint64 codigo);

// The cost warehouse must exist.
void VerificaAlmoxarifado(db::Database& base, qint64 codigo);

// The texts of the two date editors ("dd/mm/yyyy"; blank or the empty mask for
// none) give the period, or are refused.
Periodo VerificaPeriodo(const QString& textoInicial, const QString& textoFinal);

// Validates the codes of the four memos and keeps each list's values in
// `listas` (bound to the queries as arrays: nothing is written to the
// database), with the flags, the header captions and the single product line,
// as it goes: a refused code leaves the lists before it filled.
void MontaListasIn(db::Database& base, const Filtros& filtros, ListasIn& listas);

// Beyond these a memo is refused before anything reaches the database: no list
// of codes is that long, and a run over it would look like a hang.
constexpr int kMaximoCodigos = 1000;
constexpr int kMaximoCaracteresLinha = 100;

// The four memos within those limits, or the first one past them refused.
void VerificaMemos(const Filtros& filtros);

// The whole preparation of a run, in the order the user meets its messages: the
// memos' limits, the session's search_path, the warehouse, the period from the two date texts, then
// the four IN-lists.
ContextoExecucao PreparaExecucao(db::Database& base, const Filtros& filtros,
                                 const QString& textoInicial, const QString& textoFinal);

} // namespace report
