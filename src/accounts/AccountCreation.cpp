/*
 * Builds the member and employee creation dialogs on one ProfileForm. The constructor lays out the
 * rows, adding a role combo for employees. CmdRegMe_Click then checks the boxes in screen order,
 * fills optional boxes with 无, and asks whether the account is taken. It writes either a member
 * through createMember or an employee row with its login through createAccount. On success the
 * text boxes are cleared for the next entry; FrmRegMe and FrmNewUser only pick the kind.
 */
#include "AccountCreation.h"

#include "AccountChecks.h"
#include "AccountPairStore.h"
#include "AccountStore.h"

#include "data/DateText.h"
#include "platform/Clock.h"
#include "session/Logins.h"
#include "ui/Controls.h"
#include "ui/Messages.h"
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString RolePlaceholder = QStringLiteral("请选择员工身份");

// The current platform time in the stored text form; the employee row's 创建日期 uses it.
QString now()
{
    return data::storedTime(platform::now());
}
} // namespace

AccountCreation::AccountCreation(QWidget *parent, Kind kind)
    : accounts::ProfileForm(parent, kind == Kind::Member ? "FrmRegMe" : "FrmNewUser",
                            kind == Kind::Member ? QStringLiteral("创建会员帐号") : QStringLiteral("创建员工帐号"),
                            QStringLiteral("创建(&D)"), 7800, kind == Kind::Member ? 4200 : 4600),
      m_kind(kind)
{
    using forms::PersonBox;
    const bool member = kind == Kind::Member;

    // The left column from the top, then the right column, then the buttons.
    QList<forms::PersonRow> rows{
        {PersonBox::Card, "", member ? QStringLiteral("会员帐(卡)号：") : QStringLiteral("员工帐号："), "TxtCard"}};
    rows += forms::memberRows(false, member ? QStringLiteral("单位：") : QStringLiteral("手机："));
    // The insert index counts the card row at 0, so the role lands at the fourth place in the left
    // column.
    if (!member) {
        // The role stands between the sex and the mobile.
        ComboShenFen = ui::typedCombo(this, "ComboShenFen");
        ui::fillCombo(ComboShenFen, {logins::clerkRole(), logins::keeperRole()}, RolePlaceholder);
        rows.insert(3, {PersonBox::Own, "", QStringLiteral("员工身份："), "", "", ComboShenFen});
    }
    rows.append({PersonBox::Motto, "", QStringLiteral("人生格言："), "TxtUMemo"});
    layOut(rows);
    // The account text later becomes the login name as well, so it is held to the login length
    // limit.
    ui::limitCharacters(TxtCard, logins::MaxAccountLength);

    // The role combo joins the tab chain only when it exists, so for members the name box leads
    // straight to TxtUDanWei.
    QList<QWidget *> order{TxtCard, TxtUName};
    if (ComboShenFen)
        order << ComboShenFen;
    ui::setTabChain(order + QList<QWidget *>{TxtUDanWei, TxtUDiZhi, TxtUMail, TxtUDianHua, TxtUMemo, CmdRegMe, CmdClose,
                                         OptionMan, OptionFemail});
    TxtCard->setFocus();
    connect(CmdRegMe, &QPushButton::clicked, this, &AccountCreation::CmdRegMe_Click);
}

QString AccountCreation::refusalTitle() const
{
    return m_kind == Kind::Member ? QStringLiteral("会员注册") : QStringLiteral("创建员工帐号");
}

void AccountCreation::CmdRegMe_Click()
{
    const bool member = m_kind == Kind::Member;
    // Checks run top to bottom; the first empty required box is refused, takes the focus, and
    // nothing is written.
    if (TxtCard->text().isEmpty()) {
        refuse(refusalTitle(), TxtCard, member ? QStringLiteral("请填写会员卡号！") : QStringLiteral("请填写员工帐号！"));
        return;
    }
    if (TxtUName->text().isEmpty()) {
        refuse(refusalTitle(), TxtUName, member ? QStringLiteral("请填写会员的姓名！") : QStringLiteral("请填写员工的姓名！"));
        return;
    }
    if (member) {
        if (TxtUDanWei->text().isEmpty()) {
            refuse(refusalTitle(), TxtUDanWei, QStringLiteral("请填写会员所在单位！"));
            return;
        }
    } else {
        const QString role = ComboShenFen->currentText();
        // The placeholder text counts as no choice, as does an empty combo.
        if (role == RolePlaceholder || role.isEmpty()) {
            refuse(refusalTitle(), ComboShenFen, QStringLiteral("请选择员工的身份！"));
            return;
        }
        // Manager logins come only with the shop's database: one made here could never be deleted.
        if (role == logins::managerRole()) {
            refuse(refusalTitle(), ComboShenFen, QStringLiteral("不能创建经理帐号！请选择其他员工身份！"));
            return;
        }
        // For employees TxtUDanWei holds the mobile and is optional; an empty box is set to 无 and
        // stored that way. For members the same box is required.
        accounts::textOrDefault(TxtUDanWei, QStringLiteral("无"));
    }
    if (TxtUDiZhi->text().isEmpty()) {
        refuse(refusalTitle(), TxtUDiZhi, member ? QStringLiteral("请填写会员的地址！") : QStringLiteral("请填写员工的地址！"));
        return;
    }
    // Empty mail, phone and motto are written back into their boxes as 无, so none of these columns
    // gets an empty text.
    const QString none = QStringLiteral("无");
    accounts::textOrDefault(TxtUMail, none);
    accounts::textOrDefault(TxtUDianHua, none);
    accounts::textOrDefault(TxtUMemo, none);

    const QString account = TxtCard->text();
    // Only a free account goes on; any other answer ends the click with nothing written.
    if (!ui::keyIsFree(accounts::accountTaken(this, windowTitle(), account), this, refusalTitle(),
                       member ? QStringLiteral("这个会员卡号已经被注册！请另选一个！")
                              : QStringLiteral("这个员工帐号已经被注册！请另选一个！"),
                       TxtCard))
        return;

    const QString sex = sexText();
    QSqlError error;
    if (member) {
        error = accounts::createMember(Adodc1, {account, TxtUName->text(), sex, TxtUDanWei->text(), TxtUDiZhi->text(),
                                                TxtUMail->text(), TxtUDianHua->text(), TxtUMemo->toPlainText(),
                                                platform::now()});
    } else {
        // Only the employee path disables the button; both the failure and the success paths below
        // enable it again.
        CmdRegMe->setEnabled(false);
        const data::Values row{{QStringLiteral("员工帐号"), account},
                               {QStringLiteral("姓名"), TxtUName->text()},
                               {QStringLiteral("性别"), sex},
                               {QStringLiteral("地址"), TxtUDiZhi->text()},
                               {QStringLiteral("手机"), TxtUDanWei->text()},
                               {QStringLiteral("电子邮件"), TxtUMail->text()},
                               {QStringLiteral("电话"), TxtUDianHua->text()},
                               {QStringLiteral("人生格言"), TxtUMemo->toPlainText()},
                               {QStringLiteral("创建日期"), now()}};
        // The account is passed twice, which matches the rule that the first password is the
        // account itself.
        error = accounts::createAccount(Adodc1, accounts::employeeProfile(), row, account, account,
                                        ComboShenFen->currentText());
    }
    // Only a valid QSqlError counts as failure; the user sees a general message, not the engine's
    // text.
    if (error.isValid()) {
        ui::warning(this, QStringLiteral("注册失败"), QStringLiteral("注册失败，操作数据库发生错误！"));
        CmdRegMe->setEnabled(true);
        return;
    }

    const QString who = member ? QStringLiteral("会员") : QStringLiteral("员工");
    const QString what = member ? QStringLiteral("会员卡号") : QStringLiteral("员工帐号");
    ui::message(this, ui::Icon::Question, ui::Buttons::Ok, QStringLiteral("注册成功"),
                QStringLiteral("恭喜你，注册成功！\r\n%1的帐号和密码就是你填写的%2！\r\n请%1自行修改密码或立即修改密码。")
                    .arg(who, what));
    // Clears the text boxes but keeps the sex and role choices, so the open dialog is ready for
    // the next account.
    for (QLineEdit *box : {TxtCard, TxtUName, TxtUDanWei, TxtUDiZhi, TxtUMail, TxtUDianHua})
        box->clear();
    TxtUMemo->clear();
    CmdRegMe->setEnabled(true);
}

FrmRegMe::FrmRegMe(QWidget *parent)
    : AccountCreation(parent, Kind::Member)
{
}

FrmNewUser::FrmNewUser(QWidget *parent)
    : AccountCreation(parent, Kind::Employee)
{
}
