#pragma once
#include "WorkspaceTab.h"

#include <memory>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Tab 4 "书店简介": the shop profile and its contact details, read-only or (manager) edited.
class ProfileTab final : public WorkspaceTab
{
public:
    struct Variant {
        QString status;
        bool statusBeforeRead;   // the guest's tab shows its status text before it reads
        bool editor;
    };
    ProfileTab(TabHost &host, const Variant &variant);
    bool enter() override;

    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    QLineEdit *TxtShopName = nullptr;
    QPlainTextEdit *TxtShopJianJie = nullptr;
    QLineEdit *TxtDianHua = nullptr;
    QLineEdit *TxtShouJi = nullptr;
    QLineEdit *TxtMail = nullptr;
    QLineEdit *TxtShopWeb = nullptr;
    QLineEdit *TxtShopDiZhi = nullptr;
    QLineEdit *TxtLianXiRen = nullptr;
    QPlainTextEdit *TxtQiT = nullptr;
    QPushButton *CmdSet = nullptr;   // the editor only

private:
    void CmdSet_Click();

    Variant m_variant;
    std::unique_ptr<data::DataSource> m_source;
};
