#include "FeedbackForm.h"

#include "data/Connection.h"
#include "platform/Clock.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/Messages.h"
#include "ui/RecordBrowser.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString AddCaption = QStringLiteral("添加");
const QString ConfirmCaption = QStringLiteral("确定");
const QString EntryTitle = QStringLiteral("信息反馈");

// The buttons stand in one row, `index` from the left.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int index)
{
    return ui::button(parent, name, caption, 135 + index * 975, 330, 900, 375);
}

// Rows of the record frame, from the top, and where its boxes begin.
constexpr int RowTop[] = {360, 840, 1320, 1800, 2280, 2760};
constexpr int LabelLeft = 240;
constexpr int BoxLeft = 1080;
constexpr int BoxWidth = 2400, BoxHeight = 330;

} // namespace

FeedbackForm::FeedbackForm(QWidget *parent, const char *name, const QString &caption,
                           const QString &recordFrame, const QString &buttonFrame)
    : ui::DataDialog(parent, name, caption, 8295, 4515)
{
    Frame1 = ui::frame(this, "Frame1", recordFrame, 120, 60, 8055, 3360);
    TxtName = ui::lineEdit(Frame1, "TxtName", BoxLeft, RowTop[0], BoxWidth, BoxHeight);
    Label1 = ui::label(Frame1, QStringLiteral("姓名："), TxtName, LabelLeft, RowTop[0], "Label1");
    SexMan = ui::option(Frame1, "SexMan", QStringLiteral("男"), BoxLeft, RowTop[1], 735, BoxHeight);
    SexFemail = ui::option(Frame1, "SexFemail", QStringLiteral("女"), BoxLeft + 960, RowTop[1], 735, BoxHeight);
    SexMan->setChecked(true);
    Label2 = ui::label(Frame1, QStringLiteral("性别："), SexMan, LabelLeft, RowTop[1], "Label2");
    TxtShenFen = ui::lineEdit(Frame1, "TxtShenFen", BoxLeft, RowTop[2], BoxWidth, BoxHeight);
    ui::setLocked(TxtShenFen, QStringLiteral("用户身份 不可编辑"));
    Label6 = ui::label(Frame1, QStringLiteral("身份："), TxtShenFen, LabelLeft, RowTop[2], "Label6");
    TxtDanWei = ui::lineEdit(Frame1, "TxtDanWei", BoxLeft, RowTop[3], BoxWidth, BoxHeight);
    Label3 = ui::label(Frame1, QStringLiteral("单位："), TxtDanWei, LabelLeft, RowTop[3], "Label3");
    TxtDiZhi = ui::lineEdit(Frame1, "TxtDiZhi", BoxLeft, RowTop[4], BoxWidth, BoxHeight);
    Label4 = ui::label(Frame1, QStringLiteral("地址："), TxtDiZhi, LabelLeft, RowTop[4], "Label4");
    TxtEmail = ui::lineEdit(Frame1, "TxtEmail", BoxLeft, RowTop[5], BoxWidth, BoxHeight);
    Label5 = ui::label(Frame1, QStringLiteral("E-mail："), TxtEmail, LabelLeft, RowTop[5], "Label5");
    TxtInfo = ui::memo(Frame1, "TxtInfo", 3720, 660, 4155, RowTop[5] + BoxHeight - 660, true);
    Label7 = ui::label(Frame1, QStringLiteral("反馈信息："), TxtInfo, 3720, RowTop[0], "Label7");

    Frame2 = ui::frame(this, "Frame2", buttonFrame, 120, 3540, 8055, 855);
    CmdFirst = button(Frame2, "CmdFirst", QStringLiteral("第一条"), 0);
    CmdUp = button(Frame2, "CmdUp", QStringLiteral("上一条"), 1);
    CmdNext = button(Frame2, "CmdNext", QStringLiteral("下一条"), 2);
    CmdLast = button(Frame2, "CmdLast", QStringLiteral("末一条"), 3);
    CmdNew = button(Frame2, "CmdNew", AddCaption, 4);
    CmdUpdate = button(Frame2, "CmdUpdate", QStringLiteral("修改"), 5);
    CmdDelete = button(Frame2, "CmdDelete", QStringLiteral("删除"), 6);
    CmdClose = button(Frame2, "CmdClose", QStringLiteral("关闭"), 7);
    setCancelButton(CmdClose);

    ui::setTabChain({TxtName, SexMan, SexFemail, TxtShenFen, TxtDanWei, TxtDiZhi, TxtEmail, TxtInfo, CmdFirst, CmdUp,
                     CmdNext, CmdLast, CmdNew, CmdUpdate, CmdDelete, CmdClose});
    TxtName->setFocus();

    connect(CmdNew, &QPushButton::clicked, this, &FeedbackForm::CmdNew_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FeedbackForm::CmdClose_Click);

    Adodc1 = makeSource("Adodc1");
    m_browser = new ui::RecordBrowser(*Adodc1, this);
    ui::connectBrowserButtons(*m_browser, CmdFirst, CmdUp, CmdNext, CmdLast);
    connect(m_browser, &ui::RecordBrowser::showRow, this, &FeedbackForm::showCurrentRow);
}

// The whole feedback store, for the dialog's life.
bool FeedbackForm::Form_Load()
{
    return !feedback::open(*Adodc1).isValid();
}

bool FeedbackForm::isAdding() const
{
    return CmdNew->text() == ConfirmCaption;
}

void FeedbackForm::Form_Activate()
{
    if (m_browser->activate() != ui::RecordBrowser::Activation::Empty)
        return;
    ui::information(this, QStringLiteral("客户反馈"), QStringLiteral("当前没有客户反馈信息！"));
    addFirstStep();
}

void FeedbackForm::showCurrentRow()
{
    ui::showFields(*Adodc1, {{QStringLiteral("身份"), TxtShenFen},
                             {QStringLiteral("姓名"), TxtName},
                             {QStringLiteral("单位"), TxtDanWei},
                             {QStringLiteral("地址"), TxtDiZhi},
                             {QStringLiteral("电子邮件"), TxtEmail},
                             {QStringLiteral("反馈信息"), TxtInfo}});
    ui::showSex(*Adodc1, SexMan, SexFemail);
    m_shownKey = feedback::currentKey(*Adodc1);
}

void FeedbackForm::enableNavigation(bool enabled)
{
    for (QPushButton *b : {CmdFirst, CmdUp, CmdNext, CmdLast})
        b->setEnabled(enabled);
    // The browser's own states start afresh, so that its next move sets the buttons again.
    if (enabled)
        m_browser->reset();
}

void FeedbackForm::showAfterDelete()
{
    int rows = 0;
    if (const QSqlError e = Adodc1->countRows(rows); e.isValid()) {
        showDatabaseError(e);
        return;
    }
    if (rows == 0) {
        m_shownKey.reset();
        Form_Activate();
        return;
    }
    // Step onto the row after the deleted one from the row before it, both found from its key.
    if (const QSqlError e = Adodc1->movePrevious(); e.isValid()) {
        showDatabaseError(e);
        return;
    }
    m_browser->next();
}

void FeedbackForm::CmdNew_Click()
{
    if (isAdding())
        addSecondStep();
    else
        addFirstStep();
}

void FeedbackForm::addFirstStep()
{
    for (QLineEdit *box : {TxtName, TxtDanWei, TxtDiZhi, TxtEmail})
        box->clear();
    TxtInfo->clear();
    TxtShenFen->setText(Module1::UserShenFen);
    // The boxes show no stored row now: until a move shows one, 修改 has no row to write.
    m_shownKey.reset();
    CmdNew->setText(ConfirmCaption);
    enableNavigation(false);
    setAddingState(true);
}

bool FeedbackForm::checkBoxes()
{
    if (TxtName->text().isEmpty()) {
        ui::warning(this, EntryTitle, QStringLiteral("请输入你的姓名!"));
        TxtName->setFocus();
        return false;
    }
    for (QLineEdit *box : {TxtDanWei, TxtDiZhi, TxtEmail})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("未知"));
    if (TxtInfo->toPlainText().isEmpty()) {
        ui::warning(this, EntryTitle, QStringLiteral("请填写反馈信息!"));
        TxtInfo->setFocus();
        return false;
    }
    return true;
}

feedback::Entry FeedbackForm::entry() const
{
    return {TxtName->text(), SexMan->isChecked(), TxtDanWei->text(), TxtDiZhi->text(), TxtEmail->text(),
            TxtInfo->toPlainText()};
}

void FeedbackForm::showDatabaseError(const QSqlError &error)
{
    ui::warning(this, QStringLiteral("数据库错误"), data::errorMessage(error));
}

void FeedbackForm::addSecondStep()
{
    if (!checkBoxes())
        return;
    if (QSqlError e = feedback::append(*Adodc1, entry(), Module1::UserShenFen, platform::now()); e.isValid()) {
        showDatabaseError(e);
        return;
    }
    ui::information(this, EntryTitle, QStringLiteral("感谢你的意见或建议！"));
    CmdNew->setText(AddCaption);
    enableNavigation(true);
    setAddingState(false);
    m_browser->last();
}

void FeedbackForm::CmdClose_Click()
{
    reject();
}
