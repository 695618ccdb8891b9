// qlsw-bench <file> [--reps N] [--only TEXT] [--markdown FILE]: measures each screen's work on a
// generated shop the program's way and the SQLite library's way, prints the medians, the ratio
// and the target, and ends with the number of measures within their targets. Exits with 1 when
// a measure failed or showed other rows than its raw twin (a missed target is not a failure).

#include "Measures.h"
#include "Processes.h"

#include "data/ProgramFolder.h"
#include "ui/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

#ifndef QLSW_PROGRAM
#error "QLSW_PROGRAM names the shop program"
#endif
#ifndef QLSW_MINIMAL
#error "QLSW_MINIMAL names the minimal dialog program"
#endif

namespace {

constexpr int MostRepetitions = 101;
constexpr qint64 SteadyMs = 600;

struct Result {
    QString name;
    QString rows;
    double program = 0;
    double raw = 0;
    QString unit;
    QString target;
    bool within = false;
    QString fault;   // a failure or rows that differ from the raw twin's

    double ratio() const { return raw > 0 ? program / raw : 0; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString shownRows(const bench::Outcome &o)
{
    if (o.count >= 0 && !o.rows.isEmpty() && o.rows.size() != o.count)
        return QStringLiteral("%1 of %2").arg(o.rows.size()).arg(o.count);
    return QString::number(o.count >= 0 ? o.count : o.rows.size());
}

// One timed run: the figure the work reported, or its run time in milliseconds.
// The compared run keeps the outcome with its rows as text; the timed runs skip that copy.
double timed(const bench::Measure &m, const std::function<bench::Outcome(bool)> &work, bench::Outcome *kept = nullptr)
{
    if (m.before)
        m.before();
    QElapsedTimer clock;
    clock.start();
    bench::Outcome outcome = work(kept != nullptr);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const double figure = outcome.reported >= 0 ? outcome.reported : ms;
    if (kept)
        *kept = std::move(outcome);
    return figure;
}

Result run(const bench::Measure &m, int reps)
{
    Result result;
    result.name = m.name;
    result.unit = m.unit;
    result.target = m.target == bench::Target::Ratio ? QStringLiteral("≤ %1×").arg(m.limit)
                                                      : QStringLiteral("≤ %1 %2").arg(m.limit).arg(m.unit);
    // The first run of each way warms the caches and is compared, not counted.
    bench::Outcome program, raw;
    timed(m, m.program, &program);
    timed(m, m.raw, &raw);
    result.rows = shownRows(program);
    if (!program.ok())
        result.fault = QStringLiteral("program: ") + program.error;
    else if (!raw.ok())
        result.fault = QStringLiteral("raw: ") + raw.error;
    else if (!program.sameAs(raw))
        result.fault = QStringLiteral("rows differ from the raw twin's (%1 vs %2)").arg(shownRows(program), shownRows(raw));

    // Quick work is repeated until each way has run for a while, so that a moment's load on a
    // shared machine moves the median less.
    std::vector<double> programTimes, rawTimes;
    QElapsedTimer spent;
    spent.start();
    const auto more = [&](int i) {
        if (i < reps)
            return true;
        return m.repeatable && i < MostRepetitions && spent.elapsed() < SteadyMs;
    };
    for (int i = 0; more(i) && result.fault.isEmpty(); ++i) {
        // Alternate which way runs first, so that neither always finds the other's warm cache.
        if (i % 2) {
            rawTimes.push_back(timed(m, m.raw));
            programTimes.push_back(timed(m, m.program));
        } else {
            programTimes.push_back(timed(m, m.program));
            rawTimes.push_back(timed(m, m.raw));
        }
    }
    result.program = median(programTimes);
    result.raw = median(rawTimes);
    result.within = result.fault.isEmpty()
        && (m.target == bench::Target::Ratio ? result.ratio() <= m.limit : result.program <= m.limit);
    return result;
}

// The columns a text takes in a terminal: Chinese characters take two.
int columnsOf(const QString &text)
{
    int columns = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
                          || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
                          || (u >= 0xFFE0 && u <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// Pads to `width` columns, on the right (negative width) or on the left.
QString padded(const QString &text, int width)
{
    const QString fill(std::max(0, std::abs(width) - columnsOf(text)), QLatin1Char(' '));
    return width < 0 ? text + fill : fill + text;
}

QString figure(double value)
{
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--memory-child") == 0)
        return bench::process::memoryChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--booking-child") == 0) {
        QCoreApplication app(argc, argv);
        return bench::process::bookingChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
    }

    QApplication app(argc, argv);   // the workspace measures show windows
    // Set up as the program sets itself up (font, translation, keys), so that its windows are
    // measured as the shop sees them; the yardsticks run under the same set-up.
    ui::setupApplication(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("书店程序的大型书店性能测试"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("生成的数据库：<文件夹>/DataBase/QLSWDataBase.mdb"));
    const QCommandLineOption reps(QStringLiteral("reps"), QStringLiteral("每项的重复次数"), QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption only(QStringLiteral("only"), QStringLiteral("只测名称含此文字的项"), QStringLiteral("text"));
    const QCommandLineOption markdown(QStringLiteral("markdown"), QStringLiteral("把结果表写入此文件"), QStringLiteral("file"));
    parser.addOptions({reps, only, markdown});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QString file = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    const QString folder = bench::shopFolder(file);
    if (folder.isEmpty() || !QFileInfo::exists(file)) {
        err << "the shop must lie at <folder>/DataBase/QLSWDataBase.mdb: " << file << Qt::endl;
        return 2;
    }
    data::setProgramFolderOverride(folder);

    bench::ShopFacts facts;
    if (const auto failure = bench::readFacts(file, facts)) {
        err << *failure << Qt::endl;
        return 2;
    }
    bench::Workbench workbench(facts);
    if (const auto failure = workbench.open()) {
        err << *failure << Qt::endl;
        return 2;
    }
    const bench::Programs programs{QCoreApplication::applicationFilePath(), QStringLiteral(QLSW_PROGRAM),
                                   QStringLiteral(QLSW_MINIMAL)};
    QList<bench::Measure> measures = workbench.dataMeasures() + workbench.workspaceMeasures()
                                     + workbench.processMeasures(programs) + workbench.journalMeasures(programs)
                                     + workbench.scrollMeasures();
    if (parser.isSet(only))
        measures.removeIf([&](const bench::Measure &m) { return !m.name.contains(parser.value(only)); });
    const int repetitions = std::max(1, parser.value(reps).toInt());

    out << QStringLiteral("%1 (%2 cores), at least %3 repetitions each, medians\n")
               .arg(file, QString::number(QThread::idealThreadCount()), QString::number(repetitions));
    out << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
               .arg(padded(QStringLiteral("measure"), -40), padded(QStringLiteral("rows"), 14),
                    padded(QStringLiteral("program"), 10), padded(QStringLiteral("raw"), 10),
                    padded(QStringLiteral("ratio"), 6), QStringLiteral("target"));
    out.flush();
    QList<Result> results;
    int within = 0;
    int faults = 0;
    for (const bench::Measure &m : std::as_const(measures)) {
        const Result r = run(m, repetitions);
        results << r;
        within += r.within ? 1 : 0;
        faults += r.fault.isEmpty() ? 0 : 1;
        out << QStringLiteral("%1 %2 %3 %4 %5  %6  %7\n")
                   .arg(padded(r.name, -40), padded(r.rows, 14), padded(figure(r.program) + QLatin1Char(' ') + r.unit, 10),
                        padded(figure(r.raw) + QLatin1Char(' ') + r.unit, 10),
                        padded(QString::number(r.ratio(), 'f', 2), 6), padded(r.target, -9),
                        r.fault.isEmpty() ? (r.within ? QString() : QStringLiteral("MISSED")) : r.fault);
        out.flush();
    }
    const QString summary = QStringLiteral("bench: %1 of %2 within target").arg(within).arg(results.size());

    if (parser.isSet(markdown)) {
        QFile md(parser.value(markdown));
        if (!md.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
            err << md.errorString() << Qt::endl;
            return 2;
        }
        QTextStream t(&md);
        t << "| measure | rows | program | raw | ratio | target | within |\n|---|---:|---:|---:|---:|---|---|\n";
        for (const Result &r : std::as_const(results))
            t << "| " << r.name << " | " << r.rows << " | " << figure(r.program) << ' ' << r.unit << " | "
              << figure(r.raw) << ' ' << r.unit << " | " << QString::number(r.ratio(), 'f', 2) << " | " << r.target
              << " | " << (r.fault.isEmpty() ? (r.within ? QStringLiteral("yes") : QStringLiteral("**no**")) : r.fault)
              << " |\n";
        t << "\n" << summary << "\n\nMachine: " << QThread::idealThreadCount() << " cores, " << QSysInfo::prettyProductName()
          << ", SQLite " << sqlite3_libversion() << ", Qt " << qVersion() << "; at least " << repetitions
          << " repetitions each (quick reads repeated for " << SteadyMs << " ms), medians; run " << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << ".\n";
    }
    out << summary << Qt::endl;
    return faults ? 1 : 0;
}
