/*
 * Qt Test cases for ui::RecordBrowser working over a data::DataSource on a TestDatabase, judged by
 * how often its showRow signal fires, which row the source holds afterwards, and the
 * first/up/next/last flags from buttons(). The helpers create a table of numbered rows and open
 * the source on it. Each test then either calls the browser's steps directly or clicks
 * QPushButtons wired by ui::connectBrowserButtons. Other cases check that ui::showFields and
 * ui::showSex fill widgets from the current row, that reaching the last of 20000 rows stays under
 * a second, that steps go on from the member shown while other SQL writes change the table, and
 * that a read failing through FailingDisk raises one message and changes nothing.
 */
#include "FailingDisk.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"

#include "data/DataSource.h"
#include "ui/RecordBrowser.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Rows 1..count in a table of their own, each with its number and a sex text.
void fillRows(QSqlDatabase db, int count)
{
    QSqlQuery q(db);
    // The table name and its columns are Chinese identifiers, and every test that calls openRows
    // relies on the name 行.
    QVERIFY2(q.exec(QStringLiteral("CREATE TABLE 行 (n INTEGER, 性别 TEXT, 备注 TEXT)")),
             qPrintable(q.lastError().text()));
    // All inserts share one transaction, so the 20000-row fill in lastOfManyRows commits once
    // instead of once per row.
    QVERIFY(db.transaction());
    q.prepare(QStringLiteral("INSERT INTO 行 (n, 性别, 备注) VALUES (?, ?, ?)"));
    for (int n = 1; n <= count; ++n) {
        q.addBindValue(n);
        // Odd n gets 男 and even n gets 女, so row 1 is 男 and row 2 is 女.
        q.addBindValue(n % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        // Row 2 gets a NULL note; every other row gets 第n行, for example 第3行.
        q.addBindValue(n == 2 ? QVariant() : QVariant(QStringLiteral("第%1行").arg(n)));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(db.commit());
}

void openRows(data::DataSource &source)
{
    // open() and refresh() return an error value, and an invalid one means success.
    QVERIFY(!source.open().isValid());
    source.setTable(QStringLiteral("行"));
    QVERIFY(!source.refresh().isValid());
}

// "F", "U", "N", "L" for the enabled buttons, "-" for a disabled one.
QString states(const ui::BrowserButtons &b)
{
    // For example, with first and up off and next and last on, this gives "--NL".
    return QString() + (b.first ? 'F' : '-') + (b.up ? 'U' : '-') + (b.next ? 'N' : '-') + (b.last ? 'L' : '-');
}

} // namespace

// Each slot with a _data twin runs once per row that the twin adds.
class TestRecordBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walk_data();
    void walk();
    void buttonsFollowTheBrowser();
    void showsFields_data();
    void showsFields();
    void lastOfManyRows();
    void stepsFromTheMemberShownWhileOthersWrite_data();
    void stepsFromTheMemberShownWhileOthersWrite();
    void aStepThatCannotReadKeepsTheRowShown_data();
    void aStepThatCannotReadKeepsTheRowShown();
};

void TestRecordBrowser::walk_data()
{
    QTest::addColumn<int>("rows");
    // Unknown letters are ignored by the switch in walk.
    QTest::addColumn<QString>("steps");      // A activate, F first, U up, N next, L last
    QTest::addColumn<int>("shownRow");       // n of the row shown last, 0 for none
    QTest::addColumn<int>("shows");          // how often a row was shown
    QTest::addColumn<QString>("buttons");

    // Before activation nothing is shown and all four buttons are on. An empty source leaves them
    // that way whatever is pressed.
    QTest::newRow("opened, before activation") << 3 << "" << 0 << 0 << "FUNL";
    QTest::newRow("activate with rows") << 3 << "A" << 1 << 1 << "--NL";
    QTest::newRow("activate, empty source") << 0 << "A" << 0 << 0 << "FUNL";
    QTest::newRow("every button, empty source") << 0 << "FLNU" << 0 << 0 << "FUNL";
    // Stepping past the end emits showRow again for the same row and turns next and last off, so
    // one row pressed A, N counts 2 shows.
    QTest::newRow("one row: next past the end") << 1 << "AN" << 1 << 2 << "FU--";
    QTest::newRow("one row: then up past the start") << 1 << "ANU" << 1 << 3 << "--NL";
    // Landing on the last row keeps next on. Only the following step, which finds nothing further,
    // turns next and last off.
    QTest::newRow("next onto the last row keeps next") << 3 << "ANN" << 3 << 3 << "FUNL";
    QTest::newRow("next past the last row") << 3 << "ANNN" << 3 << 4 << "FU--";
    // next() is called directly, not through a button, so it still runs while next is off. It
    // shows row 3 a fifth time.
    QTest::newRow("next on the last row shows it again") << 3 << "ANNNN" << 3 << 5 << "FU--";
    QTest::newRow("last") << 3 << "AL" << 3 << 2 << "FU--";
    QTest::newRow("last then up") << 3 << "ALU" << 2 << 3 << "FUNL";
    QTest::newRow("up onto the first row keeps up") << 3 << "ALUU" << 1 << 4 << "FUNL";
    QTest::newRow("up past the first row") << 3 << "ALUUU" << 1 << 5 << "--NL";
    QTest::newRow("up onto a row keeps first and up") << 3 << "ANNNU" << 2 << 5 << "FUNL";
    QTest::newRow("next onto a row keeps next and last") << 3 << "ALFN" << 2 << 4 << "FUNL";
    QTest::newRow("first from the middle") << 3 << "ANF" << 1 << 3 << "--NL";
    // up() before activate() still shows row 1 and turns first and up off, as at the start.
    QTest::newRow("up on the first row before moving") << 3 << "U" << 1 << 1 << "--NL";
}

void TestRecordBrowser::walk()
{
    QFETCH(int, rows);
    QFETCH(QString, steps);
    QFETCH(int, shownRow);
    QFETCH(int, shows);
    QFETCH(QString, buttons);

    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    fillRows(db.raw(), rows);

    data::DataSource source;
    openRows(source);

    ui::RecordBrowser browser(source);
    int shown = 0;
    int lastShown = 0;
    // Each showRow is counted, and n is read from the source's current row at that moment.
    connect(&browser, &ui::RecordBrowser::showRow, this, [&] {
        ++shown;
        lastShown = source.field(QStringLiteral("n")).toInt();
    });
    for (QChar step : steps) {
        switch (step.toLatin1()) {
        case 'A': browser.activate(); break;
        case 'F': browser.first(); break;
        case 'U': browser.up(); break;
        case 'N': browser.next(); break;
        case 'L': browser.last(); break;
        }
    }
    QCOMPARE(lastShown, shownRow);
    QCOMPARE(shown, shows);
    QCOMPARE(states(browser.buttons()), buttons);
}

void TestRecordBrowser::buttonsFollowTheBrowser()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    fillRows(db.raw(), 2);
    data::DataSource source;
    openRows(source);

    ui::RecordBrowser browser(source);
    QPushButton first, up, next, last;
    // From here on the buttons' enabled state is set by the browser, and clicks reach it only
    // through this wiring.
    ui::connectBrowserButtons(browser, &first, &up, &next, &last);
    auto enabled = [&] {
        return QString() + (first.isEnabled() ? 'F' : '-') + (up.isEnabled() ? 'U' : '-')
               + (next.isEnabled() ? 'N' : '-') + (last.isEnabled() ? 'L' : '-');
    };
    QCOMPARE(enabled(), QStringLiteral("FUNL"));
    QCOMPARE(browser.activate(), ui::RecordBrowser::Activation::Shown);
    QCOMPARE(enabled(), QStringLiteral("--NL"));
    last.click();
    QCOMPARE(enabled(), QStringLiteral("FU--"));
    QCOMPARE(source.field(QStringLiteral("n")), QStringLiteral("2"));
    up.click();
    QCOMPARE(enabled(), QStringLiteral("FUNL"));
    QCOMPARE(source.field(QStringLiteral("n")), QStringLiteral("1"));
    // click() on a disabled QPushButton does nothing, so up is switched on before this press.
    // Pressing up on row 1 goes past the first row, keeps row 1 and turns first and up off.
    up.setEnabled(true);
    up.click();
    QCOMPARE(enabled(), QStringLiteral("--NL"));
    next.click();
    next.click();
    QCOMPARE(enabled(), QStringLiteral("FU--"));
    // reset() returns all four buttons to on, as before activation.
    browser.reset();
    QCOMPARE(enabled(), QStringLiteral("FUNL"));
}

void TestRecordBrowser::showsFields_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QVariant>("note");
    QTest::addColumn<bool>("man");
    QTest::addColumn<QString>("shown");

    QTest::newRow("男") << "男" << QVariant(QStringLiteral("备")) << true << "备";
    QTest::newRow("女") << "女" << QVariant(QStringLiteral("备")) << false << "备";
    // Only the exact text 男 checks the man button. Empty text and 男 followed by a blank both check
    // the woman button.
    QTest::newRow("empty sex") << "" << QVariant(QStringLiteral("备")) << false << "备";
    QTest::newRow("other sex, blank after 男") << "男 " << QVariant(QStringLiteral("备")) << false << "备";
    // A NULL sex checks the woman button, and a NULL note clears the box rather than keeping its
    // earlier text.
    QTest::newRow("missing values") << QString() << QVariant() << false << "";
}

void TestRecordBrowser::showsFields()
{
    QFETCH(QString, sex);
    QFETCH(QVariant, note);
    QFETCH(bool, man);
    QFETCH(QString, shown);

    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    QSqlQuery q(db.raw());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE 行 (性别 TEXT, 备注 TEXT, 日期 TEXT)")));
    q.prepare(QStringLiteral("INSERT INTO 行 VALUES (?, ?, '2026-03-04 05:06:07')"));
    q.addBindValue(sex.isNull() ? QVariant() : QVariant(sex));
    q.addBindValue(note);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

    data::DataSource source;
    openRows(source);

    QLineEdit noteBox, dateBox;
    // Text set beforehand shows that showFields overwrites the box even when the value is NULL.
    noteBox.setText(QStringLiteral("之前的文字"));
    QWidget group;
    // Both radio buttons share one parent, so checking one unchecks the other. The man button
    // starts checked, so the woman cases prove showSex changed it.
    auto *sexMan = new QRadioButton(&group);
    auto *sexWoman = new QRadioButton(&group);
    sexMan->setChecked(true);

    ui::showFields(source, {{QStringLiteral("备注"), &noteBox}, {QStringLiteral("日期"), &dateBox, true}});
    ui::showSex(source, sexMan, sexWoman);
    QCOMPARE(noteBox.text(), shown);
    QCOMPARE(sexMan->isChecked(), man);
    QCOMPARE(sexWoman->isChecked(), !man);
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    QCOMPARE(dateBox.text(), QLocale::system().toString(when, QLocale::ShortFormat));
}

// Going to the last of many rows reads the block at the end, not every row before it.
void TestRecordBrowser::lastOfManyRows()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    fillRows(db.raw(), 20000);
    data::DataSource source;
    openRows(source);

    ui::RecordBrowser browser(source);
    QCOMPARE(browser.activate(), ui::RecordBrowser::Activation::Shown);
    QElapsedTimer clock;
    clock.start();
    // The timer spans last() and one up(); the bound is 1000 ms.
    browser.last();
    QCOMPARE(source.field(QStringLiteral("n")), QStringLiteral("20000"));
    browser.up();
    QCOMPARE(source.field(QStringLiteral("n")), QStringLiteral("19999"));
    QVERIFY2(clock.elapsed() < 1000, "moving to the end took too long");
    // One step up from the last row turns next and last back on.
    QCOMPARE(states(browser.buttons()), QStringLiteral("FUNL"));
}

void TestRecordBrowser::stepsFromTheMemberShownWhileOthersWrite_data()
{
    QTest::addColumn<int>("on");          // the member shown, counted from 1, reached by 下一条
    QTest::addColumn<QString>("write");   // what another program does meanwhile
    QTest::addColumn<char>("button");     // F 第一条, U 上一条, N 下一条, L 末一条
    QTest::addColumn<QString>("shown");   // the card shown after the button
    QTest::addColumn<QString>("buttons");

    const QString removeFifth = QStringLiteral("DELETE FROM 会员表 WHERE 会员卡号 = 'M005'");
    // Deleting M005 moves every later member one place forward, yet next from M128 still shows
    // M129. The browser steps by the member shown, not by position.
    QTest::newRow("an earlier member deleted, next") << 128 << removeFifth << 'N' << "M129" << "FUNL";
    QTest::newRow("an earlier member deleted, up") << 129 << removeFifth << 'U' << "M128" << "FUNL";
    QTest::newRow("the member before deleted, up")
        << 129 << "DELETE FROM 会员表 WHERE 会员卡号 = 'M128'" << 'U' << "M127" << "FUNL";
    QTest::newRow("the next member deleted, next")
        << 128 << "DELETE FROM 会员表 WHERE 会员卡号 = 'M129'" << 'N' << "M130" << "FUNL";
    QTest::newRow("a member added after the last, next")
        << 300 << "INSERT INTO 会员表 (会员卡号) VALUES ('M301')" << 'N' << "M301" << "FUNL";
    // With Guest deleted, first lands on M002 and turns first and up off.
    QTest::newRow("the first member deleted, first")
        << 128 << "DELETE FROM 会员表 WHERE 会员卡号 = 'Guest'" << 'F' << "M002" << "--NL";
    QTest::newRow("the last member deleted, last")
        << 128 << "DELETE FROM 会员表 WHERE 会员卡号 = 'M300'" << 'L' << "M299" << "FU--";
    QTest::newRow("a member added, last")
        << 128 << "INSERT INTO 会员表 (会员卡号) VALUES ('M301')" << 'L' << "M301" << "FU--";
}

// The browser steps from the member it shows, whatever another program deletes or adds meanwhile:
// 300 members (the laid Guest and M002…M300), the buttons pressed as the member browser wires them.
void TestRecordBrowser::stepsFromTheMemberShownWhileOthersWrite()
{
    QFETCH(int, on);
    QFETCH(QString, write);
    QFETCH(char, button);
    QFETCH(QString, shown);
    QFETCH(QString, buttons);

    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The recursive query yields i = 2…300, and printf('M%03d', i) gives M002…M300 with the names
    // 会员2…会员300. These join the Guest row already in 会员表.
    exec(db.raw(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                  "INSERT INTO 会员表 (会员卡号, 姓名) SELECT printf('M%03d', i), '会员' || i FROM n"));
    data::DataSource source;
    QVERIFY(!source.open().isValid());
    source.setTable(QStringLiteral("会员表"));
    QVERIFY(!source.refresh().isValid());

    ui::RecordBrowser browser(source);
    QPushButton first, up, next, last;
    ui::connectBrowserButtons(browser, &first, &up, &next, &last);
    QLineEdit card;
    connect(&browser, &ui::RecordBrowser::showRow, this,
            [&] { ui::showFields(source, {{QStringLiteral("会员卡号"), &card}}); });
    QCOMPARE(browser.activate(), ui::RecordBrowser::Activation::Shown);
    // Reaching member on takes on − 1 presses of next from the first member shown by activate().
    for (int n = 1; n < on; ++n)
        next.click();
    // The expected card pads on to three digits, for example 128 gives M128; member 1 is Guest.
    QCOMPARE(card.text(), on == 1 ? QStringLiteral("Guest") : QStringLiteral("M%1").arg(on, 3, 10, QLatin1Char('0')));

    exec(db.raw(), write);
    // Any letter other than F, U or N picks the last button.
    QPushButton *const pressed = button == 'F' ? &first : button == 'U' ? &up : button == 'N' ? &next : &last;
    // A disabled button would ignore click(), so the case first proves the step can happen.
    QVERIFY(pressed->isEnabled());
    pressed->click();
    QCOMPARE(card.text(), shown);
    QCOMPARE(states(browser.buttons()), buttons);
}

void TestRecordBrowser::aStepThatCannotReadKeepsTheRowShown_data()
{
    QTest::addColumn<char>("button");   // F first, U up, N next, L last; A the window's activation
    QTest::addColumn<bool>("written");  // a write through the source came before: the row is read again
    // The loops add ten rows, each of the five buttons with and without an earlier write.
    for (const char button : {'F', 'U', 'N', 'L', 'A'})
        for (const bool written : {false, true})
            QTest::addRow("%c%s", button, written ? ", after a write" : "") << button << written;
}

// A step whose read fails says so in the browsers' database message and changes nothing: the row
// shown and the buttons stay as they were. Once the disk is sound, the next step goes on from the
// row shown.
void TestRecordBrowser::aStepThatCannotReadKeepsTheRowShown()
{
    QFETCH(char, button);
    QFETCH(bool, written);

    FailingDisk disk;
    // The case stops here if the failing disk cannot be installed.
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    fillRows(db.raw(), 3);
    data::DataSource source;
    openRows(source);

    ui::RecordBrowser browser(source);
    QPushButton first, up, next, last;
    ui::connectBrowserButtons(browser, &first, &up, &next, &last);
    QLineEdit n;
    int shown = 0;
    connect(&browser, &ui::RecordBrowser::showRow, this, [&] {
        ++shown;
        ui::showFields(source, {{QStringLiteral("n"), &n}});
    });
    QCOMPARE(browser.activate(), ui::RecordBrowser::Activation::Shown);
    // Before the failure the browser stands on row 2 with all buttons on, so each button,
    // including first, has somewhere to go.
    next.click();
    QCOMPARE(n.text(), QStringLiteral("2"));
    QCOMPARE(states(browser.buttons()), QStringLiteral("FUNL"));
    if (written)
        QVERIFY(!source.append(QStringLiteral("行"), {{QStringLiteral("n"), 4}}).isValid());

    // Only messages raised from here on are counted, so the one message must come from the failed
    // step.
    ScriptedMessages messages;
    disk.fail();
    if (button == 'A') {
        QCOMPARE(browser.activate(), ui::RecordBrowser::Activation::Failed);
    } else {
        QPushButton *const pressed = button == 'F' ? &first : button == 'U' ? &up : button == 'N' ? &next : &last;
        pressed->click();
    }
    // The disk is healed before the checks, so reading source.field and the later steps use a
    // sound disk.
    disk.heal();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("数据库错误"));
    QCOMPARE(messages.last().icon, ui::Icon::Warning);
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    // Two shows, from activate() and the first next, prove the failed step emitted no showRow.
    QCOMPARE(shown, 2);
    QCOMPARE(n.text(), QStringLiteral("2"));
    QCOMPARE(states(browser.buttons()), QStringLiteral("FUNL"));
    QCOMPARE(source.field(QStringLiteral("n")), QStringLiteral("2"));

    // Up from the kept row 2 reaches row 1, so the failure left the browser's position unchanged.
    up.click();
    QCOMPARE(n.text(), QStringLiteral("1"));
    next.click();
    // Two steps from row 1 reach row 3, even when the appended row 4 exists.
    next.click();
    QCOMPARE(n.text(), QStringLiteral("3"));
    // The later sound steps raise no further message.
    QCOMPARE(messages.count(), 1);
}

QTEST_MAIN(TestRecordBrowser)
#include "tst_recordbrowser.moc"
