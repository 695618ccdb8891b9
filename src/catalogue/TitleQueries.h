#pragma once
#include <QSqlError>
#include <QString>

namespace data {
class DataSource;
}

// The queries of the catalogue dialogs over the titles (Book). Numbers are compared as texts.
namespace catalogue {

// The query of the existence check of a title number, its one parameter the number.
QString titleNumberCheck();

// Sets `source` to the row of the title `number` (all its fields) and reads it; an unknown number
// leaves it empty. An invalid error on success.
QSqlError selectTitle(data::DataSource &source, const QString &number);

} // namespace catalogue
