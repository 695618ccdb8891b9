#pragma once
#include <QLoggingCategory>
#include <QSqlError>
#include <QString>

namespace data {

// Every database failure is written to this category ("qlsw.db", on stderr), with the engine's
// own words, whatever the window then shows, so that whoever supports a shop can see what went
// wrong. Bound values (passwords and their hashes among them) are never written.
Q_DECLARE_LOGGING_CATEGORY(databaseLog)

// Writes a failure (an invalid error writes nothing) with what was being done: the SQL text or
// the file. Answers the error.
QSqlError logged(const QSqlError &error, const QString &context);
// A failure the data layer finds itself (no engine error: a closed connection, a unit that did
// not begin), written to the database log as the data source's. Answers the error.
QSqlError refusal(const QString &text);

// What a read or write on a connection that is not open is refused with.
QString notOpenText();

} // namespace data
