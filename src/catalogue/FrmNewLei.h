#pragma once
#include "CatalogueTexts.h"
#include "ui/DataDialog.h"
#include "ui/ExistenceCheck.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace catalogue {

// The creation of book categories: top-level ones, and categories under a top-level one.
// Opened from the title choice, to which it returns.
class FrmNewLei : public ui::DataDialog
{
    Q_OBJECT
public:
    explicit FrmNewLei(QWidget *parent = nullptr);

    QLineEdit *TxtBianHao;
    QLineEdit *TxtLeiBie;
    QComboBox *ComboFuLei;
    QPushButton *CmdNewGYS;
    QPushButton *CmdLei;
    QPushButton *CmdClose;
    QLabel *Label4;
    data::DataSource *Adodc1;   // the window's data source, connected when it loads

    ui::Found checkFenLei(const QString &name);
    ui::Found checkGYSID(const QString &number);

    void ComboFuLei_Click();
    void CmdNewGYS_Click();
    void CmdLei_Click();
    void CmdClose_Click();

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    bool save();
};

} // namespace catalogue
