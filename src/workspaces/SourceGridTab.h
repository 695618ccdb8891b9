#pragma once
#include "WorkspaceTab.h"

#include <memory>

class QTableView;

// A tab from 5 on: one grid over a named table or stored query, read afresh at every entry.
class SourceGridTab final : public WorkspaceTab
{
public:
    SourceGridTab(TabHost &host, int index, const QString &status,
                  const QString &source);
    bool enter() override;
    void dialogClosed() override;

    QTableView *grid = nullptr;   // DataGrid<index>

private:
    QString m_status;
    QString m_table;
    std::unique_ptr<data::DataSource> m_source;
};
