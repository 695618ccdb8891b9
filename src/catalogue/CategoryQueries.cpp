/*
 * Builds the category and title lookups as parameterised SQL and runs them through the data
 * source's readers. List answers come from data::firstColumn. Each optional answer is reset first
 * and filled with the first row only when the read succeeds, so a failure or no match leaves it
 * empty. placeOfCategory reads its two columns itself and reports the query's last error after
 * finishing it.
 */
#include "CategoryQueries.h"

#include "data/DataSource.h"
#include "data/SourceReads.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace catalogue {

QString categoryNameCheck()
{
    // Besides checking existence, categoryNumbers uses this to list the numbers for a name, which
    // may match rows of either level.
    return QStringLiteral("SELECT 图书分类号 FROM 图书分类 WHERE 图书分类 = ?");
}

QString categoryNumberCheck()
{
    return QStringLiteral("SELECT 图书分类号 FROM 图书分类 WHERE 图书分类号 = ?");
}

QSqlError topLevelNames(const data::DataSource &source, QStringList &names)
{
    // Only top-level rows meet the self-parent condition.
    return data::firstColumn(source, names,
                       QStringLiteral("SELECT 图书分类 FROM 图书分类 WHERE 图书分类号 = 所属父类编号"));
}

QSqlError categoryNumbers(const data::DataSource &source, const QString &name, QStringList &numbers)
{
    return data::firstColumn(source, numbers, categoryNameCheck(), {name});
}

QSqlError topLevelNumber(const data::DataSource &source, const QString &name, std::optional<QString> &number)
{
    number.reset();
    QStringList numbers;
    const QSqlError error = data::firstColumn(
        source, numbers,
        QStringLiteral("SELECT 图书分类号 FROM 图书分类 WHERE 图书分类号 = 所属父类编号 AND 图书分类 = ?"), {name});
    // When several top-level rows share the name, only the first number is kept.
    if (!error.isValid() && !numbers.isEmpty())
        number = numbers.first();
    return error;
}

QSqlError childNames(const data::DataSource &source, const QString &number, QStringList &names)
{
    // The top-level row names itself as its parent, so its own name is in the list too.
    return data::firstColumn(source, names, QStringLiteral("SELECT 图书分类 FROM 图书分类 WHERE 所属父类编号 = ?"),
                       {number});
}

QSqlError titleNumbers(const data::DataSource &source, const QString &number, QStringList &numbers)
{
    return data::firstColumn(source, numbers, QStringLiteral("SELECT 图书编号 FROM Book WHERE 图书分类号 = ?"), {number});
}

QSqlError shownCategory(const data::DataSource &source, const QString &parentName, const QString &childName,
                        std::optional<QString> &number)
{
    number.reset();
    QStringList numbers;
    const QSqlError error = data::firstColumn(
        source, numbers,
        QStringLiteral("SELECT c.图书分类号 FROM 图书分类 c JOIN 图书分类 p ON c.所属父类编号 = p.图书分类号 "
                       "WHERE p.图书分类号 = p.所属父类编号 AND p.图书分类 = ? AND c.图书分类 = ?"),
        {parentName, childName});
    if (!error.isValid() && !numbers.isEmpty())
        number = numbers.first();
    return error;
}

QSqlError placeOfCategory(const data::DataSource &source, const QString &number, std::optional<CategoryPlace> &place)
{
    place.reset();
    QSqlQuery query;
    if (QSqlError e = source.read(
            query,
            QStringLiteral("SELECT p.图书分类, c.图书分类 FROM 图书分类 c JOIN 图书分类 p ON c.所属父类编号 = p.图书分类号 "
                           "WHERE c.图书分类号 = ? AND p.图书分类号 = p.所属父类编号"),
            {number});
        e.isValid())
        return e;
    // Only the first row is read; for a top-level category both names are its own.
    if (query.next())
        place = CategoryPlace{query.value(0).toString(), query.value(1).toString()};
    const QSqlError error = query.lastError();
    // finish releases the result set once the error has been taken.
    query.finish();
    return error;
}

} // namespace catalogue
