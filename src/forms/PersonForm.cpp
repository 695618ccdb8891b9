#include "PersonForm.h"

#include "ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace forms {

QList<PersonRow> memberRows(bool numberedLabels, const QString &unit, const QString &mail)
{
    const auto label = [numberedLabels](const char *name) { return numberedLabels ? name : ""; };
    return {{PersonBox::Name, label("Label3"), QStringLiteral("姓名："), "TxtUName"},
            {PersonBox::Sex, label("Label4"), QStringLiteral("性别："), "OptionMan", "OptionFemail"},
            {PersonBox::Unit, label("Label5"), unit, "TxtUDanWei"},
            {PersonBox::Address, label("Label6"), QStringLiteral("地址："), "TxtUDiZhi"},
            {PersonBox::Mail, label("Label7"), mail, "TxtUMail"},
            {PersonBox::Phone, label("Label29"), QStringLiteral("电话："), "TxtUDianHua"}};
}

void PersonForm::build(QWidget *container, const QList<PersonRow> &rows, const PersonPlacer &place)
{
    for (int i = 0; i < rows.size(); ++i) {
        const PersonRow &row = rows[i];
        auto *label = new QLabel(row.caption, container);
        label->setObjectName(QString::fromLatin1(row.label));
        QList<QWidget *> controls;
        switch (row.box) {
        case PersonBox::Sex:
            m_man = ui::option(container, row.name, QStringLiteral("男"));
            m_woman = ui::option(container, row.womanName, QStringLiteral("女"));
            m_man->setChecked(true);
            controls = {m_man, m_woman};
            break;
        case PersonBox::Motto:
            m_motto = ui::memo(container, row.name, false);
            controls = {m_motto};
            break;
        case PersonBox::Own:
            controls = {row.own};
            break;
        default:
            controls = {ui::lineEdit(container, row.name)};
            break;
        }
        ui::nameBy(label, controls.first());
        if (row.box != PersonBox::Own)
            m_boxes.append({row.box, controls.first()});
        place(i, row, label, controls);
    }
}

QWidget *PersonForm::box(PersonBox box) const
{
    for (const auto &[kind, widget] : m_boxes)
        if (kind == box)
            return widget;
    return nullptr;
}

void PersonForm::bind(MemberBoxes &boxes) const
{
    boxes.TxtCard = line(PersonBox::Card);
    boxes.TxtUName = line(PersonBox::Name);
    boxes.OptionMan = m_man;
    boxes.OptionFemail = m_woman;
    boxes.TxtUDanWei = line(PersonBox::Unit);
    boxes.TxtUDiZhi = line(PersonBox::Address);
    boxes.TxtUMail = line(PersonBox::Mail);
    boxes.TxtUDianHua = line(PersonBox::Phone);
    boxes.TxtUMemo = m_motto;
}

QLineEdit *PersonForm::line(PersonBox box) const
{
    return qobject_cast<QLineEdit *>(this->box(box));
}

QString PersonForm::sexText() const
{
    return m_man->isChecked() ? QStringLiteral("男") : QStringLiteral("女");
}

void PersonForm::fillEmpty(const QList<PersonBox> &boxes, const QString &text) const
{
    for (PersonBox b : boxes)
        textOrDefault(box(b), text);
}

void PersonForm::clear(const QList<PersonBox> &boxes) const
{
    for (PersonBox b : boxes)
        setBoxText(box(b), QString());
}

QString boxText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(box))
        return memo->toPlainText();
    return QString();
}

void setBoxText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        memo->setPlainText(text);
}

QString textOrDefault(QWidget *box, const QString &defaultText)
{
    if (boxText(box).isEmpty())
        setBoxText(box, defaultText);
    return boxText(box);
}

} // namespace forms
