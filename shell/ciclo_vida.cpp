#include "ciclo_vida.h"

#include "application.h"
#include "configuracao_regional.h"
#include "datamodule_library.h"
#include "shared_dialogs.h"
#include "sincroniza_host.h"
#include "u_erro.h"
#include "window_translator.h"

#include <memory>

namespace {

template <class T> void libera(T*& referencia) {
    std::unique_ptr<T> objeto(referencia);
    referencia = nullptr;
}

} // namespace

bool BibliotecaInicializada() {
    return DataModule_Library != nullptr;
}

void InicializaBiblioteca() {
    if (BibliotecaInicializada())
        return;
    i18n::setDialogCaptionSink([](const QString& chave, const QString& texto) {
        app::application().setDialogCaption(chave, texto);
    });
    try {
        lookup::createSharedDialogs([]() -> db::Database& { return Data_Base(); },
                                    app::application().ownerWindow());
        F_Erro = new TF_Erro();
        DataModule_Library = new TDataModule_Library();
    } catch (...) {
        FinalizaBiblioteca(); // a half-made start-up leaves nothing behind to repeat
        throw;
    }
    AplicaConfiguracaoRegional();
}

void SincronizaBiblioteca(PGconn* handle) {
    InicializaBiblioteca();
    app::application().ownerWindow();
    app::application().setExceptionHandler([](const std::exception& erro) {
        if (F_Erro)
            F_Erro->Translate(nullptr, erro);
        else
            app::defaultExceptionHandler(erro);
    });
    SincronizaComHost(*DataModule_Library, handle);
}

void FinalizaBiblioteca() {
    lookup::releaseSharedDialogs();
    libera(F_Erro);
    libera(DataModule_Library);
    app::application().setExceptionHandler({});
    i18n::setDialogCaptionSink({});
}
