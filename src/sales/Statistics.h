#pragma once
#include "SalesDialog.h"

#include <QString>

#include <optional>

class QTableView;

namespace sales {

// A statistics list: one stored query shown whole in a grid, read again on every activation and
// on 刷新. The stock, sales and return statistics differ only in caption and stored query.
class StatisticsGrid : public SalesDialog
{
    Q_OBJECT
public:
    StatisticsGrid(QWidget *parent, const char *name, const QString &caption, const QString &storedQuery);

    QTableView *DataGrid1;
    QPushButton *CmdOK;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;

    void Form_Activate() override;
    void CmdOK_Click();

private:
    QString m_storedQuery;
};

} // namespace sales

class FrmKuCun : public sales::StatisticsGrid
{
    Q_OBJECT
public:
    explicit FrmKuCun(QWidget *parent = nullptr);
};

class FrmSellBook : public sales::StatisticsGrid
{
    Q_OBJECT
public:
    explicit FrmSellBook(QWidget *parent = nullptr);
};

class FrmTHTJ : public sales::StatisticsGrid
{
    Q_OBJECT
public:
    explicit FrmTHTJ(QWidget *parent = nullptr);
};

// Today's sales with their copies and amount.
class FrmToday : public sales::SalesDialog
{
    Q_OBJECT
public:
    explicit FrmToday(QWidget *parent = nullptr);

    QTableView *DataGrid1;
    QGroupBox *Frame1;   // "汇总"
    QLineEdit *TxtNUM;
    QLineEdit *TxtMoney;
    QPushButton *CmdNew;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;   // the rows
    data::DataSource *Adodc2;   // the totals

    void Form_Activate() override;
    void CmdNew_Click();
};

// Every sale, or those of a year, a month or a day, with copies, amount and profit.
class FrmTongJi : public sales::SalesDialog
{
    Q_OBJECT
public:
    explicit FrmTongJi(QWidget *parent = nullptr);

    QGroupBox *Frame1;   // "统计时段"
    QLineEdit *TxtYear;
    QLineEdit *TxtMonth;
    QLineEdit *TxtDay;
    QPushButton *CmdTJ;
    QLabel *Label1;
    QTableView *DataGrid1;
    QLineEdit *TxtNUM;
    QLineEdit *TxtMoney;
    QLineEdit *TxtYingLi;
    QPushButton *CmdNew;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;   // the rows
    data::DataSource *Adodc2;   // the totals

    void Form_Activate() override;
    void CmdNew_Click();
    void CmdTJ_Click();

private:
    // Shows the rows and totals of a period; false after a failure (with its message).
    bool showPeriod(const std::optional<QString> &pattern, bool tellWhenEmpty);
};
