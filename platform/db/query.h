#pragma once
// Query: an SQL text kept as lines, named parameters, and a fetched result that
// is walked row by row (first/next/eof) and read field by field by name.
#include "database.h"
#include "field.h"
#include "sql_value.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

class Query {
public:
    explicit Query(Database& database);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Throws ConnectionLost once the database has been destroyed.
    Database& database() const;

    // --- SQL text ----------------------------------------------------------
    QStringList& sql() { return sql_; } // edit the lines in place (closes nothing)
    const QStringList& sql() const { return sql_; }
    void setSql(const QString& text); // split into lines
    void addLine(const QString& line) { sql_ << line; }
    QString text() const { return sql_.join('\n'); }

    // --- parameters (names without the colon, any case) ----------------------
    QStringList paramNames() const; // distinct, upper case, in order of first use
    bool hasParam(const QString& name) const;
    // Binding a name the text does not declare is an error, as it always was.
    void setParam(const QString& name, const SqlValue& value);
    void setNumber(const QString& name, double value) { setParam(name, SqlValue::number(value)); }
    void setInteger(const QString& name, qint64 value) { setParam(name, SqlValue::number(value)); }
    void setNumeric(const QString& name, const QString& decimal) {
        setParam(name, SqlValue::numeric(decimal));
    }
    void setText(const QString& name, const QString& value) {
        setParam(name, SqlValue::text(value));
    }
    void setDateTime(const QString& name, const QDateTime& value) {
        setParam(name, SqlValue::dateTime(value));
    }
    void setNull(const QString& name, SqlType type = SqlType::Unknown) {
        setParam(name, SqlValue::null(type));
    }
    void clearParams() { values_.clear(); }

    // --- running -----------------------------------------------------------
    void open();    // runs the text and keeps its rows; no-op when already open
    void execSql(); // runs a statement that returns no rows; returns rows affected
    void close();
    bool isActive() const { return result_ != nullptr; }
    int rowsAffected() const { return rowsAffected_; }

    // --- navigation --------------------------------------------------------
    void first() { row_ = 0; }
    void next() {
        if (row_ < recordCount())
            ++row_;
    }
    void prior() {
        if (row_ > 0)
            --row_;
    }
    void last() { row_ = recordCount() > 0 ? recordCount() - 1 : 0; }
    void moveTo(int row) { row_ = row; }
    bool eof() const { return row_ >= recordCount(); }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int recNo() const { return row_; } // zero-based current row

    // --- fields of the current row ------------------------------------------
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive
    Field field(const QString& name) const;    // throws db::Error when absent
    Field field(int index) const;
    Field fieldAt(int row, int index) const; // any row, for engines that look ahead

private:
    friend class Database;
    void databaseGone(); // closes and forgets the database; open() fails from then on
    void requireActive() const;

    Database* db_;
    QStringList sql_;
    QHash<QString, SqlValue> values_; // upper-case name -> value
    ResultPtr result_;
    int row_ = 0;
    int rowsAffected_ = 0;
    mutable QHash<QString, int> fieldIndexCache_;
};

} // namespace db
