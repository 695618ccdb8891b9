#pragma once
#include "DataSource.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The reads of one query on a window's data source that the queries of every subsystem share:
// the first column of every row, one row by its key, one value by its key.
namespace data {

// The first column of every row of a query, the statement finished; `values` is empty when it
// failed.
QSqlError firstColumn(const DataSource &source, QStringList &values, const QString &sql,
                      const QVariantList &params = {});

// What a look-up of one row by its key found: the error when the query failed, else the row when
// there was one.
template<class Row>
struct RowLookup {
    QSqlError error;
    std::optional<Row> row;
    bool failed() const { return error.isValid(); }
};

// Points the source at a query and reads its first row with `read`, when there is one.
template<class Row, class Read>
RowLookup<Row> lookUpRow(DataSource &source, const QString &sql, const QVariantList &params, Read read)
{
    RowLookup<Row> found;
    source.setSql(sql, params);
    found.error = source.refresh();
    if (!found.failed() && !source.isEmpty())
        found.row = read(source);
    return found;
}

// What a look-up of one value by its key found.
struct ValueLookup {
    enum Status { Found, NoRow, Failed };
    Status status = Failed;
    QVariant value;    // the value as read, when found (valueText() writes it as a box shows it)
    QSqlError error;   // why it failed (a missing value fails too, with an invalid error)
};

// The column `column` of the first row of a query, as read, the source pointed at the query. A
// missing value fails when `missingFails`, else it reads as a null value.
ValueLookup firstValue(DataSource &source, const QString &sql, const QVariantList &params, const QString &column,
                       bool missingFails);

} // namespace data
