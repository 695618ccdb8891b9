/*
 * Registers new titles through the shared TitleForm boxes. save checks the category, the number,
 * the record boxes and the number's uniqueness, then appends one row to Book with a stock of zero.
 * The buttons either save and clear, save and return to the title choice, open the correction
 * window over this one, or just return.
 */
#include "FrmNewBook.h"

#include "FrmBook.h"
#include "FrmBookMemo.h"
#include "StockInBooking.h"
#include "TitleQueries.h"

#include "data/DataSource.h"
#include "data/DateText.h"
#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/ExistenceCheck.h"
#include "ui/Messages.h"
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace catalogue {

namespace {
const QString Title = QStringLiteral("图书登记");
}

FrmNewBook::FrmNewBook(QWidget *parent)
    : TitleForm(parent, "FrmNewBook", QStringLiteral("新书登记  添加品种"), Title)
{
    // The keyword box takes at most 254 characters.
    ui::limitCharacters(TxtGuanJianCi, 254);
    CmdNewGYS = ui::button(Frame2, "CmdNewGYS", QStringLiteral("保存并继续(&N)"), 600, 360, 1680, 420);
    CmdLei = ui::button(Frame2, "CmdLei", QStringLiteral("保存并返回(&R)"), 2640, 360, 1680, 420);
    CmdUpdate = ui::button(Frame2, "CmdUpdate", QStringLiteral("修改资料(&U)"), 4680, 360, 1680, 420);
    CmdClose = ui::button(Frame2, "CmdClose", QStringLiteral("返回(&C)"), 6720, 360, 1680, 420);
    setCancelButton(CmdClose);

    ui::setTabChain(titleTabOrder(TxtBianHao) << CmdNewGYS << CmdLei << CmdUpdate << CmdClose);
    ComboFuLei->setFocus();

    connect(CmdNewGYS, &QPushButton::clicked, this, &FrmNewBook::CmdNewGYS_Click);
    connect(CmdLei, &QPushButton::clicked, this, &FrmNewBook::CmdLei_Click);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmNewBook::CmdUpdate_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmNewBook::CmdClose_Click);
}

ui::Found FrmNewBook::checkGYSID(const QString &number)
{
    return ui::checkExists(this, QStringLiteral("检查编号"), titleNumberCheck(),
                           {number});
}

bool FrmNewBook::save()
{
    // The category is checked first, so a missing category is reported before an empty number.
    const std::optional<QString> category = checkCategory();
    if (!category)
        return false;
    if (TxtBianHao->text().isEmpty()) {
        ui::warning(this, Title, QStringLiteral("请填写图书编号！"));
        TxtBianHao->setFocus();
        return false;
    }
    if (!checkRecordBoxes())
        return false;
    if (!ui::keyIsFree(checkGYSID(TxtBianHao->text()), this, Title, QStringLiteral("图书编号不唯一，请另选一个！"),
                       TxtBianHao))
        return false;
    data::Values row{{QStringLiteral("图书编号"), TxtBianHao->text()}};
    // The record is stamped with the current time, as FrmBookMemo does on a correction.
    row += recordValues(*category, data::storedTime(platform::now()));
    // A new title starts with no stock; this window sets no other stock value.
    row << qMakePair(QStringLiteral("库存量"), QVariant(0));
    if (Adodc1->append(QStringLiteral("Book"), row).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("更新数据库失败！无法添加记录！"));
        return false;
    }
    ui::information(this, QStringLiteral("登记成功"), QStringLiteral("图书资料登记成功！"));
    return true;
}

void FrmNewBook::CmdNewGYS_Click()
{
    if (save())
        clearAllBoxes();
}

void FrmNewBook::CmdLei_Click()
{
    if (save())
        CmdClose_Click();
}

void FrmNewBook::CmdUpdate_Click()
{
    // The correction window opens over this one instead of replacing it, so this window stays open
    // underneath.
    openOver(new FrmBookMemo(this));
}

void FrmNewBook::CmdClose_Click()
{
    closeTo(ui::loadedStep<FrmBook>());
}

} // namespace catalogue
