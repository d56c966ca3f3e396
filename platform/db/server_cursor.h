#pragma once
// ServerCursor: a statement's rows kept on the server and read a window at a
// time, for results too large to hold whole in the process.
//
// The cursor is scrollable (the report engine steps back to rows it has looked
// past). Inside the host's open transaction it lives in that transaction and
// is closed with the query: a holdable one would be copied out whole at the
// host's COMMIT, a cost the host pays for rows nobody reads any more. Ending
// the transaction under it drops it; the next fetch then fails, and the run
// reading it stops (report::Run). Outside a transaction (the host in
// autocommit) each statement is a transaction of its own, so only a holdable
// cursor survives its DECLARE: it is one there, materialised at once. Every
// statement goes through Database::execute, whose savepoint keeps a failing
// one from aborting the host's transaction. Two windows are held, so walking
// back and forth across a window's edge fetches nothing.
#include "pg_handles.h"
#include "sql_value.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace db {

class Database;

class ServerCursor {
public:
    // Declares the cursor for `sql` with its $n parameters bound from
    // `params`, counts its rows and fetches the first window. Throws db::Error
    // with the cursor already closed.
    ServerCursor(Database& database, const QString& sql, const std::vector<SqlValue>& params,
                 int windowRows);
    ~ServerCursor(); // closes the cursor, quietly (see Database::closeCursor)
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    int rowCount() const { return rowCount_; }
    // A result with the statement's columns (names, types), whatever its rows.
    const PGresult* columns() const;

    struct Located {
        const PGresult* result;
        int row; // within result; -1 for a row outside the statement's rows
    };
    // The window holding `row`, fetched when neither window held has it. The
    // window holding `keep` (the caller's current row) is not the one replaced.
    Located locate(int row, int keep);

private:
    struct Window {
        ResultPtr rows;
        int start = 0;
        bool holds(int row) const {
            return rows && row >= start && row < start + PQntuples(rows.get());
        }
    };
    ResultPtr fetch(int start);

    Database& database_;
    QByteArray name_;
    bool held_ = false; // declared WITH HOLD, outside a transaction
    int windowRows_;
    int rowCount_ = 0;
    std::array<Window, 2> windows_;
    int lastUsed_ = 0; // index into windows_
};

} // namespace db
