#include "ProfileForm.h"

#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

ProfileForm::ProfileForm(QWidget *parent, const char *name, const QString &caption, const QString &saveCaption,
                         int widthTwips, int heightTwips)
    : ui::DataDialog(parent, name, caption, widthTwips, heightTwips)
{
    TxtUName = ui::lineEdit(this, "TxtUName");
    m_sex = sexPair(this, OptionMan, "OptionMan", OptionFemail, "OptionFemail");
    TxtUDiZhi = ui::lineEdit(this, "TxtUDiZhi");
    TxtUMail = ui::lineEdit(this, "TxtUMail");
    TxtUDianHua = ui::lineEdit(this, "TxtUDianHua");
    TxtUMemo = ui::memo(this, "TxtUMemo", false);
    CmdRegMe = ui::button(this, "CmdRegMe", saveCaption);
    CmdClose = ui::button(this, "CmdClose", QStringLiteral("关闭(&C)"));
    setCancelButton(CmdClose);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    openSource(Adodc1);
}

void ProfileForm::layOut(const QList<Row> &rows, const char *memoLabelName)
{
    auto *left = new QGridLayout;
    for (int r = 0; r < rows.size(); ++r) {
        QLabel *l = ui::label(this, rows[r].caption, rows[r].box);
        l->setObjectName(QString::fromLatin1(rows[r].labelName));
        left->addWidget(l, r, 0, Qt::AlignRight);
        left->addWidget(rows[r].box, r, 1);
    }
    left->setRowStretch(int(rows.size()), 1);
    auto *right = new QVBoxLayout;
    QLabel *memoLabel = ui::label(this, QStringLiteral("人生格言："), TxtUMemo);
    memoLabel->setObjectName(QString::fromLatin1(memoLabelName));
    right->addWidget(memoLabel);
    right->addWidget(TxtUMemo);
    auto *columns = new QHBoxLayout;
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
    return OptionMan->isChecked() ? QStringLiteral("男") : QStringLiteral("女");
}

void ProfileForm::refuse(const QString &title, QWidget *box, const QString &text)
{
    ui::warning(this, title, text);
    box->setFocus();
}

QWidget *sexPair(QWidget *parent, QRadioButton *&man, const char *manName, QRadioButton *&woman,
                 const char *womanName)
{
    auto *pair = new QWidget(parent);
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    man = ui::option(pair, manName, QStringLiteral("男"));
    woman = ui::option(pair, womanName, QStringLiteral("女"));
    row->addWidget(man);
    row->addWidget(woman);
    row->addStretch();
    man->setChecked(true);
    return pair;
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
        ui::showText(line, text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        memo->setPlainText(text);
}

QString textOrDefault(QWidget *box, const QString &defaultText)
{
    if (boxText(box).isEmpty())
        setBoxText(box, defaultText);
    return boxText(box);
}

} // namespace accounts
