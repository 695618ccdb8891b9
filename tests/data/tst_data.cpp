/*
 * Qt Test suite for the data layer, run without a GUI. Each database test makes its own
 * TestDatabase, a temporary copy that the program folder points at. DataSource, readOnlyLookup,
 * GridModel, BlockReader and Transaction therefore open that copy, while the test seeds and checks
 * it through the copy's raw() connection. Helpers in the anonymous namespace turn query results
 * and grid rows into comparable texts, read query plans, capture the qlsw.db log category and let
 * a run as root act as an ordinary user. The last slots check pure conversions of numbers,
 * quantities, dates and a message.
 */
#include "Rows.h"
#include "Sql.h"
#include "TestDatabase.h"

#include "data/Connection.h"
#include "data/BlockReader.h"
#include "data/BookingLimits.h"
#include "data/DataSource.h"
#include "data/DatabaseLog.h"
#include "data/DateText.h"
#include "data/Engine.h"
#include "data/GridModel.h"
#include "data/Lookup.h"
#include "data/Password.h"
#include "data/ProgramFolder.h"
#include "data/Transaction.h"
#include "data/ValueText.h"
#include "sales/ReturnStatisticsQueries.h"

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <limits>
#include <optional>

#include <unistd.h>
#include <sqlite3.h>

using namespace data;

// Registered so that QFETCH can carry these types as data columns.
Q_DECLARE_METATYPE(data::DataSource::Access)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint16>)

namespace {

// Root may write any folder. While it lives, a test run by root works as an ordinary user
// (nobody) who owns the folder given and everything in it; then it is root again and the folder
// root's. For any other user it changes nothing.
class OrdinaryUser
{
public:
    explicit OrdinaryUser(const QString &folder)
        : m_folder(folder)
        , m_root(::geteuid() == 0)
    {
        // Ownership is handed over first, while the process is still root, because chown needs it.
        // The group is changed before the user, because a process that is no longer root may not
        // change its group. The saved id 0 keeps the way back to root open. For a run that is not
        // root, the object is valid at once and nothing changes.
        m_valid = !m_root
                  || (own(Nobody) && ::setresgid(Nobody, Nobody, 0) == 0 && ::setresuid(Nobody, Nobody, 0) == 0);
    }
    // The user id is restored first, because only as root can the group be set back. The files are
    // then given back to root. If root cannot be regained, qFatal ends the run.
    ~OrdinaryUser()
    {
        if (!m_root)
            return;
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0)
            qFatal("the test could not become root again");
        own(0);
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    bool isValid() const { return m_valid; }

private:
    static constexpr uid_t Nobody = 65534;   // nobody and nogroup

    // Gives the folder and every entry under it, hidden ones included, the owner and group id. It
    // keeps going after a failure and returns true only when every chown succeeded.
    bool own(uid_t id) const
    {
        bool owned = ::chown(QFile::encodeName(m_folder).constData(), id, id) == 0;
        for (QDirIterator it(m_folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            owned = ::chown(QFile::encodeName(it.next()).constData(), id, id) == 0 && owned;
        return owned;
    }

    const QString m_folder;
    const bool m_root;
    bool m_valid = false;
};

// Prefixes the statement with EXPLAIN QUERY PLAN, binds params by position, and joins the detail
// column (index 3) of each plan row with newlines. On failure it returns the driver's error text
// instead, so the caller's contains() check fails and prints that error.
QString planOf(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (const auto &p : params)
        q.addBindValue(p);
    if (!q.exec())
        return q.lastError().text();
    QStringList steps;
    while (q.next())
        steps << q.value(3).toString();
    return steps.join(QLatin1Char('\n'));
}

// A row as one text, for comparing row sets whatever the order.
QString rowText(const QVariantList &values)
{
    QStringList texts;
    for (const QVariant &v : values)
        texts << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    // A null reads <null>, so it differs from an empty text. U+001F separates the values, so two
    // rows give the same text only when their values match, unless a value itself contains that
    // character.
    return texts.join(QChar(0x1f));
}

// The rows of a query as the engine gives them, without the key columns.
QStringList rowTexts(QSqlDatabase db, const QString &sql, const QVariantList &params, int *columns = nullptr)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const auto &p : params)
        q.addBindValue(p);
    // A failing statement gives a one-element list holding the error, which then fails the
    // comparison with the grid rows.
    if (!q.exec())
        return {q.lastError().text()};
    QStringList rows;
    while (q.next()) {
        QVariantList values;
        const QSqlRecord record = q.record();
        for (int c = 0; c < record.count(); ++c)
            if (!isKeyColumn(record.fieldName(c)))
                values << q.value(c);
        // columns ends as the width of the last row and stays untouched when there are no rows.
        if (columns)
            *columns = int(values.size());
        rows << rowText(values);
    }
    return rows;
}

QStringList gridTexts(GridModel *grid)
{
    // Fetches until nothing is left, because rowCount counts only the rows fetched so far.
    while (grid->canFetchMore())
        grid->fetchMore();
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < grid->columnCount(); ++c)
            values << grid->data(grid->index(r, c));
        rows << rowText(values);
    }
    return rows;
}

// A view's own block statements as the window that lists it gives them; none for the others.
BlockStatements blockStatementsOf(const QString &view)
{
    // Only 退货统计 gets statements, from sales::returnStatisticsBlocks; any other name gets an empty
    // BlockStatements.
    return view == u"退货统计" ? sales::returnStatisticsBlocks() : BlockStatements();
}

// What the test writes to the database log.
QStringList &logged()
{
    // A function-local static, so the message handler, which takes no user data, and the test
    // share one list. databaseFailuresAreLogged clears it before each use.
    static QStringList lines;
    return lines;
}

void keepDatabaseLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Only messages of the qlsw.db category are kept. While this handler is installed, all other
    // messages, the test framework's own included, are dropped.
    if (qstrcmp(context.category, "qlsw.db") == 0)
        logged() << message;
}

} // namespace

// Each private slot is a test. A slot with a _data twin runs once for each row that the twin adds
// with QTest::newRow.
class TestData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void databasePathIsBuiltFromTheProgramFolder_data();
    void databasePathIsBuiltFromTheProgramFolder();
    void missingFileIsAnErrorAndNoFileAppears();
    void lookupMatchesQueryCharactersLiterally_data();
    void lookupMatchesQueryCharactersLiterally();
    void lookupCountsAndKeepsTheFirstRow();
    void sourceWalksItsRows();
    void sourceReadsMissingValuesAsEmpty();
    void sourceWithBoundSqlText();
    void editsAndDeletesTargetOneRowByKey();
    void textWithHalfACharacterIsNotWritten_data();
    void textWithHalfACharacterIsNotWritten();
    void readsRefuseAStatementThatWrites();
    void editThroughEmployeeViewLandsInTable();
    void appendThroughFeedbackViewLandsInTable();
    void unitOfWorkThatFailsHalfWayLeavesNoRows();
    void nestedUnitJoinsTheOuterOne();
    void lazyGridDoesNotBlockACommitElsewhere_data();
    void lazyGridDoesNotBlockACommitElsewhere();
    void readOnlySourceReadsOnOneConnectionAndWritesNothing();
    void sourceThatHasReadRowsWritesAfterAnotherCommit();
    void keyedWriteHittingSeveralRowsChangesNothing_data();
    void keyedWriteHittingSeveralRowsChangesNothing();
    void currentRowIsEditedAndRemovedByRowId();
    void innerRollbackUndoesOnlyItsPart();
    void reconnectingEndsAnOpenUnit();
    void gridOverAMillionRowsOpensWithoutReadingThem();
    void gridModelShowsWhatTheQueryGives();
    void walkerMovesToTheLastOfManyRows();
    void walkerStepsFromItsRowWhileOthersWrite_data();
    void walkerStepsFromItsRowWhileOthersWrite();
    void walkerGoesBothWaysOverMissingKeyValues();
    void selectionsAndStatisticsUseTheirIndexes_data();
    void selectionsAndStatisticsUseTheirIndexes();
    void noSideFilesAfterTheConnectionsClose();
    void unwritableFolderIsNamed();
    void engineFailuresAreSaidInChinese_data();
    void engineFailuresAreSaidInChinese();
    void passwordsHashAndVerify();
    void gridsShowEveryRowOnce_data();
    void gridsShowEveryRowOnce();
    void returnStatisticsReadsOneBlockAtATime_data();
    void returnStatisticsReadsOneBlockAtATime();
    void gridGoesOnFromItsLastRowWhileOthersWrite_data();
    void gridGoesOnFromItsLastRowWhileOthersWrite();
    void openGridLetsTheLogBeFolded();
    void notTheShopsDatabaseIsSaidSo_data();
    void notTheShopsDatabaseIsSaidSo();
    void readOnlyFileShowsAnotherProgramsLaterRows_data();
    void readOnlyFileShowsAnotherProgramsLaterRows();
    void databaseFailuresAreLogged_data();
    void databaseFailuresAreLogged();
    void parseNumber_data();
    void parseNumber();
    void toInt16_data();
    void toInt16();
    void toInt16Text_data();
    void toInt16Text();
    void saleDateTextHasNoLeadingZeros_data();
    void saleDateTextHasNoLeadingZeros();
    void quantityIsAWholeNumberFromOneTo32767_data();
    void quantityIsAWholeNumberFromOneTo32767();
    void refusedBookingNamesItsLimits();
};

void TestData::databasePathIsBuiltFromTheProgramFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("no trailing separator") << "/opt/shop" << "/opt/shop/DataBase/QLSWDataBase.mdb";
    QTest::newRow("trailing separator") << "/opt/shop/" << "/opt/shop/DataBase/QLSWDataBase.mdb";
    QTest::newRow("root") << "/" << "/DataBase/QLSWDataBase.mdb";
}

void TestData::databasePathIsBuiltFromTheProgramFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    // With an override, the path is the folder plus DataBase/QLSWDataBase.mdb, and a trailing
    // separator is not doubled: /opt/shop/ gives /opt/shop/DataBase/QLSWDataBase.mdb, and / gives
    // /DataBase/QLSWDataBase.mdb.
    setProgramFolderOverride(folder);
    QCOMPARE(databasePath(), path);
    // An empty override falls back to the executable's own folder.
    setProgramFolderOverride(QString());
    QCOMPARE(databasePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/DataBase/QLSWDataBase.mdb"));
}

void TestData::missingFileIsAnErrorAndNoFileAppears()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The file is taken away before any connection opens, so open() must fail instead of creating
    // an empty database.
    db.removeFile();

    DataSource source;
    const QSqlError error = source.open();
    QVERIFY(error.isValid());
    QVERIFY(!errorMessage(error).isEmpty());
    QVERIFY(!source.isOpen());

    const LookupResult lookup = readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")});
    QVERIFY(!lookup.ok);
    QVERIFY(!lookup.error.isEmpty());
    // Checked after both the source and the look-up have tried to open the missing file.
    QVERIFY2(!QFile::exists(db.path()), "opening a missing database must not create it");

    // Once the file is back, the same DataSource object opens without being made again.
    db.restoreFile();
    QVERIFY(!source.open().isValid());
    QVERIFY(readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")}).ok);
}

void TestData::lookupMatchesQueryCharactersLiterally_data()
{
    // Each row stores an account and asks for a text; rows is how many Admin rows the look-up must
    // find. The match is an = on a bound value, so quotes, % and _, trailing blanks and letter
    // case all count literally.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("rows");
    QTest::newRow("double quote") << "a\"b" << "a\"b" << 1;
    QTest::newRow("single quote") << "o'neil" << "o'neil" << 1;
    // The quote is part of the bound value, not the statement, so the OR clause never runs and no
    // row matches.
    QTest::newRow("quote injection") << "x" << "x' OR '1'='1" << 0;
    QTest::newRow("percent is no wildcard") << "50%off" << "50%" << 0;
    QTest::newRow("percent itself") << "50%off" << "50%off" << 1;
    QTest::newRow("underscore is no wildcard") << "a_c" << "abc" << 0;
    // A trailing blank makes "kim " differ from "kim"; a text of blanks only still matches itself.
    QTest::newRow("trailing blank counts") << "kim" << "kim " << 0;
    QTest::newRow("blanks only") << "   " << "   " << 1;
    QTest::newRow("brackets") << "[a](b)" << "[a](b)" << 1;
    QTest::newRow("case counts") << "Kim" << "kim" << 0;
}

void TestData::lookupMatchesQueryCharactersLiterally()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(int, rows);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The stored text becomes an Admin account with role 会员.
    QVERIFY(rows::addLogin(db.raw(), {.account = stored, .password = QStringLiteral("-"), .role = QStringLiteral("会员")}));

    const LookupResult r = readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {asked});
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows, rows);
}

void TestData::lookupCountsAndKeepsTheFirstRow()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The laid database holds one admin account whose role is 经理.
    const LookupResult r = readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")});
    QVERIFY(r.ok);
    QCOMPARE(r.rows, 1);
    QCOMPARE(r.first.value(QStringLiteral("用户身份")).toString(), QStringLiteral("经理"));

    // None, exactly two and many rows: each counted, the first kept.
    const LookupResult none = readOnlyLookup(QStringLiteral("SELECT 会员级别 FROM 会员政策 WHERE 0"), {});
    QVERIFY(none.ok);
    QCOMPARE(none.rows, 0);
    QVERIFY(none.first.isEmpty());
    const QString ordered = QStringLiteral("SELECT 会员级别 FROM 会员政策 ORDER BY 会员级别");
    // The lowest 会员级别, read straight from the raw connection, is what the look-up's first row must
    // hold.
    const QString lowest = scalar(db.raw(), ordered).toString();
    const LookupResult two = readOnlyLookup(ordered + QStringLiteral(" LIMIT 2"), {});
    QVERIFY(two.ok);
    QCOMPARE(two.rows, 2);
    QCOMPARE(two.first.value(0).toString(), lowest);
    const LookupResult all = readOnlyLookup(ordered, {});
    QVERIFY(all.ok);
    // 会员政策 has five rows in the laid database; all five are counted, while only the first is kept.
    QCOMPARE(all.rows, 5);
    QCOMPARE(all.first.value(0).toString(), lowest);

    // A missing table fails the look-up, and the error keeps the engine's message, which names the
    // table.
    const LookupResult broken = readOnlyLookup(QStringLiteral("SELECT 列 FROM 没有这个表"), {});
    QVERIFY(!broken.ok);
    QVERIFY2(broken.error.contains(QStringLiteral("没有这个表")), qPrintable(broken.error));
}

void TestData::sourceWalksItsRows()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    source.setTable(QStringLiteral("会员政策"));
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(sourceRows(source), 5);
    QVERIFY(!source.bof() && !source.eof());
    const QString first = source.field(QStringLiteral("会员级别"));
    QVERIFY(!first.isEmpty());

    // One step before the first row puts the walker at bof, where every field reads empty.
    source.movePrevious();
    QVERIFY(source.bof());
    QCOMPARE(source.field(QStringLiteral("会员级别")), QString());
    source.moveLast();
    const QString last = source.field(QStringLiteral("会员级别"));
    QVERIFY(last != first);
    // One step past the last row is eof; one step back from there returns to the last row.
    source.moveNext();
    QVERIFY(source.eof());
    source.movePrevious();
    QCOMPARE(source.field(QStringLiteral("会员级别")), last);
    source.moveFirst();
    QCOMPARE(source.field(QStringLiteral("会员级别")), first);
    // An unknown column reads as an empty text, not as an error.
    QCOMPARE(source.field(QStringLiteral("no such column")), QString());

    // 售书记录 is empty in the laid database, so bof and eof hold at once.
    source.setTable(QStringLiteral("售书记录"));
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(sourceRows(source), 0);
    QVERIFY(source.bof() && source.eof());

    // A missing table fails the refresh and leaves no rows.
    source.setTable(QStringLiteral("没有这个表"));
    QVERIFY(source.refresh().isValid());
    QCOMPARE(sourceRows(source), 0);
}

void TestData::sourceReadsMissingValuesAsEmpty()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    QVERIFY(rows::addSupplier(db.raw(), {.number = QStringLiteral("G1"), .name = QStringLiteral("新华")}));
    DataSource source;
    QVERIFY(!source.open().isValid());
    source.setSql(QStringLiteral("SELECT * FROM 供应商 WHERE 供应商编号 = ?"), {QStringLiteral("G1")});
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(sourceRows(source), 1);
    QCOMPARE(source.field(QStringLiteral("供应商")), QStringLiteral("新华"));
    // A column with no value is a null QVariant through value() and an empty string through
    // field().
    QVERIFY(source.value(QStringLiteral("传真")).isNull());
    QCOMPARE(source.field(QStringLiteral("传真")), QString());
}

void TestData::sourceWithBoundSqlText()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    // A bound value that looks like SQL is only a value.
    source.setSql(QStringLiteral("SELECT * FROM Admin WHERE 用户ID = ?"), {QStringLiteral("x' OR 1=1 --")});
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(sourceRows(source), 0);

    DataSource grid;
    QVERIFY(!grid.open().isValid());
    grid.model();   // a grid is made before its source's first refresh
    // LIKE ★★% matches four of the five 会员政策 rows. The grid was made before the refresh and still
    // follows the new SQL and its columns.
    grid.setSql(QStringLiteral("SELECT * FROM 会员政策 WHERE 会员级别 LIKE ?"), {QStringLiteral("★★%")});
    QVERIFY(!grid.refresh().isValid());
    QCOMPARE(sourceRows(grid), 4);
    QCOMPARE(grid.model()->rowCount(), 4);
    QVERIFY(grid.model()->columnNames().contains(QStringLiteral("打折")));
}

void TestData::editsAndDeletesTargetOneRowByKey()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    // A key holding a quote must survive append, update and remove, because the values are bound
    // rather than spliced into the text.
    QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")},
                                                       {QStringLiteral("供应商"), QStringLiteral("书商")}}).isValid());
    QVERIFY(!source.update(QStringLiteral("供应商"), {{QStringLiteral("电话"), QStringLiteral("123")}},
                           {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}}).isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商"), QStringLiteral("电话 = '123'")), 1);

    // An update whose key matches no row is an error with vanishedRowMessage, not a silent no-op.
    const QSqlError vanished = source.update(QStringLiteral("供应商"), {{QStringLiteral("电话"), QStringLiteral("9")}},
                                             {{QStringLiteral("供应商编号"), QStringLiteral("G2")}});
    QVERIFY(vanished.isValid());
    QCOMPARE(errorMessage(vanished), vanishedRowMessage());

    // Appending the same 供应商编号 again is refused.
    const QSqlError duplicate = source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}});
    QVERIFY(duplicate.isValid());

    QVERIFY(!source.remove(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}}).isValid());
    // A second remove with the same key finds nothing and fails, leaving 供应商 empty.
    QVERIFY(source.remove(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}}).isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商")), 0);
}

// A text holding a lone half of a character outside the basic plane would be stored as bytes that
// are not UTF-8 (ED A0 BD for the first half of 😀): a write of one is refused whole; a read runs.
void TestData::textWithHalfACharacterIsNotWritten_data()
{
    QTest::addColumn<QString>("statement");   // append, update, or read
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("stored");   // the names of 供应商 afterwards

    // first ends with a lone high surrogate and second starts with a lone low one; wide holds two
    // whole characters outside the basic plane, each a surrogate pair.
    const QString first = QStringLiteral("书") + QChar(0xD83D);
    const QString second = QChar(0xDE00) + QStringLiteral("书");
    const QString wide = QStringLiteral("😀𠮷");
    // stored lists the 供应商 names afterwards, in 供应商编号 order. A refused append leaves only 旧; an
    // accepted update replaces 旧 with the new text.
    QTest::newRow("append, a first half") << "append" << first << true << QStringList{"旧"};
    QTest::newRow("append, a second half") << "append" << second << true << QStringList{"旧"};
    QTest::newRow("update, a first half") << "update" << first << true << QStringList{"旧"};
    QTest::newRow("read, a first half") << "read" << first << false << QStringList{"旧"};
    QTest::newRow("append, whole wide characters") << "append" << wide << false << QStringList{"旧", wide};
    QTest::newRow("update, whole wide characters") << "update" << wide << false << QStringList{wide};
}

void TestData::textWithHalfACharacterIsNotWritten()
{
    QFETCH(QString, statement);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(QStringList, stored);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G1"), .name = QStringLiteral("旧")});
    DataSource source;
    QVERIFY(!source.open().isValid());

    QSqlError error;
    if (statement == QLatin1String("append")) {
        error = source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G2")},
                                                       {QStringLiteral("供应商"), text}});
    } else if (statement == QLatin1String("update")) {
        error = source.update(QStringLiteral("供应商"), {{QStringLiteral("供应商"), text}},
                              {{QStringLiteral("供应商编号"), QStringLiteral("G1")}});
    } else {
        // A read that binds the broken text runs and simply matches nothing.
        QSqlQuery query;
        error = source.exec(query, QStringLiteral("SELECT count(*) FROM 供应商 WHERE 供应商 = ?"), {text});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
    // A refused case must give brokenTextMessage; any other case must give the same text as no
    // error at all.
    QCOMPARE(errorMessage(error), refused ? brokenTextMessage() : errorMessage(QSqlError()));

    // Names are compared as upper-case UTF-8 hex, the form hex() gives, so a difference at byte
    // level cannot hide behind text conversion.
    QStringList hex;
    for (const QString &name : stored)
        hex << QString::fromLatin1(name.toUtf8().toHex().toUpper());
    QCOMPARE(scalarText(db.raw(), QStringLiteral("SELECT group_concat(hex(供应商), '|') FROM "
                                                 "(SELECT 供应商 FROM 供应商 ORDER BY 供应商编号)")),
             hex.join(QLatin1Char('|')));
}

// The source's const reads only read: a statement that would change the file is refused before
// it runs, and the file stays as it was.
void TestData::readsRefuseAStatementThatWrites()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G1"), .name = QStringLiteral("旧")});
    DataSource source;
    QVERIFY(!source.open().isValid());
    // Through a const reference, only the source's const reads, read() and scalar(), can be
    // called.
    const DataSource &reader = source;

    QSqlQuery query;
    QVERIFY(reader.read(query, QStringLiteral("UPDATE 供应商 SET 供应商 = '新'")).isValid());
    QVariant value;
    // RETURNING makes the DELETE yield a row the way a SELECT does, and it is still refused.
    QVERIFY(reader.scalar(value, QStringLiteral("DELETE FROM 供应商 RETURNING 供应商")).isValid());
    QVERIFY(!reader.scalar(value, QStringLiteral("SELECT 供应商 FROM 供应商 WHERE 供应商编号 = ?"),
                           {QStringLiteral("G1")})
                 .isValid());
    // value holds the result of the last scalar, the one that succeeded, so the row is unchanged.
    QCOMPARE(value.toString(), QStringLiteral("旧"));
    QCOMPARE(scalarText(db.raw(), QStringLiteral("SELECT count(*) FROM 供应商")), QStringLiteral("1"));
}

void TestData::editThroughEmployeeViewLandsInTable()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    // 员工信息 is a view. The update must land in 员工表, store 手机 as '' rather than null, and leave the
    // Admin role of the same account as it was.
    QVERIFY(!source.update(QStringLiteral("员工信息"),
                           {{QStringLiteral("姓名"), QStringLiteral("王经理")}, {QStringLiteral("手机"), QString(QLatin1String(""))}},
                           {{QStringLiteral("员工帐号"), QStringLiteral("admin")}}).isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("员工表"), QStringLiteral("员工帐号 = 'admin' AND 姓名 = '王经理' AND 手机 = ''")), 1);
    QCOMPARE(countRows(db.raw(), QStringLiteral("Admin"), QStringLiteral("用户ID = 'admin' AND 用户身份 = '经理'")), 1);

    const QSqlError vanished = source.update(QStringLiteral("员工信息"), {{QStringLiteral("姓名"), QStringLiteral("x")}},
                                             {{QStringLiteral("员工帐号"), QStringLiteral("nobody")}});
    QCOMPARE(errorMessage(vanished), vanishedRowMessage());
}

void TestData::appendThroughFeedbackViewLandsInTable()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    // 600 characters, to show that a long text passes whole through the view into 客户反馈.
    const QString longText(600, QChar(u'书'));
    QVERIFY(!source.append(QStringLiteral("反馈信息"), {{QStringLiteral("姓名"), QStringLiteral("读者")},
                                                         {QStringLiteral("身份"), QStringLiteral("游客")},
                                                         {QStringLiteral("反馈信息"), longText},
                                                         {QStringLiteral("反馈日期"), QStringLiteral("2026-12-16 10:00:00")}}).isValid());
    // The long text is bound as a parameter of the condition rather than spliced into it.
    QCOMPARE(countRows(db.raw(), QStringLiteral("客户反馈"), QStringLiteral("姓名 = '读者' AND 反馈信息 = ?"), {longText}), 1);
    source.setTable(QStringLiteral("反馈信息"));
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(sourceRows(source), 1);
    QCOMPARE(source.field(QStringLiteral("反馈信息")), longText);
}

void TestData::unitOfWorkThatFailsHalfWayLeavesNoRows()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Counted first, because the laid database already holds members.
    const int members = countRows(db.raw(), QStringLiteral("会员表"));
    DataSource source;
    QVERIFY(!source.open().isValid());
    {
        // A member whose card equals the manager's account: the profile row goes in, the login
        // is refused by Admin's key, and the unit leaves neither.
        Transaction unit(source.database());
        QVERIFY(unit.isActive());
        QVERIFY(!source.append(QStringLiteral("会员表"), {{QStringLiteral("会员卡号"), QStringLiteral("admin")},
                                                          {QStringLiteral("会员等级"), QStringLiteral("☆☆☆☆☆")}}).isValid());
        QVERIFY(source.append(QStringLiteral("Admin"), {{QStringLiteral("用户ID"), QStringLiteral("admin")},
                                                         {QStringLiteral("用户密码"), QStringLiteral("x")},
                                                         {QStringLiteral("用户身份"), QStringLiteral("会员")}}).isValid());
    }
    // Leaving the scope without a commit rolls the unit back, so the member count is as before.
    QCOMPARE(countRows(db.raw(), QStringLiteral("会员表")), members);

    {
        Transaction unit(source.database());
        // M1 is in neither table, so both appends and the commit succeed and add one member.
        QVERIFY(!source.append(QStringLiteral("会员表"), {{QStringLiteral("会员卡号"), QStringLiteral("M1")}}).isValid());
        QVERIFY(!source.append(QStringLiteral("Admin"), {{QStringLiteral("用户ID"), QStringLiteral("M1")}}).isValid());
        QVERIFY(!unit.commit().isValid());
    }
    QCOMPARE(countRows(db.raw(), QStringLiteral("会员表")), members + 1);
}

void TestData::nestedUnitJoinsTheOuterOne()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    {
        Transaction outer(source.database());
        QVERIFY(!source.update(QStringLiteral("员工信息"), {{QStringLiteral("姓名"), QStringLiteral("临时")}},
                               {{QStringLiteral("员工帐号"), QStringLiteral("admin")}}).isValid());
        // the outer unit is dropped: the view edit inside it goes too
    }
    // No 员工表 row carries the name, so dropping the unit undid the write on the table behind the
    // view.
    QCOMPARE(countRows(db.raw(), QStringLiteral("员工表"), QStringLiteral("姓名 = '临时'")), 0);
}

void TestData::lazyGridDoesNotBlockACommitElsewhere_data()
{
    QTest::addColumn<DataSource::Access>("access");
    QTest::newRow("read-write source") << DataSource::Access::ReadWrite;
    QTest::newRow("read-only source") << DataSource::Access::ReadOnly;
}

void TestData::lazyGridDoesNotBlockACommitElsewhere()
{
    QFETCH(DataSource::Access, access);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    {
        // 2000 rows go in through one raw transaction: enough that the grid cannot fetch them all
        // in its first block.
        QSqlDatabase raw = db.raw();
        QVERIFY(raw.transaction());
        for (int i = 0; i < 2000; ++i)
            QVERIFY(rows::addFeedback(raw, {.name = QStringLiteral("读者%1").arg(i), .text = QStringLiteral("意见")}));
        QVERIFY(raw.commit());
    }
    DataSource grid(access);
    QVERIFY(!grid.open().isValid());
    GridModel *model = grid.model();
    grid.setTable(QStringLiteral("客户反馈"));
    QVERIFY(!grid.refresh().isValid());
    QCOMPARE(sourceRows(grid), 2000);
    // rowCount counts only fetched rows, so a count under 2000 means the grid still has rows left
    // to read.
    QVERIFY2(model->rowCount() < 2000, "the grid model fetches its rows lazily");
    QVERIFY(model->canFetchMore());

    DataSource writer;
    QVERIFY(!writer.open().isValid());
    // The writer's unit, on another DataSource, must commit within two seconds while the grid is
    // only part way through its rows.
    QElapsedTimer timer;
    timer.start();
    {
        Transaction unit(writer.database());
        QVERIFY2(unit.isActive(), qPrintable(unit.error().text()));
        QVERIFY(!writer.append(QStringLiteral("客户反馈"), {{QStringLiteral("姓名"), QStringLiteral("新")}}).isValid());
        const QSqlError committed = unit.commit();
        QVERIFY2(!committed.isValid(), qPrintable(committed.text()));
    }
    QVERIFY2(timer.elapsed() < 2000, "the commit waited for the grid's open read");

    // The grid goes on from its last row to the new one at the end.
    while (model->canFetchMore())
        model->fetchMore();
    // The 2000 old rows plus the one committed meanwhile.
    QCOMPARE(model->rowCount(), 2001);
}

// A list the user only browses reads through one read-only connection: its grid and its walker
// both, and nothing is written through it.
void TestData::readOnlySourceReadsOnOneConnectionAndWritesNothing()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G1"), .name = QStringLiteral("甲")});
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G2"), .name = QStringLiteral("乙")});
    // Connection names are counted before the source opens, so exactly one new connection serves
    // both the grid and the walker.
    const qsizetype before = QSqlDatabase::connectionNames().size();
    DataSource list(DataSource::Access::ReadOnly);
    GridModel *grid = list.model();
    QVERIFY(!list.open().isValid());
    list.setTable(QStringLiteral("供应商"));
    QVERIFY(!list.refresh().isValid());
    QCOMPARE(QSqlDatabase::connectionNames().size(), before + 1);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(sourceRows(list), 2);
    QCOMPARE(list.field(QStringLiteral("供应商")), QStringLiteral("甲"));
    list.moveNext();
    QCOMPARE(list.field(QStringLiteral("供应商")), QStringLiteral("乙"));

    // Each write through a read-only source fails; the group_concat afterwards shows that G1甲,G2乙
    // are unchanged.
    QVERIFY(list.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G3")}}).isValid());
    QVERIFY(list.update(QStringLiteral("供应商"), {{QStringLiteral("供应商"), QStringLiteral("丙")}},
                        {{QStringLiteral("供应商编号"), QStringLiteral("G1")}})
                .isValid());
    QVERIFY(list.removeCurrent().isValid());
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT group_concat(供应商编号 || 供应商, ',') FROM 供应商")),
             QVariant(QStringLiteral("G1甲,G2乙")));
}

void TestData::sourceThatHasReadRowsWritesAfterAnotherCommit()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G1"), .name = QStringLiteral("甲")});
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G2"), .name = QStringLiteral("乙")});
    DataSource reader;
    QVERIFY(!reader.open().isValid());
    reader.setTable(QStringLiteral("供应商"));
    GridModel *grid = reader.model();
    QVERIFY(!reader.refresh().isValid());
    QCOMPARE(reader.field(QStringLiteral("供应商")), QStringLiteral("甲"));
    QCOMPARE(grid->rowCount(), 2);

    DataSource other;
    QVERIFY(!other.open().isValid());
    QVERIFY(!other.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G3")},
                                                     {QStringLiteral("供应商"), QStringLiteral("丙")}}).isValid());

    // The reader holds no old snapshot: it writes, alone and in a unit.
    const QSqlError edited = reader.update(QStringLiteral("供应商"), {{QStringLiteral("电话"), QStringLiteral("1")}},
                                           {{QStringLiteral("供应商编号"), QStringLiteral("G1")}});
    QVERIFY2(!edited.isValid(), qPrintable(errorMessage(edited)));
    {
        Transaction unit(reader.database());
        QVERIFY2(unit.isActive(), qPrintable(errorMessage(unit.error())));
        QVERIFY(!reader.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G4")}}).isValid());
        const QSqlError committed = unit.commit();
        QVERIFY2(!committed.isValid(), qPrintable(errorMessage(committed)));
    }
    // Only G1 got 电话 = 1; the unit added G4 besides.
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商"), QStringLiteral("电话 = '1'")), 1);

    // A refresh shows what others committed, in the walker and in the grid.
    QVERIFY(!other.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G5")}}).isValid());
    // G1 to G5 give five rows after the refresh, and moveLast reaches the newest one.
    QVERIFY(!reader.refresh().isValid());
    QCOMPARE(sourceRows(reader), 5);
    QCOMPARE(grid->rowCount(), 5);
    reader.moveLast();
    QCOMPARE(reader.field(QStringLiteral("供应商编号")), QStringLiteral("G5"));
}

void TestData::keyedWriteHittingSeveralRowsChangesNothing_data()
{
    QTest::addColumn<bool>("removing");
    QTest::newRow("update") << false;
    QTest::newRow("remove") << true;
}

void TestData::keyedWriteHittingSeveralRowsChangesNothing()
{
    QFETCH(bool, removing);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The ledgers have no key: two sales can look alike.
    for (int i = 0; i < 2; ++i)
        rows::addSale(db.raw(), {.quantity = 1, .card = QStringLiteral("Guest"), .date = QStringLiteral("2026-1-1.")});
    DataSource source;
    QVERIFY(!source.open().isValid());
    // Both sales share 会员卡号 and 日期, so this key matches two rows, and the write must touch
    // neither.
    const Values key{{QStringLiteral("会员卡号"), QStringLiteral("Guest")}, {QStringLiteral("日期"), QStringLiteral("2026-1-1.")}};
    const QSqlError error = removing ? source.remove(QStringLiteral("售书记录"), key)
                                     : source.update(QStringLiteral("售书记录"), {{QStringLiteral("数量"), 9}}, key);
    QVERIFY(error.isValid());
    QCOMPARE(errorMessage(error), severalRowsMessage());
    // Both rows still have 数量 1, so nothing changed.
    QCOMPARE(countRows(db.raw(), QStringLiteral("售书记录"), QStringLiteral("数量 = 1")), 2);

    // A key that matches no row gives the vanished-row message instead.
    const QSqlError gone = source.remove(QStringLiteral("售书记录"), {{QStringLiteral("会员卡号"), QStringLiteral("nobody")}});
    QCOMPARE(errorMessage(gone), vanishedRowMessage());
}

void TestData::currentRowIsEditedAndRemovedByRowId()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // One 甲 row and two identical 乙 rows: only a rowid tells the 乙 rows apart.
    rows::addFeedback(db.raw(), {.name = QStringLiteral("甲"), .text = QStringLiteral("一")});
    for (int i = 0; i < 2; ++i)
        rows::addFeedback(db.raw(), {.name = QStringLiteral("乙"), .text = QStringLiteral("二")});
    DataSource source;
    QVERIFY(!source.open().isValid());
    source.setTable(QStringLiteral("客户反馈"));
    QVERIFY(!source.refresh().isValid());
    // Row 1 is the first 乙 row. Only it changes, so one row still reads 二.
    source.moveTo(1);
    QVERIFY(!source.updateCurrent({{QStringLiteral("反馈信息"), QStringLiteral("改")}}).isValid());
    QVERIFY(!source.rereadRow().isValid());
    QCOMPARE(source.field(QStringLiteral("反馈信息")), QStringLiteral("改"));   // read again
    QCOMPARE(countRows(db.raw(), QStringLiteral("客户反馈"), QStringLiteral("反馈信息 = '二'")), 1);
    // Removing by rowid deletes just that row, so three rows become two.
    QVERIFY(!source.removeCurrent().isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("客户反馈")), 2);
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(sourceRows(source), 2);

    // A view has no rowids: its rows are written by key.
    source.setTable(QStringLiteral("反馈信息"));
    QVERIFY(!source.refresh().isValid());
    // A row of a view has no currentRowId, so updateCurrent has no row to address and fails.
    QVERIFY(!source.currentRowId());
    QVERIFY(source.updateCurrent({{QStringLiteral("姓名"), QStringLiteral("x")}}).isValid());
}

void TestData::innerRollbackUndoesOnlyItsPart()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    {
        Transaction outer(source.database());
        // The first unit on a connection is the outer one; a unit started while it is active is
        // nested.
        QVERIFY(outer.isActive() && !outer.isNested());
        QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("外")}}).isValid());
        {
            Transaction inner(source.database());
            QVERIFY(inner.isActive() && inner.isNested());
            QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("内")}}).isValid());
            // dropped without commit: its part goes
        }
        {
            Transaction kept(source.database());
            QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("留")}}).isValid());
            QVERIFY(!kept.commit().isValid());
        }
        QVERIFY(!outer.commit().isValid());
    }
    // 外 and 留 survive the outer commit; 内 was undone alone when its inner unit was dropped.
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商"), QStringLiteral("供应商编号 IN ('外', '留')")), 2);
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商"), QStringLiteral("供应商编号 = '内'")), 0);
}

void TestData::reconnectingEndsAnOpenUnit()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    // stale begins on the first connection. open() again replaces that connection, and the checks
    // at the end show that 旧 is gone.
    Transaction stale(source.database());
    QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("旧")}}).isValid());
    QVERIFY(!source.open().isValid());
    {
        Transaction fresh(source.database());
        QVERIFY2(fresh.isActive() && !fresh.isNested(), "a unit on the new connection starts afresh");
        QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("新")}}).isValid());
        stale.rollback();   // must not touch the new connection's unit
        QVERIFY(!fresh.commit().isValid());
    }
    // Committing a unit whose connection has been replaced fails.
    QVERIFY(stale.commit().isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商"), QStringLiteral("供应商编号 = '新'")), 1);
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商"), QStringLiteral("供应商编号 = '旧'")), 0);
}

void TestData::gridOverAMillionRowsOpensWithoutReadingThem()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // A recursive CTE adds a million sales in one statement on the raw connection.
    exec(db.raw(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
        "INSERT INTO 售书记录 (数量, 会员卡号, 实收金额, 日期) SELECT 1, 'Guest', i, '2026-1-1.' FROM n"));
    DataSource sales;
    QVERIFY(!sales.open().isValid());
    sales.setTable(QStringLiteral("售书查询"));
    GridModel *grid = sales.model();
    QVERIFY(!sales.refresh().isValid());
    // The grid reads one block on refresh, and 1024 is the bound on what counts as its first rows.
    QVERIFY2(grid->rowCount() > 0 && grid->rowCount() <= 1024, "the grid reads its first rows only");
    QVERIFY(grid->canFetchMore());
    // The walker stands on the first row, whose 实收金额 is 1.
    QCOMPARE(sales.field(QStringLiteral("实收金额")), QStringLiteral("1"));
}

void TestData::gridModelShowsWhatTheQueryGives()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // 600 sales, where row i has 数量 i, a card M<i> only for odd i, 实收金额 i × 1.5, and day i % 28 +
    // 1. With 数量 > 1, the first row is i = 2, whose card is null, and the second is i = 3, with
    // card M3 and amount 4.5.
    exec(db.raw(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO 售书记录 (数量, 会员卡号, 实际打折, 实收金额, 日期) "
        "SELECT i, CASE WHEN i % 2 THEN 'M' || i END, 0.85, i * 1.5, '2026-1-' || (i % 28 + 1) || '.' FROM n"));
    DataSource source;
    QVERIFY(!source.open().isValid());
    // A null QVariant binds as NULL, so 备注 IS ? selects the rows whose 备注 is null.
    source.setSql(QStringLiteral("SELECT 数量, 会员卡号, 实收金额, 日期 FROM 售书记录 WHERE 数量 > ? AND 备注 IS ?"),
                  {qlonglong(1), QVariant()});
    GridModel *grid = source.model();
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->headerData(2, Qt::Horizontal).toString(), QStringLiteral("实收金额"));
    // 599 rows qualify, more than one block, so exactly FetchRows rows are there at first.
    QCOMPARE(grid->rowCount(), GridModel::FetchRows);
    QCOMPARE(grid->data(grid->index(0, 0)), QVariant(qlonglong(2)));
    QVERIFY(grid->data(grid->index(0, 1)).isNull());                      // a missing value
    QCOMPARE(grid->data(grid->index(1, 1)).toString(), QStringLiteral("M3"));
    QCOMPARE(grid->data(grid->index(0, 2)).toDouble(), 3.0);
    QCOMPARE(grid->data(grid->index(1, 2)).toDouble(), 4.5);
    // For i = 2, the day is 2 % 28 + 1 = 3, so the date reads 2026-1-3.
    QCOMPARE(grid->data(grid->index(0, 3)).toString(), QStringLiteral("2026-1-3."));
    QCOMPARE(source.field(QStringLiteral("会员卡号")), QString());            // the walker agrees

    // Through an index the rows come in the index's order, the same for the grid and the walker.
    DataSource byDate;
    QVERIFY(!byDate.open().isValid());
    byDate.setSql(QStringLiteral("SELECT 数量, 日期 FROM 售书记录 WHERE 日期 LIKE ?"), {QStringLiteral("2026-1-%")});
    GridModel *dated = byDate.model();
    QVERIFY(!byDate.refresh().isValid());
    // Rows across block boundaries are compared. The grid is fetched up to each row before the
    // walker moves there.
    for (int row : {0, 1, 200, 300}) {
        while (dated->rowCount() <= row && dated->canFetchMore())
            dated->fetchMore();
        byDate.moveTo(row);
        QCOMPARE(dated->data(dated->index(row, 0)).toString(), byDate.field(QStringLiteral("数量")));
    }
    while (dated->canFetchMore())
        dated->fetchMore();

    // Once the last row is read, the grid holds no snapshot: the journal can be emptied.
    while (grid->canFetchMore())
        grid->fetchMore();
    QCOMPARE(grid->rowCount(), 599);
    // A TRUNCATE checkpoint reports busy as 0 only when no reader still holds an older snapshot.
    QSqlQuery checkpoint(db.raw());
    QVERIFY(checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && checkpoint.next());
    QCOMPARE(checkpoint.value(0).toInt(), 0);   // not busy

    // A failed refresh empties the grid, and the error names the unknown column.
    source.setSql(QStringLiteral("SELECT nothing FROM 售书记录"));
    const QSqlError error = source.refresh();
    QVERIFY(error.isValid());
    QVERIFY2(errorMessage(error).contains(QStringLiteral("nothing")), qPrintable(errorMessage(error)));
    QCOMPARE(grid->rowCount(), 0);
}

void TestData::walkerMovesToTheLastOfManyRows()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // 20000 members, M1 to M20000, so moveLast must go across many blocks to row 19999.
    exec(db.raw(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO 会员表 (会员卡号, 姓名) SELECT 'M' || i, '会员' || i FROM n"));
    DataSource members;
    QVERIFY(!members.open().isValid());
    members.setSql(QStringLiteral("SELECT * FROM 会员表 WHERE 会员卡号 LIKE ?"), {QStringLiteral("M%")});
    QVERIFY(!members.refresh().isValid());
    QVERIFY(!members.bof() && !members.eof());
    members.moveLast();
    QCOMPARE(sourcePosition(members), 19999);
    QCOMPARE(members.field(QStringLiteral("会员卡号")), QStringLiteral("M20000"));
    members.moveNext();
    QVERIFY(members.eof());
    QCOMPARE(members.field(QStringLiteral("会员卡号")), QString());
    members.movePrevious();
    QCOMPARE(members.field(QStringLiteral("会员卡号")), QStringLiteral("M20000"));
    members.moveTo(128);   // the first row of the second block
    QCOMPARE(members.field(QStringLiteral("会员卡号")), QStringLiteral("M129"));
    members.moveFirst();
    members.movePrevious();
    QVERIFY(members.bof());

    members.setSql(QStringLiteral("SELECT * FROM 会员表 WHERE 会员卡号 = ?"), {QStringLiteral("nobody")});
    QVERIFY(!members.refresh().isValid());
    // An empty result leaves the walker at bof and eof together, and moves change nothing.
    QVERIFY(members.bof() && members.eof() && members.isEmpty());
    members.moveLast();
    members.moveFirst();
    QVERIFY(members.bof() && members.eof());
    QCOMPARE(sourceRows(members), 0);
}

void TestData::walkerStepsFromItsRowWhileOthersWrite_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("a table, by rowid") << "客户反馈";
    QTest::newRow("a view, by its key") << "反馈信息";
}

// The walker steps from the key of the row it shows: rows another connection deletes or adds
// meanwhile neither shift the rows it goes on to nor show one twice.
void TestData::walkerStepsFromItsRowWhileOthersWrite()
{
    QFETCH(QString, table);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // 300 feedback rows named 1 to 300, in the order they were added.
    exec(db.raw(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                  "INSERT INTO 客户反馈 (姓名) SELECT i FROM n"));
    const auto remove = [&](int n) {
        exec(db.raw(), QStringLiteral("DELETE FROM 客户反馈 WHERE 姓名 = ?"), {QString::number(n)});
    };
    DataSource source;
    QVERIFY(!source.open().isValid());
    source.setTable(table);
    QVERIFY(!source.refresh().isValid());
    const auto shown = [&] { return source.field(QStringLiteral("姓名")); };
    // 127 steps from the first row land on the row named 128.
    for (int n = 1; n < 128; ++n)
        source.moveNext();
    QCOMPARE(shown(), QStringLiteral("128"));

    // Row 5 is removed after the walker has passed it, and the next step still reaches 129.
    remove(5);
    source.moveNext();
    QCOMPARE(shown(), QStringLiteral("129"));
    // The row on show, 128, is deleted; a step back reaches 127 and a step forward again reaches
    // 129.
    remove(128);
    source.movePrevious();
    QCOMPARE(shown(), QStringLiteral("127"));
    source.moveNext();
    QCOMPARE(shown(), QStringLiteral("129"));

    // A row added after the refresh is still found by moveLast.
    rows::addFeedback(db.raw(), {.name = QStringLiteral("301")});
    source.moveLast();
    QCOMPARE(shown(), QStringLiteral("301"));
    source.moveNext();
    QVERIFY(source.eof());
    source.movePrevious();
    QCOMPARE(shown(), QStringLiteral("301"));
    source.movePrevious();
    QCOMPARE(shown(), QStringLiteral("300"));

    // With 1 deleted, moveFirst finds 2.
    remove(1);
    source.moveFirst();
    QCOMPARE(shown(), QStringLiteral("2"));
    source.movePrevious();
    QVERIFY(source.bof());
}

// A key whose columns may miss a value (which sorts first) is walked both ways in its order.
void TestData::walkerGoesBothWaysOverMissingKeyValues()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Nine rows whose a and b mix nulls, integers and a text. order is the engine's own ORDER BY
    // a, b, in which nulls come first.
    exec(db.raw(), QStringLiteral("CREATE TABLE 对 (a, b, n INTEGER)"));
    exec(db.raw(), QStringLiteral("INSERT INTO 对 VALUES (2, 1, 1), (NULL, 2, 2), (1, NULL, 3), (NULL, NULL, 4), "
                                  "(1, 2, 5), (2, NULL, 6), (NULL, 1, 7), ('x', NULL, 8), (1, 1, 9)"));
    const QString order = scalar(db.raw(), QStringLiteral("SELECT group_concat(n, ',') FROM (SELECT n FROM 对 ORDER BY a, b)"))
                              .toString();
    DataSource source;
    QVERIFY(!source.open().isValid());
    // Naming the columns qlsw_key_1 and qlsw_key_2 makes a and b the key the walker steps by.
    source.setSql(QStringLiteral("SELECT n, a AS qlsw_key_1, b AS qlsw_key_2 FROM 对"));
    QVERIFY(!source.refresh().isValid());

    QStringList forward;
    for (source.moveFirst(); !source.eof(); source.moveNext())
        forward << source.field(QStringLiteral("n"));
    QCOMPARE(forward.join(QLatin1Char(',')), order);
    QStringList back;
    for (source.moveLast(); !source.bof(); source.movePrevious())
        back.prepend(source.field(QStringLiteral("n")));
    QCOMPARE(back.join(QLatin1Char(',')), order);
}

void TestData::selectionsAndStatisticsUseTheirIndexes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("index");
    // Each row pairs a selection with the index that its plan must name.
    QTest::newRow("a member's purchases") << "SELECT * FROM 售书查询 WHERE 会员卡号 = ?" << QVariantList{"M1"} << "售书记录_会员卡号";
    QTest::newRow("a member's total") << "SELECT total(实收金额) FROM 售书记录 WHERE 会员卡号 = ?" << QVariantList{"M1"} << "售书记录_会员卡号";
    QTest::newRow("sales statistics") << "SELECT * FROM 售书统计" << QVariantList{} << "售书记录_图书编号";
    QTest::newRow("a month's totals") << "SELECT total(数量), total(实收金额) FROM 基本统计 WHERE 日期 LIKE ?" << QVariantList{"2026-11-%"} << "售书记录_日期";
    QTest::newRow("a day's totals") << "SELECT total(数量) FROM 基本统计 WHERE 日期 LIKE ?" << QVariantList{"2026-11-5."} << "售书记录_日期";
    QTest::newRow("a return's deliveries") << "SELECT 单价 FROM 进书记录 WHERE 图书编号 = ? AND 供应商编号 = ?" << QVariantList{"B1", "G1"} << "进书记录_图书编号";
    QTest::newRow("a category's titles") << "SELECT * FROM Book WHERE 图书分类号 = ?" << QVariantList{"C1"} << "Book_图书分类号";
}

void TestData::selectionsAndStatisticsUseTheirIndexes()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QString, index);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QString plan = planOf(db.raw(), sql, params);
    QVERIFY2(plan.contains(index), qPrintable(plan));
    // AUTOMATIC in a plan means the engine builds a temporary index. A SCAN of a ledger that ends
    // a plan line, or the whole plan, is a whole-table scan; a SCAN line with more words after it
    // is not matched.
    QVERIFY2(!plan.contains(QStringLiteral("AUTOMATIC")), qPrintable(plan));
    // No ledger is scanned whole (once per title or at all) where its index serves.
    for (const QString &ledger : {QStringLiteral("SCAN s"), QStringLiteral("SCAN 售书记录"), QStringLiteral("SCAN 进书记录")})
        QVERIFY2(!plan.contains(ledger + QLatin1Char('\n')) && !plan.endsWith(ledger), qPrintable(plan));
}

void TestData::noSideFilesAfterTheConnectionsClose()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QDir folder(QFileInfo(db.path()).absolutePath());
    QVERIFY(readOnlyLookup(QStringLiteral("SELECT * FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")}).ok);
    // After a read-only look-up closes, the database file is the only file in its folder: no -wal
    // or -shm is left.
    QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("QLSWDataBase.mdb")});
    {
        DataSource source;
        QVERIFY(!source.open().isValid());
        source.setTable(QStringLiteral("Book"));
        source.model();
        QVERIFY(!source.refresh().isValid());
        QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G")}}).isValid());
    }
    // The same holds after a read-write source with a grid and a write has been destroyed.
    QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("QLSWDataBase.mdb")});
    // A read-only connection writes nothing.
    const LookupResult write = readOnlyLookup(QStringLiteral("DELETE FROM 供应商 WHERE 供应商编号 = ? RETURNING 1"), {QStringLiteral("G")});
    // The DELETE with RETURNING reads like a query, yet the read-only look-up refuses it and the
    // one row G stays.
    QVERIFY(!write.ok);
    QCOMPARE(countRows(db.raw(), QStringLiteral("供应商")), 1);
}

void TestData::unwritableFolderIsNamed()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QString folder = QFileInfo(db.path()).absolutePath();
    // As root, a folder is always writable, so the check runs as nobody.
    const OrdinaryUser user(db.folder());
    QVERIFY2(user.isValid(), "root could not work as the user nobody");
    // Write permission is removed only around the look-up and given back at once, so the temporary
    // copy can be removed even when a check fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const bool writable = QFileInfo(folder).isWritable();
    const LookupResult found = readOnlyLookup(QStringLiteral("SELECT 1"), {});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Checked only after the permissions are back.
    QVERIFY2(!writable, "this user may still write the folder");
    QVERIFY(!found.ok);
    QVERIFY2(found.error.contains(QDir::toNativeSeparators(folder)), qPrintable(found.error));
}

void TestData::engineFailuresAreSaidInChinese_data()
{
    // code is the engine's result code, passed as the native error code; start is how the message
    // must begin.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("start");
    QTest::newRow("missing or unreadable") << "14" << "无法打开数据库文件";
    QTest::newRow("locked") << "5" << "数据库正被另一个程序使用";
    QTest::newRow("read-only") << "8" << "数据库是只读的";
    QTest::newRow("damaged") << "11" << "数据库文件已损坏";
    QTest::newRow("not a database") << "26" << "数据库文件已损坏";
    QTest::newRow("key refused") << "19" << "数据不符合数据库的规则";
    // Any other code gives the engine's words alone, which must still end the message.
    QTest::newRow("other") << "1" << "engine words";
}

void TestData::engineFailuresAreSaidInChinese()
{
    QFETCH(QString, code);
    QFETCH(QString, start);
    const QString text = errorMessage(QSqlError(QString(), QStringLiteral("engine words"), QSqlError::StatementError, code));
    QVERIFY2(text.startsWith(start), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("engine words")), qPrintable(text));
}

void TestData::passwordsHashAndVerify()
{
    const QString hashed = password::hash(QStringLiteral("秘密 'x\""));
    // Hashes are argon2id strings. Each hash is salted anew, so two hashes of the same password
    // differ.
    QVERIFY(hashed.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(!hashed.contains(QStringLiteral("秘密")));
    QVERIFY(password::verify(hashed, QStringLiteral("秘密 'x\"")));
    QVERIFY(!password::verify(hashed, QStringLiteral("秘密 'x")));
    // A stored text that is not a hash never verifies, even when it equals the password.
    QVERIFY(!password::verify(QStringLiteral("plain"), QStringLiteral("plain")));
    QVERIFY(!password::verify(QString(), QString()));
    QVERIFY(password::hash(QStringLiteral("a")) != password::hash(QStringLiteral("a")));
}

void TestData::gridsShowEveryRowOnce_data()
{
    QTest::addColumn<QString>("table");   // a table or view opened whole, or empty
    QTest::addColumn<QString>("sql");     // else an SQL text
    QTest::addColumn<QVariantList>("params");
    // Every view, and the member table, opened whole by name.
    for (const char *view : {"读者查询", "售书查询", "进书查询", "退货查询", "基本统计", "员工信息", "反馈信息",
                             "库存统计", "售书统计", "退货统计", "会员表"})
        QTest::newRow(view) << QString::fromUtf8(view) << QString() << QVariantList{};
    // Through an index, in another order than the ledger's.
    QTest::newRow("a member's purchases") << QString() << "SELECT * FROM 售书查询 WHERE 会员卡号 = ?"
                                          << QVariantList{"M1"};
    QTest::newRow("a month's sales") << QString() << "SELECT * FROM 基本统计 WHERE 日期 LIKE ?"
                                     << QVariantList{"2026-1-%"};
    QTest::newRow("a search") << QString() << "SELECT * FROM 读者查询 WHERE 书名 LIKE ?" << QVariantList{"%书%"};
    QTest::newRow("a table by SQL, without a key") << QString() << "SELECT 会员卡号, 姓名 FROM 会员表 WHERE 姓名 LIKE ?"
                                                   << QVariantList{"会员%"};
}

void TestData::gridsShowEveryRowOnce()
{
    QFETCH(QString, table);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // More rows than a block in every row set; the titles, cards and pairs interleave.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) ");
    rows::addCategory(db.raw(), {.number = QStringLiteral("C1"), .name = QStringLiteral("小说"), .parent = QStringLiteral("C1")});
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G1"), .name = QStringLiteral("甲")});
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G2"), .name = QStringLiteral("乙")});
    for (const QString &fill : {
             // Titles are numbered 701 - i, so their numbers run opposite to the order in which
             // they are added.
             numbers + "INSERT INTO Book (图书编号, 图书分类号, 书名, 定价, 库存量) SELECT 'B' || (701 - i), 'C1', '书' || i, i, i FROM n WHERE i <= 300",
             numbers + "INSERT INTO 会员表 (会员卡号, 姓名) SELECT 'M' || i, '会员' || i FROM n WHERE i <= 300",
             // More undated sales than a block: they come first in 基本统计's order.
             numbers + "INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实收金额, 日期) "
                       "SELECT 'B' || (401 + i % 300), 1, 'M' || (i % 2), 701 - i, "
                       "CASE WHEN i <= 400 THEN '2026-' || (i % 4 / 3 + 1) || '-' || (i % 3 + 1) || '.' END FROM n",
             numbers + "INSERT INTO 进书记录 (供应商编号, 图书编号, 数量, 单价) "
                       "SELECT CASE WHEN i % 50 THEN 'G' || (i % 2 + 1) END, 'B' || (401 + i % 300), i, 2 FROM n WHERE i <= 400",
             numbers + "INSERT INTO 退货记录 (供应商编号, 图书编号, 退货数量, 金额) SELECT 'G1', 'B' || (401 + i % 300), 1, i FROM n WHERE i <= 300",
             numbers + "INSERT INTO 员工表 (员工帐号, 姓名) SELECT 'E' || i, '员工' || i FROM n WHERE i <= 300",
             numbers + "INSERT INTO Admin (用户ID, 用户身份) SELECT 'E' || i, '售书员' FROM n WHERE i <= 300",
             numbers + "INSERT INTO 客户反馈 (姓名, 反馈信息) SELECT '读者' || i, '意见' FROM n WHERE i <= 300"})
        exec(db.raw(), fill);

    DataSource source;
    QVERIFY(!source.open().isValid());
    if (!table.isEmpty())
        source.setTable(table, blockStatementsOf(table));
    else
        source.setSql(sql, params);
    GridModel *grid = source.model();
    QVERIFY(!source.refresh().isValid());
    int columns = 0;
    // expected is read straight from the raw connection with the key columns removed. It must hold
    // more rows than FetchRows, so the grid reads several blocks.
    QStringList expected = rowTexts(db.raw(), table.isEmpty() ? sql : QStringLiteral("SELECT * FROM %1").arg(table),
                                    params, &columns);
    QVERIFY2(expected.size() > GridModel::FetchRows, qPrintable(expected.join(QLatin1Char('\n')).left(300)));
    const QStringList shown = gridTexts(grid);
    QCOMPARE(grid->columnCount(), columns);   // the key columns are not shown
    for (int c = 0; c < grid->columnCount(); ++c)
        QVERIFY(!isKeyColumn(grid->headerData(c, Qt::Horizontal).toString()));
    // Both sides are compared sorted, because the grid's order may differ from the plain SELECT;
    // duplicates still count.
    QStringList sortedShown = shown;
    sortedShown.sort();
    expected.sort();
    QCOMPARE(sortedShown, expected);

    // The walker steps through the rows in the order the grid shows them, and then past the end.
    QCOMPARE(sourceRows(source), int(shown.size()));
    // The walker's record must equal the grid's row at each position, in the grid's order.
    for (int r = 0; r < shown.size(); ++r) {
        if (r == 0)
            source.moveFirst();
        else
            source.moveNext();
        const QSqlRecord record = source.record();
        QCOMPARE(record.count(), columns);
        QVariantList values;
        for (int c = 0; c < record.count(); ++c)
            values << record.value(c);
        QCOMPARE(rowText(values), shown.at(r));
    }
    source.moveNext();
    QVERIFY(source.eof());
}

// 退货统计 is read a block at a time by statements of its own: the rows and sums of the whole view
// in its key order, whatever the size of a block, and a block costs its own pairs where the
// whole-view block computed the union of both ledgers.
void TestData::returnStatisticsReadsOneBlockAtATime_data()
{
    QTest::addColumn<int>("most");
    QTest::newRow("one pair a block") << 1;
    QTest::newRow("three pairs a block") << 3;
    QTest::newRow("a grid's block") << GridModel::FetchRows;
}

void TestData::returnStatisticsReadsOneBlockAtATime()
{
    QFETCH(int, most);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) ");
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G1"), .name = QStringLiteral("甲")});
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G2"), .name = QStringLiteral("乙")});
    rows::addSupplier(db.raw(), {.number = QStringLiteral("G3"), .name = QStringLiteral("丙")});
    rows::addTitle(db.raw(), {.number = QStringLiteral("B1"), .name = QStringLiteral("书一")});
    rows::addTitle(db.raw(), {.number = QStringLiteral("B2"), .name = QStringLiteral("书二")});
    rows::addTitle(db.raw(), {.number = QStringLiteral("B3"), .name = QStringLiteral("书三")});
    // 300 further titles, T1001 to T1300, for the bulk G3 pairs added below.
    exec(db.raw(), numbers + "INSERT INTO Book (图书编号, 书名) SELECT 'T' || (1000 + i), '书' || i FROM n");
    // Delivered only, both, returned only, and pairs without a supplier or a title.
    for (const rows::Delivery &delivery : {
             rows::Delivery{.supplier = "G1", .title = "B1", .quantity = 5}, {.supplier = "G1", .title = "B2", .quantity = 7},
             {.supplier = "G1", .title = "B2", .quantity = 1}, {.title = "B1", .quantity = 4},
             {.supplier = "G2", .quantity = 2}, {.quantity = 6}})
        rows::addDelivery(db.raw(), delivery);
    for (const rows::Return &ret : {
             rows::Return{.supplier = "G1", .title = "B2", .quantity = 2, .amount = 0.0049},
             {.supplier = "G1", .title = "B2", .quantity = 1, .amount = 0.0049},
             {.supplier = "G2", .title = "B3", .quantity = 1, .amount = 12.5}, {.title = "B1", .quantity = 1, .amount = 3},
             {.quantity = 2, .amount = 1}, {.supplier = "G2", .quantity = 1, .amount = 2}})
        rows::addReturn(db.raw(), ret);
    // Many more pairs of one supplier, delivered only.
    exec(db.raw(), numbers + "INSERT INTO 进书记录 (供应商编号, 图书编号, 数量) SELECT 'G3', 'T' || (1000 + i), i FROM n");
    const QString whole = QStringLiteral("SELECT * FROM 退货统计 ORDER BY qlsw_key_1, qlsw_key_2");
    const QStringList expected = rowTexts(db.raw(), whole, {});
    // 306 rows: 300 G3 pairs, and 6 pairs from the mixed deliveries and returns (G1-B1, G1-B2,
    // none-B1, G2-none, none-none, G2-B3).
    QCOMPARE(expected.size(), 306);
    // The B1 pair without a supplier: 4 delivered, 1 returned, and 3 as the last column.
    QVERIFY(expected.contains(rowText({QVariant(), QVariant(), QStringLiteral("B1"), QStringLiteral("书一"), 4, 1, 3})));

    // The native handle of the raw connection, so both readers and the progress handler work on
    // the same engine connection.
    sqlite3 *engine = engine::handleOf(db.raw());
    const BlockStatements blocks = sales::returnStatisticsBlocks();
    QVERIFY(!blocks.isEmpty());
    BlockReader reader;
    QVERIFY(!reader.prepare(engine, QStringLiteral("SELECT * FROM \"退货统计\""), {}, blocks).isValid());
    BlockReader wholeView;   // the generic block over the whole view
    QVERIFY(!wholeView.prepare(engine, QStringLiteral("SELECT * FROM \"退货统计\""), {}).isValid());

    // The engine's steps of a block of each reader, five blocks down.
    qint64 steps = 0;
    // The handler runs after each engine step and counts into steps; returning 0 lets the
    // statement go on.
    sqlite3_progress_handler(engine, 1, [](void *count) { return ++*static_cast<qint64 *>(count), 0; }, &steps);
    QStringList shown;
    QVariantList after;
    qint64 ownSteps = -1;
    for (int block = 0;; ++block) {
        BlockReader::Block rows;
        steps = 0;
        QVERIFY(!reader.readAfter(after, most, rows).isValid());
        // At the sixth block, both readers read the same rows after the same key, and the view's
        // own statements must cost under a tenth of the whole-view block's steps.
        if (block == 5) {
            ownSteps = steps;
            steps = 0;
            BlockReader::Block same;
            QVERIFY(!wholeView.readAfter(after, most, same).isValid());
            QCOMPARE(same.rows, rows.rows);
            QVERIFY2(ownSteps * 10 < steps, qPrintable(QStringLiteral("%1 against %2").arg(ownSteps).arg(steps)));
        }
        for (const QVariantList &row : std::as_const(rows.rows))
            shown << rowText(row);
        QVERIFY(rows.rows.size() <= most);
        // A block shorter than most is the last one.
        if (rows.rows.size() < most)
            break;
        // The next block starts after the key of the last row read.
        after = rows.keys.constLast();
    }
    sqlite3_progress_handler(engine, 0, nullptr, nullptr);
    reader.clear();
    wholeView.clear();
    QCOMPARE(shown, expected);
    // With blocks of 1 or 3 rows there is a sixth block, so its steps were measured.
    if (most < 10)
        QVERIFY(ownSteps > 0);
}

void TestData::gridGoesOnFromItsLastRowWhileOthersWrite_data()
{
    // The same two access modes as the lazy-grid test.
    lazyGridDoesNotBlockACommitElsewhere_data();
}

void TestData::gridGoesOnFromItsLastRowWhileOthersWrite()
{
    QFETCH(DataSource::Access, access);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    exec(db.raw(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO 售书记录 (数量, 会员卡号, 实收金额, 日期) SELECT 1, 'Guest', i, '2026-1-1.' FROM n"));
    DataSource sales(access);
    QVERIFY(!sales.open().isValid());
    sales.setTable(QStringLiteral("售书查询"));
    GridModel *grid = sales.model();
    QVERIFY(!sales.refresh().isValid());
    // 600 sales, of which the first block is fetched.
    QCOMPARE(grid->rowCount(), GridModel::FetchRows);
    const int amount = int(grid->columnNames().indexOf(QStringLiteral("实收金额")));
    QVERIFY(amount >= 0);

    // Another program removes rows already shown and rows not yet shown, and adds rows.
    exec(db.raw(), QStringLiteral("DELETE FROM 售书记录 WHERE 实收金额 <= 100 OR 实收金额 BETWEEN 300 AND 310"));
    // Amounts 1001 to 1005, added after the refresh; the DELETE above removed 1 to 100, already
    // shown, and 300 to 310, not yet shown.
    exec(db.raw(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 1005) "
        "INSERT INTO 售书记录 (数量, 会员卡号, 实收金额, 日期) SELECT 1, 'Guest', i, '2026-1-2.' FROM n"));
    while (grid->canFetchMore())
        grid->fetchMore();
    // The fetched block, amounts 1 to 256, stays as it was read, deleted rows included. Later
    // blocks continue after the last shown row, so they skip 300 to 310 and take in 1001 to 1005.
    QList<int> expected;
    for (int i = 1; i <= 1005; ++i)
        if (i <= 256 || (i <= 600 && (i < 300 || i > 310)) || i > 1000)
            expected << i;
    QList<int> shown;
    for (int r = 0; r < grid->rowCount(); ++r)
        shown << grid->data(grid->index(r, amount)).toInt();
    QCOMPARE(shown, expected);
}

void TestData::openGridLetsTheLogBeFolded()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    exec(db.raw(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO 售书记录 (数量, 会员卡号, 实收金额, 日期) SELECT 1, 'Guest', i, '2026-1-1.' FROM n"));
    // A grid with rows still to fetch, and a walker that has read a row, stay open.
    DataSource grid;
    QVERIFY(!grid.open().isValid());
    grid.setTable(QStringLiteral("售书查询"));
    GridModel *model = grid.model();
    QVERIFY(!grid.refresh().isValid());
    QVERIFY(model->canFetchMore());
    QCOMPARE(grid.field(QStringLiteral("实收金额")), QStringLiteral("1"));

    // Another program books sales, each in a unit of its own, far more than the log's limit.
    DataSource till;
    QVERIFY(!till.open().isValid());
    // Remarks of 12000 characters make each commit add a good deal to the -wal file.
    const QString remark(12000, QLatin1Char('x'));
    const QString wal = db.path() + QStringLiteral("-wal");
    qint64 largest = 0;
    // 400 separate commits while the grid keeps fetching; the largest -wal size seen must stay
    // under JournalLimitBytes plus 2 MiB.
    for (int i = 0; i < 400; ++i) {
        Transaction unit(till.database());
        QVERIFY(unit.isActive());
        QVERIFY(!till.append(QStringLiteral("售书记录"), {{QStringLiteral("数量"), 1},
                                                        {QStringLiteral("会员卡号"), QStringLiteral("Guest")},
                                                        {QStringLiteral("实收金额"), i},
                                                        {QStringLiteral("备注"), remark}}).isValid());
        QVERIFY(!unit.commit().isValid());
        if (i % 50 == 0)
            model->fetchMore();   // the grid goes on scrolling meanwhile
        largest = std::max(largest, QFileInfo(wal).size());
    }
    QVERIFY2(largest < JournalLimitBytes + 2 * 1024 * 1024, qPrintable(QString::number(largest)));
    QSqlQuery checkpoint(db.raw());
    QVERIFY(checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && checkpoint.next());
    QCOMPARE(checkpoint.value(0).toInt(), 0);   // not kept busy by the open grid
    QVERIFY(model->canFetchMore());
}

void TestData::notTheShopsDatabaseIsSaidSo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("an empty file") << "empty";
    QTest::newRow("another program's database") << "other";
}

void TestData::notTheShopsDatabaseIsSaidSo()
{
    QFETCH(QString, kind);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The copy is replaced by an empty file. For other, a table named notes then makes it a valid
    // database that is not the shop's.
    QVERIFY(QFile::remove(db.path()));
    QFile empty(db.path());
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    if (kind == QLatin1String("other")) {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(db.path());
        QVERIFY(other.open());
        exec(other, QStringLiteral("CREATE TABLE notes (text TEXT)"));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    // The size is kept to show that opening the file writes nothing into it.
    const qint64 size = QFileInfo(db.path()).size();
    // The message names the file with native separators.
    const QString named = QStringLiteral("“%1”不是本书店的数据库").arg(QDir::toNativeSeparators(db.path()));

    DataSource source;
    const QSqlError error = source.open();
    QVERIFY(error.isValid());
    QVERIFY(!source.isOpen());
    QVERIFY2(errorMessage(error).contains(named), qPrintable(errorMessage(error)));
    const LookupResult login = readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")});
    QVERIFY(!login.ok);
    QVERIFY2(login.error.contains(named), qPrintable(login.error));
    QCOMPARE(QFileInfo(db.path()).size(), size);   // nothing was written into it
}

void TestData::readOnlyFileShowsAnotherProgramsLaterRows_data()
{
    QTest::addColumn<DataSource::Access>("access");
    QTest::newRow("a window's source") << DataSource::Access::ReadWrite;
    QTest::newRow("a list's source") << DataSource::Access::ReadOnly;
}

// The file is marked read-only and another program, which may write it (root may, whatever the
// mode bits say; on a shared folder it is the owner's account), writes while this one reads.
void TestData::readOnlyFileShowsAnotherProgramsLaterRows()
{
    QFETCH(DataSource::Access, access);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Inserts the Book rows B<from> to B<to>, both limits bound.
    const QString titles = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                          "INSERT INTO Book (图书编号, 书名) SELECT 'B' || i, '书' || i FROM n");
    const QString other = uniqueConnectionName(QStringLiteral("another program"));
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
    writer.setDatabaseName(db.path());
    QVERIFY(writer.open());
    exec(writer, titles, {1, 2000});
    writer.close();   // the last connection folds its log in and removes it
    const QDir folder(QFileInfo(db.path()).absolutePath());
    const QStringList file{QStringLiteral("QLSWDataBase.mdb")};
    const QStringList sideFiles{QStringLiteral("QLSWDataBase.mdb"), QStringLiteral("QLSWDataBase.mdb-shm"),
                                QStringLiteral("QLSWDataBase.mdb-wal")};
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), file);
    QVERIFY(QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
    {
        DataSource source(access);
        QVERIFY(!source.open().isValid());
        source.setTable(QStringLiteral("Book"));
        GridModel *grid = source.model();
        QVERIFY(!source.refresh().isValid());
        QCOMPARE(sourceRows(source), 2000);
        QCOMPARE(gridTexts(grid).size(), 2000);

        QVERIFY(writer.open());
        // Deletes B1 to B1000 and adds B2001 to B6000, which leaves 5000 titles starting at B1001.
        exec(writer, QStringLiteral("DELETE FROM Book WHERE CAST(substr(图书编号, 2) AS INTEGER) <= 1000"));
        exec(writer, titles, {2001, 6000});
        QSqlQuery checkpoint(writer);
        QVERIFY(checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && checkpoint.next());
        QCOMPARE(checkpoint.value(0).toInt(), 0);   // not busy
        checkpoint.finish();

        QVERIFY(!source.refresh().isValid());
        QCOMPARE(sourceRows(source), 5000);
        QCOMPARE(source.field(QStringLiteral("图书编号")), QStringLiteral("B1001"));
        const QStringList rows = gridTexts(grid);
        QCOMPARE(rows.size(), 5000);
        const int number = int(grid->columnNames().indexOf(QStringLiteral("图书编号")));
        QCOMPARE(grid->data(grid->index(0, number)).toString(), QStringLiteral("B1001"));
        QCOMPARE(grid->data(grid->index(4999, number)).toString(), QStringLiteral("B6000"));
        QCOMPARE(readOnlyLookup(QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), {QStringLiteral("B6000")}).rows, 1);

        // A write through the read-only file is refused with the read-only message.
        const QSqlError refused = source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G")}});
        QVERIFY(refused.isValid());
        QVERIFY2(errorMessage(refused).startsWith(QStringLiteral("数据库是只读的")), qPrintable(errorMessage(refused)));
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), sideFiles);   // the engine sees other writers through them
        writer.close();
    }
    // A reader may neither fold the log back nor remove it: the side files stay, and they are whole.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), sideFiles);
    QVERIFY(writer.open());
    QCOMPARE(scalarText(writer, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(countRows(writer, QStringLiteral("Book")), 5000);
    writer.close();   // the next writer that closes last removes them
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), file);
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase(other);
}

void TestData::databaseFailuresAreLogged_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("said");
    QTest::newRow("a query that cannot run") << "refresh" << "no such column: missing_column";
    QTest::newRow("a look-up with a password bound") << "login" << "no such column: missing_column";
    QTest::newRow("a row gone before its edit") << "vanished" << vanishedRowMessage();
    QTest::newRow("a missing file") << "missing" << QStringLiteral("QLSWDataBase.mdb");
    // A unit's rollback, a savepoint's rollback and release, and a close that fail would leave
    // the connection with its writes and its write lock, locking the other tills out. Here the
    // engine has already undone the transaction (INSERT OR ROLLBACK), so that the unit's own
    // statements fail; and a statement left unfinalized keeps the connection from closing.
    QTest::newRow("a rollback") << "rollback" << "ROLLBACK [1] cannot rollback - no transaction is active";
    QTest::newRow("a savepoint's rollback") << "savepoint" << "ROLLBACK TO qlsw_unit_";
    QTest::newRow("a savepoint's release") << "savepoint" << "RELEASE qlsw_unit_";
    QTest::newRow("a connection that cannot be closed") << "close" << "unable to close due to unfinalized statements";
}

void TestData::databaseFailuresAreLogged()
{
    QFETCH(QString, failure);
    QFETCH(QString, said);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    // A bound value that must never show up in the log.
    const QString secret = QStringLiteral("口令-s3cret");
    logged().clear();
    // The guard puts the previous handler back however the test ends.
    const QtMessageHandler previous = qInstallMessageHandler(keepDatabaseLog);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    if (failure == QLatin1String("refresh")) {
        source.setSql(QStringLiteral("SELECT missing_column FROM 售书记录 WHERE 备注 = ?"), {secret});
        source.refresh();
    } else if (failure == QLatin1String("login")) {
        readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ? AND 用户密码 = ? AND missing_column = 1"),
                       {QStringLiteral("admin"), secret});
    } else if (failure == QLatin1String("vanished")) {
        source.update(QStringLiteral("供应商"), {{QStringLiteral("供应商"), secret}}, {{QStringLiteral("供应商编号"), QStringLiteral("none")}});
    } else if (failure == QLatin1String("rollback") || failure == QLatin1String("savepoint")) {
        Transaction unit(source.database());
        std::optional<Transaction> inner;
        if (failure == QLatin1String("savepoint"))
            inner.emplace(source.database());
        QSqlQuery refused(source.database());
        // INSERT OR ROLLBACK on the existing 用户ID makes the engine roll back the whole
        // transaction; autocommit being on afterwards shows it did. When the units are dropped,
        // their ROLLBACK, or ROLLBACK TO and RELEASE, fail and are logged.
        QVERIFY(!refused.exec(QStringLiteral("INSERT OR ROLLBACK INTO Admin (用户ID) VALUES ('admin')")));
        QVERIFY(sqlite3_get_autocommit(engine::handleOf(source.database())));
    } else if (failure == QLatin1String("close")) {
        const QString name = uniqueConnectionName(QStringLiteral("tst-close"));
        QVERIFY(!openDatabase(name, OpenMode::ReadOnly).isValid());
        sqlite3 *handle = engine::handleOf(QSqlDatabase::database(name, false));
        sqlite3_stmt *pending = nullptr;
        // A prepared statement left open keeps the engine from closing the connection, so
        // closeDatabase must log that failure.
        QCOMPARE(sqlite3_prepare_v2(handle, "SELECT 1", -1, &pending, nullptr), SQLITE_OK);
        closeDatabase(name);
        // The engine kept the connection open; the test closes it now.
        sqlite3_finalize(pending);
        QCOMPARE(sqlite3_close(handle), SQLITE_OK);
    } else {
        db.removeFile();
        source.open();
        db.restoreFile();
    }
    const QString log = logged().join(QLatin1Char('\n'));
    QVERIFY2(log.contains(said), qPrintable(log));
    QVERIFY2(!log.contains(secret), qPrintable(log));   // bound values are never written
}

void TestData::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");

    const std::optional<double> none;
    // The whole text must be one finite number, with blanks allowed only around it.
    QTest::newRow("empty") << "" << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("decimal") << "12.5" << std::optional<double>(12.5);
    QTest::newRow("whole") << "40" << std::optional<double>(40);
    QTest::newRow("negative") << "-3" << std::optional<double>(-3);
    QTest::newRow("exponent") << "1e3" << std::optional<double>(1000);
    QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
    QTest::newRow("blanks around") << " 7 " << std::optional<double>(7);
    QTest::newRow("decimal comma") << "12,5" << none;
    QTest::newRow("group separator") << "1,234" << none;
    QTest::newRow("two points") << "1.2.3" << none;
    QTest::newRow("trailing letters") << "12abc" << none;
    QTest::newRow("blank inside") << "1 2" << none;
    QTest::newRow("full-width digits") << "１２" << none;
    QTest::newRow("nan") << "nan" << none;
    QTest::newRow("inf") << "inf" << none;
    QTest::newRow("overflow") << "1e400" << none;
}

void TestData::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    const std::optional<double> got = data::parseNumber(text);
    QCOMPARE(got.has_value(), value.has_value());
    // The values are compared only when a number is expected.
    if (value)
        QCOMPARE(*got, *value);
}

void TestData::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<qint16>>("result");

    const std::optional<qint16> none;
    const auto some = [](int v) { return std::optional<qint16>(qint16(v)); };
    // Halves round to even. 32767.5 would round to 32768 and is refused; -32768.5 rounds to -32768
    // and is kept.
    QTest::newRow("2.5 to even") << 2.5 << some(2);
    QTest::newRow("3.5 to even") << 3.5 << some(4);
    QTest::newRow("0.5 to even") << 0.5 << some(0);
    QTest::newRow("-2.5 to even") << -2.5 << some(-2);
    QTest::newRow("-3.5 to even") << -3.5 << some(-4);
    QTest::newRow("2.4") << 2.4 << some(2);
    QTest::newRow("2.6") << 2.6 << some(3);
    QTest::newRow("-2.6") << -2.6 << some(-3);
    QTest::newRow("whole") << 7.0 << some(7);
    QTest::newRow("largest") << 32767.0 << some(32767);
    QTest::newRow("32767.4") << 32767.4 << some(32767);
    QTest::newRow("32767.5 rounds out") << 32767.5 << none;
    QTest::newRow("32768") << 32768.0 << none;
    QTest::newRow("smallest") << -32768.0 << some(-32768);
    QTest::newRow("-32768.4") << -32768.4 << some(-32768);
    QTest::newRow("-32768.5 to even stays") << -32768.5 << some(-32768);
    QTest::newRow("-32768.6") << -32768.6 << none;
    QTest::newRow("huge") << 1e300 << none;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << none;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << none;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << none;
}

void TestData::toInt16()
{
    QFETCH(double, value);
    QFETCH(std::optional<qint16>, result);
    QCOMPARE(data::toInt16(value), result);
}

void TestData::toInt16Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint16>>("result");

    const std::optional<qint16> none;
    QTest::newRow("whole") << "25" << std::optional<qint16>(25);
    // The text is parsed first and then rounded, so 4.5 becomes 4.
    QTest::newRow("half to even") << "4.5" << std::optional<qint16>(4);
    QTest::newRow("too large") << "40000" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("not a number") << "十" << none;
    QTest::newRow("decimal comma") << "2,5" << none;
}

void TestData::toInt16Text()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint16>, result);
    QCOMPARE(data::toInt16(text), result);
}

void TestData::saleDateTextHasNoLeadingZeros_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("text");
    // Month and day are written without zero padding and followed by a period.
    QTest::newRow("5 March") << QDate(2003, 3, 5) << QStringLiteral("2003-3-5.");
    QTest::newRow("30 March") << QDate(2003, 3, 30) << QStringLiteral("2003-3-30.");
    QTest::newRow("16 December") << QDate(2026, 12, 16) << QStringLiteral("2026-12-16.");
}

void TestData::saleDateTextHasNoLeadingZeros()
{
    QFETCH(QDate, day);
    QFETCH(QString, text);
    QCOMPARE(data::saleDateText(day), text);
}

void TestData::quantityIsAWholeNumberFromOneTo32767_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("quantity");   // 0: refused
    QTest::newRow("1") << QStringLiteral("1") << 1;
    QTest::newRow("32767") << QStringLiteral("32767") << 32767;
    // Leading zeros are allowed, even past five characters; signs, decimals, exponents, blanks and
    // full-width digits are not.
    QTest::newRow("leading zero") << QStringLiteral("03") << 3;
    QTest::newRow("leading zeros beyond five characters") << QStringLiteral("0000003") << 3;
    QTest::newRow("six digits") << QStringLiteral("100000") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("-2") << QStringLiteral("-2") << 0;
    QTest::newRow("2.5") << QStringLiteral("2.5") << 0;
    QTest::newRow("1e3") << QStringLiteral("1e3") << 0;
    QTest::newRow("abc") << QStringLiteral("abc") << 0;
    QTest::newRow("blank before") << QStringLiteral(" 3") << 0;
    QTest::newRow("32768") << QStringLiteral("32768") << 0;
    QTest::newRow("full-width digit") << QStringLiteral("３") << 0;
}

void TestData::quantityIsAWholeNumberFromOneTo32767()
{
    QFETCH(QString, text);
    QFETCH(int, quantity);
    // value_or(0) lets 0 stand for a refused text.
    QCOMPARE(data::parseQuantity(text).value_or(0), quantity);
}

// The limits are written from the constants that hold them, in digits.
void TestData::refusedBookingNamesItsLimits()
{
    QCOMPARE(data::refusedBookingMessage(),
             QStringLiteral("数量须在 1 与 32767 之间，金额、价格和折扣须是小于 100000000000 的非负数，金额和价格至多四位小数，无法入帐。"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
