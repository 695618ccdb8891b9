// qlsw-laydb <file>: lays a new shop database from the SQL compiled into this tool (Lay.h), or
// brings an existing shop database of an earlier version of the schema up to date (Upgrade.h).
// Every outcome is said in one line.

#include "Lay.h"
#include "Steps.h"
#include "Upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

namespace {

int lay(const QString &target)
{
    const QFileInfo info(target);
    if (QFileInfo(info.absolutePath()).isWritable())
        laydb::sweepStoppedLayings(info);
    if (info.exists() || info.isSymLink()) {
        const laydb::Outcome outcome = laydb::updateExisting(info, QDir::toNativeSeparators(target));
        (outcome.status == 0 ? laydb::out() : laydb::err()) << outcome.line << Qt::endl;
        return outcome.status;
    }
    return laydb::layNew(info, target);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A failure is said in the tool's one line, with the engine's words; the data layer's own
    // log of it would only say it twice.
    QLoggingCategory::setFilterRules(QStringLiteral("qlsw.db.warning=false"));
    const QStringList args = QCoreApplication::arguments();
    const QString usage = QStringLiteral("用法：qlsw-laydb <数据库文件>\n"
                                         "文件不存在时建立新的书店数据库；管理员 admin 的初始密码取自环境变量 "
                                         "QLSW_ADMIN_PASSWORD（未设置时为 admin）。\n"
                                         "文件已存在时，把旧版本的书店数据库更新到本版本的结构，各表的数据保持原样；"
                                         "已是本版本的文件保持原样。");
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        laydb::out() << usage << Qt::endl;
        return 0;
    }
    // An option is never taken for a file name: a file named "-x" is given as "./-x".
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        laydb::err() << usage << Qt::endl;
        return 2;
    }
    return lay(args[1]);
}
