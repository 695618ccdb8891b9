/*
 * Accessibility and layout checks over a whole window. spokenName asks the accessibility layer for
 * a box's name and treats combo boxes on their own. boxesWithoutLabels keeps a window's line
 * edits, plain-text edits and combo boxes and reports each one whose name is empty or that no
 * QLabel labels. controlsOutsideTheirFrames compares each group box's contents rectangle with the
 * geometry of its direct child widgets.
 */
#include "WindowChecks.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// True when any Label relation of the interface points at a QLabel; a group box caption or another
// kind of labelling widget does not count.
bool labelledByALabel(QAccessibleInterface *reading)
{
    for (const auto &[label, relation] : reading->relations(QAccessible::Label))
        if (qobject_cast<QLabel *>(label->object()))
            return true;
    return false;
}

} // namespace

QString spokenName(QWidget *box)
{
    QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(box);
    if (!reading)
        return QString();
    if (!qobject_cast<QComboBox *>(box))
        return reading->text(QAccessible::Name);
    return labelledByALabel(reading) ? box->accessibleName() : QString();
}

QStringList boxesWithoutLabels(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *box : window->findChildren<QWidget *>()) {
        // The line edit inside a combo box is skipped, because the combo box itself is checked.
        const bool lineOfItsOwn = qobject_cast<QLineEdit *>(box) && !qobject_cast<QComboBox *>(box->parentWidget());
        if (!lineOfItsOwn && !qobject_cast<QPlainTextEdit *>(box) && !qobject_cast<QComboBox *>(box))
            continue;
        const QString name = spokenName(box);
        if (name.isEmpty() || !labelledByALabel(QAccessible::queryAccessibleInterface(box)))
            unnamed << box->objectName() + QLatin1Char('=') + name;
    }
    return unnamed;
}

QStringList controlsOutsideTheirFrames(QWidget *window)
{
    QStringList outside;
    for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        const QRect inside = frame->contentsRect();
        for (QWidget *control : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && !inside.contains(control->geometry()))
                outside << frame->objectName() + QLatin1Char('/') + control->objectName();
    }
    return outside;
}
