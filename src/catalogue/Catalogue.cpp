/*
 * Each door runs a dialog chain whose first step loads its dialog and shows it only when loading
 * succeeded.
 */
#include "Catalogue.h"

#include "FrmBookMemo.h"
#include "FrmGYS.h"

namespace catalogue {

void openStockIn(QWidget *parent)
{
    ui::runDialogChain(parent, ui::loadedStep<FrmGYS>());
}

void openTitleCorrection(QWidget *parent)
{
    ui::runDialogChain(parent, ui::loadedStep<FrmBookMemo>());
}

} // namespace catalogue
