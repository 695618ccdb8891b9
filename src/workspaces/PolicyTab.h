#pragma once
#include "WorkspaceTab.h"

#include "ui/ExistenceCheck.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// Tab 2: the member policy (read-only, or the manager's editor) beside the guest's
// self-registration, the member's own purchases or the list of members.
class PolicyTab final : public WorkspaceTab, public forms::MemberBoxes
{
public:
    enum class Beside { Registration, OwnPurchases, Members };
    struct Variant {
        Beside beside;
        QString status;
        QString policyFrameCaption;
        QString besideFrameCaption;
        bool editor;                  // the manager's policy editor
    };

    // `lookUp` is the source of the level look-up (and of the editor's save); `registration` that
    // of the self-registration.
    PolicyTab(TabHost &host, const Variant &variant, data::DataSource &lookUp, data::DataSource &registration);
    bool enter() override;

    // Whether Admin holds the account.
    ui::Found checkUserID(const QString &account);

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *ComboDengJi = nullptr;
    QComboBox *ComboJinE = nullptr;
    QComboBox *ComboDaZhe = nullptr;
    QLineEdit *TxtLiPin = nullptr;
    QPlainTextEdit *TxtQT = nullptr;
    QPushButton *CmdOK = nullptr;      // the editor only
    QTableView *DataGrid4 = nullptr;   // beside the policy, but for the guest
    QPushButton *CmdRegMe = nullptr;   // the guest's registration, below the member's boxes

private:
    void buildRegistration();
    void buildPolicy(QGroupBox *policyFrame);
    void ComboDengJi_Click();
    void CmdOK_Click();
    void CmdRegMe_Click();

    Variant m_variant;
    data::DataSource &m_lookUp;
    data::DataSource &m_registration;
    QString m_shownLevel;                         // the level whose row the boxes show, "" for none
    std::unique_ptr<data::DataSource> m_beside;   // DataGrid4's rows
    forms::PersonForm m_person;                   // the registration's boxes
};
