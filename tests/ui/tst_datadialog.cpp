/*
 * Tests the base data dialog and the control makers through a probe dialog: which keys press which
 * buttons, when the activation hook runs, what a failed load does, which focus moves the got- and
 * lost-focus hooks count, and how the combo, box, memo and password makers set up their widgets.
 * init and cleanup swap the program's end for a counter and clear the dialog-exec hook, so each
 * test can count ends and record dialogs opened over another. ScriptedMessages gathers the
 * messages shown, so that tests compare their count, text, title, icon and parent.
 */
#include "ScriptedMessages.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/DataDialog.h"
#include "ui/KeyboardRules.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using ui::Icon;

namespace {

// A dialog of the base with two boxes and three buttons. Which buttons Enter and Esc press is
// up to the test; every click, load and activation is recorded.
class Probe : public ui::DataDialog
{
public:
    // loadSucceeds is what Form_Load returns, so FailingProbe is the same dialog whose load fails.
    explicit Probe(QWidget *parent = nullptr, bool loadSucceeds = true)
        : ui::DataDialog(parent, "Probe", QStringLiteral("试验"), 4800, 1800)
        , m_loads(loadSucceeds)
    {
        Box = ui::lineEdit(this, "Box", 120, 120, 2400);
        Other = ui::lineEdit(this, "Other", 120, 600, 2400);
        CmdOK = ui::button(this, "CmdOK", QStringLiteral("确定"), 2760, 120, 1215);
        CmdCancel = ui::button(this, "CmdCancel", QStringLiteral("取消"), 2760, 600, 1215);
        CmdOther = ui::button(this, "CmdOther", QStringLiteral("其他"), 2760, 1080, 1215);
        // Each click appends the button's object name, so one key that pressed two buttons, or one
        // button twice, shows as a longer list than the single expected name.
        for (QPushButton *b : {CmdOK, CmdCancel, CmdOther})
            connect(b, &QPushButton::clicked, this, [this, b] { pressed << b->objectName(); });
        // The chain runs Box, Other, CmdOK, CmdCancel, CmdOther; the key rows put the focus on Box
        // or on CmdOther.
        ui::setTabChain({Box, Other, CmdOK, CmdCancel, CmdOther});
    }

    // With neither flag set the dialog has no Enter or Esc target, which the "no default" and "no
    // cancel button" rows rely on.
    void name(bool defaultButton, bool cancelButton)
    {
        if (defaultButton)
            setDefaultButton(CmdOK);
        if (cancelButton)
            setCancelButton(CmdCancel);
    }

    void Form_Activate() override
    {
        ++activations;
        // Latches: a single activation while the dialog is hidden leaves this false for the rest
        // of the test, and activation() checks it.
        visibleWhenActivated = visibleWhenActivated && isVisible();
    }

    using ui::DataDialog::openOver;

    QLineEdit *Box;
    QLineEdit *Other;
    QPushButton *CmdOK;
    QPushButton *CmdCancel;
    QPushButton *CmdOther;
    QStringList pressed;
    int activations = 0;
    bool visibleWhenActivated = true;
    // Counts Form_Load calls, so a chain step can be checked to have loaded the dialog exactly
    // once.
    int loads = 0;

protected:
    bool Form_Load() override
    {
        ++loads;
        return m_loads;
    }

private:
    bool m_loads;
};

// Takes only a parent, as loadedStep and openOver construct it.
class FailingProbe : public Probe
{
public:
    explicit FailingProbe(QWidget *parent) : Probe(parent, false) {}
};

// Returns false when the window is not active within qWaitForWindowActive's wait; tests check this
// before sending keys, since the keys are meant to reach an active window.
bool shownAndActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestDataDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The keyboard and focus rules of every window, as the program installs them where it starts.
    void initTestCase() { ui::installKeyboardRules(); }
    void init();
    void cleanup();

    void enterAndEscPressOnlyTheNamedButtons_data();
    void enterAndEscPressOnlyTheNamedButtons();
    void activation_data();
    void activation();
    void failedLoadEndsTheProgramAndShowsNothing_data();
    void failedLoadEndsTheProgramAndShowsNothing();
    void focusHooksCountOnlyTheUsersMoves_data();
    void focusHooksCountOnlyTheUsersMoves();
    void lostFocusHandlerKeepsItsSelection();
    void typedComboPicksOnlyByChoice();
    void controlMakers();

private:
    // Program ends seen during the current test; reset to 0 in init.
    int m_ended = 0;
};

void TestDataDialog::init()
{
    m_ended = 0;
    // Each program end is counted here instead; cleanup removes the counter and the exec hook so
    // that neither carries into the next test.
    Module1::setProgramEndForTesting([this] { ++m_ended; });
}

void TestDataDialog::cleanup()
{
    Module1::setProgramEndForTesting(nullptr);
    ui::setDialogExecForTesting(nullptr);
}

void TestDataDialog::enterAndEscPressOnlyTheNamedButtons_data()
{
    QTest::addColumn<bool>("defaultButton");
    QTest::addColumn<bool>("cancelButton");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    // An empty string means no button may be pressed.
    QTest::addColumn<QString>("pressed");   // "" for none

    const int none = Qt::NoModifier;
    QTest::newRow("Enter in a box: the default") << true << true << true << int(Qt::Key_Return) << none << "Box"
                                                 << "CmdOK";
    QTest::newRow("keypad Enter: the default") << true << true << true << int(Qt::Key_Enter)
                                               << int(Qt::KeypadModifier) << "Box" << "CmdOK";
    QTest::newRow("Enter on another button: the default") << true << true << true << int(Qt::Key_Return) << none
                                                          << "CmdOther" << "CmdOK";
    QTest::newRow("Esc: the cancel button") << true << true << true << int(Qt::Key_Escape) << none << "Box"
                                            << "CmdCancel";
    // No default is named, yet Esc still reaches the cancel button from another button.
    QTest::newRow("Esc on another button: the cancel button") << false << true << true << int(Qt::Key_Escape)
                                                              << none << "CmdOther" << "CmdCancel";
    QTest::newRow("Shift+Esc: nothing") << true << true << true << int(Qt::Key_Escape) << int(Qt::ShiftModifier)
                                        << "Box" << "";
    QTest::newRow("Ctrl+Enter: nothing") << true << true << true << int(Qt::Key_Return)
                                         << int(Qt::ControlModifier) << "Box" << "";
    QTest::newRow("no default: Enter presses nothing") << false << true << true << int(Qt::Key_Return) << none
                                                       << "CmdOther" << "";
    QTest::newRow("no cancel button: Esc presses nothing") << true << false << true << int(Qt::Key_Escape) << none
                                                           << "Box" << "";
    // enabled disables both CmdOK and CmdCancel, so this row and the next share their setup and
    // differ only in the key.
    QTest::newRow("disabled default: nothing") << true << true << false << int(Qt::Key_Return) << none << "Box"
                                               << "";
    QTest::newRow("disabled cancel button: nothing") << true << true << false << int(Qt::Key_Escape) << none
                                                     << "Box" << "";
}

void TestDataDialog::enterAndEscPressOnlyTheNamedButtons()
{
    QFETCH(bool, defaultButton);
    QFETCH(bool, cancelButton);
    QFETCH(bool, enabled);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(QString, pressed);

    Probe dialog;
    dialog.name(defaultButton, cancelButton);
    dialog.CmdOK->setEnabled(enabled);
    dialog.CmdCancel->setEnabled(enabled);
    QVERIFY(shownAndActive(&dialog));
    // focus must name a child of the dialog; a name that matches none gives null here.
    auto *target = dialog.findChild<QWidget *>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Expects an empty list or exactly one name, e.g. "Enter on another button" must give
    // {"CmdOK"}, not CmdOther as well.
    QCOMPARE(dialog.pressed, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    // No key closes the dialog by itself: only what a pressed button does.
    QVERIFY(dialog.isVisible());
    // Rejected is QDialog's result before any done(), so this shows that no key accepted or
    // rejected the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.CmdOK->isDefault(), defaultButton);
    // An autoDefault button in a QDialog takes Enter while it has the focus; none may, or the
    // "Enter on another button" row would press CmdOther.
    for (QPushButton *b : {dialog.CmdOK, dialog.CmdCancel, dialog.CmdOther})
        QVERIFY(!b->autoDefault());
}

// The steps: show, hide, process (the queued events run), over (a dialog opened over it and
// closed), over-failing (one whose load fails), load-failing (its own load fails first).
void TestDataDialog::activation_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("activations");
    QTest::addColumn<int>("ended");
    QTest::newRow("not within the show") << "show" << 0 << 0;
    QTest::newRow("once on screen") << "show process" << 1 << 0;
    QTest::newRow("first showing only") << "show process hide show process" << 1 << 0;
    QTest::newRow("not when hidden at once") << "show hide process" << 0 << 0;
    // One activation at the first showing plus one after each of the two dialogs closes over it: 1
    // + 2 = 3.
    QTest::newRow("again after a dialog over it") << "show process over over" << 3 << 0;
    // The failing dialog ends the program once with one message and brings no new activation.
    QTest::newRow("not after a dialog over it failed to load") << "show process over-failing" << 1 << 1;
    QTest::newRow("never after a failed load") << "load-failing show process" << 0 << 1;
}

void TestDataDialog::activation()
{
    QFETCH(QString, steps);
    QFETCH(int, activations);
    QFETCH(int, ended);
    ScriptedMessages messages;
    QStringList overShown;
    QList<QPointer<QDialog>> overDialogs;
    // Stands in for exec: records each dialog opened over another and accepts it at once, without
    // a modal loop.
    ui::setDialogExecForTesting([&](QDialog &over) {
        overShown << over.objectName();
        overDialogs << &over;
        return int(QDialog::Accepted);
    });

    // Only a first step of "load-failing" makes the probe's load fail.
    auto dialog = std::make_unique<Probe>(nullptr, !steps.startsWith(QLatin1String("load-failing")));
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("show"))
            dialog->show();
        else if (step == QLatin1String("hide"))
            dialog->hide();
        else if (step == QLatin1String("process"))
            QCoreApplication::processEvents();
        else if (step == QLatin1String("over"))
            dialog->openOver(new Probe(dialog.get()));
        else if (step == QLatin1String("over-failing"))
            dialog->openOver(new FailingProbe(dialog.get()));
        else if (step == QLatin1String("load-failing"))
            QVERIFY(!dialog->load());
    }
    QCOMPARE(dialog->activations, activations);
    QVERIFY(dialog->visibleWhenActivated);
    QCOMPARE(m_ended, ended);
    QCOMPARE(messages.count(), ended);
    // A dialog opened over it shows only when it has loaded, and is gone once it has closed.
    QCOMPARE(overShown.size(), int(steps.split(QLatin1Char(' ')).count(QStringLiteral("over"))));
    // A QPointer turns null once its dialog is deleted, so each dialog opened over the probe must
    // be gone while the probe still lives.
    for (const QPointer<QDialog> &over : overDialogs)
        QVERIFY(!over);
}

void TestDataDialog::failedLoadEndsTheProgramAndShowsNothing_data()
{
    QTest::addColumn<bool>("loads");
    QTest::newRow("loads") << true;
    QTest::newRow("fails") << false;
}

void TestDataDialog::failedLoadEndsTheProgramAndShowsNothing()
{
    QFETCH(bool, loads);
    ScriptedMessages messages;
    QWidget opener;
    // The step builds and loads a dialog for an opener, returning it only when the load succeeds.
    const ui::ChainStep step = loads ? ui::loadedStep<Probe>() : ui::loadedStep<FailingProbe>();
    // Owns whatever the step returned, so a loaded dialog is deleted at the end of the test.
    std::unique_ptr<QDialog> made(step(&opener));
    QCOMPARE(bool(made), loads);
    QCOMPARE(m_ended, loads ? 0 : 1);
    if (!loads)
        QCOMPARE(Module1::endStatus(), Module1::DatabaseFailureStatus);   // the program ends as failed
    if (loads) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(static_cast<Probe *>(made.get())->loads, 1);
        QVERIFY(static_cast<Probe *>(made.get())->loaded());
        return;
    }
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("打开数据库出错"));
    QCOMPARE(messages.last().text, QStringLiteral("连接数据库失败!"));
    QCOMPARE(messages.last().icon, Icon::Warning);
    // The failure message is parented to the opener, since no dialog of its own exists.
    QCOMPARE(messages.last().parent.data(), &opener);

    // The chain that starts with it shows nothing.
    int shown = 0;
    // Counts any dialog the chain tries to show; a first step that fails to load must leave it at
    // 0.
    ui::setDialogExecForTesting([&](QDialog &) { ++shown; return int(QDialog::Rejected); });
    ui::runDialogChain(&opener, step);
    QCOMPARE(shown, 0);
}

void TestDataDialog::focusHooksCountOnlyTheUsersMoves_data()
{
    QTest::addColumn<bool>("leaving");   // the lost-focus hook, or the got-focus one
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("counts");
    // Both hooks get the same six reasons; only activation of another window and pop-ups are not
    // the user's moves.
    for (bool leaving : {true, false}) {
        const char *hook = leaving ? "lost" : "got";
        QTest::addRow("%s: Tab", hook) << leaving << int(Qt::TabFocusReason) << true;
        QTest::addRow("%s: Shift+Tab", hook) << leaving << int(Qt::BacktabFocusReason) << true;
        QTest::addRow("%s: a click", hook) << leaving << int(Qt::MouseFocusReason) << true;
        QTest::addRow("%s: the program's move", hook) << leaving << int(Qt::OtherFocusReason) << true;
        QTest::addRow("%s: another window", hook) << leaving << int(Qt::ActiveWindowFocusReason) << false;
        QTest::addRow("%s: a pop-up", hook) << leaving << int(Qt::PopupFocusReason) << false;
    }
}

void TestDataDialog::focusHooksCountOnlyTheUsersMoves()
{
    QFETCH(bool, leaving);
    QFETCH(int, reason);
    QFETCH(bool, counts);
    Probe dialog;
    int runs = 0;
    if (leaving)
        ui::onLostFocus(dialog.Box, [&] { ++runs; });
    else
        ui::onGotFocus(dialog.Box, [&] { ++runs; });
    // Sends a synthetic focus event straight to the box, so only the hook's own filtering by
    // reason and by visibility is tested, not a real focus change.
    const auto move = [&](const Qt::FocusReason why) {
        QFocusEvent event(leaving ? QEvent::FocusOut : QEvent::FocusIn, why);
        QApplication::sendEvent(dialog.Box, &event);
    };

    // While the window is not on screen no move counts.
    move(Qt::TabFocusReason);
    QCOMPARE(runs, 0);
    QVERIFY(shownAndActive(&dialog));
    move(Qt::FocusReason(reason));
    QCOMPARE(runs, counts ? 1 : 0);
}

// The handler of a box the user leaves sends the focus back with the text selected, as a refused
// look-up does: the box's own leaving must not undo that selection, and a real Tab works alike.
void TestDataDialog::lostFocusHandlerKeepsItsSelection()
{
    Probe dialog;
    int runs = 0;
    // Sends the focus back with the text selected, as a refused look-up does.
    ui::onLostFocus(dialog.Box, [&] {
        ++runs;
        ui::focusSelected(dialog.Box);
    });
    QVERIFY(shownAndActive(&dialog));
    dialog.Box->setFocus();
    QTest::keyClicks(dialog.Box, QStringLiteral("B9"));
    // The Tab leaves the box once; the handler's move back must not run it again, hence runs is 1.
    QTest::keyClick(dialog.Box, Qt::Key_Tab);
    QCOMPARE(runs, 1);
    QCOMPARE(QApplication::focusWidget(), dialog.Box);
    QCOMPARE(dialog.Box->selectedText(), QStringLiteral("B9"));

    // Another window taking the focus and giving it back is no move within the dialog.
    QWidget other;
    // Switching to another window and back sends focus events for window activation, which the
    // hook must not count.
    QVERIFY(shownAndActive(&other));
    QVERIFY(shownAndActive(&dialog));
    QCOMPARE(runs, 1);
}

// A text put into the box that matches an item is no choice when the user leaves the box: the
// list's choice handler runs only for a pick from the list.
void TestDataDialog::typedComboPicksOnlyByChoice()
{
    Probe dialog;
    QComboBox *combo = ui::typedCombo(&dialog, "ComboFuLei", 120, 1080, 2400);
    ui::setTabChain({combo, dialog.Box});
    ui::fillCombo(combo, {QStringLiteral("文学"), QStringLiteral("科技")}, QStringLiteral("文学"));
    QStringList picked;
    connect(combo, &QComboBox::activated, this, [&](int index) { picked << combo->itemText(index); });
    QVERIFY(shownAndActive(&dialog));
    combo->setFocus(Qt::TabFocusReason);
    // Leaving by Tab emits no activated even though the text names an item.
    QTest::keyClick(combo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.Box);
    QCOMPARE(picked, QStringList());
    QCOMPARE(combo->currentText(), QStringLiteral("文学"));

    // A choice from the list picks.
    combo->setFocus(Qt::TabFocusReason);
    combo->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(combo->view()));
    // Row 1 is "科技"; Return in the pop-up view emits activated(1).
    combo->view()->setCurrentIndex(combo->model()->index(1, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QCOMPARE(picked, QStringList{"科技"});
}

void TestDataDialog::controlMakers()
{
    QWidget parent;
    QComboBox *combo = ui::typedCombo(&parent, "ComboDanWei", 120, 120, 2400);
    QVERIFY(combo->isEditable());
    QVERIFY(!combo->completer());
    // NoInsert and no completer keep typed text from adding items or being completed into one.
    QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(combo->objectName(), QStringLiteral("ComboDanWei"));
    ui::fillCombo(combo, {QStringLiteral("G01"), QStringLiteral("G02")}, QStringLiteral("请选择供应商"));
    // The shown text names no item, so no index is current and the count stays at the two items
    // given.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QStringLiteral("请选择供应商"));
    QCOMPARE(combo->count(), 2);

    // This overload also makes a label named "Label_" plus the box's name, with the box as its
    // buddy.
    QLineEdit *box = ui::lineEdit(&parent, "TxtBook", QStringLiteral("图书名称："), 120, 600, 1100, 2900);
    auto *label = parent.findChild<QLabel *>(QStringLiteral("Label_TxtBook"));
    QVERIFY(label);
    QCOMPARE(label->buddy(), box);
    // The label's right edge adjoins the box's left edge: right() is inclusive, hence the + 1.
    QCOMPARE(label->geometry().right() + 1, box->geometry().left());

    // true gives a memo that does not wrap and always shows a horizontal bar; false wraps at the
    // widget's width.
    QPlainTextEdit *memo = ui::memo(&parent, "TxtJianJie", true);
    QVERIFY(memo->tabChangesFocus());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(ui::memo(&parent, "TxtMemo", false)->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    QLineEdit *password = ui::lineEdit(&parent, "TxtPasswd");
    ui::setPasswordEcho(password);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // The style draws '*' for each character of this box, and input methods are turned off for it.
    QCOMPARE(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), int('*'));
    QVERIFY(!password->testAttribute(Qt::WA_InputMethodEnabled));
}

QTEST_MAIN(TestDataDialog)
#include "tst_datadialog.moc"
