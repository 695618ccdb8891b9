#pragma once
#include <QSqlError>
#include <QString>

namespace data {
class DataSource;
}

// The queries of the catalogue dialogs over the titles (Book). Numbers are compared as texts.
namespace catalogue {

// A title as its dialogs show it; a missing value is "".
struct TitleRow {
    QString number;      // 图书编号, as stored
    QString name;        // 书名
    QString publisher;   // 出版社
    QString author;      // 作者
    QString published;   // 出版日期
    QString price;       // 定价
    QString edition;     // 版次
    QString isbn;        // ISBN
    QString series;      // 丛书
    QString keywords;    // 关键词
    QString summary;     // 内容简介
};

// The title of the source's current row, which holds those fields.
TitleRow titleOf(const data::DataSource &source);

// The query of the existence check of a title number, its one parameter the number.
QString titleNumberCheck();

// Sets `source` to the row of the title `number` (all its fields) and reads it; an unknown number
// leaves it empty. An invalid error on success.
QSqlError selectTitle(data::DataSource &source, const QString &number);

} // namespace catalogue
