#pragma once
// Relative periods of a scheduled run ("last month", "yesterday"): the two
// dates they stand for on a given day, and that day as the database server
// sees it in the company's time zone.
#include "filtros.h"
#include "opcoes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Database;
}

namespace cli {

// The period a keyword names on the day `hoje`; nothing for a keyword it does
// not know. Weeks run Monday to Sunday; "last-N-days" ends yesterday.
std::optional<report::Periodo> PeriodoRelativo(const QString& palavra, const QDate& hoje);

// The keywords, for the usage text and the error message.
QStringList PalavrasPeriodo();

// --period, when given: a keyword PeriodoRelativo knows, and no --from/--to
// beside it. Throws UsoInvalido.
void VerificaPeriodoRelativo(const Opcoes& o);

// --period turned into the two dates, from the server's today in the company's
// time zone (the installation's setting), and said on standard error; nothing
// without --period.
void AplicaPeriodoRelativo(db::Database& base, Opcoes& o);

// Today on the database server, in the time zone `fuso` (an IANA name).
QDate HojeNoServidor(db::Database& base, const QString& fuso);

} // namespace cli
