/*
 * Lists the shop's tables and builds the error for a file of another schema version, marked with a
 * native code of its own so that isSchemaVersionFailure() recognises it whatever its text.
 */
#include "Schema.h"

#include "ProgramFolder.h"

#include <QDir>

namespace data {

namespace {
// The native code of a shop file of another version of the schema.
const QString SchemaVersionCode = QStringLiteral("qlsw-schema-version");

// Where the lay tool lies in an installed program's folder.
QString layingTool()
{
    // The tool's path is made absolute under programFolder() and shown with the platform's
    // separators, so the user can type it as shown.
    return QDir::toNativeSeparators(QDir(programFolder()).absoluteFilePath(QStringLiteral(QLSW_LAYDB_INSTALLED)));
}
} // namespace

const QStringList &shopTables()
{
    static const QStringList names{
        QStringLiteral("Admin"), QStringLiteral("会员表"), QStringLiteral("员工表"), QStringLiteral("会员政策"),
        QStringLiteral("书店简介"), QStringLiteral("客户反馈"), QStringLiteral("供应商"), QStringLiteral("图书分类"),
        QStringLiteral("Book"), QStringLiteral("进书记录"), QStringLiteral("图书进价表"), QStringLiteral("售书记录"),
        QStringLiteral("退货记录")};
    return names;
}

QSqlError schemaVersionFailure(int version, const QString &file)
{
    const QString shown = QDir::toNativeSeparators(file);
    const QString text =
        version < SchemaVersion
            ? QStringLiteral("数据库文件“%1”的结构是旧版本的，本程序要用第 %2 版：请先运行“%3 %1”把它更新"
                             "（各表的数据保持原样），或重新运行 bash scripts/run.sh，然后再启动本程序。")
                  .arg(shown, QString::number(SchemaVersion), layingTool())
            : QStringLiteral("数据库文件“%1”的结构是较新版本（第 %2 版）的，本程序只认识到第 %3 版：请使用与之相配的新版程序。")
                  .arg(shown, QString::number(version), QString::number(SchemaVersion));
    return QSqlError(QStringLiteral("QSQLITE"), text, QSqlError::ConnectionError, SchemaVersionCode);
}

bool isSchemaVersionFailure(const QSqlError &error)
{
    return error.nativeErrorCode() == SchemaVersionCode;
}

} // namespace data
