// The library's exports. Nothing thrown inside may leave: every export catches,
// keeps the message for DemonstrativoUltimoErro, writes it to stderr and returns -1.
//
// There is no load-time start-up: code run while the host maps the library runs
// before Qt's resources and this library's other statics are ready, and before the
// host may be on its user-interface thread. The shared objects are created by the
// first DBSync instead (InicializaBiblioteca), where everything they read exists.
#include "demonstrativo.h"

#include "abort.h"
#include "abre_relatorio.h"
#include "ciclo_vida.h"

#include <QApplication>
#include <QByteArray>
#include <QThread>
#include <exception>
#include <iostream>

namespace {

QByteArray& ultimoErro() {
    static QByteArray texto;
    return texto;
}

template <class F> int protegido(const char* exportacao, F&& f) noexcept {
    ultimoErro().clear();
    try {
        f();
        return 0;
    } catch (const app::EAbort&) {
        return 0; // a silent abort ends the action without a word
    } catch (const std::exception& e) {
        ultimoErro() = e.what();
    } catch (...) {
        ultimoErro() = "Erro desconhecido.";
    }
    std::cerr << "Demonstrativo: " << exportacao << ": " << ultimoErro().constData() << std::endl;
    return -1;
}

bool aplicacaoPronta() {
    auto* qt = qobject_cast<QApplication*>(QCoreApplication::instance());
    return qt && QThread::currentThread() == qt->thread();
}

void exigeAplicacao() {
    if (!aplicacaoPronta())
        throw std::runtime_error("A biblioteca precisa da QApplication do host, em sua thread.");
}

} // namespace

extern "C" {

int DBSync(uintptr_t, uintptr_t handle, uintptr_t) {
    return protegido("DBSync", [&] {
        exigeAplicacao();
        SincronizaBiblioteca(reinterpret_cast<PGconn*>(handle));
    });
}

int Ex_F_RDemonstrativoResultadoVendaNovo(uintptr_t, unsigned char modal) {
    return protegido("Ex_F_RDemonstrativoResultadoVendaNovo", [&] {
        exigeAplicacao();
        AbreRelatorio(modal != 0);
    });
}

void LibExit(void) {
    protegido("LibExit", [] { FinalizaBiblioteca(); });
}

const char* DemonstrativoUltimoErro(void) {
    return ultimoErro().constData();
}

} // extern "C"
