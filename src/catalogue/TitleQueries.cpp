#include "TitleQueries.h"

#include "data/DataSource.h"

namespace catalogue {

QString titleNumberCheck()
{
    return QStringLiteral("SELECT 图书编号 FROM Book WHERE 图书编号 = ?");
}

QSqlError selectTitle(data::DataSource &source, const QString &number)
{
    source.setSql(QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), {number});
    return source.refresh();
}

} // namespace catalogue
