#include "FeedbackForm.h"

#include "data/Connection.h"
#include "platform/Clock.h"
#include "session/Session.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/RecordBrowser.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString AddCaption = QStringLiteral("添加");
const QString ConfirmCaption = QStringLiteral("确定");
const QString EntryTitle = QStringLiteral("信息反馈");

template<class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *l = named(new QLabel(text, parent), name);
    l->adjustSize();
    l->move(ui::twipsX(left, parent), ui::twipsY(top, parent));
    return l;
}

QLineEdit *textBox(QWidget *parent, const char *name, int left, int top)
{
    auto *box = named(new QLineEdit(parent), name);
    ui::setGeometryTwips(box, left, top, 2400, 330);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int index)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    b->setDefault(false);
    ui::setGeometryTwips(b, 135 + index * 975, 330, 900, 375);
    return b;
}

// Rows of the record frame, from the top, and where its boxes begin.
constexpr int RowTop[] = {360, 840, 1320, 1800, 2280, 2760};
constexpr int LabelLeft = 240;
constexpr int BoxLeft = 1080;

} // namespace

FeedbackForm::FeedbackForm(QWidget *parent, const char *name, const QString &caption,
                           const QString &recordFrame, const QString &buttonFrame)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    ui::makeFixedDialog(this, 8295, 4515);

    Frame1 = named(new QGroupBox(recordFrame, this), "Frame1");
    ui::setGeometryTwips(Frame1, 120, 60, 8055, 3360);
    Label1 = label(Frame1, "Label1", QStringLiteral("姓名："), LabelLeft, RowTop[0] + 45);
    TxtName = textBox(Frame1, "TxtName", BoxLeft, RowTop[0]);
    Label2 = label(Frame1, "Label2", QStringLiteral("性别："), LabelLeft, RowTop[1] + 45);
    SexMan = named(new QRadioButton(QStringLiteral("男"), Frame1), "SexMan");
    SexFemail = named(new QRadioButton(QStringLiteral("女"), Frame1), "SexFemail");
    ui::setGeometryTwips(SexMan, BoxLeft, RowTop[1], 735, 330);
    ui::setGeometryTwips(SexFemail, BoxLeft + 960, RowTop[1], 735, 330);
    SexMan->setChecked(true);
    Label6 = label(Frame1, "Label6", QStringLiteral("身份："), LabelLeft, RowTop[2] + 45);
    TxtShenFen = textBox(Frame1, "TxtShenFen", BoxLeft, RowTop[2]);
    TxtShenFen->setReadOnly(true);
    TxtShenFen->setToolTip(QStringLiteral("用户身份 不可编辑"));
    Label3 = label(Frame1, "Label3", QStringLiteral("单位："), LabelLeft, RowTop[3] + 45);
    TxtDanWei = textBox(Frame1, "TxtDanWei", BoxLeft, RowTop[3]);
    Label4 = label(Frame1, "Label4", QStringLiteral("地址："), LabelLeft, RowTop[4] + 45);
    TxtDiZhi = textBox(Frame1, "TxtDiZhi", BoxLeft, RowTop[4]);
    Label5 = label(Frame1, "Label5", QStringLiteral("E-mail："), LabelLeft, RowTop[5] + 45);
    TxtEmail = textBox(Frame1, "TxtEmail", BoxLeft, RowTop[5]);
    Label7 = label(Frame1, "Label7", QStringLiteral("反馈信息："), 3720, RowTop[0] + 45);
    TxtInfo = named(new QPlainTextEdit(Frame1), "TxtInfo");
    TxtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtInfo->setTabChangesFocus(true);
    ui::setGeometryTwips(TxtInfo, 3720, 660, 4155, RowTop[5] + 330 - 660);

    Frame2 = named(new QGroupBox(buttonFrame, this), "Frame2");
    ui::setGeometryTwips(Frame2, 120, 3540, 8055, 855);
    CmdFirst = button(Frame2, "CmdFirst", QStringLiteral("第一条"), 0);
    CmdUp = button(Frame2, "CmdUp", QStringLiteral("上一条"), 1);
    CmdNext = button(Frame2, "CmdNext", QStringLiteral("下一条"), 2);
    CmdLast = button(Frame2, "CmdLast", QStringLiteral("末一条"), 3);
    CmdNew = button(Frame2, "CmdNew", AddCaption, 4);
    CmdUpdate = button(Frame2, "CmdUpdate", QStringLiteral("修改"), 5);
    CmdDelete = button(Frame2, "CmdDelete", QStringLiteral("删除"), 6);
    CmdClose = button(Frame2, "CmdClose", QStringLiteral("关闭"), 7);

    QWidget *order[] = {TxtName, SexMan, SexFemail, TxtShenFen, TxtDanWei, TxtDiZhi, TxtEmail, TxtInfo,
                        CmdFirst, CmdUp, CmdNext, CmdLast, CmdNew, CmdUpdate, CmdDelete, CmdClose};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    TxtName->setFocus();

    connect(CmdNew, &QPushButton::clicked, this, &FeedbackForm::CmdNew_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FeedbackForm::CmdClose_Click);

    // Load: the whole feedback store, for the dialog's life.
    Adodc1 = new data::DataSource(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    m_browser = new ui::RecordBrowser(*Adodc1, this);
    ui::connectBrowserButtons(*m_browser, CmdFirst, CmdUp, CmdNext, CmdLast);
    connect(m_browser, &ui::RecordBrowser::showRow, this, &FeedbackForm::showCurrentRow);
    if (feedback::open(*Adodc1).isValid()) {
        ui::warning(parent, QStringLiteral("打开数据库出错"), QStringLiteral("连接数据库失败!"));
        Module1::EndProgram();
        return;
    }
    m_loaded = true;
}

bool FeedbackForm::isAdding() const
{
    return CmdNew->text() == ConfirmCaption;
}

void FeedbackForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated || event->spontaneous() || !m_loaded)
        return;
    m_activated = true;
    // The activation runs once the dialog stands on the screen, so that its messages show over it.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            Form_Activate();
    });
}

void FeedbackForm::keyPressEvent(QKeyEvent *event)
{
    // Esc presses 关闭; Enter presses nothing, as no button is the default.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CmdClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FeedbackForm::Form_Activate()
{
    if (m_browser->activate())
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

void FeedbackForm::showAfterDelete(int deletedPosition)
{
    if (Adodc1->rowCount() == 0) {
        m_shownKey.reset();
        Form_Activate();
        return;
    }
    // The row after the deleted one now stands in its place: step onto it from the row before.
    Adodc1->moveTo(deletedPosition - 1);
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
