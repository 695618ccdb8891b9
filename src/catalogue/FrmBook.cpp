/*
 * Drives the title choice of stock-in: the user picks a top-level category, then a subcategory,
 * then a title number, and the chosen record shows in the frame. ComboZiLei_Click fills the title
 * list from the subcategory's number, and ComboPinZhong_Click reads the title's row into Adodc1
 * and shows it. CmdSelect_Click checks the number again, stores the title's number and name in
 * Module1 and closes towards the delivery booking. Adding a title or a category closes towards
 * those dialogs, while correcting a record opens over this one, and each activation refills the
 * top-level list.
 */
#include "FrmBook.h"

#include "CategoryQueries.h"
#include "FrmBookDengJi.h"
#include "FrmBookMemo.h"
#include "FrmNewBook.h"
#include "FrmNewLei.h"
#include "TitleQueries.h"

#include "data/DataSource.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace catalogue {

namespace {
// The title box's placeholder; it counts as no choice, and so does empty text.
const QString PinZhongPlaceholder = QStringLiteral("请选择品种");
const QString SearchFailed = QStringLiteral("检索数据库失败！");
} // namespace

FrmBook::FrmBook(QWidget *parent)
    : ui::DataDialog(parent, "FrmBook", QStringLiteral("新书入库  选择品种"), DialogWidth, DialogHeight)
{
    Adodc1 = makeSource("Adodc1");

    Frame1 = ui::frame(this, "Frame1", QStringLiteral("选择品种"), 120, 60, DialogWidth - 240, RecordFrameHeight);
    ComboPinZhong = ui::typedCombo(this, "ComboPinZhong");
    buildTitleBoxes(Frame1, ComboPinZhong, QStringLiteral("选择图书："));
    setCategoryContext(this, Adodc1, QStringLiteral("请选择图书分类"), QStringLiteral("图书登记"));
    ui::setComboText(ComboPinZhong, PinZhongPlaceholder);

    Frame2 = ui::frame(this, "Frame2", QStringLiteral("信息管理"), 120, ButtonFrameTop, DialogWidth - 240, ButtonFrameHeight);
    CmdNewGYS = ui::button(Frame2, "CmdNewGYS", QStringLiteral("添加品种(&N)"), 240, 360, 1560, 420);
    CmdLei = ui::button(Frame2, "CmdLei", QStringLiteral("添加类别(&L)"), 1950, 360, 1560, 420);
    CmdSelect = ui::button(Frame2, "CmdSelect", QStringLiteral("选中该品种(&G)"), 3660, 360, 1560, 420);
    CmdUpdate = ui::button(Frame2, "CmdUpdate", QStringLiteral("修改资料(&U)"), 5370, 360, 1560, 420);
    CmdClose = ui::button(Frame2, "CmdClose", QStringLiteral("关闭(&C)"), 7080, 360, 1560, 420);
    // Esc presses Close.
    setCancelButton(CmdClose);

    ui::setTabChain(titleTabOrder(ComboPinZhong) << CmdNewGYS << CmdLei << CmdSelect << CmdUpdate << CmdClose);
    ComboFuLei->setFocus();

    // activated fires only on a choice by the user, not on setEditText, so filling the boxes in
    // code never runs these handlers.
    connect(ComboFuLei, &QComboBox::activated, this, [this] { ComboFuLei_Click(); });
    connect(ComboZiLei, &QComboBox::activated, this, &FrmBook::ComboZiLei_Click);
    connect(ComboPinZhong, &QComboBox::activated, this, &FrmBook::ComboPinZhong_Click);
    connect(CmdSelect, &QPushButton::clicked, this, &FrmBook::CmdSelect_Click);
    connect(CmdNewGYS, &QPushButton::clicked, this, &FrmBook::CmdNewGYS_Click);
    connect(CmdLei, &QPushButton::clicked, this, &FrmBook::CmdLei_Click);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmBook::CmdUpdate_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmBook::CmdClose_Click);
}

bool FrmBook::Form_Load()
{
    // True when the connection opened; open answers an invalid error on success.
    return !Adodc1->open().isValid();
}

void FrmBook::Form_Activate()
{
    // Runs on the first show and again after FrmBookMemo closes, so the top-level categories are
    // read anew each time.
    fillTopLevels();
}

void FrmBook::ComboZiLei_Click()
{
    const QString name = ComboZiLei->currentText();
    // The subcategory placeholder and empty text both mean that nothing is chosen.
    if (name == QStringLiteral("请选择子类") || name.isEmpty()) {
        ui::warning(this, QStringLiteral("图书登记"), QStringLiteral("请选择图书详细分类！"));
        ComboZiLei->setFocus();
        return;
    }
    QStringList numbers;
    if (categoryNumbers(*Adodc1, name, numbers).isValid()) {
        ui::warning(this, DatabaseErrorTitle, SearchFailed);
        return;
    }
    if (numbers.isEmpty()) {
        ui::warning(this, QStringLiteral("检索分类"), QStringLiteral("找不到该类别!"));
        return;
    }
    // When several categories share the name, only the first number is used.
    QStringList titles;
    const QSqlError error = titleNumbers(*Adodc1, numbers.first(), titles);
    // The title list is emptied before the error check, so a failed read or an empty category
    // leaves only the placeholder and no stale titles.
    ui::fillCombo(ComboPinZhong, {}, PinZhongPlaceholder);
    if (error.isValid()) {
        ui::warning(this, DatabaseErrorTitle, SearchFailed);
        return;
    }
    if (titles.isEmpty()) {
        ui::warning(this, QStringLiteral("选择子类"),
                    QStringLiteral("目前该类别没有图书资料，请先进行登记!或选择该类别的子类。"));
        return;
    }
    ui::fillCombo(ComboPinZhong, titles, PinZhongPlaceholder);
}

void FrmBook::ComboPinZhong_Click()
{
    const QString number = ComboPinZhong->currentText();
    // A missing choice is ignored silently here; CmdSelect_Click is the one that warns.
    if (number == PinZhongPlaceholder || number.isEmpty())
        return;
    if (selectTitle(*Adodc1, number).isValid()) {
        ui::warning(this, DatabaseErrorTitle, SearchFailed);
        return;
    }
    // selectTitle leaves the matching row, if any, in Adodc1; empty means that no title has this
    // number.
    if (Adodc1->isEmpty()) {
        ui::warning(this, QStringLiteral("检索品种"), QStringLiteral("该图书编号不存在!"));
        ComboPinZhong->setFocus();
        return;
    }
    showTitle(titleOf(*Adodc1));
}

ui::Found FrmBook::checkGYSID(const QString &number)
{
    if (selectTitle(*Adodc1, number).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("检验品种失败！"));
        return ui::Found::Failed;
    }
    // Failed has already been warned about here; No and Yes are left to the caller.
    return Adodc1->isEmpty() ? ui::Found::No : ui::Found::Yes;
}

void FrmBook::CmdSelect_Click()
{
    const QString number = ComboPinZhong->currentText();
    if (number == PinZhongPlaceholder || number.isEmpty()) {
        ui::warning(this, QStringLiteral("选择品种"), QStringLiteral("请选择图书品种！"));
        ComboPinZhong->setFocus();
        return;
    }
    // Text typed into the box is checked as well, since it need not come from the list.
    if (!ui::keyExists(checkGYSID(number), this, QStringLiteral("检索品种"), QStringLiteral("该图书编号不存在!"),
                       ComboPinZhong))
        return;
    // The number and the name handed on come from the row the check has just read.
    Module1::BookID = Adodc1->field(QStringLiteral("图书编号"));
    Module1::BookName = Adodc1->field(QStringLiteral("书名"));
    closeTo(ui::loadedStep<FrmBookDengJi>());
}

void FrmBook::CmdNewGYS_Click()
{
    // Adding a title or a category replaces this dialog in the chain rather than opening over it.
    closeTo(ui::loadedStep<FrmNewBook>());
}

void FrmBook::CmdLei_Click()
{
    closeTo(ui::loadedStep<FrmNewLei>());
}

void FrmBook::CmdUpdate_Click()
{
    // Opened over this dialog, which stays open and refreshes its categories when the correction
    // closes.
    openOver(new FrmBookMemo(this));
}

void FrmBook::CmdClose_Click()
{
    // An empty step ends the chain.
    closeTo({});
}

} // namespace catalogue
