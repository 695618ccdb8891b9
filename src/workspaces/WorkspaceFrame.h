#pragma once
#include "login/FrmMain.h"

// The frame the five role workspaces share; what differs by role is the data it is made with.
class WorkspaceFrame : public WorkspaceWindow
{
    Q_OBJECT
public:
    Workspace kind() const { return m_kind; }

protected:
    WorkspaceFrame(Workspace kind, const QString &caption, const char *name);

private:
    Workspace m_kind;
};

class FrmGuestMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmGuestMain();
};

class FrmAdminMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmAdminMain();
};

class FrmMemberMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmMemberMain();
};

class FrmCangGuanMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmCangGuanMain();
};

class FrmBookSellerMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmBookSellerMain();
};

// Makes the main window open these windows for the five workspaces.
void registerWorkspaces();
