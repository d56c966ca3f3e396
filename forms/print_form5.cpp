/*
 * Builds a report window whose toolband holds view, print, export, send and exit buttons, with
 * export and send hidden, and a divider. Every click but exit goes through a *ClickProtegido
 * wrapper into runGuarded, which calls the matching B_*Click through a member pointer. A
 * translator built from this form's catalogue file is kept for the window's lifetime.
 */
#include "print_form5.h"

#include "abort.h"
#include "catalogues.h"
#include "enter_convention.h"
#include "focus.h"
#include "safe_call.h"
#include "window_translator.h"

#include <QScopeGuard>

TF_Print_Form5::TF_Print_Form5(QWidget* owner)
    : forms::Form(owner, QStringLiteral("F_Print_Form5"), QStringLiteral("Relatorio")) {
    // A plain window with title, system menu and close button, and no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setClientSize(481, 199);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);

    forms::ToolBand& band = toolBand();
    B_Visualiza = band.addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                 QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = band.addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));
    B_Exportar = band.addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                QStringLiteral("Exportar"));
    B_Envia = band.addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                             QStringLiteral("Enviar E-mail"));
    B_Sair = band.addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Fechar a janela"));
    ToolButton1 = band.addDivider(QStringLiteral("ToolButton1"));
    // Hidden buttons stay connected; showing them is enough to make them work.
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);

    connect(B_Visualiza, &QToolButton::clicked, this,
            app::guarded([this] { VisualizaClickProtegido(B_Visualiza); }));
    connect(B_Imprime, &QToolButton::clicked, this,
            app::guarded([this] { ImprimeClickProtegido(B_Imprime); }));
    connect(B_Exportar, &QToolButton::clicked, this,
            app::guarded([this] { ExportarClickProtegido(B_Exportar); }));
    connect(B_Envia, &QToolButton::clicked, this,
            app::guarded([this] { EnviaClickProtegido(B_Envia); }));
    connect(B_Sair, &QToolButton::clicked, this, app::guarded([this] { B_SairClick(B_Sair); }));
    // Sets the form's key preview on; FormKeyPress is this window's key handler.
    setKeyPreview(true);

    // Built last, once every button exists, from the catalogue read from the form's catalogue
    // path.
    siLang_ = std::make_unique<i18n::WindowTranslator>(
        this, i18n::Catalogue::fromFile(i18n::printForm5CataloguePath()),
        QStringLiteral("siLang_F_Print_Form5"));
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_ExportarClick(QObject*) {}

void TF_Print_Form5::B_EnviaClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) {
    close();
}

bool TF_Print_Form5::FormKeyPress(QKeyEvent* key) {
    // forms::enterConvention decides what to do with the key and may move the focus through
    // focusNextControl; its result is returned as is.
    return forms::enterConvention(*key, [this] { focusNextControl(); });
}

void TF_Print_Form5::VisualizaClickProtegido(QObject* sender) {
    runGuarded(sender, &TF_Print_Form5::B_VisualizaClick);
}

void TF_Print_Form5::ImprimeClickProtegido(QObject* sender) {
    runGuarded(sender, &TF_Print_Form5::B_ImprimeClick);
}

void TF_Print_Form5::ExportarClickProtegido(QObject* sender) {
    runGuarded(sender, &TF_Print_Form5::B_ExportarClick);
}

void TF_Print_Form5::EnviaClickProtegido(QObject* sender) {
    runGuarded(sender, &TF_Print_Form5::B_EnviaClick);
}

void TF_Print_Form5::runGuarded(QObject* sender, Handler handler) {
    // Takes the focus off the current control before the action runs.
    app::clearFocus(this);
    // A second click arriving while a handler still runs, for instance through events it lets
    // through, aborts instead of nesting.
    if (BotaoClicado)
        app::Abort();
    BotaoClicado = true;
    // The flag is cleared when this scope ends, even when the handler throws, so the buttons work
    // again afterwards.
    const auto release = qScopeGuard([this] { BotaoClicado = false; });
    (this->*handler)(sender);
}
