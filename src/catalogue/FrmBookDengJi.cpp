/*
 * Books one delivery of the supplier and title chosen in the earlier stock-in steps, whose names
 * are shown read-only. Quantity, unit price and discount are typed in. An amount is proposed from
 * them when the amount box gets focus. The OK button checks all four numbers in tab order, then
 * hands one Delivery to bookDelivery. The supplier and title numbers come from Module1, so those
 * steps must have set them before this window opens.
 */
#include "FrmBookDengJi.h"

#include "StockInBooking.h"

#include "data/BookingLimits.h"
#include "data/DataSource.h"
#include "data/ValueText.h"
#include "platform/Clock.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"
#include "ui/NumberBox.h"
#include "ui/NumberText.h"
#include "ui/WaitCursor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace catalogue {

namespace {
const QString Title = QStringLiteral("新书入库");
}

// Both tests are kept: the text test rejects forms the box does not accept, and the parse can
// still fail. For "3", "20.5" and "0.8" the product is 3 × 20.5 × 0.8 = 49.2, written out through
// proposalText.
std::optional<QString> proposedAmount(const QString &quantity, const QString &unitPrice, const QString &discount)
{
    if (!data::isWholeText(quantity) || !data::isDecimalText(unitPrice) || !data::isDecimalText(discount))
        return std::nullopt;
    const auto q = data::parseNumber(quantity);
    const auto p = data::parseNumber(unitPrice);
    const auto d = data::parseNumber(discount);
    if (!q || !p || !d)
        return std::nullopt;
    return data::proposalText(*q * *p * *d);
}

FrmBookDengJi::FrmBookDengJi(QWidget *parent)
    : ui::DataDialog(parent, "FrmBookDengJi", QStringLiteral("新书入库"), 5460, 3840)
{
    // The source is only made here; Form_Load opens it.
    Adodc1 = makeSource("Adodc1");

    TxtGYS = ui::lineEdit(this, "TxtGYS", QStringLiteral("供应商："), 120, 240, 900, 2880);
    TxtBook = ui::lineEdit(this, "TxtBook", QStringLiteral("品种："), 120, 660, 900, 2880);
    TxtShuLiang = ui::lineEdit(this, "TxtShuLiang", QStringLiteral("数量："), 120, 1080, 900, 2880);
    TxtDanJia = ui::lineEdit(this, "TxtDanJia", QStringLiteral("单价："), 120, 1500, 900, 2880);
    TxtZheKou = ui::lineEdit(this, "TxtZheKou", QStringLiteral("折扣："), 120, 1920, 900, 2880);
    TxtJinE = ui::lineEdit(this, "TxtJinE", QStringLiteral("金额："), 120, 2340, 900, 2880);
    TxtMemo = ui::memo(this, "TxtMemo", QStringLiteral("备注："), 120, 2760, 900, 2880, 900, false);
    // Supplier and title are not typed here; Form_Activate fills them.
    TxtGYS->setReadOnly(true);
    TxtBook->setReadOnly(true);

    CmdOK = ui::button(this, "CmdOK", QStringLiteral("入帐(&D)"), 4200, 240, 1140, 420);
    CmdCancel = ui::button(this, "CmdCancel", QStringLiteral("取消(&C)"), 4200, 780, 1140, 420);

    ui::installNumberBox(TxtShuLiang, ui::NumberKind::Whole, QStringLiteral("图书数量填写错误!"));
    ui::installNumberBox(TxtDanJia, ui::NumberKind::Decimal, QStringLiteral("图书单价填写错误!"));
    ui::installNumberBox(TxtZheKou, ui::NumberKind::Decimal, QStringLiteral("图书折扣填写错误!"));
    ui::installNumberBox(TxtJinE, ui::NumberKind::Decimal, QStringLiteral("进货金额填写错误!"));
    // Entering the amount box triggers the proposal, so the tab chain below puts it after the
    // three boxes it is computed from.
    ui::onGotFocus(TxtJinE, [this] { TxtJinE_GotFocus(); });

    ui::setTabChain({TxtGYS, TxtBook, TxtShuLiang, TxtDanJia, TxtZheKou, TxtJinE, TxtMemo, CmdOK, CmdCancel});
    TxtShuLiang->setFocus();

    connect(CmdOK, &QPushButton::clicked, this, &FrmBookDengJi::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmBookDengJi::CmdCancel_Click);
}

// Runs on each activation, so the names follow whatever the earlier steps last stored in Module1.
void FrmBookDengJi::Form_Activate()
{
    TxtGYS->setText(Module1::GYSName);
    TxtBook->setText(Module1::BookName);
}

bool FrmBookDengJi::Form_Load()
{
    // QSqlError::isValid is true when an error is set, so the load succeeds only when opening
    // reports no error.
    return !Adodc1->open().isValid();
}

void FrmBookDengJi::TxtJinE_GotFocus()
{
    // A discount that is typed but rejected sends focus back to its box before any amount is
    // proposed; an empty discount falls through to the next test instead.
    if (!TxtZheKou->text().isEmpty() && !ui::discountOfBox(TxtZheKou->text())) {
        ui::warning(this, QStringLiteral("填写错误"), QStringLiteral("图书折扣填写错误，请在 0 与 1 之间选择！"));
        TxtZheKou->setFocus();
        return;
    }
    if (TxtShuLiang->text().isEmpty() || TxtDanJia->text().isEmpty() || TxtZheKou->text().isEmpty())
        return;
    // Overwrites any amount already typed; when one of the three is no number, the box is left as
    // it was.
    if (const std::optional<QString> amount =
            proposedAmount(TxtShuLiang->text(), TxtDanJia->text(), TxtZheKou->text()))
        TxtJinE->setText(*amount);
}

void FrmBookDengJi::CmdOK_Click()
{
    // Each refusal warns and puts focus on the box at fault; the checks run in tab order, so the
    // first bad box is the one reported.
    const auto refuse = [this](QLineEdit *box, const QString &text) {
        ui::warning(this, Title, text);
        box->setFocus();
    };
    if (TxtShuLiang->text().isEmpty())
        return refuse(TxtShuLiang, QStringLiteral("请填写进书的数量."));
    const std::optional<int> quantity = data::parseQuantity(TxtShuLiang->text());
    if (!quantity)
        return refuse(TxtShuLiang,
                      QStringLiteral("进书数量填写错误,请填写 1 至 %1 之间的整数.").arg(data::MaxQuantity));
    if (TxtDanJia->text().isEmpty())
        return refuse(TxtDanJia, QStringLiteral("请填写进书的单价."));
    const std::optional<double> unitPrice = ui::amountOfBox(TxtDanJia->text());
    if (!unitPrice)
        return refuse(TxtDanJia, QStringLiteral("进书单价填写错误,请只填写数字和小数点."));
    if (TxtZheKou->text().isEmpty())
        return refuse(TxtZheKou, QStringLiteral("请填写进书的折扣,没有折扣请填 1 ."));
    const std::optional<double> discount = ui::discountOfBox(TxtZheKou->text());
    if (!discount)
        return refuse(TxtZheKou, QStringLiteral("进书折扣填写错误,请在  0 与 1  之间选择."));
    if (TxtJinE->text().isEmpty())
        return refuse(TxtJinE, QStringLiteral("请填写进书实际支付的金额."));
    const std::optional<double> amount = ui::amountOfBox(TxtJinE->text());
    if (!amount)
        return refuse(TxtJinE, QStringLiteral("进书金额填写错误,请只填写数字和小数点."));
    // Filled before the confirmation, so the placeholder memo stays even when the user then
    // cancels.
    if (TxtMemo->toPlainText().isEmpty())
        TxtMemo->setPlainText(QStringLiteral("无"));
    if (!ui::askOkCancel(this, QStringLiteral("确认入帐"), QStringLiteral("确定入帐吗?")))
        return;

    // The time stamp is taken only after the user has confirmed.
    const Delivery delivery{Module1::GYSID, Module1::BookID, qint16(*quantity), *unitPrice, *discount, *amount,
                            TxtMemo->toPlainText(), platform::now()};
    // The wait cursor covers only the booking and is restored before any message, so the dialogs
    // show the normal cursor.
    ui::WaitCursor hourglass;
    const data::BookingResult booked = bookDelivery(*Adodc1, delivery);
    hourglass.restore();
    // Only a missing title gets its own message; every other status but Booked is reported as one
    // update failure, and the window stays open with its values.
    switch (booked.status) {
    case data::BookingStatus::TitleMissing:
        ui::warning(this, Title, QStringLiteral("图书资料丢失，请与程序员联系！"));
        return;
    case data::BookingStatus::StockShort:   // a delivery takes nothing out of stock
    case data::BookingStatus::LevelFailed:  // nor sets a member level
    case data::BookingStatus::Refused:
    case data::BookingStatus::Failed:
        ui::warning(this, QStringLiteral("更新失败"), QStringLiteral("更新数据库失败!无法完成入库操作!"));
        return;
    case data::BookingStatus::Booked:
        break;
    }
    ui::information(this, QStringLiteral("操作成功"), QStringLiteral("本次入帐操作成功!"));
    // Only a booked delivery reaches this close; each failure above returns and keeps the window
    // open.
    closeTo({});
}

void FrmBookDengJi::CmdCancel_Click()
{
    closeTo({});
}

} // namespace catalogue
