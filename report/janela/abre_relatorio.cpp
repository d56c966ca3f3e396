/*
 * Creates the report window under the application's owner window and reads both clocks before
 * choosing a path. Not modal, ownership passes to Qt. Modal, the clocks are checked first and the
 * unique_ptr keeps ownership through the modal run.
 */
#include "abre_relatorio.h"

#include "application.h"
#include "message_box.h"
#include "modal.h"
#include "r_demonstrativo_resultado_venda_novo.h"
#include "relogio.h"

#include <QPointer>

void AbreRelatorio(bool modal) {
    std::unique_ptr<TF_RDemonstrativoResultadoVendaNovo> janela =
        CriaJanelaRelatorio(app::application().ownerWindow());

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
    QPointer<TF_RDemonstrativoResultadoVendaNovo> aberta(janela.get());
    app::showModal(*janela);
    // If the window was deleted during the modal loop, the QPointer is null. The pointer is then
    // released so the unique_ptr does not delete it a second time.
    if (!aberta) // destroyed while it was shown
        (void)janela.release();
}
