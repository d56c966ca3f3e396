#pragma once
// The four lookup dialogs the library shares, created once at load and destroyed
// at exit (the system's global instances).
#include "pesquisa_global.h"
#include "pesquisa_global5.h"
#include "pesquisa_global5_report.h"

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

namespace lookup {

// Load: creates F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
// F_PesquisaGlobal5Report, in this order, hidden, owned by `owner` (the application
// object's owner window). `database` is asked for the shared connection each time a
// dialog opens, so the data module may be created after the dialogs.
void createSharedDialogs(const DatabaseAccessor& database, QWidget* owner);

// Exit: for each dialog in the same order, takes it, clears its global, destroys it.
// A second call finds nothing left to destroy.
void releaseSharedDialogs();

} // namespace lookup
