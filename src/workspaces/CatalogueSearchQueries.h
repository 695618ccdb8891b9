#pragma once
#include "data/DataSource.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

// The catalogue search: the titles of 读者查询 whose chosen column contains the key words.
namespace catalogueSearch {

// The stored query of the catalogue as readers see it.
QString catalogueView();   // 读者查询

// The eight columns a search may name, in the order the column list offers them.
const QStringList &searchColumns();
bool isSearchColumn(const QString &column);

// The refusal of a column outside the eight; no query runs for it.
QString unknownColumnMessage(const QString &column);

// Points the source at the rows of 读者查询 whose `column` contains `keywords`, and reads them.
// "%" and "_" in the key words are wildcards; blanks count; full-width and half-width forms and
// upper and lower case count as the same (data::FoldedLikeName). The column must be one of the
// eight; it enters the query as a quoted name and the key words as a bound value.
QSqlError search(data::DataSource &source, const QString &column, const QString &keywords);

// The count text: "共找到 " + rows + ending.
QString countText(int rows, const QString &ending);

} // namespace catalogueSearch
