#pragma once
#include <QDialog>

#include <functional>

// Dialog chains: stock-in, sale and return, the about and help boxes, and the dialogs that replace
// themselves. One dialog shows at a time; when it closes, the runner asks it which step comes
// next and shows that one, so going back and forth does not nest exec() inside exec().
namespace ui {

// One step of a chain: makes the dialog to show over `parent`. The runner owns what it makes.
using ChainStep = std::function<QDialog *(QWidget *parent)>;

// A dialog that can name the step after itself. A handler that moves the chain on calls goTo()
// and then closes the dialog; a dialog closed without goTo() ends the chain.
class ChainDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    void goTo(ChainStep next) { m_next = std::move(next); }
    ChainStep takeNext();
    bool hasNext() const { return bool(m_next); }

private:
    ChainStep m_next;
};

// Shows the first step's dialog modally over `parent`; when it closes, shows the step it named,
// and so on until a step names none. Returns when the last dialog of the chain has closed.
void runDialogChain(QWidget *parent, ChainStep first);

// Makes a step of a dialog class whose constructor takes the parent.
template<class Dialog>
ChainStep step()
{
    return [](QWidget *parent) -> QDialog * { return new Dialog(parent); };
}

// Every modal dialog of the program runs through here (exec() by default), so that a test can
// act in place of each exec(): its stand-in gets the dialog, drives it (fills boxes, clicks) and
// answers the dialog's result. nullptr brings exec() back.
int execDialog(QDialog &dialog);
void setDialogExecForTesting(std::function<int(QDialog &)> exec);

} // namespace ui
