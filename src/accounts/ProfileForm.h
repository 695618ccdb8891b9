#pragma once
#include "data/DataSource.h"
#include "forms/PersonForm.h"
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
class ProfileForm : public ui::DataDialog, public forms::MemberBoxes
{
    Q_OBJECT
public:
    QPushButton *CmdRegMe;
    QPushButton *CmdClose;   // Esc presses it
    data::DataSource Adodc1;

protected:
    // Makes the buttons; the data source gets its connection (a failure is shown, and the dialog
    // stays open).
    ProfileForm(QWidget *parent, const char *name, const QString &caption, const QString &saveCaption,
                int widthTwips, int heightTwips);

    // Makes the person's rows and lays them out: the column of rows, the motto's row beside it,
    // the buttons below. The rows hold the name, the sex, the address, the e-mail, the telephone
    // and the motto, and whatever boxes the dialog adds.
    void layOut(const QList<forms::PersonRow> &rows);
    const forms::PersonForm &person() const { return m_person; }
    // The sex pair's text for a save: "男" when OptionMan is chosen, "女" otherwise.
    QString sexText() const;
    // Shows a refusal under `title` and puts the focus into `box`.
    void refuse(const QString &title, QWidget *box, const QString &text);

private:
    forms::PersonForm m_person;
};

// A widget holding the option pair 男 / 女 side by side, their own group; `man` is chosen.
QWidget *sexPair(QWidget *parent, QRadioButton *&man, const char *manName, QRadioButton *&woman,
                 const char *womanName);

// Puts the option pair 男 / 女 side by side into a widget of their own, and answers it.
QWidget *pairUp(QWidget *parent, QRadioButton *man, QRadioButton *woman);

using forms::boxText;
using forms::setBoxText;
using forms::textOrDefault;

} // namespace accounts
