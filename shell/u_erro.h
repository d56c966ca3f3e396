#pragma once
// TF_Erro: the error window, and Translate, the application's exception handler
// from DBSync on.
//
// An ordinary error shows the database's user-facing wording of its message
// (pkg_erro.mensagem_erro) in a small borderless window and keeps the raw message
// for support ("Copiar informações técnicas" in the memo's context menu). An error
// of the online accounting checks (message containing "CTB_ONLINE") instead has
// the database record the inconsistencies, lists them in
// TF_ProcessarContabilizacaoInconsistencia when there are any, and clears them.
// The clearing runs whatever happened before it; a failure while recording,
// listing or clearing is then shown as an ordinary error (Translate is the last
// handler: nothing thrown from it would reach the user).
//
// Components: Image1 (background), Image2 (icon), Memo1 (the message, read-only),
// SpeedButton1 ("&OK"), PopupMenu1 with Copiarinformaestcnicas1 and Fechar1
// (Enter).
#include <QDialog>
#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // Sender is unused, as it always was; only E's message matters.
    void Translate(QObject* Sender, const std::exception& E);

    const QString& mensagemTecnica() const { return sMensagemTecnica; }

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

protected:
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    void showEvent(QShowEvent* event) override;

private:
    void mostraErro(const QString& mensagem, const QString& detalhe = {});
    void processaInconsistencias();

    QString sMensagemTecnica;
};

// The shared instance, from load to LibExit.
extern TF_Erro* F_Erro;
