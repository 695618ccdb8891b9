/*
 * Moves a supplier's record between the eight boxes and the data layer. checkBoxes validates and
 * fills defaults before a save, and boxValues hands the boxes' texts to a write keyed by column
 * name. showRow fills the boxes from the source's current row, and clearBoxes empties them. The
 * struct only holds pointers that the owning dialog sets, and every method dereferences all eight.
 */
#include "SupplierBoxes.h"

#include "ui/Messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace catalogue {

bool SupplierBoxes::checkBoxes(QWidget *parent, const QString &title) const
{
    // An empty box gets a warning under `title` and the focus. Because the calls are joined with
    // `||`, only the first empty required box is reported.
    const auto required = [&](QLineEdit *box, const QString &text) {
        if (!box->text().isEmpty())
            return true;
        ui::warning(parent, title, text);
        box->setFocus();
        return false;
    };
    const auto defaulted = [](QLineEdit *box, const QString &text) {
        if (box->text().isEmpty())
            box->setText(text);
    };
    // Order matters. The fax and mail defaults are written only once unit, address and phone have
    // passed. For example, an empty contact person still leaves fax "未知" and mail "无" filled in,
    // although the check returns false.
    if (!required(TxtDanWei, QStringLiteral("请输入单位名称！")) || !required(TxtDiZhi, QStringLiteral("请输入供应商联系地址！"))
        || !required(TxtDianHua, QStringLiteral("请输入供应商联系电话！")))
        return false;
    defaulted(TxtChuanZhen, QStringLiteral("未知"));
    defaulted(TxtMail, QStringLiteral("无"));
    if (!required(TxtLianXiRen, QStringLiteral("请输入联系人姓名！")))
        return false;
    defaulted(TxtWeb, QStringLiteral("无"));
    // The summary is a QPlainTextEdit, so the QLineEdit lambdas cannot handle it.
    if (TxtJianJie->toPlainText().isEmpty())
        TxtJianJie->setPlainText(QStringLiteral("无"));
    return true;
}

data::Values SupplierBoxes::boxValues() const
{
    // The keys are the 供应商 column names that showRow reads, so a saved record shows back in the
    // same boxes.
    return {
        {QStringLiteral("供应商"), TxtDanWei->text()},
        {QStringLiteral("地址"), TxtDiZhi->text()},
        {QStringLiteral("网址"), TxtWeb->text()},
        {QStringLiteral("联系人"), TxtLianXiRen->text()},
        {QStringLiteral("电话"), TxtDianHua->text()},
        {QStringLiteral("传真"), TxtChuanZhen->text()},
        {QStringLiteral("电子邮件"), TxtMail->text()},
        {QStringLiteral("单位简介"), TxtJianJie->toPlainText()},
    };
}

void SupplierBoxes::showRow(const data::DataSource &source) const
{
    TxtDanWei->setText(source.field(QStringLiteral("供应商")));
    TxtDiZhi->setText(source.field(QStringLiteral("地址")));
    TxtWeb->setText(source.field(QStringLiteral("网址")));
    TxtLianXiRen->setText(source.field(QStringLiteral("联系人")));
    TxtDianHua->setText(source.field(QStringLiteral("电话")));
    TxtChuanZhen->setText(source.field(QStringLiteral("传真")));
    TxtMail->setText(source.field(QStringLiteral("电子邮件")));
    TxtJianJie->setPlainText(source.field(QStringLiteral("单位简介")));
}

void SupplierBoxes::clearBoxes() const
{
    for (QLineEdit *box : {TxtDanWei, TxtDiZhi, TxtDianHua, TxtChuanZhen, TxtMail, TxtLianXiRen, TxtWeb})
        box->clear();
    TxtJianJie->clear();
}

} // namespace catalogue
