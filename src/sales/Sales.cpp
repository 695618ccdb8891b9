#include "Sales.h"

#include "ReturnChain.h"
#include "SaleChain.h"
#include "Statistics.h"

namespace sales {

void openSale(QWidget *parent)
{
    ui::runDialogChain(parent, loadedStep<FrmBookSell>());
}

void openReturn(QWidget *parent)
{
    ui::runDialogChain(parent, loadedStep<FrmTuiHuo>());
}

void openStockStatistics(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<FrmKuCun>());
}

void openSalesStatistics(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<FrmSellBook>());
}

void openReturnStatistics(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<FrmTHTJ>());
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
