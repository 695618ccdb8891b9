#include "CatalogueSearchQueries.h"

#include "data/Connection.h"
#include "data/FoldedLike.h"

namespace catalogueSearch {

QString catalogueView()
{
    return QStringLiteral("读者查询");
}

const QStringList &searchColumns()
{
    static const QStringList columns{QStringLiteral("图书编号"), QStringLiteral("关键词"), QStringLiteral("书名"),
                                     QStringLiteral("作者"),     QStringLiteral("出版社"), QStringLiteral("图书分类"),
                                     QStringLiteral("ISBN"),     QStringLiteral("内容简介")};
    return columns;
}

bool isSearchColumn(const QString &column)
{
    return searchColumns().contains(column);
}

QString unknownColumnMessage(const QString &column)
{
    return QStringLiteral("不能按“%1”检索！请从类别列表中选择：%2。").arg(column, searchColumns().join(QStringLiteral("、")));
}

QSqlError search(data::DataSource &source, const QString &column, const QString &keywords)
{
    if (!isSearchColumn(column))
        return QSqlError(QString(), unknownColumnMessage(column), QSqlError::StatementError);
    // A contains-match: the key words between two "%" as the pattern, a bound value, so that "%"
    // and "_" typed in them are the fuzzy search's wildcards; letter case and the width of letters,
    // digits and signs do not count (FoldedLike.h).
    source.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2(%3, ?)")
                      .arg(data::quoted(catalogueView()), QLatin1String(data::FoldedLikeName), data::quoted(column)),
                  {QStringLiteral("%") + keywords + QStringLiteral("%")});
    return source.refresh();
}

QString countText(int rows, const QString &ending)
{
    return QStringLiteral("共找到 ") + QString::number(rows) + ending;
}

} // namespace catalogueSearch
