#pragma once
#include "TitleForm.h"

namespace catalogue {

// The correction of a registered title's record: the title is looked up by its number, its
// category picked again, and the record written back. Its number and stock never change here.
class FrmBookMemo : public TitleForm
{
    Q_OBJECT
public:
    explicit FrmBookMemo(QWidget *parent = nullptr);

    QPushButton *CmdUpdate;
    QPushButton *CmdClose;

    // The number of the title the last look-up found; "" before it and after a correction.
    QString loadedNumber() const { return m_loaded; }

    void TxtBianHao_LostFocus();
    void CmdUpdate_Click();
    void CmdClose_Click();

private:
    void showCategoryOf(const QString &number);

    QString m_loaded;
};

} // namespace catalogue
