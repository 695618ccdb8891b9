/*
 * Builds the message shown for a database error: the engine's most specific text, with a plain
 * Chinese explanation of the common result codes put first.
 */
#include "EngineErrors.h"

#include <sqlite3.h>

namespace data {

namespace {
QString engineWords(const QSqlError &error)
{
    // The database's text comes before the driver's, and the general text is used only when both
    // are empty.
    if (!error.databaseText().isEmpty())
        return error.databaseText();
    if (!error.driverText().isEmpty())
        return error.driverText();
    return error.text();
}

// What the engine's primary result codes mean to the shop's staff.
QString plainWords(int code)
{
    switch (code) {
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("没有访问数据库的权限。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被另一个程序使用（已锁定），请稍后再试。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库是只读的，无法写入。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，或不是本系统的数据库。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满，数据库无法写入。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件：文件不存在或无法读取。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("数据不符合数据库的规则（例如编号已存在、引用的记录不存在或数值无效）。");
    // Other codes get no plain words, so errorMessage() shows the engine's words alone.
    default:
        return {};
    }
}
} // namespace

QString errorMessage(const QSqlError &error)
{
    const QString words = engineWords(error);
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // An extended result code keeps its primary code in its low byte.
    const QString plain = numeric ? plainWords(code & 0xff) : QString();
    if (plain.isEmpty())
        return words;
    return plain + QLatin1Char('\n') + words;
}

} // namespace data
