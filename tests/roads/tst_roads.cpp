// The roads through the shop, end to end: each test logs in through the login dialog, works in
// the role's workspace and its dialogs with the keyboard and the mouse, and checks every table
// that the road has touched after each step.
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"

#include "data/Password.h"
#include "login/FrmLogIn.h"
#include "login/FrmMain.h"
#include "login/Module1.h"
#include "platform/Clock.h"
#include "platform/LockKeys.h"
#include "ui/KeyboardRules.h"
#include "workspaces/PolicyTab.h"
#include "workspaces/WorkspaceFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

using ui::Answer;

namespace {

const QDateTime Now(QDate(2026, 12, 16), QTime(10, 30, 0));
const QString NowText = QStringLiteral("2026-12-16 10:30:00");

// ---------------------------------------------------------------------------------------------
// The tables, as the tests read them.

// Every row of the query, each as its values joined by "|" (a missing value reads "<null>").
QStringList rows(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {QStringLiteral("<failed> ") + sql};
    QStringList all;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        all << values.join(QLatin1Char('|'));
    }
    return all;
}

// The rows of everyRow() but those of the tables named.
QStringList outside(const QStringList &all, const QStringList &tables)
{
    QStringList kept;
    for (const QString &row : all)
        if (!tables.contains(row.section(QLatin1Char(':'), 0, 0)))
            kept << row;
    return kept;
}

// The logins as account|role, with whether the stored hash takes the account as its password.
QStringList logins(QSqlDatabase db)
{
    QStringList all;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT 用户ID, 用户身份, 用户密码 FROM Admin ORDER BY 用户ID"));
    while (q.next()) {
        const QString account = q.value(0).toString();
        const bool own = data::password::verify(q.value(2).toString(), account);
        all << account + QLatin1Char('|') + q.value(1).toString() + (own ? QStringLiteral("|own") : QString());
    }
    return all;
}

// Every row and column that a grid shows, the way rows() gives a table.
QStringList gridRows(QTableView *grid)
{
    QAbstractItemModel *model = grid->model();
    QStringList all;
    if (!model)
        return all;
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QVariant v = model->index(r, c).data();
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        all << values.join(QLatin1Char('|'));
    }
    return all;
}

// Compares lists of texts whole, so that a difference shows every text; line breaks compare
// alike whether written "\r\n" or "\n".
QString joined(const QStringList &texts)
{
    return texts.join(QStringLiteral(" / ")).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
#define COMPARE_TEXTS(actual, expected)                                                            \
    do {                                                                                           \
        if (joined(actual) != joined(expected))                                                    \
            qWarning().noquote() << "texts:" << joined(actual);                                    \
        QCOMPARE(joined(actual), joined(expected));                                                \
    } while (false)

// ---------------------------------------------------------------------------------------------
// The user at the keyboard and the mouse.

template<class Control>
Control *control(QWidget *window, const char *name)
{
    auto *found = window->findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(window->objectName()), name);
    return found;
}

// The window the user works in is the active one. The offscreen platform hands the activation
// on in its own time (to a window that has just shown, or to none when one closes); a window
// manager gives it to the window the user clicks into, which is what this stands in for.
void settle(QWidget *window)
{
    QVERIFY(window);
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(window->objectName()));
}

// Types a text as the keyboard gives it: Latin characters by their keys, Chinese as the input
// method commits it.
void typeText(QWidget *box, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}

// Clicks into a box at the end of its text (the focus moves there as the user moves it), takes
// the text back with Backspace, which every box lets pass, and types the new one.
void fill(QWidget *window, const char *name, const QString &text)
{
    auto *box = control<QWidget>(window, name);
    settle(box->window());
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box)) {
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Delete);
        typeText(memo, text);
        return;
    }
    auto *combo = qobject_cast<QComboBox *>(box);
    auto *line = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
    QVERIFY2(line, name);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 2, line->height() / 2));
    QCOMPARE(QApplication::focusWidget(), combo ? static_cast<QWidget *>(combo) : line);
    line->end(false);
    for (qsizetype left = line->text().size(); left > 0; --left)
        QTest::keyClick(line, Qt::Key_Backspace);
    typeText(line, text);
    QCOMPARE(line->text(), text);
}

// Fills the boxes in the order given, as the user goes from one to the next.
void fill(QWidget *window, std::initializer_list<std::pair<const char *, QString>> boxes)
{
    for (const auto &[name, text] : boxes) {
        fill(window, name, text);
        if (QTest::currentTestFailed())
            return;
    }
}

QString textOf(QWidget *window, const char *name)
{
    auto *box = control<QWidget>(window, name);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        return memo->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return QStringLiteral("<no text>");
}

// Tab from the box that has the focus, which runs what leaving it does.
void tab()
{
    settle(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Tab);
}

// The access key of a button: Alt and the letter, pressed where the focus is. The button is
// clicked a moment later, as on the screen; this returns after the click.
void altKey(Qt::Key letter)
{
    settle(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QPointer<QAbstractButton> button;
    for (QAbstractButton *b : focus->window()->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->shortcut() == QKeySequence(Qt::ALT | letter))
            button = b;
    QVERIFY2(button, "no button of the window has the access key");
    QTest::keyClick(focus, letter, Qt::AltModifier);
    QTRY_VERIFY(!button || !button->isDown());
}

void escape(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
}

// Picks an entry of a combo box's list by the keyboard: a click into the box, then the arrow
// keys, each of which picks the entry it moves to.
void pick(QWidget *window, const char *name, const QString &entry)
{
    auto *combo = control<QComboBox>(window, name);
    settle(combo->window());
    const int row = combo->findText(entry, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("%1 does not list %2").arg(QString::fromLatin1(name), entry)));
    QTest::mouseClick(combo->isEditable() ? static_cast<QWidget *>(combo->lineEdit()) : combo, Qt::LeftButton);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus == combo || focus == combo->lineEdit());
    for (int i = 0; i <= combo->count() && combo->currentIndex() != row; ++i)
        QTest::keyClick(focus, combo->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), row);
    QCOMPARE(combo->currentText(), entry);
}

// ---------------------------------------------------------------------------------------------
// The modal dialogs of one door, played by the test as the user would: each dialog that comes
// up gets the next step, which must be meant for it by its name. Whatever is still up when the
// time runs out is closed, so that a road fails instead of hanging.
class ModalScript
{
public:
    using Step = std::function<void(QDialog &)>;

    void then(const char *dialog, Step step) { m_steps.append({QString::fromLatin1(dialog), std::move(step)}); }

    // Runs `open`, which returns when every dialog it showed has closed, while the steps play.
    void run(const std::function<void()> &open, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (clock.elapsed() > timeoutMs) {
                if (dialog) {
                    errors << QStringLiteral("%1 still open after the time-out").arg(dialog->objectName());
                    dialog->reject();
                }
                return;
            }
            if (!dialog || !dialog->isVisible() || m_handled.contains(dialog))
                return;
            m_handled << dialog;
            if (m_steps.isEmpty()) {
                errors << QStringLiteral("%1 shown after the last step").arg(dialog->objectName());
                dialog->reject();
                return;
            }
            auto [name, step] = m_steps.takeFirst();
            if (name != dialog->objectName()) {
                errors << QStringLiteral("%1 shown where %2 was expected").arg(dialog->objectName(), name);
                dialog->reject();
                return;
            }
            settle(dialog);
            if (QApplication::activeWindow() != dialog) {
                errors << QStringLiteral("%1 never became the active window").arg(name);
                dialog->reject();
                return;
            }
            step(*dialog);
            if (QTest::currentTestFailed() && dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        open();
        poll.stop();
        for (const auto &left : std::as_const(m_steps))
            errors << QStringLiteral("%1 was never shown").arg(left.first);
    }

    QStringList errors;

private:
    QList<std::pair<QString, Step>> m_steps;
    QList<QPointer<QDialog>> m_handled;
};

// ---------------------------------------------------------------------------------------------
// The workspaces' doors into the dialogs: the toolbar button of that key, or the menu item of
// that name where no toolbar button opens the dialog, triggered as the user does.
void openFromWorkspace(WorkspaceFrame *workspace, const char *key, ModalScript &script)
{
    const QString name = QString::fromLatin1(key);
    QAction *item = nullptr;
    for (QAction *button : workspace->Toolbar1->actions()) {
        if (button->data().toString() == name)
            item = button;
    }
    if (!item) {
        for (QMenu *menu : workspace->menuBarMenus()) {
            for (QAction *entry : menu->actions()) {
                if (entry->objectName() == name)
                    item = entry;
            }
        }
    }
    if (!item)
        QFAIL(qPrintable(QStringLiteral("%1 has no item %2").arg(workspace->objectName(), name)));
    script.run([item] { item->trigger(); });
    QCOMPARE(script.errors.join(QStringLiteral("; ")), QString());
}

// ---------------------------------------------------------------------------------------------
// Logging in and off.

WorkspaceFrame *openWorkspace()
{
    FrmMain *main = FrmMain::instance();
    if (!main || !main->mdiArea()->activeSubWindow())
        return nullptr;
    return qobject_cast<WorkspaceFrame *>(main->mdiArea()->activeSubWindow()->widget());
}

// Types the account and the password into the login dialog, Enter after each, and Enter again on
// 登陆, where the focus has moved. Null, after a
// warning that says why, when that does not open the workspace.
WorkspaceFrame *logIn(const QString &account, const QString &password, const char *workspace)
{
    FrmLogIn *dialog = FrmLogIn::instance() ? FrmLogIn::instance() : FrmLogIn::showLogIn();
    settle(dialog);
    if (QApplication::activeWindow() != dialog) {
        qWarning("the login dialog is not the active window");
        return nullptr;
    }
    QTest::mouseClick(dialog->TxtUserName, Qt::LeftButton);
    typeText(dialog->TxtUserName, account);
    QTest::keyClick(dialog->TxtUserName, Qt::Key_Return);
    if (QApplication::focusWidget() != dialog->TxtPasswd) {
        qWarning("Enter in the account box did not move to the password box");
        return nullptr;
    }
    typeText(dialog->TxtPasswd, password);
    QTest::keyClick(dialog->TxtPasswd, Qt::Key_Return);
    if (QApplication::focusWidget() != dialog->CmdLogoIn) {
        qWarning("Enter in the password box did not move to the login button");
        return nullptr;
    }
    QTest::keyClick(dialog->CmdLogoIn, Qt::Key_Return);
    QCoreApplication::processEvents();
    WorkspaceFrame *frame = openWorkspace();
    // The main window takes the activation once it stands maximised; let that happen before
    // the user goes on, so that it does not come later and take it from a dialog.
    if (FrmMain::instance() && !QTest::qWaitForWindowActive(FrmMain::instance())) {
        qWarning("the main window is not the active window");
        return nullptr;
    }
    if (!frame || frame->objectName() != QLatin1String(workspace) || !Module1::IsLogIn || Module1::UserID != account) {
        qWarning() << "after the login:" << (frame ? frame->objectName() : QStringLiteral("no workspace"))
                   << Module1::IsLogIn << Module1::UserID;
        return nullptr;
    }
    return frame;
}

// The log off item of the workspace's 系统 menu, answered with OK.
void logOff(ScriptedMessages &messages, WorkspaceFrame *workspace)
{
    QAction *item = nullptr;
    const RoleMenu &system = workspace->role().menus.front();
    for (const MenuItem &entry : system.items) {
        if (entry.action.kind == WorkspaceAction::Kind::LogOff)
            item = workspace->findChild<QAction *>(QString::fromLatin1(entry.name));
    }
    QVERIFY(item);
    messages.answer(Answer::Ok);
    item->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(messages.last().text, QStringLiteral("你确定要注销吗？"));
    QVERIFY(!FrmMain::instance());
    QVERIFY(FrmLogIn::instance());
    QVERIFY(!Module1::IsLogIn);
}

// Makes the tab current by a click on its tab.
void clickTab(WorkspaceFrame *workspace, int tab)
{
    settle(workspace->window());
    QTabBar *bar = workspace->SSTabGuest->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCOMPARE(workspace->SSTabGuest->currentIndex(), tab);
}

#define LOG_IN(frame, account, password, workspace)                                                \
    WorkspaceFrame *frame = logIn(QStringLiteral(account), QStringLiteral(password), workspace);    \
    QVERIFY2(frame, "logging in as " account " does not open " workspace)

// ---------------------------------------------------------------------------------------------
// The roads. Each leaves the login dialog shown, nobody logged in.

const QString Keeper = QStringLiteral("cg01");
const QString Clerk = QStringLiteral("bs01");

// The manager opens the shop: the accounts of a warehouse keeper and a sales clerk.
void staffAccounts(TestDatabase &db, ScriptedMessages &messages)
{
    LOG_IN(manager, "admin", "admin", "FrmAdminMain");
    const QString created = QStringLiteral("恭喜你，注册成功！\r\n员工的帐号和密码就是你填写的员工帐号！\r\n"
                                           "请员工自行修改密码或立即修改密码。");
    ModalScript script;
    script.then("FrmNewUser", [&](QDialog &d) {
        const struct {
            QString account, name, role, mobile, address;
        } staff[] = {
            {Keeper, QStringLiteral("王仓"), QStringLiteral("仓库管理员"), QStringLiteral("13900000001"),
             QStringLiteral("青岚路2号")},
            {Clerk, QStringLiteral("李售"), QStringLiteral("售书员"), QString(), QStringLiteral("青岚路3号")},
        };
        for (const auto &s : staff) {
            fill(&d, "TxtCard", s.account);
            fill(&d, "TxtUName", s.name);
            pick(&d, "ComboShenFen", s.role);
            if (!s.mobile.isEmpty())
                fill(&d, "TxtUDanWei", s.mobile);
            fill(&d, "TxtUDiZhi", s.address);
            altKey(Qt::Key_D);
            QCOMPARE(messages.last().text, created);
            QCOMPARE(textOf(&d, "TxtCard"), QString());
        }
        escape(&d);
    });
    openFromWorkspace(manager, "MAdminM_newUser", script);
    COMPARE_TEXTS(messages.texts(), (QStringList{created, created}));
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT 员工帐号, 姓名, 性别, 地址, 手机, 电子邮件, 电话, 人生格言, 创建日期 "
                                           "FROM 员工表 WHERE 员工帐号 <> 'admin' ORDER BY 员工帐号")),
             (QStringList{QStringLiteral("bs01|李售|男|青岚路3号|无|无|无|无|") + NowText,
                          QStringLiteral("cg01|王仓|男|青岚路2号|13900000001|无|无|无|") + NowText}));
    QCOMPARE(logins(db.raw()), (QStringList{QStringLiteral("Guest|游客|own"), QStringLiteral("admin|经理|own"),
                                            QStringLiteral("bs01|售书员|own"), QStringLiteral("cg01|仓库管理员|own")}));
    messages.clear();
    logOff(messages, manager);
    messages.clear();
}

// The tables a delivery of 20 copies of T001 from G01 leaves, with what came on the way.
void checkStockedIn(TestDatabase &db, int stock)
{
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT * FROM 供应商")),
             QStringList{QStringLiteral("G01|新华书店|青岛市香港路1号|无|张经理|0532-8001|未知|无|无")});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT 图书分类号, 图书分类, 所属父类编号 FROM 图书分类 ORDER BY 图书分类号")),
             (QStringList{QStringLiteral("01|文学|01"), QStringLiteral("0101|小说|01")}));
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT 图书编号, 图书分类号, 书名, 出版社, 作者, 出版日期, 定价, 版次, ISBN, "
                                           "丛书, 关键词, 内容简介, 库存量, 入库时间 FROM Book")),
             QStringList{QStringLiteral("T001|0101|红楼梦|人民文学出版社|曹雪芹|1982-3|40|1|未知|无|古典小说|无|%1|%2")
                             .arg(stock)
                             .arg(NowText)});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT * FROM 进书记录")),
             QStringList{QStringLiteral("G01|T001|20|25|0.8|400|%1|无").arg(NowText)});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT * FROM 图书进价表")), QStringList{QStringLiteral("T001|25|") + NowText});
}

// The warehouse keeper books the first delivery of the shop: on the way the supplier, the two
// categories and the title are registered.
void stockIn(TestDatabase &db, ScriptedMessages &messages)
{
    LOG_IN(keeper, "cg01", "cg01", "FrmCangGuanMain");
    ModalScript script;
    script.then("FrmGYS", [&](QDialog &d) {
        QCOMPARE(messages.last().text, QStringLiteral("目前没有供应商，请先登记供应商情况！"));
        QVERIFY(!control<QPushButton>(&d, "CmdSelect")->isEnabled());
        altKey(Qt::Key_N);   // 供应商登记
    });
    script.then("FrmDJGYS", [&](QDialog &d) {
        fill(&d, {
            {"TxtBianHao", QStringLiteral("G01")},
            {"TxtDanWei", QStringLiteral("新华书店")},
            {"TxtDiZhi", QStringLiteral("青岛市香港路1号")},
            {"TxtDianHua", QStringLiteral("0532-8001")},
            {"TxtLianXiRen", QStringLiteral("张经理")},
        });
        altKey(Qt::Key_D);   // 保存并返回
    });
    script.then("FrmGYS", [&](QDialog &d) {
        pick(&d, "ComboDanWei", QStringLiteral("G01"));
        QCOMPARE(textOf(&d, "TxtDanWei"), QStringLiteral("新华书店"));
        QCOMPARE(textOf(&d, "TxtChuanZhen"), QStringLiteral("未知"));
        altKey(Qt::Key_G);   // 选中供应商
    });
    script.then("FrmBook", [&](QDialog &d) {
        QCOMPARE(control<QComboBox>(&d, "ComboFuLei")->count(), 0);
        altKey(Qt::Key_L);   // 添加类别
    });
    script.then("FrmNewLei", [&](QDialog &d) {
        fill(&d, "TxtBianHao", QStringLiteral("01"));
        fill(&d, "TxtLeiBie", QStringLiteral("文学"));
        altKey(Qt::Key_R);   // 保存并返回: a top-level category
    });
    script.then("FrmBook", [&](QDialog &d) {
        QCOMPARE(control<QComboBox>(&d, "ComboFuLei")->count(), 1);
        altKey(Qt::Key_L);
    });
    script.then("FrmNewLei", [&](QDialog &d) {
        fill(&d, "TxtBianHao", QStringLiteral("0101"));
        fill(&d, "TxtLeiBie", QStringLiteral("小说"));
        pick(&d, "ComboFuLei", QStringLiteral("文学"));
        altKey(Qt::Key_R);
    });
    script.then("FrmBook", [&](QDialog &) {
        altKey(Qt::Key_N);   // 添加品种
    });
    script.then("FrmNewBook", [&](QDialog &d) {
        pick(&d, "ComboFuLei", QStringLiteral("文学"));
        pick(&d, "ComboZiLei", QStringLiteral("小说"));
        fill(&d, {
            {"TxtBianHao", QStringLiteral("T001")},
            {"TxtBook", QStringLiteral("红楼梦")},
            {"TxtChuBanShe", QStringLiteral("人民文学出版社")},
            {"TxtZuoZhe", QStringLiteral("曹雪芹")},
            {"TxtChuBanRQ", QStringLiteral("1982-3")},
            {"TxtDingJia", QStringLiteral("40")},
            {"TxtBanCi", QStringLiteral("1")},
            {"TxtGuanJianCi", QStringLiteral("古典小说")},
        });
        altKey(Qt::Key_R);   // 保存并返回
    });
    script.then("FrmBook", [&](QDialog &d) {
        pick(&d, "ComboFuLei", QStringLiteral("文学"));
        pick(&d, "ComboZiLei", QStringLiteral("小说"));
        pick(&d, "ComboPinZhong", QStringLiteral("T001"));
        QCOMPARE(textOf(&d, "TxtBook"), QStringLiteral("红楼梦"));
        QCOMPARE(textOf(&d, "TxtDingJia"), QStringLiteral("40"));
        altKey(Qt::Key_G);   // 选中该品种
    });
    script.then("FrmBookDengJi", [&](QDialog &d) {
        QCOMPARE(textOf(&d, "TxtGYS"), QStringLiteral("新华书店"));
        QCOMPARE(textOf(&d, "TxtBook"), QStringLiteral("红楼梦"));
        fill(&d, {
            {"TxtShuLiang", QStringLiteral("20")},
            {"TxtDanJia", QStringLiteral("25")},
            {"TxtZheKou", QStringLiteral("0.8")},
        });
        tab();   // into the amount, which fills itself
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TxtJinE"));
        QCOMPARE(textOf(&d, "TxtJinE"), QStringLiteral("400"));
        tab();   // on to the remark, left empty
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TxtMemo"));
        messages.answer(Answer::Ok);
        altKey(Qt::Key_D);   // 入帐
    });
    openFromWorkspace(keeper, "ruku", script);
    COMPARE_TEXTS(messages.texts(), (QStringList{QStringLiteral("目前没有供应商，请先登记供应商情况！"),
                                            QStringLiteral("供应商情况登记成功！"), QStringLiteral("创建分类成功！"),
                                            QStringLiteral("创建分类成功！"), QStringLiteral("图书资料登记成功！"),
                                            // the arrow keys pass the top-level category, filed under itself
                                            QStringLiteral("目前该类别没有图书资料，请先进行登记!或选择该类别的子类。"),
                                            QStringLiteral("确定入帐吗?"), QStringLiteral("本次入帐操作成功!")}));
    QCOMPARE(messages.unscripted(), 0);
    checkStockedIn(db, 20);
    messages.clear();
    logOff(messages, keeper);
    messages.clear();
}

// The manager lowers the purchase total of the third star level to 350 元 in the policy tab.
void memberPolicy(TestDatabase &db, ScriptedMessages &messages)
{
    LOG_IN(manager, "admin", "admin", "FrmAdminMain");
    clickTab(manager, 2);
    pick(manager, "ComboDengJi", QStringLiteral("★★★☆☆"));
    QCOMPARE(manager->policyTab()->ComboJinE->currentText(), QStringLiteral("500"));
    fill(manager, "ComboJinE", QStringLiteral("350"));
    QTest::mouseClick(manager->policyTab()->CmdOK, Qt::LeftButton);
    COMPARE_TEXTS(messages.texts(), QStringList{QStringLiteral("当前等级标准更新成功！")});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT 会员级别, 会员标准, 打折 FROM 会员政策 ORDER BY 会员标准")),
             (QStringList{QStringLiteral("★☆☆☆☆|100|0.95"), QStringLiteral("★★☆☆☆|300|0.9"),
                          QStringLiteral("★★★☆☆|350|0.85"), QStringLiteral("★★★★☆|800|0.8"),
                          QStringLiteral("★★★★★|1000|0.75")}));
    messages.clear();
    logOff(messages, manager);
    messages.clear();
}

// The sales clerk registers 张三 as a member and sells him ten copies of T001 at 0.9: 360 元,
// which reaches the third star level of the policy.
void saleToMember(TestDatabase &db, ScriptedMessages &messages)
{
    LOG_IN(clerk, "bs01", "bs01", "FrmBookSellerMain");
    const QString created = QStringLiteral("恭喜你，注册成功！\r\n会员的帐号和密码就是你填写的会员卡号！\r\n"
                                           "请会员自行修改密码或立即修改密码。");
    ModalScript accounts;
    accounts.then("FrmRegMe", [&](QDialog &d) {
        fill(&d, {
            {"TxtCard", QStringLiteral("M001")},
            {"TxtUName", QStringLiteral("张三")},
            {"TxtUDanWei", QStringLiteral("青岛大学")},
            {"TxtUDiZhi", QStringLiteral("宁夏路308号")},
        });
        altKey(Qt::Key_D);   // 创建
        QCOMPARE(messages.last().text, created);
        escape(&d);
    });
    openFromWorkspace(clerk, "regme", accounts);
    COMPARE_TEXTS(messages.texts(), QStringList{created});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT * FROM 会员表 WHERE 会员卡号 = 'M001'")),
             QStringList{QStringLiteral("M001|☆☆☆☆☆|张三|男|宁夏路308号|青岛大学|无|无|无|") + NowText});
    QVERIFY(logins(db.raw()).contains(QStringLiteral("M001|会员|own")));
    messages.clear();

    const QStringList beforeSale = everyRow(db.raw());
    const QString otherMembers = QStringLiteral("SELECT * FROM 会员表 WHERE 会员卡号 <> 'M001'");
    const QStringList otherMembersBefore = rows(db.raw(), otherMembers);
    ModalScript sale;
    sale.then("FrmBookSell", [&](QDialog &d) {
        fill(&d, "TxtBianHao", QStringLiteral("T001"));
        tab();   // the title is looked up
        QCOMPARE(textOf(&d, "TxtBook"), QStringLiteral("红楼梦"));
        QCOMPARE(textOf(&d, "TxtDingJia"), QStringLiteral("40"));
        altKey(Qt::Key_D);   // 选中图书
    });
    sale.then("FrmHuiYuan", [&](QDialog &d) {
        fill(&d, "TxtCard", QStringLiteral("M001"));
        tab();   // the member is looked up
        QCOMPARE(textOf(&d, "TxtUName"), QStringLiteral("张三"));
        QCOMPARE(textOf(&d, "TxtDengJi"), QStringLiteral("☆☆☆☆☆"));
        altKey(Qt::Key_D);   // 选中该会员
    });
    sale.then("FrmSell", [&](QDialog &d) {
        QCOMPARE(textOf(&d, "TxtShuMing"), QStringLiteral("红楼梦"));
        QCOMPARE(textOf(&d, "TxtHYXingMing"), QStringLiteral("张三"));
        QCOMPARE(textOf(&d, "TxtHYDengJi"), QStringLiteral("☆☆☆☆☆"));
        QCOMPARE(textOf(&d, "TxtDingJia"), QStringLiteral("40"));
        QCOMPARE(textOf(&d, "TxtYouHui"), QStringLiteral("1"));
        fill(&d, "TxtShuLiang", QStringLiteral("10"));
        tab();
        QCOMPARE(textOf(&d, "TxtJinE"), QStringLiteral("400"));
        fill(&d, "TxtZheKou", QStringLiteral("0.9"));
        tab();
        QCOMPARE(textOf(&d, "TxtSJJinE"), QStringLiteral("360"));
        QTest::mouseClick(control<QPlainTextEdit>(&d, "TxtMemo")->viewport(), Qt::LeftButton);   // the remark, left empty
        messages.answer(Answer::Ok);
        altKey(Qt::Key_D);   // 入帐
    });
    openFromWorkspace(clerk, "sellbook", sale);
    COMPARE_TEXTS(messages.texts(), (QStringList{QStringLiteral("确定入帐吗?"), QStringLiteral("恭喜您,交易成功!")}));
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT * FROM 售书记录")),
             QStringList{QStringLiteral("T001|10|M001|0.9|360|2026-12-16.|无")});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT 库存量 FROM Book WHERE 图书编号 = 'T001'")), QStringList{QStringLiteral("10")});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT 会员等级 FROM 会员表 WHERE 会员卡号 = 'M001'")),
             QStringList{QStringLiteral("★★★☆☆")});
    const QStringList sold{QStringLiteral("Book"), QStringLiteral("售书记录"), QStringLiteral("会员表")};
    QCOMPARE(outside(everyRow(db.raw()), sold), outside(beforeSale, sold));
    QCOMPARE(rows(db.raw(), otherMembers), otherMembersBefore);
    messages.clear();
    logOff(messages, clerk);
    messages.clear();
}

// The warehouse keeper sends two copies of T001 back to G01, which delivered them at 25 元.
void returnToSupplier(TestDatabase &db, ScriptedMessages &messages, int stockBefore)
{
    LOG_IN(keeper, "cg01", "cg01", "FrmCangGuanMain");
    const QStringList before = everyRow(db.raw());
    ModalScript script;
    script.then("FrmTuiHuo", [&](QDialog &d) {
        pick(&d, "ComboDanWei", QStringLiteral("G01"));
        QCOMPARE(textOf(&d, "TxtDanWei"), QStringLiteral("新华书店"));
        altKey(Qt::Key_G);   // 选中供应商
    });
    script.then("FrmTHBook", [&](QDialog &d) {
        fill(&d, "TxtBianHao", QStringLiteral("T001"));
        tab();
        QCOMPARE(textOf(&d, "TxtBook"), QStringLiteral("红楼梦"));
        altKey(Qt::Key_D);   // 选中图书
    });
    script.then("FrmTHGYS", [&](QDialog &d) {
        QCOMPARE(textOf(&d, "TxtGYS"), QStringLiteral("新华书店"));
        QCOMPARE(textOf(&d, "TxtBook"), QStringLiteral("红楼梦"));
        QCOMPARE(textOf(&d, "TxtJinJia"), QStringLiteral("25"));
        fill(&d, "TxtShuLiang", QStringLiteral("2"));
        tab();
        QCOMPARE(textOf(&d, "TxtJinE"), QStringLiteral("50"));
        fill(&d, "TxtYuanYin", QStringLiteral("装订错误"));
        messages.answer(Answer::Ok);
        altKey(Qt::Key_D);   // 入帐
    });
    openFromWorkspace(keeper, "MCangGuanB_tuiHuo", script);
    COMPARE_TEXTS(messages.texts(), (QStringList{QStringLiteral("确定入帐吗?"), QStringLiteral("本次退货操作成功!")}));
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT * FROM 退货记录")),
             QStringList{QStringLiteral("G01|T001|25|2|50|装订错误|%1|无").arg(NowText)});
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT 库存量 FROM Book WHERE 图书编号 = 'T001'")),
             QStringList{QString::number(stockBefore - 2)});
    const QStringList returned{QStringLiteral("Book"), QStringLiteral("退货记录")};
    QCOMPARE(outside(everyRow(db.raw()), returned), outside(before, returned));
    messages.clear();
    logOff(messages, keeper);
    messages.clear();
}

// A guest registers as member M100 in the guest workspace, goes back to the login dialog and
// logs in with the card as account and password, which opens `member`.
void guestBecomesMember(TestDatabase &db, ScriptedMessages &messages, WorkspaceFrame *&member)
{
    LOG_IN(guest, "Guest", "Guest", "FrmGuestMain");
    clickTab(guest, 2);
    fill(guest, "TxtCard", QStringLiteral("M100"));
    fill(guest, "TxtUName", QStringLiteral("赵六"));
    QTest::mouseClick(guest->policyTab()->OptionFemail, Qt::LeftButton);
    fill(guest, {
        {"TxtUDanWei", QStringLiteral("青岛科技大学")},
        {"TxtUDiZhi", QStringLiteral("松岭路99号")},
        {"TxtUMail", QStringLiteral("zl@example.com")},
    });
    messages.answer(Answer::Yes);   // 现在登陆吗？
    QTest::mouseClick(guest->policyTab()->CmdRegMe, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    COMPARE_TEXTS(messages.texts(), QStringList{QStringLiteral("恭喜你，注册成功！\r\n你的帐号和密码就是你填写的会员卡号！\r\n"
                                                          "请立即登陆，更改密码！现在登陆吗？")});
    QVERIFY(!FrmMain::instance());
    QVERIFY(FrmLogIn::instance());
    QVERIFY(!Module1::IsLogIn);
    QCOMPARE(Module1::UserShenFen, QString());
    QCOMPARE(rows(db.raw(), QStringLiteral("SELECT * FROM 会员表 WHERE 会员卡号 = 'M100'")),
             QStringList{QStringLiteral("M100|☆☆☆☆☆|赵六|女|松岭路99号|青岛科技大学|zl@example.com|无|无|") + NowText});
    QVERIFY(logins(db.raw()).contains(QStringLiteral("M100|会员|own")));
    messages.clear();

    member = logIn(QStringLiteral("M100"), QStringLiteral("M100"), "FrmMemberMain");
    QVERIFY(member);
    QCOMPARE(Module1::UserShenFen, QStringLiteral("会员"));
}

// Takes one road; the test stops at the first road that fails, since the next would start from
// where that one stopped.
#define ROAD(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

} // namespace

class TestRoads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keeperStocksInWithRegistrationsOnTheWay();
    void clerkSellsToANewMemberWhoseLevelRises();
    void keeperReturnsCopiesToTheSupplier();
    void managerSeesTheSaleAndTheStock();
    void guestRegistersAndLogsInAsMember();
    void memberFeedbackReachesTheStaff();

private:
    // Each road starts on a fresh copy of the database, with the message boxes scripted.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedMessages> m_messages;
    int m_ended = 0;
};

void TestRoads::initTestCase()
{
    ui::installKeyboardRules();
    Module1::setProgramEndForTesting([this] { ++m_ended; });
    platform::setLockKeysForTesting([] { return platform::LockKeyState{}; });
    platform::setClockForTesting([] { return Now; });
}

void TestRoads::init()
{
    // Gone before the new ones come: each puts back, as it goes, what it replaced.
    m_messages.reset();
    m_db.reset();
    m_db = std::make_unique<TestDatabase>();
    REQUIRE_TEST_DATABASE(*m_db);
    m_messages = std::make_unique<ScriptedMessages>();
}

void TestRoads::cleanup()
{
    QCOMPARE(m_ended, 0);
    FrmMain::closeQuietly();
    FrmLogIn::closeIfOpen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::resetForTesting();
    m_ended = 0;
    m_messages.reset();
    m_db.reset();
}

void TestRoads::keeperStocksInWithRegistrationsOnTheWay()
{
    ROAD(staffAccounts(*m_db, *m_messages));
    ROAD(stockIn(*m_db, *m_messages));
}

void TestRoads::clerkSellsToANewMemberWhoseLevelRises()
{
    ROAD(staffAccounts(*m_db, *m_messages));
    ROAD(stockIn(*m_db, *m_messages));
    ROAD(memberPolicy(*m_db, *m_messages));
    ROAD(saleToMember(*m_db, *m_messages));
    ROAD(checkStockedIn(*m_db, 10));   // the sale lowered only the stock
}

void TestRoads::keeperReturnsCopiesToTheSupplier()
{
    ROAD(staffAccounts(*m_db, *m_messages));
    ROAD(stockIn(*m_db, *m_messages));
    ROAD(returnToSupplier(*m_db, *m_messages, 20));
}

void TestRoads::managerSeesTheSaleAndTheStock()
{
    ROAD(staffAccounts(*m_db, *m_messages));
    ROAD(stockIn(*m_db, *m_messages));
    ROAD(memberPolicy(*m_db, *m_messages));
    ROAD(saleToMember(*m_db, *m_messages));
    ROAD(returnToSupplier(*m_db, *m_messages, 10));
    const QStringList before = everyRow(m_db->raw());

    LOG_IN(manager, "admin", "admin", "FrmAdminMain");
    ModalScript sales;
    sales.then("FrmSellBook", [&](QDialog &d) {
        QCOMPARE(gridRows(control<QTableView>(&d, "DataGrid1")), QStringList{QStringLiteral("T001|红楼梦|10|360")});
        escape(&d);
    });
    openFromWorkspace(manager, "MAdminT_Sell", sales);

    ModalScript period;
    period.then("FrmTongJi", [&](QDialog &d) {
        // Every sale, then the sales of the day.
        QCOMPARE(gridRows(control<QTableView>(&d, "DataGrid1")),
                 QStringList{QStringLiteral("T001|红楼梦|2026-12-16.|10|360|25")});
        QCOMPARE(textOf(&d, "TxtNUM"), QStringLiteral("10"));
        QCOMPARE(textOf(&d, "TxtMoney"), QStringLiteral("360"));
        QCOMPARE(textOf(&d, "TxtYingLi"), QStringLiteral("110"));
        fill(&d, {
            {"TxtYear", QStringLiteral("2026")},
            {"TxtMonth", QStringLiteral("12")},
            {"TxtDay", QStringLiteral("16")},
        });
        tab();
        altKey(Qt::Key_G);   // 统计
        QCOMPARE(gridRows(control<QTableView>(&d, "DataGrid1")),
                 QStringList{QStringLiteral("T001|红楼梦|2026-12-16.|10|360|25")});
        QCOMPARE(textOf(&d, "TxtNUM"), QStringLiteral("10"));
        QCOMPARE(textOf(&d, "TxtMoney"), QStringLiteral("360"));
        QCOMPARE(textOf(&d, "TxtYingLi"), QStringLiteral("110"));
        escape(&d);
    });
    openFromWorkspace(manager, "MAdminT_year", period);

    ModalScript stock;
    stock.then("FrmKuCun", [&](QDialog &d) {
        QCOMPARE(gridRows(control<QTableView>(&d, "DataGrid1")), QStringList{QStringLiteral("T001|红楼梦|8|25|200|40|320")});
        escape(&d);
    });
    openFromWorkspace(manager, "MAdminT_KuCun", stock);
    COMPARE_TEXTS(m_messages->texts(), QStringList());
    QCOMPARE(everyRow(m_db->raw()), before);   // looking writes nothing
}

void TestRoads::guestRegistersAndLogsInAsMember()
{
    WorkspaceFrame *member = nullptr;
    ROAD(guestBecomesMember(*m_db, *m_messages, member));
    QCOMPARE(Module1::UserID, QStringLiteral("M100"));
    COMPARE_TEXTS(m_messages->texts(), QStringList());
}

void TestRoads::memberFeedbackReachesTheStaff()
{
    WorkspaceFrame *member = nullptr;
    ROAD(guestBecomesMember(*m_db, *m_messages, member));

    const QString message = QStringLiteral("希望多进一些科幻小说");
    ModalScript own;
    own.then("FrmUserInfo", [&](QDialog &d) {
        // No feedback yet: the dialog starts an entry of the member's own.
        COMPARE_TEXTS(m_messages->texts(), QStringList{QStringLiteral("当前没有客户反馈信息！")});
        QCOMPARE(control<QPushButton>(&d, "CmdNew")->text(), QStringLiteral("确定"));
        QCOMPARE(textOf(&d, "TxtShenFen"), QStringLiteral("会员"));
        fill(&d, "TxtName", QStringLiteral("赵六"));
        QTest::mouseClick(control<QRadioButton>(&d, "SexFemail"), Qt::LeftButton);
        fill(&d, "TxtDanWei", QStringLiteral("青岛科技大学"));
        fill(&d, "TxtInfo", message);
        QTest::mouseClick(control<QPushButton>(&d, "CmdNew"), Qt::LeftButton);
        QCOMPARE(m_messages->last().text, QStringLiteral("感谢你的意见或建议！"));
        QCOMPARE(control<QPushButton>(&d, "CmdNew")->text(), QStringLiteral("添加"));
        QVERIFY(control<QLineEdit>(&d, "TxtName")->isReadOnly());
        QCOMPARE(textOf(&d, "TxtInfo"), message);
        escape(&d);
    });
    openFromWorkspace(member, "info", own);
    const QStringList stored{QStringLiteral("赵六|会员|女|青岛科技大学|未知|未知|%1|%2").arg(message, NowText)};
    QCOMPARE(rows(m_db->raw(), QStringLiteral("SELECT 姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期 FROM 客户反馈")),
             stored);
    m_messages->clear();
    logOff(*m_messages, member);
    m_messages->clear();

    LOG_IN(manager, "admin", "admin", "FrmAdminMain");
    ModalScript staff;
    staff.then("FrmInfo", [&](QDialog &d) {
        QCOMPARE(textOf(&d, "TxtName"), QStringLiteral("赵六"));
        QCOMPARE(textOf(&d, "TxtShenFen"), QStringLiteral("会员"));
        QVERIFY(control<QRadioButton>(&d, "SexFemail")->isChecked());
        QCOMPARE(textOf(&d, "TxtDanWei"), QStringLiteral("青岛科技大学"));
        QCOMPARE(textOf(&d, "TxtDiZhi"), QStringLiteral("未知"));
        QCOMPARE(textOf(&d, "TxtInfo"), message);
        QCOMPARE(control<QPushButton>(&d, "CmdNew")->text(), QStringLiteral("添加"));
        escape(&d);
    });
    openFromWorkspace(manager, "MAdminI_guanLi", staff);
    COMPARE_TEXTS(m_messages->texts(), QStringList());
    QCOMPARE(rows(m_db->raw(), QStringLiteral("SELECT 姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期 FROM 客户反馈")),
             stored);
}

QTEST_MAIN(TestRoads)
#include "tst_roads.moc"
