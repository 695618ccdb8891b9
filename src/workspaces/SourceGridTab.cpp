/*
 * A read-only grid tab that points its source at its table at every entry and reads the table
 * again after a dialog closes.
 */
#include "SourceGridTab.h"

SourceGridTab::SourceGridTab(TabHost &host, int index, const QString &status,
                             const QString &source)
    : WorkspaceTab(host, index)
    , m_status(status)
    , m_table(source)
    , m_source(std::make_unique<data::DataSource>(data::DataSource::Access::ReadOnly))
{
    grid = makeGrid(page(), index, *m_source);
}

bool SourceGridTab::enter()
{
    layOut();
    m_source->setTable(m_table);
    if (showsError(connected(*m_source)) || showsError(m_source->refresh()))
        return false;
    // The status text is written only after a successful read.
    writeStatus(m_status);
    return true;
}

void SourceGridTab::dialogClosed()
{
    if (!showsError(connected(*m_source)))
        showsError(m_source->refresh());
}
