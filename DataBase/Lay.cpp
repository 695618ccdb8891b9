#include "Lay.h"

#include "Steps.h"

#include "data/Connection.h"
#include "data/Password.h"
#include "data/Transaction.h"
#include "session/Logins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <exception>
#include <limits>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace laydb {
namespace {

// The two logins that come with the file; their passwords are stored as hashes only.
std::optional<QString> addLogins(QSqlDatabase &db)
{
    QString managerPassword = qEnvironmentVariable("QLSW_ADMIN_PASSWORD");
    if (managerPassword.isEmpty())
        managerPassword = QStringLiteral("admin");

    struct Login { QString account, password, role; };
    const Login logins[] = {
        {QStringLiteral("admin"), managerPassword, logins::managerRole()},
        {logins::guestAccount(), logins::guestAccount(), logins::guestRole()},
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
    data::Transaction unit(db);
    if (!unit.isActive())
        return data::errorMessage(unit.error());

    std::optional<QString> failure = runScript(db, QStringLiteral(":/sql/schema.sql"));
    if (!failure)
        failure = runScript(db, QStringLiteral(":/sql/firstrows.sql"));
    if (!failure)
        failure = addLogins(db);
    if (!failure)
        failure = setSchemaVersion(db);
    if (failure)
        return failure;   // the unit rolls back
    if (const QSqlError error = unit.commit(); error.isValid())
        return data::errorMessage(error);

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
    return onConnection(file, QString(), layContents);
}

// The name of a file the tool lays before it is renamed into place: the target's name, the
// process and a random number. One call fills every place, so that a % in the target's path
// (QLSW_PREFIX=/opt/店%1) stays as it is.
QString layingName(const QString &target, qint64 process, quint32 random)
{
    return QStringLiteral("%1.laying-%2-%3")
        .arg(target, QString::number(process), QString::number(random, 16).rightJustified(8, QLatin1Char('0')));
}

} // namespace

void sweepStoppedLayings(const QFileInfo &target)
{
    const QRegularExpression laying(QStringLiteral("^%1\\.laying-([0-9]+)-[0-9a-f]{8}(-journal|-wal|-shm)?$")
                                               .arg(QRegularExpression::escape(target.fileName())));
    const QDir folder = target.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = laying.match(name);
        if (!match.hasMatch())
            continue;
        bool number = false;
        const qint64 process = match.captured(1).toLongLong(&number);
        if (number && process > 0 && process <= std::numeric_limits<pid_t>::max()
            && ::kill(pid_t(process), 0) != 0 && errno == ESRCH)
            QFile::remove(folder.absoluteFilePath(name));
    }
}

int layNew(const QFileInfo &info, const QString &target)
{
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
            reserve.setFileName(layingName(info.absoluteFilePath(), QCoreApplication::applicationPid(),
                                           QRandomGenerator::global()->generate()));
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
        data::removeDatabaseFiles(temporary);
        err() << QStringLiteral("建立数据库 %1 失败：%2").arg(QDir::toNativeSeparators(target), oneLine(*failure))
              << Qt::endl;
        return 1;
    }
    out() << QStringLiteral("已建立数据库：%1").arg(QDir::toNativeSeparators(target)) << Qt::endl;
    return 0;
}

} // namespace laydb
