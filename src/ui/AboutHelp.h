#pragma once
#include "DialogChain.h"

class QLabel;
class QPushButton;

// The about box and the help box. Each is opened modally and can hand over to the other: the
// one closes before the other opens, so at most one is open, and the caller waits until the
// last of them has closed.
void openAboutBox(QWidget *parent);
void openHelpBox(QWidget *parent);

// The text of the help box.
QString helpText();

class frmAbout : public ui::ChainDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class FrmHelp : public ui::ChainDialog
{
    Q_OBJECT
public:
    explicit FrmHelp(QWidget *parent = nullptr);
    QLabel *Picture1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *CmdOK;
    QPushButton *CmdAbout;
};
