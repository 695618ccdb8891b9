#pragma once
#include "CatalogueTexts.h"
#include "ui/DataDialog.h"
#include "ui/ExistenceCheck.h"
#include "forms/SupplierForm.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace catalogue {

// The first step of stock-in: the supplier of the delivery, chosen by its number; its record can
// be corrected here, or a new supplier registered.
class FrmGYS : public ui::DataDialog, public forms::SupplierForm
{
    Q_OBJECT
public:
    explicit FrmGYS(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QComboBox *ComboDanWei;
    QPushButton *CmdNewGYS;
    QPushButton *CmdSelect;
    QPushButton *CmdUpdate;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;   // the window's data source, connected when it loads

    ui::Found checkGYSID(const QString &number);

    void ComboDanWei_Click();
    void CmdSelect_Click();
    void CmdUpdate_Click();
    void CmdNewGYS_Click();
    void CmdClose_Click();

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    QString m_shown;   // the number of the supplier the boxes show; "" before the first pick
};

} // namespace catalogue
