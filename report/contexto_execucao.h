#pragma once
// What a run of the report leaves for its layouts' band events.
#include "filtros.h"
#include "origem_dados.h"

namespace db {
class Database;
}

namespace report {

// The database, the panel's values as the run read them (the preview is modal,
// so they cannot change under it), the IN-list flags and captions the run
// wrote, and the period.
struct ContextoExecucao {
    db::Database* base = nullptr;
    Filtros filtros;
    ListasIn listas;
    Periodo periodo;
    OrigemDados origem; // the server that answered
};

} // namespace report
