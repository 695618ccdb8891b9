#include "FrmLogIn.h"

#include "Module1.h"

#include "session/Logins.h"
#include "ui/AboutHelp.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/TextLimit.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<FrmLogIn> &openLogIn()
{
    static QPointer<FrmLogIn> dialog;
    return dialog;
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

FrmLogIn *FrmLogIn::instance()
{
    return openLogIn().data();
}

FrmLogIn *FrmLogIn::showLogIn()
{
    Module1::installWindowCloser();
    FrmLogIn *dialog = instance();
    if (!dialog) {
        dialog = new FrmLogIn;
        openLogIn() = dialog;
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void FrmLogIn::closeIfOpen()
{
    if (FrmLogIn *dialog = instance()) {
        openLogIn() = nullptr;
        dialog->close();
    }
}

FrmLogIn::FrmLogIn()
{
    setObjectName(QStringLiteral("FrmLogIn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版 登陆"));
    ui::makeFixedDialog(this, 4665, 1770);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));   // the scroll-bar grey
    setPalette(background);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("用户帐号：(&U)"), this);
    TxtUserName = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("用户密码：(&P)"), this);
    TxtPasswd = new QLineEdit(this);
    CmdLogoIn = new QPushButton(QStringLiteral("登 陆(&L)"), this);
    CmdCancel = new QPushButton(QStringLiteral("取 消(&C)"), this);
    CmdHelp = new QPushButton(QStringLiteral("帮 助(&H)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TxtUserName->setObjectName(QStringLiteral("TxtUserName"));
    Label2->setObjectName(QStringLiteral("Label2"));
    TxtPasswd->setObjectName(QStringLiteral("TxtPasswd"));
    CmdLogoIn->setObjectName(QStringLiteral("CmdLogoIn"));
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));

    ui::nameBy(Label1, TxtUserName);
    ui::nameBy(Label2, TxtPasswd);
    Label1->adjustSize();
    Label2->adjustSize();
    Label1->move(ui::twipsX(120, this), ui::twipsY(240, this));
    Label2->move(ui::twipsX(120, this), ui::twipsY(720, this));
    ui::setGeometryTwips(TxtUserName, 1440, 120, 3015, 375);
    ui::setGeometryTwips(TxtPasswd, 1440, 600, 3015, 375);
    ui::setGeometryTwips(CmdLogoIn, 480, 1200, 975, 375);
    ui::setGeometryTwips(CmdCancel, 1860, 1200, 975, 375);
    ui::setGeometryTwips(CmdHelp, 3240, 1200, 975, 375);

    ui::limitCharacters(TxtUserName, logins::MaxAccountLength);
    ui::limitCharacters(TxtPasswd, logins::MaxPasswordLength);
    ui::setPasswordEcho(TxtPasswd);

    // No default button: Enter presses only the button that has the focus.
    for (QPushButton *button : {CmdLogoIn, CmdCancel, CmdHelp}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(this);
    }
    TxtUserName->installEventFilter(this);
    TxtPasswd->installEventFilter(this);

    setTabOrder(TxtUserName, TxtPasswd);
    setTabOrder(TxtPasswd, CmdLogoIn);
    setTabOrder(CmdLogoIn, CmdCancel);
    setTabOrder(CmdCancel, CmdHelp);
    TxtUserName->setFocus();

    connect(CmdLogoIn, &QPushButton::clicked, this, &FrmLogIn::CmdLogoIn_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmLogIn::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &FrmLogIn::CmdHelp_Click);
}

void FrmLogIn::setInputEnabled(bool enabled)
{
    TxtUserName->setEnabled(enabled);
    TxtPasswd->setEnabled(enabled);
    CmdLogoIn->setEnabled(enabled);
    CmdCancel->setEnabled(enabled);
}

void FrmLogIn::CmdLogoIn_Click()
{
    const QString account = TxtUserName->text();
    const QString password = TxtPasswd->text();
    setInputEnabled(false);

    if (account.isEmpty()) {
        ui::warning(this, QStringLiteral("系统登陆"), QStringLiteral("请输入你的帐号！"));
        setInputEnabled(true);
        TxtUserName->setFocus();
        return;
    }
    if (password.isEmpty()) {
        ui::warning(this, QStringLiteral("系统登陆"), QStringLiteral("请输入你的密码！"));
        setInputEnabled(true);
        TxtPasswd->setFocus();
        return;
    }

    Module1::UserLogIn(account, password);
    if (Module1::IsLogIn)
        return;   // this dialog has been closed

    setInputEnabled(true);
    TxtPasswd->setFocus();
    TxtPasswd->setSelection(0, static_cast<int>(TxtPasswd->text().length()));
}

void FrmLogIn::CmdCancel_Click()
{
    Module1::EndProgram();
}

void FrmLogIn::CmdHelp_Click()
{
    openHelpBox(this);
}

void FrmLogIn::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (CmdCancel->isEnabled())
            CmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FrmLogIn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        if (watched == TxtUserName) {
            TxtPasswd->setFocus();
            return true;
        }
        if (watched == TxtPasswd) {
            CmdLogoIn->setFocus();
            return true;
        }
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
