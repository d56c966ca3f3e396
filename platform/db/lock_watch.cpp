/*
 * Tells whether another connection's statement waits on a lock by querying pg_stat_activity over a
 * second connection to the same server. That connection is opened on the first call and kept for
 * later calls. Any failure sets failed_, and from then on the answer is false.
 */
#include "lock_watch.h"

#include <QByteArray>
#include <vector>

namespace db {
namespace {

// A connection to the same server, database and user as `watched`.
ConnPtr connectLike(PGconn* watched) {
    PQconninfoOption* options = PQconninfo(watched);
    if (!options)
        return nullptr;
    std::vector<const char*> keys, values;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val && qstrcmp(o->keyword, "application_name") != 0 &&
            qstrcmp(o->keyword, "replication") != 0) {
            keys.push_back(o->keyword);
            values.push_back(o->val);
        }
    // Adds its own application name and a two-second connect timeout; both arrays end in null as
    // PQconnectdbParams requires.
    keys.push_back("application_name");
    values.push_back("demonstrativo (espera)");
    keys.push_back("connect_timeout");
    values.push_back("2");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    ConnPtr conn(PQconnectdbParams(keys.data(), values.data(), 0));
    // The key and value strings point into options, so it is freed only after PQconnectdbParams
    // has read them.
    PQconninfoFree(options);
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK)
        return nullptr;
    return conn;
}

} // namespace

bool LockWatch::waitingOnLock() {
    if (failed_)
        return false;
    if (!own_) {
        own_ = connectLike(watched_);
        if (!own_) {
            failed_ = true;
            return false;
        }
    }
    const QByteArray pid = QByteArray::number(PQbackendPID(watched_));
    const char* params[] = {pid.constData()};
    const ResultPtr r(PQexecParams(own_.get(),
                                   "select count(*) from pg_stat_activity "
                                   "where pid = $1::int and wait_event_type = 'Lock'",
                                   1, nullptr, params, nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        failed_ = true;
        own_.reset();
        return false;
    }
    // count(*) comes back as text, so any value other than "0" means the session is waiting on a
    // lock.
    return QByteArray(PQgetvalue(r.get(), 0, 0)) != "0";
}

} // namespace db
