#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QTextStream>

#include <functional>
#include <optional>

// The steps that laying a new shop file (Lay.h) and bringing an older one up to date (Upgrade.h)
// share: the tool's two streams, the engine's own script execution, the version of the schema
// and a connection of the tool's own. Each answers its failure, if any, as a text.
namespace laydb {

// The streams of the tool's one line: a success on the standard output, a failure on the
// standard error.
QTextStream &out();
QTextStream &err();

// Runs statements (one or several, a trigger's body included) through the engine's own script
// execution. Answers the engine's words on failure.
std::optional<QString> runStatements(QSqlDatabase &db, const QByteArray &statements);

// Runs one script compiled into the tool through the engine's own script execution, which
// knows where each statement (a trigger's body included) ends. Answers the failure, if any.
std::optional<QString> runScript(QSqlDatabase &db, const QString &resource);

// The version of the schema, set in the transaction that lays or updates the rest.
std::optional<QString> setSchemaVersion(QSqlDatabase &db);

// Opens `name` (a file, or a URI with the options that say so) on a connection of its own, runs
// `work` on it and closes it again. Answers the failure, if any.
std::optional<QString> onConnection(const QString &name, const QString &options,
                                    const std::function<std::optional<QString>(QSqlDatabase &)> &work);

// A message of the engine's on the one line the tool prints.
QString oneLine(QString text);

} // namespace laydb
