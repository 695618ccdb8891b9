#pragma once
#include "CatalogueTexts.h"
#include "ui/DataDialog.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace catalogue {

// The amount proposed for the boxes' quantity × unit price × discount, rounded and written as
// every proposal is (data::proposalText()); nothing when one of the three is no number of its box.
std::optional<QString> proposedAmount(const QString &quantity, const QString &unitPrice, const QString &discount);

// The last step of stock-in: quantity, unit price, discount and amount of the delivery of the
// chosen title from the chosen supplier, booked in one unit.
class FrmBookDengJi : public ui::DataDialog
{
    Q_OBJECT
public:
    explicit FrmBookDengJi(QWidget *parent = nullptr);

    QLineEdit *TxtGYS;
    QLineEdit *TxtBook;
    QLineEdit *TxtShuLiang;
    QLineEdit *TxtDanJia;
    QLineEdit *TxtZheKou;
    QLineEdit *TxtJinE;
    QPlainTextEdit *TxtMemo;
    QPushButton *CmdOK;
    QPushButton *CmdCancel;
    data::DataSource *Adodc1;   // the window's data source, connected when it loads

    void TxtJinE_GotFocus();
    void CmdOK_Click();
    void CmdCancel_Click();

protected:
    void Form_Activate() override;
    bool Form_Load() override;
};

} // namespace catalogue
