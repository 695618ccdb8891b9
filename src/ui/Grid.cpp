#include "Grid.h"

#include <QEvent>
#include <QTableView>

namespace ui {

RowNumbers::RowNumbers(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    // As the standard vertical header of a table view is set up.
    setHighlightSections(true);
    setSectionsClickable(true);
}

QSize RowNumbers::sizeHint() const
{
    const int rows = count();
    if (rows == 0)
        return QHeaderView::sizeHint();
    if (rows != m_hintRows) {
        m_hint = sectionSizeFromContents(0).expandedTo(sectionSizeFromContents(rows - 1));
        m_hintRows = rows;
    }
    return m_hint;
}

void RowNumbers::changeEvent(QEvent *event)
{
    // A new font or style measures the labels anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hintRows = -1;
    QHeaderView::changeEvent(event);
}

QTableView *grid(QWidget *parent, const QString &name)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setVerticalHeader(new RowNumbers(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

} // namespace ui
