/*
 * Gives each window's dialog its load, its activation and its Enter and Esc keys. load() runs
 * before the dialog is shown: it makes the program's folder current, runs Form_Load(), and when
 * that fails warns over the parent and ends the program. showEvent() schedules Form_Activate()
 * once, after the first show of a loaded dialog that the program itself asked for; openOver() runs
 * it again after a dialog opened over this one has closed. keyPressEvent() sends plain Enter and
 * Esc to the buttons named for them instead of to QDialog's own handling.
 */
#include "DataDialog.h"

#include "Dialogs.h"
#include "Messages.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/ProgramFolder.h"
#include "session/Session.h"

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <utility>

namespace ui {

namespace {

const QString OpenFailedTitle = QStringLiteral("打开数据库出错");

bool isPlainKey(const QKeyEvent *event)
{
    // The keypad flag is masked out, so the keypad's Enter counts as plain; with Ctrl, Shift or
    // Alt held, the key goes on to the base class.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

DataDialog::DataDialog(QWidget *parent, const char *name, const QString &caption, int widthTwips,
                       int heightTwips)
    : ChainDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    makeFixedDialog(this, widthTwips, heightTwips);
}

bool DataDialog::load()
{
    QDir::setCurrent(data::programFolder());
    m_loaded = Form_Load();
    if (!m_loaded) {
        // The dialog is never shown: the message stands over the window that opened it.
        warning(parentWidget(), OpenFailedTitle, QStringLiteral("连接数据库失败!"));
        Module1::EndProgram(Module1::DatabaseFailureStatus);
    }
    return m_loaded;
}

void DataDialog::setDefaultButton(QPushButton *button)
{
    m_default = button;
    button->setDefault(true);
}

bool DataDialog::openSource(data::DataSource &source)
{
    if (const QSqlError e = source.open(); e.isValid()) {
        databaseError(this, OpenFailedTitle, e);
        return false;
    }
    return true;
}

data::DataSource *DataDialog::makeSource(const char *name)
{
    auto *source = new data::DataSource(this);
    source->setObjectName(QString::fromLatin1(name));
    return source;
}

void DataDialog::closeTo(ChainStep next)
{
    goTo(std::move(next));
    // The next step is stored before done(), so the runner finds it once exec() has returned.
    done(QDialog::Accepted);
}

void DataDialog::openOver(DataDialog *dialog)
{
    // The dialog is deleted even when its load fails.
    std::unique_ptr<DataDialog> over(dialog);
    if (!over->load())
        return;
    execDialog(*over);
    over.reset();
    Form_Activate();
}

void DataDialog::showEvent(QShowEvent *event)
{
    ChainDialog::showEvent(event);
    // A spontaneous show, from the window system, does not activate, and neither does a dialog
    // whose load failed.
    if (m_activated || event->spontaneous() || !m_loaded)
        return;
    m_activated = true;
    // After the show has finished: the activation's messages stand over the dialog, and it may
    // close the dialog.
    QTimer::singleShot(0, this, [this] {
        // The dialog may already have closed before the timer fires.
        if (isVisible())
            Form_Activate();
    });
}

void DataDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) && isPlainKey(event)) {
        QPushButton *button = key == Qt::Key_Escape ? m_cancel : m_default;
        if (button && button->isEnabled())
            button->click();
        // The key is consumed even when no button is named, so Esc never rejects the dialog on its
        // own.
        return;
    }
    ChainDialog::keyPressEvent(event);
}

} // namespace ui
