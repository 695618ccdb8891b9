/*
 * Gives the program's folder, or a folder set for tests in its place, and the database path under
 * it; for example "C:/shop" gives "C:/shop/DataBase/QLSWDataBase.mdb".
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

namespace data {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

QString databasePath()
{
    QString path = programFolder();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QStringLiteral("DataBase/QLSWDataBase.mdb");
}

void setProgramFolderOverride(const QString &folder)
{
    overrideFolder() = folder;
}

} // namespace data
