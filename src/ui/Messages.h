#pragma once
#include <QString>

class QSqlError;

class QWidget;

// Every message box of the program goes through one service, so that its title, text, icon and
// buttons are exactly those asked for and tests can replace the boxes by a script.
namespace ui {

enum class Icon { Warning, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

class MessageService
{
public:
    virtual ~MessageService() = default;
    // Shows one message modally and answers the button chosen. Closing a question without a
    // button (close box, Esc) answers Cancel or No; an OK-only box always answers Ok.
    virtual Answer show(QWidget *parent, Icon icon, Buttons buttons, const QString &title,
                        const QString &text) = 0;
    // Shows the input box: a prompt, a title and a box holding defaultText, with OK and Cancel.
    // Answers the text typed, or "" when cancelled.
    virtual QString input(QWidget *parent, const QString &prompt, const QString &title,
                          const QString &defaultText) = 0;
};

// Installs the service that message() uses from now on; nullptr brings back the real one, a
// QMessageBox with the standard buttons (确定 / 取消 / 是 / 否 once the zh_CN translation is
// loaded, see Application.h). The service is not owned. The real boxes show the text as plain
// text and leave the mouse pointer alone: a caller that shows the hourglass restores it first.
void setMessageService(MessageService *service);
MessageService *messageService();   // the one in use, never null

Answer message(QWidget *parent, Icon icon, Buttons buttons, const QString &title,
               const QString &text);

void warning(QWidget *parent, const QString &title, const QString &text);       // warning icon, OK
// A read or write the database refused, said as a warning under `title` in the engine's words
// (data::errorMessage): the one way a window shows a database error.
void databaseError(QWidget *parent, const QString &title, const QSqlError &error);
void information(QWidget *parent, const QString &title, const QString &text);   // information icon, OK
bool askOkCancel(QWidget *parent, const QString &title, const QString &text);   // question icon; true = OK
bool askYesNo(QWidget *parent, const QString &title, const QString &text);      // question icon; true = Yes

// The input box (a QInputDialog underneath; Tab goes from its text to 确定, then 取消): the text
// typed, "" on Cancel.
QString inputText(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &defaultText = QString());

} // namespace ui
