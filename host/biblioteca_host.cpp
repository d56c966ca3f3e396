/*
 * Opens a shared library with dlopen and resolves its four exports by name into the header's
 * function-pointer fields. If any lookup fails the handle is closed before the exception leaves
 * the constructor, since the destructor never runs for a half-built object.
 */
#include "biblioteca_host.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace {

// A null dlsym result counts as a missing export, and the export's name goes into the exception
// text.
template <class F> F simbolo(void* handle, const char* nome) {
    void* s = dlsym(handle, nome);
    if (!s)
        throw std::runtime_error(std::string("exportação ausente: ") + nome);
    return reinterpret_cast<F>(s);
}

} // namespace

BibliotecaHost::BibliotecaHost(const QString& caminho)
    : handle_(dlopen(caminho.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_)
        throw std::runtime_error(dlerror());
    try {
        DBSync = simbolo<DBSyncProc>(handle_, "DBSync");
        Ex_F_RDemonstrativoResultadoVendaNovo =
            simbolo<ExRelatorioProc>(handle_, "Ex_F_RDemonstrativoResultadoVendaNovo");
        LibExit = simbolo<LibExitProc>(handle_, "LibExit");
        UltimoErro = simbolo<UltimoErroProc>(handle_, "DemonstrativoUltimoErro");
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

BibliotecaHost::~BibliotecaHost() {
    dlclose(handle_);
}
