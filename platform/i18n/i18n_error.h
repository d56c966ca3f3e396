#pragma once
// Errors of the translation layer: an unreadable catalogue or a language index
// that a dispatcher or a window translator does not have.
#include <QString>
#include <stdexcept>

namespace i18n {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace i18n
