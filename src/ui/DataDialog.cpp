#include "DataDialog.h"

#include "Dialogs.h"
#include "InputMethod.h"
#include "Messages.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/ProgramFolder.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>

#include <memory>
#include <utility>

namespace ui {

namespace {

const QString OpenFailedTitle = QStringLiteral("打开数据库出错");

// Runs a handler on the user's own focus moves out of or into one box.
class FocusMoveFilter final : public QObject
{
public:
    FocusMoveFilter(QWidget *box, QEvent::Type type, std::function<void()> handler)
        : QObject(box), m_type(type), m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QWidget *>(watched);
        if (event->type() != m_type || !box->window()->isVisible())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The box (and every other filter on it) handles the move first: a line box drops its
        // selection on leaving, which must not undo a selection the handler makes.
        box->removeEventFilter(this);
        QCoreApplication::sendEvent(box, event);
        box->installEventFilter(this);
        m_handler();
        return true;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

// The remembered control that had the focus when its window last gave the focus away to
// another window (a message box, a dialog over it, another program).
class FocusLeft final : public QObject
{
public:
    using QObject::QObject;
    QPointer<QWidget> widget;
};

constexpr const char *focusLeftName = "qlsw_focus_left";

FocusLeft *focusLeftOf(QWidget *window, bool create)
{
    auto *left = window->findChild<FocusLeft *>(QLatin1String(focusLeftName), Qt::FindDirectChildrenOnly);
    if (!left && create) {
        left = new FocusLeft(window);
        left->setObjectName(QLatin1String(focusLeftName));
    }
    return left;
}

// A line box shows the text that the program puts into it from its start. The program's text
// (setText, and what a combo box or an input box writes into its line) leaves the cursor before
// its first character, in the box the user is in too; what the user types, pastes, drops or
// composes leaves the cursor where the edit puts it. A box without the focus whose text holds no
// edit of the user's (nothing to undo or redo) keeps its cursor at the start: when the user
// leaves it (having only looked at it, or Tab having selected it whole) and when the program
// sets the text it already shows, which changes no text and only moves the cursor to the end.
class StartOfText final : public QObject
{
public:
    explicit StartOfText(QLineEdit *box)
        : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(name));
        connect(box, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!std::exchange(m_edited, false))
                m_box->setCursorPosition(0);
        });
        connect(box, &QLineEdit::cursorPositionChanged, this, [this] {
            if (!m_box->hasFocus() && !m_box->hasSelectedText() && !m_dropping)
                toStartUnlessEdited();
        });
        box->installEventFilter(this);
        // What the program wrote before the box first showed.
        if (!box->hasFocus() && !box->hasSelectedText())
            toStartUnlessEdited();
    }

    static constexpr const char *name = "qlsw_start_of_text";

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The focus that a box being destroyed gives up is no move of the user's.
        if (!qobject_cast<QLineEdit *>(watched))
            return false;
        const QEvent::Type type = event->type();
        // The cursor moves of a drag over the box and of its drop are the user's.
        m_dropping = type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
        // Leaving the box, which drops its selection; a message box or a menu over the window
        // takes the focus for a moment and keeps it.
        if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                toStartUnlessEdited();
        }
        return false;
    }

private:
    void toStartUnlessEdited()
    {
        if (m_box->cursorPosition() != 0 && !m_box->isUndoAvailable() && !m_box->isRedoAvailable())
            m_box->setCursorPosition(0);
    }

    QLineEdit *m_box;
    bool m_edited = false;
    bool m_dropping = false;
};

void keepStartOfText(QWidget *widget)
{
    auto *box = qobject_cast<QLineEdit *>(widget);
    if (box && !box->findChild<StartOfText *>(QLatin1String(StartOfText::name), Qt::FindDirectChildrenOnly))
        new StartOfText(box);
}

// The keyboard and focus rules of every window of the program, for every button and box:
// - A button's access key moves the focus to the button, as a click does, so that the box
//   being left runs its step first; then it presses the button if the focus stayed there. A
//   step that refuses the box and sends the focus back to it keeps the button unpressed.
// - A mouse press on a button whose focus move a step refused (the focus went back to the box
//   while the press was on its way) presses nothing either.
// - A focus move that a step makes while a message box stands over the window (the window gets
//   its focus back only when the box has closed) reaches the control left and the control
//   entered as the move it is, once the window is active again. The window merely giving the
//   focus back to the control that had it stays no move.
// - A locked box takes no input method (lockedBoxRule(), InputMethod.h).
// - A line box shows a text that the program puts into it from its start (StartOfText), from
//   the moment it is first polished, before it first shows.
class KeyboardRules final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Shortcut:
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                return accessKey(button, static_cast<QShortcutEvent *>(event));
            return false;
        case QEvent::MouseButtonPress:
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                return event->spontaneous() && button->isEnabled() && (button->focusPolicy() & Qt::ClickFocus)
                    && !holdsFocus(button);
            return false;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
                focusLeftOf(widget->window(), true)->widget = widget;
            return false;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
                return focusBack(widget);
            return false;
        case QEvent::InputMethodQuery:
        case QEvent::InputMethod:
            return lockedBoxRule(widget, event);
        case QEvent::Polish:
            keepStartOfText(widget);
            return false;
        default:
            return false;
        }
    }

private:
    static bool holdsFocus(QAbstractButton *button)
    {
        QWidget *focus = button->window()->focusWidget();
        return focus == button || (focus && focus->focusProxy() == button);
    }

    static bool accessKey(QAbstractButton *button, QShortcutEvent *event)
    {
        // Two buttons of one key: the key moves between them, as Qt does, and presses none.
        if (event->isAmbiguous() || !button->isEnabled())
            return false;
        const QPointer<QAbstractButton> target = button;
        if (button->focusPolicy() != Qt::NoFocus) {
            button->setFocus(Qt::ShortcutFocusReason);
            if (!target || !holdsFocus(target))
                return true;
        }
        if (target->isEnabled() && target->isVisible())
            target->click();
        return true;
    }

    static bool focusBack(QWidget *widget)
    {
        FocusLeft *left = focusLeftOf(widget->window(), false);
        if (!left)
            return false;
        const QPointer<QWidget> before = left->widget;
        left->widget.clear();
        if (!before || before == widget)
            return false;
        // The focus was moved while the window was away: the control left and the control
        // entered see it as the step's move.
        const QPointer<QWidget> entered = widget;
        if (before->window() == widget->window()) {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(before, &out);
        }
        if (entered && entered->hasFocus()) {
            QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(entered, &in);
        }
        return true;
    }
};

bool isPlainKey(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

DataDialog::DataDialog(QWidget *parent, const char *name, const QString &caption, int widthTwips,
                       int heightTwips)
    : ChainDialog(parent)
{
    installKeyboardRules();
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
        warning(this, OpenFailedTitle, data::errorMessage(e));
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
    done(QDialog::Accepted);
}

void DataDialog::openOver(DataDialog *dialog)
{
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
    if (m_activated || event->spontaneous() || !m_loaded)
        return;
    m_activated = true;
    // After the show has finished: the activation's messages stand over the dialog, and it may
    // close the dialog.
    QTimer::singleShot(0, this, [this] {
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
        return;
    }
    ChainDialog::keyPressEvent(event);
}

void installKeyboardRules()
{
    static QPointer<KeyboardRules> rules;
    if (rules || !qApp)
        return;
    rules = new KeyboardRules(qApp);
    qApp->installEventFilter(rules);
}

void onLostFocus(QWidget *box, std::function<void()> handler)
{
    installKeyboardRules();
    box->installEventFilter(new FocusMoveFilter(box, QEvent::FocusOut, std::move(handler)));
}

void onGotFocus(QWidget *box, std::function<void()> handler)
{
    installKeyboardRules();
    box->installEventFilter(new FocusMoveFilter(box, QEvent::FocusIn, std::move(handler)));
}

} // namespace ui
