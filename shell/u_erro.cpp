/*
 * Builds the borderless error dialog in code and routes each exception Translate receives.
 * Ordinary errors go through mostraErro, which keeps the raw text and any server detail in
 * sMensagemTecnica, asks the database for the wording to show and runs the dialog modally. Errors
 * carrying the accounting marker go through processaInconsistencias. It records, lists and clears
 * the inconsistencies, then sends each failure it collected back through mostraErro.
 */
#include "u_erro.h"

#include "abort.h"
#include "application.h"
#include "datamodule_library.h"
#include "modal.h"
#include "query.h"
#include "safe_call.h"
#include "sql_texto.h"
#include "u_processar_contabilizacao_inconsistencia.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <string>
#include <vector>

TF_Erro* F_Erro = nullptr;

namespace {

// Any message containing this text takes the inconsistencies path instead of the ordinary display.
const QString kMarcadorContabil = QStringLiteral("CTB_ONLINE");

// The window's background: white, with a soft navy band down the left where the
// icon's column would sit in the old bitmap.
QPixmap fundo(QSize tamanho) {
    QPixmap p(tamanho);
    p.fill(Qt::white);
    QPainter pintor(&p);
    // The band fades from translucent navy at x 0 to fully transparent at x 150, painted over the
    // white fill.
    QLinearGradient faixa(0, 0, 150, 0);
    faixa.setColorAt(0, QColor(0, 0, 128, 70));
    faixa.setColorAt(1, QColor(0, 0, 128, 0));
    pintor.fillRect(QRect(0, 0, 150, tamanho.height()), faixa);
    pintor.setPen(QColor(0, 0, 128));
    // Shrinking the rectangle by one pixel keeps the border's right and bottom edges inside the
    // pixmap.
    pintor.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return p;
}

// Rethrowing is the only way to reach the object inside an exception_ptr. Anything not derived
// from std::exception gets a fixed text.
std::string mensagemDe(const std::exception_ptr& falha) {
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Erro desconhecido.";
    }
}

void fonteAzul(QWidget* w, bool negrito) {
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Text, QColor(0, 0, 128));
    paleta.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    paleta.setColor(QPalette::Base, Qt::white);
    w->setPalette(paleta);
    QFont f = w->font();
    f.setBold(negrito);
    w->setFont(f);
}

} // namespace

// Every child widget and action has the dialog as parent, so the dialog deletes them with itself.
TF_Erro::TF_Erro(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), Image1(new QLabel(this)),
      Image2(new QLabel(this)), Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QToolButton(this)), PopupMenu1(new QMenu(this)),
      Copiarinformaestcnicas1(new QAction(QStringLiteral("Copiar informações técnicas"), this)),
      Fechar1(new QAction(QStringLiteral("Fechar"), this)) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);

    Image1->setObjectName(QStringLiteral("Image1"));
    // The background label and its pixmap take the dialog's size, so they must come after
    // setFixedSize.
    Image1->setGeometry(rect());
    Image1->setPixmap(fundo(size()));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignCenter);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The custom policy replaces the built-in text menu with the customContextMenuRequested
    // signal, which is connected below to PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    fonteAzul(Memo1, false);

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    fonteAzul(SpeedButton1, true);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    addAction(Fechar1); // Enter closes wherever the focus is in the window

    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            app::guarded([this] { SpeedButton1Click(); }));
    connect(Fechar1, &QAction::triggered, this, app::guarded([this] { SpeedButton1Click(); }));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            app::guarded([this] { Copiarinformaestcnicas1Click(); }));
}

// Only db::Error carries a server detail; other exceptions are shown with their message alone.
void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString mensagem = QString::fromUtf8(E.what());
    // The server's own words, when the message is ours, are for support.
    const auto* banco = dynamic_cast<const db::Error*>(&E);
    if (mensagem.contains(kMarcadorContabil))
        processaInconsistencias();
    else
        mostraErro(mensagem, banco ? banco->detail() : QString());
}

void TF_Erro::mostraErro(const QString& mensagem, const QString& detalhe) {
    // A message "X" with detail "Y" gives the technical text "X\r\nY"; with no detail the text is
    // just "X".
    sMensagemTecnica = detalhe.isEmpty() ? mensagem : mensagem + QStringLiteral("\r\n") + detalhe;
    QString texto;
    try {
        db::Query q(Data_Base());
        // The raw message is bound as parameter 1, and the result column mensagem is what the memo
        // shows.
        q.setSql(SqlTexto(QStringLiteral("mensagem_erro")));
        q.setText(QStringLiteral("1"), mensagem);
        q.open();
        texto = q.field(QStringLiteral("mensagem")).asString();
    } catch (const std::exception& falha) {
        // Without the database's wording the raw message is the best there is;
        // support sees why in the technical text.
        texto = mensagem;
        sMensagemTecnica +=
            QStringLiteral("\r\n(pkg_erro.mensagem_erro: %1)").arg(QString::fromUtf8(falha.what()));
    }
    Memo1->setPlainText(texto);
    // Each call blocks until the dialog closes, so several errors are shown one after another.
    app::execModal(*this);
}

void TF_Erro::processaInconsistencias() {
    // Failures are collected rather than shown at once, so the clearing runs before any error
    // dialog appears.
    std::vector<std::exception_ptr> falhas;
    try {
        db::Query grava(Data_Base());
        grava.setSql(SqlTexto(QStringLiteral("grava_inconsistencia")));
        grava.execSql();
        TF_ProcessarContabilizacaoInconsistencia janela(app::application().ownerWindow());
        janela.ReabreInconsistencias();
        // The window appears only when the reopened query found rows; otherwise nothing is shown
        // beyond any failures.
        if (!janela.Q_Inconsistencia.isEmpty())
            app::showModal(janela);
    } catch (const app::EAbort&) {
        // a silent abort stays silent
    } catch (...) {
        falhas.push_back(std::current_exception());
    }
    // The list is cleared whatever happened above, the window already released.
    try {
        db::Query zera(Data_Base());
        zera.setSql(SqlTexto(QStringLiteral("zera_inconsistencia")));
        zera.execSql();
    } catch (...) {
        falhas.push_back(std::current_exception());
    }
    // This is the application's last handler: what failed here is shown like any
    // other error (never passed on, where only stderr would see it).
    for (const std::exception_ptr& falha : falhas)
        mostraErro(QString::fromUtf8(mensagemDe(falha)));
}

void TF_Erro::SpeedButton1Click() {
    accept();
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    const QStringList linhas = {QStringLiteral("****** Mensagem Exibida ******"),
                                Memo1->toPlainText(), QString(),
                                QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    // Every line ends with CR LF, those inside the messages too (whatever ending
    // the server or the memo gave them).
    QString texto = linhas.join(QLatin1Char('\n'));
    // Normalising takes three steps: "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc", then
    // "a\r\nb\r\nc". Without the first step, each CR LF would turn into two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QGuiApplication::clipboard()->setText(texto + QStringLiteral("\r\n"));
}

void TF_Erro::showEvent(QShowEvent* event) {
    // Centres the dialog on its screen's available area each time it is shown; with no screen it
    // stays where it was.
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
