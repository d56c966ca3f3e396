/*
 * Creates the report window and publishes it in the global. It is shown non-modally, freeing
 * itself on close, or modally once the server and workstation clocks agree.
 */
#include "abre_relatorio.h"

#include "application.h"
#include "janela_relatorio.h"
#include "message_box.h"
#include "modal.h"
#include "relogio.h"

#include <QPointer>

void AbreRelatorio(bool modal) {
    std::unique_ptr<TF_Print_Form5> janela = CriaJanelaRelatorio(app::application().ownerWindow());
    F_RDemonstrativoResultadoVendaNovo = janela.get();

    const QDateTime servidor = Relogios().servidor();
    const QDateTime estacao = Relogios().estacao();

    if (!modal) {
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela.release()->show();
        return;
    }
    if (!RelogiosConferem(servidor, estacao)) {
        app::messageDlg(QString::fromUtf8(kMensagemRelogio), app::DialogKind::Warning,
                        QMessageBox::Ok);
        return;
    }
    QPointer<TF_Print_Form5> aberta(janela.get());
    app::showModal(*janela);
    // If the window deleted itself during the modal loop, the unique_ptr must drop its stale
    // pointer rather than delete it again.
    if (!aberta) // destroyed while it was shown
        (void)janela.release();
}
