#include "RecordBrowser.h"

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
    if (buttons == m_buttons)
        return;
    m_buttons = buttons;
    Q_EMIT buttonsChanged();
}

void RecordBrowser::reset()
{
    setButtons(BrowserButtons{});
}

void RecordBrowser::first()
{
    if (m_source.isEmpty())
        return;
    m_source.moveFirst();
    setButtons({false, false, true, true});
    Q_EMIT showRow();
}

void RecordBrowser::last()
{
    if (m_source.isEmpty())
        return;
    m_source.moveLast();
    setButtons({true, true, false, false});
    Q_EMIT showRow();
}

void RecordBrowser::next()
{
    if (m_source.eof())
        return;
    m_source.moveNext();
    if (m_source.eof()) {
        last();
        return;
    }
    setButtons({true, true, m_buttons.next, m_buttons.last});
    Q_EMIT showRow();
}

void RecordBrowser::up()
{
    if (m_source.bof())
        return;
    m_source.movePrevious();
    if (m_source.bof()) {
        first();
        return;
    }
    setButtons({m_buttons.first, m_buttons.up, true, true});
    Q_EMIT showRow();
}

bool RecordBrowser::activate()
{
    if (m_source.rowCount() <= 0)
        return false;
    first();
    return true;
}

void connectBrowserButtons(RecordBrowser &browser, QPushButton *cmdFirst, QPushButton *cmdUp,
                           QPushButton *cmdNext, QPushButton *cmdLast)
{
    QObject::connect(cmdFirst, &QPushButton::clicked, &browser, &RecordBrowser::first);
    QObject::connect(cmdUp, &QPushButton::clicked, &browser, &RecordBrowser::up);
    QObject::connect(cmdNext, &QPushButton::clicked, &browser, &RecordBrowser::next);
    QObject::connect(cmdLast, &QPushButton::clicked, &browser, &RecordBrowser::last);
    auto enable = [&browser, cmdFirst, cmdUp, cmdNext, cmdLast] {
        const BrowserButtons b = browser.buttons();
        cmdFirst->setEnabled(b.first);
        cmdUp->setEnabled(b.up);
        cmdNext->setEnabled(b.next);
        cmdLast->setEnabled(b.last);
    };
    QObject::connect(&browser, &RecordBrowser::buttonsChanged, cmdFirst, enable);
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
