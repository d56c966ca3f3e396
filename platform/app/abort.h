#pragma once
// The silent abort: rejected input ends an action with a message box of its own and
// then this exception, which the application object drops without a word.
#include <exception>

namespace app {

class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() {
    throw EAbort();
}

} // namespace app
