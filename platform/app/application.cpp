/*
 * Carries the library's application singleton. It holds the lazily created owner window, the
 * dialog captions and the error handler. run() sends a caught error to route. route gives the
 * error to the innermost PropagationScope opened at the current event-loop level, or else to
 * handleException. handleException drops EAbort and passes anything else to the installed handler
 * or to defaultExceptionHandler.
 */
#include "application.h"

#include "abort.h"
#include "message_box.h"
#include "safe_call.h"

#include <QApplication>
#include <cxxabi.h>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace app {

namespace {

// The standard dialog texts as the design language shows them.
const std::pair<const char*, const char*> kDefaultCaptions[] = {
    {"Warning", "Warning"},
    {"Error", "Error"},
    {"Information", "Information"},
    {"Confirm", "Confirm"},
    {"Yes", "&Yes"},
    {"No", "&No"},
    {"OK", "OK"},
    {"Cancel", "Cancel"},
    {"Abort", "&Abort"},
    {"Retry", "&Retry"},
    {"Ignore", "&Ignore"},
    {"All", "&All"},
    {"No To All", "N&o to All"},
    {"Yes To All", "Yes to &All"},
    {"Help", "&Help"},
};

// The number of event loops running in this thread. A scope records it so that it catches only
// errors raised at its own nesting, not inside a modal loop opened under it.
int currentLoopLevel() {
    return QThread::currentThread()->loopLevel();
}

void toStderr(const char* what, const char* message) {
    std::cerr << "Demonstrativo: " << what << ": " << message << std::endl;
}

} // namespace

// A function-local static: built on first call and destroyed at process exit.
Application& Application::instance() {
    static Application application;
    return application;
}

Application::Application() {
    for (const auto& [key, text] : kDefaultCaptions)
        captions_.insert(QString::fromUtf8(key), QString::fromUtf8(text));
}

Application::~Application() {
    // After Qt's own application object is gone a widget can no longer be deleted;
    // the process is ending then and takes the window with it.
    if (owner_ && QCoreApplication::instance())
        delete owner_.data();
}

// QPointer turns null when the window is deleted, so after releaseOwnerWindow the next call builds
// a new window.
QWidget* Application::ownerWindow() {
    if (!owner_) {
        owner_ = new QWidget(nullptr, Qt::Window);
        owner_->setObjectName(QStringLiteral("Application"));
    }
    return owner_;
}

void Application::releaseOwnerWindow() {
    delete owner_.data();
}

ExceptionHandler Application::setExceptionHandler(ExceptionHandler handler) {
    return std::exchange(handler_, std::move(handler));
}

void Application::route(std::exception_ptr error) noexcept {
    if (!scopes_.empty()) {
        PropagationScope* scope = scopes_.back();
        // Only the innermost scope can capture, and only its first error; a second error, or one
        // from a deeper loop, goes to the handler.
        if (scope->loopLevel_ == currentLoopLevel() && !scope->captured_) {
            scope->captured_ = error;
            return;
        }
    }
    handleException(error);
}

void Application::handleException(std::exception_ptr error) noexcept {
    if (!error)
        return;
    // A copy, so the handler stays alive even if the running handler installs another one.
    const ExceptionHandler handler =
        handler_ ? handler_ : ExceptionHandler(defaultExceptionHandler);
    // The outer try catches a handler that throws in turn, so nothing escapes this noexcept
    // function.
    try {
        try {
            std::rethrow_exception(error);
        } catch (const EAbort&) {
            return;
        } catch (const std::exception& e) {
            handler(e);
        } catch (...) {
            // Anything not derived from std::exception reaches the handler as a runtime_error with
            // a fixed message.
            handler(std::runtime_error("Erro desconhecido."));
        }
    } catch (const std::exception& e) {
        toStderr("the exception handler failed", e.what());
    } catch (...) {
        toStderr("the exception handler failed", "unknown error");
    }
}

QString Application::dialogCaption(const QString& key) const {
    // An unknown key comes back as the key itself.
    return captions_.value(key, key);
}

void Application::setDialogCaption(const QString& key, const QString& text) {
    captions_.insert(key, text);
}

PropagationScope::PropagationScope() : loopLevel_(currentLoopLevel()) {
    Application::instance().scopes_.push_back(this);
}

PropagationScope::~PropagationScope() {
    auto& scopes = Application::instance().scopes_;
    std::erase(scopes, this);
}

// captured_ is cleared before the throw, so a second call throws nothing.
void PropagationScope::rethrow() {
    if (captured_)
        std::rethrow_exception(std::exchange(captured_, nullptr));
}

QString technicalText(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // If demangling fails (status not 0), the raw name from typeid is shown instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const QString type = QString::fromUtf8(status == 0 ? demangled.get() : mangled);
    return QStringLiteral("Classe: %1\r\nMensagem: %2").arg(type, QString::fromUtf8(error.what()));
}

void defaultExceptionHandler(const std::exception& error) {
    toStderr("error", error.what());
    // Without a widget application (console only) the error goes to stderr alone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    MessageRequest request;
    request.kind = DialogKind::Error;
    request.title = Application::instance().dialogCaption(QStringLiteral("Error"));
    request.text = QString::fromUtf8(error.what());
    request.details = technicalText(error);
    ask(request);
}

} // namespace app
