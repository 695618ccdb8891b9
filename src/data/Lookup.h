#pragma once
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace data {

struct LookupResult {
    bool ok = false;    // the query ran
    int rows = 0;       // how many rows it gave
    QSqlRecord first;   // the first row, when there was one
    QString error;      // the engine's message when the query could not run
    bool wrongSchema = false;   // the file holds another version of the schema: nothing can be read
};

// The read-only look-up: opens the database file read-only on a connection of its own, runs one
// query whose text values are bound in order to its '?' markers, counts its rows, keeps the
// first, and closes the file again. Nothing is written this way.
LookupResult readOnlyLookup(const QString &sql, const QStringList &params);

} // namespace data
