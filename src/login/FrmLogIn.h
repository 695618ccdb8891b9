#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The program's first window: account and password, then the main window of the role.
class FrmLogIn : public QDialog
{
    Q_OBJECT
public:
    static FrmLogIn *instance();     // the open login dialog, or null
    // Shows the login dialog, created anew (empty boxes, focus in the account box) when closed.
    static FrmLogIn *showLogIn();
    static void closeIfOpen();

    QLabel *Label1;
    QLineEdit *TxtUserName;
    QLabel *Label2;
    QLineEdit *TxtPasswd;
    QPushButton *CmdLogoIn;
    QPushButton *CmdCancel;
    QPushButton *CmdHelp;

    void CmdLogoIn_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;   // Esc presses CmdCancel
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrmLogIn();
    void setInputEnabled(bool enabled);
};
