#pragma once
// A connection opened from an administrator's connection string (libpq's
// "key=value" or URI form, or "service=NAME" of pg_service.conf), with some of
// its keywords forced by the caller: a replica session takes the identity of
// the session it reads for, whatever the string names.
#include "pg_handles.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace db {

using Keywords = std::vector<std::pair<QByteArray, QByteArray>>;

// Throws Error for a string libpq cannot parse and ConnectionLost when the
// server cannot be reached or refuses the login; the messages never carry a
// password. Without a connect_timeout of its own the string gets `timeoutSeconds`.
ConnPtr connectWith(const QString& conninfo, const Keywords& forced, int timeoutSeconds);

} // namespace db
