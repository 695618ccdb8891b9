#include "TextEntry.h"

#include "ui/TextLimit.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Shows `window` with one box of 4 characters and sets `text` in it, once the window is active;
// nullptr when it never is.
QLineEdit *showLimitedBox(QWidget &window, const QString &text)
{
    auto *box = new QLineEdit;
    (new QVBoxLayout(&window))->addWidget(box);
    ui::limitCharacters(box, 4);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    box->setText(text);
    return box;
}

} // namespace

// Text limits count characters: a character outside the basic plane (two 16-bit units) goes into
// a limited box whole or not at all, however it comes.
class TestTextLimit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void charactersAreCodePoints_data();
    void charactersAreCodePoints();
    void boxTakesWholeCharacters_data();
    void boxTakesWholeCharacters();
    void keysDeleteAtTheLimit_data();
    void keysDeleteAtTheLimit();
};

void TestTextLimit::charactersAreCodePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("characters");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("Latin and Chinese") << QStringLiteral("ab书") << 3;
    QTest::newRow("outside the basic plane") << QStringLiteral("a😀𠮷") << 3;
    QTest::newRow("a lone half counts once") << (QStringLiteral("a") + QChar(0xD83D)) << 2;
    QTest::newRow("a lone second half counts once") << (QChar(0xDE00) + QStringLiteral("a")) << 2;
    QTest::newRow("a thumb with its skin tone is two") << QStringLiteral("👍🏽") << 2;
}

void TestTextLimit::charactersAreCodePoints()
{
    QFETCH(QString, text);
    QFETCH(int, characters);
    QCOMPARE(ui::characterCount(text), characters);
}

void TestTextLimit::boxTakesWholeCharacters_data()
{
    // A box of 4 characters holding `before`; the edit starts at unit `from` (-1: the end) and
    // replaces `selected` units there.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("how");   // typed, pasted, or set (setText of the whole text)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    QTest::newRow("typed at the last place") << "abc" << -1 << 0 << "typed" << "😀" << "abc😀";
    QTest::newRow("typed into a full box") << "abcd" << -1 << 0 << "typed" << "😀" << "abcd";
    QTest::newRow("typed, four wide characters fill it") << "" << -1 << 0 << "typed" << "😀𠮷😀𠮷😀" << "😀𠮷😀𠮷";
    QTest::newRow("typed in the middle of a full box") << "a😀c𠮷" << 3 << 0 << "typed" << "x" << "a😀c𠮷";
    QTest::newRow("pasted at the last place") << "abc" << -1 << 0 << "pasted" << "𠮷" << "abc𠮷";
    QTest::newRow("pasted into a full box") << "abcd" << 1 << 0 << "pasted" << "😀" << "abcd";
    QTest::newRow("pasted, what fits of it") << "abc" << -1 << 0 << "pasted" << "x😀" << "abcx";
    QTest::newRow("pasted, a wide character fits") << "abc" << -1 << 0 << "pasted" << "😀x" << "abc😀";
    QTest::newRow("pasted in the middle") << "ac" << 1 << 0 << "pasted" << "😀😀😀" << "a😀😀c";
    QTest::newRow("pasted between wide characters") << "😀😀" << 2 << 0 << "pasted" << "𠮷𠮷𠮷" << "😀𠮷𠮷😀";
    // 😀 and 😁 share their first half, 😀 and 𠘀 their second: the edit begins and ends at
    // whole characters, not inside them.
    QTest::newRow("pasted over a wide character") << "abc😀" << 3 << 2 << "pasted" << "😁😁" << "abc😁";
    QTest::newRow("pasted over a wide character ending alike") << "abc😀" << 3 << 2 << "pasted" << "𠘀𠘀" << "abc𠘀";
    QTest::newRow("set over the limit") << "" << -1 << 0 << "set" << "abc😀😀" << "abc😀";
    QTest::newRow("set, longer than a full box") << "abcd" << -1 << 0 << "set" << "abcde" << "abcd";
    QTest::newRow("set over a wide character") << "abc😀" << -1 << 0 << "set" << "abc😁😁" << "abc😁";
    QTest::newRow("set, its first characters") << "abcd" << -1 << 0 << "set" << "abX😀cd" << "abX😀";
}

void TestTextLimit::boxTakesWholeCharacters()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, selected);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, after);

    QWidget window;
    QLineEdit *box = showLimitedBox(window, before);
    QVERIFY(box);
    QCOMPARE(box->text(), before);

    if (how == QLatin1String("set")) {
        box->setText(text);
    } else {
        box->setSelection(from < 0 ? int(before.size()) : from, selected);
        if (selected == 0)
            box->setCursorPosition(from < 0 ? int(before.size()) : from);
        enterText(box, text, how == QLatin1String("typed") ? Entry::Typed : Entry::Pasted);
    }
    QCOMPARE(box->text(), after);
    QVERIFY(box->text().isValidUtf16());
    QVERIFY(box->cursorPosition() <= box->text().size());
}

void TestTextLimit::keysDeleteAtTheLimit_data()
{
    // A box of 4 characters holding `before`, the cursor at unit `at`; `key` is pressed once.
    // Chinese text is three bytes a character in UTF-8: a limit counted in bytes would take the
    // box for over full and refuse every edit, a deletion too.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");

    QTest::newRow("Backspace at the end of a full box") << "青岚书屋" << 4 << int(Qt::Key_Backspace) << "青岚书";
    QTest::newRow("Backspace in the middle of a full box") << "青岚书屋" << 2 << int(Qt::Key_Backspace) << "青书屋";
    QTest::newRow("Delete at the start of a full box") << "青岚书屋" << 0 << int(Qt::Key_Delete) << "岚书屋";
    QTest::newRow("Delete in the middle of a full box") << "青岚书屋" << 2 << int(Qt::Key_Delete) << "青岚屋";
    QTest::newRow("Backspace one below the limit") << "图书馆" << 3 << int(Qt::Key_Backspace) << "图书";
    QTest::newRow("Delete one below the limit") << "图书馆" << 1 << int(Qt::Key_Delete) << "图馆";
    QTest::newRow("Backspace after a wide character") << "青𠮷书屋" << 3 << int(Qt::Key_Backspace) << "青书屋";
    QTest::newRow("Delete before a wide character") << "青𠮷书屋" << 1 << int(Qt::Key_Delete) << "青书屋";
}

void TestTextLimit::keysDeleteAtTheLimit()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(int, key);
    QFETCH(QString, after);

    QWidget window;
    QLineEdit *box = showLimitedBox(window, before);
    QVERIFY(box);
    box->setFocus();
    box->setCursorPosition(at);

    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(box->text(), after);
    QVERIFY(box->isModified());
    // What the key took out, it can type back.
    enterText(box, before.mid(box->cursorPosition(), before.size() - after.size()), Entry::Typed);
    QCOMPARE(box->text(), before);
}

QTEST_MAIN(TestTextLimit)
#include "tst_textlimit.moc"
