/*
 * Profile dialogs of two kinds, each built for members or for employees. OwnProfile shows and
 * saves the logged-in person's row, which is found by the session's account on activation.
 * ProfileByKey takes a typed account, loads that row when the key box loses focus, and writes the
 * boxes back only to the row whose data they show. Both read rows through Adodc1 with findProfile,
 * check the required boxes on 修改 in a fixed order, and write a list of field values with
 * saveProfile, choosing the members' or the employees' table by their Kind.
 */
#include "Profiles.h"

#include "AccountStore.h"

#include "data/Connection.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"
#include "ui/RecordBrowser.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using accounts::Outcome;


// --- the own profile ------------------------------------------------------------------------

OwnProfile::OwnProfile(QWidget *parent, Kind kind)
    : accounts::ProfileForm(parent, kind == Kind::Member ? "FrmUserMemo" : "FrmAdminMemo",
                            kind == Kind::Member ? QStringLiteral("会员资料维护") : QStringLiteral("用户资料维护"),
                            QStringLiteral("修改(&D)"), 7800, kind == Kind::Member ? 4400 : 3900),
      m_kind(kind)
{
    using forms::PersonBox;
    // The motto row comes last in both layouts, and layOut puts it into the right column.
    const forms::PersonRow motto{PersonBox::Motto, "", QStringLiteral("人生格言："), "TxtUMemo"};
    if (kind == Kind::Member) {
        // A member sees card and level above the common rows; both are locked, and the save below
        // never writes them.
        layOut(QList<forms::PersonRow>{{PersonBox::Card, "", QStringLiteral("会员卡号："), "TxtCard"},
                                       {PersonBox::Level, "", QStringLiteral("当前等级："), "TxtDJ"}}
               + forms::memberRows(false) + QList<forms::PersonRow>{motto});
        TxtDJ = person().line(PersonBox::Level);
        ui::setLocked(TxtCard, QStringLiteral("会员帐号 不可编辑"));
        ui::setLocked(TxtDJ, QStringLiteral("会员等级 不可编辑"));
        // The locked boxes and the sex options come after 关闭 in the tab chain, so Tab runs through
        // the editable boxes first.
        ui::setTabChain({TxtUName, TxtUDanWei, TxtUDiZhi, TxtUMail, TxtUDianHua, TxtUMemo, CmdRegMe, CmdClose, TxtCard,
                     TxtDJ, OptionMan, OptionFemail});
    } else {
        // An employee has no card, level or unit, but has a mobile number instead.
        layOut({{PersonBox::Name, "", QStringLiteral("姓名："), "TxtUName"},
                {PersonBox::Sex, "", QStringLiteral("性别："), "OptionMan", "OptionFemail"},
                {PersonBox::Address, "", QStringLiteral("地址："), "TxtUDiZhi"},
                {PersonBox::Mail, "", QStringLiteral("E-mail："), "TxtUMail"},
                {PersonBox::Phone, "", QStringLiteral("电话："), "TxtUDianHua"},
                {PersonBox::Mobile, "", QStringLiteral("手机："), "TxtShouJi"},
                motto});
        TxtShouJi = person().line(PersonBox::Mobile);
        ui::setTabChain({TxtUName, TxtUDiZhi, TxtUMail, TxtUDianHua, TxtShouJi, TxtUMemo, CmdRegMe, CmdClose, OptionMan,
                     OptionFemail});
    }
    TxtUName->setFocus();
    connect(CmdRegMe, &QPushButton::clicked, this, &OwnProfile::CmdRegMe_Click);
}

// Reads the row on each activation, keyed by the session's account, and titles an employee's
// dialog with the session's role.
void OwnProfile::Form_Activate()
{
    const bool member = m_kind == Kind::Member;
    if (!member)
        setWindowTitle(Module1::UserShenFen + QStringLiteral("资料维护"));
    QSqlError error;
    switch (accounts::findProfile(Adodc1, member ? accounts::memberProfile() : accounts::employeeProfile(),
                                  Module1::UserID, error)) {
    case Outcome::Failed:
        ui::databaseError(this, QStringLiteral("打开数据库出错"), error);
        CmdRegMe->setEnabled(false);   // there is no row to write back
        return;
    // A missing row also disables 修改, with a different text per kind: a member is asked to log in
    // again, and an employee is told the data is lost.
    case Outcome::Missing:
        if (member)
            ui::warning(this, QStringLiteral("会员资料"), QStringLiteral("用户身份验证错！请重新登陆！"));
        else
            ui::warning(this, QStringLiteral("个人资料"), QStringLiteral("用户资料丢失！请与程序员联系！"));
        CmdRegMe->setEnabled(false);
        return;
    case Outcome::Done:
        break;
    }
    // m_key is set only after a successful read, and it is the key that CmdRegMe_Click writes to.
    m_key = Module1::UserID;
    QList<ui::FieldBox> boxes{{QStringLiteral("姓名"), TxtUName},
                              {QStringLiteral("地址"), TxtUDiZhi},
                              {QStringLiteral("电子邮件"), TxtUMail},
                              {QStringLiteral("电话"), TxtUDianHua},
                              {QStringLiteral("人生格言"), TxtUMemo}};
    // Members also show card, level and unit; employees show the mobile number.
    if (member)
        boxes << ui::FieldBox{QStringLiteral("会员卡号"), TxtCard} << ui::FieldBox{QStringLiteral("会员等级"), TxtDJ}
              << ui::FieldBox{QStringLiteral("单位"), TxtUDanWei};
    else
        boxes << ui::FieldBox{QStringLiteral("手机"), TxtShouJi};
    ui::showFields(Adodc1, boxes);
    ui::showSex(Adodc1, OptionMan, OptionFemail);
}

void OwnProfile::CmdRegMe_Click()
{
    const bool member = m_kind == Kind::Member;
    const QString title = QStringLiteral("个人资料");
    // The required boxes are checked in this order: name, unit (members only), then address. The
    // first empty one gets the focus.
    if (TxtUName->text().isEmpty()) {
        refuse(title, TxtUName, QStringLiteral("请填写你的姓名！"));
        return;
    }
    if (member && TxtUDanWei->text().isEmpty()) {
        refuse(title, TxtUDanWei, QStringLiteral("请填写你所在单位！"));
        return;
    }
    if (TxtUDiZhi->text().isEmpty()) {
        refuse(title, TxtUDiZhi, QStringLiteral("请填写你的地址！"));
        return;
    }
    // Mail, phone and motto are written through textOrDefault with 无, while the employee's mobile
    // is written as typed.
    const QString none = QStringLiteral("无");
    data::Values fields{{QStringLiteral("姓名"), TxtUName->text()},
                        {QStringLiteral("性别"), sexText()},
                        {QStringLiteral("地址"), TxtUDiZhi->text()},
                        {QStringLiteral("电子邮件"), accounts::textOrDefault(TxtUMail, none)},
                        {QStringLiteral("电话"), accounts::textOrDefault(TxtUDianHua, none)},
                        {QStringLiteral("人生格言"), accounts::textOrDefault(TxtUMemo, none)}};
    if (member)
        fields.append({QStringLiteral("单位"), TxtUDanWei->text()});
    else
        fields.append({QStringLiteral("手机"), TxtShouJi->text()});

    QSqlError error;
    switch (accounts::saveProfile(Adodc1, member ? accounts::memberProfile() : accounts::employeeProfile(), m_key,
                                  fields, error)) {
    case Outcome::Done:
        ui::information(this, title, QStringLiteral("个人资料修改成功！"));
        return;
    case Outcome::Missing:
        // A row that vanished after it was read becomes an error text, so it shares the failure
        // message below.
        error = QSqlError(QString(), data::vanishedRowMessage(), QSqlError::UnknownError);
        [[fallthrough]];
    case Outcome::Failed:
        // The row stays as it was; 修改 may be tried again.
        ui::warning(this, QStringLiteral("操作数据库出错"),
                    data::errorMessage(error) + QStringLiteral("\r\n个人资料修改失败！"));
        return;
    }
}

FrmUserMemo::FrmUserMemo(QWidget *parent)
    : OwnProfile(parent, Kind::Member)
{
}

FrmAdminMemo::FrmAdminMemo(QWidget *parent)
    : OwnProfile(parent, Kind::Employee)
{
}

// --- the profile by key ---------------------------------------------------------------------

ProfileByKey::ProfileByKey(QWidget *parent, Kind kind)
    : accounts::ProfileForm(parent, kind == Kind::Member ? "FrmChgHYMemo" : "FrmChgUserMemo",
                            kind == Kind::Member ? QStringLiteral("修改会员资料  请输入会员卡号")
                                                 : QStringLiteral("用户资料维护"),
                            QStringLiteral("修改(&D)"), 7800, 4200),
      m_kind(kind)
{
    using forms::PersonBox;
    const bool member = kind == Kind::Member;
    layOut(QList<forms::PersonRow>{{PersonBox::Card, "Label31",
                                    member ? QStringLiteral("会员帐(卡)号：") : QStringLiteral("员工帐号："), "TxtCard"}}
           + forms::memberRows(true, member ? QStringLiteral("单位：") : QStringLiteral("手机："))
           + QList<forms::PersonRow>{{PersonBox::Motto, "Label30", QStringLiteral("人生格言："), "TxtUMemo"}});
    TxtCard->setToolTip(member ? QStringLiteral("请输入会员帐号") : QStringLiteral("请输入员工帐号"));
    ui::setTabChain({TxtCard, TxtUName, TxtUDanWei, TxtUDiZhi, TxtUMail, TxtUDianHua, TxtUMemo, CmdRegMe, CmdClose,
                 OptionMan, OptionFemail});
    TxtCard->setFocus();

    // Leaving the key box loads that row, and the key loaded then is what a save writes to.
    ui::onLostFocus(TxtCard, [this] { TxtCard_LostFocus(); });
    connect(CmdRegMe, &QPushButton::clicked, this, &ProfileByKey::CmdRegMe_Click);
}

// Chooses the members' or the employees' table for every lookup and save of this dialog.
accounts::ProfileTable ProfileByKey::profile() const
{
    return m_kind == Kind::Member ? accounts::memberProfile() : accounts::employeeProfile();
}

// Empties the text boxes and puts the sex back to 男, so after a missing key no data of the
// previous person remains.
void ProfileByKey::clearBoxes()
{
    using forms::PersonBox;
    person().clear({PersonBox::Name, PersonBox::Address, PersonBox::Unit, PersonBox::Mail, PersonBox::Phone,
                    PersonBox::Motto});
    OptionMan->setChecked(true);
}

// Loads the row of the typed key into the boxes and records that key in m_loaded. On failure or a
// missing key, m_loaded is emptied, so a save cannot target the row shown before.
void ProfileByKey::TxtCard_LostFocus()
{
    const bool member = m_kind == Kind::Member;
    const QString key = TxtCard->text();
    // An empty key does nothing and keeps m_loaded as it was.
    if (key.isEmpty())
        return;
    QSqlError error;
    switch (accounts::findProfile(Adodc1, profile(), key, error)) {
    case Outcome::Failed:
        m_loaded.clear();
        ui::warning(this, member ? QStringLiteral("检索会员信息出错") : QStringLiteral("检索员工信息出错"),
                    data::errorMessage(error));
        return;
    case Outcome::Missing:
        m_loaded.clear();
        // OK empties the boxes and selects the key for retyping; Cancel closes the dialog.
        if (ui::message(this, ui::Icon::Information, ui::Buttons::OkCancel,
                        member ? QStringLiteral("更改会员资料") : QStringLiteral("更改员工资料"),
                        member ? QStringLiteral("该会员帐号不存在！") : QStringLiteral("该员工帐号不存在！"))
            != ui::Answer::Ok) {
            reject();
            return;
        }
        clearBoxes();
        ui::focusSelected(TxtCard);
        return;
    case Outcome::Done:
        break;
    }
    m_loaded = key;
    // For employees the third box reads the 手机 column, which matches its label.
    ui::showFields(Adodc1, {{QStringLiteral("姓名"), TxtUName},
                            {QStringLiteral("地址"), TxtUDiZhi},
                            {member ? QStringLiteral("单位") : QStringLiteral("手机"), TxtUDanWei},
                            {QStringLiteral("电子邮件"), TxtUMail},
                            {QStringLiteral("电话"), TxtUDianHua},
                            {QStringLiteral("人生格言"), TxtUMemo}});
    ui::showSex(Adodc1, OptionMan, OptionFemail);
}

void ProfileByKey::CmdRegMe_Click()
{
    const bool member = m_kind == Kind::Member;
    const QString title = member ? QStringLiteral("会员资料") : QStringLiteral("员工资料");
    const QString none = QStringLiteral("无");
    // The checks run as key, name, unit (members only), then address; for employees the 手机 box is
    // optional.
    if (TxtCard->text().isEmpty()) {
        refuse(title, TxtCard, member ? QStringLiteral("请填写会员卡号！") : QStringLiteral("请填写员工帐号！"));
        return;
    }
    if (TxtUName->text().isEmpty()) {
        refuse(title, TxtUName, member ? QStringLiteral("请填写会员的姓名！") : QStringLiteral("请填写员工的姓名！"));
        return;
    }
    if (member && TxtUDanWei->text().isEmpty()) {
        refuse(title, TxtUDanWei, QStringLiteral("请填写会员所在单位！"));
        return;
    }
    if (!member)
        accounts::textOrDefault(TxtUDanWei, none);
    if (TxtUDiZhi->text().isEmpty()) {
        refuse(title, TxtUDiZhi, member ? QStringLiteral("请填写会员的地址！") : QStringLiteral("请填写员工的地址！"));
        return;
    }
    // Mail, phone and motto pass through textOrDefault with 无 before the boxes are read below.
    accounts::textOrDefault(TxtUMail, none);
    accounts::textOrDefault(TxtUDianHua, none);
    accounts::textOrDefault(TxtUMemo, none);

    // The boxes belong to the row last shown. A key typed since, and not looked up yet, is
    // looked up now instead of written, so that one person's data never lands in another's row.
    QSqlError error;
    Outcome saved = Outcome::Missing;
    // For example, with the boxes showing A001 and A002 now typed: A002 is looked up. If it
    // exists, its row is loaded and nothing is written, so a second 修改 saves to A002. If it is
    // missing, the not-found warning below follows.
    if (m_loaded != TxtCard->text()) {
        saved = accounts::findProfile(Adodc1, profile(), TxtCard->text(), error);
        if (saved == Outcome::Done) {
            TxtCard_LostFocus();
            return;
        }
    } else {
        const data::Values fields{{QStringLiteral("姓名"), TxtUName->text()},
                                  {QStringLiteral("性别"), sexText()},
                                  {QStringLiteral("地址"), TxtUDiZhi->text()},
                                  {member ? QStringLiteral("单位") : QStringLiteral("手机"), TxtUDanWei->text()},
                                  {QStringLiteral("电子邮件"), TxtUMail->text()},
                                  {QStringLiteral("电话"), TxtUDianHua->text()},
                                  {QStringLiteral("人生格言"), TxtUMemo->toPlainText()}};
        // The write is keyed by m_loaded, which equals the typed key on this path.
        saved = accounts::saveProfile(Adodc1, profile(), m_loaded, fields, error);
    }
    // Failed comes either from the lookup or from the save, and it shows a generic text without
    // the engine's message.
    switch (saved) {
    case Outcome::Done:
        ui::information(this, QStringLiteral("修改成功"),
                        member ? QStringLiteral("会员资料修改成功！") : QStringLiteral("员工资料修改成功！"));
        return;
    case Outcome::Missing:
        ui::warning(this, member ? QStringLiteral("修改会员资料") : QStringLiteral("修改员工资料"),
                    member ? QStringLiteral("该会员帐号不存在！无法修改！") : QStringLiteral("该员工帐号不存在！无法修改！"));
        ui::focusSelected(TxtCard);
        return;
    case Outcome::Failed:
        ui::warning(this, QStringLiteral("操作失败"), QStringLiteral("操作失败，操作数据库发生错误！"));
        return;
    }
}

// Edits members' profiles by card number.
FrmChgHYMemo::FrmChgHYMemo(QWidget *parent)
    : ProfileByKey(parent, Kind::Member)
{
}

// Edits employees' profiles by account.
FrmChgUserMemo::FrmChgUserMemo(QWidget *parent)
    : ProfileByKey(parent, Kind::Employee)
{
}
