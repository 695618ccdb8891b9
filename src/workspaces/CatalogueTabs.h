#pragma once
#include "WorkspaceTab.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// Tab 0 "浏览书目": the whole catalogue in DataGrid1.
class BrowseTab final : public WorkspaceTab
{
public:
    explicit BrowseTab(TabHost &host);
    bool enter() override;
    void dialogClosed() override;
    // Reads the catalogue into DataGrid1, as the activation does.
    QSqlError readCatalogue();
    // Connects DataGrid1's source to the shop's database (the load's test that it can be reached).
    QSqlError connectSource();

    QTableView *DataGrid1 = nullptr;

private:
    std::unique_ptr<data::DataSource> m_source;
};

// Tab 1 "检索书目": the search row over DataGrid2.
class SearchTab final : public WorkspaceTab
{
public:
    SearchTab(TabHost &host, const QString &resultCaption, const QString &buttonNoHit,
              const QString &buttonCountEnding);
    bool enter() override;

    // The search menu's item `item` (by number, title, category, author, key word): asks for the
    // key words and searches.
    void menuSearch(int item);
    // Shows tab 1 and searches `column` for `keywords`, with the menu's texts.
    void searchBook(const QString &keywords, const QString &column);

    QLabel *Label1 = nullptr;
    QLineEdit *TxtKeyWords = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboLeiBie = nullptr;
    QPushButton *CmdSearch = nullptr;
    QLabel *LabResult = nullptr;
    QTableView *DataGrid2 = nullptr;

private:
    void CmdSearch_Click();
    void runSearch(const QString &keywords, const QString &column, const QString &noHit, const QString &ending);

    QString m_buttonNoHit;
    QString m_buttonCountEnding;
    std::unique_ptr<data::DataSource> m_source;
    std::unique_ptr<QObject> m_clickSelects;
};
