#pragma once
#include "CatalogueTexts.h"
#include "ui/DataDialog.h"
#include "ui/ExistenceCheck.h"
#include "forms/SupplierForm.h"

class QLineEdit;
class QPushButton;

namespace catalogue {

// The registration of new suppliers, opened from the supplier choice, to which it returns.
class FrmDJGYS : public ui::DataDialog, public forms::SupplierForm
{
    Q_OBJECT
public:
    explicit FrmDJGYS(QWidget *parent = nullptr);

    QLineEdit *TxtBianHao;
    QPushButton *CmdSaveContinue;
    QPushButton *CmdSaveReturn;
    QPushButton *CmdReturn;
    data::DataSource *Adodc1;   // the window's data source, connected when it loads

    ui::Found checkGYSID(const QString &number);

    void CmdSaveContinue_Click();
    void CmdSaveReturn_Click();
    void CmdReturn_Click();

protected:
    bool Form_Load() override;

private:
    bool save();
};

} // namespace catalogue
