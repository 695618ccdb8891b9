#include "SupplierForm.h"

#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

SupplierRecord supplierRecord(const data::DataSource &source)
{
    return SupplierRecord{source.field(QStringLiteral("供应商")),   source.field(QStringLiteral("地址")),
                          source.field(QStringLiteral("网址")),     source.field(QStringLiteral("联系人")),
                          source.field(QStringLiteral("电话")),     source.field(QStringLiteral("传真")),
                          source.field(QStringLiteral("电子邮件")), source.field(QStringLiteral("单位简介"))};
}

void SupplierForm::placeBoxes(QWidget *container, const SupplierLayout &layout)
{
    const bool aligned = layout.labels == LabelStyle::Aligned;
    const auto line = [&](const char *name, const char *caption, const BoxPlace &at) {
        const QString text = QString::fromUtf8(caption);
        if (aligned)
            return ui::lineEdit(container, name, text, at.labelLeft, at.top, at.boxLeft - at.labelLeft, at.boxWidth);
        QLineEdit *box = ui::lineEdit(container, name, at.boxLeft, at.top, at.boxWidth);
        ui::label(container, text, box, at.labelLeft, at.top);
        return box;
    };
    TxtDanWei = line("TxtDanWei", "单位名称：", layout.danWei);
    TxtDiZhi = line("TxtDiZhi", "单位地址：", layout.diZhi);
    TxtDianHua = line("TxtDianHua", "电话：", layout.dianHua);
    TxtChuanZhen = line("TxtChuanZhen", "传真：", layout.chuanZhen);
    TxtMail = line("TxtMail", "E-mail：", layout.mail);
    TxtLianXiRen = line("TxtLianXiRen", "联系人：", layout.lianXiRen);
    TxtWeb = line("TxtWeb", "单位主页：", layout.web);

    const QString profile = QStringLiteral("单位简介：");
    const BoxPlace &at = layout.jianJie;
    if (aligned) {
        TxtJianJie = ui::memo(container, "TxtJianJie", profile, at.labelLeft, at.top, at.boxLeft - at.labelLeft,
                              at.boxWidth, layout.jianJieHeight, true);
    } else {
        TxtJianJie = ui::memo(container, "TxtJianJie", at.boxLeft, at.top, at.boxWidth, layout.jianJieHeight, true);
        ui::label(container, profile, TxtJianJie, at.labelLeft, at.top);
    }
}

QList<QWidget *> SupplierForm::boxes() const
{
    return {TxtDanWei, TxtDiZhi, TxtDianHua, TxtChuanZhen, TxtMail, TxtLianXiRen, TxtWeb, TxtJianJie};
}

bool SupplierForm::checkBoxes(QWidget *parent, const QString &title) const
{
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
    if (!required(TxtDanWei, QStringLiteral("请输入单位名称！")) || !required(TxtDiZhi, QStringLiteral("请输入供应商联系地址！"))
        || !required(TxtDianHua, QStringLiteral("请输入供应商联系电话！")))
        return false;
    defaulted(TxtChuanZhen, QStringLiteral("未知"));
    defaulted(TxtMail, QStringLiteral("无"));
    if (!required(TxtLianXiRen, QStringLiteral("请输入联系人姓名！")))
        return false;
    defaulted(TxtWeb, QStringLiteral("无"));
    if (TxtJianJie->toPlainText().isEmpty())
        TxtJianJie->setPlainText(QStringLiteral("无"));
    return true;
}

data::Values SupplierForm::boxValues() const
{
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

void SupplierForm::showRecord(const SupplierRecord &record) const
{
    TxtDanWei->setText(record.name);
    TxtDiZhi->setText(record.address);
    TxtWeb->setText(record.web);
    TxtLianXiRen->setText(record.contact);
    TxtDianHua->setText(record.phone);
    TxtChuanZhen->setText(record.fax);
    TxtMail->setText(record.mail);
    TxtJianJie->setPlainText(record.profile);
}

void SupplierForm::clearBoxes() const
{
    for (QLineEdit *box : {TxtDanWei, TxtDiZhi, TxtDianHua, TxtChuanZhen, TxtMail, TxtLianXiRen, TxtWeb})
        box->clear();
    TxtJianJie->clear();
}

} // namespace forms
