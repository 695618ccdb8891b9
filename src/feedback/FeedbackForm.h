#pragma once
#include "FeedbackStore.h"

#include "ui/DataDialog.h"

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class RecordBrowser;
}

// The layout, the record browser over the feedback store and the two-step 添加 that the staff's feedback manager and the
// feedback dialog of guests and members share. The boxes of one feedback row stand on the left,
// the message box on the right and the buttons in a row below.
class FeedbackForm : public ui::DataDialog
{
    Q_OBJECT
public:
    QGroupBox *Frame1;
    QLabel *Label1;
    QLineEdit *TxtName;
    QLabel *Label2;
    QRadioButton *SexMan;
    QRadioButton *SexFemail;
    QLabel *Label6;
    QLineEdit *TxtShenFen;
    QLabel *Label3;
    QLineEdit *TxtDanWei;
    QLabel *Label4;
    QLineEdit *TxtDiZhi;
    QLabel *Label5;
    QLineEdit *TxtEmail;
    QLabel *Label7;
    QPlainTextEdit *TxtInfo;
    QGroupBox *Frame2;
    QPushButton *CmdFirst;
    QPushButton *CmdUp;
    QPushButton *CmdNext;
    QPushButton *CmdLast;
    QPushButton *CmdNew;
    QPushButton *CmdUpdate;
    QPushButton *CmdDelete;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;

    // True while an addition waits for its second step (CmdNew reads "确定").
    bool isAdding() const;
    // The key of the row shown; nullopt while no row is shown.
    std::optional<qint64> shownKey() const { return m_shownKey; }

    // The walk behind CmdFirst, CmdUp, CmdNext and CmdLast.
    ui::RecordBrowser &browser() const { return *m_browser; }

    // The window's activation: the first row, or the empty message and the first step of adding.
    void Form_Activate() override;
    void CmdNew_Click();
    void CmdClose_Click();

protected:
    FeedbackForm(QWidget *parent, const char *name, const QString &caption, const QString &recordFrame,
                 const QString &buttonFrame);

    // What an addition changes beyond the shared steps: entering it (true) and leaving it after a save.
    virtual void setAddingState(bool adding) = 0;

    // The checks that an addition and an edit share, in their order. The empty optional boxes get
    // their default on the way, and keep it when a later check refuses.
    bool checkBoxes();
    feedback::Entry entry() const;
    void showDatabaseError(const QSqlError &error);

    // The move after the shown row has been deleted: the row after it, or the last one; with no
    // rows left, the activation again.
    void showAfterDelete();

    bool Form_Load() override;

private:
    void showCurrentRow();
    void enableNavigation(bool enabled);
    void addFirstStep();
    void addSecondStep();

    ui::RecordBrowser *m_browser = nullptr;
    std::optional<qint64> m_shownKey;
};
