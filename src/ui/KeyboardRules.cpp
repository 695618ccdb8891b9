#include "KeyboardRules.h"

#include "InputMethod.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QShortcutEvent>

#include <utility>

namespace ui {

namespace {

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

// The rules that installKeyboardRules() puts in place (KeyboardRules.h).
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

} // namespace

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
    box->installEventFilter(new FocusMoveFilter(box, QEvent::FocusOut, std::move(handler)));
}

void onGotFocus(QWidget *box, std::function<void()> handler)
{
    box->installEventFilter(new FocusMoveFilter(box, QEvent::FocusIn, std::move(handler)));
}

} // namespace ui
