#pragma once
#include "ui/Messages.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QWidget>

#include <functional>

// The message service of tests. While it lives, every message box of the code under test comes
// here instead of the screen: it is recorded, and questions are answered from the script that
// the test filled with answer(). OK-only boxes answer Ok and take nothing from the script. A
// question with an empty script answers Cancel (OK/Cancel) or No (Yes/No) and is counted as
// unscripted. A scripted answer that is not one of the question's buttons fails the test.
// Installs itself in its constructor and puts the previous service back in its destructor.
class ScriptedMessages final : public ui::MessageService
{
public:
    struct Message {
        ui::Icon icon;
        ui::Buttons buttons;
        QString title;
        QString text;
        QPointer<QWidget> parent;
        bool waitCursor;   // an override cursor (the hourglass) was still set when it showed
    };

    // One input box as it showed, and what the script answered.
    struct Input {
        QString prompt;
        QString title;
        QString defaultText;
        QPointer<QWidget> parent;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    void answer(ui::Answer answer);             // appends to the script
    // Appends the text the next input box answers (as if typed and OK pressed; "" is Cancel).
    // An input box with no scripted text answers "" and is counted as unscripted.
    void answerInput(const QString &text);
    const QList<Input> &inputs() const { return m_inputs; }
    int pending() const { return int(m_script.size()); }   // scripted answers not used yet
    int unscripted() const { return m_unscripted; }

    const QList<Message> &messages() const { return m_messages; }
    int count() const { return int(m_messages.size()); }
    Message last() const;                       // the latest message; fails the test when none
    QStringList titles() const;
    QStringList texts() const;

    // Runs while each message "shows", after it is recorded: to look at the windows then.
    void onShow(std::function<void(const Message &)> look) { m_look = std::move(look); }

    void clear();                               // forgets messages, script and counts

    ui::Answer show(QWidget *parent, ui::Icon icon, ui::Buttons buttons, const QString &title,
                    const QString &text) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &defaultText) override;

private:
    ui::MessageService *m_previous;
    QList<Message> m_messages;
    QQueue<ui::Answer> m_script;
    QList<Input> m_inputs;
    QQueue<QString> m_inputScript;
    int m_unscripted = 0;
    std::function<void(const Message &)> m_look;
};

// QTest output for the enums, so that QCOMPARE shows names (found by argument lookup).
namespace ui {
char *toString(Icon icon);
char *toString(Buttons buttons);
char *toString(Answer answer);
} // namespace ui
