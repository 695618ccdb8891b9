#pragma once
#include <QString>

namespace data {

// The folder the program runs from; the shop's database lies in DataBase/ under it.
QString programFolder();

// The database file: the program's folder, a separator where the folder does not end in one,
// then DataBase/QLSWDataBase.mdb. Built anew at every call.
QString databasePath();

// Test programs point the program's folder at a fresh copy of the database; an empty text
// restores the real folder.
void setProgramFolderOverride(const QString &folder);

} // namespace data
