#pragma once
// KeyPreview: lets a window see every key press its controls are about to receive,
// before they do (a window with key preview on). The handler runs through the
// application object; returning true swallows the key.
#include <QObject>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace forms {

class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent& key)>;
    KeyPreview(QWidget* window, Handler handler); // owned by the window

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Handler handler_;
};

} // namespace forms
