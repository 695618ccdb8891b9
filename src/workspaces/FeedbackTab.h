/*
 * Declares tab 3, the feedback tab: the writer's boxes and buttons in Frame3, and the list of
 * records in DataGrid3 in Frame4, over a source of its own.
 */
#pragma once
#include "WorkspaceTab.h"

#include <memory>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// Tab 3 "信息反馈": a new feedback record beside the list of all of them.
class FeedbackTab final : public WorkspaceTab
{
public:
    explicit FeedbackTab(TabHost &host);
    bool enter() override;

    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    // The box and button pointers are filled in by the constructor; those of the writer point into
    // m_person.
    QLineEdit *TxtName = nullptr;
    QRadioButton *SexMan = nullptr;
    QRadioButton *SexFemail = nullptr;
    QLineEdit *TxtDanWei = nullptr;
    QLineEdit *TxtDiZhi = nullptr;
    QLineEdit *TxtEmail = nullptr;
    QPlainTextEdit *TxtInfo = nullptr;
    QPushButton *CmdSubmit = nullptr;
    QPushButton *CmdReset = nullptr;
    QTableView *DataGrid3 = nullptr;

private:
    void CmdSubmit_Click();
    void CmdReset_Click();

    std::unique_ptr<data::DataSource> m_source;
    forms::PersonForm m_person;   // the writer's boxes
};
