#pragma once
#include "TitleChoice.h"

#include "forms/SupplierForm.h"

#include <QVariant>

#include <optional>

class QComboBox;

// The three steps of a return to a supplier: the supplier, a title it delivered, the booking.

// Step 1: the supplier by its number.
class FrmTuiHuo : public ui::DataDialog, public forms::SupplierForm
{
    Q_OBJECT
public:
    explicit FrmTuiHuo(QWidget *parent = nullptr);

    QGroupBox *Frame1;   // "选择供应商"
    QGroupBox *Frame2;   // "信息管理"
    QComboBox *ComboDanWei;
    QPushButton *CmdSelect;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;
    data::DataSource *SupplierList;   // the numbers in the list, fetched as the list scrolls

    void Form_Activate() override;
    void ComboDanWei_Click();
    void CmdSelect_Click();

    // Whether 供应商 holds the supplier (the read-only check; a failure shows its message under
    // "供应商登记" and answers no).
    ui::Found checkGYSID(const QString &number);

protected:
    bool Form_Load() override;
};

// Step 2: a title that the chosen supplier delivered.
class FrmTHBook : public sales::TitleChoice
{
    Q_OBJECT
public:
    explicit FrmTHBook(QWidget *parent = nullptr);

    // Whether the supplier GYSID delivered the title; a failure shows "检索失败！" with the
    // database's message and answers no.
    ui::Found checkBook(const QString &number);

protected:
    bool acceptsTitle(const QString &number) override;
    ui::ChainStep nextStep() const override;
};

// Step 3: quantity, amount and reason, and the booking of the return.
class FrmTHGYS : public ui::DataDialog
{
    Q_OBJECT
public:
    explicit FrmTHGYS(QWidget *parent = nullptr);

    QLineEdit *TxtGYS;
    QLineEdit *TxtBook;
    QLineEdit *TxtJinJia;
    QLineEdit *TxtShuLiang;
    QLineEdit *TxtJinE;
    QPlainTextEdit *TxtYuanYin;
    QPlainTextEdit *TxtMemo;
    QPushButton *CmdOK;
    QPushButton *CmdCancel;
    data::DataSource *Adodc1;

    void Form_Activate() override;
    void TxtShuLiang_LostFocus();
    void CmdOK_Click();

    // The purchase price of the title returned to the supplier as its delivery stored it, a null
    // value when none is found (with its message).
    QVariant GetJinJia(const QString &supplier, const QString &number);

protected:
    bool Form_Load() override;

private:
    // The purchase price read when the dialog was activated, carried over to the return; nothing
    // when none was read.
    std::optional<double> m_purchasePrice;
};
