#pragma once
#include "ProfileForm.h"
#include "AccountStore.h"

// The password dialogs: an account box, the old password's box, the new password twice, 修改
// and 关闭. The new-password boxes show "*" for every character.
class PasswordDialog : public ui::DataDialog
{
    Q_OBJECT
public:
    QLineEdit *TxtUserID;
    QLineEdit *TxtPasswd;
    QLineEdit *TxtNewPasswd;
    QLineEdit *TxtNewPasswdC;
    QPushButton *CmdChgPass;
    QPushButton *Command2;   // 关闭; Esc presses it
    data::DataSource Adodc1;

protected:
    PasswordDialog(QWidget *parent, const char *name, const QString &caption, const QString &accountLabel,
                   const QString &oldLabel);

    // The checks of the new password, after the dialog's own: empty (`emptyText`), the two boxes
    // differing (the password boxes emptied, the focus to TxtPasswd), longer than a login takes.
    // Answers whether it was refused.
    bool newPasswordRefused(const QString &emptyText);
    void clearPasswords();
    // Tells how a change ended: the success, `missingText` (title 密码错误), or the engine's
    // failure; the password boxes are emptied unless the database failed.
    void reportChange(accounts::Outcome outcome, const QSqlError &error, const QString &missingText);
};

// The own password: the logged-in account, locked; the old password and the new one twice.
class FrmChgPasswd : public PasswordDialog
{
    Q_OBJECT
public:
    explicit FrmChgPasswd(QWidget *parent = nullptr);

    void Form_Activate() override;
    void CmdChgPass_Click();
};

// The passwords of others: an account is typed, looked up when the user leaves its box, and
// given a new password without the old one. Passwords are kept only as hashes, so the box of
// the old password never shows one. FrmChgHYPasswd reaches members' logins only,
// FrmChgUserPasswd every login.
class OthersPassword : public PasswordDialog
{
    Q_OBJECT
public:
    void TxtUserID_LostFocus();
    void CmdChgPass_Click();

protected:
    OthersPassword(QWidget *parent, accounts::LoginScope scope);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    accounts::LoginScope m_scope;
};

class FrmChgHYPasswd : public OthersPassword
{
    Q_OBJECT
public:
    explicit FrmChgHYPasswd(QWidget *parent = nullptr);
};

class FrmChgUserPasswd : public OthersPassword
{
    Q_OBJECT
public:
    explicit FrmChgUserPasswd(QWidget *parent = nullptr);
};
