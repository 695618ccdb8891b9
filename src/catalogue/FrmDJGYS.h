#pragma once
#include "CatalogueDialog.h"
#include "SupplierBoxes.h"

class QLineEdit;
class QPushButton;

namespace catalogue {

// The registration of new suppliers, opened from the supplier choice, to which it returns.
class FrmDJGYS : public CatalogueDialog, public SupplierBoxes
{
    Q_OBJECT
public:
    explicit FrmDJGYS(QWidget *parent = nullptr);

    QLineEdit *TxtBianHao;
    QPushButton *CmdSaveContinue;
    QPushButton *CmdSaveReturn;
    QPushButton *CmdReturn;

    bool checkGYSID(const QString &number);

    void CmdSaveContinue_Click();
    void CmdSaveReturn_Click();
    void CmdReturn_Click();

protected:
    bool loadData() override;

private:
    bool save();
};

} // namespace catalogue
