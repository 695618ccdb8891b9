#pragma once
#include "CatalogueTexts.h"
#include "ui/DataDialog.h"
#include "TitleForm.h"

namespace catalogue {

// The second step of stock-in: the delivered title, found by its category and its number.
// Categories and titles can be registered from here, and a title's record corrected.
class FrmBook : public ui::DataDialog, public TitleBoxes
{
    Q_OBJECT
public:
    explicit FrmBook(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QComboBox *ComboPinZhong;
    QPushButton *CmdNewGYS;
    QPushButton *CmdLei;
    QPushButton *CmdSelect;
    QPushButton *CmdUpdate;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;   // the window's data source, connected when it loads

    // Whether a title has the number; its row is then the data source's current row.
    ui::Found checkGYSID(const QString &number);

    void ComboZiLei_Click();
    void ComboPinZhong_Click();
    void CmdSelect_Click();
    void CmdNewGYS_Click();
    void CmdLei_Click();
    void CmdUpdate_Click();
    void CmdClose_Click();

protected:
    bool Form_Load() override;
    void Form_Activate() override;
};

} // namespace catalogue
