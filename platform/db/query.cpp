#include "query.h"

#include "param_scanner.h"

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

QStringList Query::paramNames() const {
    return scanParameters(text()).names;
}

bool Query::hasParam(const QString& name) const {
    return paramNames().contains(name.toUpper());
}

void Query::setParam(const QString& name, const SqlValue& value) {
    const QString key = name.toUpper();
    if (!hasParam(key))
        throw Error(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    values_.insert(key, value);
}

void Query::open() {
    if (isActive())
        return;
    const ScannedSql scanned = scanParameters(text());
    std::vector<SqlValue> values;
    values.reserve(scanned.names.size());
    for (const QString& n : scanned.names)
        values.push_back(values_.value(n, SqlValue::null()));
    ResultPtr r = database().execute(scanned.text, values);
    fieldIndexCache_.clear();
    rowsAffected_ = QByteArray(PQcmdTuples(r.get())).toInt();
    result_ = std::move(r);
    row_ = 0;
}

void Query::execSql() {
    close();
    open();
    close();
}

void Query::close() {
    result_.reset();
    row_ = 0;
    fieldIndexCache_.clear();
}

void Query::requireActive() const {
    if (!isActive())
        throw Error(QStringLiteral("A consulta não está aberta."));
}

int Query::recordCount() const {
    return result_ ? PQntuples(result_.get()) : 0;
}

int Query::fieldCount() const {
    return result_ ? PQnfields(result_.get()) : 0;
}

QString Query::fieldName(int index) const {
    requireActive();
    return QString::fromUtf8(PQfname(result_.get(), index));
}

int Query::fieldIndex(const QString& name) const {
    if (!result_)
        return -1;
    const QString key = name.toUpper();
    auto it = fieldIndexCache_.constFind(key);
    if (it != fieldIndexCache_.constEnd())
        return *it;
    int found = -1;
    for (int i = 0; i < fieldCount() && found < 0; ++i)
        if (QString::fromUtf8(PQfname(result_.get(), i)).toUpper() == key)
            found = i;
    fieldIndexCache_.insert(key, found);
    return found;
}

Field Query::field(const QString& name) const {
    requireActive();
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return Field(result_.get(), row_, i);
}

Field Query::field(int index) const {
    requireActive();
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Campo de índice %1 não existe.").arg(index));
    return Field(result_.get(), row_, index);
}

Field Query::fieldAt(int row, int index) const {
    requireActive();
    return Field(result_.get(), row, index);
}

} // namespace db
