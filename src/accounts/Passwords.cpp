/*
 * Dialogs that change a login's password. PasswordDialog builds the shared four boxes and two
 * buttons, checks the new password typed twice, and reports how a change ended. FrmChgPasswd
 * changes the logged-in account's own password and needs the old one. OthersPassword looks a typed
 * account up within its LoginScope and sets a new password without the old one. On a click of 修改
 * each dialog runs its checks in order and stops at the first refusal, then passes the account and
 * passwords to the accounts store through Adodc1; the store answers Done, Missing or Failed, and
 * reportChange turns that into a message and either empties or keeps the boxes.
 */
#include "Passwords.h"

#include "AccountChecks.h"

#include "data/Connection.h"
#include "session/Logins.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"
#include "ui/TextLimit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using accounts::LoginScope;
using accounts::Outcome;

namespace {
// Title of the empty, mismatch and length refusals and of the success message; the missing-account
// and database messages carry titles of their own.
const QString ChangeTitle = QStringLiteral("更改密码");
} // namespace

// Builds the layout shared by every password dialog; the subclass decides whether the old-password
// box hides its text and where the focus starts.
PasswordDialog::PasswordDialog(QWidget *parent, const char *name, const QString &caption,
                               const QString &accountLabel, const QString &oldLabel)
    : ui::DataDialog(parent, name, caption, 4800, 2900)
{
    using namespace accounts;
    TxtUserID = ui::lineEdit(this, "TxtUserID");
    TxtPasswd = ui::lineEdit(this, "TxtPasswd");
    TxtNewPasswd = ui::lineEdit(this, "TxtNewPasswd");
    TxtNewPasswdC = ui::lineEdit(this, "TxtNewPasswdC");
    // Only the two new-password boxes are hidden here. FrmChgPasswd also hides TxtPasswd, while
    // OthersPassword leaves it readable for its notice.
    ui::setPasswordEcho(TxtNewPasswd);
    ui::setPasswordEcho(TxtNewPasswdC);
    CmdChgPass = ui::button(this, "CmdChgPass", QStringLiteral("修改(&D)"));
    Command2 = ui::button(this, "Command2", QStringLiteral("关闭(&C)"));

    auto *grid = new QGridLayout;
    const QList<QPair<QString, QLineEdit *>> rows{{accountLabel, TxtUserID},
                                                  {oldLabel, TxtPasswd},
                                                  {QStringLiteral("新密码："), TxtNewPasswd},
                                                  {QStringLiteral("确认密码："), TxtNewPasswdC}};
    // Each row puts its label, right-aligned, in column 0 and its box in column 1 in list order,
    // so the account is on top and the confirmation at the bottom.
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(ui::label(this, rows[r].first, rows[r].second), r, 0, Qt::AlignRight);
        grid->addWidget(rows[r].second, r, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdChgPass);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(buttons);

    // Command2 serves both as the Esc button and as the plain close, and only rejects the dialog.
    setCancelButton(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    openSource(Adodc1);
}

// Empties the old and both new boxes and also drops the placeholder, so the notice left by an
// account lookup does not outlive a finished change.
void PasswordDialog::clearPasswords()
{
    TxtPasswd->clear();
    TxtPasswd->setPlaceholderText(QString());
    TxtNewPasswd->clear();
    TxtNewPasswdC->clear();
}

// The checks run in a fixed order and stop at the first refusal: empty, then mismatch, then
// length. For example, new "abc" with confirmation "abd" passes the empty check and is refused as
// a mismatch, which empties all three password boxes, so the old password must be typed again too.
bool PasswordDialog::newPasswordRefused(const QString &emptyText)
{
    if (TxtNewPasswd->text().isEmpty()) {
        ui::warning(this, ChangeTitle, emptyText);
        TxtNewPasswd->setFocus();
        return true;
    }
    if (TxtNewPasswd->text() != TxtNewPasswdC->text()) {
        ui::warning(this, ChangeTitle, QStringLiteral("密码输入不一致，请重试！"));
        clearPasswords();
        TxtPasswd->setFocus();
        return true;
    }
    // A password longer than the login box takes could never be typed there.
    if (ui::characterCount(TxtNewPasswd->text()) > logins::MaxPasswordLength) {
        ui::warning(this, ChangeTitle, accounts::passwordTooLongMessage());
        TxtNewPasswd->clear();
        TxtNewPasswdC->clear();
        TxtNewPasswd->setFocus();
        return true;
    }
    return false;
}

// Missing and Done both fall through to clearPasswords after their message; only Failed returns
// early and keeps the boxes.
void PasswordDialog::reportChange(accounts::Outcome outcome, const QSqlError &error, const QString &missingText)
{
    switch (outcome) {
    case Outcome::Missing:
        ui::warning(this, QStringLiteral("密码错误"), missingText);
        break;
    case Outcome::Done:
        ui::information(this, ChangeTitle, QStringLiteral("用户密码修改成功！请牢记！"));
        break;
    case Outcome::Failed:
        // The boxes keep their texts for another try.
        ui::warning(this, QStringLiteral("操作数据库出错"), data::errorMessage(error) + QStringLiteral("\r\n更改密码失败！"));
        return;
    }
    clearPasswords();
}

// --- the own password -----------------------------------------------------------------------

FrmChgPasswd::FrmChgPasswd(QWidget *parent)
    : PasswordDialog(parent, "FrmChgPasswd", QStringLiteral("修改用户密码"), QStringLiteral("用户帐号："),
                     QStringLiteral("旧密码："))
{
    // Here the old password is typed, so it is hidden like the new ones. The tab chain puts the
    // account box last because Form_Activate locks it.
    ui::setPasswordEcho(TxtPasswd);
    ui::setTabChain({TxtPasswd, TxtNewPasswd, TxtNewPasswdC, CmdChgPass, Command2, TxtUserID});
    TxtPasswd->setFocus();
    connect(CmdChgPass, &QPushButton::clicked, this, &FrmChgPasswd::CmdChgPass_Click);
}

void FrmChgPasswd::Form_Activate()
{
    // Refilled from the session's account on each activation and then locked, so the change can
    // only target the logged-in account.
    TxtUserID->setText(Module1::UserID);
    ui::setLocked(TxtUserID);
}

void FrmChgPasswd::CmdChgPass_Click()
{
    // The account is checked first although the session fills it; an empty session account is
    // refused here before any lookup.
    if (TxtUserID->text().isEmpty()) {
        ui::warning(this, ChangeTitle, QStringLiteral("请输入你的帐号！"));
        TxtUserID->setFocus();
        return;
    }
    if (TxtPasswd->text().isEmpty()) {
        ui::warning(this, ChangeTitle, QStringLiteral("请输入你的旧密码！"));
        TxtPasswd->setFocus();
        return;
    }
    if (newPasswordRefused(QStringLiteral("请输入你的新密码！")))
        return;
    // A failed check has said why; the boxes keep what is typed.
    const ui::Found login = accounts::loginExists(this, QStringLiteral("修改密码"), TxtUserID->text());
    // Only a definite No empties the password boxes; any other answer that is not a yes returns
    // with the boxes as typed.
    if (!ui::keyExists(login, this, ChangeTitle, QStringLiteral("该用户不存在！无法修改密码！"), nullptr)) {
        if (login == ui::Found::No)
            clearPasswords();
        return;
    }
    QSqlError error;
    // The old password goes along with the new one, and a Missing answer is reported with the
    // verification-error text below.
    const Outcome changed = accounts::changeOwnPassword(Adodc1, TxtUserID->text(), TxtPasswd->text(),
                                                        TxtNewPasswd->text(), error);
    reportChange(changed, error, QStringLiteral("用户密码验证错误！你无权修改密码！"));
}

// --- the passwords of others ----------------------------------------------------------------

OthersPassword::OthersPassword(QWidget *parent, LoginScope scope)
    : PasswordDialog(parent, scope == LoginScope::MembersOnly ? "FrmChgHYPasswd" : "FrmChgUserPasswd",
                     scope == LoginScope::MembersOnly ? QStringLiteral("修改、查看会员密码")
                                                      : QStringLiteral("修改、查看用户密码"),
                     scope == LoginScope::MembersOnly ? QStringLiteral("会员帐(卡)号：") : QStringLiteral("用户帐号："),
                     QStringLiteral("查看旧密码："))
    , m_scope(scope)
{
    // Unlike the own-password dialog, the focus starts in the account box, which is typed here.
    ui::setTabChain({TxtUserID, TxtPasswd, TxtNewPasswd, TxtNewPasswdC, CmdChgPass, Command2});
    TxtUserID->setFocus();
    // Leaving the account box runs the lookup. Only the all-logins scope also watches clicks in
    // TxtPasswd, so FrmChgHYPasswd never repeats a lookup that way.
    ui::onLostFocus(TxtUserID, [this] { TxtUserID_LostFocus(); });
    if (scope == LoginScope::Any)
        TxtPasswd->installEventFilter(this);
    connect(CmdChgPass, &QPushButton::clicked, this, &OthersPassword::CmdChgPass_Click);
}

bool OthersPassword::eventFilter(QObject *watched, QEvent *event)
{
    // A click in the password box looks the account up again.
    if (watched == TxtPasswd && event->type() == QEvent::MouseButtonRelease) {
        // Only a left-button release inside the box counts, so a drag that ends outside it starts
        // no lookup. The event is still passed on, so the box handles the click as usual.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && TxtPasswd->rect().contains(mouse->position().toPoint()))
            TxtUserID_LostFocus();
    }
    return PasswordDialog::eventFilter(watched, event);
}

void OthersPassword::TxtUserID_LostFocus()
{
    const bool members = m_scope == LoginScope::MembersOnly;
    // An empty account is ignored without a message; the refusal with a message comes on 修改.
    if (TxtUserID->text().isEmpty())
        return;
    QSqlError error;
    // The lookup is limited to m_scope, the same scope that the later setPassword uses.
    switch (accounts::findLogin(Adodc1, TxtUserID->text(), m_scope, error)) {
    case Outcome::Done:
        // The stored password is a hash: the box says so instead of showing it.
        TxtPasswd->clear();
        TxtPasswd->setPlaceholderText(QStringLiteral("密码已加密保存，不能查看"));
        return;
    case Outcome::Missing:
        // OK puts the focus back into the account box with its text selected for retyping; Cancel
        // closes the whole dialog.
        if (ui::message(this, ui::Icon::Information, ui::Buttons::OkCancel,
                        members ? QStringLiteral("更改会员密码") : QStringLiteral("更改用户密码"),
                        members ? QStringLiteral("该会员帐号不存在！") : QStringLiteral("该用户帐号不存在！"))
            == ui::Answer::Ok)
            ui::focusSelected(TxtUserID);
        else
            reject();
        return;
    case Outcome::Failed:
        // A failed lookup shows the engine's text and leaves every box as it is.
        ui::warning(this, members ? QStringLiteral("检索数据库出错") : QStringLiteral("打开数据库出错"),
                    data::errorMessage(error));
        return;
    }
}

void OthersPassword::CmdChgPass_Click()
{
    const bool members = m_scope == LoginScope::MembersOnly;
    if (TxtUserID->text().isEmpty()) {
        ui::warning(this, ChangeTitle, members ? QStringLiteral("请输入会员的帐号！") : QStringLiteral("请输入用户的帐号！"));
        TxtUserID->setFocus();
        return;
    }
    // No old password is asked for: once the new one passes its checks, it is set directly on the
    // account found within m_scope.
    if (newPasswordRefused(members ? QStringLiteral("请输入会员的新密码！") : QStringLiteral("请输入用户的新密码！")))
        return;
    QSqlError error;
    const Outcome changed = accounts::setPassword(Adodc1, TxtUserID->text(), m_scope, TxtNewPasswd->text(), error);
    reportChange(changed, error,
                 members ? QStringLiteral("该会员不存在！无法修改密码！") : QStringLiteral("该用户不存在！无法修改密码！"));
}

// Reaches members' logins only.
FrmChgHYPasswd::FrmChgHYPasswd(QWidget *parent)
    : OthersPassword(parent, LoginScope::MembersOnly)
{
}

// Reaches any login, and clicks in the old-password box repeat the lookup.
FrmChgUserPasswd::FrmChgUserPasswd(QWidget *parent)
    : OthersPassword(parent, LoginScope::Any)
{
}
