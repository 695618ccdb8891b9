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

// A member's boxes by the names the member windows give them; one a window lacks stays null.
struct MemberBoxes {
    QLineEdit *TxtCard = nullptr;
    QLineEdit *TxtUName = nullptr;
    QRadioButton *OptionMan = nullptr;
    QRadioButton *OptionFemail = nullptr;
    QLineEdit *TxtUDanWei = nullptr;
    QLineEdit *TxtUDiZhi = nullptr;
    QLineEdit *TxtUMail = nullptr;
    QLineEdit *TxtUDianHua = nullptr;
    QPlainTextEdit *TxtUMemo = nullptr;
};

// The rows from the name to the telephone as the member windows show them, by those names:
// "姓名：", "性别：", `unit`, "地址：", `mail` and "电话：". With `numberedLabels` the labels are
// Label3 to Label7 and Label29, else they have no name.
QList<PersonRow> memberRows(bool numberedLabels, const QString &unit = QStringLiteral("单位："),
                           const QString &mail = QStringLiteral("E-mail："));

class PersonForm
{
public:
    // Makes, in `container` and in the order of `rows`, each row's label and then its box, and
    // hands the row to `place`. "男" is chosen. The motto is a multi-line box (ui::memo), which
    // Tab leaves as every other.
    void build(QWidget *container, const QList<PersonRow> &rows, const PersonPlacer &place);

    // The one-line box of a row; nullptr when the table has no such row.
    QLineEdit *line(PersonBox box) const;
    QPlainTextEdit *motto() const { return m_motto; }
    QRadioButton *man() const { return m_man; }
    QRadioButton *woman() const { return m_woman; }

    // Points each of `boxes` at the form's box of that kind.
    void bind(MemberBoxes &boxes) const;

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
