/*
 * Builds tab 3: the writer's boxes, the message box and the two buttons in Frame3, and DataGrid3
 * over the tab's own source in Frame4, which lists the 反馈信息 records. On entry the tab lays out,
 * points the source at the listing and reads it. A submit checks the name and the message, stores
 * a new record through feedback::append, rereads the listing when the source still shows it,
 * thanks the writer and clears the form.
 */
#include "FeedbackTab.h"

#include "GridListingQueries.h"

#include "feedback/FeedbackStore.h"
#include "platform/Clock.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

FeedbackTab::FeedbackTab(TabHost &host)
    : WorkspaceTab(host, 3)
    , m_source(std::make_unique<data::DataSource>())
{
    workspace::Placement &p = placement();
    Frame3 = makeFrame(page(), "Frame3", QStringLiteral("我的看法"));
    Frame4 = makeFrame(page(), "Frame4", QStringLiteral("反馈信息"));
    using forms::PersonBox;
    makePersonBoxes(m_person, Frame3,
                    {{PersonBox::Name, "Label8", QStringLiteral("姓名："), "TxtName"},
                     {PersonBox::Sex, "Label9", QStringLiteral("性别："), "SexMan", "SexFemail"},
                     {PersonBox::Unit, "Label10", QStringLiteral("单位："), "TxtDanWei"},
                     {PersonBox::Address, "Label11", QStringLiteral("地址："), "TxtDiZhi"},
                     {PersonBox::Mail, "Label12", QStringLiteral("E-mail："), "TxtEmail"}});
    // The pointers are copied out of m_person so the handlers reach each box by its own name.
    TxtName = m_person.line(PersonBox::Name);
    SexMan = m_person.man();
    SexFemail = m_person.woman();
    TxtDanWei = m_person.line(PersonBox::Unit);
    TxtDiZhi = m_person.line(PersonBox::Address);
    TxtEmail = m_person.line(PersonBox::Mail);
    QLabel *infoLabel = makeLabel(Frame3, "Label13", QStringLiteral("反馈信息："));
    TxtInfo = ui::memo(Frame3, "TxtInfo", true);
    // ui::memo makes the box outside p.make, so it is added to the placement by hand.
    p.add(TxtInfo);
    ui::nameBy(infoLabel, TxtInfo);
    CmdSubmit = makeButton(Frame3, "CmdSubmit", QStringLiteral("确 定(&D)"));
    CmdReset = makeButton(Frame3, "CmdReset", QStringLiteral("取 消(&C)"));
    DataGrid3 = makeGrid(Frame4, 3, *m_source);
    QObject::connect(CmdSubmit, &QPushButton::clicked, window(), [this] { CmdSubmit_Click(); });
    QObject::connect(CmdReset, &QPushButton::clicked, window(), [this] { CmdReset_Click(); });
}

bool FeedbackTab::enter()
{
    layOut();
    listings::feedback(*m_source);
    if (showsError(connected(*m_source)) || showsError(m_source->refresh()))
        return false;
    writeStatus(QStringLiteral("读者反馈信息"));
    return true;
}

void FeedbackTab::CmdSubmit_Click()
{
    const QString title = QStringLiteral("信息反馈");
    if (TxtName->text().isEmpty()) {
        ui::warning(window(), title, QStringLiteral("请输入你的姓名!"));
        TxtName->setFocus();
        return;
    }
    using forms::PersonBox;
    // Empty unit, address and mail boxes get 未知 before the message is checked, so they keep it
    // even when the message is missing.
    m_person.fillEmpty({PersonBox::Unit, PersonBox::Address, PersonBox::Mail}, QStringLiteral("未知"));
    if (TxtInfo->toPlainText().isEmpty()) {
        ui::warning(window(), title, QStringLiteral("请填写反馈信息!"));
        TxtInfo->setFocus();
        return;
    }
    feedback::Entry entry;
    entry.name = TxtName->text();
    // Only SexMan is read: an unchecked SexMan counts as not male, whichever other button is set.
    entry.male = SexMan->isChecked();
    entry.danWei = TxtDanWei->text();
    entry.diZhi = TxtDiZhi->text();
    entry.email = TxtEmail->text();
    entry.info = TxtInfo->toPlainText();
    // On a failed connection or append, the error is shown and the form keeps what was typed.
    if (showsError(connected(*m_source)) || showsError(feedback::append(*m_source, entry, Module1::UserShenFen, platform::now())))
        return;
    // The list shows the new record at once.
    if (listings::listsFeedback(*m_source))
        m_source->refresh();
    ui::information(window(), title, QStringLiteral("感谢你的意见或建议！"));
    CmdReset_Click();
}

void FeedbackTab::CmdReset_Click()
{
    using forms::PersonBox;
    // The sex buttons are not in the list and keep their choice.
    m_person.clear({PersonBox::Name, PersonBox::Unit, PersonBox::Address, PersonBox::Mail});
    TxtInfo->setPlainText(QString());
}
