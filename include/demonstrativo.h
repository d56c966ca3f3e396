/* Demonstrativo de Resultado de Vendas: the report library an ERP loads.
 *
 * C linkage, every argument a machine word or a byte, so a host in any language
 * can call it (dlopen and dlsym by these names, or link -ldemonstrativo).
 *
 * What the host provides
 *   - A QApplication (Qt 6), created before the first call; every call comes
 *     from that application's thread. The library shows its windows in it.
 *   - An open libpq connection (PGconn*) to the ERP's database, on which the
 *     library's objects are installed (share/demonstrativo/sql/demonstrativo.sql).
 *
 * Calling order
 *   1. The host writes its connection parameters into its session's table, one
 *      row per parameter, the name prefixed with the marker "*BDE*":
 *
 *          insert into orbex.orbex_session (name, c_value, n_value)
 *          values ('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2);
 *
 *      LANGUAGE: 1 Portuguese, 2 Spanish, 3 English (default 1). DEFAULT COMPANY:
 *      the company a session the library opens itself makes current (default 1).
 *      n_value orders the rows. The host's session also has its current company
 *      set (select pkg_orbex.set_empresa(N)): the report's header and logo
 *      follow it. Never write a password there.
 *   2. DBSync(0, (uintptr_t)conn, 0) binds the library to that connection: it
 *      reads and deletes the marker rows (in the host's transaction, without
 *      committing), takes the language and installs its error window. Call it
 *      again after writing new rows to change the language. The connection stays
 *      the host's: the library never closes it, never commits or rolls back, and
 *      never changes the session's settings (date style, time zone, current
 *      company).
 *   3. Ex_F_RDemonstrativoResultadoVendaNovo(0, modal) opens the report window,
 *      as often as the host wants:
 *        modal != 0: first compares the server's clock with this computer's; more
 *          than three hours apart, a warning is shown and the window is not.
 *          Otherwise the window runs modally and the call returns when the user
 *          closes it.
 *        modal == 0: the window opens and the call returns at once; the host's
 *          event loop runs it. The server's clock is still read, so a broken
 *          connection fails here.
 *      The library's statements run in the host's transaction; a report run
 *      only reads (its lists of codes travel as statement parameters). A commit or rollback by the host while a report is being
 *      generated stops that report with a message, never with a short report.
 *   4. LibExit() frees the library's shared objects and closes any report window
 *      still open. Call it once before dlclose; a later DBSync starts the library
 *      again. The library stays mapped after dlclose (Qt keeps pointers into it).
 *
 * Results: DBSync and Ex_F_RDemonstrativoResultadoVendaNovo return 0 on success
 * (a refusal the user has already been told about counts as success) and -1 on an
 * error, whose text DemonstrativoUltimoErro() gives (UTF-8, Portuguese, valid until
 * the next call into the library; empty after a success). Nothing is thrown
 * across these functions.
 */
#ifndef DEMONSTRATIVO_H
#define DEMONSTRATIVO_H

#include <stdint.h>

#define DEMONSTRATIVO_VERSION_MAJOR 1

#ifdef __cplusplus
extern "C" {
#endif

/* ignorado1 and ignorado3 are accepted and ignored; handle is the host's PGconn*. */
int DBSync(uintptr_t ignorado1, uintptr_t handle, uintptr_t ignorado3);
/* ignorado is accepted and ignored; modal is 0 or 1. */
int Ex_F_RDemonstrativoResultadoVendaNovo(uintptr_t ignorado, unsigned char modal);
void LibExit(void);
const char* DemonstrativoUltimoErro(void);

/* The same functions as a host finds them with dlsym. */
typedef int (*DBSyncProc)(uintptr_t, uintptr_t, uintptr_t);
typedef int (*ExRelatorioProc)(uintptr_t, unsigned char);
typedef void (*LibExitProc)(void);
typedef const char* (*UltimoErroProc)(void);

#ifdef __cplusplus
}
#endif

#endif
