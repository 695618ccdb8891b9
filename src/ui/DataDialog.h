#pragma once
#include "DialogChain.h"

#include <QString>

class QPushButton;

namespace data {
class DataSource;
}

namespace ui {

// The dialogs of the program's windows: a fixed-size dialog in twips, centred on the screen; the
// buttons that Enter and Esc press (none unless named); the window's load, whose failure ends the
// program; and the window's activation, which runs once the dialog first stands on the screen
// and again when a dialog it opened over itself closes.
class DataDialog : public ChainDialog
{
    Q_OBJECT
public:
    DataDialog(QWidget *parent, const char *name, const QString &caption, int widthTwips, int heightTwips);

    // The window's load: makes the program's folder the current folder and runs Form_Load().
    // When that fails it says "连接数据库失败!" under "打开数据库出错", ends the program and answers
    // false: the dialog must not be shown then.
    bool load();
    // False once the load has failed; true before any load.
    bool loaded() const { return m_loaded; }

    // The window's activation. It runs after the first showing, once the dialog is on screen, so
    // that its messages stand over a visible window; and again after openOver().
    virtual void Form_Activate() {}

protected:
    // What the window connects and reads when it loads; false is a failure.
    virtual bool Form_Load() { return true; }

    // Enter presses the default button, Esc the cancel button, when they are enabled. Every
    // other button of the dialog is pressed only by a click, Space or its access key.
    void setDefaultButton(QPushButton *button);
    void setCancelButton(QPushButton *button) { m_cancel = button; }

    // Opens a data source that the window uses beyond its load; on failure it shows the
    // database's own message under "打开数据库出错", and the window stays open. Answers whether
    // it opened.
    bool openSource(data::DataSource &source);
    // A data source of the window, named as the screens name it.
    data::DataSource *makeSource(const char *name);

    // Closes this dialog; its chain goes on with `next`, or ends when it is empty.
    void closeTo(ChainStep next);
    // Loads `dialog` and shows it modally over this one, which stays open, then deletes it and
    // runs this one's activation again.
    void openOver(DataDialog *dialog);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_default = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_loaded = true;
    bool m_activated = false;
};

// A chain step that loads its dialog first; a dialog whose load failed is never shown.
template<class Dialog>
ChainStep loadedStep()
{
    return [](QWidget *parent) -> QDialog * {
        auto *dialog = new Dialog(parent);
        if (!dialog->load()) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    };
}

} // namespace ui
