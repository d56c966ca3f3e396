#pragma once
// TF_EnviaEmail: the small dialog of the toolbar's "&Envia". It shows the
// headline figures of the run beside the two earlier periods, takes the
// recipients (remembered per user), the subject and the files to attach, and
// sends through the same mail path as the headless runner, with progress and
// cancel. A send that fails says why and leaves the dialog open.
#include "configuracao.h"
#include "envio_relatorio.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TF_EnviaEmail : public QDialog {
    Q_OBJECT
public:
    TF_EnviaEmail(QWidget* owner, const report::RelatorioParaEmail& relatorio,
                  const report::ConfiguracaoInstalacao& configuracao);

    QLineEdit* edtPara;
    QLineEdit* edtAssunto;
    QCheckBox* chkPdf;
    QCheckBox* chkXlsx;
    QTableWidget* grdIndicadores;
    QProgressBar* pbEnvio;
    QPushButton* B_Enviar;
    QPushButton* B_Cancelar;

private:
    void B_EnviarClick();
    void B_CancelarClick();
    void reject() override; // Esc and the close box cancel a send under way first

    const report::RelatorioParaEmail& relatorio_;
    report::ConfiguracaoInstalacao configuracao_;
    bool enviando_ = false;
    bool cancelado_ = false;
};
