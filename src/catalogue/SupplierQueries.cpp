/*
 * Builds and runs the supplier queries on a DataSource and returns the source's error instead of
 * reporting it. The number is always bound through a `?` parameter rather than spliced into the
 * SQL text.
 */
#include "SupplierQueries.h"

#include "data/DataSource.h"
#include "data/SourceReads.h"

namespace catalogue {

bool openSupplierTable(data::DataSource &source)
{
    // A failed open stops here, before the table is set or read.
    if (source.open().isValid())
        return false;
    source.setTable(QStringLiteral("供应商"));
    return !source.refresh().isValid();
}

QString supplierNumberCheck()
{
    return QStringLiteral("SELECT 供应商编号 FROM 供应商 WHERE 供应商编号 = ?");
}

QSqlError supplierNumbers(const data::DataSource &source, QStringList &numbers)
{
    return data::firstColumn(source, numbers, QStringLiteral("SELECT 供应商编号 FROM 供应商"));
}

QSqlError selectSupplier(data::DataSource &source, const QString &number)
{
    source.setSql(QStringLiteral("SELECT * FROM 供应商 WHERE 供应商编号 = ?"), {number});
    return source.refresh();
}

QSqlError supplierName(const data::DataSource &source, const QString &number, std::optional<QString> &name)
{
    // Reset first, so a failed read or an unknown number leaves `name` empty even when the caller
    // passed a filled optional.
    name.reset();
    QStringList names;
    const QSqlError error =
        data::firstColumn(source, names, QStringLiteral("SELECT 供应商 FROM 供应商 WHERE 供应商编号 = ?"), {number});
    if (!error.isValid() && !names.isEmpty())
        name = names.first();
    return error;
}

} // namespace catalogue
