#pragma once
#include "data/BlockStatements.h"
#include "ui/DataDialog.h"

#include <QString>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace sales {

// The three statistics lists: the stock, the sales and the returns.
enum class StatisticsList { Stock, Sales, Returns };

// A statistics list: one stored query shown whole in a grid, read again on every activation and
// on 刷新. The three lists differ only in window name (FrmKuCun, FrmSellBook, FrmTHTJ), caption
// and stored query, and in the block statements of its own that 退货统计 is read by.
class StatisticsGrid : public ui::DataDialog
{
    Q_OBJECT
public:
    explicit StatisticsGrid(StatisticsList list, QWidget *parent = nullptr);

    QTableView *DataGrid1;
    QPushButton *CmdOK;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;

    void Form_Activate() override;
    void CmdOK_Click();

private:
    QString m_storedQuery;
    data::BlockStatements m_blockStatements;
};

} // namespace sales

// Today's sales with their copies and amount.
class FrmToday : public ui::DataDialog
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
    // The rows and the totals, read through each by turns: the grid shows the rows of one while
    // the next answer is read through the other.
    data::DataSource *Adodc1;
    data::DataSource *Adodc2;

    void Form_Activate() override;
    void CmdNew_Click();
};

// Every sale, or those of a year, a month or a day, with copies, amount and profit.
class FrmTongJi : public ui::DataDialog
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
    // The rows and the totals, read through each by turns: the grid shows the rows of one while
    // the next answer is read through the other.
    data::DataSource *Adodc1;
    data::DataSource *Adodc2;

    void Form_Activate() override;
    void CmdNew_Click();
    void CmdTJ_Click();

private:
    // Shows the rows and totals of a period; false after a failure (with its message).
    bool showPeriod(const std::optional<QString> &pattern, bool tellWhenEmpty);
};
