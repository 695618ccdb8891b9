#pragma once
#include "TitleChoice.h"

#include "forms/PersonForm.h"

#include <optional>

class QLabel;
class QRadioButton;

// The three steps of a sale: the title, the buyer, the checkout. Each confirmed step closes and
// names the next; the choices travel in the hand-over values.

// Step 1: the title by its number.
class FrmBookSell : public sales::TitleChoice
{
    Q_OBJECT
public:
    explicit FrmBookSell(QWidget *parent = nullptr);

protected:
    ui::ChainStep nextStep() const override;
};

// Step 2: the buyer, a member by card or, with the card left empty, the walk-in buyer.
class FrmHuiYuan : public ui::DataDialog, public forms::MemberBoxes
{
    Q_OBJECT
public:
    explicit FrmHuiYuan(QWidget *parent = nullptr);

    QLineEdit *TxtDengJi;
    QPushButton *CmdRegMe;
    QPushButton *CmdClose;
    QLabel *Label2;
    data::DataSource *Adodc1;

    void TxtCard_LostFocus();
    void CmdRegMe_Click();

private:
    forms::PersonForm m_person;
};

// Step 3: quantity, discount and amount, and the booking of the sale.
class FrmSell : public ui::DataDialog
{
    Q_OBJECT
public:
    explicit FrmSell(QWidget *parent = nullptr);

    QLineEdit *TxtShuMing;
    QLineEdit *TxtDingJia;
    QLineEdit *TxtShuLiang;
    QLineEdit *TxtHYXingMing;
    QLineEdit *TxtHYDengJi;
    QLineEdit *TxtYouHui;
    QLineEdit *TxtZheKou;
    QLineEdit *TxtJinE;
    QLineEdit *TxtSJJinE;
    QPlainTextEdit *TxtMemo;
    QPushButton *CmdOK;
    QPushButton *CmdCancel;
    data::DataSource *Adodc1;

    void Form_Activate() override;
    void TxtShuLiang_LostFocus();
    void TxtZheKou_LostFocus();
    void CmdOK_Click();

    // The member discount of a level as text ("1" for no level or a level without policy row,
    // "" after a database error), each failure with its message.
    QString GetHYDaZhe(const QString &level);
    // The copies in stock of a title, rounded to a whole number (0 without its row); nothing after
    // a database error or for a value that is no number.
    std::optional<qint64> GetKuCun(const QString &number);
};
