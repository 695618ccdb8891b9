#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QPushButton;
class QRadioButton;
class QSqlError;
class QWidget;
namespace data {
class DataSource;
}

// The one-record-at-a-time view of the browsers: a cursor over the rows of a window data source
// walked with four buttons (第一条, 上一条, 下一条, 末一条). The core knows no widget: it moves
// the data source, keeps which of the four buttons are enabled, and asks the window to show the
// current row through showRow(). The data source steps from the key of the row shown, so that
// rows another program adds or removes meanwhile neither skip a row nor show one twice, and it
// reads the last row from the end, never the whole row set before it. A step whose read fails
// changes nothing: the row shown and the buttons stay, and stepFailed() says why.
namespace ui {

// Which of the four buttons are enabled. All four are when the window opens.
struct BrowserButtons {
    bool first = true;
    bool up = true;
    bool next = true;
    bool last = true;
    friend bool operator==(const BrowserButtons &, const BrowserButtons &) = default;
};

class RecordBrowser : public QObject
{
    Q_OBJECT
public:
    explicit RecordBrowser(data::DataSource &source, QObject *parent = nullptr);

    data::DataSource &source() const { return m_source; }
    BrowserButtons buttons() const { return m_buttons; }

    // The four buttons. first() and last() do nothing on an empty data source; next() does
    // nothing after the last row, up() nothing before the first. Moving past an end shows the
    // row at that end again with that end's buttons disabled; no button shows a message.
    void first();
    void last();
    void next();
    void up();

    // The window's activation: with at least one row it does what first() does (Shown); on an
    // empty data source it shows nothing (Empty), and the window then shows its empty message
    // and runs its create action. A count that cannot be read is Failed, after stepFailed().
    enum class Activation { Shown, Empty, Failed };
    Activation activate();

    // Back to the state of a window just opened: all four buttons enabled.
    void reset();

Q_SIGNALS:
    void showRow();            // the window shows the current row of the data source
    void buttonsChanged();     // buttons() changed
    void stepFailed(const QSqlError &error);   // a step could not read; nothing changed

private:
    void setButtons(const BrowserButtons &buttons);
    // Emits stepFailed() for an error; true when it did.
    bool emitIfFailed(const QSqlError &error);

    data::DataSource &m_source;
    BrowserButtons m_buttons;
};

// Wires the four buttons to the browser: each click moves it, and its states enable them. A step
// that could not read is shown as the browsers' database error, in the buttons' window.
void connectBrowserButtons(RecordBrowser &browser, QPushButton *cmdFirst, QPushButton *cmdUp,
                           QPushButton *cmdNext, QPushButton *cmdLast);

// One box of a browser's field-to-box list. The box is a QLineEdit, a QTextEdit or a
// QPlainTextEdit. A date-and-time field (stored as "yyyy-MM-dd HH:mm:ss") is shown in the
// system's short date and time form.
struct FieldBox {
    QString field;
    QWidget *box = nullptr;
    bool dateTime = false;
};

// Shows the current row of `source` in the boxes: each box gets its field's text, a missing
// value as "". Sex: a stored 性别 of exactly "男" selects `man`, anything else `woman`.
void showFields(const data::DataSource &source, const QList<FieldBox> &boxes);
void showSex(const data::DataSource &source, QRadioButton *man, QRadioButton *woman);

// The text in which a box shows a stored date and time (the system's short form); a text that
// is not one is shown as it stands.
QString dateTimeText(const QString &stored);

} // namespace ui
