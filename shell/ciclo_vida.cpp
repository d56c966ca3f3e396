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
#include <stdexcept>
#include <string>

namespace {

// The host's events run between the pages of a report, inside the library's
// dialogs and message boxes, and while a statement of ours waits: a handshake
// or an unload then would pull the session, a window or the library itself
// from under the code that is waiting for them to come back.
void recusaEmUso(const char* acao) {
    if (DataModule_Library && DataModule_Library->Database1.inUse())
        throw std::runtime_error(std::string(acao) +
                                 " recusado: um relatório está sendo gerado nesta sessão. "
                                 "Tente novamente quando ele terminar.");
    if (app::application().modalDepth() > 0)
        throw std::runtime_error(std::string(acao) +
                                 " recusado: uma janela da biblioteca está aberta (visualização, "
                                 "impressão, exportação, pesquisa ou mensagem). "
                                 "Tente novamente quando ela for fechada.");
}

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
    recusaEmUso("DBSync");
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
    recusaEmUso("LibExit");
    fechaJanelasAbertas();
    lookup::releaseSharedDialogs();
    libera(F_Erro);
    libera(DataModule_Library);
    app::application().setExceptionHandler({});
    i18n::setDialogCaptionSink({});
}
