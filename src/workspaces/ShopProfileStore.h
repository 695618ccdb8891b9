#pragma once
#include "data/DataSource.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

// The shop's profile: the first row of 书店简介, which the program never adds or deletes.
namespace profile {

// The nine columns, in the order the tab fills its boxes and writes them back.
const QStringList &columns();

// Points the source at 书店简介, moves to its first row and reads the nine columns into
// `values` ("" for a missing value). A table without a row is a failure.
QSqlError load(data::DataSource &source, QStringList &values);

// Writes the nine texts into the row that the last load moved to; exactly that row or nothing.
QSqlError update(data::DataSource &source, const QStringList &values);

QString noRowMessage();

} // namespace profile
