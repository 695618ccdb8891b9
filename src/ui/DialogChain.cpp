#include "DialogChain.h"

#include <memory>

namespace ui {

namespace {
std::function<int(QDialog &)> &execStandIn()
{
    static std::function<int(QDialog &)> exec;
    return exec;
}
} // namespace

ChainStep ChainDialog::takeNext()
{
    return std::exchange(m_next, ChainStep());
}

int execDialog(QDialog &dialog)
{
    if (execStandIn())
        return execStandIn()(dialog);
    return dialog.exec();
}

void setDialogExecForTesting(std::function<int(QDialog &)> exec)
{
    execStandIn() = std::move(exec);
}

void runDialogChain(QWidget *parent, ChainStep first)
{
    ChainStep next = std::move(first);
    while (next) {
        // exec() has returned before the dialog goes, so no handler of it is still running.
        std::unique_ptr<QDialog> dialog(next(parent));
        next = ChainStep();
        if (!dialog)
            return;
        execDialog(*dialog);
        if (auto *chained = qobject_cast<ChainDialog *>(dialog.get()))
            next = chained->takeNext();
    }
}

} // namespace ui
