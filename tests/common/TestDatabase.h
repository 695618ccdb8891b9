#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A fresh copy of the laid database in a temporary program folder of its own. While it lives,
// the program's folder points there, so every data source and look-up of the code under test
// works on the copy. raw() is a separate connection for the test's own checks and set-up.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }   // why the copy could not be made
    QString folder() const;                     // the program's folder
    QString path() const;                       // the database file
    QSqlDatabase raw();

    // Takes the file away (and puts it back), for the missing-file cases.
    void removeFile();
    void restoreFile();

    // The driver is there; a test that needs the database skips with this reason otherwise.
    static bool driverAvailable();

private:
    QTemporaryDir m_dir;
    QString m_connection;
    bool m_valid = false;
    QString m_error;
};

// Skips the test, saying why, when the SQLite driver or the database copy is missing.
#define REQUIRE_TEST_DATABASE(db)                                                                  \
    do {                                                                                           \
        if (!TestDatabase::driverAvailable())                                                      \
            QSKIP("Qt's SQLite driver (package libqt6sql6-sqlite) is not installed");              \
        if (!(db).isValid())                                                                       \
            QFAIL(qPrintable((db).error()));                                                       \
    } while (false)
