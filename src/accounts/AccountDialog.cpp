/*
 * Gives the account windows their shared dialog behaviour and widget makers. AccountDialog runs
 * Form_Activate once after its first programmatic show, turns Escape into a click on the cancel
 * button, and swallows Enter. ProfileForm creates the boxes the profile forms share, opens Adodc1,
 * and lays rows out in a labelled left column beside the motto. The free functions make named
 * widgets, starred password boxes and a two-choice sex pair, and fill text defaults. They also
 * install a watcher that runs a handler once a box has handled its own loss of focus.
 */
#include "AccountDialog.h"

#include "data/Connection.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace accounts {

AccountDialog::AccountDialog(QWidget *parent, const char *name, const QString &caption)
    : ui::ChainDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
}

void AccountDialog::fixSize(int widthTwips, int heightTwips)
{
    ui::makeFixedDialog(this, widthTwips, heightTwips);
}

void AccountDialog::showEvent(QShowEvent *event)
{
    ui::ChainDialog::showEvent(event);
    // The flag makes activation happen once per dialog, not on every show. Spontaneous shows,
    // which come from the window system, neither run it nor set the flag.
    if (m_activated || event->spontaneous())
        return;
    m_activated = true;
    // After the show has finished, so that the activation may close the dialog.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            Form_Activate();
    });
}

void AccountDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape clicks cancel only when it exists and is enabled. Either way the key is not
        // passed on, so QDialog's own Escape rejection never runs.
        if (m_cancel && m_cancel->isEnabled())
            m_cancel->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;   // no default button
    default:
        ui::ChainDialog::keyPressEvent(event);
    }
}

ProfileForm::ProfileForm(QWidget *parent, const char *name, const QString &caption, const QString &saveCaption)
    : AccountDialog(parent, name, caption)
{
    TxtUName = lineBox(this, "TxtUName");
    m_sex = sexPair(this, OptionMan, "OptionMan", OptionFemail, "OptionFemail");
    TxtUDiZhi = lineBox(this, "TxtUDiZhi");
    TxtUMail = lineBox(this, "TxtUMail");
    TxtUDianHua = lineBox(this, "TxtUDianHua");
    TxtUMemo = memoBox(this, "TxtUMemo", false);
    CmdRegMe = button(this, "CmdRegMe", saveCaption);
    CmdClose = button(this, "CmdClose", QStringLiteral("关闭(&C)"));
    setCancelButton(CmdClose);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A failed open is only reported; the form is still built.
    if (QSqlError e = Adodc1.open(); e.isValid())
        ui::warning(this, QStringLiteral("打开数据库出错"), data::errorMessage(e));
}

void ProfileForm::layOut(const QList<Row> &rows, const char *memoLabelName)
{
    auto *left = new QGridLayout;
    // Row r puts its right-aligned label in grid column 0 and its box in column 1.
    for (int r = 0; r < rows.size(); ++r) {
        QLabel *l = label(this, rows[r].caption, rows[r].box);
        l->setObjectName(QString::fromLatin1(rows[r].labelName));
        left->addWidget(l, r, 0, Qt::AlignRight);
        left->addWidget(rows[r].box, r, 1);
    }
    // The stretch on the row after the last pushes the rows to the top.
    left->setRowStretch(int(rows.size()), 1);
    auto *right = new QVBoxLayout;
    QLabel *memoLabel = label(this, QStringLiteral("人生格言："), TxtUMemo);
    memoLabel->setObjectName(QString::fromLatin1(memoLabelName));
    right->addWidget(memoLabel);
    right->addWidget(TxtUMemo);
    auto *columns = new QHBoxLayout;
    // Width is shared 3:2, for example 300 and 200 px of 500 before spacing.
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
    // Only a checked man button gives 男; anything else, including neither checked, gives 女.
    return OptionMan->isChecked() ? QStringLiteral("男") : QStringLiteral("女");
}

void ProfileForm::refuse(const QString &title, QWidget *box, const QString &text)
{
    ui::warning(this, title, text);
    box->setFocus();
}

void setTabChain(const QList<QWidget *> &order)
{
    // Links neighbours in the list, so A, B, C sets A→B then B→C; a list of fewer than two widgets
    // does nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QLineEdit *lineBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPlainTextEdit *memoBox(QWidget *parent, const char *name, bool bothScrollBars)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Tab moves the focus instead of typing a tab. With bothScrollBars, wrapping is off so long
    // lines scroll sideways.
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (bothScrollBars) {
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // No button is default or auto-default, so Enter never clicks one; keyPressEvent swallows it
    // too.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

namespace {
class StarStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Password echo is drawn with '*' whatever the platform style would use.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void setStarred(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    auto *stars = new StarStyle;
    // Parented to the box, the style is deleted with it.
    stars->setParent(box);
    box->setStyle(stars);
    // Input methods are off, so typed characters go straight into the password box.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void setLocked(QLineEdit *box, const QString &tooltip)
{
    box->setReadOnly(true);
    if (!tooltip.isEmpty())
        box->setToolTip(tooltip);
}

QWidget *sexPair(QWidget *parent, QRadioButton *&man, const char *manName, QRadioButton *&woman,
                 const char *womanName)
{
    auto *pair = new QWidget(parent);
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    man = option(pair, manName, QStringLiteral("男"));
    woman = option(pair, womanName, QStringLiteral("女"));
    row->addWidget(man);
    row->addWidget(woman);
    row->addStretch();
    man->setChecked(true);
    return pair;
}

// Only line and plain-text boxes are read or written. Any other widget reads as empty and is left
// unchanged, so textOrDefault answers empty for it.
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
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setText(text);
        // The cursor goes back to the start so that long text shows its beginning.
        line->setCursorPosition(0);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(box)) {
        memo->setPlainText(text);
    }
}

QString textOrDefault(QWidget *box, const QString &defaultText)
{
    if (boxText(box).isEmpty())
        setBoxText(box, defaultText);
    // Answers the text as it stands after the default: for example, an empty box given 无 answers
    // 无.
    return boxText(box);
}

void focusAndSelect(QLineEdit *box)
{
    box->setFocus();
    box->selectAll();
}

namespace {

class LeaveWatcher final : public QObject
{
public:
    // As a child of the box, the watcher is deleted with it.
    LeaveWatcher(QWidget *box, std::function<void()> handler)
        : QObject(box), m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing the focus because the window was deactivated or a popup opened is not the user
        // leaving, so the handler does not run.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The box takes its leave first (a line box drops its selection then), so that what the
        // handler does to it (select its text, take the focus back) stays.
        watched->event(event);
        m_handler();
        // True stops Qt from delivering the already handled event a second time.
        return true;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onUserLeaves(QWidget *box, std::function<void()> handler)
{
    box->installEventFilter(new LeaveWatcher(box, std::move(handler)));
}

} // namespace accounts
