#pragma once
// Running code from Qt's event loop without letting an exception cross it.
//
// Exceptions must never cross Qt code, signal emissions included (a throw through
// an emit corrupts Qt's state): connect every handler through guarded(), override
// event handlers with their body inside safely(). Inside propagating() the error of
// such a handler still comes back to the caller.
//
//   safely(f)       runs f now; an error is reported by the application object.
//   guarded(f)      wraps f for connect(): every call runs through safely().
//   propagating(f)  runs a Qt call that dispatches events synchronously (setFocus,
//                   clearFocus, setChecked, click) so that an error raised by a
//                   handler it triggers comes back to the caller, as it would from
//                   a direct call: a focus-out handler's silent abort ends the
//                   action that moved the focus. Errors raised inside a nested
//                   event loop (a message box, a modal window) are reported there,
//                   not handed back.
#include "application.h"

#include <QThread>
#include <type_traits>

namespace app {

template <class F> bool safely(F&& f) noexcept {
    return Application::instance().run(std::forward<F>(f));
}

// A signal's arguments reach f when it takes them; a handler that takes none
// ignores them (clicked(bool) -> void()).
template <class F> auto guarded(F f) {
    return [f = std::move(f)](auto&&... args) mutable {
        safely([&] {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}

// While alive, errors reported at the event-loop level where it was made are kept
// for rethrow() instead of being reported.
class PropagationScope {
public:
    PropagationScope();
    ~PropagationScope();
    PropagationScope(const PropagationScope&) = delete;
    PropagationScope& operator=(const PropagationScope&) = delete;
    void rethrow(); // throws the first error kept, if any

private:
    friend class Application;
    int loopLevel_;
    std::exception_ptr captured_;
};

template <class F> void propagating(F&& qtCall) {
    PropagationScope scope;
    std::forward<F>(qtCall)();
    scope.rethrow();
}

} // namespace app
