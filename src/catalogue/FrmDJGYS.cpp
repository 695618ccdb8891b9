/*
 * Registers new suppliers one at a time. save checks the number, the shared supplier boxes and the
 * number's uniqueness before appending one row. The two save buttons differ only in whether the
 * form is cleared for the next entry or closed back to the supplier choice, FrmGYS.
 */
#include "FrmDJGYS.h"

#include "FrmGYS.h"
#include "SupplierQueries.h"

#include "data/DataSource.h"
#include "ui/Controls.h"
#include "ui/ExistenceCheck.h"
#include "ui/Messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace catalogue {

namespace {
const QString Title = QStringLiteral("供应商登记");

// The number and the first four boxes on the left, the other four on the right.
const forms::SupplierLayout BoxLayout{
    forms::LabelStyle::Aligned, {120, 660, 1380, 2700},  {120, 1080, 1380, 2700},  {120, 1500, 1380, 2700},
    {120, 1920, 1380, 2700},    {4200, 240, 5280, 3000}, {4200, 660, 5280, 3000}, {4200, 1080, 5280, 3000},
    {4200, 1500, 5280, 3000},   720};
} // namespace

FrmDJGYS::FrmDJGYS(QWidget *parent)
    : ui::DataDialog(parent, "FrmDJGYS", QStringLiteral("供应商情况登记"), 8400, 3180)
{
    Adodc1 = makeSource("Adodc1");

    TxtBianHao = ui::lineEdit(this, "TxtBianHao", QStringLiteral("供应商编号："), 120, 240, 1260, 2700);
    placeBoxes(this, BoxLayout);

    CmdSaveContinue = ui::button(this, "CmdSaveContinue", QStringLiteral("保存并继续(&S)"), 1500, 2520, 1560, 420);
    CmdSaveReturn = ui::button(this, "CmdSaveReturn", QStringLiteral("保存并返回(&D)"), 3420, 2520, 1560, 420);
    CmdReturn = ui::button(this, "CmdReturn", QStringLiteral("返回(&C)"), 5340, 2520, 1560, 420);

    ui::setTabChain(QList<QWidget *>{TxtBianHao} + boxes() + QList<QWidget *>{CmdSaveContinue, CmdSaveReturn, CmdReturn});
    TxtBianHao->setFocus();

    connect(CmdSaveContinue, &QPushButton::clicked, this, &FrmDJGYS::CmdSaveContinue_Click);
    connect(CmdSaveReturn, &QPushButton::clicked, this, &FrmDJGYS::CmdSaveReturn_Click);
    connect(CmdReturn, &QPushButton::clicked, this, &FrmDJGYS::CmdReturn_Click);
}

bool FrmDJGYS::Form_Load()
{
    // Opening is left to openSupplierTable, whose result is the load's success.
    return openSupplierTable(*Adodc1);
}

ui::Found FrmDJGYS::checkGYSID(const QString &number)
{
    return ui::checkExists(this, Title, supplierNumberCheck(), {number});
}

bool FrmDJGYS::save()
{
    // The local tests on number and boxes warn before the uniqueness query is run.
    if (TxtBianHao->text().isEmpty()) {
        ui::warning(this, Title, QStringLiteral("请输入供应商编号！"));
        TxtBianHao->setFocus();
        return false;
    }
    if (!checkBoxes(this, Title))
        return false;
    if (!ui::keyIsFree(checkGYSID(TxtBianHao->text()), this, Title, QStringLiteral("供应商编号不唯一，请另选一个！"),
                       TxtBianHao))
        return false;
    // The number goes first, followed by the column values the shared boxes give, the same ones
    // FrmGYS writes on an update.
    data::Values row{{QStringLiteral("供应商编号"), TxtBianHao->text()}};
    row += boxValues();
    if (Adodc1->append(QStringLiteral("供应商"), row).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("更新数据库失败!"));
        return false;
    }
    ui::information(this, QStringLiteral("登记成功"), QStringLiteral("供应商情况登记成功！"));
    return true;
}

void FrmDJGYS::CmdSaveContinue_Click()
{
    if (!save())
        return;
    // Reached only after a successful save; a failed one keeps the typed values for correction.
    TxtBianHao->clear();
    clearBoxes();
    TxtBianHao->setFocus();
}

void FrmDJGYS::CmdSaveReturn_Click()
{
    if (save())
        CmdReturn_Click();
}

void FrmDJGYS::CmdReturn_Click()
{
    // Both return paths end here, going back to the supplier choice, whose Form_Activate reads the
    // number list again.
    closeTo(ui::loadedStep<FrmGYS>());
}

} // namespace catalogue
