/*
 * Gives every workspace tab its shared helpers by passing each request to the TabHost it was built
 * with, so a tab itself keeps only its index and its page. Layout, status text and the window come
 * from the host; each label, button, frame, grid and person-row control made here is also added to
 * the host's placement so the layout rules position it. A grid is also registered with the host
 * under its number, together with its data source.
 */
#include "WorkspaceTab.h"

#include "data/Connection.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The page is taken from the host once, here, so the host must already have made the tab page at
// `index` before any tab is built.
WorkspaceTab::WorkspaceTab(TabHost &host, int index)
    : m_host(host)
    , m_index(index)
    , m_page(host.tabPage(index))
{
}

WorkspaceTab::~WorkspaceTab() = default;

void WorkspaceTab::layOut()
{
    layOutPart(layout::Part::Whole);
}

void WorkspaceTab::layOutPart(layout::Part part)
{
    // Every layout request names this tab by its index; layOut() passes Part::Whole, so the whole
    // tab is laid out.
    m_host.layOutTab(m_index, part);
}

void WorkspaceTab::writeStatus(const QString &text)
{
    m_host.writeStatus(text);
}

bool WorkspaceTab::failed(const QSqlError &error)
{
    // An invalid QSqlError means the step succeeded: nothing is shown, and the caller goes on to
    // its next step.
    if (!error.isValid())
        return false;
    ui::databaseError(window(), QStringLiteral("数据库错误"), error);
    return true;
}

QSqlError WorkspaceTab::connected(data::DataSource &source)
{
    // The source is opened only when it is closed; the answer is the error of that opening,
    // invalid when it was already open or opened without fault.
    return source.openIfClosed();
}

workspace::Placement &WorkspaceTab::placement()
{
    return m_host.placement();
}

Workspace WorkspaceTab::kind() const
{
    return m_host.workspaceKind();
}

QTableView *WorkspaceTab::makeGrid(QWidget *parent, int number, data::DataSource &source)
{
    // The object name is DataGrid followed by the number, e.g. DataGrid3 for number 3, and the
    // host registers the grid under that same number.
    QTableView *view = ui::grid(parent, QStringLiteral("DataGrid%1").arg(number));
    // A block the grid cannot read as it scrolls is said as the tab's failures are.
    ui::showRows(view, source, QStringLiteral("数据库错误"));
    placement().add(view);
    m_host.registerGrid(number, view, &source);
    return view;
}

QLabel *WorkspaceTab::makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    QLabel *l = placement().make<QLabel>(parent, name);
    l->setText(caption);
    return l;
}

QPushButton *WorkspaceTab::makeButton(QWidget *parent, const char *name, const QString &caption)
{
    QPushButton *b = placement().make<QPushButton>(parent, name);
    b->setText(caption);
    // Neither autoDefault nor default, so pressing Enter in the tab presses no button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QGroupBox *WorkspaceTab::makeFrame(QWidget *parent, const char *name, const QString &caption)
{
    QGroupBox *f = placement().make<QGroupBox>(parent, name);
    f->setTitle(caption);
    return f;
}

void WorkspaceTab::makePersonBoxes(forms::PersonForm &form, QWidget *parent, const QList<forms::PersonRow> &rows)
{
    form.build(
        parent, rows,
        [this](int, const forms::PersonRow &, QLabel *label, const QList<QWidget *> &controls) {
            // The row's index and the row itself are not used; only its label and each of its
            // controls go to the placement.
            placement().add(label);
            for (QWidget *control : controls)
                placement().add(control);
        });
}
