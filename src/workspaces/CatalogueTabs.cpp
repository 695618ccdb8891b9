/*
 * Builds and runs tabs 0 and 1 of a workspace, each over its own read-only data source shown in
 * its grid. The browse tab points its source at the whole 读者查询 view on entry and reads it again
 * whenever a dialog closes. The search tab reads the whole view on entry, then narrows it by
 * searches from CmdSearch (key-word box and category combo) or from menuSearch through an input
 * box. Both reach runSearch, which checks the input, runs catalogueSearch::search, counts the hits
 * and writes the count into LabResult.
 */
#include "CatalogueTabs.h"

#include "CatalogueSearchQueries.h"

#include "data/Connection.h"
#include "ui/Controls.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// Caption of every warning, notice and input box the search tab shows.
const QString SearchTitle = QStringLiteral("图书检索");

// A click on the key-word box selects its whole text and gives it the focus, after the box has
// handled the click itself (which may move the cursor).
class ClickSelectsAll final : public QObject
{
public:
    // The filter is installed on the box but owned by SearchTab through m_clickSelects, not by the
    // box.
    explicit ClickSelectsAll(QLineEdit *box)
        : m_box(box)
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The zero-delay timer runs the selection after the box has processed the release;
            // with the box as context, the call is dropped if the box is gone by then.
            QTimer::singleShot(0, m_box, [box = m_box] {
                box->setSelection(0, int(box->text().size()));
                box->setFocus();
            });
        }
        // Returning false lets the box handle every event, the click included.
        return false;
    }

private:
    QLineEdit *m_box;
};

} // namespace

// --- Tab 0 ----------------------------------------------------------------------------------------

BrowseTab::BrowseTab(TabHost &host)
    : WorkspaceTab(host, 0)
    , m_source(std::make_unique<data::DataSource>(data::DataSource::Access::ReadOnly))
{
    DataGrid1 = makeGrid(page(), 1, *m_source);
}

QSqlError BrowseTab::readCatalogue()
{
    if (QSqlError e = connected(*m_source); e.isValid())
        return e;
    m_source->setTable(catalogueSearch::catalogueView());
    return m_source->refresh();
}

QSqlError BrowseTab::connectSource()
{
    return connected(*m_source);
}

bool BrowseTab::enter()
{
    layOut();
    if (failed(readCatalogue()))
        return false;
    writeStatus(QStringLiteral("浏览本店全部书目"));
    return true;
}

void BrowseTab::dialogClosed()
{
    failed(readCatalogue());
}

// --- Tab 1 ----------------------------------------------------------------------------------------

SearchTab::SearchTab(TabHost &host, const QString &resultCaption, const QString &buttonNoHit,
                     const QString &buttonCountEnding)
    : WorkspaceTab(host, 1)
    , m_buttonNoHit(buttonNoHit)
    , m_buttonCountEnding(buttonCountEnding)
    , m_source(std::make_unique<data::DataSource>(data::DataSource::Access::ReadOnly))
{
    workspace::Placement &p = placement();
    Label1 = makeLabel(page(), "Label1", QStringLiteral("关键词:"));
    // The key-word box starts with the text 关键词, which CmdSearch_Click treats as no key words.
    TxtKeyWords = p.make<QLineEdit>(page(), "TxtKeyWords");
    TxtKeyWords->setText(QStringLiteral("关键词"));
    m_clickSelects = std::make_unique<ClickSelectsAll>(TxtKeyWords);
    Label2 = makeLabel(page(), "Label2", QStringLiteral("类别:"));
    ComboLeiBie = p.make<QComboBox>(page(), "ComboLeiBie");
    ComboLeiBie->setEditable(true);
    // Typed text is never added as an item but still becomes currentText, so a search may name any
    // column; catalogueSearch::search refuses one outside the eight, and runSearch shows that
    // refusal as a search error.
    ComboLeiBie->setInsertPolicy(QComboBox::NoInsert);
    ComboLeiBie->setEditText(QStringLiteral("选择分类"));
    ui::nameBy(Label1, TxtKeyWords);
    ui::nameBy(Label2, ComboLeiBie);
    CmdSearch = makeButton(page(), "CmdSearch", QStringLiteral("检索&G"));
    LabResult = makeLabel(page(), "LabResult", resultCaption);
    DataGrid2 = makeGrid(page(), 2, *m_source);
    // With window() as context, the connection ends when the window is destroyed.
    QObject::connect(CmdSearch, &QPushButton::clicked, window(), [this] { CmdSearch_Click(); });
}

bool SearchTab::enter()
{
    layOut();
    ui::fillCombo(ComboLeiBie, catalogueSearch::searchColumns(), QStringLiteral("选择分类"));
    m_source->setTable(catalogueSearch::catalogueView());
    // The || stops at the first failure, so no read is tried without a connection.
    if (failed(connected(*m_source)) || failed(m_source->refresh()))
        return false;
    writeStatus(QStringLiteral("检索书目"));
    return true;
}

void SearchTab::menuSearch(int item)
{
    struct SearchItem {
        QString prompt;
        QString defaultText;
        QString column;
        bool defaultDoesNothing;
    };
    // One entry per menu item, in menu order. Where defaultDoesNothing is set, accepting the
    // offered text unchanged cancels: for item 0 an answer of 图书编号 does nothing, while for item 1
    // an answer of 书名 is searched as a title.
    static const SearchItem items[5] = {
        {QStringLiteral("请输入你要检索的图书的编号，可以使用模糊检索。"), QStringLiteral("图书编号"), QStringLiteral("图书编号"), true},
        {QStringLiteral("请输入你要检索的书名，可以使用模糊检索。"), QStringLiteral("书名"), QStringLiteral("书名"), false},
        {QStringLiteral("请输入你要检索的图书的分类名，可以使用模糊检索。"), QStringLiteral("图书分类名"), QStringLiteral("图书分类"), true},
        {QStringLiteral("请输入你要检索的图书的作者名，可以使用模糊检索。"), QStringLiteral("作者"), QStringLiteral("作者"), false},
        {QStringLiteral("请输入你要检索的图书的关键词，可以使用模糊检索。"), QStringLiteral("关键词"), QStringLiteral("关键词"), false},
    };
    if (item < 0 || item >= 5)
        return;
    const SearchItem &s = items[item];
    const QString answer = ui::inputText(window(), s.prompt, SearchTitle, s.defaultText);
    if (answer.isEmpty() || (s.defaultDoesNothing && answer == s.defaultText))
        return;
    searchBook(answer, s.column);
}

void SearchTab::searchBook(const QString &keywords, const QString &column)
{
    // Tab 1 is brought forward first so the results appear in DataGrid2.
    m_host.showTab(index());
    runSearch(keywords, column, QStringLiteral("没有找到你要的相关记录!"), QStringLiteral(" 条相关记录"));
}

void SearchTab::CmdSearch_Click()
{
    const QString keywords = TxtKeyWords->text();
    // The placeholder counts as no key words.
    runSearch(keywords == QStringLiteral("关键词") ? QString() : keywords, ComboLeiBie->currentText(), m_buttonNoHit,
              m_buttonCountEnding);
}

// The checks run in order, key words first and then the category, so only the first gap is
// reported and given the focus.
void SearchTab::runSearch(const QString &keywords, const QString &column, const QString &noHit, const QString &ending)
{
    if (keywords.isEmpty()) {
        ui::warning(window(), SearchTitle, QStringLiteral("请输入检索的关键词！"));
        TxtKeyWords->setSelection(0, int(TxtKeyWords->text().size()));
        TxtKeyWords->setFocus();
        return;
    }
    if (column == QStringLiteral("选择分类") || column.isEmpty()) {
        ui::warning(window(), SearchTitle, QStringLiteral("请输入检索的依据！"));
        ComboLeiBie->setFocus();
        return;
    }
    ui::WaitCursor hourglass;
    // Each later step runs only while e is still invalid, so the error shown is the first one that
    // occurred.
    QSqlError e = connected(*m_source);
    if (!e.isValid())
        e = catalogueSearch::search(*m_source, column, keywords);
    // The hits beyond the grid's first block are counted by a read of their own.
    int rows = 0;
    if (!e.isValid())
        e = m_source->countRows(rows);
    if (e.isValid()) {
        hourglass.restore();
        ui::databaseError(window(), QStringLiteral("检索错误"), e);
        return;
    }
    hourglass.restore();
    if (rows == 0)
        ui::information(window(), SearchTitle, noHit);
    LabResult->setText(catalogueSearch::countText(rows, ending));
    LabResult->resize(LabResult->sizeHint());
}
