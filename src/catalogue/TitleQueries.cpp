/*
 * Reads titles from Book through a DataSource. titleOf copies the current row's fields by column
 * name into a TitleRow, titleNumberCheck gives the parameterized existence query, and selectTitle
 * points the source at one title and refreshes it.
 */
#include "TitleQueries.h"

#include "data/DataSource.h"

namespace catalogue {

TitleRow titleOf(const data::DataSource &source)
{
    // Aggregate initialization is positional, so these fields must stay in TitleRow's member
    // order.
    return TitleRow{source.field(QStringLiteral("图书编号")), source.field(QStringLiteral("书名")),
                    source.field(QStringLiteral("出版社")),   source.field(QStringLiteral("作者")),
                    source.field(QStringLiteral("出版日期")), source.field(QStringLiteral("定价")),
                    source.field(QStringLiteral("版次")),     source.field(QStringLiteral("ISBN")),
                    source.field(QStringLiteral("丛书")),     source.field(QStringLiteral("关键词")),
                    source.field(QStringLiteral("内容简介"))};
}

QString titleNumberCheck()
{
    return QStringLiteral("SELECT 图书编号 FROM Book WHERE 图书编号 = ?");
}

QSqlError selectTitle(data::DataSource &source, const QString &number)
{
    // The number is bound as a parameter, and the refresh's error is returned unchanged.
    source.setSql(QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), {number});
    return source.refresh();
}

} // namespace catalogue
