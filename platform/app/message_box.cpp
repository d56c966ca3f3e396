/*
 * Carries the library's message boxes. messageBox and messageDlg build a MessageRequest and pass
 * it to ask. ask counts as a modal loop, then either gives the request to the installed test hooks
 * or shows a QMessageBox. That box takes its button labels from Application::dialogCaption.
 */
#include "message_box.h"

#include "application.h"
#include "modal.h"

#include <QAbstractButton>
#include <QApplication>

namespace app {

namespace {

struct ButtonCaption {
    QMessageBox::StandardButton button;
    const char* key;
};

// Maps each standard button to its caption key. defaultAnswer also uses its order when neither OK
// nor Yes is offered.
const ButtonCaption kButtonCaptions[] = {
    {QMessageBox::Ok, "OK"},
    {QMessageBox::Cancel, "Cancel"},
    {QMessageBox::Yes, "Yes"},
    {QMessageBox::No, "No"},
    {QMessageBox::Abort, "Abort"},
    {QMessageBox::Retry, "Retry"},
    {QMessageBox::Ignore, "Ignore"},
    {QMessageBox::YesToAll, "Yes To All"},
    {QMessageBox::NoToAll, "No To All"},
    {QMessageBox::Help, "Help"},
};

QMessageBox::Icon iconOf(DialogKind kind) {
    switch (kind) {
    case DialogKind::Warning:
        return QMessageBox::Warning;
    case DialogKind::Error:
        return QMessageBox::Critical;
    case DialogKind::Confirmation:
        return QMessageBox::Question;
    case DialogKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QString titleOf(DialogKind kind) {
    switch (kind) {
    case DialogKind::Warning:
        return QStringLiteral("Warning");
    case DialogKind::Error:
        return QStringLiteral("Error");
    case DialogKind::Confirmation:
        return QStringLiteral("Confirm");
    case DialogKind::Information:
        break;
    }
    return QStringLiteral("Information");
}

QMessageBox::StandardButton defaultAnswer(QMessageBox::StandardButtons buttons) {
    // OK first, then Yes. Otherwise the first button in table order, so Retry|Cancel gives Cancel.
    // No buttons at all gives NoButton.
    for (auto preferred : {QMessageBox::Ok, QMessageBox::Yes})
        if (buttons.testFlag(preferred))
            return preferred;
    for (const ButtonCaption& b : kButtonCaptions)
        if (buttons.testFlag(b.button))
            return b.button;
    return QMessageBox::NoButton;
}

} // namespace

QMessageBox::StandardButton ask(const MessageRequest& request) {
    Application& application = Application::instance();
    // answered by the test hook or by the user, the box is a modal loop of ours
    const ModalScope modal;
    if (ScopedModalHooks* hooks = application.modalHooks()) {
        // Every request is recorded before the answer, so a test can check the boxes that were
        // asked even when it set no answer.
        hooks->asked.push_back(request);
        return hooks->answer ? hooks->answer(request) : defaultAnswer(request.buttons);
    }
    QMessageBox box(iconOf(request.kind), request.title, request.text, request.buttons,
                    QApplication::activeWindow());
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    for (const ButtonCaption& b : kButtonCaptions)
        if (QAbstractButton* button = box.button(b.button))
            button->setText(application.dialogCaption(QString::fromUtf8(b.key)));
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton messageBox(const QString& text, const QString& title, DialogKind icon,
                                       QMessageBox::StandardButtons buttons) {
    return ask({icon, title, text, {}, buttons});
}

QMessageBox::StandardButton messageDlg(const QString& text, DialogKind kind,
                                       QMessageBox::StandardButtons buttons) {
    // The title is the caption of the kind's English key, such as "Warning" for a warning.
    return ask({kind, Application::instance().dialogCaption(titleOf(kind)), text, {}, buttons});
}

} // namespace app
