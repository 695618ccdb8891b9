// qlsw-laydb <file>: lays a new shop database from the SQL compiled into this tool.
//
// An existing file is never touched. A new one is laid into a temporary file beside it, in one
// transaction, switched to WAL, closed cleanly and only then renamed into place, so that the
// file either appears whole or not at all.

#include "data/Connection.h"
#include "data/Engine.h"
#include "data/Password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QRandomGenerator>
#include <QTextStream>

#include <exception>
#include <optional>

#include <sqlite3.h>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Runs one script compiled into the tool through the engine's own script execution, which
// knows where each statement (a trigger's body included) ends. Answers the failure, if any.
std::optional<QString> runScript(QSqlDatabase &db, const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("%1 不可读：%2").arg(QFileInfo(resource).fileName(), file.errorString());
    const QByteArray script = file.readAll();
    if (script.trimmed().isEmpty())
        return QStringLiteral("%1 中没有语句").arg(QFileInfo(resource).fileName());

    sqlite3 *engine = data::engine::handleOf(db);
    if (!engine)
        return QStringLiteral("数据库驱动不是 SQLite");
    char *message = nullptr;
    if (sqlite3_exec(engine, script.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString why = QString::fromUtf8(message ? message : sqlite3_errmsg(engine));
        sqlite3_free(message);
        return QStringLiteral("%1：%2").arg(QFileInfo(resource).fileName(), why);
    }
    return std::nullopt;
}

// The two logins that come with the file; their passwords are stored as hashes only.
std::optional<QString> addLogins(QSqlDatabase &db)
{
    QString managerPassword = qEnvironmentVariable("QLSW_ADMIN_PASSWORD");
    if (managerPassword.isEmpty())
        managerPassword = QStringLiteral("admin");

    struct Login { QString account, password, role; };
    const Login logins[] = {
        {QStringLiteral("admin"), managerPassword, QStringLiteral("经理")},
        {QStringLiteral("Guest"), QStringLiteral("Guest"), QStringLiteral("游客")},
    };

    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO Admin (用户ID, 用户密码, 用户身份) VALUES (?, ?, ?)")))
        return data::errorMessage(query.lastError());
    for (const Login &login : logins) {
        QString hashed;
        try {
            hashed = data::password::hash(login.password);
        } catch (const std::exception &e) {
            return QStringLiteral("账号 %1 的密码无法加密：%2").arg(login.account, QString::fromUtf8(e.what()));
        }
        query.bindValue(0, login.account);
        query.bindValue(1, hashed);
        query.bindValue(2, login.role);
        if (!query.exec())
            return QStringLiteral("账号 %1：%2").arg(login.account, data::errorMessage(query.lastError()));
    }
    return std::nullopt;
}

// Schema, first rows and logins in one transaction, then the WAL journal.
std::optional<QString> layContents(QSqlDatabase &db)
{
    {
        QSqlQuery pragma(db);
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
            return data::errorMessage(pragma.lastError());
    }
    if (!db.transaction())
        return data::errorMessage(db.lastError());

    std::optional<QString> failure = runScript(db, QStringLiteral(":/sql/schema.sql"));
    if (!failure)
        failure = runScript(db, QStringLiteral(":/sql/firstrows.sql"));
    if (!failure)
        failure = addLogins(db);
    if (failure) {
        db.rollback();
        return failure;
    }
    if (!db.commit()) {
        const QString message = data::errorMessage(db.lastError());
        db.rollback();
        return message;
    }

    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        return data::errorMessage(journal.lastError());
    if (!journal.next() || journal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("无法把数据库设为 WAL 日志模式");
    return std::nullopt;
}

// Lays the database into the given (new, empty) file and closes it again.
std::optional<QString> layInto(const QString &file)
{
    const QString connection = data::uniqueConnectionName(QStringLiteral("laydb"));
    std::optional<QString> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        if (!db.isValid()) {
            failure = data::errorMessage(db.lastError());
        } else {
            db.setDatabaseName(file);
            if (!db.open())
                failure = data::errorMessage(db.lastError());
            else
                failure = layContents(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return failure;
}

void removeWithCompanions(const QString &file)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

int lay(const QString &target)
{
    const QFileInfo info(target);
    if (info.exists() || info.isSymLink()) {
        out() << QStringLiteral("数据库文件已存在，保持原样：%1").arg(QDir::toNativeSeparators(target)) << Qt::endl;
        return 0;
    }

    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        err() << QStringLiteral("无法建立文件夹 %1").arg(QDir::toNativeSeparators(folder)) << Qt::endl;
        return 1;
    }

    // Reserve a name of our own beside the target; SQLite takes the empty file as a new database.
    // The file is created as any new file of the user is (umask), unlike a QTemporaryFile.
    QString temporary;
    {
        QFile reserve;
        for (int attempt = 0; attempt < 5 && temporary.isEmpty(); ++attempt) {
            reserve.setFileName(QStringLiteral("%1.laying-%2-%3")
                                    .arg(info.absoluteFilePath())
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                reserve.close();
                temporary = reserve.fileName();
            }
        }
        if (temporary.isEmpty()) {
            err() << QStringLiteral("无法在 %1 中建立临时文件：%2")
                         .arg(QDir::toNativeSeparators(folder), reserve.errorString())
                  << Qt::endl;
            return 1;
        }
    }

    std::optional<QString> failure = layInto(temporary);
    if (!failure && (QFile::exists(temporary + QStringLiteral("-wal"))
                     || QFile::exists(temporary + QStringLiteral("-shm"))))
        failure = QStringLiteral("数据库未能完整关闭");
    if (!failure) {
        // QFile::rename never replaces an existing file, so a file that appeared meanwhile stays.
        QFile laid(temporary);
        if (!laid.rename(info.absoluteFilePath()))
            failure = QStringLiteral("无法把 %1 改名为 %2：%3")
                          .arg(QDir::toNativeSeparators(temporary), QDir::toNativeSeparators(target),
                               laid.errorString());
    }
    if (failure) {
        removeWithCompanions(temporary);
        err() << QStringLiteral("建立数据库 %1 失败：%2").arg(QDir::toNativeSeparators(target), *failure)
              << Qt::endl;
        return 1;
    }
    out() << QStringLiteral("已建立数据库：%1").arg(QDir::toNativeSeparators(target)) << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString usage = QStringLiteral("用法：qlsw-laydb <数据库文件>\n"
                                         "只在文件不存在时建立新的书店数据库；管理员 admin 的初始密码取自环境变量 "
                                         "QLSW_ADMIN_PASSWORD（未设置时为 admin）。");
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        out() << usage << Qt::endl;
        return 0;
    }
    // An option is never taken for a file name: a file named "-x" is given as "./-x".
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        err() << usage << Qt::endl;
        return 2;
    }
    return lay(args[1]);
}
