/*
 * Builds the windows' controls in layers: each plain maker creates the widget under its parent and
 * names it through named(), the placed overloads then set its geometry in twips through
 * setGeometryTwips, and the labelled overloads put the box after a right-aligned label on one
 * line. Because the placed and labelled overloads call the plain maker first, a control of one
 * kind gets the same settings wherever it stands. Every label made for a box passes through
 * nameBy(), which makes it the box's buddy and derives the box's accessible name from the label's
 * text.
 */
#include "Controls.h"

#include "Twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace ui {

namespace {

// The height of a labelled box's line.
constexpr int RowHeight = 300;
// A label stands this much below the top of the box it names, level with the box's text.
constexpr int LabelDrop = 45;

template<class Widget>
Widget *named(Widget *widget, const char *name)
{
    // The name is read as Latin-1; the widget is returned so that placed() or labelled() can wrap
    // the call in one expression.
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template<class Widget>
Widget *placed(Widget *widget, int left, int top, int width, int height)
{
    setGeometryTwips(widget, left, top, width, height);
    return widget;
}

// A box and its label on one line.
template<class Widget>
Widget *labelled(Widget *box, const QString &caption, int left, int top, int labelWidth, int boxWidth)
{
    // The label is made in the box's own container, so the box must already have its parent.
    QWidget *parent = box->parentWidget();
    // The box begins where the label's width ends: left 120 with labelWidth 1200 puts the box at
    // 1320, RowHeight 300 tall.
    placed(box, left + labelWidth, top, boxWidth, RowHeight);
    // This is the right-aligned label overload, so the label's text ends where the box begins.
    label(parent, caption, box, left, top, labelWidth);
    return box;
}

class StarStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the echo character is changed; every other hint comes from the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QGroupBox(caption, parent), name);
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                 int height)
{
    return placed(frame(parent, name, caption), left, top, width, height);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    // Inside a QDialog a push button otherwise becomes auto-default, and Enter presses whichever
    // button has the focus.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                    int height)
{
    return placed(button(parent, name, caption), left, top, width, height);
}

void nameBy(QLabel *label, QWidget *box)
{
    label->setBuddy(box);
    // A button's accessible name already comes from its own caption, so only the buddy is set.
    if (qobject_cast<QAbstractButton *>(box))
        return;
    // "用户帐号：(&U)" reads 用户帐号, "E-mail：" E-mail.
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)|&(?=.)"));
    // A trailing colon, ASCII or full-width, with any spaces after it.
    static const QRegularExpression colon(QStringLiteral("[:：]\\s*$"));
    // The access-key pattern removes a whole "(&U)", or a lone "&" while keeping the character
    // after it, so "&Name" gives "Name"; the colon goes next, then the spaces.
    box->setAccessibleName(label->text().remove(accessKey).remove(colon).trimmed());
}

QLabel *label(QWidget *parent, const QString &text, QWidget *buddy)
{
    // Neither named nor placed: a layout gives it its place.
    auto *l = new QLabel(text, parent);
    nameBy(l, buddy);
    return l;
}

QLabel *label(QWidget *parent, const QString &text, int left, int boxTop, const char *name)
{
    auto *l = named(new QLabel(text, parent), name);
    placeLabel(l, left, boxTop);
    return l;
}

QLabel *label(QWidget *parent, const QString &text, QWidget *box, int left, int boxTop, const char *name)
{
    QLabel *l = label(parent, text, left, boxTop, name);
    nameBy(l, box);
    return l;
}

void placeLabel(QLabel *label, int left, int boxTop)
{
    // Sized to its text first, because only its position is given.
    label->adjustSize();
    // With LabelDrop 45, a box whose top is at 600 twips gets its label's top at 645.
    label->move(twipsX(left, label->parentWidget()), twipsY(boxTop + LabelDrop, label->parentWidget()));
}

QLabel *label(QWidget *parent, const QString &text, QWidget *buddy, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    // The name comes from the box's, so "txtName" gets "Label_txtName"; the box must be named
    // before its label is made.
    l->setObjectName(QStringLiteral("Label_") + buddy->objectName());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameBy(l, buddy);
    return placed(l, left, top, width, RowHeight);
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    return named(new QLineEdit(parent), name);
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return placed(lineEdit(parent, name), left, top, width, height);
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &caption, int left, int top, int labelWidth,
                    int boxWidth)
{
    return labelled(lineEdit(parent, name), caption, left, top, labelWidth, boxWidth);
}

void setLocked(QLineEdit *box, const QString &tooltip)
{
    box->setReadOnly(true);
    // An empty tooltip leaves any tooltip the box already has.
    if (!tooltip.isEmpty())
        box->setToolTip(tooltip);
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QRadioButton(caption, parent), name);
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                     int height)
{
    return placed(option(parent, name, caption), left, top, width, height);
}

QComboBox *typedCombo(QWidget *parent, const char *name)
{
    auto *box = named(new QComboBox(parent), name);
    box->setEditable(true);
    // Enter on a typed text does not add it to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    // Without a completer the box never fills in the rest of a matching item.
    box->setCompleter(nullptr);
    // Leaving the box is no choice: a text that only matches an item does not pick it (that
    // would run the list's choice handler, which refills the lists after it). A choice from the
    // list, or Enter on a listed text, still picks.
    QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);
    return box;
}

QComboBox *typedCombo(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return placed(typedCombo(parent, name), left, top, width, height);
}

QComboBox *typedCombo(QWidget *parent, const char *name, const QString &caption, int left, int top,
                      int labelWidth, int boxWidth)
{
    return labelled(typedCombo(parent, name), caption, left, top, labelWidth, boxWidth);
}

void fillCombo(QComboBox *combo, const QStringList &items, const QString &text)
{
    // Cleared first, so the list holds only `items`.
    combo->clear();
    combo->addItems(items);
    // addItems into an empty combo chooses the first item; this takes that choice back.
    setComboText(combo, text);
}

void setComboText(QComboBox *combo, const QString &text)
{
    // The index is cleared first: changing it rewrites the edit text, so the text must be set
    // after it.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QPlainTextEdit *memo(QWidget *parent, const char *name, bool bothScrollBars)
{
    auto *box = named(new QPlainTextEdit(parent), name);
    // Tab moves the focus on instead of being typed into the text.
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (bothScrollBars) {
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without wrapping, long lines run past the edge, where the horizontal scroll bar reaches
        // them.
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    return box;
}

QPlainTextEdit *memo(QWidget *parent, const char *name, int left, int top, int width, int height,
                     bool bothScrollBars)
{
    return placed(memo(parent, name, bothScrollBars), left, top, width, height);
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QString &caption, int left, int top, int labelWidth,
                     int boxWidth, int height, bool bothScrollBars)
{
    // The box is placed where the label's width ends, as labelled() does for one-line boxes.
    QPlainTextEdit *box = memo(parent, name, left + labelWidth, top, boxWidth, height, bothScrollBars);
    QLabel *l = label(parent, caption, box, left, top, labelWidth);
    // Aligned to the top, because a box of several lines is taller than one row.
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return box;
}

void setPasswordEcho(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    auto *stars = new StarStyle;
    // setStyle() does not take ownership of the style, so the box is made its parent and deletes
    // it.
    stars->setParent(box);
    box->setStyle(stars);
    // With the input method off, no composition shows uncovered text in the box.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void setTabChain(const QList<QWidget *> &controls)
{
    // Each neighbouring pair is linked: {a, b, c} sets a→b and b→c; a list of one or no control
    // changes nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void focusSelected(QLineEdit *box)
{
    box->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the first key typed replaces it.
    box->selectAll();
}

} // namespace ui
