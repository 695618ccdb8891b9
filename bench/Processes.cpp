#include "Processes.h"

#include "Measures.h"
#include "RawWork.h"

#include "ScreenWork.h"
#include "ShopGenerator.h"

#include "data/DataSource.h"
#include "data/DateText.h"
#include "data/ProgramFolder.h"
#include "login/FrmMain.h"
#include "sales/Statistics.h"
#include "session/Logins.h"
#include "session/Session.h"
#include "ui/Application.h"
#include "workspaces/WorkspaceFrame.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QThread>
#include <QTextStream>

#include <X11/Xlib.h>
#include <poll.h>

namespace bench::process {

namespace {

constexpr int WaitMs = 30000;

Outcome failed(const QString &why)
{
    Outcome outcome;
    outcome.error = why;
    return outcome;
}

// The peak resident memory of this process so far, in KiB.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QRegularExpression hwm(QStringLiteral("^VmHWM:\\s+(\\d+)\\s+kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = hwm.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

} // namespace

Outcome timeUntilFirstWindow(const QString &program)
{
    // The server may refuse a connection for a moment after the last program ended.
    Display *display = XOpenDisplay(nullptr);
    for (int attempt = 0; !display && attempt < 100; ++attempt) {
        QThread::msleep(20);
        display = XOpenDisplay(nullptr);
    }
    if (!display)
        return failed(QStringLiteral("no X display: run under xvfb-run"));
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.setProgram(program);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    child.start();
    Outcome outcome;
    if (!child.waitForStarted(WaitMs)) {
        outcome.error = child.errorString();
    } else {
        pollfd watch{ConnectionNumber(display), POLLIN, 0};
        while (outcome.reported < 0 && clock.elapsed() < WaitMs && child.state() == QProcess::Running) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && outcome.reported < 0)
                    outcome.reported = double(clock.nsecsElapsed()) / 1e6;
            }
            if (outcome.reported < 0)
                poll(&watch, 1, 5);
        }
        if (outcome.reported < 0)
            outcome.error = QStringLiteral("%1 showed no window").arg(program);
        outcome.count = outcome.reported < 0 ? 0 : 1;
    }
    child.kill();
    child.waitForFinished(WaitMs);
    XCloseDisplay(display);
    return outcome;
}

Outcome peakMemory(const QString &self, const QString &side, const QString &file)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(self, {QStringLiteral("--memory-child"), side, file});
    if (!child.waitForFinished(WaitMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return failed(QStringLiteral("%1 %2: %3").arg(self, side, QString::fromUtf8(child.readAllStandardError())));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("peak_kb=(\\d+) rows=(\\d+)")).match(said);
    if (!m.hasMatch())
        return failed(QStringLiteral("%1 %2 said: %3").arg(self, side, said));
    Outcome outcome;
    outcome.reported = m.captured(1).toDouble() / 1024.0;
    outcome.count = m.captured(2).toLongLong();
    return outcome;
}

int memoryChild(int argc, char **argv, const QString &side, const QString &file)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    qint64 rows = -1;
    if (side == QLatin1String("program")) {
        QApplication app(argc, argv);
        ui::setupApplication(app);
        data::setProgramFolderOverride(shopFolder(file));
        Module1::UserShenFen = logins::managerRole();
        FrmMain *main = FrmMain::open();
        QMdiSubWindow *sub = main ? main->mdiArea()->activeSubWindow() : nullptr;
        auto *workspace = sub ? qobject_cast<WorkspaceFrame *>(sub->widget()) : nullptr;
        if (!workspace) {
            err << "the manager's workspace did not open" << Qt::endl;
            return 1;
        }
        main->resize(1280, 800);
        QApplication::processEvents();
        // The sales tab of the workspace, where it has one.
        int salesTab = -1;
        for (int tab = 0; tab < workspace->SSTabGuest->count() && salesTab < 0; ++tab)
            if (workspace->SSTabGuest->tabText(tab).contains(QStringLiteral("售书记录")))
                salesTab = tab;
        data::DataSource source;
        QTableView salesGrid;
        if (salesTab >= 0) {
            workspace->showTab(salesTab);
        } else {
            if (const QSqlError e = source.open(); e.isValid()) {
                err << e.text() << Qt::endl;
                return 1;
            }
            salesGrid.setModel(source.model());
            source.setTable(QStringLiteral("售书查询"));
            if (const QSqlError e = source.refresh(); e.isValid()) {
                err << e.text() << Qt::endl;
                return 1;
            }
            salesGrid.resize(1280, 800);
            salesGrid.show();
            rows = source.model()->rowCount();
        }
        FrmTongJi statistics(main);
        if (!statistics.load()) {
            err << "FrmTongJi did not load" << Qt::endl;
            return 1;
        }
        statistics.show();   // its activation shows every sale with the totals
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        if (salesTab >= 0)
            rows = workspace->SSTabGuest->currentIndex() == salesTab ? ScreenRows : 0;
        rows += statistics.DataGrid1->model() ? statistics.DataGrid1->model()->rowCount() : 0;
        out << "peak_kb=" << peakKiB() << " rows=" << rows << Qt::endl;
        FrmMain::closeQuietly();
        return 0;
    }
    if (side == QLatin1String("raw")) {
        raw::Connection db(file, true);
        if (!db.isOpen()) {
            err << db.error() << Qt::endl;
            return 1;
        }
        const Outcome shown = raw::openGrid(db, QStringLiteral("售书查询"));
        const Outcome statistics = raw::allSales(db);
        if (!shown.ok() || !statistics.ok()) {
            err << shown.error << statistics.error << Qt::endl;
            return 1;
        }
        out << "peak_kb=" << peakKiB() << " rows=" << shown.rows.size() + statistics.rows.size() << Qt::endl;
        return 0;
    }
    err << "unknown side " << side << Qt::endl;
    return 2;
}

Outcome bookInAnotherProgram(const QString &self, const QString &file, int sales)
{
    QProcess child;
    child.start(self, {QStringLiteral("--booking-child"), file, QString::number(sales)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return failed(QStringLiteral("%1 --booking-child: %2").arg(self, QString::fromUtf8(child.readAllStandardError())));
    return {};
}

int bookingChild(const QString &file, int sales)
{
    QTextStream err(stderr);
    data::setProgramFolderOverride(shopFolder(file));
    ShopFacts facts;
    if (const auto failure = readFacts(file, facts)) {
        err << *failure << Qt::endl;
        return 1;
    }
    data::DataSource till;
    if (const QSqlError e = till.open(); e.isValid()) {
        err << e.text() << Qt::endl;
        return 1;
    }
    screen::SaleInput sale;
    sale.title = facts.title;
    sale.card = logins::guestAccount();
    sale.amount = 30;
    sale.dateText = otherProgramSaleDay();
    screen::DeliveryInput delivery;
    delivery.supplier = facts.supplier;
    delivery.title = facts.title;
    delivery.unitPrice = 20.5;
    delivery.amount = 20.5;
    for (int i = 0; i < sales; ++i) {
        Outcome booked = screen::bookSale(till, sale);
        if (booked.ok()) {
            delivery.stamp = data::storedTime(QDateTime::currentDateTime());
            booked = screen::bookDelivery(till, delivery);
        }
        if (!booked.ok()) {
            err << "booking " << i << ": " << booked.error << Qt::endl;
            return 1;
        }
    }
    return 0;
}

} // namespace bench::process
