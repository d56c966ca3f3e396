#pragma once
// A connection opened from an administrator's connection string (libpq's
// "key=value" or URI form, or "service=NAME" of pg_service.conf), with some of
// its keywords forced by the caller: a replica session takes the identity of
// the session it reads for, whatever the string names.
#include "pg_handles.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace db {

using Keywords = std::vector<std::pair<QByteArray, QByteArray>>;

// Throws Error for a string libpq cannot parse and ConnectionLost when the
// server cannot be reached, refuses the login or does not answer in time; the
// messages never carry a password. Without a connect_timeout of its own the
// string gets `timeoutSeconds`, which bounds the whole connection.
//
// The caller is never blocked for long: the connection proceeds step by step
// as its socket is ready, and `waiting` is called at least every 50 ms in
// between (a server that accepts and never speaks keeps it waiting); false
// from it gives up with Cancelled.
ConnPtr connectWith(const QString& conninfo, const Keywords& forced, int timeoutSeconds,
                    const std::function<bool()>& waiting = {});

} // namespace db
