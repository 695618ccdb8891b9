#pragma once
#include <QList>
#include <QWidget>

class QMenu;

// A workspace window as the main window holds it: a child window whose menus stand in the main
// window's menu bar in place of the main window's own while it is open.
class WorkspaceWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual QList<QMenu *> menuBarMenus() const { return {}; }

    // The activation: the main window calls it when the workspace first shows and again when its
    // return items bring the workspace to the front. Message boxes, dialogs closing over the
    // workspace and other programs do not count.
    virtual void activate() {}
};
