#pragma once
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class DataSource;
}

// The queries of the catalogue dialogs over the category tree and the titles. A top-level
// category is a row of 图书分类 that names itself as its parent; the categories under it name
// its number, so a top-level category is always among its own. Every answer comes from SQL, in
// the order the database returns the rows; each function answers an invalid error on success.
namespace catalogue {

// The queries of the existence checks of a category, by its name and by its number; the one
// parameter is the name or the number.
QString categoryNameCheck();
QString categoryNumberCheck();

QSqlError topLevelNames(const data::DataSource &source, QStringList &names);
// The numbers of the categories of either level called `name`.
QSqlError categoryNumbers(const data::DataSource &source, const QString &name, QStringList &numbers);
// The number of the top-level category called `name`; nothing when no top-level row has it.
QSqlError topLevelNumber(const data::DataSource &source, const QString &name, std::optional<QString> &number);
// The names of the categories under the top-level category `number`, itself among them.
QSqlError childNames(const data::DataSource &source, const QString &number, QStringList &names);
// The numbers of the titles filed under category `number`.
QSqlError titleNumbers(const data::DataSource &source, const QString &number, QStringList &numbers);

// The category that two boxes show: the category called `childName` under the top-level
// category called `parentName`; nothing when no such pair exists.
QSqlError shownCategory(const data::DataSource &source, const QString &parentName, const QString &childName,
                        std::optional<QString> &number);

// Where a category stands in the tree: its own name and its top-level category's name.
struct CategoryPlace {
    QString parentName;
    QString name;
};
QSqlError placeOfCategory(const data::DataSource &source, const QString &number, std::optional<CategoryPlace> &place);

} // namespace catalogue
