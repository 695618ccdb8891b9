#include "SalesDialog.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "session/Session.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace sales {

namespace {

class LostFocusFilter final : public QObject
{
public:
    LostFocusFilter(QWidget *box, std::function<void()> handler)
        : QObject(box), m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QWidget *>(watched);
        if (event->type() != QEvent::FocusOut || !box->window()->isVisible())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The box finishes its own leaving first (it drops its selection), so that a handler that
        // sends the focus back with the text selected keeps that selection.
        box->removeEventFilter(this);
        QCoreApplication::sendEvent(box, event);
        box->installEventFilter(this);
        m_handler();
        return true;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

SalesDialog::SalesDialog(QWidget *parent, const char *name, const QString &caption, int widthTwips,
                         int heightTwips)
    : ui::ChainDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    ui::makeFixedDialog(this, widthTwips, heightTwips);
}

void SalesDialog::setDefaultButton(QPushButton *button)
{
    m_default = button;
    button->setDefault(true);
}

void SalesDialog::setCancelButton(QPushButton *button)
{
    m_cancel = button;
}

void SalesDialog::loadFailedEndingProgram()
{
    ui::warning(this, QStringLiteral("打开数据库出错"), QStringLiteral("连接数据库失败!"));
    m_loaded = false;
    Module1::EndProgram();
}

bool SalesDialog::openSource(data::DataSource &source)
{
    if (const QSqlError e = source.open(); e.isValid()) {
        ui::warning(this, QStringLiteral("打开数据库出错"), data::errorMessage(e));
        return false;
    }
    return true;
}

void SalesDialog::onLostFocus(QWidget *box, std::function<void()> handler)
{
    box->installEventFilter(new LostFocusFilter(box, std::move(handler)));
}

QGroupBox *SalesDialog::addFrame(QWidget *container, const char *name, const QString &caption, int left, int top,
                                 int width, int height)
{
    auto *frame = new QGroupBox(caption, container);
    frame->setObjectName(QString::fromLatin1(name));
    ui::setGeometryTwips(frame, left, top, width, height);
    return frame;
}

QLabel *SalesDialog::addLabel(QWidget *container, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, container);
    label->adjustSize();
    // Labels stand level with their box: the box's top plus a little.
    label->move(ui::twipsX(left, this), ui::twipsY(top + 45, this));
    return label;
}

QLineEdit *SalesDialog::addBox(QWidget *container, const char *name, int left, int top, int width, int height)
{
    auto *box = new QLineEdit(container);
    box->setObjectName(QString::fromLatin1(name));
    ui::setGeometryTwips(box, left, top, width, height);
    return box;
}

QPlainTextEdit *SalesDialog::addMemo(QWidget *container, const char *name, int left, int top, int width,
                                     int height, bool bothScrollBars)
{
    auto *memo = new QPlainTextEdit(container);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setTabChangesFocus(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (bothScrollBars) {
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    ui::setGeometryTwips(memo, left, top, width, height);
    return memo;
}

QPushButton *SalesDialog::addButton(QWidget *container, const char *name, const QString &caption, int left, int top,
                                    int width, int height)
{
    auto *button = new QPushButton(caption, container);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    ui::setGeometryTwips(button, left, top, width, height);
    return button;
}

void SalesDialog::showEvent(QShowEvent *event)
{
    ui::ChainDialog::showEvent(event);
    if (m_activated || event->spontaneous())
        return;
    m_activated = true;
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void SalesDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_cancel && m_cancel->isEnabled())
            m_cancel->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & ~(Qt::KeypadModifier))
            break;
        if (m_default && m_default->isEnabled())
            m_default->click();
        return;
    default:
        break;
    }
    ui::ChainDialog::keyPressEvent(event);
}

void chainTabOrder(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void showText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

void selectAllAndFocus(QLineEdit *box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

} // namespace sales
