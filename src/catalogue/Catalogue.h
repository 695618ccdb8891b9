#pragma once

class QWidget;

// The doors of the catalogue and stock-in dialogs. Each call shows its dialog modally over
// `parent` and returns when that dialog, and every dialog that took its place, has closed.
namespace catalogue {

// Stock-in: the supplier choice, then the title choice and the delivery booking, with the
// registration of suppliers, categories and titles on the way.
void openStockIn(QWidget *parent);

// The correction of a title's record.
void openTitleCorrection(QWidget *parent);

} // namespace catalogue
