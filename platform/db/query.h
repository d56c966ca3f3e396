#pragma once
// Query: an SQL text kept as lines, named parameters, and a fetched result that
// is walked row by row (first/next/eof) and read field by field by name.
//
// By default the whole result is kept in memory. A query whose result can be
// large opts into a fetch window: its rows stay in a server cursor and only
// the windows around the rows read are held (see server_cursor.h). Rows, fields
// and navigation mean the same in both modes; in the windowed one a Field read
// from the query (and the view its serverText() gives) is valid only until the
// query is moved or read at another row (navigation, field, fieldAt), since
// that may replace the window it points into. Copy what must outlive that.
#include "database.h"
#include "field.h"
#include "param_scanner.h"
#include "sql_value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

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
    void setDate(const QString& name, const QDate& value) { setParam(name, SqlValue::date(value)); }
    void setIntegers(const QString& name, const QList<qint64>& values) {
        setParam(name, SqlValue::numbers(values));
    }
    void setNull(const QString& name, SqlType type = SqlType::Unknown) {
        setParam(name, SqlValue::null(type));
    }
    void clearParams() { values_.clear(); }

    // --- running -----------------------------------------------------------
    // Rows held in memory at a time from the next open(); 0 (the default)
    // keeps the whole result. Only for a query (a select), never for execSql.
    void setFetchWindow(int rows) { fetchWindow_ = rows > 0 ? rows : 0; }
    int fetchWindow() const { return fetchWindow_; }
    void open(); // runs the text and keeps its rows; no-op when already open
    // Sends the statement ahead (Database::sendAhead) for the server to work on
    // while the caller goes on; open() then takes its rows. Only for a query
    // kept whole; closing it first cancels it. No-op when open or sent.
    void sendAhead();
    bool sentAhead() const { return ahead_ != 0; }
    void execSql(); // runs a statement that returns no rows; returns rows affected
    void close();   // also closes the server cursor of a windowed query
    bool isActive() const { return result_ != nullptr || cursor_ != nullptr; }
    int rowsAffected() const { return rowsAffected_; }

    // --- navigation --------------------------------------------------------
    // In a windowed query, moving to a row outside the windows held fetches
    // its window: these may then throw db::Error.
    void first() { goTo(0); }
    void next() {
        if (row_ < recordCount())
            goTo(row_ + 1);
    }
    void prior() {
        if (row_ > 0)
            goTo(row_ - 1);
    }
    void last() { goTo(recordCount() > 0 ? recordCount() - 1 : 0); }
    void moveTo(int row) { goTo(row); }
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
    void goTo(int row);
    const PGresult* columns() const;
    Field fieldOf(int row, int index) const;
    // The statement's markers, scanned again only when its text has changed:
    // a report binds some thirty filters, each asking for the names, and
    // re-opens a query once a day of its period.
    const ScannedSql& scanned() const;

    Database* db_;
    QStringList sql_;
    QHash<QString, SqlValue> values_; // upper-case name -> value
    int fetchWindow_ = 0;
    quint64 ahead_ = 0;                    // the ticket of the statement sent ahead
    ResultPtr result_;                     // the whole result
    std::unique_ptr<ServerCursor> cursor_; // or the windows of a windowed one
    int row_ = 0;
    int rowsAffected_ = 0;
    DateOrder dateOrder_ = DateOrder::MonthFirst;
    ClientEncoding encoding_ = ClientEncoding::Utf8;
    mutable QHash<QString, int> fieldIndexCache_;
    mutable QString scannedFrom_;
    mutable ScannedSql scanned_;
};

} // namespace db
