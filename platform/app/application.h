#pragma once
// The application object of the library. It owns the hidden window that parents
// every window the library shows, and it is the one place where an error that
// escapes an event handler ends: no exception may cross Qt's event loop or an
// export, so every event handler runs through run() (or the helpers of
// safe_call.h), which drops a silent abort (EAbort) and hands anything else to the
// installed exception handler.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace app {

using ExceptionHandler = std::function<void(const std::exception&)>;

class ScopedModalHooks;
class PropagationScope;
class ModalScope;

class Application {
public:
    static Application& instance();

    // --- owner window ---------------------------------------------------------
    // The hidden window that owns the library's windows; created on first use.
    QWidget* ownerWindow();
    // Destroys the owner window and every window it still owns.
    void releaseOwnerWindow();

    // --- errors ---------------------------------------------------------------
    // The handler every escaped error reaches. Empty restores the default one
    // (stderr, and a message box with the error and its technical text).
    // Returns the handler it replaces (empty when that was the default).
    ExceptionHandler setExceptionHandler(ExceptionHandler handler);

    // Reports one caught exception: a silent abort is dropped, anything else goes
    // to the handler (a handler that throws in turn is written to stderr).
    void handleException(std::exception_ptr error) noexcept;

    // Runs f and reports anything it throws, except inside propagating() (see
    // safe_call.h), where the error goes back to the code that made the Qt call.
    // True when f ended normally.
    template <class F> bool run(F&& f) noexcept {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            route(std::current_exception());
            return false;
        }
    }

    // --- standard dialog captions ------------------------------------------------
    // Titles and button captions of the standard dialogs, keyed by their English
    // names: Warning, Error, Information, Confirm, Yes, No, OK, Cancel, Abort,
    // Retry, Ignore, All, No To All, Yes To All, Help. A translator sets them per
    // language; unknown keys are kept but never shown.
    QString dialogCaption(const QString& key) const;
    void setDialogCaption(const QString& key, const QString& text);

    // --- modal loops (modal.h) -----------------------------------------------------
    // How many of the library's modal loops (modal windows, dialogs, message
    // boxes) are running now. The host's events run inside them: what would
    // pull a window from under its loop (LibExit, DBSync) is refused while any is.
    int modalDepth() const { return modalDepth_; }

    // --- test hooks (modal.h) -----------------------------------------------------
    ScopedModalHooks* modalHooks() const { return hooks_; }

private:
    friend class ScopedModalHooks;
    friend class PropagationScope;
    friend class ModalScope;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void route(std::exception_ptr error) noexcept;

    QPointer<QWidget> owner_;
    ExceptionHandler handler_;
    QHash<QString, QString> captions_;
    ScopedModalHooks* hooks_ = nullptr;
    int modalDepth_ = 0;
    std::vector<PropagationScope*> scopes_;
};

inline Application& application() {
    return Application::instance();
}

// The handler in force until another is installed.
void defaultExceptionHandler(const std::exception& error);

// The class of an error and its raw message, for support ("informações técnicas").
QString technicalText(const std::exception& error);

} // namespace app
