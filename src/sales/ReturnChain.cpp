/*
 * A return runs as three dialogs in a chain. FrmTuiHuo picks a supplier from the 供应商 table and
 * hands its number and name on through Module1::GYSID and GYSName. FrmTHBook accepts only a title
 * that this supplier has delivered. FrmTHGYS then shows the supplier, the title from
 * Module1::BookName and the stored purchase price, proposes an amount from quantity times price,
 * and checks every box in a fixed order. It asks for confirmation and books through bookReturn(),
 * whose status picks the message shown.
 */
#include "ReturnChain.h"

#include "ReturnBooking.h"
#include "ReturnQueries.h"
#include "SaleQueries.h"

#include "catalogue/SupplierQueries.h"
#include "data/BookingLimits.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/ValueText.h"
#include "platform/Clock.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/ExistenceCheck.h"
#include "ui/Grid.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"
#include "ui/NumberBox.h"
#include "ui/NumberText.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace sales;

namespace {
// The prompt shown in the combo; both handlers treat it like an empty choice.
const QString ChooseSupplier = QStringLiteral("请选择供应商");
} // namespace

// --- FrmTuiHuo -------------------------------------------------------------------------------

FrmTuiHuo::FrmTuiHuo(QWidget *parent)
    : ui::DataDialog(parent, "FrmTuiHuo", QStringLiteral("办理退货  选择供应商"), 9000, 3660)
{
    Frame1 = ui::frame(this, "Frame1", QStringLiteral("选择供应商"), 120, 60, 6960, 3480);
    Frame2 = ui::frame(this, "Frame2", QStringLiteral("信息管理"), 7200, 60, 1680, 3480);

    ComboDanWei = ui::typedCombo(Frame1, "ComboDanWei", 1320, 360, 2400);
    ui::label(Frame1, QStringLiteral("选择供应商："), ComboDanWei, 240, 360);
    ui::setComboText(ComboDanWei, ChooseSupplier);

    // Five boxes under the list; contact, home page and the profile to their right, the profile
    // ending level with the last box on the left.
    placeBoxes(Frame1, {forms::LabelStyle::Loose, {240, 900, 1320, 2400}, {240, 1380, 1320, 2400},
                        {240, 1860, 1320, 2400}, {240, 2340, 1320, 2400}, {240, 2820, 1320, 2400},
                        {3960, 360, 4920, 1860}, {3960, 900, 4920, 1860}, {3960, 1440, 4920, 1860},
                        2820 + 315 - 1440});

    CmdSelect = ui::button(Frame2, "CmdSelect", QStringLiteral("选中供应商(&G)"), 120, 480, 1440);
    CmdClose = ui::button(Frame2, "CmdClose", QStringLiteral("关闭(&C)"), 120, 1080, 1440);
    // Esc and the close button both reject the dialog.
    setCancelButton(CmdClose);

    ui::setTabChain(QList<QWidget *>{ComboDanWei} + boxes() + QList<QWidget *>{CmdSelect, CmdClose});
    ComboDanWei->setFocus();

    // Adodc1 serves the single-row look-ups; SupplierList only feeds the combo.
    Adodc1 = makeSource("Adodc1");
    SupplierList = makeSource("SupplierList");

    connect(ComboDanWei, &QComboBox::activated, this, [this] { ComboDanWei_Click(); });
    connect(CmdSelect, &QPushButton::clicked, this, &FrmTuiHuo::CmdSelect_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);

    SupplierList->setTable(QStringLiteral("供应商"));
    // The numbers in the order the table returns them; the list fetches them as it scrolls. A
    // block it cannot read is said as the list's own failure is, and read again at the user's
    // next move in the list.
    ComboDanWei->setModel(SupplierList->model());
    // The combo shows the model's first column, and both handlers read that text back as the
    // supplier number.
    ComboDanWei->setModelColumn(0);
    ui::showRows(ComboDanWei->view(), *SupplierList, QStringLiteral("数据库出错"), QStringLiteral("检索数据库失败!"));
}

// Without the database or the supplier table the program ends.
bool FrmTuiHuo::Form_Load()
{
    // Each call answers a QSqlError that is valid only on failure, so && stops at the first
    // failing call and Form_Load answers false.
    return !Adodc1->open().isValid() && !SupplierList->open().isValid() && !SupplierList->refresh().isValid();
}

void FrmTuiHuo::Form_Activate()
{
    // Every activation re-reads the list and puts the prompt back, so no earlier choice carries
    // over.
    const QSqlError read = SupplierList->refresh();
    ui::setComboText(ComboDanWei, ChooseSupplier);
    if (read.isValid()) {
        ui::warning(this, QStringLiteral("数据库出错"), QStringLiteral("检索数据库失败!"));
        return;
    }
    // With no suppliers, selecting is disabled as well as warned about.
    if (SupplierList->isEmpty()) {
        ui::warning(this, QStringLiteral("没有记录"), QStringLiteral("目前没有供应商，请先登记供应商情况！"));
        CmdSelect->setEnabled(false);
        return;
    }
}

void FrmTuiHuo::ComboDanWei_Click()
{
    const QString number = ComboDanWei->currentText();
    // The prompt or an empty text looks nothing up.
    if (number == ChooseSupplier || number.isEmpty())
        return;
    const data::RowLookup<SupplierRow> found = lookUpSupplier(*Adodc1, number);
    if (found.failed()) {
        ui::warning(this, QStringLiteral("数据库出错"), QStringLiteral("检索数据库失败!"));
        return;
    }
    // A number with no row still shows a record: a default SupplierRow.
    showRecord(found.row.value_or(SupplierRow{}));
}

ui::Found FrmTuiHuo::checkGYSID(const QString &number)
{
    // Uses the shared existence check with the supplier-number query under the caption 供应商登记.
    return ui::checkExists(this, QStringLiteral("供应商登记"), catalogue::supplierNumberCheck(), {number});
}

void FrmTuiHuo::CmdSelect_Click()
{
    const QString number = ComboDanWei->currentText();
    const auto refuse = [this](const QString &text) {
        ui::warning(this, QStringLiteral("选择供应商"), text);
        ComboDanWei->setFocus();
    };
    if (number == ChooseSupplier || number.isEmpty())
        return refuse(QStringLiteral("请选择供应商！"));
    // The existence check comes first; when it does not confirm the number, keyExists() gets the
    // caption, the text and the combo, and the click ends there.
    if (!ui::keyExists(checkGYSID(number), this, QStringLiteral("选择供应商"), QStringLiteral("该供应商不存在，请先选择或登记！"),
                       ComboDanWei))
        return;

    // Looked up again to fetch the name; a row gone since the check is refused like an unknown
    // number.
    const data::RowLookup<SupplierRow> found = lookUpSupplier(*Adodc1, number);
    if (found.failed()) {
        ui::warning(this, QStringLiteral("数据库出错"), QStringLiteral("检索数据库失败!"));
        return;
    }
    if (!found.row)
        return refuse(QStringLiteral("该供应商不存在，请先选择或登记！"));
    // FrmTHGYS reads these two values back when it activates.
    Module1::GYSID = number;
    Module1::GYSName = found.row->name;
    // The next step is queued before this dialog closes.
    goTo(ui::loadedStep<FrmTHBook>());
    accept();
}

// --- FrmTHBook -------------------------------------------------------------------------------

FrmTHBook::FrmTHBook(QWidget *parent)
    : TitleChoice(parent, "FrmTHBook", QStringLiteral("办理退货  选择品种"))
{
}

ui::Found FrmTHBook::checkBook(const QString &number)
{
    // Asks whether the chosen supplier has a delivery of this title.
    const DeliveryAnswer delivered = hasDelivery(*Adodc1, Module1::GYSID, number);
    if (delivered.error.isValid()) {
        ui::warning(this, QStringLiteral("检索错误"), QStringLiteral("检索失败！") + data::errorMessage(delivered.error));
        return ui::Found::Failed;
    }
    return delivered.exists ? ui::Found::Yes : ui::Found::No;
}

bool FrmTHBook::acceptsTitle(const QString &number)
{
    // Yes accepts and Failed refuses (checkBook has already warned); only No gets the no-delivery
    // warning and the refocus.
    const ui::Found delivered = checkBook(number);
    if (delivered != ui::Found::No)
        return delivered == ui::Found::Yes;
    ui::warning(this, QStringLiteral("没有进货记录"), QStringLiteral("所选供应商没有该品种的相关进书记录！"));
    ui::focusSelected(TxtBianHao);
    return false;
}

ui::ChainStep FrmTHBook::nextStep() const
{
    return ui::loadedStep<FrmTHGYS>();
}

// --- FrmTHGYS --------------------------------------------------------------------------------

FrmTHGYS::FrmTHGYS(QWidget *parent)
    : ui::DataDialog(parent, "FrmTHGYS", QStringLiteral("办理退货"), 6600, 4860)
{
    // Shared by the five boxes and both memos, so everything lines up in one column.
    const int boxLeft = 1320, boxWidth = 3120;
    ui::boxColumn<FrmTHGYS>(this, this,
                            {{&FrmTHGYS::TxtGYS, "TxtGYS", "供应商："},
                             {&FrmTHGYS::TxtBook, "TxtBook", "品种："},
                             {&FrmTHGYS::TxtJinJia, "TxtJinJia", "进价："},
                             {&FrmTHGYS::TxtShuLiang, "TxtShuLiang", "数量："},
                             {&FrmTHGYS::TxtJinE, "TxtJinE", "金额："}},
                            240, boxLeft, boxWidth, 240, 480);
    TxtYuanYin = ui::memo(this, "TxtYuanYin", boxLeft, 2640, boxWidth, 915, false);
    ui::label(this, QStringLiteral("退货原因："), TxtYuanYin, 240, 2640);
    TxtMemo = ui::memo(this, "TxtMemo", boxLeft, 3720, boxWidth, 915, false);
    ui::label(this, QStringLiteral("备注信息："), TxtMemo, 240, 3720);
    // Supplier, title and price come from the earlier steps and the look-up; only quantity,
    // amount, reason and memo are typed.
    for (QLineEdit *locked : {TxtGYS, TxtBook, TxtJinJia})
        locked->setReadOnly(true);

    // No default and no cancel button: Enter and Esc press nothing here.
    CmdOK = ui::button(this, "CmdOK", QStringLiteral("入帐(&D)"), 4800, 240, 1560);
    CmdCancel = ui::button(this, "CmdCancel", QStringLiteral("取消(&C)"), 4800, 720, 1560);

    ui::installNumberBox(TxtShuLiang, ui::NumberKind::Whole, QStringLiteral("图书数量填写错误!"));
    ui::installNumberBox(TxtJinE, ui::NumberKind::Decimal, QStringLiteral("退货金额填写错误!"));

    ui::setTabChain({TxtGYS, TxtBook, TxtJinJia, TxtShuLiang, TxtJinE, TxtYuanYin, TxtMemo, CmdOK, CmdCancel});
    // Focus starts on the first box that can be edited.
    TxtShuLiang->setFocus();

    Adodc1 = makeSource("Adodc1");

    // Leaving the quantity box proposes an amount.
    ui::onLostFocus(TxtShuLiang, [this] { TxtShuLiang_LostFocus(); });
    connect(CmdOK, &QPushButton::clicked, this, &FrmTHGYS::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

}

bool FrmTHGYS::Form_Load()
{
    return !Adodc1->open().isValid();
}

void FrmTHGYS::Form_Activate()
{
    // Read again on every activation from the values the earlier steps left in Module1.
    TxtGYS->setText(Module1::GYSName);
    TxtBook->setText(Module1::BookName);
    const QVariant price = GetJinJia(Module1::GYSID, Module1::BookID);
    // A null price (no row or a failed read) leaves m_purchasePrice empty, which stops both the
    // proposal and the booking.
    m_purchasePrice = price.isNull() ? std::nullopt : std::optional<double>(price.toDouble());
    TxtJinJia->setText(data::valueText(price));
}

QVariant FrmTHGYS::GetJinJia(const QString &supplier, const QString &number)
{
    // Found answers the value; NoRow warns that data is lost; Failed breaks out to the warning
    // below. The last two answer a null QVariant.
    const data::ValueLookup price = purchasePrice(*Adodc1, supplier, number);
    switch (price.status) {
    case data::ValueLookup::Found:
        return price.value;
    case data::ValueLookup::NoRow:
        ui::warning(this, QStringLiteral("办理退货"), QStringLiteral("数据丢失，清重试！"));
        return QVariant();
    case data::ValueLookup::Failed:
        break;
    }
    ui::warning(this, QStringLiteral("检索数据库出错"), QStringLiteral("找不到该品种的进价！"));
    return QVariant();
}

void FrmTHGYS::TxtShuLiang_LostFocus()
{
    // No proposal without a known price or a quantity.
    if (!m_purchasePrice || TxtShuLiang->text().isEmpty())
        return;
    // For example, 3 copies at a price of 12.5 propose 37.5, as proposalText() writes it; a
    // quantity that does not parse leaves the amount as it was.
    if (const std::optional<double> quantity = data::parseNumber(TxtShuLiang->text()))
        TxtJinE->setText(ui::proposalText(*quantity * *m_purchasePrice));
}

void FrmTHGYS::CmdOK_Click()
{
    const QString title = QStringLiteral("办理退货");
    const QString lost = QStringLiteral("数据丢失，清重试！");
    const QString failed = QStringLiteral("更新数据库失败!无法完成退货操作!");
    const QString stockShort = QStringLiteral("库存不足，没有足够的图书可以退回！");
    const auto refuse = [this](const QString &caption, const QString &text, QWidget *focus) {
        ui::warning(this, caption, text);
        if (focus)
            focus->setFocus();
    };

    if (TxtShuLiang->text().isEmpty())
        return refuse(title, QStringLiteral("请填写退货的数量."), TxtShuLiang);

    // The stock is read before the quantity is parsed; NoRow means the title's row is gone.
    const data::ValueLookup stock = stockOf(*Adodc1, Module1::BookID);
    if (stock.status == data::ValueLookup::NoRow)
        return refuse(title, lost, nullptr);
    const std::optional<int> quantity = data::parseQuantity(TxtShuLiang->text());
    // A failed read and an unparsable quantity both get the update-failed message.
    if (stock.status == data::ValueLookup::Failed || !quantity)
        return refuse(QStringLiteral("更新失败"), failed, TxtShuLiang);
    // Stock that cannot be read as a whole number counts as 0. For example, stock 2 and quantity 5
    // give -3, which is refused with the text selected.
    if (roundedWhole(stock.value).value_or(0) - *quantity < 0) {
        refuse(QStringLiteral("库存不足"), stockShort, TxtShuLiang);
        TxtShuLiang->selectAll();
        return;
    }
    if (!m_purchasePrice)
        return refuse(title, QStringLiteral("图书进价信息丢失，无法完成退货操作！"), TxtShuLiang);
    if (TxtJinE->text().isEmpty())
        return refuse(title, QStringLiteral("请填写退货金额."), TxtJinE);
    // Digits and one point, as the box's keys allow (a pasted sign or exponent is refused too),
    // and an amount that a booking takes.
    const std::optional<double> amount = ui::amountOfBox(TxtJinE->text());
    if (!amount)
        return refuse(QStringLiteral("填写错误"), QStringLiteral("退货金额填写错误!"), TxtJinE);
    if (TxtYuanYin->toPlainText().isEmpty())
        return refuse(title, QStringLiteral("请填写退货原因."), TxtYuanYin);
    // The memo is never booked empty: a blank memo becomes 无.
    if (TxtMemo->toPlainText().isEmpty())
        TxtMemo->setPlainText(QStringLiteral("无"));

    if (!ui::askOkCancel(this, QStringLiteral("确认入帐"), QStringLiteral("确定入帐吗?")))
        return;

    // Disabled so that a second click cannot book twice while this one runs; any outcome other
    // than Booked enables it again.
    CmdOK->setEnabled(false);
    ui::WaitCursor hourglass;
    const Return entry{Module1::GYSID,
                       Module1::BookID,
                       *m_purchasePrice,
                       *quantity,
                       *amount,
                       TxtYuanYin->toPlainText(),
                       TxtMemo->toPlainText(),
                       platform::now()};
    // The booking checks the stock again inside its unit of work, which is where StockShort comes
    // from.
    const data::BookingResult booked = bookReturn(*Adodc1, entry);
    hourglass.restore();

    switch (booked.status) {
    case data::BookingStatus::Booked:
        ui::information(this, QStringLiteral("操作成功"), QStringLiteral("本次退货操作成功!"));
        accept();
        return;
    case data::BookingStatus::TitleMissing:
        ui::warning(this, title, lost);
        break;
    case data::BookingStatus::StockShort:
        // Copies sold since the stock was read.
        ui::warning(this, QStringLiteral("库存不足"), stockShort);
        break;
    // These three outcomes share one message.
    case data::BookingStatus::LevelFailed:
    case data::BookingStatus::Refused:
    case data::BookingStatus::Failed:
        ui::warning(this, QStringLiteral("更新失败"), failed);
        break;
    }
    CmdOK->setEnabled(true);
}
