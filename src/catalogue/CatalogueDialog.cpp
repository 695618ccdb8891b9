/*
 * Implements the behaviour the catalogue dialogs share, and the builders that place their controls
 * in twips. load connects Adodc1 and only then calls the dialog's own loadData. showEvent runs
 * Form_Activate once, on the first show the program causes, and openOver runs it again after a
 * nested dialog closes. closeTo sets the next chain step before accepting, so the step is in place
 * when this dialog ends. The builders name each control and give every labelled box a
 * right-aligned buddy label to its left, on a row RowHeight twips tall.
 */
#include "CatalogueDialog.h"

#include "data/DataSource.h"
#include "data/ProgramFolder.h"
#include "session/Session.h"
#include "ui/Messages.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace catalogue {

namespace {
// Height in twips of each labelled row; the label and its single-line box both use it.
constexpr int RowHeight = 300;
}

CatalogueDialog::CatalogueDialog(QWidget *parent)
    : ui::ChainDialog(parent)
    , Adodc1(new data::DataSource(this))
{
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
}

CatalogueDialog::~CatalogueDialog() = default;

bool CatalogueDialog::load()
{
    QDir::setCurrent(data::programFolder());
    // open() answers an error, so a valid one means failure; loadData runs only when the
    // connection opened, because the || stops at the first failure.
    if (Adodc1->open().isValid() || !loadData()) {
        ui::warning(this, QStringLiteral("打开数据库出错"), QStringLiteral("连接数据库失败!"));
        Module1::EndProgram();
        return false;
    }
    return true;
}

void CatalogueDialog::closeTo(ui::ChainStep next)
{
    // The step is set before done(), so it is already in place when the dialog's result is
    // reported.
    goTo(std::move(next));
    done(QDialog::Accepted);
}

void CatalogueDialog::openOver(CatalogueDialog *dialog)
{
    // From here the nested dialog is owned: a failed load or the end of its modal run deletes it.
    std::unique_ptr<CatalogueDialog> over(dialog);
    if (!over->load())
        return;
    ui::execDialog(*over);
    // The nested dialog is deleted before this one reactivates, so it is gone when Form_Activate
    // refreshes.
    over.reset();
    Form_Activate();
}

void CatalogueDialog::showEvent(QShowEvent *event)
{
    ui::ChainDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; m_shown
    // keeps later shows from activating again.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        Form_Activate();
    }
}

void CatalogueDialog::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Esc is taken: it clicks the cancel button when one is set and enabled and is
    // swallowed otherwise, so the dialog's default reject never runs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancel && m_cancel->isEnabled())
            m_cancel->click();
        return;
    }
    ui::ChainDialog::keyPressEvent(event);
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                 int height)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    ui::setGeometryTwips(box, left, top, width, height);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                    int height)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // No button is default or auto-default, so Enter in a box presses none of them.
    b->setAutoDefault(false);
    b->setDefault(false);
    ui::setGeometryTwips(b, left, top, width, height);
    return b;
}

QLabel *label(QWidget *parent, const QString &text, QWidget *buddy, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    // The label's name follows its buddy's, e.g. a box named TxtName gives Label_TxtName, so the
    // buddy must be named first.
    l->setObjectName(QStringLiteral("Label_") + buddy->objectName());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(buddy);
    ui::setGeometryTwips(l, left, top, width, RowHeight);
    return l;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &caption, int left, int top,
                    int labelWidth, int boxWidth)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(32767);
    ui::setGeometryTwips(box, left + labelWidth, top, boxWidth, RowHeight);
    // The box starts labelWidth twips right of left, and the label fills the gap before it.
    label(parent, caption, box, left, top, labelWidth);
    return box;
}

QComboBox *typedCombo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    // What is typed stays as typed: no completion from the list (comparisons are exact).
    box->setCompleter(nullptr);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QComboBox *comboBox(QWidget *parent, const char *name, const QString &caption, int left, int top,
                    int labelWidth, int boxWidth)
{
    QComboBox *box = typedCombo(parent, name);
    ui::setGeometryTwips(box, left + labelWidth, top, boxWidth, RowHeight);
    label(parent, caption, box, left, top, labelWidth);
    return box;
}

QPlainTextEdit *textArea(QWidget *parent, const char *name, const QString &caption, int left, int top,
                         int labelWidth, int boxWidth, int height, bool horizontalScroll)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (horizontalScroll) {
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    ui::setGeometryTwips(box, left + labelWidth, top, boxWidth, height);
    QLabel *l = label(parent, caption, box, left, top, labelWidth);
    // Top alignment lines the caption up with the first line of the taller area.
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return box;
}

void fillCombo(QComboBox *combo, const QStringList &items, const QString &text)
{
    combo->clear();
    combo->addItems(items);
    setComboText(combo, text);
}

void setComboText(QComboBox *combo, const QString &text)
{
    // Index -1 first, so no list item stays selected, even when the text equals one of the items.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void setTabChain(const QList<QWidget *> &controls)
{
    // Each pair of neighbours is chained; with fewer than two controls no order is set.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void focusSelected(QLineEdit *box)
{
    box->setFocus();
    box->selectAll();
}

} // namespace catalogue
