#pragma once
#include "CatalogueDialog.h"
#include "SupplierBoxes.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace catalogue {

// The first step of stock-in: the supplier of the delivery, chosen by its number; its record can
// be corrected here, or a new supplier registered.
class FrmGYS : public CatalogueDialog, public SupplierBoxes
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

    bool checkGYSID(const QString &number);

    void ComboDanWei_Click();
    void CmdSelect_Click();
    void CmdUpdate_Click();
    void CmdNewGYS_Click();
    void CmdClose_Click();

protected:
    bool loadData() override;
    void Form_Activate() override;

private:
    QString m_shown;   // the number of the supplier the boxes show; "" before the first pick
};

} // namespace catalogue
