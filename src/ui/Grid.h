#pragma once
#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QStringList>

class QAbstractItemView;
class QString;
class QTableView;
class QWidget;
namespace data {
class DataSource;
}

namespace ui {

// The grids of the windows: a table view that shows its rows without editing them, the rows
// numbered down its left side, each column as wide as its texts (ColumnHeads). A grid is one
// stop of the tab order: Tab and Shift+Tab leave it, the other keys move within it. It is given
// the rows of a data source by showRows().
QTableView *grid(QWidget *parent, const QString &name);

// The one way a view is given the rows of a data source: its grid model (data::GridModel), made
// before the source's first refresh, which reads the first block. A later block that the view
// cannot read as it scrolls is said once a move, as a warning under `title` in the engine's
// words (or in `text`, when given), and the rows shown stay; the user's next move in the view (a
// key, a wheel notch, a click or drag on its scroll bar) reads it again, also a move past the
// last row shown. A combo box's list is given its rows after the combo box took the model.
void showRows(QAbstractItemView *view, data::DataSource &source, const QString &title, const QString &text = {});

// The widest a grid makes a column to fit its texts: 4320 twips (three inches), so that a long
// memo does not push the other columns out of sight. The user may drag a column wider.
int widestColumn(const QWidget *context);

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

// The column heads of a grid. Whenever the grid's rows are read (a model set or reset), each
// column is made as wide as its head and its texts in the rows that a screenful shows need, at
// most widestColumn(). Only rows the model already holds are measured: sizing never makes a
// lazy model read more (the rows of a screenful cost a small part of the read itself). A query
// with other columns sizes every column afresh; a re-read of the same columns sizes the columns
// again except those the user has dragged, which keep the width the user gave them until the
// grid shows other columns.
class ColumnHeads final : public QHeaderView
{
    Q_OBJECT
public:
    explicit ColumnHeads(QWidget *parent = nullptr);
    void setModel(QAbstractItemModel *model) override;
    void reset() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void sizeColumns();
    int headWidth(int column, const QString &head);

    QStringList m_heads;            // the heads of the columns last sized
    QList<bool> m_dragged;          // by column: the user's width, kept on re-reads
    bool m_sizing = false;
    bool m_settingModel = false;
    QHash<QString, int> m_headWidths;   // kept while the header's font and style stay
};

} // namespace ui
