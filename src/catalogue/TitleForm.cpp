/*
 * Lays out and runs the record frame that the title dialogs share. TitleBoxes places the category
 * lists and record boxes on a twip grid. Once setCategoryContext has stored the window, source,
 * placeholder and title, it serves the category handlers: activation fills the top-level list, a
 * top-level pick fills the sub-list, and pickedZiLei resolves the sub-category's number. TitleForm
 * builds that frame with the number box as the third line and opens its source on load. It offers
 * the derived dialogs the save's steps in order: checkCategory, checkRecordBoxes, then
 * recordValues.
 */
#include "TitleForm.h"

#include "CategoryQueries.h"
#include "StockInBooking.h"

#include "data/DataSource.h"
#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/ExistenceCheck.h"
#include "ui/Messages.h"
#include "ui/NumberBox.h"
#include "ui/NumberText.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace catalogue {

namespace {
// Columns in twips. Left labels start at 120 and their boxes 1100 further on; the right column
// starts at 4320.
constexpr int LeftLabel = 120, LeftLabelWidth = 1100, LeftBoxWidth = 2900;
constexpr int RightLabel = 4320, RightLabelWidth = 1100, RightBoxWidth = 3180;
constexpr int FirstRow = 360, RowStep = 420;

// Row i's top edge in twips, e.g. row(3) = 360 + 3 × 420 = 1620.
int row(int i)
{
    return FirstRow + RowStep * i;
}

const QString ZiLeiPlaceholder = QStringLiteral("请选择子类");
const QString SearchFailed = QStringLiteral("检索数据库失败！");
} // namespace

void TitleBoxes::buildTitleBoxes(QWidget *frame, QWidget *third, const QString &thirdCaption)
{
    ComboFuLei = ui::typedCombo(frame, "ComboFuLei", QStringLiteral("所属大类："), LeftLabel, row(0), LeftLabelWidth,
                          LeftBoxWidth);
    ComboZiLei = ui::typedCombo(frame, "ComboZiLei", QStringLiteral("所属子类："), LeftLabel, row(1), LeftLabelWidth,
                          LeftBoxWidth);
    // The dialog made `third` without a parent; it is moved into the frame and placed at row 2
    // before its label is attached to it.
    third->setParent(frame);
    ui::setGeometryTwips(third, LeftLabel + LeftLabelWidth, row(2), LeftBoxWidth, 300);
    ui::label(frame, thirdCaption, third, LeftLabel, row(2), LeftLabelWidth);
    TxtBook = ui::lineEdit(frame, "TxtBook", QStringLiteral("图书名称："), LeftLabel, row(3), LeftLabelWidth, LeftBoxWidth);
    TxtChuBanShe = ui::lineEdit(frame, "TxtChuBanShe", QStringLiteral("出版社："), LeftLabel, row(4), LeftLabelWidth,
                            LeftBoxWidth);
    TxtZuoZhe = ui::lineEdit(frame, "TxtZuoZhe", QStringLiteral("作者："), LeftLabel, row(5), LeftLabelWidth, LeftBoxWidth);
    TxtChuBanRQ = ui::lineEdit(frame, "TxtChuBanRQ", QStringLiteral("出版日期："), LeftLabel, row(6), LeftLabelWidth,
                           LeftBoxWidth);
    TxtDingJia = ui::lineEdit(frame, "TxtDingJia", QStringLiteral("定价："), RightLabel, row(0), RightLabelWidth,
                          RightBoxWidth);
    TxtBanCi = ui::lineEdit(frame, "TxtBanCi", QStringLiteral("版次："), RightLabel, row(1), RightLabelWidth, RightBoxWidth);
    TxtISBN = ui::lineEdit(frame, "TxtISBN", QStringLiteral("ISBN："), RightLabel, row(2), RightLabelWidth, RightBoxWidth);
    TxtCongShu = ui::lineEdit(frame, "TxtCongShu", QStringLiteral("丛书："), RightLabel, row(3), RightLabelWidth,
                          RightBoxWidth);
    TxtGuanJianCi = ui::lineEdit(frame, "TxtGuanJianCi", QStringLiteral("关键词："), RightLabel, row(4), RightLabelWidth,
                             RightBoxWidth);
    // The summary spans rows 5 to 7 plus one box height: row(7) + 300 − row(5) = 3600 − 2460 =
    // 1140 twips.
    TxtJianJie = ui::memo(frame, "TxtJianJie", QStringLiteral("内容简介："), RightLabel, row(5), RightLabelWidth,
                          RightBoxWidth, row(7) + 300 - row(5), true);
}

QList<QWidget *> TitleBoxes::titleTabOrder(QWidget *third) const
{
    return {ComboFuLei, ComboZiLei, third,    TxtBook,    TxtChuBanShe,  TxtZuoZhe, TxtChuBanRQ,
            TxtDingJia, TxtBanCi,   TxtISBN,  TxtCongShu, TxtGuanJianCi, TxtJianJie};
}

void TitleBoxes::setCategoryContext(QWidget *window, data::DataSource *source, const QString &placeholder,
                                    const QString &title)
{
    // All four must be set before any handler runs, since fillTopLevels and the click handlers
    // dereference m_source and use m_window.
    m_window = window;
    m_source = source;
    m_placeholder = placeholder;
    m_title = title;
    ui::setComboText(ComboFuLei, placeholder);
    ui::setComboText(ComboZiLei, ZiLeiPlaceholder);
}

void TitleBoxes::fillTopLevels() const
{
    QStringList names;
    const QSqlError error = topLevelNames(*m_source, names);
    // The list is filled even when the query failed, so it shows the placeholder and whatever
    // names were read, then the warning follows.
    ui::fillCombo(ComboFuLei, names, m_placeholder);
    if (error.isValid())
        ui::warning(m_window, DatabaseErrorTitle, SearchFailed);
}

void TitleBoxes::ComboFuLei_Click() const
{
    const QString name = ComboFuLei->currentText();
    // The placeholder and an empty text both count as no choice.
    if (name == m_placeholder || name.isEmpty()) {
        ui::warning(m_window, m_title, QStringLiteral("请选择图书分类！"));
        ComboFuLei->setFocus();
        return;
    }
    QStringList numbers;
    if (categoryNumbers(*m_source, name, numbers).isValid()) {
        ui::warning(m_window, DatabaseErrorTitle, SearchFailed);
        return;
    }
    // The name is not held by the category table, so the sub-list is left as it was.
    if (numbers.isEmpty()) {
        ui::warning(m_window, QStringLiteral("选择父类"), QStringLiteral("该类别不存在!"));
        return;
    }
    QStringList children;
    // Only the first number is used when several categories share the name.
    const QSqlError error = childNames(*m_source, numbers.first(), children);
    ui::fillCombo(ComboZiLei, children, ZiLeiPlaceholder);
    if (error.isValid())
        ui::warning(m_window, DatabaseErrorTitle, SearchFailed);
}

std::optional<QString> TitleBoxes::pickedZiLei() const
{
    const QString name = ComboZiLei->currentText();
    if (name == ZiLeiPlaceholder || name.isEmpty()) {
        ui::warning(m_window, m_title, QStringLiteral("请选择图书详细分类！"));
        ComboZiLei->setFocus();
        return std::nullopt;
    }
    QStringList numbers;
    if (categoryNumbers(*m_source, name, numbers).isValid()) {
        ui::warning(m_window, DatabaseErrorTitle, SearchFailed);
        return std::nullopt;
    }
    // An unknown sub-category name answers nothing without a message, unlike the other refusals
    // here.
    if (numbers.isEmpty())
        return std::nullopt;
    return numbers.first();
}

TitleForm::TitleForm(QWidget *parent, const char *name, const QString &caption, const QString &refusalTitle)
    : ui::DataDialog(parent, name, caption, DialogWidth, DialogHeight)
    , m_refusalTitle(refusalTitle)
{
    // Made before the frames, because setCategoryContext below stores this pointer.
    Adodc1 = makeSource("Adodc1");

    Frame1 = ui::frame(this, "Frame1", QStringLiteral("图书资料"), 120, 60, DialogWidth - 240, RecordFrameHeight);
    // Created without a parent; buildTitleBoxes makes the frame its parent and places it.
    TxtBianHao = ui::lineEdit(nullptr, "TxtBianHao");
    buildTitleBoxes(Frame1, TxtBianHao, QStringLiteral("图书编号："));
    Frame2 = ui::frame(this, "Frame2", QStringLiteral("信息管理"), 120, ButtonFrameTop, DialogWidth - 240, ButtonFrameHeight);
    // The placeholder passed here is the same literal that checkCategory compares against.
    setCategoryContext(this, Adodc1, QStringLiteral("请选择图书类别"), refusalTitle);
    ui::installNumberBox(TxtDingJia, ui::NumberKind::Decimal, QStringLiteral("图书定价错误!"),
                         QStringLiteral("定价错误"));

    connect(ComboFuLei, &QComboBox::activated, this, [this] { ComboFuLei_Click(); });
    connect(ComboZiLei, &QComboBox::activated, this, &TitleForm::ComboZiLei_Click);
}

ui::Found TitleForm::checkFenLei(const QString &name)
{
    return ui::checkExists(this, QStringLiteral("创建类别"),
                           categoryNameCheck(), {name});
}

bool TitleForm::Form_Load()
{
    return !Adodc1->open().isValid();
}

void TitleForm::Form_Activate()
{
    fillTopLevels();
}

void TitleForm::ComboZiLei_Click()
{
    // Run only for its warnings; the number is discarded and checkCategory resolves it again at
    // save time.
    pickedZiLei();
}

std::optional<QString> TitleForm::checkCategory()
{
    // Each refusal warns, focuses its list and yields nothing in a single return.
    const auto refuse = [this](QComboBox *box, const QString &text) {
        ui::warning(this, m_refusalTitle, text);
        box->setFocus();
        return std::nullopt;
    };
    const QString parent = ComboFuLei->currentText();
    if (parent == QStringLiteral("请选择图书类别") || parent.isEmpty())
        return refuse(ComboFuLei, QStringLiteral("请选择图书分类！"));
    // Each name is first checked on its own, so a vanished category gets its own message before
    // the pair is tested together.
    if (!ui::keyExists(checkFenLei(parent), this, m_refusalTitle, QStringLiteral("所选分类不存在！"), ComboFuLei))
        return std::nullopt;
    const QString child = ComboZiLei->currentText();
    if (child == ZiLeiPlaceholder || child.isEmpty())
        return refuse(ComboZiLei, QStringLiteral("请选择图书详细分类！"));
    if (!ui::keyExists(checkFenLei(child), this, m_refusalTitle, QStringLiteral("所选详细分类不存在！"), ComboZiLei))
        return std::nullopt;
    // The title goes into the category that the two lists show, and into no other.
    std::optional<QString> number;
    // This resolves the child under that parent. No number means the sub-category exists but
    // belongs to another top-level category.
    if (shownCategory(*Adodc1, parent, child, number).isValid()) {
        ui::warning(this, DatabaseErrorTitle, SearchFailed);
        return std::nullopt;
    }
    if (!number)
        return refuse(ComboZiLei, QStringLiteral("所选详细分类不在所选分类之下！"));
    return number;
}

bool TitleForm::checkRecordBoxes()
{
    const auto required = [this](QLineEdit *box, const QString &text) {
        if (!box->text().isEmpty())
            return true;
        ui::warning(this, m_refusalTitle, text);
        box->setFocus();
        return false;
    };
    const auto defaulted = [](QLineEdit *box, const QString &text) {
        if (box->text().isEmpty())
            box->setText(text);
    };
    if (!required(TxtBook, QStringLiteral("请填写图书名称！")) || !required(TxtChuBanShe, QStringLiteral("请填写出版社名称！"))
        || !required(TxtZuoZhe, QStringLiteral("请填写图书作者姓名！")))
        return false;
    // An empty publication date defaults to the current time in the system locale's short format.
    defaulted(TxtChuBanRQ, QLocale::system().toString(platform::now(), QLocale::ShortFormat));
    if (!required(TxtDingJia, QStringLiteral("请填写图书定价！")))
        return false;
    if (!ui::amountOfBox(TxtDingJia->text())) {
        // A pasted text reaches the box past its key filter, and the keys let through a price
        // that no sum keeps (0.00001, 100000000000): the same refusal, before any write.
        ui::warning(this, QStringLiteral("定价错误"), QStringLiteral("图书定价错误!"));
        ui::focusSelected(TxtDingJia);
        return false;
    }
    defaulted(TxtBanCi, QStringLiteral("未知"));
    defaulted(TxtISBN, QStringLiteral("未知"));
    defaulted(TxtCongShu, QStringLiteral("无"));
    if (!required(TxtGuanJianCi, QStringLiteral("请填写图书关键词！")))
        return false;
    // The summary is a QPlainTextEdit and is defaulted outside the lambdas.
    if (TxtJianJie->toPlainText().isEmpty())
        TxtJianJie->setPlainText(QStringLiteral("无"));
    return true;
}

data::Values TitleForm::recordValues(const QString &category, const QString &stamp) const
{
    // The keys are Book's column names; the category number comes from checkCategory and the stamp
    // from the caller.
    return {
        {QStringLiteral("图书分类号"), category},
        {QStringLiteral("书名"), TxtBook->text()},
        {QStringLiteral("出版社"), TxtChuBanShe->text()},
        {QStringLiteral("作者"), TxtZuoZhe->text()},
        {QStringLiteral("出版日期"), TxtChuBanRQ->text()},
        {QStringLiteral("定价"), TxtDingJia->text()},
        {QStringLiteral("版次"), TxtBanCi->text()},
        {QStringLiteral("ISBN"), TxtISBN->text()},
        {QStringLiteral("丛书"), TxtCongShu->text()},
        {QStringLiteral("关键词"), TxtGuanJianCi->text()},
        {QStringLiteral("内容简介"), TxtJianJie->toPlainText()},
        {QStringLiteral("入库时间"), stamp},
    };
}

void TitleForm::clearAllBoxes()
{
    // The number box is cleared on its own, since clearTitleBoxes covers only the ten record
    // boxes; the focus then returns to it for the next entry.
    TxtBianHao->clear();
    clearTitleBoxes();
    TxtBianHao->setFocus();
}

} // namespace catalogue
