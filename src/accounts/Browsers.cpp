/*
 * One browser class serves both employees and members, chosen by People at construction. That
 * choice picks the object name, the captions, the labels, the table and the columns shown.
 * Form_Load points the data source at a table, and the record browser walks its rows and calls
 * showRow, which fills the boxes and remembers the row's account and, for employees, its role. 修改
 * and 删除 act on that remembered account through the account store, and 创建 hands the chain over to
 * the matching creation dialog. After a delete attempt, reopen reloads the table and runs the
 * activation again.
 */
#include "Browsers.h"

#include "AccountCreation.h"
#include "AccountStore.h"

#include "data/Connection.h"
#include "session/Logins.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using accounts::Outcome;

namespace {
const QString DatabaseError = QStringLiteral("数据库错误");
} // namespace

PersonBrowser::PersonBrowser(QWidget *parent, People people)
    : ui::DataDialog(parent, people == People::Employees ? "FrmUserAdmin" : "FrmHYMemo",
                              people == People::Employees ? QStringLiteral("员工资料管理与维护")
                                                          : QStringLiteral("会员资料管理与维护"),
                    8400, 5100),
      m_people(people)
{
    using namespace accounts;
    const bool members = people == People::Members;

    Frame1 = ui::frame(this, "Frame1", members ? QStringLiteral("会员信息") : QStringLiteral("员工信息"));
    Frame2 = ui::frame(this, "Frame2", QStringLiteral("信息管理"));

    TxtName = ui::lineEdit(Frame1, "TxtName");
    QWidget *sex = sexPair(Frame1, SexMan, "SexMan", SexFemail, "SexFemail");
    TxtShenFen = ui::lineEdit(Frame1, "TxtShenFen");
    TxtDianHua = ui::lineEdit(Frame1, "TxtDianHua");
    TxtDanWei = ui::lineEdit(Frame1, "TxtDanWei");
    TxtDiZhi = ui::lineEdit(Frame1, "TxtDiZhi");
    TxtEmail = ui::lineEdit(Frame1, "TxtEmail");
    TxtRQ = ui::lineEdit(Frame1, "TxtRQ");
    TxtInfo = ui::memo(Frame1, "TxtInfo", true);
    // The level or role and the date are shown but locked, because the update never writes them.
    ui::setLocked(TxtShenFen, members ? QStringLiteral("会员等级 不可编辑") : QStringLiteral("用户身份 不可编辑"));
    ui::setLocked(TxtRQ);

    auto *boxes = new QGridLayout(Frame1);
    const QList<QPair<QString, QWidget *>> rows{
        {QStringLiteral("姓名："), TxtName},
        {QStringLiteral("性别："), sex},
        {members ? QStringLiteral("等级：") : QStringLiteral("身份："), TxtShenFen},
        {QStringLiteral("电话："), TxtDianHua},
        {members ? QStringLiteral("单位：") : QStringLiteral("手机："), TxtDanWei},
        {QStringLiteral("地址："), TxtDiZhi},
        {QStringLiteral("E-mail："), TxtEmail},
        {members ? QStringLiteral("注册日期：") : QStringLiteral("创建日期："), TxtRQ},
    };
    // Each row puts its caption label, buddied to the box, right-aligned in column 0 and the box
    // in column 1. The motto's label sits in column 2 on row 0, and its box spans rows 1 to 7
    // (eight rows minus one).
    for (int r = 0; r < rows.size(); ++r) {
        boxes->addWidget(ui::label(Frame1, rows[r].first, rows[r].second), r, 0, Qt::AlignRight);
        boxes->addWidget(rows[r].second, r, 1);
    }
    boxes->addWidget(ui::label(Frame1, QStringLiteral("人生格言："), TxtInfo), 0, 2);
    boxes->addWidget(TxtInfo, 1, 2, int(rows.size()) - 1, 1);
    // Extra width is shared three parts to the boxes' column and two parts to the motto's column.
    boxes->setColumnStretch(1, 3);
    boxes->setColumnStretch(2, 2);

    CmdFirst = ui::button(Frame2, "CmdFirst", QStringLiteral("第一条"));
    CmdUp = ui::button(Frame2, "CmdUp", QStringLiteral("上一条"));
    CmdNext = ui::button(Frame2, "CmdNext", QStringLiteral("下一条"));
    CmdLast = ui::button(Frame2, "CmdLast", QStringLiteral("末一条"));
    CmdNew = ui::button(Frame2, "CmdNew", QStringLiteral("创建"));
    CmdUpdate = ui::button(Frame2, "CmdUpdate", QStringLiteral("修改"));
    CmdDelete = ui::button(Frame2, "CmdDelete", QStringLiteral("删除"));
    CmdClose = ui::button(Frame2, "CmdClose", QStringLiteral("关闭"));
    auto *buttons = new QHBoxLayout(Frame2);
    for (QPushButton *b : {CmdFirst, CmdUp, CmdNext, CmdLast, CmdNew, CmdUpdate, CmdDelete, CmdClose})
        buttons->addWidget(b);

    auto *page = new QVBoxLayout(this);
    page->addWidget(Frame1);
    page->addWidget(Frame2);

    ui::setTabChain({TxtName, SexMan, SexFemail, TxtShenFen, TxtDianHua, TxtDanWei, TxtDiZhi, TxtEmail, TxtRQ,
                     TxtInfo, CmdFirst, CmdUp, CmdNext, CmdLast, CmdNew, CmdUpdate, CmdDelete, CmdClose});
    TxtName->setFocus();
    // Esc presses 关闭, which rejects the dialog.
    setCancelButton(CmdClose);

    // The four navigation buttons drive the record browser, and every row change it reports
    // refills the boxes through showRow.
    ui::connectBrowserButtons(browser, CmdFirst, CmdUp, CmdNext, CmdLast);
    connect(&browser, &ui::RecordBrowser::showRow, this, &PersonBrowser::showRow);
    connect(CmdNew, &QPushButton::clicked, this, &PersonBrowser::CmdNew_Click);
    connect(CmdUpdate, &QPushButton::clicked, this, &PersonBrowser::CmdUpdate_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &PersonBrowser::CmdDelete_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The refusal of a login whose role is not of the people browsed (another person's login that
// shares the account).
QString PersonBrowser::notThisPeoplesLogin() const
{
    return m_people == People::Members ? QStringLiteral("该帐号不是会员帐号，不能删除！")
                                       : QStringLiteral("该帐号不是员工帐号，不能删除！");
}

QString PersonBrowser::title() const
{
    return m_people == People::Members ? QStringLiteral("会员信息") : QStringLiteral("员工信息");
}

bool PersonBrowser::Form_Load()
{
    // Answers false when the connection fails to open or the first refresh fails.
    if (Adodc1.open().isValid())
        return false;
    Adodc1.setTable(m_people == People::Members ? QStringLiteral("会员表") : QStringLiteral("员工信息"));
    return !Adodc1.refresh().isValid();
}

void PersonBrowser::showRow()
{
    const bool members = m_people == People::Members;
    ui::showFields(Adodc1, {{members ? QStringLiteral("会员等级") : QStringLiteral("用户身份"), TxtShenFen},
                            {QStringLiteral("姓名"), TxtName},
                            {members ? QStringLiteral("单位") : QStringLiteral("手机"), TxtDanWei},
                            {QStringLiteral("电话"), TxtDianHua},
                            {QStringLiteral("地址"), TxtDiZhi},
                            {QStringLiteral("电子邮件"), TxtEmail},
                            {QStringLiteral("人生格言"), TxtInfo},
                            {members ? QStringLiteral("注册日期") : QStringLiteral("创建日期"), TxtRQ, true}});
    ui::showSex(Adodc1, SexMan, SexFemail);
    // m_account keeps the key of the shown row for the later update and removal. The role is kept
    // only for employees, where the delete checks use it.
    if (members) {
        m_account = Adodc1.field(QStringLiteral("会员卡号"));
    } else {
        m_account = Adodc1.field(QStringLiteral("员工帐号"));
        m_role = Adodc1.field(QStringLiteral("用户身份"));
    }
}

void PersonBrowser::Form_Activate()
{
    activation();
}

// The first row, or the empty message and the way to create the first person; then, in the
// member browser, the warehouse keeper's read-only state.
void PersonBrowser::activation()
{
    const bool members = m_people == People::Members;
    // The read-only state applies only to the member browser, and only when the logged-in role is
    // the keeper role.
    const bool readOnly = members && Module1::UserShenFen == logins::keeperRole();
    if (browser.activate() == ui::RecordBrowser::Activation::Empty) {
        ui::information(this, title(), members ? QStringLiteral("当前没有会员信息！") : QStringLiteral("当前没有员工信息！"));
        if (!readOnly) {
            // CmdNew_Click accepts the dialog, so with an empty table every user except a keeper
            // goes straight to creation, and the return skips the rest.
            CmdNew_Click();
            return;
        }
    }
    if (readOnly) {
        CmdNew->setEnabled(false);
        CmdUpdate->setEnabled(false);
        CmdDelete->setEnabled(false);
    }
}

void PersonBrowser::CmdNew_Click()
{
    // The next chain step is set before accept(), so closing the browser leads to the creation
    // dialog for the same people.
    if (m_people == People::Members)
        goTo(ui::step<FrmRegMe>());
    else
        goTo(ui::step<FrmNewUser>());
    accept();
}

void PersonBrowser::CmdUpdate_Click()
{
    using accounts::textOrDefault;
    const bool members = m_people == People::Members;
    // An empty name is refused before anything is written; the other boxes are optional.
    if (TxtName->text().isEmpty()) {
        ui::warning(this, title(), members ? QStringLiteral("请输入会员的姓名!") : QStringLiteral("请输入员工的姓名!"));
        TxtName->setFocus();
        return;
    }
    const QString unknown = QStringLiteral("未知");
    const QString none = QStringLiteral("无");
    // Empty optional boxes are saved with a default: 未知 for the unit or mobile, the address and
    // the e-mail, and 无 for the motto and the phone. textOrDefault also writes the default into
    // the box, so the form shows what was stored.
    const QString danWei = textOrDefault(TxtDanWei, unknown);
    const QString diZhi = textOrDefault(TxtDiZhi, unknown);
    const QString email = textOrDefault(TxtEmail, unknown);
    const QString info = textOrDefault(TxtInfo, none);
    const QString dianHua = textOrDefault(TxtDianHua, none);

    // The date the row was created or registered stays as it was appended.
    const data::Values fields{{QStringLiteral("姓名"), TxtName->text()},
                              {QStringLiteral("性别"), SexMan->isChecked() ? QStringLiteral("男") : QStringLiteral("女")},
                              {members ? QStringLiteral("单位") : QStringLiteral("手机"), danWei},
                              {QStringLiteral("电话"), dianHua},
                              {QStringLiteral("地址"), diZhi},
                              {QStringLiteral("电子邮件"), email},
                              {QStringLiteral("人生格言"), info}};
    const accounts::ProfileTable row = members ? accounts::memberProfile()
                                               : accounts::ProfileTable{QStringLiteral("员工信息"), QStringLiteral("员工帐号")};
    QSqlError error;
    // Missing means no row holds m_account any more, so nothing was updated.
    switch (accounts::saveProfile(Adodc1, row, m_account, fields, error)) {
    case Outcome::Done:
        ui::information(this, title(), QStringLiteral("当前记录修改成功！"));
        return;
    case Outcome::Missing:
        ui::warning(this, DatabaseError, data::vanishedRowMessage());
        return;
    case Outcome::Failed:
        ui::databaseError(this, DatabaseError, error);
        return;
    }
}

void PersonBrowser::CmdDelete_Click()
{
    const bool members = m_people == People::Members;
    // Members pass three checks before the question. The guest account is refused without touching
    // the source. A card with sales is refused, and a failed search is reported. Both of those
    // reload the table, because findSales left Adodc1 set to the sales query.
    if (members) {
        if (m_account == logins::guestAccount()) {
            ui::warning(this, QStringLiteral("不可删除"), QStringLiteral("该帐号是游客帐号，不能删除！"));
            return;
        }
        QSqlError error;
        switch (accounts::findSales(Adodc1, m_account, error)) {
        case Outcome::Done:
            ui::warning(this, QStringLiteral("不可删除"), QStringLiteral("该会员有购书记录，不可以删除！"));
            reopen();
            return;
        case Outcome::Failed:
            ui::warning(this, QStringLiteral("检索错误"), QStringLiteral("检索失败！") + data::errorMessage(error));
            reopen();
            return;
        case Outcome::Missing:
            break;
        }
        // Answering no also reloads, since the sales query is still set.
        if (!ui::askYesNo(this, QStringLiteral("信息管理"), QStringLiteral("你确定要删除该会员帐号吗？"))) {
            reopen();
            return;
        }
    } else {
        // Employees are checked against the remembered role. The manager's login, and any role
        // loginRoleFits does not allow for employees, are refused before the source is touched, so
        // no reload is needed.
        if (m_role == logins::managerRole()) {
            ui::warning(this, QStringLiteral("删除错误"), QStringLiteral("你正在执行非法操作！不能删除经理帐号！"));
            return;
        }
        // A member's login that happens to share the account is no employee's.
        if (!accounts::loginRoleFits(accounts::employeeProfile(), m_role)) {
            ui::warning(this, QStringLiteral("删除错误"), notThisPeoplesLogin());
            return;
        }
        if (!ui::askYesNo(this, QStringLiteral("信息管理"), QStringLiteral("你确定要删除该员工帐号吗？")))
            return;
    }

    QSqlError error;
    using accounts::Removal;
    // removeAccountPair checks the rows and the role again inside its own unit, so a row removed
    // or changed since it was shown is still caught.
    switch (accounts::removeAccountPair(Adodc1, members ? accounts::memberProfile() : accounts::employeeProfile(),
                                        m_account, error)) {
    case Removal::Done:
        break;
    case Removal::Missing:
        ui::warning(this, QStringLiteral("删除帐号"),
                    members ? QStringLiteral("会员帐号不存在！无法删除！") : QStringLiteral("员工帐号不存在！无法删除！"));
        break;
    case Removal::WrongRole:
        ui::warning(this, members ? QStringLiteral("不可删除") : QStringLiteral("删除错误"), notThisPeoplesLogin());
        break;
    case Removal::Failed:
        ui::databaseError(this, DatabaseError, error);
        break;
    }
    // Every outcome, success included, ends with a reload, so the browser shows the table as it
    // now is.
    reopen();
}

// The whole row set again, and the window's activation.
void PersonBrowser::reopen()
{
    // Points the source from whatever query it was last set to back to the whole table. On failure
    // the error is shown and activation is skipped, so the boxes keep their last contents.
    Adodc1.setTable(m_people == People::Members ? QStringLiteral("会员表") : QStringLiteral("员工信息"));
    if (QSqlError e = Adodc1.refresh(); e.isValid()) {
        ui::databaseError(this, DatabaseError, e);
        return;
    }
    activation();
}

// The employees' browser; all of its behaviour is PersonBrowser's with People::Employees.
FrmUserAdmin::FrmUserAdmin(QWidget *parent)
    : PersonBrowser(parent, People::Employees)
{
}

// The members' browser; all of its behaviour is PersonBrowser's with People::Members.
FrmHYMemo::FrmHYMemo(QWidget *parent)
    : PersonBrowser(parent, People::Members)
{
}
