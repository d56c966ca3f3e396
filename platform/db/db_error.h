#pragma once
// Errors of the access layer. The server's message is what(); the SQLSTATE, the
// detail and the statement that failed travel with it.
#include <QString>
#include <stdexcept>

namespace db {

class Error : public std::runtime_error {
public:
    Error(const QString& message, QString sqlState = {}, QString detail = {},
          QString statement = {});
    QString message() const { return QString::fromUtf8(what()); }
    const QString& sqlState() const { return sqlState_; }
    const QString& detail() const { return detail_; }
    const QString& statement() const { return statement_; }

private:
    QString sqlState_;
    QString detail_;
    QString statement_;
};

// The connection is gone (server stopped, socket closed, never connected).
class ConnectionLost : public Error {
public:
    using Error::Error;
};

} // namespace db

namespace db {

// A statement cancelled at our own request (Database's wait handler said so):
// the user asked for it, nothing to report.
class Cancelled : public Error {
public:
    using Error::Error;
};

} // namespace db
