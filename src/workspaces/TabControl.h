#pragma once
#include <QRect>
#include <QTabWidget>

// SSTabGuest: the tab control of every workspace, all its tabs in one row.
class TabControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);
    // Where the pages stand inside the control, tab strip excluded, for the control's present size
    // (reckoned by the style, so it holds before the control has been shown and laid out).
    QRect pageArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
