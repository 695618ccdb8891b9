/*
 * Gives each test a private copy of the template database in a temporary folder laid out as the
 * program expects, points the program's folder lookup at it, and offers a raw connection of its
 * own. A failed folder or copy records m_error and leaves m_valid false; the destructor closes the
 * raw connection and clears the override.
 */
#include "TestDatabase.h"

#include "data/Connection.h"
#include "data/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

TestDatabase::TestDatabase()
    : m_connection(data::uniqueConnectionName(QStringLiteral("test-raw")))
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("DataBase"));
    if (!QFile::copy(QStringLiteral(QLSW_TEMPLATE_DB), path())) {
        m_error = QStringLiteral("the laid database %1 could not be copied").arg(QStringLiteral(QLSW_TEMPLATE_DB));
        return;
    }
    // The copy keeps the template's permissions, which may be read-only; owner read and write let
    // the tests change the file.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    data::setProgramFolderOverride(m_dir.path());
    m_valid = true;
}

TestDatabase::~TestDatabase()
{
    data::closeDatabase(m_connection);
    data::setProgramFolderOverride(QString());
}

QString TestDatabase::folder() const
{
    return m_dir.path();
}

QString TestDatabase::path() const
{
    return m_dir.path() + QStringLiteral("/DataBase/QLSWDataBase.mdb");
}

QSqlDatabase TestDatabase::raw()
{
    if (!QSqlDatabase::contains(m_connection)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        // Foreign keys are switched on here because SQLite leaves them off for each new
        // connection.
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    return QSqlDatabase::database(m_connection);
}

void TestDatabase::removeFile()
{
    data::closeDatabase(m_connection);
    // Renaming rather than deleting lets restoreFile put the same file back.
    QFile::rename(path(), path() + QStringLiteral(".away"));
}

void TestDatabase::restoreFile()
{
    QFile::rename(path() + QStringLiteral(".away"), path());
}

bool TestDatabase::driverAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}
