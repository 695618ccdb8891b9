#pragma once
#include <QHeaderView>

class QString;
class QTableView;
class QWidget;

namespace ui {

// The grids of the windows: a table view that shows its rows without editing them, the rows
// numbered down its left side.
QTableView *grid(QWidget *parent, const QString &name);

// The numbers down a grid's left side. Its width is that of the widest number, which is the last
// one: every label is a row number, so the whole header is measured by measuring that one label
// (the standard header measures up to two hundred labels each time rows come or go, which is
// most of a lazily fetched grid's cost when it fills or scrolls).
class RowNumbers final : public QHeaderView
{
    Q_OBJECT
public:
    explicit RowNumbers(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QSize m_hint;
    mutable int m_hintRows = -1;
};

} // namespace ui
