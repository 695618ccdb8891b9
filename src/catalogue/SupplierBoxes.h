#pragma once
#include "data/DataSource.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace catalogue {

// The eight boxes of a supplier's record, shared by the supplier choice and the registration.
struct SupplierBoxes {
    QLineEdit *TxtDanWei = nullptr;
    QLineEdit *TxtDiZhi = nullptr;
    QLineEdit *TxtDianHua = nullptr;
    QLineEdit *TxtChuanZhen = nullptr;
    QLineEdit *TxtMail = nullptr;
    QLineEdit *TxtLianXiRen = nullptr;
    QLineEdit *TxtWeb = nullptr;
    QPlainTextEdit *TxtJianJie = nullptr;

    // Tests the boxes in their order under `title`: a required box that is empty is refused (the
    // focus goes there), an empty optional one receives its default at once. True when all pass.
    bool checkBoxes(QWidget *parent, const QString &title) const;
    // The fields written from the boxes: every field but the number.
    data::Values boxValues() const;
    // Shows the current row of `source`.
    void showRow(const data::DataSource &source) const;
    void clearBoxes() const;
};

} // namespace catalogue
