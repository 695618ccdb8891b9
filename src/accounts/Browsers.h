#pragma once
#include "ProfileForm.h"

#include "data/DataSource.h"
#include "ui/RecordBrowser.h"

class QGroupBox;

// The two record browsers of the shop's people, one person at a time: FrmUserAdmin over the
// employees with their roles (员工信息), FrmHYMemo over the members (会员表). Both edit the
// profile shown, delete the person with the login, and hand over to the account creation.
class PersonBrowser : public ui::DataDialog
{
    Q_OBJECT
public:
    QGroupBox *Frame1;   // the boxes
    QGroupBox *Frame2;   // the buttons
    QLineEdit *TxtName;
    QRadioButton *SexMan;
    QRadioButton *SexFemail;
    QLineEdit *TxtShenFen;
    QLineEdit *TxtDianHua;
    QLineEdit *TxtDanWei;
    QLineEdit *TxtDiZhi;
    QLineEdit *TxtEmail;
    QLineEdit *TxtRQ;
    QPlainTextEdit *TxtInfo;
    QPushButton *CmdFirst;
    QPushButton *CmdUp;
    QPushButton *CmdNext;
    QPushButton *CmdLast;
    QPushButton *CmdNew;
    QPushButton *CmdUpdate;
    QPushButton *CmdDelete;
    QPushButton *CmdClose;
    data::DataSource Adodc1;
    ui::RecordBrowser browser{Adodc1};

    // Connects the data source and opens it over the whole row set; false when that failed.
    bool Form_Load();
    void Form_Activate() override;

    void CmdNew_Click();
    void CmdUpdate_Click();
    void CmdDelete_Click();

    // The kept values of the row shown: the account (the card of a member) and the role.
    QString keptAccount() const { return m_account; }
    QString keptRole() const { return m_role; }

protected:
    enum class People { Employees, Members };
    PersonBrowser(QWidget *parent, People people);

private:
    void showRow();
    void activation();
    void reopen();
    QString title() const;   // 员工信息 / 会员信息
    QString notThisPeoplesLogin() const;

    People m_people;
    QString m_account;
    QString m_role;
};

class FrmUserAdmin : public PersonBrowser
{
    Q_OBJECT
public:
    explicit FrmUserAdmin(QWidget *parent = nullptr);
};

class FrmHYMemo : public PersonBrowser
{
    Q_OBJECT
public:
    explicit FrmHYMemo(QWidget *parent = nullptr);
};
