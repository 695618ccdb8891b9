#pragma once
#include "ProfileForm.h"
#include "AccountPairStore.h"

// The own profile of the logged-in user, found by the account: FrmUserMemo edits a member's
// 会员表 row (card and level shown, locked), FrmAdminMemo an employee's 员工表 row.
class OwnProfile : public accounts::ProfileForm
{
    Q_OBJECT
public:
    // TxtCard and TxtUDanWei: FrmUserMemo only.
    QLineEdit *TxtDJ = nullptr;        // FrmUserMemo only
    QLineEdit *TxtShouJi = nullptr;    // FrmAdminMemo only

    void Form_Activate() override;
    void CmdRegMe_Click();

protected:
    enum class Kind { Member, Employee };
    OwnProfile(QWidget *parent, Kind kind);

private:
    Kind m_kind;
    QString m_key;   // the account whose row was read
};

class FrmUserMemo : public OwnProfile
{
    Q_OBJECT
public:
    explicit FrmUserMemo(QWidget *parent = nullptr);
};

class FrmAdminMemo : public OwnProfile
{
    Q_OBJECT
public:
    explicit FrmAdminMemo(QWidget *parent = nullptr);
};

// A profile chosen by its key, typed by the user: FrmChgHYMemo edits a member's row by card,
// FrmChgUserMemo an employee's row by account. Leaving the key box shows the row; 修改 writes
// the boxes back into the row that was shown.
class ProfileByKey : public accounts::ProfileForm
{
    Q_OBJECT
public:
    // TxtUDanWei: the member's work unit, the employee's mobile.

    void TxtCard_LostFocus();
    void CmdRegMe_Click();

    QString loadedKey() const { return m_loaded; }

protected:
    enum class Kind { Member, Employee };
    ProfileByKey(QWidget *parent, Kind kind);

private:
    void clearBoxes();
    accounts::ProfileTable profile() const;
    Kind m_kind;
    QString m_loaded;   // the key of the row the boxes show; "" when none
};

class FrmChgHYMemo : public ProfileByKey
{
    Q_OBJECT
public:
    explicit FrmChgHYMemo(QWidget *parent = nullptr);
};

class FrmChgUserMemo : public ProfileByKey
{
    Q_OBJECT
public:
    explicit FrmChgUserMemo(QWidget *parent = nullptr);
};
