#include "WorkspaceMeasures.h"

#include "ScreenWork.h"

#include "login/FrmMain.h"
#include "login/Module1.h"
#include "session/Logins.h"
#include "ui/Messages.h"
#include "workspaces/CatalogueTabs.h"
#include "workspaces/WorkspaceFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTableView>
#include <QWindow>

#include <map>
#include <memory>

namespace bench {

namespace {

constexpr double TabTarget = 1.3;
constexpr double LogInTarget = 1.5;
constexpr qint64 ShowingTimeoutMs = 10000;

// The windows' messages, kept instead of shown: a measure must never wait for a box.
class KeptMessages final : public ui::MessageService
{
public:
    QString last;
    ui::Answer show(QWidget *, ui::Icon, ui::Buttons, const QString &title, const QString &text) override
    {
        last = title + QStringLiteral(": ") + text;
        return ui::Answer::Cancel;
    }
    QString input(QWidget *, const QString &, const QString &, const QString &) override { return QString(); }
};

KeptMessages &keptMessages()
{
    static KeptMessages kept;
    return kept;
}

// The five workspaces, made once the first time a measure needs them and kept for the run.
class Workspaces
{
public:
    WorkspaceFrame &of(Workspace kind)
    {
        auto &frame = m_frames[kind];
        if (!frame) {
            Module1::UserShenFen = roleRoutedTo(kind);
            // A window of its own, outside any main window: only its tabs are measured.
            frame.reset(makeWorkspace(kind));
        }
        return *frame;
    }

private:
    std::map<Workspace, std::unique_ptr<WorkspaceFrame>> m_frames;
};

// Entering `tab`: its loader runs (layout, the source read afresh, the status text) and the
// grid's first screenful is what it shows.
Outcome enterTab(WorkspaceFrame &w, int tab, bool collect)
{
    keptMessages().last.clear();
    w.showTab(tab);
    Outcome outcome;
    if (w.SSTabGuest->currentIndex() != tab) {
        outcome.error = QStringLiteral("tab %1 not shown").arg(tab);
        return outcome;
    }
    if (!keptMessages().last.isEmpty()) {
        outcome.error = keptMessages().last;
        return outcome;
    }
    screen::readScreen(*w.gridSource(tab == 0 ? 1 : tab), outcome, collect);
    return outcome;
}

// Processes events until the window is on the screen, or the time-out has passed.
bool waitUntilShown(QWidget &window)
{
    QElapsedTimer clock;
    clock.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && clock.elapsed() < ShowingTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// From a passed password check on: the main window opens the role's workspace, which loads and
// activates; measured until the main window is on the screen with 就绪 and the catalogue's first
// rows in DataGrid1. The windows close untimed afterwards.
Outcome logInToWorkspace(Workspace kind, bool collect)
{
    keptMessages().last.clear();
    Module1::UserShenFen = roleRoutedTo(kind);
    Module1::UserID = kind == Workspace::Guest ? logins::guestAccount() : QStringLiteral("admin");
    Module1::IsLogIn = true;
    QElapsedTimer clock;
    clock.start();
    Outcome outcome;
    FrmMain *main = FrmMain::open();
    if (!main || !waitUntilShown(*main)) {
        outcome.error = keptMessages().last.isEmpty() ? QStringLiteral("the main window did not show") : keptMessages().last;
        return outcome;
    }
    auto *frame = qobject_cast<WorkspaceFrame *>(main->mdiArea()->activeSubWindow()->widget());
    if (main->statusText() != QStringLiteral("就绪") || !frame)
        outcome.error = QStringLiteral("status text: ") + main->statusText();
    else
        screen::readScreen(*frame->gridSource(1), outcome, collect);
    outcome.reported = double(clock.nsecsElapsed()) / 1e6;
    FrmMain::closeQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
}

// The yardstick: an empty main window with one child window shown, plus the catalogue's first
// screenful read through the SQLite library.
Outcome emptyWindowAndCatalogue(raw::Connection &db, bool collect)
{
    QElapsedTimer clock;
    clock.start();
    Outcome outcome;
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("就绪")), 1);
        QMdiSubWindow *child = area->addSubWindow(new QWidget);
        child->showMaximized();
        main.showMaximized();
        if (!waitUntilShown(main))
            outcome.error = QStringLiteral("the empty window did not show");
        else
            outcome = raw::openGrid(db, QStringLiteral("读者查询"), collect);
        outcome.reported = double(clock.nsecsElapsed()) / 1e6;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
}

QString windowName(Workspace kind)
{
    return QString::fromLatin1(roleTable(kind).windowName);
}

} // namespace

QList<Measure> workspaceMeasures(raw::Connection &db)
{
    ui::setMessageService(&keptMessages());
    auto workspaces = std::make_shared<Workspaces>();
    QList<Measure> list;
    for (Workspace kind : {Workspace::Guest, Workspace::Member, Workspace::Admin, Workspace::CangGuan, Workspace::BookSeller}) {
        const WorkspaceRole role = roleTable(kind);
        QList<std::pair<int, QString>> tabs{{0, QStringLiteral("读者查询")}};
        for (int i = 0; i < role.gridTabs.size(); ++i)
            tabs << std::pair{5 + i, role.gridTabs.at(i).source};
        for (const auto &[tab, source] : tabs) {
            const int other = tab == 0 ? 1 : 0;
            list << Measure{QStringLiteral("%1 tab %2 (%3)").arg(windowName(kind)).arg(tab).arg(source),
                            Target::Ratio, TabTarget, QStringLiteral("ms"), true,
                            [workspaces, kind, other] { workspaces->of(kind).showTab(other); },
                            [workspaces, kind, tab](bool collect) { return enterTab(workspaces->of(kind), tab, collect); },
                            [&db, source](bool collect) { return raw::openGrid(db, source, collect); }};
        }
    }
    for (Workspace kind : {Workspace::Guest, Workspace::Admin, Workspace::BookSeller}) {
        list << Measure{QStringLiteral("login to %1 showing 就绪").arg(windowName(kind)), Target::Ratio, LogInTarget,
                        QStringLiteral("ms"), false, {},
                        [kind](bool collect) { return logInToWorkspace(kind, collect); },
                        [&db](bool collect) { return emptyWindowAndCatalogue(db, collect); }};
    }
    return list;
}

} // namespace bench
