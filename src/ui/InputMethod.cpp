/*
 * Keeps locked boxes out of input-method composition. isLocked() says which widgets count as
 * locked, and carriesText() says whether an input-method event would change their text. For a
 * locked box, lockedBoxRule() answers input-method queries through answerNoInputMethod(). It turns
 * events that carry text into an empty event through sendWithoutComposition().
 */
#include "InputMethod.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

bool isLocked(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->lineEdit() && combo->lineEdit()->isReadOnly();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return memo->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->isReadOnly();
    return false;
}

bool carriesText(const QInputMethodEvent *event)
{
    return !event->commitString().isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() > 0;
}

} // namespace

void answerNoInputMethod(const QWidget *box, QInputMethodQueryEvent *query)
{
    const Qt::InputMethodQueries queries = query->queries();
    // Tries each bit of the mask in turn; the shift runs the bit off the top to zero, which ends
    // the loop.
    for (uint bit = 1; bit != 0; bit <<= 1) {
        if (!(queries & bit))
            continue;
        const auto asked = Qt::InputMethodQuery(bit);
        query->setValue(asked, asked == Qt::ImEnabled ? QVariant(false) : box->inputMethodQuery(asked));
    }
    query->accept();
}

void sendWithoutComposition(QWidget *box, const QInputMethodEvent *event, bool keepCommit)
{
    QInputMethodEvent plain;
    if (keepCommit)
        plain.setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
    QCoreApplication::sendEvent(box, &plain);
}

bool lockedBoxRule(QWidget *widget, QEvent *event)
{
    switch (event->type()) {
    case QEvent::InputMethodQuery:
        if (!isLocked(widget))
            return false;
        answerNoInputMethod(widget, static_cast<QInputMethodQueryEvent *>(event));
        return true;
    case QEvent::InputMethod: {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        // The empty event sent below carries no text, so it passes this rule instead of being
        // caught again.
        if (!isLocked(widget) || !carriesText(input))
            return false;
        sendWithoutComposition(widget, input, false);
        return true;
    }
    default:
        return false;
    }
}

} // namespace ui
