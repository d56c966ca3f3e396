#pragma once
// The library's life inside the host's process, as the three exports drive it.
//
// Start-up (at the first DBSync, never while the library is being mapped, when
// Qt's resources and the other statics may not exist yet): creates the shared
// objects in their order (the lookup dialogs, the error window F_Erro, the data
// module DataModule_Library), reads the report engine's texts and sets the
// library's regional settings. After a LibExit the next DBSync starts it again.
//
// Errors are thrown; the exports turn them into what the host sees. While a
// report runs on the session, or any modal loop of the library is running (a
// preview, a print or export dialog, a lookup, a message box, the modal
// report window itself: the host's events run inside each), DBSync and
// LibExit are refused with an error.
#include <libpq-fe.h>

void InicializaBiblioteca();
bool BibliotecaInicializada();

// DBSync: the owner window, the error handler, the handshake with `handle`.
void SincronizaBiblioteca(PGconn* handle);

// LibExit: first closes and frees every window the library still shows (report
// windows the host opened non-modally and left open hold queries on the data
// module), then takes each shared object from its global reference, clears it and
// destroys it, in the order of creation; then restores the default error handler.
// Nothing to do the second time.
void FinalizaBiblioteca();
