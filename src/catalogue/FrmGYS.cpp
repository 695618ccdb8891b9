/*
 * Lets the user pick the supplier of a delivery by number, see its record, correct it, or go to
 * register a new one. Form_Activate fills the number list. Picking a number reads its row and
 * records it in m_shown, the row a later update writes. Confirming a supplier stores its number
 * and name in Module1 for the later stock-in steps and moves on to the title choice, FrmBook.
 */
#include "FrmGYS.h"

#include "FrmBook.h"
#include "FrmDJGYS.h"
#include "SupplierQueries.h"

#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/ExistenceCheck.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {

namespace {
const QString Placeholder = QStringLiteral("请选择供应商");
const QString ChoiceTitle = QStringLiteral("选择供应商");
const QString UpdateTitle = QStringLiteral("供应商资料修改");

// Name, address, phone and fax, e-mail and contact, home page and profile, one line each.
const forms::SupplierLayout BoxLayout{
    forms::LabelStyle::Aligned, {120, 780, 1320, 5700}, {120, 1200, 1320, 5700}, {120, 1620, 1320, 2250},
    {3630, 1620, 4650, 2370},   {120, 2040, 1320, 2250}, {3630, 2040, 4650, 2370}, {120, 2460, 1320, 5700},
    {120, 2880, 1320, 5700},    1920};
} // namespace

FrmGYS::FrmGYS(QWidget *parent)
    : ui::DataDialog(parent, "FrmGYS", QStringLiteral("新书入库   选择供应商"), 7455, 6240)
{
    Adodc1 = makeSource("Adodc1");

    Frame1 = ui::frame(this, "Frame1", QStringLiteral("选择供应商"), 120, 60, 7215, 4980);
    ComboDanWei = ui::typedCombo(Frame1, "ComboDanWei", QStringLiteral("选择供应商："), 120, 360, 1200, 5700);
    placeBoxes(Frame1, BoxLayout);
    ui::setComboText(ComboDanWei, Placeholder);

    Frame2 = ui::frame(this, "Frame2", QStringLiteral("信息管理"), 120, 5130, 7215, 990);
    CmdNewGYS = ui::button(Frame2, "CmdNewGYS", QStringLiteral("供应商登记(&N)"), 240, 360, 1560, 420);
    CmdSelect = ui::button(Frame2, "CmdSelect", QStringLiteral("选中供应商(&G)"), 1995, 360, 1560, 420);
    CmdUpdate = ui::button(Frame2, "CmdUpdate", QStringLiteral("修改资料(&U)"), 3750, 360, 1560, 420);
    CmdClose = ui::button(Frame2, "CmdClose", QStringLiteral("关闭(&C)"), 5505, 360, 1560, 420);
    setCancelButton(CmdClose);

    ui::setTabChain(QList<QWidget *>{ComboDanWei} + boxes() + QList<QWidget *>{CmdNewGYS, CmdSelect, CmdUpdate, CmdClose});
    ComboDanWei->setFocus();

    connect(ComboDanWei, &QComboBox::activated, this, &FrmGYS::ComboDanWei_Click);
    connect(CmdSelect, &QPushButton::clicked, this, &FrmGYS::CmdSelect_Click);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmGYS::CmdUpdate_Click);
    connect(CmdNewGYS, &QPushButton::clicked, this, &FrmGYS::CmdNewGYS_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmGYS::CmdClose_Click);
}

bool FrmGYS::Form_Load()
{
    return openSupplierTable(*Adodc1);
}

ui::Found FrmGYS::checkGYSID(const QString &number)
{
    return ui::checkExists(this, QStringLiteral("供应商登记"),
                           supplierNumberCheck(), {number});
}

void FrmGYS::Form_Activate()
{
    // Reset first, so a choice from an earlier visit is not kept when the list cannot be read.
    ui::setComboText(ComboDanWei, Placeholder);
    QStringList numbers;
    if (supplierNumbers(*Adodc1, numbers).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("检索数据库失败!"));
        return;
    }
    // With no suppliers, choosing and correcting are disabled, leaving registration and closing.
    if (numbers.isEmpty()) {
        ui::warning(this, QStringLiteral("没有记录"), QStringLiteral("目前没有供应商，请先登记供应商情况！"));
        CmdSelect->setEnabled(false);
        CmdUpdate->setEnabled(false);
        return;
    }
    ui::fillCombo(ComboDanWei, numbers, Placeholder);
}

void FrmGYS::ComboDanWei_Click()
{
    const QString number = ComboDanWei->currentText();
    // The placeholder text and an empty typed value both mean nothing is chosen.
    if (number == Placeholder || number.isEmpty())
        return;
    if (selectSupplier(*Adodc1, number).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("检索数据库失败!"));
        return;
    }
    // An unknown number leaves m_shown empty, which CmdUpdate_Click then refuses.
    m_shown = Adodc1->isEmpty() ? QString() : Adodc1->field(QStringLiteral("供应商编号"));
    showRecord(forms::supplierRecord(*Adodc1));
}

void FrmGYS::CmdSelect_Click()
{
    const QString number = ComboDanWei->currentText();
    // The combo accepts typing, so the text may not be a listed number; the existence check below
    // settles it.
    if (number == Placeholder || number.isEmpty()) {
        ui::warning(this, ChoiceTitle, QStringLiteral("请选择供应商！"));
        ComboDanWei->setFocus();
        return;
    }
    const QString missingText = QStringLiteral("该供应商不存在，请先选择或登记！");
    if (!ui::keyExists(checkGYSID(number), this, ChoiceTitle, missingText, ComboDanWei))
        return;
    // The number and the name handed on come from one row, read now.
    std::optional<QString> name;
    // The name comes from a second query, so the row can vanish between the existence check and
    // this read.
    if (supplierName(*Adodc1, number, name).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("检索数据库失败!"));
        return;
    }
    if (!name) {
        // Passing Found::No reuses the same missing-supplier warning and focus as the check above.
        ui::keyExists(ui::Found::No, this, ChoiceTitle, missingText, ComboDanWei);   // gone since the check
        return;
    }
    // The later steps read these two values, so they are set only once both are known.
    Module1::GYSID = number;
    Module1::GYSName = *name;
    closeTo(ui::loadedStep<FrmBook>());
}

void FrmGYS::CmdUpdate_Click()
{
    // The confirmation comes before the box checks, so the user is asked even when the boxes then
    // turn out wrong.
    if (!ui::askYesNo(this, QStringLiteral("确认更新"), QStringLiteral("你确定要修改当前记录吗？")))
        return;
    if (!checkBoxes(this, UpdateTitle))
        return;
    // With no supplier shown, a made-up statement error sends the case down the same warning path
    // as a failed update. The update is keyed by m_shown, not the combo text, so typing another
    // number without picking it does not change which row is written.
    const QSqlError error = m_shown.isEmpty()
                                ? QSqlError(QString(), QStringLiteral("没有选中的供应商"), QSqlError::StatementError)
                                : Adodc1->update(QStringLiteral("供应商"), boxValues(),
                                                 {{QStringLiteral("供应商编号"), m_shown}});
    if (error.isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("更新数据库失败!"));
        return;
    }
    ui::information(this, UpdateTitle, QStringLiteral("供应商资料修改成功！"));
}

void FrmGYS::CmdNewGYS_Click()
{
    closeTo(ui::loadedStep<FrmDJGYS>());
}

void FrmGYS::CmdClose_Click()
{
    closeTo({});
}

} // namespace catalogue
