/*
 * Measures how wide a grid column must be to show its contents whole.
 */
#include "GridWidths.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

int wholeColumnWidth(QTableView *grid, int column)
{
    // The cast reaches the public base declaration; the call still dispatches to QTableView's
    // override.
    return std::max(static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(column),
                    grid->horizontalHeader()->sectionSizeHint(column));
}
