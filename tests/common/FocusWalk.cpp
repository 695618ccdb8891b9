/*
 * Reads where the keyboard focus stands, pressing Tab between readings to walk a window's focus
 * order.
 */
#include "FocusWalk.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

QStringList tabWalk(int steps)
{
    QStringList walked;
    for (int i = 0; i < steps; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            QTest::qFail("no control has the focus", __FILE__, __LINE__);
            break;
        }
        // An editable combo box's line edit holds the focus, so its parent combo's name is
        // recorded instead.
        walked << (qobject_cast<QComboBox *>(focus->parentWidget()) ? focus->parentWidget() : focus)->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return walked;
}

QString focusName(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    return focus ? focus->objectName() : QString();
}
