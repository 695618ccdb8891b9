#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The makers of the controls of the windows. Each control gets the object name the screens give
// it. A place is in twips from the container's top-left (Twips.h); a maker without a place makes
// the control for a layout.
namespace ui {

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption);
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                 int height);

// A button that only a click, Space or its access key presses: never the default, never pressed
// by Enter because it has the focus. DataDialog names the buttons Enter and Esc press.
QPushButton *button(QWidget *parent, const char *name, const QString &caption);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                    int height = 375);

// The label names `box`: its access key moves the focus to the box, and a screen reader calls
// the box by the label's words, without the access key and the closing colon. A button keeps the
// name of its own caption. Every maker below that makes a label for a box names the box by it.
void nameBy(QLabel *label, QWidget *box);

// A label for a layout; it names `buddy`.
QLabel *label(QWidget *parent, const QString &text, QWidget *buddy);
// A label at its text's own size, level with a box whose top is at `boxTop`.
QLabel *label(QWidget *parent, const QString &text, int left, int boxTop, const char *name = "");
// The same label of `box`, which it names.
QLabel *label(QWidget *parent, const QString &text, QWidget *box, int left, int boxTop, const char *name = "");
// Puts a label made elsewhere there: at its text's own size, level with a box whose top is at `boxTop`.
void placeLabel(QLabel *label, int left, int boxTop);
// The label of a box on its line: right-aligned in `width`, so that it ends where the box begins;
// it names the box.
QLabel *label(QWidget *parent, const QString &text, QWidget *buddy, int left, int top, int width);

QLineEdit *lineEdit(QWidget *parent, const char *name);
QLineEdit *lineEdit(QWidget *parent, const char *name, int left, int top, int width, int height = 315);
// A box with its label before it on one line.
QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &caption, int left, int top, int labelWidth,
                    int boxWidth);

// A column of boxes, each with its label at `labelLeft` level with it, one row `step` below the
// other from `top` down; each box is kept in its member of `owner`. Returns the top of the row
// after the last.
template<class Owner>
struct ColumnBox {
    QLineEdit *Owner::*box;
    const char *name;
    const char *label;   // UTF-8
};
template<class Owner>
int boxColumn(Owner *owner, QWidget *container, std::initializer_list<ColumnBox<Owner>> rows, int labelLeft,
              int boxLeft, int boxWidth, int top, int step)
{
    for (const ColumnBox<Owner> &row : rows) {
        owner->*row.box = lineEdit(container, row.name, boxLeft, top, boxWidth);
        label(container, QString::fromUtf8(row.label), owner->*row.box, labelLeft, top);
        top += step;
    }
    return top;
}

// A box the user cannot change; `tooltip` says why.
void setLocked(QLineEdit *box, const QString &tooltip = QString());

QRadioButton *option(QWidget *parent, const char *name, const QString &caption);
QRadioButton *option(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                     int height);

// A combo box whose text may also be typed. What is typed stays as typed: the list completes
// nothing (the program compares texts exactly), and leaving the box picks no item.
QComboBox *typedCombo(QWidget *parent, const char *name);
QComboBox *typedCombo(QWidget *parent, const char *name, int left, int top, int width, int height = 315);
QComboBox *typedCombo(QWidget *parent, const char *name, const QString &caption, int left, int top,
                      int labelWidth, int boxWidth);
// A combo box's list replaced by `items`, and its text set to `text` with no item chosen.
void fillCombo(QComboBox *combo, const QStringList &items, const QString &text);
void setComboText(QComboBox *combo, const QString &text);

// A text of several lines with its vertical scroll bar always shown; with `bothScrollBars` also
// the horizontal one, and lines are not wrapped. Tab moves the focus on. Every box of several
// lines in the program is made here, so that none takes Tab as a character.
QPlainTextEdit *memo(QWidget *parent, const char *name, bool bothScrollBars);
QPlainTextEdit *memo(QWidget *parent, const char *name, int left, int top, int width, int height,
                     bool bothScrollBars);
QPlainTextEdit *memo(QWidget *parent, const char *name, const QString &caption, int left, int top, int labelWidth,
                     int boxWidth, int height, bool bothScrollBars);

// A password box: every character shows as "*", and no input method composes into it.
void setPasswordEcho(QLineEdit *box);

// The tab order: each control after the one before it.
void setTabChain(const QList<QWidget *> &controls);

// Gives a box the focus with its whole text selected.
void focusSelected(QLineEdit *box);

} // namespace ui
