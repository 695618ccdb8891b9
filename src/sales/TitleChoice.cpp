/*
 * Serves as the shared base for choosing a title in a sale or return chain. When the number box
 * loses focus, the number is looked up in Adodc1, the title's boxes are filled, and the three
 * Module1 hand-over values are set. The confirm button checks that the number exists and asks the
 * subclass's acceptsTitle. It then looks the row up again, hands it over, names the subclass's
 * nextStep as the chain's next step and accepts. Form_Load opens Adodc1, and a false answer from
 * it is what ends the program.
 */
#include "TitleChoice.h"

#include "SaleQueries.h"

#include "catalogue/TitleQueries.h"
#include "data/DataSource.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/ExistenceCheck.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace sales {

TitleChoice::TitleChoice(QWidget *parent, const char *name, const QString &caption)
    : ui::DataDialog(parent, name, caption, 9240, 4575)
{
    Frame1 = ui::frame(this, "Frame1", QStringLiteral("图书资料"), 120, 60, 7320, 4395);
    Frame2 = ui::frame(this, "Frame2", QStringLiteral("信息管理"), 7560, 60, 1560, 4395);

    // Left column: the number and six fields; right column: four more.
    ui::boxColumn<TitleChoice>(this, Frame1,
                               {{&TitleChoice::TxtBianHao, "TxtBianHao", "图书编号："},
                                {&TitleChoice::TxtBook, "TxtBook", "图书名称："},
                                {&TitleChoice::TxtChuBanShe, "TxtChuBanShe", "出版社："},
                                {&TitleChoice::TxtZuoZhe, "TxtZuoZhe", "作者："},
                                {&TitleChoice::TxtChuBanRQ, "TxtChuBanRQ", "出版日期："},
                                {&TitleChoice::TxtDingJia, "TxtDingJia", "定价："},
                                {&TitleChoice::TxtBanCi, "TxtBanCi", "版次："}},
                               240, 1320, 2280, 360, 540);
    // The memo starts where the right column ends and reaches the bottom of the left column's
    // seventh box: 360 + 6 × 540 + 315 = 3915 twips. For example, with top at 2160 the memo is
    // 1755 high.
    const int top = ui::boxColumn<TitleChoice>(this, Frame1,
                                               {{&TitleChoice::TxtISBN, "TxtISBN", "ISBN："},
                                                {&TitleChoice::TxtCongShu, "TxtCongShu", "丛书："},
                                                {&TitleChoice::TxtGuanJianCi, "TxtGuanJianCi", "关键词："}},
                                               3840, 4800, 2340, 360, 540);
    TxtJianJie = ui::memo(Frame1, "TxtJianJie", 4800, top, 2340, 360 + 6 * 540 + 315 - top, true);
    ui::label(Frame1, QStringLiteral("内容简介："), TxtJianJie, 3840, top);

    CmdUpdate = ui::button(Frame2, "CmdUpdate", QStringLiteral("选中图书(&D)"), 120, 480, 1320);
    CmdClose = ui::button(Frame2, "CmdClose", QStringLiteral("取消(&C)"), 120, 1080, 1320);
    setCancelButton(CmdClose);

    ui::setTabChain({TxtBianHao, TxtBook, TxtChuBanShe, TxtZuoZhe, TxtChuBanRQ, TxtDingJia, TxtBanCi, TxtISBN,
                   TxtCongShu, TxtGuanJianCi, TxtJianJie, CmdUpdate, CmdClose});
    TxtBianHao->setFocus();

    Adodc1 = makeSource("Adodc1");

    // The look-up runs each time the number box loses focus, including when the focus moves to
    // 选中图书.
    ui::onLostFocus(TxtBianHao, [this] { TxtBianHao_LostFocus(); });
    connect(CmdUpdate, &QPushButton::clicked, this, &TitleChoice::CmdUpdate_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// A title choice that cannot reach the database ends the program.
bool TitleChoice::Form_Load()
{
    // The open's error is only tested for validity, and its message is not shown here.
    return !Adodc1->open().isValid();
}

// These three values are what the next step of the chain reads for the chosen title.
void TitleChoice::handOver(const catalogue::TitleRow &row)
{
    Module1::BookID = row.number;
    Module1::BookName = row.name;
    Module1::BookDingJia = row.price;
}

void TitleChoice::TxtBianHao_LostFocus()
{
    const QString number = TxtBianHao->text();
    // An empty number looks nothing up and leaves the hand-over values as they were.
    if (number.isEmpty())
        return;
    const data::RowLookup<catalogue::TitleRow> found = lookUpTitle(*Adodc1, number);
    // After a failed look-up, the values from an earlier title stay in Module1.
    if (found.failed()) {
        ui::warning(this, QStringLiteral("数据库出错"), QStringLiteral("检索数据库失败！"));
        return;
    }
    if (!found.row) {
        ui::warning(this, QStringLiteral("图书销售"), QStringLiteral("该图书编号不存在!"));
        // The number is left selected so the next typing replaces it.
        ui::focusSelected(TxtBianHao);
        return;
    }
    handOver(*found.row);
    showTitle(*found.row);
}

ui::Found TitleChoice::checkFenLei(const QString &number)
{
    return ui::checkExists(this, QStringLiteral("图书销售"), catalogue::titleNumberCheck(), {number});
}

void TitleChoice::CmdUpdate_Click()
{
    const QString number = TxtBianHao->text();
    if (number.isEmpty()) {
        ui::warning(this, QStringLiteral("图书销售"), QStringLiteral("请填写图书编号！"));
        TxtBianHao->setFocus();
        return;
    }
    // When the answer is no, keyExists shows the message under 图书销售 and sends the focus back to
    // the number box.
    const auto exists = [this](ui::Found found) {
        return ui::keyExists(found, this, QStringLiteral("图书销售"), QStringLiteral("该图书编号不存在,请重试!"), TxtBianHao);
    };
    if (!exists(checkFenLei(number)))
        return;
    // The subclass's own refusals come after the existence check and show their own messages.
    if (!acceptsTitle(number))
        return;

    // The values handed on are those of the title confirmed now, whatever an earlier look-up left.
    const data::RowLookup<catalogue::TitleRow> found = lookUpTitle(*Adodc1, number);
    if (found.failed()) {
        ui::warning(this, QStringLiteral("数据库出错"), QStringLiteral("检索数据库失败！无法找到相关记录！"));
        return;
    }
    if (!found.row && !exists(ui::Found::No))
        return;
    handOver(*found.row);
    // The next step is named before accept closes this dialog.
    goTo(nextStep());
    accept();
}

} // namespace sales
