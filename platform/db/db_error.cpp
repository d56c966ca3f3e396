/*
 * Builds a db::Error whose message becomes what(), keeping the SQLSTATE, detail and statement
 * beside it.
 */
#include "db_error.h"

namespace db {

Error::Error(const QString& message, QString sqlState, QString detail, QString statement)
    : std::runtime_error(message.toStdString()), sqlState_(std::move(sqlState)),
      detail_(std::move(detail)), statement_(std::move(statement)) {}

} // namespace db
