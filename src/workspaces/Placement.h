#pragma once
#include "Layout.h"

#include <QHash>
#include <QRect>
#include <QSet>
#include <QStringList>

class QWidget;

class TabControl;

namespace workspace {

// Carries the places of the layout rules (twips, by control name) over to the controls. The
// controls are found by their object names. Controls join as they are built; a name of the
// geometry table that no control carries is told by unmatched(), never skipped without a trace.
class Placement
{
public:
    Placement(Workspace kind, QWidget *window);

    layout::Geometry &geometry() { return m_geometry; }
    const layout::Geometry &geometry() const { return m_geometry; }

    // Makes a control of class W named `name` inside `parent` and places it from now on.
    template<class W>
    W *make(QWidget *parent, const char *name)
    {
        auto *w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        add(w);
        return w;
    }
    void add(QWidget *control);

    // The tab control whose pages hold the controls placed directly on a tab.
    void setTabControl(TabControl *tabs);

    // Moves every control to what the table gives it. Captions and combo boxes that take their own
    // width or height write it back into the table first.
    void apply();

    // Names of the table that no control (built so far) carries.
    QStringList unmatched() const;

private:
    QWidget *m_window;
    TabControl *m_tabs = nullptr;
    layout::Geometry m_geometry;
    QHash<QString, QWidget *> m_controls;
    QSet<QString> m_ownWidth;
    QSet<QString> m_ownHeight;
};

} // namespace workspace
