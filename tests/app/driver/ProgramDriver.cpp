// A Qt input plugin that walks the program as a user would, for the tests that run the program
// itself as a process. Loaded by QT_PLUGIN_PATH=<this build folder>/plugins and
// QT_QPA_GENERIC_PLUGINS=qlswdriver:<account>:<password>:<action>, it logs in through the login
// dialog, then triggers the action of that object name once the main window has it, and answers
// every message box with its first button, after writing its title and text to the error output.
// It first writes the account and the session the program runs in.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

namespace {

class ProgramDriver : public QObject
{
public:
    explicit ProgramDriver(const QStringList &steps)
        : m_steps(steps)
    {
        std::fprintf(stderr, "session: uid=%u HOME=%s XDG_RUNTIME_DIR=%s DBUS_SESSION_BUS_ADDRESS=%s\n", unsigned(::getuid()),
                     qgetenv("HOME").constData(), qgetenv("XDG_RUNTIME_DIR").constData(),
                     qgetenv("DBUS_SESSION_BUS_ADDRESS").constData());
        connect(&m_timer, &QTimer::timeout, this, &ProgramDriver::step);
        m_timer.start(20);
    }

private:
    template<class T>
    static T *visible(const QString &name = {})
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *found = qobject_cast<T *>(window);
            if (found && found->isVisible() && (name.isEmpty() || found->objectName() == name))
                return found;
        }
        return nullptr;
    }

    // Each deed is done from an event of its own: the polling goes on while it waits in a box.
    void step()
    {
        if (QMessageBox *box = visible<QMessageBox>()) {
            if (m_answered.contains(box) || box->buttons().isEmpty())
                return;
            m_answered << box;
            std::fprintf(stderr, "message: %s: %s\n", qUtf8Printable(box->windowTitle()), qUtf8Printable(box->text()));
            QTimer::singleShot(0, box->buttons().constFirst(), &QAbstractButton::click);
            return;
        }
        if (!m_loggedIn) {
            QWidget *login = visible<QWidget>(QStringLiteral("FrmLogIn"));
            if (!login)
                return;
            m_loggedIn = true;
            login->findChild<QLineEdit *>(QStringLiteral("TxtUserName"))->setText(m_steps.value(0));
            login->findChild<QLineEdit *>(QStringLiteral("TxtPasswd"))->setText(m_steps.value(1));
            QTimer::singleShot(0, login->findChild<QAbstractButton *>(QStringLiteral("CmdLogoIn")), &QAbstractButton::click);
            return;
        }
        if (m_triggered)
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *action = window->isVisible() ? window->findChild<QAction *>(m_steps.value(2)) : nullptr;
            if (action && action->isEnabled()) {
                m_triggered = true;
                QTimer::singleShot(0, action, &QAction::trigger);
                return;
            }
        }
    }

    const QStringList m_steps;
    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_answered;
    bool m_loggedIn = false;
    bool m_triggered = false;
};

} // namespace

class ProgramDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver.json")

public:
    QObject *create(const QString &key, const QString &settings) override
    {
        if (key.compare(QLatin1String("qlswdriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new ProgramDriver(settings.split(QLatin1Char(':')));
    }
};

#include "ProgramDriver.moc"
