#include "WindowChecks.h"

#include <QGroupBox>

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
