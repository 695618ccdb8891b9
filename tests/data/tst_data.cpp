#include "TestDatabase.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/Lookup.h"
#include "data/Password.h"
#include "data/ProgramFolder.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QtTest>

using namespace data;

namespace {
int countRows(QSqlDatabase db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const auto &p : params)
        q.addBindValue(p);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}
} // namespace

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
    void editThroughEmployeeViewLandsInTable();
    void appendThroughFeedbackViewLandsInTable();
    void unitOfWorkThatFailsHalfWayLeavesNoRows();
    void nestedUnitJoinsTheOuterOne();
    void lazyGridDoesNotBlockACommitElsewhere();
    void passwordsHashAndVerify();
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
    setProgramFolderOverride(folder);
    QCOMPARE(databasePath(), path);
    setProgramFolderOverride(QString());
    QCOMPARE(databasePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/DataBase/QLSWDataBase.mdb"));
}

void TestData::missingFileIsAnErrorAndNoFileAppears()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    db.removeFile();

    DataSource source;
    const QSqlError error = source.open();
    QVERIFY(error.isValid());
    QVERIFY(!errorMessage(error).isEmpty());
    QVERIFY(!source.isOpen());

    const LookupResult lookup = readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")});
    QVERIFY(!lookup.ok);
    QVERIFY(!lookup.error.isEmpty());
    QVERIFY2(!QFile::exists(db.path()), "opening a missing database must not create it");

    db.restoreFile();
    QVERIFY(!source.open().isValid());
    QVERIFY(readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")}).ok);
}

void TestData::lookupMatchesQueryCharactersLiterally_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("rows");
    QTest::newRow("double quote") << "a\"b" << "a\"b" << 1;
    QTest::newRow("single quote") << "o'neil" << "o'neil" << 1;
    QTest::newRow("quote injection") << "x" << "x' OR '1'='1" << 0;
    QTest::newRow("percent is no wildcard") << "50%off" << "50%" << 0;
    QTest::newRow("percent itself") << "50%off" << "50%off" << 1;
    QTest::newRow("underscore is no wildcard") << "a_c" << "abc" << 0;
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
    QSqlQuery insert(db.raw());
    insert.prepare(QStringLiteral("INSERT INTO Admin (用户ID, 用户密码, 用户身份) VALUES (?, ?, ?)"));
    insert.addBindValue(stored);
    insert.addBindValue(QStringLiteral("-"));
    insert.addBindValue(QStringLiteral("会员"));
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));

    const LookupResult r = readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {asked});
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows, rows);
}

void TestData::lookupCountsAndKeepsTheFirstRow()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const LookupResult r = readOnlyLookup(QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {QStringLiteral("admin")});
    QVERIFY(r.ok);
    QCOMPARE(r.rows, 1);
    QCOMPARE(r.first.value(QStringLiteral("用户身份")).toString(), QStringLiteral("经理"));

    const LookupResult all = readOnlyLookup(QStringLiteral("SELECT 会员级别 FROM 会员政策"), {});
    QCOMPARE(all.rows, 5);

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
    QCOMPARE(source.rowCount(), 5);
    QVERIFY(!source.bof() && !source.eof());
    const QString first = source.field(QStringLiteral("会员级别"));
    QVERIFY(!first.isEmpty());

    source.movePrevious();
    QVERIFY(source.bof());
    QCOMPARE(source.field(QStringLiteral("会员级别")), QString());
    source.moveLast();
    const QString last = source.field(QStringLiteral("会员级别"));
    QVERIFY(last != first);
    source.moveNext();
    QVERIFY(source.eof());
    source.movePrevious();
    QCOMPARE(source.field(QStringLiteral("会员级别")), last);
    source.moveFirst();
    QCOMPARE(source.field(QStringLiteral("会员级别")), first);
    QCOMPARE(source.field(QStringLiteral("no such column")), QString());

    source.setTable(QStringLiteral("售书记录"));
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(source.rowCount(), 0);
    QVERIFY(source.bof() && source.eof());

    source.setTable(QStringLiteral("没有这个表"));
    QVERIFY(source.refresh().isValid());
    QCOMPARE(source.rowCount(), 0);
}

void TestData::sourceReadsMissingValuesAsEmpty()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    QVERIFY(QSqlQuery(db.raw()).exec(QStringLiteral("INSERT INTO 供应商 (供应商编号, 供应商) VALUES ('G1', '新华')")));
    DataSource source;
    QVERIFY(!source.open().isValid());
    source.setSql(QStringLiteral("SELECT * FROM 供应商 WHERE 供应商编号 = ?"), {QStringLiteral("G1")});
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(source.rowCount(), 1);
    QCOMPARE(source.field(QStringLiteral("供应商")), QStringLiteral("新华"));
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
    QCOMPARE(source.rowCount(), 0);

    source.setSql(QStringLiteral("SELECT * FROM 会员政策 WHERE 会员级别 LIKE ?"), {QStringLiteral("★★%")});
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(source.model()->rowCount(), 4);
    QCOMPARE(source.model()->record().indexOf(QStringLiteral("打折")) >= 0, true);
}

void TestData::editsAndDeletesTargetOneRowByKey()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    QVERIFY(!source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")},
                                                       {QStringLiteral("供应商"), QStringLiteral("书商")}}).isValid());
    QVERIFY(!source.update(QStringLiteral("供应商"), {{QStringLiteral("电话"), QStringLiteral("123")}},
                           {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}}).isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 供应商 WHERE 电话 = '123'")), 1);

    const QSqlError vanished = source.update(QStringLiteral("供应商"), {{QStringLiteral("电话"), QStringLiteral("9")}},
                                             {{QStringLiteral("供应商编号"), QStringLiteral("G2")}});
    QVERIFY(vanished.isValid());
    QCOMPARE(errorMessage(vanished), vanishedRowMessage());

    const QSqlError duplicate = source.append(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}});
    QVERIFY(duplicate.isValid());

    QVERIFY(!source.remove(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}}).isValid());
    QVERIFY(source.remove(QStringLiteral("供应商"), {{QStringLiteral("供应商编号"), QStringLiteral("G'1")}}).isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 供应商")), 0);
}

void TestData::editThroughEmployeeViewLandsInTable()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    QVERIFY(!source.update(QStringLiteral("员工信息"),
                           {{QStringLiteral("姓名"), QStringLiteral("王经理")}, {QStringLiteral("手机"), QString(QLatin1String(""))}},
                           {{QStringLiteral("员工帐号"), QStringLiteral("admin")}}).isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 员工表 WHERE 员工帐号 = 'admin' AND 姓名 = '王经理' AND 手机 = ''")), 1);
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM Admin WHERE 用户ID = 'admin' AND 用户身份 = '经理'")), 1);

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
    const QString longText(600, QChar(u'书'));
    QVERIFY(!source.append(QStringLiteral("反馈信息"), {{QStringLiteral("姓名"), QStringLiteral("读者")},
                                                         {QStringLiteral("身份"), QStringLiteral("游客")},
                                                         {QStringLiteral("反馈信息"), longText},
                                                         {QStringLiteral("反馈日期"), QStringLiteral("2026-12-16 10:00:00")}}).isValid());
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 客户反馈 WHERE 姓名 = '读者' AND 反馈信息 = ?"), {longText}), 1);
    source.setTable(QStringLiteral("反馈信息"));
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(source.rowCount(), 1);
    QCOMPARE(source.field(QStringLiteral("反馈信息")), longText);
}

void TestData::unitOfWorkThatFailsHalfWayLeavesNoRows()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const int members = countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 会员表"));
    DataSource source;
    QVERIFY(!source.open().isValid());
    {
        // A member whose card equals the manager's account: the profile row goes in, the login
        // is refused by Admin's key, and the unit leaves neither.
        Transaction unit(source);
        QVERIFY(unit.isActive());
        QVERIFY(!source.append(QStringLiteral("会员表"), {{QStringLiteral("会员卡号"), QStringLiteral("admin")},
                                                          {QStringLiteral("会员等级"), QStringLiteral("☆☆☆☆☆")}}).isValid());
        QVERIFY(source.append(QStringLiteral("Admin"), {{QStringLiteral("用户ID"), QStringLiteral("admin")},
                                                         {QStringLiteral("用户密码"), QStringLiteral("x")},
                                                         {QStringLiteral("用户身份"), QStringLiteral("会员")}}).isValid());
    }
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 会员表")), members);

    {
        Transaction unit(source);
        QVERIFY(!source.append(QStringLiteral("会员表"), {{QStringLiteral("会员卡号"), QStringLiteral("M1")}}).isValid());
        QVERIFY(!source.append(QStringLiteral("Admin"), {{QStringLiteral("用户ID"), QStringLiteral("M1")}}).isValid());
        QVERIFY(!unit.commit().isValid());
    }
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 会员表")), members + 1);
}

void TestData::nestedUnitJoinsTheOuterOne()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    DataSource source;
    QVERIFY(!source.open().isValid());
    {
        Transaction outer(source);
        QVERIFY(!source.update(QStringLiteral("员工信息"), {{QStringLiteral("姓名"), QStringLiteral("临时")}},
                               {{QStringLiteral("员工帐号"), QStringLiteral("admin")}}).isValid());
        // the outer unit is dropped: the view edit inside it goes too
    }
    QCOMPARE(countRows(db.raw(), QStringLiteral("SELECT count(*) FROM 员工表 WHERE 姓名 = '临时'")), 0);
}

void TestData::lazyGridDoesNotBlockACommitElsewhere()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    {
        QSqlDatabase raw = db.raw();
        QVERIFY(raw.transaction());
        QSqlQuery q(raw);
        q.prepare(QStringLiteral("INSERT INTO 客户反馈 (姓名, 反馈信息) VALUES (?, ?)"));
        for (int i = 0; i < 2000; ++i) {
            q.addBindValue(QStringLiteral("读者%1").arg(i));
            q.addBindValue(QStringLiteral("意见"));
            QVERIFY(q.exec());
        }
        QVERIFY(raw.commit());
    }
    DataSource grid;
    QVERIFY(!grid.open().isValid());
    QSqlQueryModel *model = grid.model();
    grid.setTable(QStringLiteral("客户反馈"));
    QVERIFY(!grid.refresh().isValid());
    QCOMPARE(grid.rowCount(), 2000);
    QVERIFY2(model->rowCount() < 2000, "the grid model fetches its rows lazily");
    QVERIFY(model->canFetchMore());

    DataSource writer;
    QVERIFY(!writer.open().isValid());
    QElapsedTimer timer;
    timer.start();
    {
        Transaction unit(writer);
        QVERIFY2(unit.isActive(), qPrintable(unit.error().text()));
        QVERIFY(!writer.append(QStringLiteral("客户反馈"), {{QStringLiteral("姓名"), QStringLiteral("新")}}).isValid());
        const QSqlError committed = unit.commit();
        QVERIFY2(!committed.isValid(), qPrintable(committed.text()));
    }
    QVERIFY2(timer.elapsed() < 2000, "the commit waited for the grid's open read");
}

void TestData::passwordsHashAndVerify()
{
    const QString hashed = password::hash(QStringLiteral("秘密 'x\""));
    QVERIFY(hashed.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(!hashed.contains(QStringLiteral("秘密")));
    QVERIFY(password::verify(hashed, QStringLiteral("秘密 'x\"")));
    QVERIFY(!password::verify(hashed, QStringLiteral("秘密 'x")));
    QVERIFY(!password::verify(QStringLiteral("plain"), QStringLiteral("plain")));
    QVERIFY(!password::verify(QString(), QString()));
    QVERIFY(password::hash(QStringLiteral("a")) != password::hash(QStringLiteral("a")));
}

QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
