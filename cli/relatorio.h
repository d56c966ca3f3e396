#pragma once
// The report itself, headless: the run's checks, the layout's choice of the
// sales or the returns-only report, generation, and the pages written as PDF
// or as the text device's listing, or the figures as XLSX or CSV.
#include "opcoes.h"

namespace db {
class Database;
}

namespace cli {

// Runs the report of the options into o.saida. Throws report::FiltroRejeitado
// for a refused filter, db::Error for the database and rpt::FileWriteError
// for a file that cannot be written (none is left under its name).
void GeraRelatorio(db::Database& base, const Opcoes& o);

} // namespace cli
