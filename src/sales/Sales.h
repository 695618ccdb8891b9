#pragma once

class QWidget;

// The doors of the workspaces into sales, returns and statistics. Each opens its dialog modally
// over `parent` and returns when it, and every dialog that it opened in its place, has closed.
namespace sales {

void openSale(QWidget *parent);                // 图书销售: title, buyer, checkout
void openReturn(QWidget *parent);              // 办理退货: supplier, title, booking
void openStockStatistics(QWidget *parent);     // 库存统计
void openSalesStatistics(QWidget *parent);     // 售书统计
void openReturnStatistics(QWidget *parent);    // 退货统计
void openTodaySales(QWidget *parent);          // 今日售书统计
void openDetailedStatistics(QWidget *parent);  // 详细统计分析

} // namespace sales
