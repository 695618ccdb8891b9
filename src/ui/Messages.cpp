#include "Messages.h"

#include "Controls.h"

#include "data/Connection.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace ui {

namespace {

// Qt sizes a box by its text, and leaves the window manager a title bar that may be too narrow
// for the title. The box is made at least as wide as its title needs: the title in the
// title-bar font, bold as title bars draw it, beside the window's icon and its three buttons,
// each a square as high as the title bar, with some padding either side.
void makeRoomForTitle(QMessageBox &box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() + 8;
    // Never wider than the screen, whatever the title.
    const int needed = std::min(metrics.horizontalAdvance(box.windowTitle()) + 4 * barHeight + 2 * 8,
                                box.screen()->availableGeometry().width());
    // The buttons' row spans the box: its least width is the box's least width, which Qt's own
    // sizing keeps, less the margins.
    auto *buttons = box.findChild<QDialogButtonBox *>();
    if (!buttons || !box.layout())
        return;
    const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
    buttons->setMinimumWidth(needed - margins.left() - margins.right());
}

// The input box: its prompt, the text box and 确定 and 取消. Tab goes from the text box to 确定
// and then to 取消, whatever order the desktop lays a dialog's buttons out in (GNOME's puts 取消
// first). The buttons stand in their box only once the dialog shows.
class InputBox final : public QInputDialog
{
public:
    using QInputDialog::QInputDialog;

protected:
    void showEvent(QShowEvent *event) override
    {
        QInputDialog::showEvent(event);
        auto *text = findChild<QLineEdit *>();
        auto *buttons = findChild<QDialogButtonBox *>();
        if (text && buttons)
            setTabChain({text, buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel)});
    }
};

class BoxService final : public MessageService
{
public:
    Answer show(QWidget *parent, Icon icon, Buttons buttons, const QString &title,
                const QString &text) override
    {
        QMessageBox::Icon boxIcon = QMessageBox::Warning;
        switch (icon) {
        case Icon::Warning: boxIcon = QMessageBox::Warning; break;
        case Icon::Information: boxIcon = QMessageBox::Information; break;
        case Icon::Question: boxIcon = QMessageBox::Question; break;
        }

        QMessageBox box(boxIcon, title, text, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);   // the text is shown as given, never as markup

        QMessageBox::StandardButton yes = QMessageBox::Ok, no = QMessageBox::Ok;
        switch (buttons) {
        case Buttons::Ok: yes = no = QMessageBox::Ok; break;
        case Buttons::OkCancel: yes = QMessageBox::Ok; no = QMessageBox::Cancel; break;
        case Buttons::YesNo: yes = QMessageBox::Yes; no = QMessageBox::No; break;
        }
        box.addButton(yes);
        if (no != yes)
            box.addButton(no);
        // The first button is the default one; the close box and Esc choose the second.
        box.setDefaultButton(yes);
        box.setEscapeButton(box.button(no));
        makeRoomForTitle(box);

        box.exec();
        const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return chosen == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo: return chosen == QMessageBox::Yes ? Answer::Yes : Answer::No;
        }
        return Answer::Cancel;
    }

    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &defaultText) override
    {
        InputBox box(parent);
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    }
};

BoxService &boxService()
{
    static BoxService service;
    return service;
}

MessageService *&installed()
{
    static MessageService *service = nullptr;
    return service;
}

} // namespace

void setMessageService(MessageService *service)
{
    installed() = service;
}

MessageService *messageService()
{
    return installed() ? installed() : &boxService();
}

Answer message(QWidget *parent, Icon icon, Buttons buttons, const QString &title,
               const QString &text)
{
    return messageService()->show(parent, icon, buttons, title, text);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    message(parent, Icon::Warning, Buttons::Ok, title, text);
}

void databaseError(QWidget *parent, const QString &title, const QSqlError &error)
{
    warning(parent, title, data::errorMessage(error));
}

void information(QWidget *parent, const QString &title, const QString &text)
{
    message(parent, Icon::Information, Buttons::Ok, title, text);
}

bool askOkCancel(QWidget *parent, const QString &title, const QString &text)
{
    return message(parent, Icon::Question, Buttons::OkCancel, title, text) == Answer::Ok;
}

bool askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return message(parent, Icon::Question, Buttons::YesNo, title, text) == Answer::Yes;
}

QString inputText(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText)
{
    return messageService()->input(parent, prompt, title, defaultText);
}

} // namespace ui
