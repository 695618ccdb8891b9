#include "Accounts.h"

#include "AccountCreation.h"
#include "Browsers.h"
#include "Passwords.h"
#include "Profiles.h"

#include "session/Session.h"
#include "ui/Messages.h"

#include <memory>

namespace accounts {

namespace {

// A browser that cannot open its rows ends the program.
template<class Browser>
ui::ChainStep browserStep()
{
    return [](QWidget *parent) -> QDialog * {
        auto browser = std::make_unique<Browser>(parent);
        if (browser->Form_Load())
            return browser.release();
        ui::warning(parent, QStringLiteral("打开数据库出错"), QStringLiteral("连接数据库失败!"));
        Module1::EndProgram();
        return nullptr;
    };
}

template<class Dialog>
void open(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<Dialog>());
}

} // namespace

void openUserAdmin(QWidget *parent) { ui::runDialogChain(parent, browserStep<FrmUserAdmin>()); }
void openHYMemo(QWidget *parent) { ui::runDialogChain(parent, browserStep<FrmHYMemo>()); }
void openRegMe(QWidget *parent) { open<FrmRegMe>(parent); }
void openNewUser(QWidget *parent) { open<FrmNewUser>(parent); }
void openChgPasswd(QWidget *parent) { open<FrmChgPasswd>(parent); }
void openChgHYPasswd(QWidget *parent) { open<FrmChgHYPasswd>(parent); }
void openChgUserPasswd(QWidget *parent) { open<FrmChgUserPasswd>(parent); }
void openUserMemo(QWidget *parent) { open<FrmUserMemo>(parent); }
void openAdminMemo(QWidget *parent) { open<FrmAdminMemo>(parent); }
void openChgHYMemo(QWidget *parent) { open<FrmChgHYMemo>(parent); }
void openChgUserMemo(QWidget *parent) { open<FrmChgUserMemo>(parent); }

} // namespace accounts
