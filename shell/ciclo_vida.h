#pragma once
// The library's life inside the host's process, as the three exports drive it.
//
// Start-up (when the host loads the library; the host's QApplication must exist
// then, on the thread that loads the library; otherwise it runs at the first
// DBSync): creates the shared objects in their order (the lookup dialogs, the
// error window F_Erro, the data module DataModule_Library) and sets the regional
// settings. It runs again at DBSync after a LibExit, for a host that reloads the
// library (its code stays mapped, so no new load-time start-up would come).
//
// Errors are thrown; the exports turn them into what the host sees.
#include <libpq-fe.h>

void InicializaBiblioteca();
bool BibliotecaInicializada();

// DBSync: the owner window, the error handler, the handshake with `handle`.
void SincronizaBiblioteca(PGconn* handle);

// LibExit: takes each shared object from its global reference, clears it and
// destroys it, in the order of creation; then restores the default error handler.
// Nothing to do the second time.
void FinalizaBiblioteca();
