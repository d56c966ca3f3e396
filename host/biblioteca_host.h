#pragma once
// The report library loaded the way the ERP loads it: dlopen, the exports found by
// name, dlclose when done.
#include "demonstrativo.h"

#include <QString>

class BibliotecaHost {
public:
    // Throws std::runtime_error when the library or one of its exports is missing.
    explicit BibliotecaHost(const QString& caminho);
    ~BibliotecaHost();
    BibliotecaHost(const BibliotecaHost&) = delete;
    BibliotecaHost& operator=(const BibliotecaHost&) = delete;

    DBSyncProc DBSync = nullptr;
    ExRelatorioProc Ex_F_RDemonstrativoResultadoVendaNovo = nullptr;
    LibExitProc LibExit = nullptr;
    UltimoErroProc UltimoErro = nullptr;

private:
    void* handle_;
};
