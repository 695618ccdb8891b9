// The laid shop database: its tables and views, the rows it starts with, the rules the database
// itself enforces, the views that are written through, the statistics, and the laying tool,
// which also brings a file laid by an earlier build up to date.

#include "Rows.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "data/BlockReader.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/DataSource.h"
#include "data/Engine.h"
#include "data/Password.h"
#include "data/ProgramFolder.h"
#include "sales/SalesTotalQueries.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sqlite3.h>
#include <grp.h>
#include <unistd.h>

namespace {

// Splits on single blanks and drops empty parts, so "a  b" gives {"a", "b"} and the empty column
// lists of the three statistics views give an empty list.
QStringList words(const char *spaced)
{
    return QString::fromUtf8(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The engine's refusals of a UNIQUE, NOT NULL, CHECK or FOREIGN KEY rule all contain this phrase.
// A syntax error or a missing table does not contain it, so a test that expects a refusal cannot
// pass on a misspelt statement.
bool isConstraintFailure(const QString &message)
{
    return message.contains(QLatin1String("constraint failed"));
}

// A NULL is expected as an invalid QVariant; numbers compare as numbers.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    // A numeric actual value is compared with qFuzzyCompare on 1 + value, because qFuzzyCompare
    // cannot compare against zero: 0 against 0 becomes 1.0 against 1.0. A stored 56.71 that reads
    // back as 56.709999… still matches. Text that does not read as a number falls back to
    // comparing strings.
    if (!expected.isValid())
        return actual.isNull();
    if (actual.isNull())
        return false;
    bool isNumber = false;
    const double a = actual.toDouble(&isNumber);
    if (isNumber && expected.canConvert<double>())
        return qFuzzyCompare(1.0 + a, 1.0 + expected.toDouble());
    return actual.toString() == expected.toString();
}

// One expected table or view: its name, its sqlite_master type and the columns a reader sees. Key
// columns are left out of the list because tablesAndViews strips them before it compares.
struct SchemaObject {
    const char *name;
    const char *type;
    const char *columns;   // in order, blank-separated
    bool exact;            // false: the view has at least these columns
};

// Both tablesAndViews_data and noOtherTablesOrViews read this list. A table or view added to the
// schema therefore needs a row here, or noOtherTablesOrViews fails. The three statistics views
// with an empty list are checked only for their type, their key and whether a select from them
// runs.
const SchemaObject schemaObjects[] = {
    {"Admin", "table", "用户ID 用户密码 用户身份", true},
    {"会员表", "table", "会员卡号 会员等级 姓名 性别 地址 单位 电子邮件 电话 人生格言 注册日期", true},
    {"员工表", "table", "员工帐号 姓名 性别 地址 手机 电子邮件 电话 人生格言 创建日期", true},
    {"会员政策", "table", "会员级别 会员标准 打折 赠送礼品 备注", true},
    {"书店简介", "table", "书店名称 书店简介 电话 手机 电子邮件 联系人 地址 网址 备注", true},
    {"客户反馈", "table", "姓名 身份 性别 单位 地址 电子邮件 反馈信息 反馈日期 编号", true},
    {"供应商", "table", "供应商编号 供应商 地址 网址 联系人 电话 传真 电子邮件 单位简介", true},
    {"Book", "table",
     "图书编号 图书分类号 书名 出版社 作者 出版日期 定价 版次 ISBN 丛书 关键词 内容简介 库存量 入库时间", true},
    {"图书分类", "table", "图书分类号 图书分类 所属父类编号", true},
    {"进书记录", "table", "供应商编号 图书编号 数量 单价 折扣 金额 进书日期 备注", true},
    {"图书进价表", "table", "图书编号 进价 进书日期", true},
    {"售书记录", "table", "图书编号 数量 会员卡号 实际打折 实收金额 日期 备注", true},
    {"退货记录", "table", "供应商编号 图书编号 进价 退货数量 金额 退货原因 退货日期 备注", true},
    {"读者查询", "view", "图书编号 书名 作者 出版社 图书分类 关键词 ISBN 内容简介", false},
    {"售书查询", "view", "会员卡号", false},
    {"进书查询", "view", "供应商编号 图书编号", false},
    {"退货查询", "view", "供应商编号 图书编号", false},
    {"基本统计", "view", "日期 数量 实收金额 进价", false},
    {"员工信息", "view", "员工帐号 用户身份 性别 姓名 手机 电话 地址 电子邮件 人生格言 创建日期", true},
    {"反馈信息", "view", "姓名 身份 性别 单位 地址 电子邮件 反馈信息 反馈日期", true},
    {"库存统计", "view", "", false},
    {"售书统计", "view", "", false},
    {"退货统计", "view", "", false},
};

// A small shop: two suppliers, three titles (one never delivered nor sold, one sold without a
// purchase price), deliveries, sales and returns.
bool addShopRows(QSqlDatabase db, rows::Caller caller = rows::Caller::current())
{
    // The time stamp of the one purchase-price row. Sales carry their day in a different text
    // form, such as "2004-3-5.", which is neither zero-padded nor a time stamp.
    const QString laid = QStringLiteral("2004-03-05 10:00:00");
    // A top-level category names itself as its parent, which the constraints table accepts. Rows
    // go in reference order (categories, then suppliers, titles, deliveries, prices, sales,
    // returns), because the database refuses a row whose supplier, title or category is not yet
    // there.
    bool ok = rows::addCategory(db, {.number = "C1", .name = "文学", .parent = "C1"}, caller);
    ok = ok && rows::addCategory(db, {.number = "C11", .name = "小说", .parent = "C1"}, caller);
    ok = ok && rows::addSupplier(db, {.number = "S1", .name = "青岚图书批发"}, caller);
    ok = ok && rows::addSupplier(db, {.number = "S2", .name = "远山出版发行"}, caller);
    // B1 ends with 6 copies in stock at a list price of 19.9, which gives 库存定价金额 6 × 19.9 = 119.4
    // in statisticsViews.
    ok = ok && rows::addTitle(db, {.number = "B1", .category = "C11", .name = "平凡的世界", .price = 19.9, .stock = 6}, caller);
    // B2 has no category, is never delivered and is never sold. It checks that the listing and
    // statistics views keep a title with nothing joined to it.
    ok = ok && rows::addTitle(db, {.number = "B2", .name = "围城", .price = 15.5, .stock = 0}, caller);
    ok = ok && rows::addTitle(db, {.number = "B3", .category = "C1", .name = "活着", .price = 20, .stock = 4}, caller);
    // S1 delivers 6 + 4 copies of B1 and S2 delivers 2, which gives 进书数量 10 and 2 in 退货统计. Each
    // amount is quantity × unit price × discount, for example 6 × 12 × 1 = 72.
    for (const rows::Delivery &delivery : {
             rows::Delivery{.supplier = "S1", .title = "B1", .quantity = 6, .unitPrice = 12, .discount = 1, .amount = 72},
             {.supplier = "S1", .title = "B1", .quantity = 4, .unitPrice = 12, .discount = 1, .amount = 48},
             {.supplier = "S2", .title = "B1", .quantity = 2, .unitPrice = 11, .discount = 1, .amount = 22}})
        ok = ok && rows::addDelivery(db, delivery, caller);
    // Only B1 gets a purchase price, so 基本统计 shows NULL 进价 for B3's sale, and B2's 库存进价金额 stays
    // NULL.
    ok = ok && rows::addPurchasePrice(db, {.title = "B1", .price = 12, .when = laid}, caller);
    for (const rows::Sale &sale : {
             // B1 sells 2 copies at 0.95 (2 × 19.9 × 0.95 = 37.81) and then 1 copy for 18.9, so
             // 售出数量 is 3 and the sum is 56.71. Card m1 has no member row, and B3's sale falls in
             // October, outside the LIKE '2004-3-%' used for March.
             rows::Sale{.title = "B1", .quantity = 2, .card = "Guest", .discount = 0.95, .amount = 37.81, .date = "2004-3-5."},
             {.title = "B1", .quantity = 1, .card = "m1", .discount = 1, .amount = 18.9, .date = "2004-3-6."},
             {.title = "B3", .quantity = 1, .card = "Guest", .discount = 1, .amount = 20, .date = "2004-10-5."}})
        ok = ok && rows::addSale(db, sale, caller);
    // Two returns of B1 to S1, 2 + 1 copies at 12 each, give 退货数量 3 and 退货金额 36.
    ok = ok && rows::addReturn(db, {.supplier = "S1", .title = "B1", .price = 12, .quantity = 2, .amount = 24}, caller);
    return ok && rows::addReturn(db, {.supplier = "S1", .title = "B1", .price = 12, .quantity = 1, .amount = 12}, caller);
}

// Runs the laying tool on a file with the manager's password in its environment. Answers its
// exit code (-1 when it did not run to its end) and what it printed. Run by root, the tool can
// be run as the ordinary user nobody.
enum class RunAs { Me, Nobody };
// printed is written only when the tool ends normally within the time limit. After a timeout or a
// crash the function answers -1 and leaves printed as it was, so callers check the code before
// they read the text.
int runLayingTool(const QString &file, const QString &password, QByteArray *printed, RunAs user = RunAs::Me)
{
    QProcess tool;
    // Only a process running as root may switch to another user. Run by anyone else, RunAs::Nobody
    // runs the tool as the caller.
    if (user == RunAs::Nobody && ::geteuid() == 0)
        tool.setChildProcessModifier([] {
            constexpr gid_t nobody = 65534;   // nobody and nogroup
            // The order is needed. Supplementary groups are dropped and the group is set while the
            // child still has root's rights, because after setuid it could no longer change them.
            // If any call fails, the child ends with 126 without starting the tool, so the test
            // sees neither 0 nor 1.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(126);
        });
    // The manager's password travels in the environment, not on the command line. The rest of the
    // test's environment is passed on as it is.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QLSW_ADMIN_PASSWORD"), password);
    tool.setProcessEnvironment(env);
    // Standard output and error output are merged, so printed holds everything the tool said, in
    // the order it said it.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(QLSW_LAYDB), {file});
    // Sixty seconds is the limit. A tool that crashes or hangs answers -1, which no test expects.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    *printed = tool.readAll();
    return tool.exitCode();
}

// Hidden and system entries are listed as well, so a leftover journal, -wal, -shm or dot file left
// beside the database shows up. Entries are sorted by name, so tests can compare against a literal
// list.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A program folder of the test's own, with a DataBase folder in it where the test lays the file.
struct ShopFolder {
    // Members are initialised in declaration order, so the temporary directory exists before
    // folder and file are built from its path, and made is computed last.
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/DataBase");
    QString file = folder + QStringLiteral("/QLSWDataBase.mdb");
    // Only the DataBase folder is made. The database file itself is left for the tool or the test
    // to lay.
    bool made = dir.isValid() && QDir().mkpath(folder);
    // isValid and error let the folder be passed to REQUIRE_TEST_DATABASE in the same way a
    // TestDatabase fixture is elsewhere in this file.
    bool isValid() const { return made; }
    QString error() const { return QStringLiteral("no folder for the database"); }
};

QByteArray contentsOf(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened reads as "<unreadable>" rather than as empty. A missing fixture
    // script then runs as that text, the engine rejects it, and the QCOMPARE on runScript fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Runs a script as the lay tool does, through the engine's own script execution. Answers the
// engine's message, "" when it ran.
QString runScript(QSqlDatabase &db, const QByteArray &script)
{
    // sqlite3_exec runs every statement of a script in turn, whereas a QSqlQuery runs only the
    // first. The engine allocates the message, and it has to be freed with sqlite3_free.
    char *message = nullptr;
    if (sqlite3_exec(data::engine::handleOf(db), script.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return QString();
    // A failure without a message still answers a non-empty text, so QCOMPARE against QString()
    // fails.
    const QString why = QString::fromUtf8(message ? message : "failed");
    sqlite3_free(message);
    return why;
}

// The schemas of the builds before the file kept its version, as they stood in this repository.
// The tables are the same in all of them; the views, triggers and indexes are not.
const char *const earlierSchemas[] = {"b2a79f4", "9144e90", "5f205ce", "20c04cc", "e1e01af", "f36e584", "ca7654a"};

// Lays a file as the build with that schema laid it (its schema, the first rows and the two
// logins in one transaction, then the WAL journal; no version), and fills it with a shop that
// has been at work: members, feedback, and sales of days whose texts do not sort as they were
// booked (2024-1-2. before 2024-1-10.), at an amount that has more than cents (633.702).
void layEarlierShop(const QString &file, const QString &schema)
{
    // A QCOMPARE or QVERIFY inside this lambda returns only from the lambda. Callers therefore
    // check QTest::currentTestFailed() after calling layEarlierShop.
    onFile(file, [&](QSqlDatabase &db) {
        const QString hash = data::password::hash(QStringLiteral("admin"));
        // The schema, the first rows and both logins go into one transaction, so a file laid this
        // way either has all of them or, after a failure, none.
        QCOMPARE(runScript(db, "BEGIN"), QString());
        QCOMPARE(runScript(db, contentsOf(QStringLiteral(QLSW_FIXTURES "/schema-%1.sql").arg(schema))), QString());
        QCOMPARE(runScript(db, contentsOf(QStringLiteral(QLSW_FIRST_ROWS))), QString());
        // The logins are stored hashed, as a file of that build holds them. The manager's password
        // is "admin", and later runs of the tool pass the same word.
        QVERIFY(rows::addLogin(db, {.account = "admin", .password = hash, .role = "经理"}));
        QVERIFY(rows::addLogin(db, {.account = "Guest", .password = data::password::hash(QStringLiteral("Guest")),
                                    .role = "游客"}));
        QCOMPARE(runScript(db, "COMMIT"), QString());
        // Setting the journal mode answers the mode now in force, so "wal" confirms the switch
        // took place.
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
        // A user_version of 0 is what marks the file as laid before files carried a version. The
        // tool has to recognise it as earlier.
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), 0);

        QVERIFY(addShopRows(db));
        // m1 now gets a member row and a login. In the listing test, the same card appears on a
        // sale without one.
        rows::addMember(db, {.card = "m1", .level = "★☆☆☆☆", .name = "张三", .sex = "男", .registered = "2023-12-30 09:00:00"});
        rows::addMember(db, {.card = "m2", .level = "☆☆☆☆☆", .name = "李四", .sex = "女", .registered = "2024-01-02 09:30:00"});
        rows::addLogin(db, {.account = "m1", .password = "x", .role = "会员"});
        rows::addLogin(db, {.account = "m2", .password = "y", .role = "会员"});
        rows::addLogin(db, {.account = "e1", .password = "z", .role = "售书员"});
        rows::addEmployee(db, {.account = "e1", .name = "王五", .created = "2023-12-01 08:00:00"});
        rows::addFeedback(db, {.name = "张三", .standing = "会员", .sex = "男", .text = "希望多进些历史书。",
                               .when = "2024-01-02 10:00:00"});
        rows::addFeedback(db, {.name = "李四", .standing = "游客", .sex = "女", .text = "营业时间能否延长？",
                               .when = "2024-01-10 11:00:00"});
        // B4 is priced with more digits than cents. One copy stays in stock, so 库存进价金额 is 1 ×
        // 633.702. Two copies are sold, so 实收金额合计 is 2 × 633.702 = 1267.404.
        rows::addTitle(db, {.number = "B4", .category = "C1", .name = "红楼梦", .price = 633.702, .stock = 1});
        rows::addDelivery(db, {.supplier = "S2", .title = "B4", .quantity = 3, .unitPrice = 633.702, .discount = 1,
                               .amount = 1901.106, .when = "2024-01-02 08:00:00"});
        rows::addPurchasePrice(db, {.title = "B4", .price = 633.702, .when = "2024-01-02 08:00:00"});
        // Sales fall on 2024-1-2. and 2024-1-10. As text, "2024-1-10." sorts before "2024-1-2."
        // because '1' comes before '2' at the seventh character, so a listing ordered by text
        // would swap them.
        rows::addSale(db, {.title = "B4", .quantity = 1, .card = "m1", .discount = 1, .amount = 633.702, .date = "2024-1-2."});
        // The day 2024-1-2. totals 633.702 + 19.9 = 653.602, the figure the upgrade test reads
        // through sales::salesTotals.
        rows::addSale(db, {.title = "B1", .quantity = 1, .card = "Guest", .discount = 1, .amount = 19.9, .date = "2024-1-2."});
        rows::addSale(db, {.title = "B4", .quantity = 1, .card = "m2", .discount = 1, .amount = 633.702, .date = "2024-1-10."});
        // The return takes back one of B4's three delivered copies. It adds a 退货记录 row that the
        // upgraded file has to keep unchanged.
        rows::addReturn(db, {.supplier = "S2", .title = "B4", .price = 633.702, .quantity = 1, .amount = 633.702,
                             .when = "2024-01-10 12:00:00"});
    });
}

// The schema as the engine keeps it: every table, view, trigger and index with its statement,
// blanks folded.
QStringList schemaOf(QSqlDatabase &db)
{
    // Rows are ordered by type and name so that two files with the same objects give equal lists.
    // Whitespace in each statement is folded, so a difference in blanks alone does not count. The
    // engine's own objects, such as sqlite_stat1 after ANALYZE, are listed too.
    QStringList objects;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        return {query.lastError().text()};
    while (query.next())
        objects << QStringLiteral("%1 %2 on %3: %4").arg(query.value(0).toString(), query.value(1).toString(),
                                                        query.value(2).toString(), query.value(3).toString().simplified());
    return objects;
}

// The digest of a file's schema as data::SchemaDigest records it: the type, name, tbl_name and
// sql of each row of sqlite_master but the engine's own, ordered by type and name, each field
// ended by a zero byte so that no two run together. The root pages, which the page size moves,
// are left out.
QString schemaDigest(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        return query.lastError().text();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    while (query.next()) {
        // Objects whose names start with sqlite_ belong to the engine (automatic indexes,
        // sqlite_sequence, sqlite_stat tables). Their presence depends on data and tuning rather
        // than on the schema script.
        if (query.value(1).toString().startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        for (int field = 0; field < 4; ++field) {
            // A NULL sql field is hashed as an empty text. Every field is followed by one zero
            // byte, so ("ab", "c") and ("a", "bc") give different digests.
            digest.addData(query.value(field).toString().toUtf8());
            digest.addData(QByteArrayView("", 1));
        }
    }
    // The digest is 64 lower-case hex digits, compared as text with data::SchemaDigest.
    return QString::fromLatin1(digest.result().toHex());
}

// Each value of a column of the source's rows, as the walker reads them in the order the grid
// shows them.
QStringList walk(data::DataSource &source, const QString &column)
{
    QStringList values;
    // The walk leaves the source at its end, so a caller that reads it again starts with
    // moveFirst.
    for (source.moveFirst(); !source.eof(); source.moveNext())
        values << source.field(column);
    return values;
}

} // namespace

// Each test lays its own database, through TestDatabase or a ShopFolder of its own, so no test
// sees rows that another added. Each _data slot feeds the slot of the same name without the
// suffix.
class TstDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesAndViews_data();
    void tablesAndViews();
    void noOtherTablesOrViews();
    void laidSchemaIsTheRecordedOne_data();
    void laidSchemaIsTheRecordedOne();
    void firstRows();
    void constraints_data();
    void constraints();
    void numericColumns_data();
    void numericColumns();
    void longTextKept();
    void listingViewsKeepEveryRow_data();
    void listingViewsKeepEveryRow();
    void employeeEditThroughView();
    void feedbackAppendThroughView();
    void basicStatisticsTakesPurchasePrice();
    void statisticsViews_data();
    void statisticsViews();
    void statisticsViewsSumExactly_data();
    void statisticsViewsSumExactly();
    void layingToolLaysOnceAndLeavesAlone_data();
    void layingToolLaysOnceAndLeavesAlone();
    void layingToolFailsWithoutTrace();
    void layingToolBringsAnEarlierFileUpToDate_data();
    void layingToolBringsAnEarlierFileUpToDate();
    void layingToolLeavesWhatItMayNotUpdate_data();
    void layingToolLeavesWhatItMayNotUpdate();
    void layingToolKeepsWhatTheShopMade_data();
    void layingToolKeepsWhatTheShopMade();
    void layingToolDecidesUnderTheLock();
    void layingToolSweepsAStoppedLaying();
    void layingToolTakesNoOptionForAFile_data();
    void layingToolTakesNoOptionForAFile();
    void failedStatementFailsTheTest_data();
    void failedStatementFailsTheTest();
};

void TstDatabase::tablesAndViews_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("exact");
    for (const SchemaObject &object : schemaObjects)
        QTest::newRow(object.name) << QString::fromUtf8(object.type) << words(object.columns) << object.exact;
}

void TstDatabase::tablesAndViews()
{
    QFETCH(QString, type);
    QFETCH(QStringList, columns);
    QFETCH(bool, exact);
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();

    const QString name = QString::fromUtf8(QTest::currentDataTag());
    QCOMPARE(scalar(db, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ?"), {name}).toString(), type);
    // Selecting from it works (a view over a misspelt column fails only here).
    QVERIFY2(execError(db, QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(data::quoted(name))).isEmpty(), qPrintable(name));

    QStringList actual = columnsOf(db, name);
    // A view carries the key its grid is read by, in columns that are never shown.
    const qsizetype keys = actual.removeIf([](const QString &column) { return data::isKeyColumn(column); });
    if (type == QLatin1String("view"))
        QVERIFY2(keys > 0, qPrintable(name + QStringLiteral(" carries no key")));
    // An exact entry must list the shown columns in order. Any other entry only has to contain
    // each listed column, in any position.
    if (exact) {
        QCOMPARE(actual, columns);
    } else {
        for (const QString &column : columns)
            QVERIFY2(actual.contains(column), qPrintable(column + QStringLiteral(" missing in ") + actual.join(u' ')));
    }
}

void TstDatabase::noOtherTablesOrViews()
{
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();

    QStringList expected;
    for (const SchemaObject &object : schemaObjects)
        expected << QString::fromUtf8(object.type) + u':' + QString::fromUtf8(object.name);
    QStringList actual;
    QSqlQuery query(db);
    // ESCAPE makes '_' literal. Without it, '_' in LIKE matches any one character, so 'sqlite_%'
    // would also hide a name such as "sqliteX". Indexes and triggers are not counted here.
    QVERIFY(query.exec(QStringLiteral("SELECT type, name FROM sqlite_master "
                                      "WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")));
    while (query.next())
        actual << query.value(0).toString() + u':' + query.value(1).toString();
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

void TstDatabase::laidSchemaIsTheRecordedOne_data()
{
    QTest::addColumn<QString>("laying");   // who lays the file the digest is taken of
    QTest::newRow("a new file") << "tool";
    QTest::newRow("the tests' copy") << "copy";
    QTest::newRow("schema.sql at small pages") << "script";
}

// Every change to a table, view, trigger or index changes the digest of the laid schema, which
// has to be the one recorded beside the version the change raised. The digest is the same
// wherever, whenever and at whatever page size the file is laid.
void TstDatabase::laidSchemaIsTheRecordedOne()
{
    QFETCH(QString, laying);
    const ShopFolder shop;
    REQUIRE_TEST_DATABASE(shop);
    QString digest;
    // The tests' shared database copy must digest the same as a new file and as the bare script,
    // so a stale copy cannot hide a schema change.
    if (laying == QLatin1String("copy")) {
        TestDatabase fixture;
        REQUIRE_TEST_DATABASE(fixture);
        QSqlDatabase db = fixture.raw();
        digest = schemaDigest(db);
    } else {
        if (laying == QLatin1String("tool")) {
            QByteArray printed;
            QCOMPARE(runLayingTool(shop.file, QStringLiteral("admin"), &printed), 0);
        }
        onFile(shop.file, [&](QSqlDatabase &db) {
            // For "script" nothing has laid shop.file yet. The page size is set before the first
            // table is created, which is the only time the engine accepts a new page size, and the
            // check after the script confirms that 1024 took effect.
            if (laying == QLatin1String("script")) {
                QCOMPARE(runScript(db, "PRAGMA page_size = 1024"), QString());
                QCOMPARE(runScript(db, contentsOf(QStringLiteral(QLSW_SCHEMA))), QString());
                QCOMPARE(scalar(db, QStringLiteral("PRAGMA page_size")).toInt(), 1024);
            }
            digest = schemaDigest(db);
        });
    }
    QVERIFY2(digest == QLatin1String(data::SchemaDigest),
             qPrintable(QStringLiteral("The laid schema is not the one recorded for version %1 (its digest is %2, "
                                       "the recorded one %3). A change to a table, view, trigger or index of "
                                       "DataBase/schema.sql raises data::SchemaVersion (src/data/Connection.h), "
                                       "with the step that brings a file of the previous version up to date "
                                       "(DataBase/Upgrade.cpp) and the previous version's schema as a fixture "
                                       "(tests/database/fixtures/, earlierSchemas); then record %2 as "
                                       "data::SchemaDigest.")
                            .arg(QString::number(data::SchemaVersion), digest, QLatin1String(data::SchemaDigest))));
}

void TstDatabase::firstRows()
{
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();

    // The laid file starts in WAL journal mode, which the upgrade test also requires of an updated
    // file.
    QCOMPARE(scalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));

    // The two logins, their passwords stored as hashes only.
    QCOMPARE(countRows(db, QStringLiteral("Admin")), 2);
    // The plain password of each first login is its account name.
    const struct { const char *account, *password, *role; } logins[] = {
        {"admin", "admin", "经理"},
        {"Guest", "Guest", "游客"},
    };
    for (const auto &login : logins) {
        const QString account = QString::fromUtf8(login.account);
        const QString plain = QString::fromUtf8(login.password);
        QCOMPARE(scalar(db, QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {account}).toString(),
                 QString::fromUtf8(login.role));
        const QString stored = scalar(db, QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = ?"), {account}).toString();
        // The stored value may neither be the plain password nor contain it.
        QVERIFY2(stored != plain && !stored.contains(plain), qPrintable(account));
        QVERIFY2(data::password::verify(stored, plain), qPrintable(account));
        // A wrong password must be rejected, so verify cannot simply accept anything.
        QVERIFY2(!data::password::verify(stored, plain + u'x'), qPrintable(account));
    }

    // The manager's profile and the guest account's member row.
    QCOMPARE(countRows(db, QStringLiteral("员工表")), 1);
    QCOMPARE(countRows(db, QStringLiteral("员工表"), QStringLiteral("员工帐号 = 'admin'")), 1);
    QCOMPARE(countRows(db, QStringLiteral("会员表")), 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT 会员等级 FROM 会员表 WHERE 会员卡号 = 'Guest'")).toString(),
             QStringLiteral("☆☆☆☆☆"));
    // Both time stamps must parse as yyyy-MM-dd HH:mm:ss. A text such as "2004-3-5." gives an
    // invalid QDateTime and fails.
    for (const char *sql : {"SELECT 创建日期 FROM 员工表", "SELECT 注册日期 FROM 会员表"}) {
        const QString moment = scalar(db, QString::fromUtf8(sql)).toString();
        QVERIFY2(QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(moment));
    }

    // One policy row per level, thresholds rising and multipliers falling with the level.
    QCOMPARE(countRows(db, QStringLiteral("会员政策")), 5);
    // The first threshold must be above 0 and the first multiplier below 1.0. Each following level
    // must then raise the threshold and lower the multiplier, for example 0.95 followed by 0.9.
    qlonglong lastThreshold = 0;
    double lastDiscount = 1.0;
    for (const char *level : {"★☆☆☆☆", "★★☆☆☆", "★★★☆☆", "★★★★☆", "★★★★★"}) {
        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral("SELECT 会员标准, 打折 FROM 会员政策 WHERE 会员级别 = ?")));
        query.addBindValue(QString::fromUtf8(level));
        QVERIFY(query.exec());
        QVERIFY2(query.next(), level);
        const qlonglong threshold = query.value(0).toLongLong();
        const double discount = query.value(1).toDouble();
        QVERIFY2(threshold > lastThreshold, level);
        QVERIFY2(discount > 0 && discount < lastDiscount, level);
        lastThreshold = threshold;
        lastDiscount = discount;
    }

    QCOMPARE(countRows(db, QStringLiteral("书店简介")), 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT 书店名称 FROM 书店简介")).toString(), QStringLiteral("青岚书屋"));

    // Every business table starts empty; only logins, profiles, policy and shop description have
    // first rows.
    for (const char *table : {"Book", "图书分类", "供应商", "进书记录", "图书进价表", "售书记录", "退货记录", "客户反馈"})
        QVERIFY2(countRows(db, QString::fromUtf8(table)) == 0, table);
}

void TstDatabase::constraints_data()
{
    // Setup is split on ';', so no setup statement may contain a semicolon inside a literal.
    QTest::addColumn<QString>("setup");      // statements separated by ';'
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("refused");

    const QString book = QStringLiteral("INSERT INTO Book (图书编号, 书名) VALUES ('B1', '围城')");
    const QString supplier = QStringLiteral("INSERT INTO 供应商 (供应商编号, 供应商) VALUES ('S1', '青岚图书批发')");
    const QString category = QStringLiteral("INSERT INTO 图书分类 VALUES ('C1', '文学', 'C1')");

    // Keys.
    QTest::newRow("account taken") << QString()
        << QStringLiteral("INSERT INTO Admin VALUES ('admin', 'x', '售书员')") << true;
    // Account keys compare exactly, so 'ADMIN' and 'admin ' are accounts distinct from 'admin'.
    QTest::newRow("account in other case") << QString()
        << QStringLiteral("INSERT INTO Admin VALUES ('ADMIN', 'x', '售书员')") << false;
    QTest::newRow("account with trailing blank") << QString()
        << QStringLiteral("INSERT INTO Admin VALUES ('admin ', 'x', '售书员')") << false;
    QTest::newRow("account missing") << QString()
        << QStringLiteral("INSERT INTO Admin VALUES (NULL, 'x', '售书员')") << true;
    // The setup adds the account with quotes and a percent sign, and the same insert again must be
    // refused as a duplicate key.
    QTest::newRow("account with quotes and percent taken")
        << QStringLiteral("INSERT INTO Admin VALUES ('a''b\"%', 'x', '会员')")
        << QStringLiteral("INSERT INTO Admin VALUES ('a''b\"%', 'y', '会员')") << true;
    QTest::newRow("member card taken") << QString()
        << QStringLiteral("INSERT INTO 会员表 (会员卡号, 姓名) VALUES ('Guest', '张三')") << true;
    QTest::newRow("employee account taken") << QString()
        << QStringLiteral("INSERT INTO 员工表 (员工帐号, 姓名) VALUES ('admin', '李四')") << true;
    QTest::newRow("supplier number taken") << supplier
        << QStringLiteral("INSERT INTO 供应商 (供应商编号, 供应商) VALUES ('S1', '另一家')") << true;
    QTest::newRow("title number taken") << book
        << QStringLiteral("INSERT INTO Book (图书编号, 书名) VALUES ('B1', '活着')") << true;
    QTest::newRow("category number taken") << category
        << QStringLiteral("INSERT INTO 图书分类 VALUES ('C1', '历史', 'C1')") << true;
    QTest::newRow("category name taken") << category
        << QStringLiteral("INSERT INTO 图书分类 VALUES ('C2', '文学', 'C2')") << true;
    QTest::newRow("policy level taken") << QString()
        << QStringLiteral("INSERT INTO 会员政策 (会员级别, 会员标准) VALUES ('★☆☆☆☆', 50)") << true;
    // A title holds at most one purchase-price row, so a second price for B1 is refused even with
    // another date.
    QTest::newRow("second purchase price of a title")
        << book + QStringLiteral(";INSERT INTO 图书进价表 VALUES ('B1', 10, '2004-03-05 10:00:00')")
        << QStringLiteral("INSERT INTO 图书进价表 VALUES ('B1', 11, '2004-03-06 10:00:00')") << true;

    // References.
    QTest::newRow("title of unknown category") << QString()
        << QStringLiteral("INSERT INTO Book (图书编号, 图书分类号) VALUES ('B9', 'C9')") << true;
    // A category naming itself as parent is accepted in the same insert that creates it, which is
    // how the top-level C1 of addShopRows is laid.
    QTest::newRow("top-level category names itself") << QString()
        << QStringLiteral("INSERT INTO 图书分类 VALUES ('C1', '文学', 'C1')") << false;
    QTest::newRow("sub-category of unknown parent") << QString()
        << QStringLiteral("INSERT INTO 图书分类 VALUES ('C2', '小说', 'C9')") << true;
    QTest::newRow("delivery from unknown supplier") << book
        << QStringLiteral("INSERT INTO 进书记录 (供应商编号, 图书编号, 数量) VALUES ('S9', 'B1', 1)") << true;
    QTest::newRow("delivery of unknown title") << supplier
        << QStringLiteral("INSERT INTO 进书记录 (供应商编号, 图书编号, 数量) VALUES ('S1', 'B9', 1)") << true;
    QTest::newRow("purchase price of unknown title") << QString()
        << QStringLiteral("INSERT INTO 图书进价表 VALUES ('B9', 10, '2004-03-05 10:00:00')") << true;
    QTest::newRow("sale of unknown title") << QString()
        << QStringLiteral("INSERT INTO 售书记录 (图书编号, 数量, 会员卡号) VALUES ('B9', 1, 'Guest')") << true;
    // 会员卡号 on a sale is not a reference to 会员表, so a card without a member row is accepted.
    QTest::newRow("sale to a card without member row") << book
        << QStringLiteral("INSERT INTO 售书记录 (图书编号, 数量, 会员卡号) VALUES ('B1', 1, 'nobody')") << false;
    QTest::newRow("return to unknown supplier") << book
        << QStringLiteral("INSERT INTO 退货记录 (供应商编号, 图书编号, 退货数量) VALUES ('S9', 'B1', 1)") << true;
    QTest::newRow("return of unknown title") << supplier
        << QStringLiteral("INSERT INTO 退货记录 (供应商编号, 图书编号, 退货数量) VALUES ('S1', 'B9', 1)") << true;

    // Logins and profiles are tied together by the program, not by the database.
    QTest::newRow("member row before its login") << QString()
        << QStringLiteral("INSERT INTO 会员表 (会员卡号, 姓名) VALUES ('m1', '张三')") << false;
    // Deleting the manager's login succeeds although the 员工表 row 'admin' remains; nothing in the
    // database ties the two.
    QTest::newRow("login deleted before its profile") << QString()
        << QStringLiteral("DELETE FROM Admin WHERE 用户ID = 'admin'") << false;
}

void TstDatabase::constraints()
{
    QFETCH(QString, setup);
    QFETCH(QString, statement);
    QFETCH(bool, refused);
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();

    // The setup runs through exec, so a failing setup statement fails the test itself rather than
    // letting the statement under test run against a different state.
    for (const QString &sql : setup.split(u';', Qt::SkipEmptyParts))
        exec(db, sql);
    // execError answers the engine's message, which is empty when the statement ran.
    const QString error = execError(db, statement);
    if (refused) {
        // A refusal must be a constraint failure, so a syntax error or an unknown column does not
        // count as refused.
        QVERIFY2(isConstraintFailure(error), qPrintable(QStringLiteral("expected a refusal, got: ") + error));
    } else {
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

void TstDatabase::numericColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("whole");
    // Some rows need a key for the insert to be accepted. The new policy level "新级别" is not among
    // the five first levels, and B1 is added by numericColumns before it inserts.
    QTest::addColumn<QString>("keyColumn");   // a key the row needs, "" for none
    QTest::addColumn<QString>("key");

    const struct { const char *table, *column; bool whole; const char *keyColumn, *key; } columns[] = {
        {"会员政策", "会员标准", true, "会员级别", "新级别"},
        {"会员政策", "打折", false, "会员级别", "新级别"},
        {"Book", "定价", false, "图书编号", "N1"},
        {"Book", "库存量", true, "图书编号", "N1"},
        {"进书记录", "数量", true, "", ""},
        {"进书记录", "单价", false, "", ""},
        {"进书记录", "折扣", false, "", ""},
        {"进书记录", "金额", false, "", ""},
        {"图书进价表", "进价", false, "图书编号", "B1"},
        {"售书记录", "数量", true, "", ""},
        {"售书记录", "实际打折", false, "", ""},
        {"售书记录", "实收金额", false, "", ""},
        {"退货记录", "进价", false, "", ""},
        {"退货记录", "退货数量", true, "", ""},
        {"退货记录", "金额", false, "", ""},
    };
    // The tag reads "table.column", for example "Book.定价".
    for (const auto &c : columns)
        QTest::newRow(QStringLiteral("%1.%2").arg(QString::fromUtf8(c.table), QString::fromUtf8(c.column)).toUtf8().constData())
            << QString::fromUtf8(c.table) << QString::fromUtf8(c.column) << c.whole
            << QString::fromUtf8(c.keyColumn) << QString::fromUtf8(c.key);
}

void TstDatabase::numericColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, whole);
    QFETCH(QString, keyColumn);
    QFETCH(QString, key);
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();
    // B1 exists so that a 图书进价表 row naming it passes the title reference.
    rows::addTitle(db, {.number = "B1"});

    // Rows of the other tables take the one column alone, with their other columns left NULL, and
    // the cases in this table expect those inserts to be accepted.
    const QString insert = keyColumn.isEmpty()
        ? QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(data::quoted(table), data::quoted(column))
        : QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
              .arg(data::quoted(table), data::quoted(keyColumn), data::quoted(column));

    // Values arrive as the texts of the boxes.
    const struct { const char *text; bool taken; double stored; } tries[] = {
        {"12", true, 12}, {"-3", true, -3}, {"0", true, 0},
        {"12.5", !whole, 12.5}, {"0.95", !whole, 0.95},
        {"abc", false, 0}, {"12abc", false, 0}, {"", false, 0},
    };
    for (const auto &attempt : tries) {
        const QString text = QString::fromUtf8(attempt.text);
        const QString label = QStringLiteral("'%1'").arg(text);
        // Every attempt runs in its own transaction and is rolled back. Otherwise a second
        // accepted insert of the policy level "新级别" would be refused as a duplicate key.
        QVERIFY(db.transaction());
        QVariant rowid;
        QString error;
        {
            QSqlQuery query(db);
            QVERIFY(query.prepare(insert));
            if (!keyColumn.isEmpty())
                query.addBindValue(key);
            query.addBindValue(text);
            // lastInsertId gives the new rowid, so the value read back is the one from this insert
            // and not from another row.
            if (query.exec())
                rowid = query.lastInsertId();
            else
                error = data::errorMessage(query.lastError());
        }
        if (attempt.taken) {
            QVERIFY2(error.isEmpty(), qPrintable(label + u' ' + error));
            const QVariant stored = scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                   .arg(data::quoted(column), data::quoted(table)), {rowid});
            bool isNumber = false;
            // The stored value must read as a number equal to the expected one. For example,
            // "0.95" given to 打折 has to come back as 0.95.
            QVERIFY2(stored.toDouble(&isNumber) == attempt.stored && isNumber,
                     qPrintable(label + QStringLiteral(" stored as ") + stored.toString()));
        } else {
            QVERIFY2(isConstraintFailure(error), qPrintable(label + QStringLiteral(" taken: ") + error));
        }
        QVERIFY(db.rollback());
    }
}

void TstDatabase::longTextKept()
{
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();

    QString text;
    for (int line = 1; line <= 20; ++line)
        text += QStringLiteral("第%1行：读者留言，含 'single' 与 \"double\" 引号和 100% 的百分号。\n").arg(line);
    // The text is twenty lines of about forty characters, well over 255, and its quotes and
    // percent signs are bound as a parameter. A column that cut or mangled text at 255 characters
    // would therefore fail.
    QVERIFY(text.size() > 255);

    const struct { const char *write, *read; } columns[] = {
        {"UPDATE 书店简介 SET 书店简介 = ?", "SELECT 书店简介 FROM 书店简介"},
        {"UPDATE 会员表 SET 人生格言 = ? WHERE 会员卡号 = 'Guest'", "SELECT 人生格言 FROM 会员表 WHERE 会员卡号 = 'Guest'"},
        {"INSERT INTO 客户反馈 (反馈信息) VALUES (?)", "SELECT 反馈信息 FROM 客户反馈"},
    };
    for (const auto &c : columns) {
        // The UPDATE of 书店简介 has no WHERE clause because that table holds its single first row.
        // 客户反馈 starts empty, so its SELECT reads back the one row inserted here.
        exec(db, QString::fromUtf8(c.write), {text});
        QCOMPARE(scalar(db, QString::fromUtf8(c.read)).toString(), text);
    }
}

void TstDatabase::listingViewsKeepEveryRow_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("probe");     // a query on the view that shows its joined columns
    QTest::addColumn<QVariant>("expected");

    // B1 belongs to C11, so the view shows that category's name. The next row checks that B2, with
    // no category, is still listed.
    QTest::newRow("读者查询") << QStringLiteral("读者查询") << QStringLiteral("Book")
        << QStringLiteral("SELECT 图书分类 FROM 读者查询 WHERE 图书编号 = 'B1'") << QVariant(QStringLiteral("小说"));
    QTest::newRow("读者查询 without category") << QStringLiteral("读者查询") << QStringLiteral("Book")
        << QStringLiteral("SELECT 书名 FROM 读者查询 WHERE 图书编号 = 'B2'") << QVariant(QStringLiteral("围城"));
    // Guest bought B1 on 2004-3-5. and B3 on 2004-10-5., so the view holds 2 of Guest's sales.
    QTest::newRow("售书查询") << QStringLiteral("售书查询") << QStringLiteral("售书记录")
        << QStringLiteral("SELECT count(*) FROM 售书查询 WHERE 会员卡号 = 'Guest'") << QVariant(2);
    QTest::newRow("售书查询 card without member row") << QStringLiteral("售书查询") << QStringLiteral("售书记录")
        << QStringLiteral("SELECT 书名 FROM 售书查询 WHERE 会员卡号 = 'm1'") << QVariant(QStringLiteral("平凡的世界"));
    QTest::newRow("进书查询") << QStringLiteral("进书查询") << QStringLiteral("进书记录")
        << QStringLiteral("SELECT 供应商名称 FROM 进书查询 WHERE 供应商编号 = 'S2'") << QVariant(QStringLiteral("远山出版发行"));
    QTest::newRow("退货查询") << QStringLiteral("退货查询") << QStringLiteral("退货记录")
        << QStringLiteral("SELECT count(*) FROM 退货查询 WHERE 书名 = '平凡的世界' AND 供应商名称 = '青岚图书批发'")
        << QVariant(2);
}

void TstDatabase::listingViewsKeepEveryRow()
{
    QFETCH(QString, view);
    QFETCH(QString, table);
    QFETCH(QString, probe);
    QFETCH(QVariant, expected);
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();
    QVERIFY(addShopRows(db));

    // A view whose join dropped a row, such as B2 with no category or m1's sale without a member
    // row, would count fewer rows than its table.
    QCOMPARE(countRows(db, view), countRows(db, table));
    const QVariant actual = scalar(db, probe);
    QVERIFY2(sameValue(actual, expected), qPrintable(actual.toString()));
}

void TstDatabase::employeeEditThroughView()
{
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();
    // The employee profile and its login are added separately, since the database does not tie
    // them. The view joins them, which is why the role read back through 员工信息 comes from Admin.
    rows::addEmployee(db, {.account = "e1", .name = "王五", .sex = "男", .address = "旧地址", .mobile = "13900000000",
                           .email = "无", .phone = "无", .motto = "无", .created = "2004-03-05 10:00:00"});
    rows::addLogin(db, {.account = "e1", .password = "x", .role = "售书员"});
    QCOMPARE(scalar(db, QStringLiteral("SELECT 用户身份 FROM 员工信息 WHERE 员工帐号 = 'e1'")).toString(),
             QStringLiteral("售书员"));

    // In SQLite, a view can only be updated through INSTEAD OF triggers, so this statement checks
    // the schema's write-through for every shown column. The role is set to 经理 here, yet Admin
    // must keep 售书员.
    exec(db, QStringLiteral("UPDATE 员工信息 SET 姓名 = ?, 性别 = ?, 手机 = ?, 电话 = ?, 地址 = ?, 电子邮件 = ?, "
                            "人生格言 = ?, 创建日期 = ?, 用户身份 = ? WHERE 员工帐号 = ?"),
         {QStringLiteral("赵六"), QStringLiteral("女"), QStringLiteral(""), QStringLiteral("0532-1234567"),
          QStringLiteral("新地址"), QStringLiteral("zl@example.com"), QStringLiteral("书山有路"),
          QStringLiteral("2005-01-02 03:04:05"), QStringLiteral("经理"), QStringLiteral("e1")});

    QSqlQuery row(db);
    QVERIFY(row.exec(QStringLiteral("SELECT 姓名, 性别, typeof(手机), 手机, 电话, 地址, 电子邮件, 人生格言, 创建日期 "
                                    "FROM 员工表 WHERE 员工帐号 = 'e1'")));
    QVERIFY(row.next());
    // The mobile number set to "" must be stored as an empty text (typeof "text"), not as NULL. An
    // empty QString compares equal to the read value.
    const QStringList expected = {QStringLiteral("赵六"), QStringLiteral("女"), QStringLiteral("text"), QString(),
                                  QStringLiteral("0532-1234567"), QStringLiteral("新地址"),
                                  QStringLiteral("zl@example.com"), QStringLiteral("书山有路"),
                                  QStringLiteral("2005-01-02 03:04:05")};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(row.value(i).toString(), expected[i]);

    // The role stays with the login, and no other employee's row changed.
    QCOMPARE(scalar(db, QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = 'e1'")).toString(), QStringLiteral("售书员"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT 姓名 FROM 员工表 WHERE 员工帐号 = 'admin'")).toString(), QStringLiteral("经理"));
    // The manager's row from the first rows and e1 are the only profiles, so the update touched no
    // other row.
    QCOMPARE(countRows(db, QStringLiteral("员工表")), 2);
}

void TstDatabase::feedbackAppendThroughView()
{
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();

    // 反馈信息 has no 编号 column. The number is given by 客户反馈 when a row is appended through the view.
    const QString append = QStringLiteral("INSERT INTO 反馈信息 (姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    exec(db, append, {QStringLiteral("张三"), QStringLiteral("会员"), QStringLiteral("男"), QStringLiteral("未知"),
                      QStringLiteral("未知"), QStringLiteral("未知"), QStringLiteral("希望多进些历史书。"),
                      QStringLiteral("2004-03-05 10:00:00")});
    exec(db, append, {QStringLiteral("李四"), QStringLiteral("游客"), QStringLiteral("女"), QStringLiteral("青岚中学"),
                      QStringLiteral("青岚路2号"), QStringLiteral("ls@example.com"), QStringLiteral("营业时间能否延长？"),
                      QStringLiteral("2004-03-06 11:00:00")});

    QSqlQuery rows(db);
    QVERIFY(rows.exec(QStringLiteral("SELECT 编号, 姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期 "
                                     "FROM 客户反馈 ORDER BY 编号")));
    QVERIFY(rows.next());
    const qlonglong first = rows.value(0).toLongLong();
    QVERIFY(!rows.value(0).isNull());
    QCOMPARE(rows.value(1).toString(), QStringLiteral("张三"));
    QCOMPARE(rows.value(7).toString(), QStringLiteral("希望多进些历史书。"));
    QVERIFY(rows.next());
    // A later feedback row gets a larger 编号, so ordering by 编号 lists feedback in the order it
    // arrived.
    QVERIFY(rows.value(0).toLongLong() > first);
    const QStringList second = {QStringLiteral("李四"), QStringLiteral("游客"), QStringLiteral("女"),
                                QStringLiteral("青岚中学"), QStringLiteral("青岚路2号"), QStringLiteral("ls@example.com"),
                                QStringLiteral("营业时间能否延长？"), QStringLiteral("2004-03-06 11:00:00")};
    for (int i = 0; i < second.size(); ++i)
        QCOMPARE(rows.value(i + 1).toString(), second[i]);
    QVERIFY(!rows.next());

    QCOMPARE(countRows(db, QStringLiteral("反馈信息")), 2);
}

void TstDatabase::basicStatisticsTakesPurchasePrice()
{
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();
    QVERIFY(addShopRows(db));

    // 基本统计 holds one row per sale, so a sale whose title has no purchase price stays listed, with
    // NULL 进价.
    QCOMPARE(countRows(db, QStringLiteral("基本统计")), countRows(db, QStringLiteral("售书记录")));
    QCOMPARE(countRows(db, QStringLiteral("基本统计"), QStringLiteral("图书编号 = 'B1' AND 进价 = 12")), 2);
    QVERIFY(scalar(db, QStringLiteral("SELECT 进价 FROM 基本统计 WHERE 图书编号 = 'B3'")).isNull());

    // The profit of March 2004 as the statistics dialogs ask for it.
    const QVariant profit = scalar(db, QStringLiteral("SELECT sum(实收金额 - 进价 * 数量) AS 总盈利 FROM 基本统计 "
                                                      "WHERE 日期 LIKE ?"), {QStringLiteral("2004-3-%")});
    QVERIFY2(sameValue(profit, 37.81 + 18.9 - 12 * 3), qPrintable(profit.toString()));
}

void TstDatabase::statisticsViews_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("where");
    QTest::addColumn<qlonglong>("rows");        // rows of the whole view
    QTest::addColumn<QVariantMap>("expected");  // column -> value; an invalid value is NULL

    // Each 库存统计 and 售书统计 holds one row per title, 3 in all. For B1, 库存进价金额 is 6 × 12 = 72 and
    // 库存定价金额 is 6 × 19.9 = 119.4.
    QTest::newRow("stock of a delivered title") << QStringLiteral("库存统计") << QStringLiteral("图书编号 = 'B1'") << 3LL
        << QVariantMap{{QStringLiteral("书名"), QStringLiteral("平凡的世界")}, {QStringLiteral("库存量"), 6},
                       {QStringLiteral("进价"), 12}, {QStringLiteral("库存进价金额"), 72},
                       {QStringLiteral("定价"), 19.9}, {QStringLiteral("库存定价金额"), 119.4}};
    // B2 has no purchase price, so its purchase-price values are NULL, while its list-price value
    // is 0 × 15.5 = 0.
    QTest::newRow("stock of a title never delivered") << QStringLiteral("库存统计") << QStringLiteral("图书编号 = 'B2'") << 3LL
        << QVariantMap{{QStringLiteral("库存量"), 0}, {QStringLiteral("进价"), QVariant()},
                       {QStringLiteral("库存进价金额"), QVariant()}, {QStringLiteral("库存定价金额"), 0}};
    // B1 is sold in 3 copies for 37.81 + 18.9 = 56.71. A title never sold still shows 0 for both,
    // not NULL.
    QTest::newRow("sales of a title sold twice") << QStringLiteral("售书统计") << QStringLiteral("图书编号 = 'B1'") << 3LL
        << QVariantMap{{QStringLiteral("书名"), QStringLiteral("平凡的世界")}, {QStringLiteral("售出数量"), 3},
                       {QStringLiteral("实收金额合计"), 56.71}};
    QTest::newRow("sales of a title never sold") << QStringLiteral("售书统计") << QStringLiteral("图书编号 = 'B2'") << 3LL
        << QVariantMap{{QStringLiteral("售出数量"), 0}, {QStringLiteral("实收金额合计"), 0}};
    // 退货统计 has one row for each delivered supplier and title, 2 here. S1's B1 was delivered 6 + 4
    // = 10 times, and 2 + 1 = 3 were returned for 36. S2's B1 shows 0 returns and 0 amount.
    QTest::newRow("returns of a supplier's title") << QStringLiteral("退货统计")
        << QStringLiteral("供应商编号 = 'S1' AND 图书编号 = 'B1'") << 2LL
        << QVariantMap{{QStringLiteral("供应商名称"), QStringLiteral("青岚图书批发")},
                       {QStringLiteral("书名"), QStringLiteral("平凡的世界")}, {QStringLiteral("进书数量"), 10},
                       {QStringLiteral("退货数量"), 3}, {QStringLiteral("退货金额"), 36}};
    QTest::newRow("delivered title never returned") << QStringLiteral("退货统计")
        << QStringLiteral("供应商编号 = 'S2' AND 图书编号 = 'B1'") << 2LL
        << QVariantMap{{QStringLiteral("进书数量"), 2}, {QStringLiteral("退货数量"), 0}, {QStringLiteral("退货金额"), 0}};
}

void TstDatabase::statisticsViews()
{
    QFETCH(QString, view);
    QFETCH(QString, where);
    QFETCH(qlonglong, rows);
    QFETCH(QVariantMap, expected);
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();
    QVERIFY(addShopRows(db));

    QCOMPARE(countRows(db, view), rows);
    QSqlQuery query(db);
    QVERIFY2(query.exec(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(data::quoted(view), where)),
             qPrintable(data::errorMessage(query.lastError())));
    QVERIFY(query.next());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QSqlRecord record = query.record();
        // This check is needed because query.value on a missing name answers an invalid QVariant,
        // which an expected NULL would accept.
        QVERIFY2(record.indexOf(it.key()) >= 0, qPrintable(it.key() + QStringLiteral(" missing")));
        const QVariant actual = query.value(it.key());
        QVERIFY2(sameValue(actual, it.value()),
                 qPrintable(QStringLiteral("%1 = %2").arg(it.key(), actual.isNull() ? QStringLiteral("NULL") : actual.toString())));
    }
    // The WHERE clause must pick exactly one row of the view.
    QVERIFY(!query.next());
}

// The statistics sum money as the period totals do, in whole ten-thousandths divided once, so that
// no screen rounds to cents what another shows exactly.
void TstDatabase::statisticsViewsSumExactly_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");   // as the engine writes the number
    // In ten-thousandths the sum is 356250 + 49 = 356299, divided once to give 35.6299. Three
    // amounts of 0.0049 are 3 × 49 = 147, which gives 0.0147.
    QTest::newRow("sales of 35.625 and 0.0049") << "售书统计" << "B1" << "实收金额合计" << "35.6299";
    QTest::newRow("three returns of 0.0049") << "退货统计" << "B1" << "退货金额" << "0.0147";
    QTest::newRow("three copies at a purchase price of 0.0049") << "库存统计" << "B1" << "库存进价金额" << "0.0147";
    QTest::newRow("three copies at a list price of 0.0049") << "库存统计" << "B1" << "库存定价金额" << "0.0147";
    // The nearest binary number to 0.57 lies a little below it: counted in ten-thousandths cut
    // off instead of rounded, it would be 0.5699, and three copies 1.7097.
    QTest::newRow("three copies at a purchase price of 0.57") << "库存统计" << "B2" << "库存进价金额" << "1.71";
    QTest::newRow("three copies at a list price of 0.57") << "库存统计" << "B2" << "库存定价金额" << "1.71";
}

void TstDatabase::statisticsViewsSumExactly()
{
    QFETCH(QString, view);
    QFETCH(QString, title);
    QFETCH(QString, column);
    QFETCH(QString, value);
    TestDatabase fixture;
    REQUIRE_TEST_DATABASE(fixture);
    QSqlDatabase db = fixture.raw();
    // The supplier and the delivery give 退货统计 its S1 and B1 row, since that view lists only
    // delivered supplier and title pairs. B1 has 3 copies in stock and B2 has 3.
    rows::addSupplier(db, {.number = "S1", .name = "青岚图书批发"});
    rows::addTitle(db, {.number = "B1", .name = "平凡的世界", .price = 0.0049, .stock = 3});
    rows::addPurchasePrice(db, {.title = "B1", .price = 0.0049, .when = "2004-03-05 10:00:00"});
    rows::addTitle(db, {.number = "B2", .name = "围城", .price = 0.57, .stock = 3});
    rows::addPurchasePrice(db, {.title = "B2", .price = 0.57, .when = "2004-03-05 10:00:00"});
    rows::addDelivery(db, {.supplier = "S1", .title = "B1", .quantity = 6, .unitPrice = 0.0049, .discount = 1, .amount = 0.0294});
    rows::addSale(db, {.title = "B1", .quantity = 1, .card = "Guest", .discount = 1, .amount = 35.625, .date = "2004-3-5."});
    rows::addSale(db, {.title = "B1", .quantity = 1, .card = "Guest", .discount = 1, .amount = 0.0049, .date = "2004-3-6."});
    for (int i = 0; i < 3; ++i)
        rows::addReturn(db, {.supplier = "S1", .title = "B1", .price = 0.0049, .quantity = 1, .amount = 0.0049});
    // The value is cast to TEXT and compared as the engine writes it, so a sum left in binary,
    // which can print with more digits than these, does not match.
    QCOMPARE(scalarText(db, QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE 图书编号 = ?")
                                .arg(data::quoted(column), data::quoted(view)), {title}),
             value);
}

void TstDatabase::layingToolLaysOnceAndLeavesAlone_data()
{
    QTest::addColumn<QString>("shop");   // the folder the program is installed in
    QTest::newRow("a Chinese name") << "新店";
    // A name the tool's own texts could take for a place of their own (QLSW_PREFIX=/opt/店%1).
    QTest::newRow("a name with %1") << "店%1";
}

void TstDatabase::layingToolLaysOnceAndLeavesAlone()
{
    QFETCH(QString, shop);
    // This test lays its file with the tool rather than through a fixture, so it checks the driver
    // itself.
    if (!TestDatabase::driverAvailable())
        QSKIP("Qt's SQLite driver (package libqt6sql6-sqlite) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither the shop folder nor DataBase exists yet, so the tool has to make both.
    const QString folder = dir.path() + QLatin1Char('/') + shop + QStringLiteral("/DataBase");
    const QString file = folder + QStringLiteral("/QLSWDataBase.mdb");
    const QString password = QStringLiteral("s3cret-口令");

    QByteArray printed;
    QCOMPARE(runLayingTool(file, password, &printed), 0);
    // A first lay prints exactly one line naming the file.
    QCOMPARE(QString::fromUtf8(printed), QStringLiteral("已建立数据库：%1\n").arg(QDir::toNativeSeparators(file)));
    // The password must not appear in anything the tool prints.
    QVERIFY2(!printed.contains(password.toUtf8()), printed.constData());
    // Only the file itself: no temporary file, no journal left behind.
    QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("QLSWDataBase.mdb")});

    {
        // The connection lives in an inner scope and is closed there. Qt's removeDatabase expects
        // no QSqlDatabase for that name to be alive when it is called.
        const QString connection = data::uniqueConnectionName(QStringLiteral("tst-laid"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(file);
            QVERIFY(db.open());
            const QString stored = scalar(db, QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = 'admin'")).toString();
            // The laid manager login takes the password from the environment, not "admin".
            QVERIFY(data::password::verify(stored, password));
            QVERIFY(!data::password::verify(stored, QStringLiteral("admin")));
            QCOMPARE(scalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            QCOMPARE(countRows(db, QStringLiteral("会员政策")), 5);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    QVERIFY(!bytes.isEmpty());

    // A second run with another password must leave the file byte for byte and keep the first
    // password. It still prints something and exits with 0.
    QCOMPARE(runLayingTool(file, QStringLiteral("another"), &printed), 0);
    QVERIFY(!printed.isEmpty());
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == bytes);
    QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("QLSWDataBase.mdb")});
}

void TstDatabase::layingToolFailsWithoutTrace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file stands where the folder would have to be made.
    QFile blocker(dir.path() + QStringLiteral("/blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QByteArray printed;
    const int code = runLayingTool(blocker.fileName() + QStringLiteral("/DataBase/QLSWDataBase.mdb"),
                                   QStringLiteral("admin"), &printed);
    // A positive code means the tool ended with a failure status, as opposed to -1 for a crash or
    // timeout.
    QVERIFY2(code > 0, qPrintable(QString::number(code)));
    QVERIFY(!printed.isEmpty());
    // Only the blocker is left; the tool made nothing in the directory.
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("blocker")});
}

void TstDatabase::layingToolBringsAnEarlierFileUpToDate_data()
{
    QTest::addColumn<QString>("schema");
    for (const char *schema : earlierSchemas)
        QTest::newRow(schema) << QString::fromLatin1(schema);
}

// A shop that installed an earlier build keeps its file: the tool gives it the views, triggers
// and indexes of a new file, every row as it was, and a second run changes nothing.
void TstDatabase::layingToolBringsAnEarlierFileUpToDate()
{
    QFETCH(QString, schema);
    const ShopFolder shop;
    REQUIRE_TEST_DATABASE(shop);
    // These are references into the const ShopFolder. It lives until the end of the test, so the
    // DataBase folder stays where the data source later looks for it.
    const QTemporaryDir &dir = shop.dir;
    const QString &folder = shop.folder;
    const QString &file = shop.file;
    layEarlierShop(file, schema);
    // Failures inside layEarlierShop's lambda do not return from this function, so it returns
    // here.
    if (QTest::currentTestFailed())
        return;
    QStringList before;
    onFile(file, [&](QSqlDatabase &db) { before = everyRow(db); });
    // The earlier shop has well over forty rows across its tables, so an everyRow that read almost
    // nothing would fail here instead of comparing two empty lists.
    QVERIFY(before.size() > 40);

    QByteArray printed;
    QCOMPARE(runLayingTool(file, QStringLiteral("admin"), &printed), 0);
    QCOMPARE(QString::fromUtf8(printed), QStringLiteral("已把数据库 %1 更新到第 %2 版的结构，各表的数据保持原样。\n")
                                             .arg(QDir::toNativeSeparators(file), QString::number(data::SchemaVersion)));
    QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("QLSWDataBase.mdb")});

    // The fresh file lies beside DataBase, not in it, so the shop's folder keeps only its one
    // file.
    const QString fresh = dir.path() + QStringLiteral("/fresh.mdb");
    QCOMPARE(runLayingTool(fresh, QStringLiteral("admin"), &printed), 0);
    QStringList freshSchema;
    onFile(fresh, [&](QSqlDatabase &db) { freshSchema = schemaOf(db); });
    onFile(file, [&](QSqlDatabase &db) {
        // The updated file must keep every row, share the fresh file's schema, carry the current
        // version, stay in WAL mode and pass the integrity check.
        QCOMPARE(everyRow(db), before);
        QCOMPARE(schemaOf(db), freshSchema);
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), data::SchemaVersion);
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(scalarText(db, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QSqlQuery keys(db);
        QVERIFY(keys.exec(QStringLiteral("PRAGMA foreign_key_check")));
        // foreign_key_check answers one row per broken reference, so any row at all means the
        // update left a reference broken.
        const bool broken = keys.next();
        QVERIFY2(!broken, broken ? qPrintable(keys.value(0).toString()) : "");
    });

    // The statistics screens over it, through the program's own data source and sums.
    data::setProgramFolderOverride(dir.path());
    {
        data::DataSource source(data::DataSource::Access::ReadOnly);
        // open answers a QSqlError, which is invalid when the file opened.
        QVERIFY(!source.open().isValid());
        // 今日售书统计 of 2024-1-10., and 基本统计 of every sale, as they were booked.
        sales::selectSales(source, sales::dayPeriod(QStringLiteral("2024-1-10.")));
        const QSqlError read = source.refresh();
        QVERIFY2(!read.isValid(), qPrintable(data::errorMessage(read)));
        QCOMPARE(walk(source, QStringLiteral("实收金额")), QStringList{QStringLiteral("633.702")});
        sales::Totals totals;
        QVERIFY(!sales::salesTotals(source, sales::dayPeriod(QStringLiteral("2024-1-2.")), totals).isValid());
        QCOMPARE(totals.amount, QStringLiteral("653.602"));
        sales::selectSales(source, sales::Period{});
        QVERIFY(!source.refresh().isValid());
        // The sales must come in the order they were booked. Ordered as text, "2004-10-5." would
        // come before "2004-3-5." and "2024-1-10." before "2024-1-2.".
        QCOMPARE(walk(source, QStringLiteral("日期")),
                 (QStringList{"2004-3-5.", "2004-3-6.", "2004-10-5.", "2024-1-2.", "2024-1-2.", "2024-1-10."}));
        // 库存统计 and 售书统计 to the figure stored.
        source.setTable(QStringLiteral("库存统计"));
        QVERIFY(!source.refresh().isValid());
        // The last row is B4's, with one copy in stock at 633.702. Its sales total is 2 × 633.702
        // = 1267.404.
        QCOMPARE(walk(source, QStringLiteral("库存进价金额")).last(), QStringLiteral("633.702"));
        source.setTable(QStringLiteral("售书统计"));
        QVERIFY(!source.refresh().isValid());
        QCOMPARE(walk(source, QStringLiteral("实收金额合计")).last(), QStringLiteral("1267.404"));
    }
    // The override is cleared so that no later test opens this temporary file.
    data::setProgramFolderOverride(QString());

    // A second run leaves the file as it lies, byte for byte and untouched.
    const QByteArray bytes = contentsOf(file);
    const QDateTime modified = QFileInfo(file).lastModified();
    // The short wait lets any write by the second run show as a new modification time.
    QTest::qWait(20);
    QCOMPARE(runLayingTool(file, QStringLiteral("admin"), &printed), 0);
    QCOMPARE(QString::fromUtf8(printed), QStringLiteral("数据库已是最新的结构（第 %1 版），保持原样：%2\n")
                                             .arg(data::SchemaVersion).arg(QDir::toNativeSeparators(file)));
    QVERIFY(contentsOf(file) == bytes);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
    QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("QLSWDataBase.mdb")});
}

void TstDatabase::layingToolLeavesWhatItMayNotUpdate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");   // what the one line says besides the file's name
    // Each row names a kind of file the tool must refuse, and part of the line it must print. The
    // reason given by the engine or the tool is matched verbatim.
    QTest::newRow("an empty file") << "empty" << "不是本书店的数据库：其中没有本系统的数据表";
    QTest::newRow("a text file") << "text" << "数据库文件已损坏，或不是本系统的数据库。";
    QTest::newRow("another program's database") << "other" << "不是本书店的数据库：其中没有本系统的数据表";
    QTest::newRow("another program's database of the current version")
        << "other current" << "不是本书店的数据库：其中没有本系统的数据表";
    QTest::newRow("a shop file that lost a table") << "lost table" << "不是本书店的数据库：其中的数据表“客户反馈”与本系统的不同";
    QTest::newRow("a file without a version whose 供应商 has a column more")
        << "extra column" << "不是本书店的数据库：其中的数据表“供应商”与本系统的不同";
    QTest::newRow("a shop file of a newer version") << "newer" << "的结构是较新版本（第";
    // The view reads a column that 基本统计 of that schema had and the current one has not.
    QTest::newRow("an earlier shop file with a view of its own that the new schema breaks")
        << "broken view" << "书店自建的视图“自用_键”与新的结构不能并存（no such column: qlsw_key_1）";
    QTest::newRow("an earlier shop file marked read-only") << "read-only file" << "（该文件或其所在的文件夹不可写）";
    QTest::newRow("an earlier shop file in a folder this user may not write") << "read-only folder"
                                                                               << "（该文件或其所在的文件夹不可写）";
}

// The tool updates only a shop file of an earlier version that it may write: any other file is
// left untouched, said in one line, with a failure status.
void TstDatabase::layingToolLeavesWhatItMayNotUpdate()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const ShopFolder shop;
    REQUIRE_TEST_DATABASE(shop);
    const QTemporaryDir &dir = shop.dir;
    const QString &folder = shop.folder;
    const QString &file = shop.file;
    QByteArray printed;
    // The empty file is made by opening it for writing; the text file is given one line that is
    // not a database.
    if (kind == QLatin1String("empty") || kind == QLatin1String("text")) {
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            written.write("青岚书屋的账本\n");
    } else if (kind == QLatin1String("other") || kind == QLatin1String("other current")) {
        // This is a database with only a table of its own. The second variant also claims the
        // current version, so the version alone must not make the tool take it for a shop file.
        onFile(file, [&kind](QSqlDatabase &db) {
            QVERIFY(exec(db, QStringLiteral("CREATE TABLE notes (text TEXT)")));
            if (kind == QLatin1String("other current"))
                QVERIFY(exec(db, QStringLiteral("PRAGMA user_version = %1").arg(data::SchemaVersion)));
        });
    } else if (kind == QLatin1String("broken view")) {
        layEarlierShop(file, QStringLiteral("f36e584"));
        onFile(file, [](QSqlDatabase &db) {
            QVERIFY(exec(db, QStringLiteral("CREATE VIEW 自用_键 AS SELECT 书名, qlsw_key_1 FROM 基本统计")));
        });
    } else if (kind == QLatin1String("newer")) {
        // A current file is laid, then marked one version ahead of the tool.
        QCOMPARE(runLayingTool(file, QStringLiteral("admin"), &printed), 0);
        onFile(file, [](QSqlDatabase &db) {
            QVERIFY(exec(db, QStringLiteral("PRAGMA user_version = %1").arg(data::SchemaVersion + 1)));
        });
    } else {
        layEarlierShop(file, QString::fromLatin1(earlierSchemas[0]));
        const QString changed = kind == QLatin1String("lost table")     ? QStringLiteral("DROP TABLE 客户反馈")
                                : kind == QLatin1String("extra column") ? QStringLiteral("ALTER TABLE 供应商 ADD COLUMN 备注 TEXT")
                                                                        : QString();
        if (!changed.isEmpty())
            onFile(file, [&changed](QSqlDatabase &db) { QVERIFY(exec(db, changed)); });
    }
    // Setup failures inside the lambdas do not return from this function, so the test stops here
    // before running the tool on a half-made file.
    QVERIFY(!QTest::currentTestFailed());
    // The folder listing and the bytes are taken before the run, so the checks below can show the
    // tool changed and left nothing.
    const QStringList entries = folderEntries(folder);
    const QByteArray bytes = contentsOf(file);

    RunAs user = RunAs::Me;
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The file becomes read-only for everyone, its owner included.
    if (kind == QLatin1String("read-only file")) {
        QVERIFY(QFile::setPermissions(file, readable));
    } else if (kind == QLatin1String("read-only folder")) {
        // Root may write any folder: the tool runs as the user nobody, who may read the file only.
        user = RunAs::Nobody;
        QVERIFY(QFile::setPermissions(file, readable | QFile::WriteOwner));
        // The temporary directory is made for its owner only. Read and enter rights for others let
        // the user nobody reach the file, while the DataBase folder itself loses every write
        // right.
        QVERIFY(QFile::setPermissions(dir.path(), readable | enterable | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(folder, readable | enterable));
    }
    const int status = runLayingTool(file, QStringLiteral("admin"), &printed, user);
    // Write rights are given back before any check. A failing QCOMPARE returns at once, and the
    // temporary directory could not otherwise be removed.
    QFile::setPermissions(folder, readable | enterable | QFile::WriteOwner);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    // The status is exactly 1, and the line names the file, the reason and that the file was left
    // as it lay.
    QCOMPARE(status, 1);
    const QString line = QString::fromUtf8(printed);
    QCOMPARE(line.count(QLatin1Char('\n')), 1);
    QVERIFY2(line.contains(QDir::toNativeSeparators(file)) && line.contains(said) && line.contains(QStringLiteral("保持原样")),
             qPrintable(line));
    // A refused file keeps its bytes, and the folder keeps its entries, so no journal or temporary
    // file is left beside it.
    QVERIFY(contentsOf(file) == bytes);
    QCOMPARE(folderEntries(folder), entries);
}

void TstDatabase::layingToolKeepsWhatTheShopMade_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QStringList>("made");   // what the shop ran on its file
    QTest::addColumn<QString>("kept");       // what the line says it kept, "" for nothing
    // Each row names an earlier schema, the statements the shop ran on that file, and the end of
    // the line the tool must print about what it kept.
    QTest::newRow("an index and a view of its own")
        << "b2a79f4"
        << QStringList{"CREATE INDEX 自用_书名 ON Book (书名)",
                       "CREATE VIEW 自用_贵书 AS SELECT 书名, 定价 FROM Book WHERE 定价 > 100"}
        << "；书店自建的索引“自用_书名”、视图“自用_贵书”也保持原样。";
    // The schema's view is made anew; the shop's view over it and its trigger on it stay.
    QTest::newRow("a view and a trigger over the schema's views")
        << "ca7654a"
        << QStringList{"CREATE VIEW 自用_售出 AS SELECT 书名, 售出数量 FROM 售书统计",
                       "CREATE TRIGGER 自用_删员工 INSTEAD OF DELETE ON 员工信息 "
                       "BEGIN DELETE FROM 员工表 WHERE 员工帐号 = old.员工帐号; END"}
        << "；书店自建的视图“自用_售出”、触发器“自用_删员工”也保持原样。";
    // The file was tuned with the engine's ANALYZE, whose tables are the engine's own. What it
    // learnt of an index that the new schema makes otherwise goes with that index.
    QTest::newRow("after ANALYZE") << "f36e584" << QStringList{"ANALYZE"} << "";
}

// A shop file that the shop itself gave indexes, views or triggers, or tuned, is brought up to
// date with all of them as they were.
void TstDatabase::layingToolKeepsWhatTheShopMade()
{
    QFETCH(QString, schema);
    QFETCH(QStringList, made);
    QFETCH(QString, kept);
    const ShopFolder shop;
    REQUIRE_TEST_DATABASE(shop);
    layEarlierShop(shop.file, schema);
    QStringList before;
    onFile(shop.file, [&](QSqlDatabase &db) {
        // std::as_const keeps the range-for from detaching the shared QStringList.
        for (const QString &statement : std::as_const(made))
            QVERIFY(exec(db, statement));
        before = everyRow(db);
    });
    QVERIFY(!QTest::currentTestFailed());

    QByteArray printed;
    QCOMPARE(runLayingTool(shop.file, QStringLiteral("admin"), &printed), 0);
    QCOMPARE(QString::fromUtf8(printed),
             QStringLiteral("已把数据库 %1 更新到第 %2 版的结构，各表的数据保持原样%3\n")
                 .arg(QDir::toNativeSeparators(shop.file), QString::number(data::SchemaVersion),
                      kept.isEmpty() ? QStringLiteral("。") : kept));

    // The file's schema is a new file's with what the shop made on it.
    const QString fresh = shop.dir.path() + QStringLiteral("/fresh.mdb");
    QCOMPARE(runLayingTool(fresh, QStringLiteral("admin"), &printed), 0);
    QStringList freshSchema;
    // The fresh file gets the shop rows and the same statements, so an ANALYZE there also makes
    // the sqlite_stat1 table that schemaOf lists, and both files are compared on equal terms.
    onFile(fresh, [&](QSqlDatabase &db) {
        QVERIFY(addShopRows(db));
        for (const QString &statement : std::as_const(made))
            QVERIFY(exec(db, statement));
        freshSchema = schemaOf(db);
    });
    onFile(shop.file, [&](QSqlDatabase &db) {
        const QStringList changedIndexes{QStringLiteral("进书记录_图书编号"), QStringLiteral("退货记录_图书编号")};
        // A row of everyRow starts with its table's name and quotes its values, as the regular
        // expression below relies on. The filter picks sqlite_stat rows about one of the two
        // indexes the new schema makes otherwise.
        const auto ofChangedIndex = [&changedIndexes](const QString &row) {
            return row.startsWith(QLatin1String("sqlite_stat"))
                   && std::any_of(changedIndexes.cbegin(), changedIndexes.cend(),
                                  [&row](const QString &index) { return row.contains(QLatin1Char('\'') + index + QLatin1Char('\'')); });
        };
        QStringList expected = before;
        // Statistics of those two indexes are dropped from the expectation and must be gone from
        // the updated file, while every other row, including other statistics, stays.
        expected.removeIf(ofChangedIndex);
        QStringList rows = everyRow(db);
        QCOMPARE(rows.removeIf(ofChangedIndex), 0);
        QCOMPARE(rows, expected);
        QCOMPARE(schemaOf(db), freshSchema);
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), data::SchemaVersion);
        // After ANALYZE, the statistics row of 售书记录_日期 survives the update exactly once.
        if (made == QStringList{QStringLiteral("ANALYZE")})
            QVERIFY(rows.filter(QRegularExpression(QStringLiteral("^sqlite_stat1:.*'售书记录_日期'"))).size() == 1);
        // The shop's trigger still deletes through the remade 员工信息. Its view reads the remade
        // 售书统计, where B1, with 2 + 1 + 1 = 4 copies sold, outsells B4's 2.
        if (schema == QLatin1String("ca7654a")) {
            QVERIFY(exec(db, QStringLiteral("DELETE FROM 员工信息 WHERE 员工帐号 = 'e1'")));
            QCOMPARE(countRows(db, QStringLiteral("员工表"), QStringLiteral("员工帐号 = 'e1'")), 0);
            QCOMPARE(scalarText(db, QStringLiteral("SELECT 书名 FROM 自用_售出 ORDER BY 售出数量 DESC LIMIT 1")),
                     QStringLiteral("平凡的世界"));
        }
    });
}

// A tool that waits for the lock while another program brings the file to a newer version
// judges the file as it is once it holds the lock: newer, and left so.
void TstDatabase::layingToolDecidesUnderTheLock()
{
    const ShopFolder shop;
    REQUIRE_TEST_DATABASE(shop);
    layEarlierShop(shop.file, QString::fromLatin1(earlierSchemas[0]));
    QVERIFY(!QTest::currentTestFailed());
    QStringList schemaBefore;
    onFile(shop.file, [&](QSqlDatabase &db) { schemaBefore = schemaOf(db); });

    QProcess tool;
    QByteArray said;
    onFile(shop.file, [&](QSqlDatabase &db) {
        // BEGIN IMMEDIATE takes the file's write lock at once, so the tool started next has to
        // wait for it.
        QVERIFY(exec(db, QStringLiteral("BEGIN IMMEDIATE")));
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(QLSW_LAYDB), {shop.file});
        QVERIFY(tool.waitForStarted());
        // Long enough for the tool to open the file and read whatever it reads before the lock.
        QTest::qWait(1500);
        // Still running after the wait means the tool is blocked on the lock rather than done.
        QCOMPARE(tool.state(), QProcess::Running);
        // The version is raised before the lock is released, so the tool, once it holds the lock,
        // sees a file newer than its own version.
        QVERIFY(exec(db, QStringLiteral("PRAGMA user_version = %1").arg(data::SchemaVersion + 1)));
        QVERIFY(exec(db, QStringLiteral("COMMIT")));
        QVERIFY(tool.waitForFinished(60000));
        said = tool.readAll();
    });
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY2(QString::fromUtf8(said).contains(QStringLiteral("的结构是较新版本（第 %1 版）的").arg(data::SchemaVersion + 1)),
             said.constData());
    onFile(shop.file, [&](QSqlDatabase &db) {
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), data::SchemaVersion + 1);
        // The tool changed nothing: the version stays raised and the schema is the one laid
        // before.
        QCOMPARE(schemaOf(db), schemaBefore);
    });
}

// A lay stopped midway leaves its temporary file; the next run removes it, once the process that
// made it has ended, and nothing else.
void TstDatabase::layingToolSweepsAStoppedLaying()
{
    const ShopFolder shop;
    REQUIRE_TEST_DATABASE(shop);
    QProcess ended;
    // The process has ended before its id is used, so the stopped-laying file names a process that
    // is no longer running.
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 gone = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString stopped = QStringLiteral("QLSWDataBase.mdb.laying-%1-0badf00d").arg(gone);
    // This test's own process is alive, so a file carrying its id must be kept. The notes file
    // does not follow the laying pattern and must be kept too.
    const QString running = QStringLiteral("QLSWDataBase.mdb.laying-%1-00c0ffee").arg(QCoreApplication::applicationPid());
    const QString other = QStringLiteral("QLSWDataBase.mdb.laying-notes.txt");
    for (const QString &name : {stopped, stopped + QStringLiteral("-journal"), running, other}) {
        QFile file(shop.folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QByteArray printed;
    QCOMPARE(runLayingTool(shop.file, QStringLiteral("admin"), &printed), 0);
    // The laid database and the two kept files remain; the stopped laying and its journal are
    // removed.
    QCOMPARE(folderEntries(shop.folder), (QStringList{QStringLiteral("QLSWDataBase.mdb"), running, other}));
    // So does a run over the file already laid.
    QFile again(shop.folder + QLatin1Char('/') + stopped);
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.close();
    QCOMPARE(runLayingTool(shop.file, QStringLiteral("admin"), &printed), 0);
    QCOMPARE(folderEntries(shop.folder), (QStringList{QStringLiteral("QLSWDataBase.mdb"), running, other}));
}

void TstDatabase::layingToolTakesNoOptionForAFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // Help exits 0; a wrong call (an unknown option, no file or two files) exits 2.
    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("-h") << QStringList{"-h"} << 0;
    QTest::newRow("an unknown option") << QStringList{"--force"} << 2;
    QTest::newRow("no file") << QStringList{} << 2;
    QTest::newRow("two files") << QStringList{"a.mdb", "b.mdb"} << 2;
}

void TstDatabase::layingToolTakesNoOptionForAFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess tool;
    // The working directory is an empty temporary one, so a relative "a.mdb" that the tool did
    // make would show up there.
    tool.setWorkingDirectory(dir.path());
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.start(QStringLiteral(QLSW_LAYDB), arguments);
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), code);
    // The usage goes to the output asked for, and to the error output when the call was wrong.
    const QString said = QString::fromUtf8(code == 0 ? tool.readAllStandardOutput() : tool.readAllStandardError());
    QVERIFY2(said.startsWith(QStringLiteral("用法：qlsw-laydb <数据库文件>")), qPrintable(said));
    // No call made any file, not even for a file named on the command line.
    QCOMPARE(folderEntries(dir.path()), QStringList());
}

void TstDatabase::failedStatementFailsTheTest_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("answer");   // what the helper answers its caller, at the start
    QTest::newRow("exec") << "exec" << "false";
    QTest::newRow("scalar") << "scalar" << "<error: ";
    QTest::newRow("scalarText") << "scalarText" << "<error: ";
    QTest::newRow("countRows") << "countRows" << "-1";
}

// A check written on a helper's answer, such as a count that has to be 0, holds only when the
// helper's statement ran: a failed statement fails the test in the helper itself.
void TstDatabase::failedStatementFailsTheTest()
{
    QFETCH(QString, helper);
    QFETCH(QString, answer);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QString missing = QStringLiteral("没有这张表");
    const QString count = QStringLiteral("SELECT count(*) FROM ") + missing;
    // The helper's own failure is the one expected; were there none, the comparison below, which
    // holds, would be taken for it and fail the test as an unexpected pass.
    QEXPECT_FAIL("", "the statement names a table that is not there", Continue);
    QString answered;
    // Each branch gives one helper a statement on a missing table. exec answers false, scalar and
    // scalarText a text starting "<error: ", and countRows -1.
    if (helper == QLatin1String("exec"))
        answered = exec(db.raw(), count) ? QStringLiteral("true") : QStringLiteral("false");
    else if (helper == QLatin1String("scalar"))
        answered = scalar(db.raw(), count).toString();
    else if (helper == QLatin1String("scalarText"))
        answered = scalarText(db.raw(), count);
    else
        answered = QString::number(countRows(db.raw(), missing));
    QVERIFY2(answered.startsWith(answer), qPrintable(answered));
}

// The test needs no GUI, only a core application, and since TstDatabase declares Q_OBJECT in this
// file, its moc output is included here.
QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
