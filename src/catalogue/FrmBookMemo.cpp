/*
 * Corrects the record of a title already registered. Leaving the number box looks the title up,
 * remembers the stored number and fills the record boxes and the two category lists. The update
 * button writes the boxes back to that remembered row and then forgets it, so each correction
 * needs a fresh look-up.
 */
#include "FrmBookMemo.h"

#include "CategoryQueries.h"
#include "StockInBooking.h"
#include "TitleQueries.h"

#include "data/DataSource.h"
#include "data/DateText.h"
#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {

namespace {
const QString Title = QStringLiteral("资料更正");
}

FrmBookMemo::FrmBookMemo(QWidget *parent)
    : TitleForm(parent, "FrmBookMemo", QStringLiteral("图书资料更正"), Title)
{
    CmdUpdate = ui::button(Frame2, "CmdUpdate", QStringLiteral("修改资料(&U)"), 2640, 360, 1680, 420);
    CmdClose = ui::button(Frame2, "CmdClose", QStringLiteral("关闭(&C)"), 4680, 360, 1680, 420);
    setCancelButton(CmdClose);

    ui::setTabChain(titleTabOrder(TxtBianHao) << CmdUpdate << CmdClose);
    ComboFuLei->setFocus();

    ui::onLostFocus(TxtBianHao, [this] { TxtBianHao_LostFocus(); });
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmBookMemo::CmdUpdate_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmBookMemo::CmdClose_Click);
}

void FrmBookMemo::TxtBianHao_LostFocus()
{
    const QString number = TxtBianHao->text();
    if (number.isEmpty())
        return;
    // A query error and an empty result are told apart: the first is a database fault, the second
    // an unknown number.
    if (selectTitle(*Adodc1, number).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("检索数据库失败！"));
        return;
    }
    if (Adodc1->isEmpty()) {
        ui::warning(this, Title, QStringLiteral("该图书编号不存在!"));
        ui::focusSelected(TxtBianHao);
        return;
    }
    // The number kept is the stored one from the row, not the typed text, and CmdUpdate_Click
    // writes to that row.
    m_loaded = Adodc1->field(QStringLiteral("图书编号"));
    const QString category = Adodc1->field(QStringLiteral("图书分类号"));
    showTitle(titleOf(*Adodc1));
    showCategoryOf(category);
}

// The lists show the category the title is filed under, so that a correction keeps it unless
// another one is picked.
void FrmBookMemo::showCategoryOf(const QString &number)
{
    std::optional<CategoryPlace> place;
    QStringList children;
    QString parentNumber;
    // If any step fails, the lists fall back to their prompts rather than showing half a category.
    // The steps are finding the number's place, finding a top-level number for its parent, and
    // reading the children.
    if (!placeOfCategory(*Adodc1, number, place).isValid() && place) {
        std::optional<QString> top;
        if (topLevelNumber(*Adodc1, place->parentName, top).isValid() || !top
            || childNames(*Adodc1, *top, children).isValid())
            place.reset();
    }
    if (!place) {
        ui::setComboText(ComboFuLei, QStringLiteral("请选择图书类别"));
        ui::fillCombo(ComboZiLei, {}, QStringLiteral("请选择子类"));
        return;
    }
    ui::setComboText(ComboFuLei, place->parentName);
    ui::fillCombo(ComboZiLei, children, place->name);
}

void FrmBookMemo::CmdUpdate_Click()
{
    const std::optional<QString> category = checkCategory();
    if (!category || !checkRecordBoxes())
        return;
    if (m_loaded.isEmpty()) {
        ui::warning(this, Title, QStringLiteral("数据丢失，清重试！"));
        return;
    }
    // Read again so that a title removed since the look-up is reported rather than silently not
    // updated.
    const QSqlError read = selectTitle(*Adodc1, m_loaded);
    if (!read.isValid() && Adodc1->isEmpty()) {
        ui::warning(this, Title, QStringLiteral("数据丢失，清重试！"));
        return;
    }
    // A failed read and a failed update end in the same warning. The row is chosen by m_loaded, so
    // editing the number box after the look-up does not change which title is written.
    if (read.isValid()
        || Adodc1->update(QStringLiteral("Book"), recordValues(*category, data::storedTime(platform::now())),
                          {{QStringLiteral("图书编号"), m_loaded}})
               .isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("更新数据库失败！无法修改记录！"));
        return;
    }
    ui::information(this, QStringLiteral("修改成功"), QStringLiteral("图书资料修改成功！"));
    // A second save without a new look-up must not rewrite this title again.
    m_loaded.clear();
    clearAllBoxes();
}

void FrmBookMemo::CmdClose_Click()
{
    closeTo({});
}

} // namespace catalogue
