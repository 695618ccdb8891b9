#include "Dialogs.h"
#include "Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

// Centres its window whenever the program shows it; a spontaneous show (the window system
// restoring the window) leaves the place the user gave it.
class CentreOnShow final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            centerOnScreen(static_cast<QWidget *>(watched));
        return false;
    }
};

constexpr const char *filterName = "qlsw_centre_on_show";

} // namespace

void makeFixedDialog(QWidget *window, int clientWidthTwips, int clientHeightTwips)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    window->setFixedSize(twipsSize(clientWidthTwips, clientHeightTwips, window));

    if (!window->findChild<CentreOnShow *>(QLatin1String(filterName), Qt::FindDirectChildrenOnly)) {
        auto *filter = new CentreOnShow(window);
        filter->setObjectName(QLatin1String(filterName));
        window->installEventFilter(filter);
    }
}

void centerOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Until the window system has framed the window once, its frame is its client rectangle.
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

} // namespace ui
