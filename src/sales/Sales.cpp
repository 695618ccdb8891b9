#include "Sales.h"

#include "ReturnChain.h"
#include "SaleChain.h"
#include "Statistics.h"

namespace sales {

namespace {

void openStatistics(QWidget *parent, StatisticsList list)
{
    ui::runDialogChain(parent, [list](QWidget *over) -> QDialog * { return new StatisticsGrid(list, over); });
}

} // namespace

void openSale(QWidget *parent)
{
    ui::runDialogChain(parent, ui::loadedStep<FrmBookSell>());
}

void openReturn(QWidget *parent)
{
    ui::runDialogChain(parent, ui::loadedStep<FrmTuiHuo>());
}

void openStockStatistics(QWidget *parent)
{
    openStatistics(parent, StatisticsList::Stock);
}

void openSalesStatistics(QWidget *parent)
{
    openStatistics(parent, StatisticsList::Sales);
}

void openReturnStatistics(QWidget *parent)
{
    openStatistics(parent, StatisticsList::Returns);
}

void openTodaySales(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<FrmToday>());
}

void openDetailedStatistics(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<FrmTongJi>());
}

} // namespace sales
