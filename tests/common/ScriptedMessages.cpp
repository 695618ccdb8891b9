/*
 * Stands in for the program's message service during a test: the constructor swaps itself in,
 * show() and input() record each call and take answers from two first-in-first-out queues, and the
 * destructor restores the earlier service. The toString overloads give QTest readable enum names,
 * each as a new[] copy that the receiver frees.
 */
#include "ScriptedMessages.h"

#include <QApplication>
#include <QTest>

namespace {
char *copy(const char *text)
{
    return qstrdup(text);
}
} // namespace

ScriptedMessages::ScriptedMessages()
    : m_previous(ui::messageService())
{
    ui::setMessageService(this);
}

ScriptedMessages::~ScriptedMessages()
{
    // Restores only while it is still the installed service, so a service installed later is left
    // in place.
    if (ui::messageService() == this)
        ui::setMessageService(m_previous);
}

void ScriptedMessages::answer(ui::Answer answer)
{
    m_script.enqueue(answer);
}

ScriptedMessages::Message ScriptedMessages::last() const
{
    if (m_messages.isEmpty()) {
        QTest::qFail("no message was shown", __FILE__, __LINE__);
        // Answers a blank warning with no parent so a caller can still read fields after the
        // failure is recorded.
        return Message{ui::Icon::Warning, ui::Buttons::Ok, {}, {}, {}, false};
    }
    return m_messages.last();
}

QStringList ScriptedMessages::titles() const
{
    QStringList list;
    for (const Message &m : m_messages)
        list << m.title;
    return list;
}

QStringList ScriptedMessages::texts() const
{
    QStringList list;
    for (const Message &m : m_messages)
        list << m.text;
    return list;
}

void ScriptedMessages::answerInput(const QString &text)
{
    m_inputScript.enqueue(text);
}

QString ScriptedMessages::input(QWidget *parent, const QString &prompt, const QString &title,
                                const QString &defaultText)
{
    m_inputs.append(Input{prompt, title, defaultText, parent});
    if (m_inputScript.isEmpty()) {
        ++m_unscripted;
        return QString();
    }
    return m_inputScript.dequeue();
}

void ScriptedMessages::clear()
{
    m_messages.clear();
    m_inputs.clear();
    m_inputScript.clear();
    m_script.clear();
    m_unscripted = 0;
}

ui::Answer ScriptedMessages::show(QWidget *parent, ui::Icon icon, ui::Buttons buttons,
                                  const QString &title, const QString &text)
{
    // The wait-cursor flag is sampled now, while the code under test is still inside its call.
    m_messages.append(Message{icon, buttons, title, text, parent,
                              QApplication::overrideCursor() != nullptr});
    // The look callback runs after recording, so it sees this message through last() and count().
    if (m_look)
        m_look(m_messages.last());

    if (buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;

    // Picks the refusing answer for the box: Cancel for OK/Cancel, otherwise No.
    const ui::Answer negative = buttons == ui::Buttons::OkCancel ? ui::Answer::Cancel : ui::Answer::No;
    if (m_script.isEmpty()) {
        ++m_unscripted;
        return negative;
    }
    const ui::Answer scripted = m_script.dequeue();
    // Example: a Yes scripted for an OK/Cancel question does not fit; it is still dequeued, the
    // test fails, and Cancel is returned.
    const bool fits = buttons == ui::Buttons::OkCancel
                          ? (scripted == ui::Answer::Ok || scripted == ui::Answer::Cancel)
                          : (scripted == ui::Answer::Yes || scripted == ui::Answer::No);
    if (!fits) {
        // toString allocates with new[], hence the matching delete[] once the name is copied into
        // the message.
        char *name = toString(scripted);
        const QByteArray why = "scripted answer " + QByteArray(name)
                               + " does not fit the question \"" + text.toUtf8() + '"';
        delete[] name;
        QTest::qFail(why.constData(), __FILE__, __LINE__);
        return negative;
    }
    return scripted;
}

namespace ui {

char *toString(Icon icon)
{
    switch (icon) {
    case Icon::Warning: return copy("Warning");
    case Icon::Information: return copy("Information");
    case Icon::Question: return copy("Question");
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return copy("?");
}

char *toString(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return copy("Ok");
    case Buttons::OkCancel: return copy("OkCancel");
    case Buttons::YesNo: return copy("YesNo");
    }
    return copy("?");
}

char *toString(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return copy("Ok");
    case Answer::Cancel: return copy("Cancel");
    case Answer::Yes: return copy("Yes");
    case Answer::No: return copy("No");
    }
    return copy("?");
}

} // namespace ui
