#pragma once
#include "data/DataSource.h"
#include "ui/DialogChain.h"

#include <QList>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// What the account dialogs share: a fixed-size dialog centred on the screen whose activation
// runs once, when it is first shown; Esc presses its cancel button and Enter presses nothing
// (no button is a default one); and the small builders of its controls.
namespace accounts {

class AccountDialog : public ui::ChainDialog
{
    Q_OBJECT
public:
    AccountDialog(QWidget *parent, const char *name, const QString &caption);

    // The window's activation: runs after the first showing, once the dialog is on screen.
    virtual void Form_Activate() {}

protected:
    void setCancelButton(QPushButton *button) { m_cancel = button; }
    // Fixes the size (in twips) and centres the dialog on every showing.
    void fixSize(int widthTwips, int heightTwips);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_cancel = nullptr;
    bool m_activated = false;
};

// The dialogs that edit one person's profile in labelled boxes: a column of boxes on the left,
// the motto on the right, the button that saves (or creates) and 关闭 below. They all have the
// name, the sex pair, the address, the e-mail, the telephone and the motto; each adds its own.
class ProfileForm : public AccountDialog
{
    Q_OBJECT
public:
    QLineEdit *TxtUName;
    QRadioButton *OptionMan;
    QRadioButton *OptionFemail;
    QLineEdit *TxtUDiZhi;
    QLineEdit *TxtUMail;
    QLineEdit *TxtUDianHua;
    QPlainTextEdit *TxtUMemo;
    QPushButton *CmdRegMe;
    QPushButton *CmdClose;   // Esc presses it
    data::DataSource Adodc1;

protected:
    // Makes the shared controls; the data source gets its connection (a failure is shown, and the
    // dialog stays open).
    ProfileForm(QWidget *parent, const char *name, const QString &caption, const QString &saveCaption);

    struct Row {
        const char *labelName;   // the label's object name, "" for none
        QString caption;
        QWidget *box;
    };
    QWidget *sexChoice() const { return m_sex; }
    // Lays the column of rows out, the motto (labelled "人生格言：") beside it, the buttons below.
    void layOut(const QList<Row> &rows, const char *memoLabelName = "");
    // The sex pair's text for a save: "男" when OptionMan is chosen, "女" otherwise.
    QString sexText() const;
    // Shows a refusal under `title` and puts the focus into `box`.
    void refuse(const QString &title, QWidget *box, const QString &text);

private:
    QWidget *m_sex;
};

// Chains the tab order through the widgets in the order given.
void setTabChain(const QList<QWidget *> &order);

// A named child control. Buttons never press on Enter unless named the default.
QLineEdit *lineBox(QWidget *parent, const char *name);
QPlainTextEdit *memoBox(QWidget *parent, const char *name, bool bothScrollBars);
QPushButton *button(QWidget *parent, const char *name, const QString &caption);
QRadioButton *option(QWidget *parent, const char *name, const QString &caption);
QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy = nullptr);
void setLocked(QLineEdit *box, const QString &tooltip = QString());
// A password box: every character shows as "*", and no input method composes into it.
void setStarred(QLineEdit *box);

// A widget holding the option pair 男 / 女 side by side, their own group; `man` is chosen.
QWidget *sexPair(QWidget *parent, QRadioButton *&man, const char *manName, QRadioButton *&woman,
                 const char *womanName);

// The text of a box, whichever kind it is; writes a default into an empty box and answers it.
QString boxText(const QWidget *box);
void setBoxText(QWidget *box, const QString &text);
QString textOrDefault(QWidget *box, const QString &defaultText);

// Selects the whole text of a box and puts the focus there.
void focusAndSelect(QLineEdit *box);

// Runs `handler` each time the user moves the focus out of `box` to another control of its
// window. Focus taken by a message box or another window (activation, pop-ups) does not count.
void onUserLeaves(QWidget *box, std::function<void()> handler);

} // namespace accounts
