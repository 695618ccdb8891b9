#include "Grid.h"

#include "Messages.h"
#include "Twips.h"

#include "data/DataSource.h"
#include "data/GridModel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

RowNumbers::RowNumbers(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    // As the standard vertical header of a table view is set up.
    setHighlightSections(true);
    setSectionsClickable(true);
}

QSize RowNumbers::sizeHint() const
{
    const int rows = count();
    if (rows == 0)
        return QHeaderView::sizeHint();
    if (rows != m_hintRows) {
        m_hint = sectionSizeFromContents(0).expandedTo(sectionSizeFromContents(rows - 1));
        m_hintRows = rows;
    }
    return m_hint;
}

void RowNumbers::changeEvent(QEvent *event)
{
    // A new font or style measures the labels anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hintRows = -1;
    QHeaderView::changeEvent(event);
}

// --- ColumnHeads ---------------------------------------------------------------------------------

namespace {

// A screen's height where the grid has no screen.
constexpr int FallbackScreenHeight = 1080;

// The advances of characters in one font at one resolution, each measured once and shared by
// every grid of the program.
struct Advances {
    bool asciiMeasured = false;
    std::array<qreal, 128> ascii{};
    QHash<char32_t, qreal> others;
};

// The width of a cell's text in a grid's font.
class CellText
{
public:
    explicit CellText(const QWidget *view)
        : m_metrics(view->font(), view)
        , m_advances(advancesOf(view))
    {
        if (!m_advances.asciiMeasured) {
            for (char16_t c = 0; c < m_advances.ascii.size(); ++c)
                m_advances.ascii[c] = m_metrics.horizontalAdvance(QChar(c));
            m_advances.asciiMeasured = true;
        }
    }

    // The widest line of the text, each line the sum of its characters' advances (a cell's text
    // stands on one line but for its line breaks; kerning only narrows it). Measuring stops once
    // a line is wider than `enough`.
    qreal width(const QString &text, qreal enough)
    {
        qreal widest = 0;
        qreal line = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text.at(i).unicode();
            if (unit == u'\n' || unit == QChar::LineSeparator) {
                widest = std::max(widest, line);
                line = 0;
                continue;
            }
            if (unit < m_advances.ascii.size()) {
                line += m_advances.ascii[unit];
            } else {
                const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
                line += advance(text, i, pair);
                i += pair ? 1 : 0;
            }
            if (line >= enough)
                return line;
        }
        return std::max(widest, line);
    }

private:
    static Advances &advancesOf(const QWidget *view)
    {
        static QHash<QString, Advances> fonts;   // by the font's key and the resolution
        return fonts[QStringLiteral("%1 %2 %3").arg(view->font().key(), QString::number(view->logicalDpiX()),
                                                    QString::number(view->devicePixelRatioF()))];
    }

    // The advance of the character at `at`, of two units when `pair` (outside the basic plane).
    qreal advance(const QString &text, qsizetype at, bool pair)
    {
        const char32_t code = pair ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
        auto known = m_advances.others.constFind(code);
        if (known == m_advances.others.cend())
            known = m_advances.others.insert(code, pair ? m_metrics.horizontalAdvance(text.mid(at, 2))
                                                        : m_metrics.horizontalAdvance(text.at(at)));
        return *known;
    }

    QFontMetricsF m_metrics;
    Advances &m_advances;
};

} // namespace

ColumnHeads::ColumnHeads(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As the standard horizontal header of a table view is set up.
    setHighlightSections(true);
    setSectionsClickable(true);
    // Every width set other than by the sizing is the user's.
    connect(this, &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (!m_sizing && column >= 0 && column < m_dragged.size())
            m_dragged[column] = true;
    });
}

void ColumnHeads::setModel(QAbstractItemModel *model)
{
    // Setting a model resets the header on the way: the columns are sized once, at the end.
    m_settingModel = true;
    QHeaderView::setModel(model);
    m_settingModel = false;
    sizeColumns();
}

void ColumnHeads::reset()
{
    QHeaderView::reset();
    if (!m_settingModel)
        sizeColumns();
}

void ColumnHeads::changeEvent(QEvent *event)
{
    // A new font or style measures the heads anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_headWidths.clear();
    QHeaderView::changeEvent(event);
}

void ColumnHeads::sizeColumns()
{
    QAbstractItemModel *rows = model();
    auto *view = qobject_cast<QTableView *>(parentWidget());
    if (!rows || !view)
        return;
    const int columns = count();
    QStringList heads;
    heads.reserve(columns);
    for (int column = 0; column < columns; ++column)
        heads << rows->headerData(column, Qt::Horizontal).toString();
    if (heads != m_heads) {
        m_heads = heads;
        m_dragged = QList<bool>(columns, false);
    }
    if (columns == 0)
        return;

    // The rows of a screenful, of those the model holds: its first block, as it has just been
    // read. rowCount() of a lazy model answers what it holds; nothing here asks it for more.
    const QScreen *screen = view->screen();
    const int screenHeight = screen ? screen->availableGeometry().height() : FallbackScreenHeight;
    const int rowHeight = std::max(1, view->verticalHeader()->defaultSectionSize());
    const QModelIndex root = rootIndex();
    const int shown = std::min(rows->rowCount(root), screenHeight / rowHeight + 1);
    // What the item view adds to a cell's text: the text margin on either side and the grid line.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
                        + (view->showGrid() ? 1 : 0);
    const int widest = widestColumn(view);
    const qreal enough = widest - margins;
    CellText cells(view);

    m_sizing = true;
    for (int column = 0; column < columns; ++column) {
        if (m_dragged.at(column) || isSectionHidden(column))
            continue;
        qreal text = 0;
        for (int row = 0; row < shown && text < enough; ++row)
            text = std::max(text, cells.width(rows->index(row, column, root).data().toString(), enough));
        const int width = std::max(headWidth(column, heads.at(column)), int(std::ceil(text)) + margins);
        resizeSection(column, std::min(width, widest));
    }
    m_sizing = false;
}

int ColumnHeads::headWidth(int column, const QString &head)
{
    auto known = m_headWidths.constFind(head);
    if (known == m_headWidths.cend())
        known = m_headWidths.insert(head, sectionSizeHint(column));
    return *known;
}

int widestColumn(const QWidget *context)
{
    return twipsX(4320, context);
}

namespace {

// The user's moves in a view over a lazy model, which let a block that could not be read be read
// again. A move past the last row shown, which moves nothing, asks for the block itself. One
// event is one move, however many of the watched objects it is handed to (a wheel notch goes to
// the viewport, then to the scroll bar, then to the view), so that a move says at most one failure.
class FetchRetry final : public QObject
{
public:
    explicit FetchRetry(QAbstractItemView *view, data::GridModel *rows)
        : QObject(view), m_view(view), m_rows(rows)
    {
        for (QObject *watched : {static_cast<QObject *>(view), static_cast<QObject *>(view->viewport()),
                                 static_cast<QObject *>(view->verticalScrollBar())})
            watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the user's input is looked at: the view is asked nothing while it is torn down.
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::Wheel && type != QEvent::MouseButtonPress)
            return false;
        // The event another watched object was handed first is handed on, not a move of its own.
        // An object is never handed one event twice: an event it was handed before is a new move
        // made where the last one was (the window system may make each in the same place).
        const auto *input = static_cast<QInputEvent *>(event);
        if (input == m_seen && watched != m_seenBy && input->type() == m_seenType && input->timestamp() == m_seenTime)
            return false;
        m_seen = input;
        m_seenBy = watched;
        m_seenType = input->type();
        m_seenTime = input->timestamp();
        m_rows->allowFetchAgain();
        switch (type) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool down = key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown
                              || (key->key() == Qt::Key_End && (key->modifiers() & Qt::ControlModifier));
            if (down && m_view->currentIndex().row() == m_rows->rowCount() - 1)
                m_rows->fetchMore();
            break;
        }
        case QEvent::Wheel:
            if (static_cast<QWheelEvent *>(event)->angleDelta().y() < 0 && atBottom())
                m_rows->fetchMore();
            break;
        case QEvent::MouseButtonPress:
            if (watched == m_view->verticalScrollBar() && atBottom())
                m_rows->fetchMore();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool atBottom() const
    {
        const QScrollBar *bar = m_view->verticalScrollBar();
        return bar->value() == bar->maximum();
    }

    QAbstractItemView *m_view;
    data::GridModel *m_rows;
    // The move last looked at, and the object that was handed it first.
    const QInputEvent *m_seen = nullptr;
    const QObject *m_seenBy = nullptr;
    QEvent::Type m_seenType = QEvent::None;
    quint64 m_seenTime = 0;
};

} // namespace

void showRows(QAbstractItemView *view, data::DataSource &source, const QString &title, const QString &text)
{
    data::GridModel *rows = source.model();
    if (view->model() != rows)
        view->setModel(rows);
    QObject::connect(rows, &data::GridModel::blockReadFailed, view, [view, title, text](const QSqlError &error) {
        if (text.isEmpty())
            databaseError(view->window(), title, error);
        else
            warning(view->window(), title, text);
    });
    new FetchRetry(view, rows);
}

QTableView *grid(QWidget *parent, const QString &name)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setVerticalHeader(new RowNumbers(view));
    view->setHorizontalHeader(new ColumnHeads(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One stop of the window's tab order: Tab and Shift+Tab go on to the next and the previous
    // control; the arrow keys, Page Up/Down, Home and End move from cell to cell.
    view->setTabKeyNavigation(false);
    return view;
}

} // namespace ui
