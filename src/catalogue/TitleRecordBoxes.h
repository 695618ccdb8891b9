#pragma once
#include "TitleQueries.h"

class QLineEdit;
class QPlainTextEdit;

namespace catalogue {

// The ten boxes of a title's record, from 书名 to 内容简介, which every dialog that shows a title
// has: the catalogue's title choice, registration and correction, and the title choice of a sale
// and of a return. Each dialog makes and places them.
struct TitleRecordBoxes {
    QLineEdit *TxtBook = nullptr;
    QLineEdit *TxtChuBanShe = nullptr;
    QLineEdit *TxtZuoZhe = nullptr;
    QLineEdit *TxtChuBanRQ = nullptr;
    QLineEdit *TxtDingJia = nullptr;
    QLineEdit *TxtBanCi = nullptr;
    QLineEdit *TxtISBN = nullptr;
    QLineEdit *TxtCongShu = nullptr;
    QLineEdit *TxtGuanJianCi = nullptr;
    QPlainTextEdit *TxtJianJie = nullptr;

    // The title's values in the ten boxes.
    void showTitle(const TitleRow &title) const;
    void clearTitleBoxes() const;
};

} // namespace catalogue
