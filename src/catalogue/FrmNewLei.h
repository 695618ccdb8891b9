#pragma once
#include "CatalogueDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace catalogue {

// The creation of book categories: top-level ones, and categories under a top-level one.
// Opened from the title choice, to which it returns.
class FrmNewLei : public CatalogueDialog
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

    bool checkFenLei(const QString &name);
    bool checkGYSID(const QString &number);

    void ComboFuLei_Click();
    void CmdNewGYS_Click();
    void CmdLei_Click();
    void CmdClose_Click();

protected:
    void Form_Activate() override;

private:
    bool save();
};

} // namespace catalogue
