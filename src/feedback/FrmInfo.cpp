#include "FrmInfo.h"

#include "Feedback.h"

#include "data/DataSource.h"
#include "platform/Clock.h"
#include "session/Session.h"
#include "ui/DialogChain.h"
#include "ui/Messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

FrmInfo::FrmInfo(QWidget *parent)
    : FeedbackForm(parent, "FrmInfo", QStringLiteral("反馈信息管理"), QStringLiteral("客户反馈信息"),
                   QStringLiteral("信息管理"))
{
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmInfo::CmdUpdate_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &FrmInfo::CmdDelete_Click);
}

void FrmInfo::setAddingState(bool adding)
{
    CmdUpdate->setEnabled(!adding);
    CmdDelete->setEnabled(!adding);
}

void FrmInfo::CmdUpdate_Click()
{
    if (!checkBoxes())
        return;
    const std::optional<qint64> key = shownKey();
    if (!key) {
        showDatabaseError(QSqlError(QString(), data::vanishedRowMessage(), QSqlError::StatementError));
        return;
    }
    // The boxes stay as they are: 身份 shows the role it showed until the row is shown again.
    if (QSqlError e = feedback::update(*Adodc1, *key, entry(), Module1::UserShenFen, platform::now());
        e.isValid()) {
        showDatabaseError(e);
        return;
    }
    ui::information(this, QStringLiteral("信息反馈"), QStringLiteral("当前记录修改成功！"));
}

void FrmInfo::CmdDelete_Click()
{
    if (!ui::askYesNo(this, QStringLiteral("信息管理"), QStringLiteral("你确定要删除该留言吗？")))
        return;
    const std::optional<qint64> key = shownKey();
    if (!key) {
        showDatabaseError(QSqlError(QString(), data::vanishedRowMessage(), QSqlError::StatementError));
        return;
    }
    if (QSqlError e = feedback::remove(*Adodc1, *key); e.isValid()) {
        showDatabaseError(e);
        return;
    }
    showAfterDelete();
}

FrmUserInfo::FrmUserInfo(QWidget *parent)
    : FeedbackForm(parent, "FrmUserInfo", QStringLiteral("反馈信息"), QStringLiteral("反馈信息"),
                   QStringLiteral("导航按钮"))
{
    lockBoxes(true);
    CmdUpdate->setEnabled(false);
    CmdDelete->setEnabled(false);
}

void FrmUserInfo::lockBoxes(bool locked)
{
    for (QLineEdit *box : {TxtName, TxtDanWei, TxtDiZhi, TxtEmail})
        box->setReadOnly(locked);
    TxtInfo->setReadOnly(locked);
}

void FrmUserInfo::setAddingState(bool adding)
{
    lockBoxes(!adding);
}

namespace feedback {

namespace {
template<class Dialog>
void openDialog(QWidget *parent)
{
    Dialog dialog(parent);
    if (!dialog.load())
        return;
    ui::execDialog(dialog);
}
} // namespace

void openFeedbackManager(QWidget *parent)
{
    openDialog<FrmInfo>(parent);
}

void openUserFeedback(QWidget *parent)
{
    openDialog<FrmUserInfo>(parent);
}

} // namespace feedback
