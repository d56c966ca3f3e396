/*
 * Lays out a window as the toolbar band's panel above a stretching body, switches between fixed
 * and free sizing, and centres the window on its first non-spontaneous show before calling
 * FormShow.
 */
#include "form.h"

#include "key_preview.h"
#include "safe_call.h"

#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace forms {

Form::Form(QWidget* owner, const QString& name, const QString& caption)
    : QWidget(owner, Qt::Window), band_(this), body_(new QWidget(this)) {
    setObjectName(name);
    setWindowTitle(caption);
    QFont design(QStringLiteral("MS Sans Serif"));
    design.setPointSize(8);
    setFont(design);
    body_->setObjectName(QStringLiteral("body"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band_.Panel_ToolBar);
    layout->addWidget(body_, 1);
}

void Form::setClientSize(int width, int height) {
    if (sizeable_) {
        // Lifts the limits a previous setFixedSize left behind, which would otherwise clamp the
        // resize.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(width, height);
    } else {
        setFixedSize(width, height);
    }
}

void Form::setSizeable(bool sizeable) {
    sizeable_ = sizeable;
    setClientSize(width(), height());
}

bool Form::FormKeyPress(QKeyEvent*) {
    return false;
}

void Form::setKeyPreview(bool on) {
    // At most one preview filter exists at a time; turning it off leaves none.
    delete keyPreview_;
    keyPreview_ =
        on ? new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyPress(&key); }) : nullptr;
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shows that come from the system rather than from show() neither centre the window nor run
    // FormShow.
    if (event->spontaneous())
        return;
    if (!centred_ && screen()) {
        // Only the first show centres; later shows keep wherever the user moved the window.
        centred_ = true;
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    app::safely([this] { FormShow(); });
}

} // namespace forms
