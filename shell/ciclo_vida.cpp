#include "ciclo_vida.h"

#include "application.h"
#include "configuracao_regional.h"
#include "datamodule_library.h"
#include "report_texts.h"
#include "shared_dialogs.h"
#include "sincroniza_host.h"
#include "u_erro.h"
#include "window_translator.h"

#include <QPointer>
#include <QSet>
#include <memory>

namespace {

template <class T> void libera(T*& referencia) {
    std::unique_ptr<T> objeto(referencia);
    referencia = nullptr;
}

// The windows the host left open (report windows shown non-modally) hold queries
// on the data module's connection, so they go before the shared objects do. Their
// close handlers run; a window that refuses to close is freed all the same.
void fechaJanelasAbertas() {
    const QSet<QObject*> compartilhados = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                           F_PesquisaGlobal5Report, F_Erro};
    // Guarded: closing one window may free another.
    QList<QPointer<QWidget>> janelas;
    for (QWidget* filha :
         app::application().ownerWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (filha->isWindow() && !compartilhados.contains(filha))
            janelas << filha;
    for (const QPointer<QWidget>& janela : janelas) {
        if (janela)
            janela->close();
        delete janela.data();
    }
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
        i18n::loadReportTexts();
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
    fechaJanelasAbertas();
    lookup::releaseSharedDialogs();
    libera(F_Erro);
    libera(DataModule_Library);
    app::application().setExceptionHandler({});
    i18n::setDialogCaptionSink({});
}
