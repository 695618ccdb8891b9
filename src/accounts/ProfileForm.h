#pragma once
#include "data/DataSource.h"
#include "ui/DataDialog.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace accounts {

// The dialogs that edit one person's profile in labelled boxes: a column of boxes on the left,
// the motto on the right, the button that saves (or creates) and 关闭 below. They all have the
// name, the sex pair, the address, the e-mail, the telephone and the motto; each adds its own.
class ProfileForm : public ui::DataDialog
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
    ProfileForm(QWidget *parent, const char *name, const QString &caption, const QString &saveCaption,
                int widthTwips, int heightTwips);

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

// A widget holding the option pair 男 / 女 side by side, their own group; `man` is chosen.
QWidget *sexPair(QWidget *parent, QRadioButton *&man, const char *manName, QRadioButton *&woman,
                 const char *womanName);

// The text of a box, whichever kind it is; writes a default into an empty box and answers it.
QString boxText(const QWidget *box);
void setBoxText(QWidget *box, const QString &text);
QString textOrDefault(QWidget *box, const QString &defaultText);

} // namespace accounts
