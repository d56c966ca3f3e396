#pragma once
// The library's message boxes. Input checks use messageBox() with their own title
// ("Atenção") and an icon; messageDlg() is the standard dialog whose title names its
// kind (Application::dialogCaption: "Warning", "Error", "Information", "Confirm").
// Both are modal, return the button pressed, and are answered by the test hook
// (modal.h) when one is installed.
#include <QMessageBox>
#include <QString>

namespace app {

enum class DialogKind { Warning, Error, Information, Confirmation };

QMessageBox::StandardButton messageBox(const QString& text, const QString& title, DialogKind icon,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);

QMessageBox::StandardButton messageDlg(const QString& text, DialogKind kind,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The usual rejection of input: a warning titled "Atenção".
inline void warning(const QString& text) {
    messageBox(text, QStringLiteral("Atenção"), DialogKind::Warning);
}

// What a message box shows, as the test hook sees it.
struct MessageRequest {
    DialogKind kind = DialogKind::Information;
    QString title;
    QString text;
    QString details; // technical text, behind the box's details button
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Shows any request; the two functions above build theirs and call this.
QMessageBox::StandardButton ask(const MessageRequest& request);

} // namespace app
