#pragma once
#include "ui/DialogChain.h"

#include <functional>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace data {
class DataSource;
}

namespace sales {

// What the sale, return and statistics dialogs share: a fixed-size dialog centred on the screen,
// the buttons that Enter and Esc press (none unless named), the window's activation on its first
// showing, the "lost focus" of a box, and the makers of the controls placed in twips.
class SalesDialog : public ui::ChainDialog
{
    Q_OBJECT
public:
    SalesDialog(QWidget *parent, const char *name, const QString &caption, int widthTwips, int heightTwips);

    // False when the window could not load and has ended the program: the dialog is not shown.
    bool loaded() const { return m_loaded; }

    // The window's activation, run once the dialog has first shown (after the show, so that its
    // messages stand over a visible window). Dialogs of the sale and the return open no dialog
    // over themselves, so it runs once.
    virtual void Form_Activate() {}

protected:
    void setDefaultButton(QPushButton *button);   // Enter presses it
    void setCancelButton(QPushButton *button);    // Esc presses it
    void loadFailedEndingProgram();               // "连接数据库失败!" and the program ends

    // Opens the window data source; on failure shows the database's message under
    // "打开数据库出错". Answers whether it opened.
    bool openSource(data::DataSource &source);

    // Runs `handler` when the user moves the focus out of `box` within the window (not when a
    // message box or another window takes it).
    void onLostFocus(QWidget *box, std::function<void()> handler);

    QGroupBox *addFrame(QWidget *container, const char *name, const QString &caption, int left, int top,
                        int width, int height);
    QLabel *addLabel(QWidget *container, const QString &text, int left, int top);
    QLineEdit *addBox(QWidget *container, const char *name, int left, int top, int width, int height = 315);
    QPlainTextEdit *addMemo(QWidget *container, const char *name, int left, int top, int width, int height,
                            bool bothScrollBars);
    QPushButton *addButton(QWidget *container, const char *name, const QString &caption, int left, int top,
                           int width = 1215, int height = 375);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_default = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_loaded = true;
    bool m_activated = false;
};

// Sets the tab order: each widget after the one before it.
void chainTabOrder(std::initializer_list<QWidget *> widgets);

// Shows a value in a box from its beginning.
void showText(QLineEdit *box, const QString &text);

// Selects the whole text of a box and gives it the focus.
void selectAllAndFocus(QLineEdit *box);

// A chain step of a dialog that may fail to load: a dialog that ended the program is not shown.
template<class Dialog>
ui::ChainStep loadedStep()
{
    return [](QWidget *parent) -> QDialog * {
        auto *dialog = new Dialog(parent);
        if (!dialog->loaded()) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    };
}

} // namespace sales
