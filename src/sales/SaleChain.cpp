/*
 * Runs the three dialogs of a sale in order: a title, then the buyer, then the booking.
 * FrmBookSell's own rule only names FrmHuiYuan as the next step; FrmHuiYuan looks up the card
 * typed and leaves the buyer's card, name and level in Module1's shared fields before moving on to
 * FrmSell. FrmSell reads those fields, with the title's, on each activation, proposes amounts from
 * the member and actual discounts, checks the boxes and books through bookSale. The shared fields
 * must therefore be filled by the earlier steps before FrmSell is shown.
 */
#include "SaleChain.h"

#include "SaleBooking.h"
#include "SaleQueries.h"

#include "data/BookingLimits.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/DateText.h"
#include "data/ValueText.h"
#include "platform/Clock.h"
#include "session/Logins.h"
#include "session/MemberLevels.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"
#include "ui/NumberBox.h"
#include "ui/NumberText.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace sales;


// --- FrmBookSell -----------------------------------------------------------------------------

FrmBookSell::FrmBookSell(QWidget *parent)
    : TitleChoice(parent, "FrmBookSell", QStringLiteral("图书销售  选择图书"))
{
}

ui::ChainStep FrmBookSell::nextStep() const
{
    // Once a title is chosen, the chain continues with the buyer's step.
    return ui::step<FrmHuiYuan>();
}

// --- FrmHuiYuan ------------------------------------------------------------------------------

FrmHuiYuan::FrmHuiYuan(QWidget *parent)
    : ui::DataDialog(parent, "FrmHuiYuan", QStringLiteral("图书销售  选择会员"), 8520, 4740)
{
    using forms::PersonBox;
    // The labels and boxes a row every 480 twips down the left column, the motto on the right.
    const int labelLeft = 240, boxLeft = 1560, boxWidth = 2520, firstTop = 240, rowStep = 480;
    // Rows are placed by their index in the combined list: card, level, the member rows, then the
    // motto, which is placed apart.
    m_person.build(
        this,
        QList<forms::PersonRow>{{PersonBox::Card, "", QStringLiteral("会员帐(卡)号："), "TxtCard"},
                                {PersonBox::Level, "", QStringLiteral("等级："), "TxtDengJi"}}
            + forms::memberRows(false)
            + QList<forms::PersonRow>{{PersonBox::Motto, "", QStringLiteral("人生格言："), "TxtUMemo"}},
        [&](int index, const forms::PersonRow &row, QLabel *label, const QList<QWidget *> &controls) {
            // The motto gets a tall box in the right column under its label instead of a row slot.
            if (row.box == PersonBox::Motto) {
                ui::placeLabel(label, 4320, 1200);
                ui::setGeometryTwips(controls.first(), 4320, 1560, 4020, 2355);
                return;
            }
            // Each row sits 480 twips below the previous one, e.g. the third row (index 2) at 240
            // + 960 = 1200.
            const int top = firstTop + rowStep * index;
            ui::placeLabel(label, labelLeft, top);
            // The sex row holds two controls side by side, 1080 twips apart.
            if (row.box == PersonBox::Sex) {
                ui::setGeometryTwips(controls[0], boxLeft, top, 900, 315);
                ui::setGeometryTwips(controls[1], boxLeft + 1080, top, 900, 315);
            } else {
                ui::setGeometryTwips(controls.first(), boxLeft, top, boxWidth, 315);
            }
        });
    m_person.bind(*this);
    TxtCard->setToolTip(QStringLiteral("非会员请留空"));
    TxtDengJi = m_person.line(PersonBox::Level);
    // The level comes from the member record only and is not typed.
    ui::setLocked(TxtDengJi, QStringLiteral("会员等级 不可编辑"));

    CmdRegMe = ui::button(this, "CmdRegMe", QStringLiteral("选中该会员(&D)"), 6720, 240, 1620);
    CmdClose = ui::button(this, "CmdClose", QStringLiteral("取消(&C)"), 6720, 720, 1620);
    setCancelButton(CmdClose);

    Label2 = new QLabel(QStringLiteral("说明：如果顾客不是会员，请直接点击“选中该会员”。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->adjustSize();
    Label2->move(ui::twipsX(240, this), ui::twipsY(4200, this));

    // The tab order follows the layout from top to bottom, then the two buttons.
    ui::setTabChain({TxtCard, TxtDengJi, TxtUName, OptionMan, OptionFemail, TxtUDanWei, TxtUDiZhi, TxtUMail,
                   TxtUDianHua, TxtUMemo, CmdRegMe, CmdClose});
    TxtCard->setFocus();

    Adodc1 = makeSource("Adodc1");

    ui::onLostFocus(TxtCard, [this] { TxtCard_LostFocus(); });
    connect(CmdRegMe, &QPushButton::clicked, this, &FrmHuiYuan::CmdRegMe_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);

    openSource(*Adodc1);
}

void FrmHuiYuan::TxtCard_LostFocus()
{
    const QString card = TxtCard->text();
    // An empty card means a walk-in buyer, so nothing is looked up and the boxes keep what they
    // show.
    if (card.isEmpty())
        return;
    const data::RowLookup<MemberRow> found = lookUpMember(*Adodc1, card);
    if (found.failed()) {
        ui::databaseError(this, QStringLiteral("检索会员信息出错"), found.error);
        return;
    }
    // An unknown card is reported and selected for retyping, and the Module1 fields keep their
    // earlier values.
    if (!found.row) {
        ui::warning(this, QStringLiteral("选择会员"), QStringLiteral("该会员帐号不存在！"));
        ui::focusSelected(TxtCard);
        return;
    }
    const MemberRow &m = *found.row;
    // The shared fields are set here as the boxes are filled, and again from a fresh look-up in
    // CmdRegMe_Click.
    Module1::HYCard = m.card;
    TxtUName->setText(m.name);
    Module1::HYName = m.name;
    // Any sex other than 男 checks the female option.
    if (m.sex == QStringLiteral("男"))
        OptionMan->setChecked(true);
    else
        OptionFemail->setChecked(true);
    TxtUDiZhi->setText(m.address);
    TxtDengJi->setText(m.level);
    Module1::HYDengJi = m.level;
    TxtUDanWei->setText(m.unit);
    TxtUMail->setText(m.mail);
    TxtUDianHua->setText(m.phone);
    TxtUMemo->setPlainText(m.motto);
}

void FrmHuiYuan::CmdRegMe_Click()
{
    const QString card = TxtCard->text();
    // An empty card books the sale to the walk-in account, with no level.
    if (card.isEmpty()) {
        Module1::HYCard = logins::guestAccount();
        Module1::HYName = logins::guestAccount();
        Module1::HYDengJi = members::noLevel();
    } else {
        // The buyer handed on is the member of the card in the box now.
        const data::RowLookup<MemberRow> found = lookUpMember(*Adodc1, card);
        // A failed look-up stays on this step without handing on a buyer.
        if (found.failed()) {
            ui::warning(this, QStringLiteral("操作失败"), QStringLiteral("操作失败，操作数据库发生错误！"));
            return;
        }
        if (!found.row) {
            ui::warning(this, QStringLiteral("选择会员"), QStringLiteral("该会员帐号不存在！"));
            ui::focusSelected(TxtCard);
            return;
        }
        // The stored card is handed on rather than the typed text.
        Module1::HYCard = found.row->card;
        Module1::HYName = found.row->name;
        Module1::HYDengJi = found.row->level;
    }
    // The next step is named before accept() closes this dialog.
    goTo(ui::step<FrmSell>());
    accept();
}

// --- FrmSell ---------------------------------------------------------------------------------

FrmSell::FrmSell(QWidget *parent)
    : ui::DataDialog(parent, "FrmSell", QStringLiteral("图书销售"), 6600, 5955)
{
    const int boxLeft = 1440, boxWidth = 3000;
    const struct {
        QLineEdit *FrmSell::*box;
        const char *name;
        const char *label;
        bool locked;
    } rows[] = {{&FrmSell::TxtShuMing, "TxtShuMing", "书名：", true},
                {&FrmSell::TxtDingJia, "TxtDingJia", "定价：", true},
                {&FrmSell::TxtShuLiang, "TxtShuLiang", "数量*：", false},
                {&FrmSell::TxtHYXingMing, "TxtHYXingMing", "会员姓名：", true},
                {&FrmSell::TxtHYDengJi, "TxtHYDengJi", "会员等级：", true},
                {&FrmSell::TxtYouHui, "TxtYouHui", "会员优惠：", true},
                {&FrmSell::TxtZheKou, "TxtZheKou", "实际优惠*：", false},
                {&FrmSell::TxtJinE, "TxtJinE", "应收金额：", true},
                {&FrmSell::TxtSJJinE, "TxtSJJinE", "实收金额*：", false}};
    int top = 240;
    // Each row is a box with its label, 480 twips below the previous one; the member pointers let
    // one loop create and store all nine, e.g. the ninth at 240 + 8 × 480 = 4080, leaving the memo
    // at 4560.
    for (const auto &row : rows) {
        this->*row.box = ui::lineEdit(this, row.name, boxLeft, top, boxWidth);
        ui::label(this, QString::fromUtf8(row.label), this->*row.box, 240, top);
        (this->*row.box)->setReadOnly(row.locked);
        top += 480;
    }
    TxtMemo = ui::memo(this, "TxtMemo", boxLeft, top, boxWidth, 1155, false);
    ui::label(this, QStringLiteral("原因或其他："), TxtMemo, 240, top);

    CmdOK = ui::button(this, "CmdOK", QStringLiteral("入帐(&D)"), 4800, 240, 1560);
    CmdCancel = ui::button(this, "CmdCancel", QStringLiteral("取消(&C)"), 4800, 720, 1560);
    setCancelButton(CmdCancel);

    // The three typed boxes are set up as number boxes of their kind, each with the message used
    // for bad input.
    ui::installNumberBox(TxtShuLiang, ui::NumberKind::Whole, QStringLiteral("图书数量填写错误!"));
    ui::installNumberBox(TxtZheKou, ui::NumberKind::Decimal, QStringLiteral("图书优惠打折率填写错误!"));
    ui::installNumberBox(TxtSJJinE, ui::NumberKind::Decimal, QStringLiteral("图书金额填写错误!"));

    ui::setTabChain({TxtShuMing, TxtDingJia, TxtShuLiang, TxtHYXingMing, TxtHYDengJi, TxtYouHui, TxtZheKou,
                   TxtJinE, TxtSJJinE, TxtMemo, CmdOK, CmdCancel});
    TxtShuLiang->setFocus();

    Adodc1 = makeSource("Adodc1");

    ui::onLostFocus(TxtShuLiang, [this] { TxtShuLiang_LostFocus(); });
    ui::onLostFocus(TxtZheKou, [this] { TxtZheKou_LostFocus(); });
    connect(CmdOK, &QPushButton::clicked, this, &FrmSell::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    openSource(*Adodc1);
}

void FrmSell::Form_Activate()
{
    // Runs on each activation, so it shows whatever the earlier steps last stored in Module1.
    TxtShuMing->setText(Module1::BookName);
    TxtHYXingMing->setText(Module1::HYName);
    TxtHYDengJi->setText(Module1::HYDengJi);
    TxtDingJia->setText(Module1::BookDingJia);
    // The member discount is read again from the level's policy on every activation.
    TxtYouHui->setText(GetHYDaZhe(Module1::HYDengJi));
}

QString FrmSell::GetHYDaZhe(const QString &level)
{
    const data::ValueLookup discount = memberDiscount(*Adodc1, level);
    switch (discount.status) {
    case data::ValueLookup::Found:
        return data::valueText(discount.value);
    case data::ValueLookup::NoRow:
        // A level with no policy row warns and falls back to 1, a factor that leaves price ×
        // quantity unchanged.
        ui::warning(this, QStringLiteral("检索错误"), QStringLiteral("会员政策数据丢失,请与经理联系!"));
        return QStringLiteral("1");
    case data::ValueLookup::Failed:
        break;
    }
    // A database failure warns and leaves the box empty.
    ui::warning(this, QStringLiteral("检索错误"), QStringLiteral("检索数据库出错!"));
    return QString();
}

std::optional<qint64> FrmSell::GetKuCun(const QString &number)
{
    const data::ValueLookup stock = stockOf(*Adodc1, number);
    switch (stock.status) {
    case data::ValueLookup::Found:
        // A stored stock is rounded to a whole number; one that is no number gives nothing, just
        // as a failure does.
        return roundedWhole(stock.value);
    case data::ValueLookup::NoRow:
        ui::warning(this, QStringLiteral("检索错误"), QStringLiteral("图书资料数据丢失,请与经理联系!"));
        // A title without a Book row warns and reads as 0, which CmdOK_Click refuses as short
        // stock.
        return 0;
    case data::ValueLookup::Failed:
        break;
    }
    ui::warning(this, QStringLiteral("检索错误"), QStringLiteral("检索数据库出错!"));
    return std::nullopt;
}

namespace {
// factor × (price × quantity) as an amount is proposed; nothing when a text is no number.
std::optional<QString> product(const QString &factor, const QString &price, const QString &quantity)
{
    const std::optional<double> f = data::parseNumber(factor);
    const std::optional<double> p = data::parseNumber(price);
    const std::optional<double> q = data::parseNumber(quantity);
    if (!f || !p || !q)
        return std::nullopt;
    // Price times quantity comes first, then the factor: factor 0.9, price 20 and quantity 3 give
    // 0.9 × 60 = 54 before proposalText formats it.
    return ui::proposalText(*f * (*p * *q));
}
} // namespace

void FrmSell::TxtShuLiang_LostFocus()
{
    if (TxtShuLiang->text().isEmpty())
        return;
    // Proposes 应收金额 from the member discount; a box holding no number leaves the amount as it was.
    if (const auto due = product(TxtYouHui->text(), TxtDingJia->text(), TxtShuLiang->text()))
        TxtJinE->setText(*due);
}

void FrmSell::TxtZheKou_LostFocus()
{
    if (TxtZheKou->text().isEmpty())
        return;
    // Proposes 实收金额 from the actual discount typed, overwriting any amount typed before.
    if (const auto received = product(TxtZheKou->text(), TxtDingJia->text(), TxtShuLiang->text()))
        TxtSJJinE->setText(*received);
}

void FrmSell::CmdOK_Click()
{
    // The button stays disabled until the click is answered, so a second click cannot book twice;
    // every refusal and failure turns it back on.
    CmdOK->setEnabled(false);
    const auto refuse = [this](const QString &title, const QString &text, QWidget *focus) {
        ui::warning(this, title, text);
        focus->setFocus();
        CmdOK->setEnabled(true);
    };
    const QString failedTitle = QStringLiteral("操作数据库出错 交易失败");
    const QString stockShort = QStringLiteral("该类图书库存量不足,请与仓库管理员联系!");

    // The checks run in box order (quantity, stock, discount, amount), and each refusal puts the
    // focus on the box to correct.
    if (TxtShuLiang->text().isEmpty())
        return refuse(QStringLiteral("填写数量"), QStringLiteral("请输入交易的数量!"), TxtShuLiang);
    const std::optional<int> quantity = data::parseQuantity(TxtShuLiang->text());
    if (!quantity)
        return refuse(failedTitle, QStringLiteral("图书数量填写错误!"), TxtShuLiang);

    // A first look at the stock refuses early; bookSale still lowers it only where it suffices.
    const std::optional<qint64> stock = GetKuCun(Module1::BookID);
    if (!stock)
        return refuse(failedTitle, QStringLiteral("读取库存量失败，交易未能进行。"), TxtShuLiang);
    // For example, stock 2 and quantity 3 are refused here.
    if (*stock <= 0 || *stock < *quantity)
        return refuse(QStringLiteral("库存不足"), stockShort, TxtShuLiang);

    if (TxtZheKou->text().isEmpty())
        return refuse(QStringLiteral("填写折扣"), QStringLiteral("请输入交易的实际折扣率!"), TxtZheKou);
    const std::optional<double> discount = ui::discountOfBox(TxtZheKou->text());
    if (!discount)
        return refuse(QStringLiteral("填写折扣"), QStringLiteral("实际折扣率填写错误!请在 0 与 1 之间选择."), TxtZheKou);

    if (TxtSJJinE->text().isEmpty())
        return refuse(QStringLiteral("填写金额"), QStringLiteral("请输入交易的实际金额!"), TxtSJJinE);
    // Digits and one point, as the box's keys allow (a pasted sign or exponent is refused too),
    // and an amount that a booking takes.
    const std::optional<double> amount = ui::amountOfBox(TxtSJJinE->text());
    if (!amount)
        return refuse(QStringLiteral("填写错误"), QStringLiteral("图书金额填写错误!"), TxtSJJinE);

    // An empty memo is booked as 无.
    if (TxtMemo->toPlainText().isEmpty())
        TxtMemo->setPlainText(QStringLiteral("无"));

    // Cancelling at the question writes nothing and turns the button back on.
    if (!ui::askOkCancel(this, QStringLiteral("确认入帐"), QStringLiteral("确定入帐吗?"))) {
        CmdOK->setEnabled(true);
        return;
    }

    // The wait cursor covers only the booking and is restored before any message box.
    ui::WaitCursor hourglass;
    // The sale's date is taken from the platform clock at booking time.
    const Sale sale{Module1::BookID,
                    *quantity,
                    Module1::HYCard,
                    *discount,
                    *amount,
                    data::saleDateText(platform::now().date()),
                    TxtMemo->toPlainText()};
    const data::BookingResult booked = bookSale(*Adodc1, sale);
    hourglass.restore();

    switch (booked.status) {
    case data::BookingStatus::Booked:
        ui::information(this, QStringLiteral("交易成功"), QStringLiteral("恭喜您,交易成功!"));
        // Only a booked sale closes the dialog.
        accept();
        return;
    case data::BookingStatus::TitleMissing:
        ui::warning(this, QStringLiteral("交易失败"), QStringLiteral("图书资料丢失，请与仓库管理员联系！"));
        break;
    case data::BookingStatus::StockShort:
        // Another till sold the copies since the stock was read.
        ui::warning(this, QStringLiteral("库存不足"), stockShort);
        TxtShuLiang->setFocus();
        break;
    case data::BookingStatus::LevelFailed:
        ui::warning(this, QStringLiteral("图书销售"), QStringLiteral("检查会员是否应升级时操作失败！"));
        break;
    // A refusal by the booking limits is shown like a database failure, with whatever error came
    // with it.
    case data::BookingStatus::Refused:
    case data::BookingStatus::Failed:
        ui::databaseError(this, failedTitle, booked.error);
        break;
    }
    // Every outcome other than Booked keeps the dialog open for another try.
    CmdOK->setEnabled(true);
}
