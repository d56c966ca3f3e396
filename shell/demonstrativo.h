/* The library's exports, for its hosts. C linkage; every argument is a machine
 * word or a byte.
 *
 *   DBSync(0, (uintptr_t)conn, 0)    binds the library to the host's open PGconn*
 *   Ex_F_RDemonstrativoResultadoVendaNovo(0, modal)   opens the report window
 *   LibExit()                        frees the shared objects before dlclose
 *
 * The host creates its QApplication before dlopen and calls everything from that
 * application's thread. DBSync and Ex_F_RDemonstrativoResultadoVendaNovo return 0
 * on success and -1 on an error, whose text DemonstrativoUltimoErro() gives (UTF-8,
 * valid until the next call into the library). */
#ifndef DEMONSTRATIVO_H
#define DEMONSTRATIVO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int DBSync(uintptr_t ignorado1, uintptr_t handle, uintptr_t ignorado3);
int Ex_F_RDemonstrativoResultadoVendaNovo(uintptr_t ignorado, unsigned char modal);
void LibExit(void);
const char* DemonstrativoUltimoErro(void);

typedef int (*DBSyncProc)(uintptr_t, uintptr_t, uintptr_t);
typedef int (*ExRelatorioProc)(uintptr_t, unsigned char);
typedef void (*LibExitProc)(void);
typedef const char* (*UltimoErroProc)(void);

#ifdef __cplusplus
}
#endif

#endif
