#pragma once
// The rows of an open query as CSV (RFC 4180): comma separated, CRLF line
// ends, a header of the column names in upper case; numbers exactly as the
// database wrote them, dates as YYYY-MM-DD HH:MM:SS, null as an empty field.
#include "query.h"

#include <QIODevice>

namespace cli {

// A write the device refuses throws rpt::FileWriteError with its reason.
void EscreveCsv(const db::Query& consulta, QIODevice& saida);

} // namespace cli
