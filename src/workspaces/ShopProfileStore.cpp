/*
 * Reads and writes the single profile row through a data source, both in the nine-column order
 * that columns() fixes.
 */
#include "ShopProfileStore.h"

namespace profile {

const QStringList &columns()
{
    // The list is built once, on the first call, so the returned reference stays valid.
    static const QStringList list{QStringLiteral("书店名称"), QStringLiteral("书店简介"), QStringLiteral("电话"),
                                  QStringLiteral("手机"),     QStringLiteral("电子邮件"), QStringLiteral("联系人"),
                                  QStringLiteral("地址"),     QStringLiteral("网址"),     QStringLiteral("备注")};
    return list;
}

QString noRowMessage()
{
    return QStringLiteral("书店简介表中没有记录。");
}

QSqlError load(data::DataSource &source, QStringList &values)
{
    source.setTable(QStringLiteral("书店简介"));
    if (QSqlError e = source.refresh(); e.isValid())
        return e;
    if (QSqlError e = source.moveFirst(); e.isValid())
        return e;
    // An empty table becomes a StatementError carrying noRowMessage(), so callers handle it like a
    // database error.
    if (source.isEmpty())
        return QSqlError(QString(), noRowMessage(), QSqlError::StatementError);
    // values is cleared only after every step has succeeded; on a failure it keeps what the caller
    // passed.
    values.clear();
    for (const QString &column : columns())
        values << source.field(column);
    return {};
}

QSqlError update(data::DataSource &source, const QStringList &values)
{
    // The same no-row error covers both a source not pointed at the table and a list of the wrong
    // length.
    if (source.table() != QStringLiteral("书店简介") || values.size() != columns().size())
        return QSqlError(QString(), noRowMessage(), QSqlError::StatementError);
    data::Values row;
    for (int i = 0; i < columns().size(); ++i)
        row.append({columns().at(i), values.at(i)});
    return source.updateCurrent(row);
}

} // namespace profile
