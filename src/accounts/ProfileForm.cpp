/*
 * Shared base of the profile dialogs. The constructor makes the save and close buttons and opens
 * the data source. layOut turns a list of PersonRow descriptions into a two-column form whose
 * boxes m_person then binds to the dialog. The free helpers put the 男 / 女 options into one widget.
 */
#include "ProfileForm.h"

#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

ProfileForm::ProfileForm(QWidget *parent, const char *name, const QString &caption, const QString &saveCaption,
                         int widthTwips, int heightTwips)
    : ui::DataDialog(parent, name, caption, widthTwips, heightTwips)
{
    CmdRegMe = ui::button(this, "CmdRegMe", saveCaption);
    CmdClose = ui::button(this, "CmdClose", QStringLiteral("关闭(&C)"));
    setCancelButton(CmdClose);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    openSource(Adodc1);
}

void ProfileForm::layOut(const QList<forms::PersonRow> &rows)
{
    auto *left = new QGridLayout;
    auto *right = new QVBoxLayout;
    int line = 0;
    // The motto goes alone into the right column; every other row takes the next line of the left
    // grid, the sex row as one paired widget.
    m_person.build(this, rows, [&](int, const forms::PersonRow &row, QLabel *label, const QList<QWidget *> &controls) {
        if (row.box == forms::PersonBox::Motto) {
            right->addWidget(label);
            right->addWidget(controls.first());
            return;
        }
        QWidget *box = row.box == forms::PersonBox::Sex ? pairUp(this, m_person.man(), m_person.woman())
                                                        : controls.first();
        ui::nameBy(label, box);
        left->addWidget(label, line, 0, Qt::AlignRight);
        left->addWidget(box, line, 1);
        ++line;
    });
    // The stretch below the last row keeps the rows at the top when the dialog is taller than they
    // need.
    left->setRowStretch(line, 1);
    m_person.bind(*this);

    auto *columns = new QHBoxLayout;
    // The left column gets three parts of the width to the motto's two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdRegMe);
    buttons->addWidget(CmdClose);
    auto *page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addLayout(buttons);
}

QString ProfileForm::sexText() const
{
    return m_person.sexText();
}

void ProfileForm::refuse(const QString &title, QWidget *box, const QString &text)
{
    ui::warning(this, title, text);
    box->setFocus();
}

QWidget *pairUp(QWidget *parent, QRadioButton *man, QRadioButton *woman)
{
    // Laid out inside their own widget, the two options become its children and so form an
    // exclusive pair apart from other radio buttons of the dialog.
    auto *pair = new QWidget(parent);
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(man);
    row->addWidget(woman);
    row->addStretch();
    return pair;
}

QWidget *sexPair(QWidget *parent, QRadioButton *&man, const char *manName, QRadioButton *&woman,
                 const char *womanName)
{
    man = ui::option(parent, manName, QStringLiteral("男"));
    woman = ui::option(parent, womanName, QStringLiteral("女"));
    man->setChecked(true);
    return pairUp(parent, man, woman);
}

} // namespace accounts
