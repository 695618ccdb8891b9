#include "Catalogue.h"

#include "CatalogueDialog.h"
#include "FrmBookMemo.h"
#include "FrmGYS.h"

namespace catalogue {

void openStockIn(QWidget *parent)
{
    ui::runDialogChain(parent, loadedStep<FrmGYS>());
}

void openTitleCorrection(QWidget *parent)
{
    ui::runDialogChain(parent, loadedStep<FrmBookMemo>());
}

} // namespace catalogue
