#pragma once
#include "TitleForm.h"

namespace catalogue {

// The registration of a new title, opened from the title choice, to which it returns.
class FrmNewBook : public TitleForm
{
    Q_OBJECT
public:
    explicit FrmNewBook(QWidget *parent = nullptr);

    QPushButton *CmdNewGYS;
    QPushButton *CmdLei;
    QPushButton *CmdUpdate;
    QPushButton *CmdClose;

    ui::Found checkGYSID(const QString &number);

    void CmdNewGYS_Click();
    void CmdLei_Click();
    void CmdUpdate_Click();
    void CmdClose_Click();

private:
    bool save();
};

} // namespace catalogue
