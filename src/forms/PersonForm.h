#pragma once
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// A person's boxes as the registration, the feedback entry, the profile dialogs and the buyer's
// choice show them: a label and a box a row, the sex as the option pair 男 / 女.
namespace forms {

enum class PersonBox {
    Card,      // the card number or account
    Level,     // the member level
    Name,
    Sex,       // the option pair
    Unit,
    Address,
    Mail,
    Phone,
    Mobile,
    Motto,     // several lines, a vertical scroll bar
    Own,       // a control the window made itself, placed like a box
};

// One row of a window's table: the label's object name ("" for none) and caption, the box's
// object name (the sex row: the name of "男", then `womanName` that of "女").
struct PersonRow {
    PersonBox box;
    const char *label;
    QString caption;
    const char *name = "";
    const char *womanName = "";
    QWidget *own = nullptr;   // the control of an Own row
};

// How a window places one row once its label and controls are made: the row's place in the
// table, the label, and the controls ("男" and "女" for the sex row, else the one box).
using PersonPlacer = std::function<void(int index, const PersonRow &row, QLabel *label, const QList<QWidget *> &controls)>;

class PersonForm
{
public:
    // Makes, in `container` and in the order of `rows`, each row's label and then its box, and
    // hands the row to `place`. "男" is chosen. In the motto Tab moves the focus on unless
    // `tabInMotto` says it types a tab.
    void build(QWidget *container, const QList<PersonRow> &rows, const PersonPlacer &place, bool tabInMotto = false);

    // The one-line box of a row; nullptr when the table has no such row.
    QLineEdit *line(PersonBox box) const;
    QPlainTextEdit *motto() const { return m_motto; }
    QRadioButton *man() const { return m_man; }
    QRadioButton *woman() const { return m_woman; }

    // The sex as stored: "男" when "男" is chosen, otherwise "女".
    QString sexText() const;
    // Writes `text` into every one of `boxes` that is "" (blanks are a text), in their order.
    void fillEmpty(const QList<PersonBox> &boxes, const QString &text) const;
    // Empties `boxes`, in their order.
    void clear(const QList<PersonBox> &boxes) const;

private:
    QWidget *box(PersonBox box) const;

    QList<std::pair<PersonBox, QWidget *>> m_boxes;
    QRadioButton *m_man = nullptr;
    QRadioButton *m_woman = nullptr;
    QPlainTextEdit *m_motto = nullptr;
};

// The text of a one-line or several-line box.
QString boxText(const QWidget *box);
// Shows `text` in a box from its beginning.
void setBoxText(QWidget *box, const QString &text);
// Writes `defaultText` into the box when it is "", and answers the box's text.
QString textOrDefault(QWidget *box, const QString &defaultText);

} // namespace forms
