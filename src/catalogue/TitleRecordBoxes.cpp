/*
 * Fills and empties a dialog's ten title boxes. The dialog must have set all ten pointers before
 * either method is called.
 */
#include "TitleRecordBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace catalogue {

void TitleRecordBoxes::showTitle(const TitleRow &title) const
{
    // The pairs hold references into `title` and are valid only during this call; the table keeps
    // the mapping from box to field in one place.
    const std::pair<QLineEdit *, const QString &> lines[] = {
        {TxtBook, title.name},       {TxtChuBanShe, title.publisher}, {TxtZuoZhe, title.author},
        {TxtChuBanRQ, title.published}, {TxtDingJia, title.price},    {TxtBanCi, title.edition},
        {TxtISBN, title.isbn},       {TxtCongShu, title.series},      {TxtGuanJianCi, title.keywords}};
    for (const auto &[box, text] : lines)
        box->setText(text);
    TxtJianJie->setPlainText(title.summary);
}

void TitleRecordBoxes::clearTitleBoxes() const
{
    for (QLineEdit *box : {TxtBook, TxtChuBanShe, TxtZuoZhe, TxtChuBanRQ, TxtDingJia, TxtBanCi, TxtISBN, TxtCongShu,
                           TxtGuanJianCi})
        box->clear();
    // The summary is a QPlainTextEdit, so it is handled apart from the line boxes.
    TxtJianJie->clear();
}

} // namespace catalogue
