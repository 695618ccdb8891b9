#include "Module1.h"

#include "FrmLogIn.h"
#include "FrmMain.h"

#include "data/Lookup.h"
#include "data/Password.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QSqlRecord>

namespace Module1 {

void UserLogIn(const QString &account, const QString &password)
{
    ui::WaitCursor hourglass;
    QWidget *dialog = FrmLogIn::instance();

    // The look-up opens the file read-only, runs its one query and closes it again.
    const data::LookupResult found = data::readOnlyLookup(
        QStringLiteral("SELECT 用户密码, 用户身份 FROM Admin WHERE 用户ID = ?"), {account});
    if (!found.ok && found.wrongSchema) {
        // The program never changes the schema: the message names the tool that does, and
        // nothing after the login could work on this file.
        hourglass.restore();
        ui::warning(dialog, QStringLiteral("打开数据库出错"), found.error);
        IsLogIn = false;
        EndProgram(DatabaseFailureStatus);
        return;
    }
    if (!found.ok) {
        hourglass.restore();
        ui::warning(dialog, QStringLiteral("登陆错误"), found.error);
        IsLogIn = false;
        return;
    }

    const bool matched = found.rows > 0
                         && data::password::verify(found.first.value(QStringLiteral("用户密码")).toString(), password);
    if (!matched) {
        IsLogIn = false;
        hourglass.restore();
        ui::warning(dialog, QStringLiteral("登陆失败"), QStringLiteral("用户名或密码错误！请重新输入！"));
        return;
    }

    const QVariant role = found.first.value(QStringLiteral("用户身份"));
    if (role.isNull()) {
        hourglass.restore();
        // The engine's own wording for a field that holds no value where a text is needed.
        ui::warning(dialog, QStringLiteral("登陆错误"), QStringLiteral("无效使用 Null"));
        IsLogIn = false;
        return;
    }
    UserShenFen = role.toString();

    // The main window is open and shown before the login dialog closes, so a window of the
    // program is open at every moment. From here on the login is complete: nothing that follows
    // goes back to the login dialog.
    FrmMain::open();
    FrmLogIn::closeIfOpen();
    IsLogIn = true;
    UserID = account;
    hourglass.restore();
}

void UserLogOff()
{
    if (!ui::askOkCancel(FrmMain::instance(), QStringLiteral("注销当前用户"), QStringLiteral("你确定要注销吗？")))
        return;
    // Closing the main window is log off: its close handling takes the steps, once.
    if (FrmMain *main = FrmMain::instance())
        main->close();
    else
        FrmMain::returnToLogIn();
}

void ExitSystem()
{
    if (!ui::askOkCancel(FrmMain::instance(), QStringLiteral("退出系统"), QStringLiteral("你确定要退出吗？")))
        return;
    // The workspace and the main window close quietly: the login dialog never shows on the way out.
    EndProgram();
}

void installWindowCloser()
{
    setWindowCloser([] {
        FrmLogIn::closeIfOpen();
        FrmMain::closeQuietly();
    });
}

} // namespace Module1
