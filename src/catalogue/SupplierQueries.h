#pragma once
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class DataSource;
}

// The queries of the supplier choice and the supplier registration over the table 供应商. Numbers
// are compared as texts; each function answers an invalid error on success.
namespace catalogue {

// Connects `source` and opens it over the whole table; false when that failed.
bool openSupplierTable(data::DataSource &source);

// The query of the existence check of a supplier number, its one parameter the number.
QString supplierNumberCheck();

// The numbers of every supplier, in the order the table returns them.
QSqlError supplierNumbers(const data::DataSource &source, QStringList &numbers);

// Sets `source` to the row of the supplier `number` (all its fields) and reads it; an unknown
// number leaves it empty.
QSqlError selectSupplier(data::DataSource &source, const QString &number);

// The name (供应商) of the supplier `number`; nothing when no supplier has that number.
QSqlError supplierName(const data::DataSource &source, const QString &number, std::optional<QString> &name);

} // namespace catalogue
