#pragma once
#include "data/DataSource.h"

#include <QList>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The supplier's record as the supplier choices of stock-in and of returns and the supplier
// registration show it.
namespace forms {

// A supplier's eight fields besides its number; a missing value is "".
struct SupplierRecord {
    QString name;      // 供应商
    QString address;   // 地址
    QString web;       // 网址
    QString contact;   // 联系人
    QString phone;     // 电话
    QString fax;       // 传真
    QString mail;      // 电子邮件
    QString profile;   // 单位简介
};

// The record in the current row of `source`.
SupplierRecord supplierRecord(const data::DataSource &source);

// How a window sets its labels beside the boxes.
enum class LabelStyle {
    Aligned,   // right-aligned on the box's line, ending where the box begins; the box is a line high
    Loose,     // at the text's own size, level with the box's text
};

// Where one box and its label stand, in twips from the container's top-left.
struct BoxPlace {
    int labelLeft = 0;
    int top = 0;
    int boxLeft = 0;
    int boxWidth = 0;
};

// Where a window puts the eight boxes.
struct SupplierLayout {
    LabelStyle labels = LabelStyle::Aligned;
    BoxPlace danWei, diZhi, dianHua, chuanZhen, mail, lianXiRen, web, jianJie;
    int jianJieHeight = 0;
};

// The eight boxes, their labels ("单位名称：", "单位地址：", "电话：", "传真：", "E-mail：", "联系人：",
// "单位主页：", "单位简介：") and what the windows do with them.
struct SupplierForm {
    QLineEdit *TxtDanWei = nullptr;
    QLineEdit *TxtDiZhi = nullptr;
    QLineEdit *TxtDianHua = nullptr;
    QLineEdit *TxtChuanZhen = nullptr;
    QLineEdit *TxtMail = nullptr;
    QLineEdit *TxtLianXiRen = nullptr;
    QLineEdit *TxtWeb = nullptr;
    QPlainTextEdit *TxtJianJie = nullptr;   // several lines, both scroll bars

    // Makes the boxes and their labels in `container`, in the order of boxes().
    void placeBoxes(QWidget *container, const SupplierLayout &layout);
    // The boxes in their tab order.
    QList<QWidget *> boxes() const;

    // Tests the boxes in their order under `title`: a required box that is empty is refused (the
    // focus goes there), an empty optional one receives its default at once. True when all pass.
    bool checkBoxes(QWidget *parent, const QString &title) const;
    // The fields written from the boxes: every field but the number.
    data::Values boxValues() const;
    // Shows a record, each box from the beginning of its text.
    void showRecord(const SupplierRecord &record) const;
    void clearBoxes() const;
};

} // namespace forms
