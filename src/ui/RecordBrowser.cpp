/*
 * Moves a window's data source one row at a time and keeps which of the four step buttons are
 * enabled, reporting through signals instead of touching widgets. Each step passes the move's
 * error to emitIfFailed() first, so a failed read emits stepFailed() and returns before the
 * buttons change or showRow() is emitted. connectBrowserButtons() ties real buttons to these slots
 * and signals, and showFields(), showSex() and dateTimeText() fill a window's boxes from the
 * current row.
 */
#include "RecordBrowser.h"

#include "Messages.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/DateText.h"

#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace ui {

RecordBrowser::RecordBrowser(data::DataSource &source, QObject *parent)
    : QObject(parent), m_source(source)
{
}

void RecordBrowser::setButtons(const BrowserButtons &buttons)
{
    // Emits buttonsChanged() only on a real change, so steps in the middle of the rows leave the
    // buttons' slot idle.
    if (buttons == m_buttons)
        return;
    m_buttons = buttons;
    Q_EMIT buttonsChanged();
}

void RecordBrowser::reset()
{
    setButtons(BrowserButtons{});
}

bool RecordBrowser::emitIfFailed(const QSqlError &error)
{
    if (!error.isValid())
        return false;
    Q_EMIT stepFailed(error);
    return true;
}

void RecordBrowser::first()
{
    // A bof() right after moving first means there is no row: nothing is shown and the buttons
    // stay as they were.
    if (emitIfFailed(m_source.moveFirst()) || m_source.bof())
        return;
    setButtons({false, false, true, true});
    Q_EMIT showRow();
}

void RecordBrowser::last()
{
    if (emitIfFailed(m_source.moveLast()) || m_source.eof())
        return;
    setButtons({true, true, false, false});
    Q_EMIT showRow();
}

void RecordBrowser::next()
{
    if (m_source.eof() || emitIfFailed(m_source.moveNext()))
        return;
    // Stepping past the last row lands at eof(): last() rereads the last row and disables the next
    // and last buttons.
    if (m_source.eof()) {
        last();
        return;
    }
    // Away from the start, first and up become enabled; next and last keep whatever state they
    // had.
    setButtons({true, true, m_buttons.next, m_buttons.last});
    Q_EMIT showRow();
}

void RecordBrowser::up()
{
    if (m_source.bof() || emitIfFailed(m_source.movePrevious()))
        return;
    if (m_source.bof()) {
        first();
        return;
    }
    setButtons({m_buttons.first, m_buttons.up, true, true});
    Q_EMIT showRow();
}

RecordBrowser::Activation RecordBrowser::activate()
{
    int rows = 0;
    if (emitIfFailed(m_source.countRows(rows)))
        return Activation::Failed;
    if (rows <= 0)
        return Activation::Empty;
    if (emitIfFailed(m_source.moveFirst()))
        return Activation::Failed;
    // A positive count followed by bof() on moving first is still reported as Empty.
    if (m_source.bof())
        return Activation::Empty;
    setButtons({false, false, true, true});
    Q_EMIT showRow();
    return Activation::Shown;
}

void connectBrowserButtons(RecordBrowser &browser, QPushButton *cmdFirst, QPushButton *cmdUp,
                           QPushButton *cmdNext, QPushButton *cmdLast)
{
    QObject::connect(cmdFirst, &QPushButton::clicked, &browser, &RecordBrowser::first);
    QObject::connect(cmdUp, &QPushButton::clicked, &browser, &RecordBrowser::up);
    QObject::connect(cmdNext, &QPushButton::clicked, &browser, &RecordBrowser::next);
    QObject::connect(cmdLast, &QPushButton::clicked, &browser, &RecordBrowser::last);
    // The lambda holds the browser by reference, so the browser must outlive cmdFirst, the context
    // of these connections.
    auto enable = [&browser, cmdFirst, cmdUp, cmdNext, cmdLast] {
        const BrowserButtons b = browser.buttons();
        cmdFirst->setEnabled(b.first);
        cmdUp->setEnabled(b.up);
        cmdNext->setEnabled(b.next);
        cmdLast->setEnabled(b.last);
    };
    QObject::connect(&browser, &RecordBrowser::buttonsChanged, cmdFirst, enable);
    QObject::connect(&browser, &RecordBrowser::stepFailed, cmdFirst, [cmdFirst](const QSqlError &error) {
        databaseError(cmdFirst->window(), QStringLiteral("数据库错误"), error);
    });
    // Run once so the buttons match the browser's states before any signal arrives.
    enable();
}

QString dateTimeText(const QString &stored)
{
    const QDateTime when = data::storedTimeOf(stored);
    if (!when.isValid())
        return stored;
    return QLocale::system().toString(when, QLocale::ShortFormat);
}

void showFields(const data::DataSource &source, const QList<FieldBox> &boxes)
{
    for (const FieldBox &b : boxes) {
        QString text = source.field(b.field);
        if (b.dateTime)
            text = dateTimeText(text);
        if (auto *line = qobject_cast<QLineEdit *>(b.box))
            line->setText(text);
        else if (auto *rich = qobject_cast<QTextEdit *>(b.box))
            rich->setPlainText(text);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(b.box))
            plain->setPlainText(text);
    }
}

void showSex(const data::DataSource &source, QRadioButton *man, QRadioButton *woman)
{
    if (source.field(QStringLiteral("性别")) == QStringLiteral("男"))
        man->setChecked(true);
    else
        woman->setChecked(true);
}

} // namespace ui
