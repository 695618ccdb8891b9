// Shows each dialog of the accounts over a copy of the database with a member and an employee,
// and saves what it looks like: accounts_screens <folder>. Run under a display server.
#include "Rows.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "accounts/AccountCreation.h"
#include "accounts/Browsers.h"
#include "accounts/Passwords.h"
#include "accounts/Profiles.h"
#include "data/Password.h"
#include "login/Module1.h"
#include "platform/Clock.h"
#include "session/Logins.h"
#include "ui/Application.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>

using ui::Answer;

namespace {

// One fixed timestamp for the member's registration and the employee's creation, so both rows hold
// the same values on every run.
const QString Stamp = QStringLiteral("2020-01-02 03:04:05");

// Not a test: what goes wrong is told on the error stream, and the screens go on.
void complain(const QString &what)
{
    // Complaints go to stderr, while each saved file's path goes to stdout, so the list of saved
    // screens can be read apart from the failures.
    std::fprintf(stderr, "%s\n", qPrintable(what));
}

// A member and an employee, each with a login whose password is the account.
void fillShop(QSqlDatabase db)
{
    // The member's level is ★★☆☆☆ and its card is also the account of the login added next.
    rows::addMember(db, {.card = QStringLiteral("20260001"), .level = QStringLiteral("★★☆☆☆"),
                         .name = QStringLiteral("孙小梅"), .sex = QStringLiteral("女"), .address = QStringLiteral("青岚路2号"),
                         .employer = QStringLiteral("青岚中学"), .email = QStringLiteral("m@example.com"),
                         .phone = QStringLiteral("12345"), .motto = QStringLiteral("读书"), .registered = Stamp});
    // Only the hash of the card is stored as the password, so the member logs in with its card
    // number as both account and password.
    rows::addLogin(db, {.account = QStringLiteral("20260001"), .password = data::password::hash(QStringLiteral("20260001")),
                        .role = QStringLiteral("会员")});
    rows::addEmployee(db, {.account = QStringLiteral("clerk01"), .name = QStringLiteral("赵六"), .sex = QStringLiteral("女"),
                           .address = QStringLiteral("青岚路3号"), .mobile = QStringLiteral("13900000000"),
                           .email = QStringLiteral("e@example.com"), .phone = QStringLiteral("67890"),
                           .motto = QStringLiteral("勤勉"), .created = Stamp});
    rows::addLogin(db, {.account = QStringLiteral("clerk01"), .password = data::password::hash(QStringLiteral("clerk01")),
                        .role = QStringLiteral("售书员")});
}

// Shows the widget, grabs it into <folder>/<name>.png, prints that path and hides the widget
// again.
void save(QWidget &w, const QString &folder, const QString &name)
{
    w.show();
    // A window that is never exposed is only complained of; it is still grabbed and saved.
    if (!QTest::qWaitForWindowExposed(&w))
        complain(name + QStringLiteral(" did not show"));
    QTest::qWait(300);   // the activation has run
    // Each picture is named after its dialog, e.g. FrmHYMemo.png in the folder given.
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    // The dialog is hidden before its scope ends, so the next one is shown and grabbed on its own.
    w.hide();
}

// A browser whose rows do not load is told, and shown as it stands.
template<class Browser>
void load(Browser &b, const QString &name)
{
    // Form_Load's answer decides only whether there is a complaint; the browser is saved either
    // way.
    if (!b.Form_Load())
        complain(name + QStringLiteral(" did not load"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    // With no argument the pictures go to the system's temporary folder; mkpath makes the folder
    // and any parents it lacks.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QDir().mkpath(folder);
    TestDatabase db;
    // Without a usable test database nothing is shown, and the run ends with exit code 1.
    if (!db.isValid()) {
        complain(db.error());
        return 1;
    }
    // The program-end hook is replaced, so a dialog that would end the program only complains, and
    // the clock is fixed, so every date the dialogs write or show is the same on each run.
    Module1::resetForTesting();
    Module1::setProgramEndForTesting([] { complain(QStringLiteral("the program would have ended here")); });
    platform::setClockForTesting([] { return QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)); });
    fillShop(db.raw());
    // The member's card becomes the current user and the clerk's role the current role, for the
    // dialogs that read them.
    Module1::UserID = QStringLiteral("20260001");
    Module1::UserShenFen = logins::clerkRole();
    // Every message box from here up to the real-box part at the end is answered OK by this
    // scripted service, so no box waits for a user.
    ScriptedMessages messages;
    messages.answer(Answer::Ok);

    {
        FrmUserAdmin b;
        load(b, QStringLiteral("FrmUserAdmin"));
        save(b, folder, QStringLiteral("FrmUserAdmin"));
    }
    {
        // The member browser is shown first and moved to its last row before the grab, so the
        // picture shows that row and its buttons.
        FrmHYMemo b;
        load(b, QStringLiteral("FrmHYMemo"));
        b.show();
        QTest::qWait(300);
        b.CmdLast->click();
        save(b, folder, QStringLiteral("FrmHYMemo"));
    }
    // The same browser under the keeper's role, saved as it opens, without moving.
    Module1::UserShenFen = logins::keeperRole();
    {
        FrmHYMemo b;
        load(b, QStringLiteral("FrmHYMemo_keeper"));
        save(b, folder, QStringLiteral("FrmHYMemo_keeper"));
    }
    { FrmRegMe d; save(d, folder, QStringLiteral("FrmRegMe")); }
    { FrmNewUser d; save(d, folder, QStringLiteral("FrmNewUser")); }
    { FrmChgPasswd d; d.TxtPasswd->setText(QStringLiteral("abc")); save(d, folder, QStringLiteral("FrmChgPasswd")); }
    { FrmChgHYPasswd d; d.TxtUserID->setText(QStringLiteral("20260001")); d.TxtUserID_LostFocus(); save(d, folder, QStringLiteral("FrmChgHYPasswd")); }
    { FrmChgUserPasswd d; save(d, folder, QStringLiteral("FrmChgUserPasswd")); }
    { FrmUserMemo d; save(d, folder, QStringLiteral("FrmUserMemo")); }
    // The employee's account becomes the current user for the employee profile dialog and the two
    // look-ups that follow.
    Module1::UserID = QStringLiteral("clerk01");
    { FrmAdminMemo d; save(d, folder, QStringLiteral("FrmAdminMemo")); }
    { FrmChgHYMemo d; d.TxtCard->setText(QStringLiteral("20260001")); d.TxtCard_LostFocus(); save(d, folder, QStringLiteral("FrmChgHYMemo")); }
    { FrmChgUserMemo d; d.TxtCard->setText(QStringLiteral("clerk01")); d.TxtCard_LostFocus(); save(d, folder, QStringLiteral("FrmChgUserMemo")); }

    // The real message box of a creation, with its question icon and three lines.
    ui::setMessageService(nullptr);
    // With the message service cleared, the success message of the creation is a real modal box,
    // and CmdRegMe_Click does not return until that box closes.
    FrmRegMe d;
    d.show();
    if (!QTest::qWaitForWindowExposed(&d))
        complain(QStringLiteral("FrmRegMe did not show"));
    d.TxtCard->setText(QStringLiteral("20260002"));
    d.TxtUName->setText(QStringLiteral("李雷"));
    d.TxtUDanWei->setText(QStringLiteral("青岚小学"));
    d.TxtUDiZhi->setText(QStringLiteral("青岚路9号"));
    // The timer fires 500 ms after it is set, inside the box's own event loop; it grabs whichever
    // modal widget is active, prints its path and closes it, which lets CmdRegMe_Click return.
    QTimer::singleShot(500, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            const QString path = folder + QStringLiteral("/FrmRegMe_success.png");
            box->grab().save(path);
            std::printf("%s\n", qPrintable(path));
            box->close();
        }
    });
    d.CmdRegMe_Click();
    // The scripted service is put back before `messages` goes out of scope.
    ui::setMessageService(&messages);
    return 0;
}
