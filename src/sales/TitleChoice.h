#pragma once
#include "catalogue/TitleRecordBoxes.h"
#include "ui/DataDialog.h"
#include "ui/ExistenceCheck.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace data {
class DataSource;
}

namespace sales {

// The title choice of a sale and of a return: the title number is typed, leaving the box shows
// the title's row, and 选中图书 confirms it. The hand-over values BookID, BookName and
// BookDingJia are set by every look-up that finds the title, and again at the confirm from the
// row found then, so that what the next step reads belongs to the number in the box.
class TitleChoice : public ui::DataDialog, public catalogue::TitleRecordBoxes
{
    Q_OBJECT
public:
    TitleChoice(QWidget *parent, const char *name, const QString &caption);

    QGroupBox *Frame1;   // "图书资料"
    QGroupBox *Frame2;   // "信息管理"
    QLineEdit *TxtBianHao;   // then the title's ten boxes (catalogue::TitleRecordBoxes)
    QPushButton *CmdUpdate;
    QPushButton *CmdClose;
    data::DataSource *Adodc1;

    void TxtBianHao_LostFocus();
    void CmdUpdate_Click();

    // Whether Book holds the title (the read-only check; a failure shows its message under
    // "图书销售" and answers no).
    ui::Found checkFenLei(const QString &number);

protected:
    bool Form_Load() override;
    // The checks a confirmed title passes beyond its existence; each refusal shows its message.
    virtual bool acceptsTitle(const QString &) { return true; }
    // The step after a confirmed title.
    virtual ui::ChainStep nextStep() const = 0;

private:
    void handOver(const catalogue::TitleRow &row);
};

} // namespace sales
