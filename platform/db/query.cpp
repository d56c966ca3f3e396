/*
 * Runs a named-parameter statement against a Database and walks its rows. The text is scanned into
 * $n markers, cached per text, and bound to the values set by name. It then runs as a whole
 * result, is sent ahead and collected at open(), or runs through a ServerCursor window. fieldOf
 * builds Fields with the date order and encoding captured at open(). The Database tracks each live
 * Query through attach and detach and calls databaseGone when it goes, after which database()
 * throws.
 */
#include "query.h"

#include "param_scanner.h"
#include "server_cursor.h"

#include <stdexcept>
#include <utility>

namespace db {

Query::Query(Database& database) : db_(&database) {
    db_->attach(this);
}

Query::~Query() {
    if (db_)
        db_->detach(this);
}

Database& Query::database() const {
    if (!db_)
        throw ConnectionLost(QStringLiteral("A conexão desta consulta não existe mais."));
    return *db_;
}

void Query::databaseGone() {
    close();
    db_ = nullptr;
}

void Query::setSql(const QString& text) {
    sql_ = text.split('\n');
}

const ScannedSql& Query::scanned() const {
    QString current = text();
    // The null check forces the first scan even for empty text, which compares equal to the
    // initial null string.
    if (current != scannedFrom_ || scannedFrom_.isNull()) {
        scanned_ = scanParameters(current);
        scannedFrom_ = std::move(current);
    }
    return scanned_;
}

QStringList Query::paramNames() const {
    return scanned().names;
}

bool Query::hasParam(const QString& name) const {
    return scanned().names.contains(name.toUpper());
}

void Query::setParam(const QString& name, const SqlValue& value) {
    const QString key = name.toUpper();
    // hasParam scans the text, so a name the text does not use throws before any value is stored.
    if (!hasParam(key))
        throw Error(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    values_.insert(key, value);
}

namespace {

struct BoundStatement {
    QString text; // with $n placeholders
    std::vector<SqlValue> values;
};

BoundStatement bind(const ScannedSql& scanned, const QHash<QString, SqlValue>& values) {
    BoundStatement b{scanned.text, {}};
    b.values.reserve(scanned.names.size());
    for (const QString& n : scanned.names)
        b.values.push_back(values.value(n, SqlValue::null()));
    return b;
}

} // namespace

void Query::sendAhead() {
    if (isActive() || ahead_)
        return;
    if (fetchWindow_ > 0)
        throw std::logic_error("a windowed query is not sent ahead");
    const BoundStatement b = bind(scanned(), values_);
    ahead_ = database().sendAhead(b.text, b.values);
}

void Query::open() {
    if (isActive())
        return;
    const BoundStatement b = bind(scanned(), values_);
    // Cleared because the columns may differ from those of the last open.
    fieldIndexCache_.clear();
    row_ = 0;
    // The host's DateStyle is the host's: its dates are read as they are written.
    dateOrder_ = dateOrderOf(database().handle());
    encoding_ = clientEncodingOf(database().handle());
    if (ahead_) {
        // exchange zeroes the ticket before taking it, so if takeAhead throws, close() has nothing
        // left to drop.
        ResultPtr r = database().takeAhead(std::exchange(ahead_, 0));
        // PQcmdTuples gives "" for commands without a row count, which toInt reads as 0.
        rowsAffected_ = QByteArray(PQcmdTuples(r.get())).toInt();
        result_ = std::move(r);
        return;
    }
    if (fetchWindow_ > 0) {
        cursor_ = std::make_unique<ServerCursor>(database(), b.text, b.values, fetchWindow_);
        rowsAffected_ = cursor_->rowCount();
        return;
    }
    ResultPtr r = database().execute(b.text, b.values);
    rowsAffected_ = QByteArray(PQcmdTuples(r.get())).toInt();
    result_ = std::move(r);
}

void Query::execSql() {
    close();
    const BoundStatement b = bind(scanned(), values_);
    // The result is released as soon as the count is read.
    const ResultPtr r = database().execute(b.text, b.values);
    rowsAffected_ = QByteArray(PQcmdTuples(r.get())).toInt();
}

void Query::close() {
    // Dropping needs the database; after databaseGone the ticket is simply forgotten.
    if (ahead_ && db_)
        db_->dropAhead(ahead_);
    ahead_ = 0;
    cursor_.reset();
    result_.reset();
    row_ = 0;
    fieldIndexCache_.clear();
}

void Query::goTo(int row) {
    row_ = row;
    // The window is fetched now, so a failure shows where the walk moved.
    if (cursor_)
        cursor_->locate(row_, row_);
}

const PGresult* Query::columns() const {
    return cursor_ ? cursor_->columns() : result_.get();
}

Field Query::fieldOf(int row, int index) const {
    if (!cursor_)
        return Field(result_.get(), row, index, dateOrder_, encoding_);
    const ServerCursor::Located at = cursor_->locate(row, row_);
    return Field(at.result, at.row, index, dateOrder_, encoding_);
}

void Query::requireActive() const {
    if (!isActive())
        throw Error(QStringLiteral("A consulta não está aberta."));
}

int Query::recordCount() const {
    if (cursor_)
        return cursor_->rowCount();
    return result_ ? PQntuples(result_.get()) : 0;
}

int Query::fieldCount() const {
    // columns() comes from the cursor or from the whole result, so field counts work the same in
    // both modes.
    return isActive() ? PQnfields(columns()) : 0;
}

QString Query::fieldName(int index) const {
    requireActive();
    return decodeText(PQfname(columns(), index), encoding_);
}

int Query::fieldIndex(const QString& name) const {
    if (!isActive())
        return -1;
    const QString key = name.toUpper();
    auto it = fieldIndexCache_.constFind(key);
    if (it != fieldIndexCache_.constEnd())
        return *it;
    int found = -1;
    // A linear, case-insensitive search; a miss is cached as -1 too, so an absent name is not
    // searched again until the next open or close.
    for (int i = 0; i < fieldCount() && found < 0; ++i)
        if (decodeText(PQfname(columns(), i), encoding_).toUpper() == key)
            found = i;
    fieldIndexCache_.insert(key, found);
    return found;
}

Field Query::field(const QString& name) const {
    requireActive();
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return fieldOf(row_, i);
}

Field Query::field(int index) const {
    requireActive();
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Campo de índice %1 não existe.").arg(index));
    return fieldOf(row_, index);
}

Field Query::fieldAt(int row, int index) const {
    requireActive();
    return fieldOf(row, index);
}

} // namespace db
