#pragma once
#include "ProfileForm.h"

class QComboBox;

// The two account creations: FrmRegMe makes a member (会员表 row and a login with the role
// 会员), FrmNewUser an employee (员工表 row and a login with the role chosen). The account is
// the text of the first box, and so is the first password. The dialog stays open for the next.
class AccountCreation : public accounts::ProfileForm
{
    Q_OBJECT
public:
    // TxtUDanWei: the member's work unit, the employee's mobile.
    QComboBox *ComboShenFen = nullptr;   // the employee's role; FrmNewUser only

    void CmdRegMe_Click();

protected:
    enum class Kind { Member, Employee };
    AccountCreation(QWidget *parent, Kind kind);

private:
    QString refusalTitle() const;
    Kind m_kind;
};

class FrmRegMe : public AccountCreation
{
    Q_OBJECT
public:
    explicit FrmRegMe(QWidget *parent = nullptr);
};

class FrmNewUser : public AccountCreation
{
    Q_OBJECT
public:
    explicit FrmNewUser(QWidget *parent = nullptr);
};
