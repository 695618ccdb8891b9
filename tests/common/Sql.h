#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <source_location>

namespace data {
class DataSource;
}

// The tests' own statements on a connection, values bound in order.

// The engine's message when the statement fails, "" when it ran.
QString execError(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

// Runs the statement; a failure fails the running test at the caller's line, naming the statement
// and the engine's message. Answers whether it ran, for a caller that has to stop there.
bool exec(QSqlDatabase db, const QString &sql, const QVariantList &params = {},
          std::source_location caller = std::source_location::current());

// The first value of the first row; "<no row>" in its place when there is none. A failed
// statement fails the running test at the caller's line, as exec does, and answers
// "<error: ...>", so that a comparison with it fails as well and shows why.
QVariant scalar(QSqlDatabase db, const QString &sql, const QVariantList &params = {},
                std::source_location caller = std::source_location::current());

// The same value as text, "<null>" for a null.
QString scalarText(QSqlDatabase db, const QString &sql, const QVariantList &params = {},
                   std::source_location caller = std::source_location::current());

// The rows of a table (or view), optionally only those a WHERE condition with its values keeps.
// A count that cannot be made fails the running test at the caller's line and answers -1.
int countRows(QSqlDatabase db, const QString &table, const QString &where = {}, const QVariantList &params = {},
              std::source_location caller = std::source_location::current());

// Runs `work` on a plain connection of the test's own to a database file, closed again afterwards
// (the last connection to a file in WAL mode folds its log back and removes it). A file that does
// not open fails the running test at the caller's line.
void onFile(const QString &file, const std::function<void(QSqlDatabase &)> &work,
            std::source_location caller = std::source_location::current());

// The names of the columns of a table or view, in their order.
QStringList columnsOf(QSqlDatabase db, const QString &name);

// Every row of every table (the engine's own tables too), each as its table, ":" and the values
// as the engine quotes them joined by "|", rowid first, in rowid order; a failed read answers the
// engine's message in place of the rows.
QStringList everyRow(QSqlDatabase db);

// The rows of a window data source's row set, and the place of its current row, read as a window
// reads them; a read that fails fails the running test at the caller's line and answers -2.
int sourceRows(data::DataSource &source, std::source_location caller = std::source_location::current());
int sourcePosition(data::DataSource &source, std::source_location caller = std::source_location::current());
