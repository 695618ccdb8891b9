/*
 * Sends a widget input-method events directly: a composition with its cursor at the end, or
 * committed text that ends it.
 */
#include "Composing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

void compose(QWidget *target, const QString &composition)
{
    // The cursor sits at size(), so for "ni" it is at 2, after the last letter; length 1 shows it.
    QInputMethodEvent event(composition, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                                       int(composition.size()), 1)});
    QApplication::sendEvent(target, &event);
}

void commit(QWidget *target, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}
