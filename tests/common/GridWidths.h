#pragma once

class QTableView;

// The width that shows a grid column's head and its text in every row the model holds whole, as
// the grid's own header and item delegate measure them.
int wholeColumnWidth(QTableView *grid, int column);
