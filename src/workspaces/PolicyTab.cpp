/*
 * Builds tab 2. A policy frame holds the level, amount and ratio combo boxes and the gift and
 * remark boxes, and the frame beside it holds either the guest's registration form or a grid of
 * the member's purchases or of the members. The Variant decides which frame holds what and whether
 * the policy can be edited. enter() lays the tab out, resets the boxes and loads the grid. Picking
 * a level reads its row through m_lookUp and records it in m_shownLevel, and CmdOK_Click saves
 * through that same source. CmdRegMe_Click checks the registration form and writes it through
 * m_registration.
 */
#include "PolicyTab.h"

#include "GridListingQueries.h"
#include "MemberPolicyStore.h"
#include "MemberRegistrationStore.h"

#include "accounts/AccountChecks.h"
#include "data/Connection.h"
#include "platform/Clock.h"
#include "session/MemberLevels.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// ComboJinE shows this text until a level is picked; checkLevel refuses this exact text as
// NoAmount, so the two literals must stay equal.
const QString AmountPlaceholder = QStringLiteral("金额");

// A combo box of the policy frame. Locked, it shows its text and nothing else: the text cannot
// be changed and no entry of its list can be picked.
class PolicyCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // lineEdit() exists only for an editable combo box; buildPolicy makes each PolicyCombo
    // editable before locking it, so the read-only flag takes hold.
    void setLocked(bool locked)
    {
        m_locked = locked;
        if (lineEdit())
            lineEdit()->setReadOnly(locked);
    }
    // Suppressing the popup keeps the list from opening by mouse while the box is locked.
    void showPopup() override
    {
        if (!m_locked)
            QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Tab and Backtab still pass so focus can leave the box; any other key, the arrows that
        // would step through the entries included, is dropped.
        if (m_locked && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
            event->ignore();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
    // An ignored wheel event goes on to the parent, so scrolling over a locked box moves the page
    // and not the box's entry.
    void wheelEvent(QWheelEvent *event) override
    {
        if (m_locked) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    }

private:
    bool m_locked = false;
};

} // namespace

PolicyTab::PolicyTab(TabHost &host, const Variant &variant, data::DataSource &lookUp,
                     data::DataSource &registration)
    : WorkspaceTab(host, 2)
    , m_variant(variant)
    , m_lookUp(lookUp)
    , m_registration(registration)
{
    // In the guest variant Frame1 holds the registration and Frame2 the policy; in the others
    // Frame1 holds the policy and Frame2 the grid.
    const bool guest = m_variant.beside == Beside::Registration;
    Frame1 = makeFrame(page(), "Frame1", guest ? m_variant.besideFrameCaption : m_variant.policyFrameCaption);
    Frame2 = makeFrame(page(), "Frame2", guest ? m_variant.policyFrameCaption : m_variant.besideFrameCaption);
    if (guest)
        buildRegistration();
    buildPolicy(guest ? Frame2 : Frame1);
    if (!guest) {
        // Only the non-guest variants own a grid source; for the guest m_beside stays null, and
        // enter() touches it only when the tab is not the guest's.
        m_beside = std::make_unique<data::DataSource>();
        DataGrid4 = makeGrid(Frame2, 4, *m_beside);
    }
}

void PolicyTab::buildRegistration()
{
    using forms::PersonBox;
    // The card row comes first, the member rows follow and the motto comes last.
    makePersonBoxes(m_person, Frame1,
                    QList<forms::PersonRow>{{PersonBox::Card, "Label31", QStringLiteral("会员帐(卡)号:"), "TxtCard"}}
                        + forms::memberRows(true, QStringLiteral("单位："), QStringLiteral("E-mail:"))
                        + QList<forms::PersonRow>{{PersonBox::Motto, "Label30", QStringLiteral("人生格言："), "TxtUMemo"}});
    m_person.bind(*this);
    CmdRegMe = makeButton(Frame1, "CmdRegMe", QStringLiteral("确定"));
    // With window() as the context object, the connection ends when the window is destroyed.
    QObject::connect(CmdRegMe, &QPushButton::clicked, window(), [this] { CmdRegMe_Click(); });
}

void PolicyTab::buildPolicy(QGroupBox *policyFrame)
{
    const bool guest = m_variant.beside == Beside::Registration;
    // Both name sets run parallel to `captions` by index; only the object names differ, so each
    // variant's geometry table finds its labels.
    const char *const guestLabels[8] = {"Label25", "Label24", "Label23", "Label26",
                                        "Label22", "Label21", "Label27", "Label28"};
    const char *const staffLabels[8] = {"Label3", "Label4", "Label5", "Label21",
                                        "Label6", "Label7", "Label22", "Label23"};
    const char *const *names = guest ? guestLabels : staffLabels;
    const QString captions[8] = {QStringLiteral("会员等级:"), QStringLiteral("会员标准:"), QStringLiteral("累计购书"),
                                 QStringLiteral("元"),        QStringLiteral("享受打折:"), QStringLiteral("折"),
                                 QStringLiteral("赠送礼品:"), QStringLiteral("其他:")};
    QLabel *labels[8];
    for (int i = 0; i < 8; ++i)
        labels[i] = makeLabel(policyFrame, names[i], captions[i]);

    const bool editor = m_variant.editor;
    // NoInsert keeps typed text out of the list. The level box is never locked, so a reader who
    // cannot edit can still pick a level.
    auto policyCombo = [&](const char *name, bool locked) {
        auto *combo = new PolicyCombo(policyFrame);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setLocked(locked);
        placement().add(combo);
        return combo;
    };
    ComboDengJi = policyCombo("ComboDengJi", false);
    ComboDengJi->setEditText(policy::levelPlaceholder());
    ComboJinE = policyCombo("ComboJinE", !editor);
    ComboJinE->setEditText(AmountPlaceholder);
    ComboDaZhe = policyCombo("ComboDaZhe", !editor);
    // A reader who cannot edit gets a different caption from the one checkLevel refuses; that
    // reader has no CmdOK, so the text is never checked.
    ComboDaZhe->setEditText(editor ? QStringLiteral("请选择打折比率") : QStringLiteral("打折比率"));
    TxtLiPin = placement().make<QLineEdit>(policyFrame, "TxtLiPin");
    TxtLiPin->setReadOnly(!editor);
    TxtQT = ui::memo(policyFrame, "TxtQT", false);
    placement().add(TxtQT);
    TxtQT->setReadOnly(!editor);
    // "累计购书", "元" and "折" only stand beside the boxes that the others name.
    ui::nameBy(labels[0], ComboDengJi);
    ui::nameBy(labels[1], ComboJinE);
    ui::nameBy(labels[4], ComboDaZhe);
    ui::nameBy(labels[6], TxtLiPin);
    ui::nameBy(labels[7], TxtQT);
    // activated fires only on a user's pick, so the setCurrentIndex roll-back inside
    // ComboDengJi_Click does not call it again.
    QObject::connect(ComboDengJi, &QComboBox::activated, window(), [this] { ComboDengJi_Click(); });
    // CmdOK is built only for the editor and stays nullptr otherwise.
    if (editor) {
        TxtLiPin->setToolTip(QStringLiteral("没有礼品请留空"));
        CmdOK = makeButton(policyFrame, "CmdOK", QStringLiteral("确定(&K)"));
        QObject::connect(CmdOK, &QPushButton::clicked, window(), [this] { CmdOK_Click(); });
    }
}

bool PolicyTab::enter()
{
    const bool guest = m_variant.beside == Beside::Registration;
    // The guest's tab is laid out whole; the others are laid out in their first part here and in
    // their second part after the combo boxes are filled.
    layOutPart(guest ? layout::Part::Whole : layout::Part::First);
    // Every entry resets the boxes to their placeholders, so no level is shown any more and
    // m_shownLevel is cleared.
    ui::fillCombo(ComboDengJi, members::starLevels(), policy::levelPlaceholder());
    m_shownLevel.clear();
    if (m_variant.editor) {
        ui::fillCombo(ComboJinE, policy::enteringAmounts(), AmountPlaceholder);
        ui::fillCombo(ComboDaZhe, policy::enteringRatios(), QStringLiteral("请选择打折比率"));
    } else {
        // An index of -1 clears the current entry, so the edit text shows the placeholder.
        ComboJinE->setCurrentIndex(-1);
        ComboJinE->setEditText(AmountPlaceholder);
        ComboDaZhe->setCurrentIndex(-1);
        ComboDaZhe->setEditText(QStringLiteral("打折比率"));
    }
    if (!guest) {
        layOutPart(layout::Part::Second);
        if (m_variant.beside == Beside::OwnPurchases)
            listings::ownPurchases(*m_beside, Module1::UserID);
        else
            listings::members(*m_beside);
        // On a failed connection or refresh, enter() returns false and the status text is not
        // written.
        if (failed(connected(*m_beside)) || failed(m_beside->refresh()))
            return false;
    }
    writeStatus(m_variant.status);
    return true;
}

void PolicyTab::ComboDengJi_Click()
{
    const QString level = ComboDengJi->currentText();
    // The placeholder names no level, so nothing is looked up.
    if (level == policy::levelPlaceholder())
        return;
    std::optional<policy::Level> row;
    if (const QSqlError e = policy::lookUp(m_lookUp, level, row); e.isValid()) {
        // The boxes still show the level read before: the level box shows it again before the
        // message, so that a save writes the figures shown into their own level's row.
        if (const int shown = ComboDengJi->findText(m_shownLevel); shown >= 0)
            ComboDengJi->setCurrentIndex(shown);
        else
            ui::setComboText(ComboDengJi, policy::levelPlaceholder());
        failed(e);
        return;
    }
    // With no row, the other boxes and m_shownLevel are left as they were.
    if (!row) {
        ui::warning(window(), QStringLiteral("数据库错误"), QStringLiteral("数据丢失！请与程序员联系！"));
        return;
    }
    // The editor gets the suggestion list with the stored value as the current text; a reader gets
    // a list of just that one value.
    if (m_variant.editor) {
        ui::fillCombo(ComboJinE, policy::pickedAmounts(), row->amount);
        ui::fillCombo(ComboDaZhe, policy::pickedRatios(), row->ratio);
    } else {
        ui::fillCombo(ComboJinE, {row->amount}, row->amount);
        ui::fillCombo(ComboDaZhe, {row->ratio}, row->ratio);
    }
    TxtLiPin->setText(row->gift);
    TxtQT->setPlainText(row->remark);
    // Recorded only after the boxes have been filled, so a failed look-up keeps the earlier level.
    m_shownLevel = level;
}

void PolicyTab::CmdOK_Click()
{
    // For example, a ratio of "abc" gives RatioNotNumber, which shows its own title and moves no
    // focus.
    const policy::Refusal refusal =
        policy::checkLevel(ComboDengJi->currentText(), ComboJinE->currentText(), ComboDaZhe->currentText());
    switch (refusal) {
    case policy::Refusal::None:
        break;
    case policy::Refusal::RatioNotNumber:
        ui::warning(window(), QStringLiteral("更新错误"), policy::refusalMessage(refusal));
        return;
    default: {
        ui::warning(window(), QStringLiteral("会员标准"), policy::refusalMessage(refusal));
        // NoRatio and RatioOutOfRange both send focus to ComboDaZhe.
        QComboBox *box = refusal == policy::Refusal::NoLevel    ? ComboDengJi
                         : refusal == policy::Refusal::NoAmount ? ComboJinE
                                                                : ComboDaZhe;
        box->setFocus();
        return;
    }
    }
    // An empty gift or remark is saved as "无" and also shown that way in its box.
    if (TxtLiPin->text().isEmpty())
        TxtLiPin->setText(QStringLiteral("无"));
    if (TxtQT->toPlainText().isEmpty())
        TxtQT->setPlainText(QStringLiteral("无"));
    // save can still refuse what checkLevel let through: an amount of "500.5" arrives here as a
    // refused error and is shown through data::errorMessage.
    if (QSqlError e = policy::save(m_lookUp, ComboDengJi->currentText(), ComboJinE->currentText(),
                                   ComboDaZhe->currentText(), TxtLiPin->text(), TxtQT->toPlainText());
        e.isValid()) {
        ui::warning(window(), QStringLiteral("更新错误"), data::errorMessage(e));
        return;
    }
    ui::information(window(), QStringLiteral("会员政策"), QStringLiteral("当前等级标准更新成功！"));
}

ui::Found PolicyTab::checkUserID(const QString &account)
{
    // Taken as a login or as the key of a member or an employee.
    return accounts::accountTaken(window(), QStringLiteral("登陆错误"), account);
}

void PolicyTab::CmdRegMe_Click()
{
    const QString title = QStringLiteral("会员注册");
    // The boxes are checked in this order; the first empty one gets its message and the focus.
    const std::pair<QLineEdit *, QString> required[4] = {
        {TxtCard, QStringLiteral("请填写你所选择的会员卡号！")},
        {TxtUName, QStringLiteral("请填写你的姓名！")},
        {TxtUDanWei, QStringLiteral("请填写你所在单位！")},
        {TxtUDiZhi, QStringLiteral("请填写你的地址！")},
    };
    for (const auto &[box, message] : required) {
        if (box->text().isEmpty()) {
            ui::warning(window(), title, message);
            box->setFocus();
            return;
        }
    }
    using forms::PersonBox;
    // The optional boxes are filled before the card check, so they stay filled even when the card
    // turns out to be taken.
    m_person.fillEmpty({PersonBox::Mail, PersonBox::Phone, PersonBox::Motto}, QStringLiteral("无"));

    // Registration goes on only when keyIsFree accepts the result of checkUserID.
    if (!ui::keyIsFree(checkUserID(TxtCard->text()), window(), title, QStringLiteral("这个会员卡号已经被注册！请另选一个！"),
                       TxtCard))
        return;
    // The registration time is taken from platform::now() when the form is built.
    const accounts::NewMember form{TxtCard->text(),
                                   TxtUName->text(),
                                   m_person.sexText(),
                                   TxtUDanWei->text(),
                                   TxtUDiZhi->text(),
                                   TxtUMail->text(),
                                   TxtUDianHua->text(),
                                   TxtUMemo->toPlainText(),
                                   platform::now()};
    // Any error gives the same general message; the error's own text is not shown.
    if (registration::registerMember(m_registration, form).isValid()) {
        ui::warning(window(), QStringLiteral("注册失败"), QStringLiteral("注册失败，请与书店人员联系！"));
        return;
    }
    const bool now = ui::askYesNo(window(), QStringLiteral("注册成功"),
                                  QStringLiteral("恭喜你，注册成功！\r\n你的帐号和密码就是你填写的会员卡号！\r\n"
                                                 "请立即登陆，更改密码！现在登陆吗？"));
    // When the user declines to log in now, the button is disabled, so this window cannot register
    // the same form a second time.
    if (!now) {
        CmdRegMe->setEnabled(false);
        return;
    }
    // Back to the login dialog: this window closes (it is deleted later) and nothing of it is
    // used after this call.
    m_host.returnToLogIn();
}
