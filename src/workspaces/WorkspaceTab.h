#pragma once
#include "Layout.h"
#include "Placement.h"
#include "TabHost.h"

#include "data/DataSource.h"
#include "forms/PersonForm.h"

#include <QList>
#include <QSqlError>
#include <QString>

class QGroupBox;
class QLabel;
class QRadioButton;
class QPushButton;
class QTableView;

// One tab of a workspace's SSTabGuest: it builds its controls on its page (which its host made
// with the tab strip), lays them out by the layout rules and, on every entry, reads its data
// afresh and writes its status text.
class WorkspaceTab
{
public:
    WorkspaceTab(TabHost &host, int index);   // its caption is the host's, set with the tab strip
    virtual ~WorkspaceTab();
    WorkspaceTab(const WorkspaceTab &) = delete;
    WorkspaceTab &operator=(const WorkspaceTab &) = delete;

    int index() const { return m_index; }
    QWidget *page() const { return m_page; }

    // The tab's loader: layout, data, status text. A failure is shown under "数据库错误" and ends
    // the loader at the failing step; the answer says whether it ran to its end.
    virtual bool enter() = 0;
    // The tab layout, as the window layout runs it for the current tab.
    virtual void layOut();
    // Runs when a dialog opened from the window closes while the tab shows. A tab of rows alone
    // (it holds no edits) reads them again, so that it shows what the dialog wrote, a failure
    // shown under "数据库错误"; a tab with boxes keeps what is typed in them and reads nothing.
    virtual void dialogClosed() {}

protected:
    void layOutPart(layout::Part part);
    void writeStatus(const QString &text);
    // Shows a database error under "数据库错误" when there is one; true when it did.
    bool showsError(const QSqlError &error);
    // The tab's own data sources connect at their first use (the load connects the
    // catalogue's, which tells whether the database can be reached); the error of that connection.
    static QSqlError connected(data::DataSource &source);
    workspace::Placement &placement();
    Workspace kind() const;

    // DataGrid<number> over `source`, placed by the rules; a block it cannot read is shown as
    // showsError() shows it.
    QTableView *makeGrid(QWidget *parent, int number, data::DataSource &source);
    QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption);
    QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption);
    QGroupBox *makeFrame(QWidget *parent, const char *name, const QString &caption);
    // A person's rows in `parent`, each placed by the rules.
    void makePersonBoxes(forms::PersonForm &form, QWidget *parent, const QList<forms::PersonRow> &rows);

    // The window the tab stands in: the parent of its messages, the context of its connections.
    QWidget *window() const { return m_host.window(); }

    TabHost &m_host;

private:
    int m_index;
    QWidget *m_page;
};
