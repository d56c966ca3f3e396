#pragma once
// Form: a window of the library with the toolbar band across its top.
//
// A top-level window owned by `owner` (in the library, the application object's
// owner window), centred on the screen when first shown, in the design font
// ("MS Sans Serif" 8 points). Descendants put their controls into body(), the area
// below the band, and use the system's handler names:
//   FormShow()          each time the window is shown; its errors go to the
//                       application object
//   FormKeyPress(key)   with key preview on, every key the window's controls are
//                       about to receive, before they see it; true swallows it
#include "tool_band.h"

#include <QWidget>

class QKeyEvent;

namespace forms {

class Form : public QWidget {
    Q_OBJECT
public:
    Form(QWidget* owner, const QString& name, const QString& caption);

    ToolBand& toolBand() { return band_; }
    QWidget* body() const { return body_; }

    // The client area's size (toolbar included). A window with a single border
    // keeps exactly this size; a sizeable one starts with it.
    void setClientSize(int width, int height);
    void setSizeable(bool sizeable);
    bool isSizeable() const { return sizeable_; }

protected:
    virtual void FormShow() {}
    virtual bool FormKeyPress(QKeyEvent* key);

    void setKeyPreview(bool on);
    // The next control in tab order, as the Tab key moves to it.
    void focusNextControl() { focusNextChild(); }

    void showEvent(QShowEvent* event) override;

private:
    ToolBand band_;
    QWidget* body_;
    QObject* keyPreview_ = nullptr;
    bool sizeable_ = false;
    bool centred_ = false;
};

} // namespace forms
