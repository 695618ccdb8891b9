/*
 * Builds the shop-profile tab: one frame with the shop's name and introduction, one frame of seven
 * labelled contact boxes, and an update button that only the editor variant gets. Entering the tab
 * lays it out in two parts, connects the tab's own data source and reads the nine profile values
 * into the boxes. The button checks the boxes and writes them back through that same source, so an
 * update depends on an earlier entry having pointed the source at the profile table.
 */
#include "ProfileTab.h"

#include "ShopProfileStore.h"

#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

ProfileTab::ProfileTab(TabHost &host, const Variant &variant)
    : WorkspaceTab(host, 4)
    , m_variant(variant)
    , m_source(std::make_unique<data::DataSource>())
{
    workspace::Placement &p = placement();
    Frame5 = makeFrame(page(), "Frame5", QStringLiteral("书店简介"));
    Frame6 = makeFrame(page(), "Frame6", QStringLiteral("联系方式"));
    TxtShopName = p.make<QLineEdit>(Frame5, "TxtShopName");
    TxtShopName->setFont(QFont(QStringLiteral("宋体"), 12));
    TxtShopJianJie = ui::memo(Frame5, "TxtShopJianJie", true);
    p.add(TxtShopJianJie);
    // The frame's two boxes have no label: a screen reader calls each by what it holds, not both
    // by the frame's caption.
    TxtShopName->setAccessibleName(QStringLiteral("书店名称"));
    TxtShopJianJie->setAccessibleName(QStringLiteral("书店简介"));

    // The labels, the captions and contactBoxes below share one order, index for index, so
    // changing the order of one list alone would tie a label to the wrong box.
    const char *const labels[7] = {"Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20"};
    const QString captions[7] = {QStringLiteral("电话:"),     QStringLiteral("手机:"),     QStringLiteral("E-mail:"),
                                 QStringLiteral("书店网址:"), QStringLiteral("书店地址:"), QStringLiteral("联系人:"),
                                 QStringLiteral("其他:")};
    QLabel *contactLabels[7];
    for (int i = 0; i < 7; ++i)
        contactLabels[i] = makeLabel(Frame6, labels[i], captions[i]);
    TxtDianHua = p.make<QLineEdit>(Frame6, "TxtDianHua");
    TxtShouJi = p.make<QLineEdit>(Frame6, "TxtShouJi");
    TxtMail = p.make<QLineEdit>(Frame6, "TxtMail");
    TxtShopWeb = p.make<QLineEdit>(Frame6, "TxtShopWeb");
    TxtShopDiZhi = p.make<QLineEdit>(Frame6, "TxtShopDiZhi");
    TxtLianXiRen = p.make<QLineEdit>(Frame6, "TxtLianXiRen");
    TxtQiT = ui::memo(Frame6, "TxtQiT", false);
    p.add(TxtQiT);
    // This order puts the web box before the address box, unlike the order in which enter() fills
    // the boxes.
    const QList<QWidget *> contactBoxes{TxtDianHua, TxtShouJi, TxtMail, TxtShopWeb, TxtShopDiZhi, TxtLianXiRen, TxtQiT};
    for (int i = 0; i < 7; ++i)
        ui::nameBy(contactLabels[i], contactBoxes[i]);

    // One flag locks all nine boxes, so a non-editor sees the same boxes read-only.
    const bool locked = !m_variant.editor;
    for (QLineEdit *box : {TxtShopName, TxtDianHua, TxtShouJi, TxtMail, TxtShopWeb, TxtShopDiZhi, TxtLianXiRen})
        box->setReadOnly(locked);
    TxtShopJianJie->setReadOnly(locked);
    TxtQiT->setReadOnly(locked);
    if (m_variant.editor) {
        CmdSet = makeButton(Frame6, "CmdSet", QStringLiteral("确认更新(&U)"));
        // With window() as the connection's context, the slot is dropped when the window is
        // destroyed.
        QObject::connect(CmdSet, &QPushButton::clicked, window(), [this] { CmdSet_Click(); });
    }
}

bool ProfileTab::enter()
{
    layOutPart(layout::Part::First);
    if (m_variant.statusBeforeRead)
        writeStatus(m_variant.status);
    layOutPart(layout::Part::Second);
    QStringList values;
    // Either error stops the loader with false and leaves the boxes as they were; the read is not
    // tried when the connection fails.
    if (showsError(connected(*m_source)) || showsError(profile::load(*m_source, values)))
        return false;
    // This order matches profile::columns() index for index; entries 1 and 8 are QPlainTextEdit
    // and the rest are QLineEdit.
    QWidget *boxes[9] = {TxtShopName, TxtShopJianJie, TxtDianHua, TxtShouJi, TxtMail,
                         TxtLianXiRen, TxtShopDiZhi, TxtShopWeb, TxtQiT};
    for (int i = 0; i < 9; ++i) {
        // qobject_cast gives null for the two QPlainTextEdit boxes, which then take the else
        // branch.
        if (auto *line = qobject_cast<QLineEdit *>(boxes[i]))
            line->setText(values.at(i));
        else
            static_cast<QPlainTextEdit *>(boxes[i])->setPlainText(values.at(i));
    }
    if (!m_variant.statusBeforeRead)
        writeStatus(m_variant.status);
    return true;
}

void ProfileTab::CmdSet_Click()
{
    const QString title = QStringLiteral("书店简介");
    // refuse returns void, so `return refuse(...)` warns, focuses the empty box and ends the click
    // without writing anything.
    auto refuse = [&](QWidget *box, const QString &message) {
        ui::warning(window(), title, message);
        box->setFocus();
    };
    // An empty optional box gets the placeholder written into it, so the placeholder shows in the
    // box and is saved.
    auto fillDefault = [](QLineEdit *box) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("无"));
    };
    if (TxtShopName->text().isEmpty())
        return refuse(TxtShopName, QStringLiteral("请输入您的书店名称！"));
    if (TxtShopJianJie->toPlainText().isEmpty())
        return refuse(TxtShopJianJie, QStringLiteral("请输入您的书店简介！"));
    if (TxtDianHua->text().isEmpty())
        return refuse(TxtDianHua, QStringLiteral("请输入您的电话！"));
    // The checks run top to bottom and stop at the first empty required box; defaults filled
    // before that stop stay in place. For example, with an empty contact box, mobile and mail
    // already hold the placeholder when the warning shows.
    fillDefault(TxtShouJi);
    fillDefault(TxtMail);
    if (TxtLianXiRen->text().isEmpty())
        return refuse(TxtLianXiRen, QStringLiteral("请输入书店的联系人！"));
    if (TxtShopDiZhi->text().isEmpty())
        return refuse(TxtShopDiZhi, QStringLiteral("请输入您的书店地址！"));
    fillDefault(TxtShopWeb);
    if (TxtQiT->toPlainText().isEmpty())
        TxtQiT->setPlainText(QStringLiteral("无"));

    const QStringList values{TxtShopName->text(),  TxtShopJianJie->toPlainText(), TxtDianHua->text(),
                             TxtShouJi->text(),    TxtMail->text(),               TxtLianXiRen->text(),
                             TxtShopDiZhi->text(), TxtShopWeb->text(),            TxtQiT->toPlainText()};
    // update refuses unless the source still points at the profile table, which the load in
    // enter() sets; on any error no success message is shown.
    if (showsError(connected(*m_source)) || showsError(profile::update(*m_source, values)))
        return;
    ui::information(window(), title, QStringLiteral("书店简介更新成功！"));
}
