#pragma once
// The handshake by which the library takes over the host's database session.
#include <libpq-fe.h>

class TDataModule_Library;

// Closes Database1 and its queries, binds the host's handle, reads and consumes
// the parameters the host left in the session table, unbinds, replaces the
// connection's parameter list with them, binds again and makes LANGUAGE (1 when
// absent or not a number) the active language. A null or unusable handle, a
// failing statement or a language below 1 ends it with the error.
void SincronizaComHost(TDataModule_Library& modulo, PGconn* handle);
