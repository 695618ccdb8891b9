/*
 * Creates book categories in a two-level tree: a top-level category or a child of one.
 * Form_Activate lists the top-level names as parents, with an empty first entry for none. save
 * checks number, name, parent and uniqueness, then appends one row whose parent number is the
 * chosen parent's number or the category's own. The save buttons differ only in clearing the form
 * or returning to the title choice.
 */
#include "FrmNewLei.h"

#include "CategoryQueries.h"
#include "FrmBook.h"

#include "data/DataSource.h"
#include "ui/Controls.h"
#include "ui/ExistenceCheck.h"
#include "ui/Messages.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {

namespace {
const QString Title = QStringLiteral("创建分类");
const QString CheckTitle = QStringLiteral("创建类别");
const QString Placeholder = QStringLiteral("选择父类");
} // namespace

FrmNewLei::FrmNewLei(QWidget *parent)
    : ui::DataDialog(parent, "FrmNewLei", QStringLiteral("新书登记  添加类别"), 6480, 2520)
{
    Adodc1 = makeSource("Adodc1");

    TxtBianHao = ui::lineEdit(this, "TxtBianHao", QStringLiteral("类别编号："), 120, 300, 1100, 2820);
    TxtLeiBie = ui::lineEdit(this, "TxtLeiBie", QStringLiteral("类别名称："), 120, 780, 1100, 2820);
    ComboFuLei = ui::typedCombo(this, "ComboFuLei", QStringLiteral("所属父类："), 120, 1260, 1100, 2820);
    ui::setComboText(ComboFuLei, Placeholder);

    CmdNewGYS = ui::button(this, "CmdNewGYS", QStringLiteral("保存并继续(&N)"), 4440, 240, 1800, 420);
    CmdLei = ui::button(this, "CmdLei", QStringLiteral("保存并返回(&R)"), 4440, 720, 1800, 420);
    CmdClose = ui::button(this, "CmdClose", QStringLiteral("返回(&C)"), 4440, 1200, 1800, 420);
    setCancelButton(CmdClose);

    Label4 = new QLabel(QStringLiteral("说明：创建第一级分类请不要选择“所属父类”，创建子类请选择父类。"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    ui::setGeometryTwips(Label4, 240, 1800, 6000, 540);

    ui::setTabChain({TxtBianHao, TxtLeiBie, ComboFuLei, CmdNewGYS, CmdLei, CmdClose});
    TxtBianHao->setFocus();

    connect(ComboFuLei, &QComboBox::activated, this, &FrmNewLei::ComboFuLei_Click);
    connect(CmdNewGYS, &QPushButton::clicked, this, &FrmNewLei::CmdNewGYS_Click);
    connect(CmdLei, &QPushButton::clicked, this, &FrmNewLei::CmdLei_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmNewLei::CmdClose_Click);
}

bool FrmNewLei::Form_Load()
{
    return !Adodc1->open().isValid();
}

void FrmNewLei::Form_Activate()
{
    QStringList names;
    const QSqlError error = topLevelNames(*Adodc1, names);
    // The empty first entry lets the user pick no parent and so create a top-level category.
    names.prepend(QString());
    // The list is filled even when the query fails, so the combo still gets its prompt and empty
    // choice before the warning.
    ui::fillCombo(ComboFuLei, names, Placeholder);
    if (error.isValid())
        ui::warning(this, QStringLiteral("数据库出错"), QStringLiteral("检索数据库失败！"));
}

ui::Found FrmNewLei::checkFenLei(const QString &name)
{
    return ui::checkExists(this, CheckTitle, categoryNameCheck(), {name});
}

ui::Found FrmNewLei::checkGYSID(const QString &number)
{
    return ui::checkExists(this, CheckTitle, categoryNumberCheck(),
                           {number});
}

void FrmNewLei::ComboFuLei_Click()
{
    const QString name = ComboFuLei->currentText();
    if (name.isEmpty())
        return;
    // Looked up at once so that a failing database shows now; the save looks the parent up again.
    std::optional<QString> number;
    if (topLevelNumber(*Adodc1, name, number).isValid())
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("检索数据库失败！找不到该类别！"));
}

bool FrmNewLei::save()
{
    const QString number = TxtBianHao->text();
    const QString name = TxtLeiBie->text();
    if (number.isEmpty()) {
        ui::warning(this, Title, QStringLiteral("请填写图书分类号!"));
        TxtBianHao->setFocus();
        return false;
    }
    if (name.isEmpty()) {
        ui::warning(this, Title, QStringLiteral("请填写图书分类名称!"));
        TxtLeiBie->setFocus();
        return false;
    }
    // Names are checked for uniqueness before the parent and the number, so a duplicate name is
    // the first refusal.
    if (!ui::keyIsFree(checkFenLei(name), this, Title, QStringLiteral("图书分类名称不唯一，请另选一个！"), TxtLeiBie))
        return false;
    std::optional<QString> parent;
    const QString parentName = ComboFuLei->currentText();
    // The placeholder and the empty entry both mean no parent.
    if (parentName != Placeholder && !parentName.isEmpty()) {
        const auto parentExists = [this](ui::Found found) {
            return ui::keyExists(found, this, QStringLiteral("选择父类"), QStringLiteral("所选父类不存在！请重试！"), ComboFuLei);
        };
        // The name check accepts any category, so topLevelNumber below decides whether it is a
        // top-level one.
        if (!parentExists(checkFenLei(parentName)))
            return false;
        if (topLevelNumber(*Adodc1, parentName, parent).isValid()) {
            ui::warning(this, DatabaseErrorTitle, QStringLiteral("更新数据库失败!"));
            return false;
        }
        // A category under a top-level one is no parent: the tree has two levels.
        if (!parent)
            return parentExists(ui::Found::No);
    }
    // The number is checked last, so a refused parent is reported before a duplicate number.
    if (!ui::keyIsFree(checkGYSID(number), this, Title, QStringLiteral("图书分类编号不唯一，请另选一个！"), TxtBianHao))
        return false;
    const data::Values row{{QStringLiteral("图书分类号"), number},
                           {QStringLiteral("图书分类"), name},
                           {QStringLiteral("所属父类编号"), parent.value_or(number)}};
    if (Adodc1->append(QStringLiteral("图书分类"), row).isValid()) {
        ui::warning(this, DatabaseErrorTitle, QStringLiteral("更新数据库失败!"));
        return false;
    }
    ui::information(this, Title, QStringLiteral("创建分类成功！"));
    return true;
}

void FrmNewLei::CmdNewGYS_Click()
{
    if (!save())
        return;
    // Cleared only after a successful save; the placeholder returns, so the next category starts
    // without a parent.
    TxtBianHao->clear();
    TxtLeiBie->clear();
    ui::setComboText(ComboFuLei, Placeholder);
    TxtBianHao->setFocus();
}

void FrmNewLei::CmdLei_Click()
{
    if (save())
        CmdClose_Click();
}

void FrmNewLei::CmdClose_Click()
{
    // Both return paths end here, going back to the title choice, FrmBook.
    closeTo(ui::loadedStep<FrmBook>());
}

} // namespace catalogue
