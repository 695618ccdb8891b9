/*
 * Tests the program's ui layer under Qt Test: message boxes, the wait cursor, twips geometry,
 * labels, grids and boxes over a test database, number boxes and their key judgement, amount
 * texts, existence checks, dialog chains and the input box. initTestCase runs ui::setupApplication
 * once, before every other slot, so the locale, font and translations checked in applicationSetup
 * hold for the whole run. A ScriptedMessages object takes over the message service while it lives,
 * records each box and input instead of showing it, and hands the service back when it goes out of
 * scope. Tests that need a real modal box queue a zero-delay timer that acts on it inside its own
 * event loop, and closeStrayModalsLater closes anything still open after five seconds so that a
 * test fails instead of waiting forever.
 */
#include "Composing.h"
#include "GridWidths.h"
#include "Rows.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "data/BookingLimits.h"
#include "data/DataSource.h"
#include "ui/ExistenceCheck.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/DataDialog.h"
#include "ui/DialogChain.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/KeyboardRules.h"
#include "ui/Messages.h"
#include "ui/NumberBox.h"
#include "ui/NumberText.h"
#include "ui/RecordBrowser.h"
#include "ui/TextLimit.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRawFont>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include <limits>
#include <stdexcept>

using ui::Answer;
using ui::Buttons;
using ui::Icon;
using ui::NumberKind;

// Registered so the ui enums can serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(ui::Answer)
Q_DECLARE_METATYPE(ui::Buttons)
Q_DECLARE_METATYPE(ui::Icon)
Q_DECLARE_METATYPE(ui::NumberKind)

namespace {

// The family names that the font drawn for `font` gives itself, in each language of its name
// table. Qt reports only one of them, picked by the locale: under zh_CN WenQuanYi Micro Hei is
// 文泉驿微米黑.
QStringList familyNames(const QFont &font)
{
    // The raw bytes of the font's OpenType "name" table. A font without one gives an empty array,
    // and the bounds checks below then read no records.
    const QByteArray table = QRawFont::fromFont(font).fontTable("name");
    // Reads a big-endian 16-bit field at a byte offset and gives 0 when the field would run past
    // the table's end, so a truncated table ends the loop instead of being read out of bounds.
    const auto word = [&table](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : quint16(0);
    };
    // Name IDs 1 (family) and 16 (typographic family) are the two records that carry a family
    // name; platform 1 is Macintosh.
    constexpr quint16 Family = 1, TypographicFamily = 16, Macintosh = 1;
    QStringList names;
    // The table header holds the record count at byte 2 and the offset of the string storage at
    // byte 4. Name records of 12 bytes each start at byte 6.
    const qsizetype strings = word(4);
    // The loop stops at the declared record count or at the end of the bytes, whichever comes
    // first. With a count of 3, records are read at bytes 6, 18 and 30.
    for (qsizetype record = 6; record + 12 <= table.size() && record < 6 + 12 * qsizetype(word(2)); record += 12) {
        // Each record holds its platform ID at offset 0, its name ID at 6, the string length at 8
        // and the string's offset into the storage area at 10.
        const quint16 id = word(record + 6);
        if (id != Family && id != TypographicFamily)
            continue;
        // mid() clips a length that runs past the end, so a bad offset gives a short or empty name
        // instead of a crash.
        const QByteArray text = table.mid(strings + word(record + 10), word(record + 8));
        // The Macintosh records are in a one-byte encoding, the others in UTF-16 big-endian.
        const QString name = word(record) == Macintosh ? QString::fromLatin1(text)
                                                       : QString(QStringDecoder(QStringDecoder::Utf16BE)(text));
        // One family name usually appears under several platforms and languages; each distinct
        // spelling is kept once, in table order.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// Closes whatever modal window is still open after a while, so that a test whose box was not
// answered fails instead of hanging.
void closeStrayModalsLater(QObject *context)
{
    // The timer is tied to the test object, which lives for the whole run. When it fires it closes
    // modal windows one after another, innermost first, until none is left. With nothing open it
    // does nothing.
    QTimer::singleShot(5000, context, [] {
        while (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
}

// A window with a box in front of the number box and one after it, as a dialog has them.
struct NumberWindow {
    // The window is the first member, so it exists before the three boxes are created. The boxes
    // have no parent until the layout puts them into the window, which then owns and deletes them.
    QWidget window;
    QLineEdit *before = new QLineEdit;
    QLineEdit *box = new QLineEdit;
    QLineEdit *after = new QLineEdit;

    // The boxes join the window in the order before, box, after. The key tests rely on that order
    // for Tab, which goes from before to box and from box to after.
    NumberWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        window.show();
        // The activation request is only made here; ready() waits for it, so a test first installs
        // its number box and then calls ready().
        window.activateWindow();
    }
    // Returns false when the window never becomes active or the box never gets the focus; each
    // caller wraps it in QVERIFY. The text "12" is set after the number box is installed, so it is
    // the program's own text and no key is judged for it.
    bool ready()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        box->setText(QStringLiteral("12"));
        box->setFocus();
        // Moves the cursor to the end without selecting. A digit typed next appends to "12", and
        // Backspace removes the 2.
        box->end(false);   // where typing 12 leaves the cursor
        // qWaitFor keeps processing events until the condition holds or its default timeout
        // passes; a timeout fails ready().
        return QTest::qWaitFor([this] { return box->hasFocus(); });
    }
};

// Builds the key event by hand because the QTest key helpers cannot set the auto-repeat flag or a
// native scan code. The native virtual key and modifiers are left at 0.
void sendKey(QWidget *to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             const QString &text, bool autoRepeat, quint32 scanCode = 0)
{
    // sendEvent delivers the event synchronously to the given widget, so the box's reaction is
    // complete once the call returns.
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, except initTestCase, which runs
// before all of them; the dialog-chain and input-box slots listed first therefore still run after
// the application setup.
class TestUi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chainRunsOneDialogAtATimeWithoutNesting();
    void inputBoxGoesThroughTheService();
    void inputBoxTabsFromTheTextToItsButtons_data();
    void inputBoxTabsFromTheTextToItsButtons();
    void initTestCase();

    void applicationSetup();
    void realMessageBox_data();
    void realMessageBox();
    void messageBoxShowsItsWholeTitle_data();
    void messageBoxShowsItsWholeTitle();
    void messageHelpers_data();
    void messageHelpers();
    void scriptedMessages();

    void waitCursor();

    void twips_data();
    void twips();
    void twipsOnScreen();
    void placeInAFrameStaysInsideIt_data();
    void placeInAFrameStaysInsideIt();
    void labelNamesItsBox_data();
    void labelNamesItsBox();
    void programsTextShowsFromItsStart();
    void fixedDialog();
    void gridRowNumbers();
    void gridNumberText_data();
    void gridNumberText();
    void gridColumnsFitTheirTexts();
    void boxNumberText_data();
    void boxNumberText();

    void numberKeyJudgement_data();
    void numberKeyJudgement();
    void numberBoxKeys_data();
    void numberBoxKeys();
    void releaseOfKeyPressedElsewhere();
    void autoRepeatJudgedOnce();
    void pressAndReleaseMatchByPhysicalKey();
    void reinstallReplaces();
    void realWarningKeepsFocus();

    void amountText_data();
    void amountText();
    void roundedAmount_data();
    void roundedAmount();
    void amountOfBox_data();
    void amountOfBox();

    void existenceChecks();
    void failingExistenceCheckSaysSo();

private:
    // Keeps setupApplication's result for applicationSetup to check, so that missing translations
    // fail one test instead of aborting initTestCase and with it the whole run.
    bool m_translated = false;
};

void TestUi::initTestCase()
{
    // The returned flag tells whether the zh_CN Qt translation was loaded, as the message in
    // applicationSetup states.
    m_translated = ui::setupApplication(*qApp);
}

void TestUi::applicationSetup()
{
    QVERIFY2(m_translated, "qtbase_zh_CN not found (package qt6-translations-l10n)");
    // The locale is expected to be zh_CN after setup; the button texts in realMessageBox_data
    // depend on it.
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));

    const QFont font = QApplication::font();
    // QFont::family gives the family that was asked for, not the one drawn, which is why
    // familyNames is checked below.
    QCOMPARE(font.family(), QStringLiteral("WenQuanYi Micro Hei"));
    QCOMPARE(font.pointSize(), 9);
    // The font drawn is the one asked for, by its English name, whichever name the locale gives it.
    const QStringList found = familyNames(font);
    QVERIFY2(found.contains(QStringLiteral("WenQuanYi Micro Hei")),
             qPrintable(QStringLiteral("the font drawn is %1 (%2): WenQuanYi Micro Hei is not installed "
                                       "(package fonts-wqy-microhei)")
                            .arg(QFontInfo(font).family(), found.join(QStringLiteral(", ")))));

    // The toolbars' pictures come from the icon theme, found in the system's icon folders even
    // on the offscreen platform.
    QVERIFY2(QIcon::fromTheme(QStringLiteral("system-log-out")).availableSizes().contains(QSize(32, 32)),
             "icon theme not found (package oxygen-icon-theme)");

    // The application's window icon is expected to be set during setup and to render at 32 by 32
    // pixels.
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // Drawn, not blank: the middle of the cover is opaque, a corner transparent.
    QCOMPARE(qAlpha(image.pixel(14, 16)), 255);
    // The two sample pixels tell a drawn picture from a blank or fully filled one: the middle of
    // the cover must be opaque and the top-left corner transparent.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestUi::realMessageBox_data()
{
    // Each row gives the ui arguments, how the box is dismissed, and what the real QMessageBox
    // must show and return.
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QMessageBox::Icon>("boxIcon");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::addColumn<Answer>("expected");

    // Expected button texts under the zh_CN translation, in the order Ok, Cancel, Yes, No that the
    // lambda below collects them in.
    const QStringList ok{QStringLiteral("确定")};
    const QStringList okCancel{QStringLiteral("确定"), QStringLiteral("取消")};
    // The zh_CN translation gives Yes and No their keys, shown as 是(Y) and 否(N).
    const QStringList yesNo{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")};

    // "click N" clicks the Nth button of that fixed order, so row indices do not depend on where a
    // desktop places the buttons.
    QTest::newRow("warning, OK") << Icon::Warning << Buttons::Ok << "click 0" << QMessageBox::Warning << ok << Answer::Ok;
    // A box with only OK answers Ok to Escape as well.
    QTest::newRow("information, Esc") << Icon::Information << Buttons::Ok << "escape" << QMessageBox::Information << ok << Answer::Ok;
    QTest::newRow("question with OK only") << Icon::Question << Buttons::Ok << "enter" << QMessageBox::Question << ok << Answer::Ok;
    QTest::newRow("OK/Cancel, OK") << Icon::Question << Buttons::OkCancel << "click 0" << QMessageBox::Question << okCancel << Answer::Ok;
    QTest::newRow("OK/Cancel, Cancel") << Icon::Question << Buttons::OkCancel << "click 1" << QMessageBox::Question << okCancel << Answer::Cancel;
    QTest::newRow("OK/Cancel, Enter") << Icon::Question << Buttons::OkCancel << "enter" << QMessageBox::Question << okCancel << Answer::Ok;
    QTest::newRow("OK/Cancel, Esc") << Icon::Question << Buttons::OkCancel << "escape" << QMessageBox::Question << okCancel << Answer::Cancel;
    // Closing the window counts as the negative answer: Cancel for OK/Cancel and No for Yes/No.
    QTest::newRow("OK/Cancel, close box") << Icon::Information << Buttons::OkCancel << "close" << QMessageBox::Information << okCancel << Answer::Cancel;
    QTest::newRow("Yes/No, Yes") << Icon::Question << Buttons::YesNo << "click 0" << QMessageBox::Question << yesNo << Answer::Yes;
    QTest::newRow("Yes/No, No") << Icon::Question << Buttons::YesNo << "click 1" << QMessageBox::Question << yesNo << Answer::No;
    QTest::newRow("Yes/No, Enter") << Icon::Question << Buttons::YesNo << "enter" << QMessageBox::Question << yesNo << Answer::Yes;
    QTest::newRow("Yes/No, Esc") << Icon::Question << Buttons::YesNo << "escape" << QMessageBox::Question << yesNo << Answer::No;
    QTest::newRow("Yes/No, close box") << Icon::Question << Buttons::YesNo << "close" << QMessageBox::Question << yesNo << Answer::No;
}

void TestUi::realMessageBox()
{
    QFETCH(Icon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(QString, action);
    QFETCH(QMessageBox::Icon, boxIcon);
    QFETCH(QStringList, buttonTexts);
    QFETCH(Answer, expected);

    // Markup and blanks must come out as written.
    const QString title = QStringLiteral("打开程序出错 ");
    // The bold tags, the ampersand and the trailing blank in the title must reach the box
    // unchanged, which the PlainText format check below confirms.
    const QString text = QStringLiteral("<b>无法</b> 打开 & 记事本！");

    // The shown owner is the parent of the message box.
    QWidget owner;
    owner.show();
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    Qt::TextFormat seenFormat = Qt::AutoText;
    QStringList seenButtons;
    bool seen = false;
    // ui::message blocks in the box's own event loop, so this zero-delay timer runs while the box
    // is open. If no message box is the active modal window, seen stays false and the check after
    // the call fails.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        seenFormat = box->textFormat();
        QList<QAbstractButton *> order;
        // Buttons are collected by standard role in a fixed order, not by their position on
        // screen.
        for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel,
                                              QMessageBox::Yes, QMessageBox::No})
            if (QAbstractButton *button = box->button(b))
                order << button;
        for (QAbstractButton *button : order)
            seenButtons << button->text();
        // An action that is not click, escape or enter closes the window.
        if (action.startsWith(QLatin1String("click")))
            order.value(action.back().digitValue())->click();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (action == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->close();
    });
    closeStrayModalsLater(this);

    // Returns once the timer's action has dismissed the box.
    const Answer answer = ui::message(&owner, icon, buttons, title, text);
    QVERIFY(seen);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    QCOMPARE(seenFormat, Qt::PlainText);
    QCOMPARE(seenIcon, boxIcon);
    QCOMPARE(seenButtons, buttonTexts);
    QCOMPARE(answer, expected);
    // No modal window may be left open after the answer.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestUi::messageBoxShowsItsWholeTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("database") << QStringLiteral("打开数据库出错") << QStringLiteral("连接数据库失败!");
    QTest::newRow("one character") << QStringLiteral("数据库错误") << QStringLiteral("无");
    QTest::newRow("long title") << QStringLiteral("打开程序出错：记事本、计算器或浏览器") << QStringLiteral("无法打开！");
}

void TestUi::messageBoxShowsItsWholeTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, text);

    // However short its text, the box leaves the window manager room for the whole title and
    // the title bar's icon and buttons beside it.
    constexpr int TitleBarButtons = 100;
    QWidget owner;
    owner.show();
    int width = 0, needed = 0;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        width = box->width();
        // Measured with the box's own font. A title 98 pixels wide needs a box at least 198 pixels
        // wide.
        needed = box->fontMetrics().horizontalAdvance(title) + TitleBarButtons;
        box->button(QMessageBox::Ok)->click();
    });
    closeStrayModalsLater(this);
    // ui::warning blocks until the timer clicks OK.
    ui::warning(&owner, title, text);
    // A width of 0 means the timer never found the box.
    QVERIFY(width > 0);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

void TestUi::messageHelpers_data()
{
    QTest::addColumn<QString>("helper");
    // The answers queued in the scripted service before the helper is called; helpers that show
    // only OK take none.
    QTest::addColumn<QList<Answer>>("script");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<bool>("result");

    // For warning and information the result column only matches the starting value of got, since
    // those helpers return nothing.
    QTest::newRow("warning") << "warning" << QList<Answer>{} << Icon::Warning << Buttons::Ok << true;
    QTest::newRow("information") << "information" << QList<Answer>{} << Icon::Information << Buttons::Ok << true;
    QTest::newRow("OK/Cancel answered OK") << "okCancel" << QList<Answer>{Answer::Ok} << Icon::Question << Buttons::OkCancel << true;
    QTest::newRow("OK/Cancel answered Cancel") << "okCancel" << QList<Answer>{Answer::Cancel} << Icon::Question << Buttons::OkCancel << false;
    QTest::newRow("Yes/No answered Yes") << "yesNo" << QList<Answer>{Answer::Yes} << Icon::Question << Buttons::YesNo << true;
    QTest::newRow("Yes/No answered No") << "yesNo" << QList<Answer>{Answer::No} << Icon::Question << Buttons::YesNo << false;
}

void TestUi::messageHelpers()
{
    QFETCH(QString, helper);
    QFETCH(QList<Answer>, script);
    QFETCH(Icon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(bool, result);

    // While this object lives, every ui message goes to it instead of to the screen.
    ScriptedMessages messages;
    for (Answer a : script)
        messages.answer(a);
    QWidget owner;
    const QString title = QStringLiteral("删除记录");
    const QString text = QStringLiteral("你确定要删除吗？");
    // Starts true so that the helpers without a result match the expected true.
    bool got = true;
    if (helper == QLatin1String("warning"))
        ui::warning(&owner, title, text);
    else if (helper == QLatin1String("information"))
        ui::information(&owner, title, text);
    else if (helper == QLatin1String("okCancel"))
        got = ui::askOkCancel(&owner, title, text);
    else
        got = ui::askYesNo(&owner, title, text);

    QCOMPARE(got, result);
    // Each helper shows exactly one message.
    QCOMPARE(messages.count(), 1);
    const ScriptedMessages::Message m = messages.last();
    QCOMPARE(m.icon, icon);
    QCOMPARE(m.buttons, buttons);
    QCOMPARE(m.title, title);
    QCOMPARE(m.text, text);
    // The recorded parent must be the owner widget passed to the helper.
    QCOMPARE(m.parent.data(), &owner);
    // pending() 0 means the script was used up; unscripted() 0 means no question went beyond it.
    QCOMPARE(messages.pending(), 0);
    QCOMPARE(messages.unscripted(), 0);
}

void TestUi::scriptedMessages()
{
    // The service in effect before any scripted one, expected back once both scopes end.
    ui::MessageService *real = ui::messageService();
    {
        // Scripted services nest: the newest one is in effect, and each hands the service back to
        // the one before when it is destroyed.
        ScriptedMessages outer;
        QCOMPARE(ui::messageService(), &outer);
        {
            ScriptedMessages messages;
            QCOMPARE(ui::messageService(), &messages);

            // The script is used in order; OK-only boxes take nothing from it.
            messages.answer(Answer::Ok);
            messages.answer(Answer::No);
            ui::warning(nullptr, QStringLiteral("a"), QStringLiteral("1"));
            QVERIFY(ui::askOkCancel(nullptr, QStringLiteral("b"), QStringLiteral("2")));
            ui::information(nullptr, QStringLiteral("c"), QStringLiteral("3"));
            QVERIFY(!ui::askYesNo(nullptr, QStringLiteral("d"), QStringLiteral("4")));
            QCOMPARE(messages.pending(), 0);
            QCOMPARE(messages.unscripted(), 0);

            // Questions beyond the script answer no and are counted.
            QCOMPARE(ui::message(nullptr, Icon::Question, Buttons::OkCancel, QStringLiteral("e"), QStringLiteral("5")), Answer::Cancel);
            QCOMPARE(ui::message(nullptr, Icon::Question, Buttons::YesNo, QStringLiteral("f"), QStringLiteral("6")), Answer::No);
            QCOMPARE(ui::message(nullptr, Icon::Question, Buttons::Ok, QStringLiteral("g"), QStringLiteral("7")), Answer::Ok);
            QCOMPARE(messages.unscripted(), 2);

            // Every box is recorded in order, scripted or not.
            QCOMPARE(messages.titles(), QStringList({"a", "b", "c", "d", "e", "f", "g"}));
            QCOMPARE(messages.texts(), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
            // The outer service records nothing while the inner one is in effect.
            QCOMPARE(outer.count(), 0);

            // What the screen looked like at the message: the hourglass still up is recorded.
            bool lookedAtTime = false;
            // The callback runs while the message is being shown and receives its record.
            messages.onShow([&](const ScriptedMessages::Message &m) { lookedAtTime = m.title == QLatin1String("h"); });
            {
                // The wait cursor is still up when the warning comes, so the record's waitCursor
                // is set; the first record, made without a guard, has it clear.
                ui::WaitCursor wait;
                ui::warning(nullptr, QStringLiteral("h"), QStringLiteral("8"));
            }
            QVERIFY(lookedAtTime);
            QVERIFY(messages.last().waitCursor);
            QVERIFY(!messages.messages().first().waitCursor);

            // clear() drops the records.
            messages.clear();
            QCOMPARE(messages.count(), 0);
        }
        QCOMPARE(ui::messageService(), &outer);
    }
    QCOMPARE(ui::messageService(), real);
}

void TestUi::waitCursor()
{
    // -1 stands for no override cursor at all.
    const auto shape = [] {
        const QCursor *c = QApplication::overrideCursor();
        return c ? int(c->shape()) : -1;
    };

    {
        // The guard pushes the wait cursor for its lifetime and reports itself active.
        ui::WaitCursor wait;
        QCOMPARE(shape(), int(Qt::WaitCursor));
        QVERIFY(wait.active());
    }
    QCOMPARE(shape(), -1);

    // An early restore, repeated, and then the destructor pop exactly one level: a pointer set
    // by an enclosing caller stays.
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    {
        ui::WaitCursor wait;
        // The first restore pops the guard's level. The second restore and the destructor pop
        // nothing more, so the pointing hand the test pushed stays until the test removes it
        // itself.
        wait.restore();
        QCOMPARE(shape(), int(Qt::PointingHandCursor));
        wait.restore();
        QVERIFY(!wait.active());
        QCOMPARE(shape(), int(Qt::PointingHandCursor));
    }
    QCOMPARE(shape(), int(Qt::PointingHandCursor));
    QApplication::restoreOverrideCursor();
    QCOMPARE(shape(), -1);

    // Leaving by an exception.
    try {
        ui::WaitCursor wait;
        // Unwinding through the exception runs the guard's destructor, which removes the wait
        // cursor.
        throw std::runtime_error("database gone");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(shape(), -1);

    // Nested guards.
    {
        // The inner guard's destructor leaves the outer guard's wait cursor in place.
        ui::WaitCursor outer;
        {
            ui::WaitCursor inner;
        }
        QCOMPARE(shape(), int(Qt::WaitCursor));
    }
    QCOMPARE(shape(), -1);
}

void TestUi::twips_data()
{
    // twipsToPixels(twips, dpi) is expected to give twips × dpi / 1440 rounded to the nearest
    // pixel.
    QTest::addColumn<int>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");

    // At 96 dpi a pixel is 15 twips.
    QTest::newRow("15 twips a pixel") << 15 << 96.0 << 1;
    QTest::newRow("an inch") << 1440 << 96.0 << 96;
    QTest::newRow("zero") << 0 << 96.0 << 0;
    // 7 × 96 / 1440 = 0.47, which rounds to 0; 8 gives 0.53, which rounds to 1.
    QTest::newRow("below half a pixel") << 7 << 96.0 << 0;
    QTest::newRow("above half a pixel") << 8 << 96.0 << 1;
    // 4665 / 15 = 311 exactly.
    QTest::newRow("a dialog width") << 4665 << 96.0 << 311;
    QTest::newRow("a box height") << 285 << 96.0 << 19;
    QTest::newRow("rounds to nearest") << 4620 << 96.0 << 308;
    QTest::newRow("120 dpi") << 1440 << 120.0 << 120;
    QTest::newRow("120 dpi, 12 twips a pixel") << 300 << 120.0 << 25;
    // 375 × 144 / 1440 = 37.5, and the expected 38 shows a half rounds up.
    QTest::newRow("144 dpi") << 375 << 144.0 << 38;
}

void TestUi::twips()
{
    QFETCH(int, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    QCOMPARE(ui::twipsToPixels(twips, dpi), pixels);
}

void TestUi::twipsOnScreen()
{
    // The check uses the screen's logical dpi for each direction.
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const qreal dx = screen->logicalDotsPerInchX();
    const qreal dy = screen->logicalDotsPerInchY();

    QWidget parent;
    auto *child = new QWidget(&parent);
    // x and width are converted with the horizontal dpi, y and height with the vertical one.
    ui::setGeometryTwips(child, 120, 1095, 1455, 315);
    QCOMPARE(child->geometry(), QRect(ui::twipsToPixels(120, dx), ui::twipsToPixels(1095, dy),
                                      ui::twipsToPixels(1455, dx), ui::twipsToPixels(315, dy)));
    // twipsSize converts for the screen of the given widget and must agree with the geometry just
    // set.
    QCOMPARE(ui::twipsSize(1455, 315, child), child->size());
    if (qFuzzyCompare(dx, 96.0) && qFuzzyCompare(dy, 96.0))
        QCOMPARE(child->geometry(), QRect(8, 73, 97, 21));
}

void TestUi::placeInAFrameStaysInsideIt_data()
{
    QTest::addColumn<bool>("inFrame");
    // The rectangle's fields carry twips, converted with the box's screen dpi as twipsRect does.
    QTest::addColumn<QRect>("twips");   // left, top, width, height
    QTest::addColumn<QString>("kept");  // the edge that the frame moves: "" none
    QTest::newRow("inside") << true << QRect(120, 600, 1500, 300) << "";
    // A top of 0 twips would put the box over the group box's caption, so it is moved down to the
    // top of the contents rectangle.
    QTest::newRow("over the caption") << true << QRect(120, 0, 1500, 300) << "top";
    QTest::newRow("over the left border") << true << QRect(0, 600, 1500, 300) << "left";
    // 6000 twips are 400 pixels at 96 dpi, wider than the 300-pixel frame, so the right edge is
    // cut back to the contents rectangle.
    QTest::newRow("past the right border") << true << QRect(120, 600, 6000, 300) << "right";
    QTest::newRow("past the bottom border") << true << QRect(120, 600, 1500, 3600) << "bottom";
    // A plain widget has no border or caption, so nothing is adjusted, even though the box runs
    // past the widget.
    QTest::newRow("no frame") << false << QRect(0, 0, 6000, 3600) << "";
}

// A control in a frame shows within the frame's border and below its caption; it moves in where
// it would reach over the caption or the left border, and is shortened where it would reach past
// the right or the bottom border.
void TestUi::placeInAFrameStaysInsideIt()
{
    QFETCH(bool, inFrame);
    QFETCH(QRect, twips);
    QFETCH(QString, kept);
    QWidget window;
    QWidget *container = inFrame ? new QGroupBox(QStringLiteral("联系方式"), &window) : new QWidget(&window);
    container->resize(300, 200);
    auto *box = new QLineEdit(container);
    ui::setGeometryTwips(box, twips.x(), twips.y(), twips.width(), twips.height());

    // The geometry the twips give before any adjustment.
    QRect expected = ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), box);
    // For a group box, contentsRect leaves out the border and the caption.
    const QRect inside = container->contentsRect();
    if (kept == QLatin1String("top"))
        expected.moveTop(inside.top());
    else if (kept == QLatin1String("left"))
        expected.moveLeft(inside.left());
    else if (kept == QLatin1String("right"))
        expected.setRight(inside.right());
    else if (kept == QLatin1String("bottom"))
        expected.setBottom(inside.bottom());
    QCOMPARE(box->geometry(), expected);
    if (inFrame)
        QVERIFY(inside.contains(box->geometry()));
}

void TestUi::labelNamesItsBox_data()
{
    // option picks a radio button captioned 男 as the labelled control instead of a line box.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("option");   // the box is an option button "男"
    QTest::addColumn<QString>("name");
    // The trailing colon, full-width or half-width, is not part of the name.
    QTest::newRow("full-width colon") << "E-mail：" << false << "E-mail";
    QTest::newRow("half-width colon") << "类别:" << false << "类别";
    // An access-key suffix such as "(&U)" is dropped together with the colon before it.
    QTest::newRow("access key") << "用户帐号：(&U)" << false << "用户帐号";
    // An ampersand inside a word marks the access key and is removed from the name.
    QTest::newRow("access key in the word") << "&Name:" << false << "Name";
    QTest::newRow("a word after the box") << "年" << false << "年";
    // A radio button is named by its own caption, not by the label in front of it.
    QTest::newRow("an option keeps its caption") << "性别：" << true << "男";
}

// A screen reader calls a box by the words of the label made for it.
void TestUi::labelNamesItsBox()
{
    QFETCH(QString, caption);
    QFETCH(bool, option);
    QFETCH(QString, name);
    QWidget window;
    // The cast gives both branches of the conditional the same pointer type.
    QWidget *box = option ? static_cast<QWidget *>(new QRadioButton(QStringLiteral("男"), &window)) : new QLineEdit(&window);
    // The label is created with the box as its buddy, which is where the accessible name comes
    // from.
    QLabel *label = ui::label(&window, caption, box);
    QCOMPARE(label->buddy(), box);
    QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(box);
    QVERIFY(reading);
    QCOMPARE(reading->text(QAccessible::Name), name);
}

// The grid's row numbers are as wide as the standard header makes them, for short and long
// grids, and widen as rows arrive; the grid shows its rows without editing them.
// A line box shows a text that the program puts into it from its start, also a text it already
// shows; what the user types, pastes or composes leaves the cursor where the edit ends. A text
// limit and a number box, which set texts of their own, keep to the same rule, and so does the
// line of a combo box.
void TestUi::programsTextShowsFromItsStart()
{
    // The cursor behaviour checked below is tested with the application's keyboard rules
    // installed.
    ui::installKeyboardRules();
    // Any warning the number box raises is recorded here instead of shown; none is expected.
    ScriptedMessages messages;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit;
    auto *limited = new QLineEdit;
    auto *number = new QLineEdit;
    // A combo box from the program's factory, named as it stands.
    QComboBox *combo = ui::typedCombo(&window, "ComboDanWei");
    for (QWidget *control : std::initializer_list<QWidget *>{box, limited, number, combo})
        layout->addWidget(control);
    ui::limitCharacters(limited, 5);
    ui::installNumberBox(number, NumberKind::Whole, QStringLiteral("请输入数字"));
    const QString name = QStringLiteral("苏州新华书店图书音像发行集团股份有限公司");
    // Set before the window first shows; the box still shows the text from its start once it is
    // visible.
    box->setText(name);   // before the window first shows
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(box->cursorPosition(), 0);

    // Typed, pasted and composed text leave the cursor after it; a composition alone moves nothing.
    box->setFocus();
    QVERIFY(box->hasFocus());
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("ab"));
    // The name has 20 characters, all in the basic plane, so UTF-16 units equal characters; typing
    // "ab" leaves the cursor at 22 and pasting "cd" at 24.
    QCOMPARE(box->cursorPosition(), name.size() + 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->cursorPosition(), name.size() + 4);
    // A composition in progress changes neither the text nor the cursor; only the commit inserts 书
    // and moves the cursor past it.
    compose(box, QStringLiteral("shu"));
    QCOMPARE(box->text(), name + QStringLiteral("abcd"));
    QCOMPARE(box->cursorPosition(), name.size() + 4);
    commit(box, QStringLiteral("书"));
    QCOMPARE(box->text(), name + QStringLiteral("abcd书"));
    QCOMPARE(box->cursorPosition(), name.size() + 5);

    // The program's text shows from its start, in the box the user is in and, with the focus
    // elsewhere, when it is the text the box already shows.
    box->setText(name);
    QCOMPARE(box->cursorPosition(), 0);
    box->end(false);
    number->setFocus();
    // Setting the same text again, with the focus elsewhere, still moves the cursor back to 0.
    box->setText(name);
    QCOMPARE(box->cursorPosition(), 0);

    // A limit cuts the program's text, which shows from its start; typed text goes in as far as
    // it fits, the cursor after it.
    limited->setText(QStringLiteral("一二三四五六七"));
    QCOMPARE(limited->text(), QStringLiteral("一二三四五"));
    QCOMPARE(limited->cursorPosition(), 0);
    limited->setFocus();
    limited->end(false);
    // Backspace at the end removes 五. Typing "xy" then adds x, which makes five characters, and y
    // no longer fits.
    QTest::keyClick(limited, Qt::Key_Backspace);
    QTest::keyClicks(limited, QStringLiteral("xy"));
    QCOMPARE(limited->text(), QStringLiteral("一二三四x"));
    QCOMPARE(limited->cursorPosition(), 5);

    // A number box: the program's number from its start, digits typed and committed after it.
    number->setText(QStringLiteral("12"));
    QCOMPARE(number->cursorPosition(), 0);
    number->setFocus();
    number->end(false);
    QTest::keyClick(number, Qt::Key_3);
    commit(number, QStringLiteral("4"));
    QCOMPARE(number->text(), QStringLiteral("1234"));
    QCOMPARE(number->cursorPosition(), 4);
    QCOMPARE(messages.count(), 0);

    // The combo's line shows the program's text from its start too.
    ui::setComboText(combo, name);
    QCOMPARE(combo->lineEdit()->cursorPosition(), 0);
}

void TestUi::gridRowNumbers()
{
    QWidget window;
    // The grid is named as given, read-only, and uses the RowNumbers header.
    QTableView *grid = ui::grid(&window, QStringLiteral("DataGrid1"));
    QCOMPARE(grid->objectName(), QStringLiteral("DataGrid1"));
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(qobject_cast<ui::RowNumbers *>(grid->verticalHeader()));

    QStandardItemModel model(0, 2);
    grid->setModel(&model);
    // A plain table view over the same model is the reference for each header width.
    QTableView standard;
    standard.setModel(&model);
    window.show();
    standard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Row counts of one to five digits; after each change the header must count the rows and be as
    // wide as the reference.
    for (int rows : {1, 9, 10, 256, 1000, 12345}) {
        model.setRowCount(rows);
        QCOMPARE(grid->verticalHeader()->count(), rows);
        QCOMPARE(grid->verticalHeader()->sizeHint(), standard.verticalHeader()->sizeHint());
    }
    // Fewer rows again: narrower again.
    model.setRowCount(3);
    QCOMPARE(grid->verticalHeader()->sizeHint(), standard.verticalHeader()->sizeHint());

    // A larger font measures anew.
    QFont large = grid->verticalHeader()->font();
    large.setPointSize(large.pointSize() * 3);
    const int before = grid->verticalHeader()->sizeHint().width();
    grid->verticalHeader()->setFont(large);
    standard.verticalHeader()->setFont(large);
    QVERIFY(grid->verticalHeader()->sizeHint().width() > before);
    QCOMPARE(grid->verticalHeader()->sizeHint(), standard.verticalHeader()->sizeHint());
}

namespace {

// Stored numbers and the one text a grid cell or a box gives each.
void numberTexts()
{
    // Shared by gridNumberText and boxNumberText, so the grid and the box must give the same text
    // for each stored value.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");

    QTest::newRow("12345.67") << QVariant(12345.67) << "12345.67";
    QTest::newRow("1234567.5") << QVariant(1234567.5) << "1234567.5";
    QTest::newRow("123456.78") << QVariant(123456.78) << "123456.78";
    QTest::newRow("1234567.8") << QVariant(1234567.8) << "1234567.8";
    QTest::newRow("1246913.17") << QVariant(1246913.17) << "1246913.17";
    QTest::newRow("largest amount") << QVariant(99999999999.9999) << "99999999999.9999";
    QTest::newRow("0.0001") << QVariant(0.0001) << "0.0001";
    QTest::newRow("0.00001") << QVariant(0.00001) << "0.00001";
    // Large values are written out in full, without an exponent.
    QTest::newRow("1e20") << QVariant(1e20) << "100000000000000000000";
    QTest::newRow("1e15") << QVariant(1e15) << "1000000000000000";
    // A whole value stored as a double shows no decimal point.
    QTest::newRow("computed 100000.0") << QVariant(100000.0) << "100000";
    QTest::newRow("whole decimal") << QVariant(36.0) << "36";
    QTest::newRow("integer 42") << QVariant(qlonglong(42)) << "42";
    QTest::newRow("integer 1234567") << QVariant(qlonglong(1234567)) << "1234567";
    // 2^53 + 1 has no exact double, so a stored integer must be shown from its integer value.
    QTest::newRow("integer past double") << QVariant(qlonglong(9007199254740993)) << "9007199254740993";
    QTest::newRow("zero") << QVariant(qlonglong(0)) << "0";
    QTest::newRow("negative") << QVariant(-3.5) << "-3.5";
}

// The text of each item a view's delegate draws, by row and column.
class PaintedTexts : public QProxyStyle
{
public:
    // Records the text of each item-view cell by row and column, then draws it as the base style
    // would.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem)
            if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option))
                texts[{item->index.row(), item->index.column()}] = item->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // mutable because drawControl is a const override.
    mutable QHash<QPair<int, int>, QString> texts;
};

} // namespace

// A number cell of a grid over a stored row is painted, read out and copied as one text, the
// amount rule's, in the program's locale.
void TestUi::gridNumberText_data()
{
    // The same rows as boxNumberText.
    numberTexts();
}

void TestUi::gridNumberText()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // A column declared without a type keeps each value in the SQLite storage class it was bound
    // with, which the typeof query checks: a double stays real and an integer stays integer.
    QVERIFY(exec(db.raw(), QStringLiteral("CREATE TABLE 数 (值)")));
    QVERIFY(exec(db.raw(), QStringLiteral("INSERT INTO 数 (值) VALUES (?)"), {stored}));
    QCOMPARE(scalarText(db.raw(), QStringLiteral("SELECT typeof(值) FROM 数")),
             stored.typeId() == QMetaType::Double ? QStringLiteral("real") : QStringLiteral("integer"));

    // open() and refresh() return an invalid error object on success, hence the negated isValid
    // checks.
    data::DataSource source(data::DataSource::Access::ReadOnly);
    QVERIFY(!source.open().isValid());
    source.setTable(QStringLiteral("数"));

    QWidget window;
    QTableView *grid = ui::grid(&window, QStringLiteral("DataGrid1"));
    // Binds the grid to the data source; the text is the title for database errors.
    ui::showRows(grid, source, QStringLiteral("数据库错误"));
    QVERIFY(!source.refresh().isValid());
    // Installed on the grid so that the painted cell text can be read back.
    PaintedTexts style;
    grid->setStyle(&style);
    window.resize(400, 200);
    grid->resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QModelIndex cell = grid->model()->index(0, 0);
    QVERIFY(cell.isValid());

    // grab() makes the grid paint, which fills style.texts; a cell that was never painted gives
    // "<not painted>".
    grid->grab();
    QCOMPARE(style.texts.value({0, 0}, QStringLiteral("<not painted>")), text);

    // The screen reader's name for the cell must equal the painted text.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(view && view->tableInterface());
    QAccessibleInterface *read = view->tableInterface()->cellAt(0, 0);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), text);

    // Cleared first so that the comparison sees what Ctrl+C on the cell put there.
    QGuiApplication::clipboard()->clear();
    grid->setFocus();
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // The style is a local declared after the window and is destroyed before the grid, so the grid
    // is switched back to the application style first.
    grid->setStyle(nullptr);
}

namespace {

// Drags the right edge of a grid's column `column` by `dx` pixels, as the mouse does.
void dragColumnEdge(QTableView *grid, int column, int dx)
{
    // The press lands on the last pixel of the section, at half the header's height, where the
    // header starts a resize.
    QHeaderView *header = grid->horizontalHeader();
    QWidget *area = header->viewport();
    const QPointF edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                       header->height() / 2);
    const QPointF to = edge + QPointF(dx, 0);
    // Press and release carry the left button as the changing button; the move carries it only as
    // held, as a real drag does.
    QMouseEvent press(QEvent::MouseButtonPress, edge, area->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, area->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The events go to the header's viewport, the widget that handles the mouse in a header view.
    QApplication::sendEvent(area, &press);
    QApplication::sendEvent(area, &move);
    QApplication::sendEvent(area, &release);
}

} // namespace

// Each column of a grid is as wide as its head and its first rows need: a date with its time,
// an ISBN, a supplier's name and a short number whole, a long text no wider than the widest
// column. The sizing reads nothing more: the model holds its first block alone. A width the
// user dragged stays through re-reads of the same columns, while the other columns follow the
// rows read; a query with other columns sizes every column afresh.
void TestUi::gridColumnsFitTheirTexts()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Five columns: a date with its time, an ISBN, a supplier name, a short number and a long
    // text.
    QVERIFY(exec(db.raw(), QStringLiteral("CREATE TABLE 进书 (进书日期, ISBN, 供应商, 版次, 内容简介)")));
    // 14 characters repeated 12 times give a text of 168 characters, far wider than any column may
    // be.
    const QString memo = QStringLiteral("一部写尽贾府兴衰的长篇小说，").repeated(12);
    // The recursive query inserts 300 identical rows.
    QVERIFY(exec(db.raw(),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                "INSERT INTO 进书 SELECT '2026-12-17 09:07:30', '978-7-115-42873-1', "
                                "'青岚图书文化传播有限责任公司', 1, ? FROM n"),
                 {memo}));

    data::DataSource source(data::DataSource::Access::ReadOnly);
    QVERIFY(!source.open().isValid());
    source.setTable(QStringLiteral("进书"));

    QWidget window;
    window.resize(1200, 500);
    QTableView *grid = ui::grid(&window, QStringLiteral("DataGrid1"));
    grid->resize(window.size());
    ui::showRows(grid, source, QStringLiteral("数据库错误"));
    QVERIFY(!source.refresh().isValid());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QHeaderView *header = grid->horizontalHeader();
    QCOMPARE(header->count(), 5);
    // Only the first block is in the model; the same count after sizing shows the sizing fetched
    // nothing more.
    QCOMPARE(source.model()->rowCount(), data::GridModel::FetchRows);

    const int widest = ui::widestColumn(grid);
    // The cap on a column's width is 4320 twips, 288 pixels at 96 dpi.
    QCOMPARE(widest, ui::twipsX(4320, grid));
    for (int column = 0; column < 4; ++column) {
        // Each of the first four columns is at least as wide as its whole text needs and at most 3
        // pixels wider.
        const int need = wholeColumnWidth(grid, column);
        QVERIFY2(grid->columnWidth(column) >= need && grid->columnWidth(column) <= need + 3,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(column).arg(grid->columnWidth(column)).arg(need)));
    }
    // The long text would need more than the cap, so its column is held at the cap.
    QVERIFY(wholeColumnWidth(grid, 4) > widest);
    QCOMPARE(grid->columnWidth(4), widest);
    QCOMPARE(source.model()->rowCount(), data::GridModel::FetchRows);

    // The user drags the ISBN column wider; a re-read of the same columns keeps that width and
    // sizes the others by the rows read now.
    dragColumnEdge(grid, 1, 60);
    const int dragged = grid->columnWidth(1);
    QVERIFY(dragged > wholeColumnWidth(grid, 1) + 40);
    // A longer supplier name makes that column need more width on the next read.
    QVERIFY(exec(db.raw(), QStringLiteral("UPDATE 进书 SET 供应商 = '青岚图书文化传播有限责任公司华东分公司'")));
    QVERIFY(!source.refresh().isValid());
    // The dragged width survives the re-read while the supplier column grows to its new text.
    QCOMPARE(grid->columnWidth(1), dragged);
    QVERIFY(grid->columnWidth(2) >= wholeColumnWidth(grid, 2));
    QVERIFY(grid->columnWidth(2) <= wholeColumnWidth(grid, 2) + 3);

    // Other columns: every column sized afresh.
    source.setSql(QStringLiteral("SELECT ISBN, 供应商 FROM 进书"));
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(header->count(), 2);
    for (int column = 0; column < 2; ++column) {
        QVERIFY(grid->columnWidth(column) >= wholeColumnWidth(grid, column));
        QVERIFY(grid->columnWidth(column) <= wholeColumnWidth(grid, column) + 3);
    }
    QCOMPARE(source.model()->rowCount(), data::GridModel::FetchRows);
}

// A box that shows a stored 定价 shows the same text as the grid.
void TestUi::boxNumberText_data()
{
    numberTexts();
}

void TestUi::boxNumberText()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Adds a Book row whose price holds the stored value with its own type.
    QVERIFY(rows::addTitle(db.raw(), {.number = "B1", .name = "书", .price = stored}));

    data::DataSource source(data::DataSource::Access::ReadOnly);
    QVERIFY(!source.open().isValid());
    source.setTable(QStringLiteral("Book"));
    QVERIFY(!source.refresh().isValid());
    QLineEdit box;
    // Fills the box from the source's 定价 field.
    ui::showFields(source, {{QStringLiteral("定价"), &box}});
    QCOMPARE(box.text(), text);
}

void TestUi::fixedDialog()
{
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QDialog dialog(&owner);
    // 4800 by 3000 twips is 320 by 200 pixels at 96 dpi.
    ui::makeFixedDialog(&dialog, 4800, 3000);
    const QSize size = ui::twipsSize(4800, 3000, &dialog);

    const Qt::WindowFlags flags = dialog.windowFlags();
    // A dialog with a title and a close button only: no minimize, maximize or help button.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.parentWidget(), &owner);

    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);

    // Centred on the screen, not over the owner in the corner; again after being moved away
    // and shown anew.
    const QPoint middle = dialog.screen()->availableGeometry().center();
    // A second round moves the hidden dialog to the corner; showing it again must centre it anew,
    // within 2 pixels of the screen's middle.
    for (int round = 0; round < 2; ++round) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), size);
        QVERIFY2((dialog.frameGeometry().center() - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("dialog at %1,%2, screen middle %3,%4")
                                .arg(dialog.frameGeometry().center().x())
                                .arg(dialog.frameGeometry().center().y())
                                .arg(middle.x()).arg(middle.y())));
        dialog.hide();
        dialog.move(0, 0);
    }
}

void TestUi::numberKeyJudgement_data()
{
    // Each row says whether the key passes in a whole-number box and in a decimal box.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("decimal");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    QTest::newRow("0") << int(Qt::Key_0) << none << true << true;
    QTest::newRow("9") << int(Qt::Key_9) << none << true << true;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << pad << true << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << true << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << pad << true << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << true << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << true << true;
    // Delete passes from the keypad as well.
    QTest::newRow("keypad Delete") << int(Qt::Key_Delete) << pad << true << true;
    QTest::newRow("period") << int(Qt::Key_Period) << none << false << true;
    QTest::newRow("keypad decimal point") << int(Qt::Key_Period) << pad << false << true;
    // The keypad's decimal comma passes in a decimal box, though a plain comma passes in neither
    // kind.
    QTest::newRow("keypad decimal comma") << int(Qt::Key_Comma) << pad << false << true;
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << false << false;
    // A sign never passes.
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << false << false;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << pad << false << false;
    QTest::newRow("letter") << int(Qt::Key_E) << none << false << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << false << false;
    QTest::newRow("Shift+1 gives !") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << false << false;
    // With Num Lock off the keypad sends Home, which does not pass.
    QTest::newRow("keypad Home (Num Lock off)") << int(Qt::Key_Home) << pad << false << false;
}

void TestUi::numberKeyJudgement()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, whole);
    QFETCH(bool, decimal);
    QCOMPARE(ui::numberKeyPasses(key, modifiers, NumberKind::Whole), whole);
    QCOMPARE(ui::numberKeyPasses(key, modifiers, NumberKind::Decimal), decimal);
}

void TestUi::numberBoxKeys_data()
{
    QTest::addColumn<NumberKind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("passes");
    // A refused key leaves the box empty, as the empty refused text below says.
    QTest::addColumn<QString>("written");   // what the box holding "12" holds after the key

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    for (NumberKind kind : {NumberKind::Whole, NumberKind::Decimal}) {
        const bool dec = kind == NumberKind::Decimal;
        const char *k = dec ? "decimal: " : "whole: ";
        // Row names carry the kind as a prefix, so that the two passes of the loop give distinct
        // rows.
        const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QString::fromLatin1(k) + QLatin1String(name))); };
        const QString refused;
        row("digit 0") << kind << int(Qt::Key_0) << none << true << "120";
        row("digit 9") << kind << int(Qt::Key_9) << none << true << "129";
        row("keypad 5") << kind << int(Qt::Key_5) << pad << true << "125";
        // Return and Enter pass but leave "12" unchanged.
        row("Return") << kind << int(Qt::Key_Return) << none << true << "12";
        row("keypad Enter") << kind << int(Qt::Key_Enter) << pad << true << "12";
        // With the cursor after "12", Backspace removes the 2 and Delete finds nothing to remove.
        row("Backspace") << kind << int(Qt::Key_Backspace) << none << true << "1";
        row("Delete") << kind << int(Qt::Key_Delete) << none << true << "12";
        row("period") << kind << int(Qt::Key_Period) << none << dec << (dec ? "12." : refused);
        row("keypad period") << kind << int(Qt::Key_Period) << pad << dec << (dec ? "12." : refused);
        // The keypad's decimal key of layouts that write a decimal comma writes a point.
        row("keypad comma") << kind << int(Qt::Key_Comma) << pad << dec << (dec ? "12." : refused);
        row("letter A") << kind << int(Qt::Key_A) << none << false << refused;
        row("Space") << kind << int(Qt::Key_Space) << none << false << refused;
        row("Shift+1") << kind << int(Qt::Key_Exclam) << shift << false << refused;
        row("Shift alone") << kind << int(Qt::Key_Shift) << none << false << refused;
        row("comma") << kind << int(Qt::Key_Comma) << none << false << refused;
    }
}

void TestUi::numberBoxKeys()
{
    QFETCH(NumberKind, kind);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, passes);
    QFETCH(QString, written);

    ScriptedMessages messages;
    NumberWindow w;
    // The warning's text differs by kind.
    const QString message = kind == NumberKind::Whole ? QStringLiteral("数量必须是整数！")
                                                      : QStringLiteral("单价必须是数字！");
    const QString title = kind == NumberKind::Whole ? QStringLiteral("填写错误")
                                                    : QStringLiteral("单价错误");
    // The whole-number box is installed without a title, so its warning is expected under the
    // default title 填写错误.
    if (kind == NumberKind::Whole)
        ui::installNumberBox(w.box, kind, message);
    else
        ui::installNumberBox(w.box, kind, message, title);
    QVERIFY(w.ready());

    QTest::keyClick(w.box, Qt::Key(key), modifiers);

    // The box keeps the focus whether the key passed or not.
    QVERIFY(w.box->hasFocus());
    QCOMPARE(w.box->text(), written);
    if (passes) {
        QCOMPARE(messages.count(), 0);
        QVERIFY(!w.box->text().isEmpty());
    } else {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().icon, Icon::Warning);
        QCOMPARE(messages.last().buttons, Buttons::Ok);
        QCOMPARE(messages.last().title, title);
        QCOMPARE(messages.last().text, message);
        // After the warning the box is emptied.
        QCOMPARE(w.box->text(), QString());
    }
}

void TestUi::releaseOfKeyPressedElsewhere()
{
    ScriptedMessages messages;
    NumberWindow w;
    // The release of a key pressed in another widget must not be judged, nor a stray release.
    ui::installNumberBox(w.box, NumberKind::Whole, QStringLiteral("请输入数字"));
    QVERIFY(w.ready());

    // Tab pressed in the box before moves the focus in; its release here is not judged.
    w.before->setFocus();
    QTRY_VERIFY(w.before->hasFocus());
    // Tab pressed in the box before moves the focus into the number box, and its release then
    // arrives there.
    QTest::keyPress(w.before, Qt::Key_Tab);
    QTRY_VERIFY(w.box->hasFocus());
    QTest::keyRelease(w.box, Qt::Key_Tab);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(w.box->text(), QStringLiteral("12"));

    // A release with no press at all.
    QTest::keyRelease(w.box, Qt::Key_A);
    QCOMPARE(messages.count(), 0);

    // A press made here before the focus left does not count once the focus comes back.
    QTest::keyPress(w.box, Qt::Key_Tab);
    QTRY_VERIFY(w.after->hasFocus());
    QTest::keyRelease(w.after, Qt::Key_Tab);
    w.box->setFocus();
    QTRY_VERIFY(w.box->hasFocus());
    QTest::keyRelease(w.box, Qt::Key_Tab);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(w.box->text(), QStringLiteral("12"));

    // The box itself still judges its own keys.
    QTest::keyClick(w.box, Qt::Key_Tab);
    QTRY_VERIFY(w.after->hasFocus());
    w.box->setFocus();
    QTRY_VERIFY(w.box->hasFocus());
    QTest::keyClick(w.box, Qt::Key_X);
    QCOMPARE(messages.count(), 1);
}

void TestUi::autoRepeatJudgedOnce()
{
    ScriptedMessages messages;
    NumberWindow w;
    ui::installNumberBox(w.box, NumberKind::Whole, QStringLiteral("请输入数字"));
    QVERIFY(w.ready());

    // Holding a letter: X11 sends release/press pairs marked as auto-repeat.
    sendKey(w.box, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
    for (int i = 0; i < 3; ++i) {
        sendKey(w.box, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        sendKey(w.box, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    }
    QCOMPARE(messages.count(), 0);
    // Only the final release, which is not marked, is judged, so the held letter raises one
    // warning and the box is emptied.
    sendKey(w.box, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(w.box->text(), QString());

    // Holding a digit passes throughout.
    w.box->setText(QStringLiteral("1"));
    w.box->end(false);
    // The digit press and its repeated press each type a 5 into "1", giving "155", and no warning
    // is added.
    sendKey(w.box, QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), false);
    sendKey(w.box, QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
    sendKey(w.box, QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
    sendKey(w.box, QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), false);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(w.box->text(), QStringLiteral("155"));
}

void TestUi::pressAndReleaseMatchByPhysicalKey()
{
    ScriptedMessages messages;
    NumberWindow w;
    ui::installNumberBox(w.box, NumberKind::Whole, QStringLiteral("请输入数字"));
    QVERIFY(w.ready());

    // Shift+1 types '!'; with Shift let go first, the 1 key comes up as Key_1. What was typed
    // counts. (The Shift press belongs to the box before, so only the 1 key is judged here.)
    const quint32 oneKey = 10;
    // The press types "!" into "12".
    sendKey(w.box, QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"), false, oneKey);
    QCOMPARE(w.box->text(), QStringLiteral("12!"));
    // The release comes as Key_1 but matches the press by scan code, and the "!" that was typed is
    // judged: one warning, and the box is emptied.
    sendKey(w.box, QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"), false, oneKey);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(w.box->text(), QString());
}

void TestUi::reinstallReplaces()
{
    ScriptedMessages messages;
    NumberWindow w;
    // Installing again on the same box replaces the first installation entirely.
    ui::installNumberBox(w.box, NumberKind::Whole, QStringLiteral("旧的"), QStringLiteral("旧标题"));
    ui::installNumberBox(w.box, NumberKind::Decimal, QStringLiteral("新的"));
    QVERIFY(w.ready());

    // The decimal kind now in force lets the period pass and refuses Q.
    QTest::keyClick(w.box, Qt::Key_Period);
    QCOMPARE(messages.count(), 0);
    QTest::keyClick(w.box, Qt::Key_Q);
    QCOMPARE(messages.count(), 1);
    // The warning uses the new text and the default title; the first installation's title is not
    // kept.
    QCOMPARE(messages.last().title, QStringLiteral("填写错误"));
    QCOMPARE(messages.last().text, QStringLiteral("新的"));
}

void TestUi::realWarningKeepsFocus()
{
    // No scripted service here, so the refused key opens a real message box.
    NumberWindow w;
    ui::installNumberBox(w.box, NumberKind::Decimal, QStringLiteral("折扣必须是数字！"));
    QVERIFY(w.ready());

    QString seenTitle, seenText;
    // Reads the real box from inside its event loop and clicks OK.
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seenTitle = box->windowTitle();
            seenText = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closeStrayModalsLater(this);
    // The slash is refused in a decimal box.
    QTest::keyClick(w.box, Qt::Key_Slash);

    QCOMPARE(seenTitle, QStringLiteral("填写错误"));
    QCOMPARE(seenText, QStringLiteral("折扣必须是数字！"));
    QCOMPARE(w.box->text(), QString());
    // The box is the window's focus widget, so it has the focus as soon as the window is active
    // again (the offscreen platform leaves that to the test).
    QCOMPARE(w.window.focusWidget(), w.box);
    // The offscreen platform does not activate the window again by itself, so the test asks for
    // it.
    if (!QApplication::activeWindow())
        w.window.activateWindow();
    QTRY_VERIFY(w.box->hasFocus());

    // Typing goes on in the box afterwards.
    QTest::keyClicks(w.box, QStringLiteral("0.8"));
    QCOMPARE(w.box->text(), QStringLiteral("0.8"));
}

void TestUi::amountText_data()
{
    // Rows give a double and the text amountText makes of it, to 15 significant digits with
    // trailing zeros dropped.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // 15 significant digits hide the binary error of 0.1 × 3 and 0.1 + 0.2.
    QTest::newRow("0.1 * 3") << 0.1 * 3 << "0.3";
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
    QTest::newRow("trailing zero") << 12.50 << "12.5";
    QTest::newRow("whole") << 36.0 << "36";
    // amountText does not round to cents: 19.9 × 0.85 stays 16.915.
    QTest::newRow("not rounded to cents") << 19.9 * 0.85 << "16.915";
    // One third shows 15 significant digits: 0.333333333333333.
    QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
    // A 16th digit is rounded off: 1234567890123456 becomes 1234567890123460.
    QTest::newRow("16 digits") << 1234567890123456.0 << "1234567890123460";
    QTest::newRow("1e15") << 1e15 << "1000000000000000";
    QTest::newRow("1e16") << 1e16 << "10000000000000000";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    // Twenty nines round at 15 digits up to 10^20.
    QTest::newRow("twenty nines") << 99999999999999999999.0 << "100000000000000000000";
    QTest::newRow("largest amount") << 99999999999.9999 << "99999999999.9999";
    QTest::newRow("0.0001") << 0.0001 << "0.0001";
    QTest::newRow("small") << 0.00001 << "0.00001";
    QTest::newRow("3 x 0.00001") << 3 * 0.00001 << "0.00003";
    // Small values are written out with their leading zeros, never with an exponent.
    QTest::newRow("1e-20") << 1e-20 << "0.00000000000000000001";
    QTest::newRow("small, 15 digits") << 1.0 / 3 * 1e-7 << "0.0000000333333333333333";
    QTest::newRow("negative small") << -0.00001 << "-0.00001";
    QTest::newRow("negative large") << -1e20 << "-100000000000000000000";
    // Rounding at 15 digits carries into a new power of ten: 999999999999999.99 becomes 10^15.
    QTest::newRow("rounded up to a power") << 9.9999999999999999e14 << "1000000000000000";
    QTest::newRow("point inside") << 1234.5678 << "1234.5678";
    QTest::newRow("negative") << -3.5 << "-3.5";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero is written without a sign.
    QTest::newRow("negative zero") << 0.0 * -5.0 << "0";
    // Infinity is written as "inf".
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "inf";
}

// A proposal is the written figure rounded to the ten-thousandth, half away from zero; what it
// gives reads back as itself.
void TestUi::roundedAmount_data()
{
    // Each row gives a double and the text its proposal gives after rounding to four decimals.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // 0.00003 is below half of the last kept place and rounds to 0.
    QTest::newRow("3 x 0.00001") << 3 * 0.00001 << "0";
    QTest::newRow("2 x 1.5 x 0.00001") << 0.00001 * (1.5 * 2) << "0";
    // 3 × 0.00005 lies at a tie and goes up to 0.0002, whatever tiny binary error the product
    // carries.
    QTest::newRow("tie up: 3 x 0.00005") << 3 * 0.00005 << "0.0002";
    QTest::newRow("tie up: 0.00015") << 0.00015 << "0.0002";
    QTest::newRow("tie up: 1.00005") << 1.00005 << "1.0001";
    QTest::newRow("tie up: 2.00025") << 2.00025 << "2.0003";
    // Just under the tie rounds down.
    QTest::newRow("below the tie") << 0.000149 << "0.0001";
    QTest::newRow("0.1 x 3") << 0.1 * 3 << "0.3";
    QTest::newRow("19.9 x 0.85") << 19.9 * 0.85 << "16.915";
    QTest::newRow("third") << 1.0 / 3 << "0.3333";
    QTest::newRow("two thirds") << 2.0 / 3 << "0.6667";
    QTest::newRow("largest amount") << 99999999999.9999 << "99999999999.9999";
    // 99999999999.99995 rounds up to 10^11 itself.
    QTest::newRow("up to the limit") << 99999999999.99995 << "100000000000";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    // Negative ties round away from zero, to -0.0002.
    QTest::newRow("negative tie") << -0.00015 << "-0.0002";
    // A negative value that rounds to zero reads "0", without a sign.
    QTest::newRow("negative to zero") << -0.00001 << "0";
    QTest::newRow("whole") << 36.0 << "36";
}

void TestUi::roundedAmount()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // Rounding is applied to the double itself; the rows check that the proposal's text equals
    // amountText of the rounded value, that a second rounding changes nothing, and that parsing
    // the text gives the rounded value back.
    const double rounded = data::roundedAmount(value);
    QCOMPARE(data::proposalText(value), text);
    QCOMPARE(data::amountText(rounded), text);
    QCOMPARE(data::roundedAmount(rounded), rounded);
    QCOMPARE(data::parseNumber(text), std::optional<double>(rounded));
}

// A money box holds a figure that is stored, shown and summed as one: digits and one point, at
// most four decimals (trailing zeros aside), below 10^11. A discount, a multiplier, is not held
// to the ten-thousandth.
void TestUi::amountOfBox_data()
{
    // text is what a box holds. taken says whether it is accepted as a money amount, discount
    // whether parsing it as a number gives a figure a booking takes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("discount");   // whether a booking takes it as a discount

    QTest::newRow("12.5") << "12.5" << true << true;
    QTest::newRow("0") << "0" << true << true;
    QTest::newRow("0.0001") << "0.0001" << true << true;
    QTest::newRow("four decimals") << "1234.5678" << true << true;
    QTest::newRow("trailing zeros") << "1.50000000" << true << true;
    // A point with no digits on one side is accepted.
    QTest::newRow("leading point") << ".25" << true << true;
    QTest::newRow("trailing point") << "12." << true << true;
    QTest::newRow("largest amount") << "99999999999.9999" << true << true;
    // A fifth decimal is refused as money but accepted as a discount.
    QTest::newRow("0.00001") << "0.00001" << false << true;
    QTest::newRow("five decimals") << "1.23456" << false << true;
    QTest::newRow("0.00015") << "0.00015" << false << true;
    QTest::newRow("third") << "0.333333333333333" << false << true;
    // 10^11 is refused both as money and as a discount.
    QTest::newRow("1e11") << "100000000000" << false << false;
    QTest::newRow("twenty nines") << "99999999999999999999" << false << false;
    // An exponent is not money but parses to a figure a booking takes as a discount.
    QTest::newRow("exponent") << "1e-5" << false << true;
    QTest::newRow("sign") << "-5" << false << false;
    // A point without digits, an empty text and letters are refused in both ways.
    QTest::newRow("lone point") << "." << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("letters") << "abc" << false << false;
}

void TestUi::amountOfBox()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(bool, discount);
    const std::optional<double> amount = ui::amountOfBox(text);
    QCOMPARE(amount.has_value(), taken);
    if (amount) {
        // An accepted amount equals the plain parse of the text, is a booked amount, and reads
        // back to itself through amountText.
        QCOMPARE(*amount, *data::parseNumber(text));
        QVERIFY(data::isBookedAmount(*amount));
        QCOMPARE(data::parseNumber(ui::amountText(*amount)), amount);
    }
    // The discount column is judged from the plain parse, independently of amountOfBox.
    const std::optional<double> value = data::parseNumber(text);
    QCOMPARE(value && data::isBookedFigure(*value), discount);
}

void TestUi::amountText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ui::amountText(value), text);
}

void TestUi::existenceChecks()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    // A one-parameter query; the check reports Found::Yes when it returns a row.
    const QString sql = QStringLiteral("SELECT 用户ID FROM Admin WHERE 用户ID = ?");
    QCOMPARE(ui::checkExists(nullptr, QStringLiteral("检查"), sql, {QStringLiteral("Guest")}), ui::Found::Yes);
    // The match is exact in case: Guest is found and guest is not.
    QCOMPARE(ui::checkExists(nullptr, QStringLiteral("检查"), sql, {QStringLiteral("guest")}), ui::Found::No);

    data::DataSource source;
    QVERIFY(!source.open().isValid());
    // The overload with a data source leaves it on the row it found, as the field read after it
    // shows.
    QCOMPARE(ui::checkExists(nullptr, QStringLiteral("检查"), source, sql, {QStringLiteral("admin")}), ui::Found::Yes);
    QCOMPARE(source.field(QStringLiteral("用户ID")), QStringLiteral("admin"));
    // A trailing blank is not trimmed, so "admin " is not found.
    QCOMPARE(ui::checkExists(nullptr, QStringLiteral("检查"), source, sql, {QStringLiteral("admin ")}), ui::Found::No);
    QCOMPARE(messages.count(), 0);
    // A successful check raises no message and leaves no override cursor behind.
    QVERIFY(!QApplication::overrideCursor());
}

void TestUi::failingExistenceCheckSaysSo()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    data::DataSource source;
    QVERIFY(!source.open().isValid());

    // A query the engine refuses, through the data source and read-only.
    QCOMPARE(ui::checkExists(nullptr, QStringLiteral("检查供应商"), source,
                             QStringLiteral("SELECT * FROM 没有这个表 WHERE a = ?"), {QStringLiteral("x")}),
             ui::Found::Failed);
    // With the database file removed, the check without a data source fails as well and does not
    // create the file again.
    db.removeFile();
    QCOMPARE(ui::checkExists(nullptr, QStringLiteral("检查帐号"), QStringLiteral("SELECT 用户ID FROM Admin WHERE 用户ID = ?"),
                             {QStringLiteral("admin")}),
             ui::Found::Failed);
    QVERIFY(!QFile::exists(db.path()));

    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("检查供应商"), QStringLiteral("检查帐号")}));
    // The first message names the missing table; the second only has to say something.
    QVERIFY(messages.texts()[0].contains(QStringLiteral("没有这个表")));
    QVERIFY(!messages.texts()[1].isEmpty());
    for (const auto &m : messages.messages()) {
        QCOMPARE(m.icon, ui::Icon::Warning);
        // Each failure warning comes after the wait cursor is gone.
        QVERIFY2(!m.waitCursor, "the pointer is normal again before the message");
    }
    QVERIFY(!QApplication::overrideCursor());
}

namespace {
// A step that goes back and forth between two dialogs until the count runs out.
class PingPong : public ui::ChainDialog
{
public:
    // Every step shares one counter through the pointer, which must outlive the whole chain.
    PingPong(QWidget *parent, int *left) : ui::ChainDialog(parent), m_left(left) {}
    void choose()
    {
        // With a count of 100, the first 99 calls queue another step and the hundredth brings it
        // to 0 and queues none; each step is accepted either way.
        if (--*m_left > 0) {
            int *left = m_left;
            // The factory captures the counter pointer and not the dialog, because the step is
            // deleted once its exec() returns, before the factory is called.
            goTo([left](QWidget *parent) -> QDialog * { return new PingPong(parent, left); });
        }
        accept();
    }

private:
    int *m_left;
};
} // namespace

void TestUi::chainRunsOneDialogAtATimeWithoutNesting()
{
    int left = 100;
    int shown = 0;
    QList<quintptr> depths;
    QPointer<QDialog> previous;
    bool overlapped = false;
    // From here on the dialog runner calls this lambda in place of the dialog's exec().
    ui::setDialogExecForTesting([&](QDialog &dialog) {
        ++shown;
        // previous is a guarded pointer, still set only if the step before has not been deleted
        // yet.
        overlapped = overlapped || previous;   // the previous step must be gone already
        previous = &dialog;
        int marker = 0;
        // The address of a local shows how deep this call sits on the stack; equal first and last
        // addresses show that the steps run one after another and not nested inside each other.
        depths << quintptr(&marker);   // where this exec() stands on the stack
        static_cast<PingPong &>(dialog).choose();
        // choose() accepted the dialog, so its result is what the runner sees.
        return dialog.result();
    });
    // The runner deletes each step once its exec() has returned.
    ui::runDialogChain(nullptr, [&](QWidget *parent) -> QDialog * { return new PingPong(parent, &left); });
    // Restores the real exec() for the tests after this one.
    ui::setDialogExecForTesting(nullptr);
    QVERIFY(!overlapped);
    // The last step has been deleted too.
    QVERIFY(!previous);
    QCOMPARE(shown, 100);
    QCOMPARE(left, 0);
    QCOMPARE(depths.first(), depths.last());   // the hundredth step runs as deep as the first
}

void TestUi::inputBoxGoesThroughTheService()
{
    ScriptedMessages messages;
    // One scripted input: the first inputText call returns it as given, quote and percent sign
    // included.
    messages.answerInput(QStringLiteral("关键词 '%"));
    QCOMPARE(ui::inputText(nullptr, QStringLiteral("请输入"), QStringLiteral("图书检索"), QStringLiteral("默认")),
             QStringLiteral("关键词 '%"));
    // The second call goes beyond the script, returns an empty string and is counted as
    // unscripted.
    QCOMPARE(ui::inputText(nullptr, QStringLiteral("请输入"), QStringLiteral("图书检索")), QString());
    QCOMPARE(messages.inputs().size(), 2);
    // inputText takes the prompt, then the title, then the default text, and the service records
    // each.
    QCOMPARE(messages.inputs().first().title, QStringLiteral("图书检索"));
    QCOMPARE(messages.inputs().first().defaultText, QStringLiteral("默认"));
    QCOMPARE(messages.unscripted(), 1);
}

// The order in which a desktop lays out a dialog's buttons, as its style answers it.
class ButtonLayoutStyle final : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the base style.
    ButtonLayoutStyle(QStyle *base, QDialogButtonBox::ButtonLayout layout)
        : QProxyStyle(base), m_layout(layout)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the button layout hint is replaced; every other hint comes from the base style.
        if (hint == SH_DialogButtonLayout)
            return m_layout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QDialogButtonBox::ButtonLayout m_layout;
};

void TestUi::inputBoxTabsFromTheTextToItsButtons_data()
{
    QTest::addColumn<QDialogButtonBox::ButtonLayout>("layout");
    QTest::newRow("Windows") << QDialogButtonBox::WinLayout;
    QTest::newRow("KDE") << QDialogButtonBox::KdeLayout;
    QTest::newRow("GNOME") << QDialogButtonBox::GnomeLayout;
    QTest::newRow("macOS") << QDialogButtonBox::MacLayout;
}

// Tab goes from the input box's text to 确定, then to 取消 and back to the text, each stop named,
// Shift+Tab the other way, whatever order the desktop lays the buttons out in.
void TestUi::inputBoxTabsFromTheTextToItsButtons()
{
    QFETCH(QDialogButtonBox::ButtonLayout, layout);
    const QString styleName = QApplication::style()->name();
    // The application takes ownership of the new style; the guard puts a fresh instance of the
    // original style back on every way out of the test, a failed check included.
    QApplication::setStyle(new ButtonLayoutStyle(QStyleFactory::create(styleName), layout));
    const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(styleName)); });

    QWidget owner;
    owner.show();
    QStringList forth, back;
    const auto stops = [](int presses, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QStringList seen;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QWidget *focus = QApplication::focusWidget();
            QAccessibleInterface *reading = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
            seen << (reading ? reading->text(QAccessible::Name) : QStringLiteral("<none>"));
        }
        return seen;
    };
    // Runs inside inputText's modal loop and first waits for the box to become active, so that the
    // key presses reach it.
    QTimer::singleShot(0, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !QTest::qWaitForWindowActive(box))
            return;
        forth = stops(3, Qt::Key_Tab, Qt::NoModifier);
        back = stops(3, Qt::Key_Backtab, Qt::ShiftModifier);
        // After three Shift+Tab presses the focus is back in the text, whose contents it selected,
        // so typing x replaces the default.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        // The button box's OK button is clicked directly, whatever layout placed it.
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    closeStrayModalsLater(this);

    const QString answer = ui::inputText(&owner, QStringLiteral("请输入书名"), QStringLiteral("图书检索"), QStringLiteral("书名"));
    // The translated texts of the standard buttons without the access-key ampersand, which is how
    // their accessible names read.
    const QString ok = QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&'));
    const QString cancel = QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    // The text box's accessible name is the prompt, given to it by the label in front of it.
    QCOMPARE(forth, (QStringList{ok, cancel, QStringLiteral("请输入书名")}));
    QCOMPARE(back, (QStringList{cancel, ok, QStringLiteral("请输入书名")}));
    QCOMPARE(answer, QStringLiteral("x"));   // typed over the text that Tab selected
}

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
