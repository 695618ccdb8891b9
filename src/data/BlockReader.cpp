#include "BlockReader.h"

#include "Connection.h"
#include "DatabaseLog.h"
#include "Engine.h"

#include <sqlite3.h>

#include <algorithm>

namespace data {

namespace {
void finalize(sqlite3_stmt *&statement)
{
    if (statement) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

QSqlError notOpen()
{
    return QSqlError(QString(), notOpenText(), QSqlError::ConnectionError);
}
} // namespace

bool isKeyColumn(const QString &name)
{
    return name.startsWith(QLatin1String(KeyColumnPrefix));
}

BlockReader::~BlockReader()
{
    clear();
}

void BlockReader::clear()
{
    finalize(m_first);
    finalize(m_after);
    finalize(m_at);
    for (sqlite3_stmt *&statement : m_back)
        finalize(statement);
    m_back.clear();
    m_db = nullptr;
    m_select.clear();
    m_params.clear();
    m_keys.clear();
    m_keyNames.clear();
    m_shown.clear();
    m_shownNames.clear();
    m_order.clear();
    m_blocks = BlockStatements();
}

QSqlError BlockReader::prepare(sqlite3 *db, const QString &select, const QVariantList &params,
                               const BlockStatements &blocks)
{
    // The same row set again (a refresh, a look-up by another key): the statements are kept.
    if (db && db == m_db && select == m_select && blocks.after == m_blocks.after) {
        m_params = params;
        if (m_blocks.isEmpty())
            return {};
        // Statements of the row set's own do not read its select, which must still stand: it is
        // run for no row, which reads the schema as it now is and computes nothing.
        sqlite3_stmt *check = nullptr;
        Block none;
        const QSqlError error = run(check, QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(m_select), {}, none);
        finalize(check);
        return error;
    }
    clear();
    if (!db)
        return logged(notOpen(), select);
    // The row set's columns, from its statement prepared but never stepped.
    sqlite3_stmt *probe = nullptr;
    const QByteArray text = select.toUtf8();
    if (const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &probe, nullptr); rc != SQLITE_OK)
        return logged(engine::errorOf(db, rc), select);
    const int columns = sqlite3_column_count(probe);
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(probe, c));
        if (isKeyColumn(name)) {
            m_keys << c;
            m_keyNames << quoted(name);
        } else {
            m_shown << c;
            m_shownNames << name;
        }
    }
    sqlite3_finalize(probe);
    m_db = db;
    m_select = select;
    m_params = params;
    m_blocks = blocks;
    if (!m_keyNames.isEmpty())
        m_order = QStringLiteral(" ORDER BY ") + m_keyNames.join(QStringLiteral(", "));
    return {};
}

QSqlError BlockReader::readAfter(const QVariantList &after, int most, Block &block)
{
    if (!m_blocks.isEmpty())
        return after.isEmpty() ? run(m_first, m_blocks.first, {most}, block)
                               : run(m_after, m_blocks.after, QVariantList(after) << most, block);
    if (after.isEmpty())
        return run(m_first, QStringLiteral("SELECT * FROM (%1)%2 LIMIT ?").arg(m_select, m_order), {most}, block);
    if (std::none_of(after.cbegin(), after.cend(), [](const QVariant &v) { return v.isNull(); })) {
        // The key's columns compared as one row value, its first column also on its own, so
        // that the engine seeks the key's index to the row after the last one read.
        const QString marks = QStringList(after.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        return run(m_after,
                   QStringLiteral("SELECT * FROM (%1) WHERE %2 >= ? AND (%3) > (%4)%5 LIMIT ?")
                       .arg(m_select, m_keyNames.first(), m_keyNames.join(QStringLiteral(", ")), marks, m_order),
                   QVariantList{after.first()} + after << most, block);
    }
    // A key that holds a missing value (which sorts first): the rows after it spelt out column by
    // column, since a comparison with a missing value is never true. Rare, so prepared each time.
    QStringList alternatives;
    QVariantList values;
    const qsizetype base = m_params.size();
    const auto marker = [&](const QVariant &value) {
        values << value;
        return QStringLiteral("?%1").arg(base + values.size());
    };
    for (qsizetype i = 0; i < after.size(); ++i) {
        QStringList terms;
        for (qsizetype j = 0; j < i; ++j)
            terms << (after.at(j).isNull() ? m_keyNames.at(j) + QStringLiteral(" IS NULL")
                                           : m_keyNames.at(j) + QStringLiteral(" = ") + marker(after.at(j)));
        terms << (after.at(i).isNull() ? m_keyNames.at(i) + QStringLiteral(" IS NOT NULL")
                                       : m_keyNames.at(i) + QStringLiteral(" > ") + marker(after.at(i)));
        alternatives << QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    const QString sql = QStringLiteral("SELECT * FROM (%1) WHERE %2%3 LIMIT %4")
                            .arg(m_select, alternatives.join(QStringLiteral(" OR ")), m_order, marker(most));
    sqlite3_stmt *once = nullptr;
    const QSqlError error = run(once, sql, values, block);
    finalize(once);
    return error;
}

// The select of the rows that hold the first `equal` values of a key (each compared with IS,
// which matches a missing value with a missing one and, unlike IS NULL, seeks a rowid), and when
// `below` are less in the next column, in reverse key order. With neither: every row, from the
// last. readBefore() runs one such select for each arm of its walk back, readRow() the last one.
QString BlockReader::backwardSelect(int equal, bool below) const
{
    QStringList terms;
    for (int j = 0; j < equal; ++j)
        terms << m_keyNames.at(j) + QStringLiteral(" IS ?");
    if (below)
        terms << m_keyNames.at(equal) + QStringLiteral(" < ?");
    QStringList reverse;
    for (const QString &name : m_keyNames)
        reverse << name + QStringLiteral(" DESC");
    const QString where = terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return QStringLiteral("SELECT * FROM (%1)%2 ORDER BY %3 LIMIT ?").arg(m_select, where, reverse.join(QStringLiteral(", ")));
}

// readBefore's statements, prepared when first run: 0 reads from the last row, 1 + 2i the rows
// less in key column i, 2 + 2i those missing a value in it.
sqlite3_stmt *&BlockReader::back(int index)
{
    if (m_back.isEmpty())
        m_back = QList<sqlite3_stmt *>(1 + 2 * m_keyNames.size(), nullptr);
    return m_back[index];
}

QSqlError BlockReader::readBefore(const QVariantList &before, int most, Block &block)
{
    block = Block();
    if (before.isEmpty())
        return run(back(0), backwardSelect(0, false), {most}, block);
    // From the key's last column back to its first: the rows that hold the key's values before
    // column i and a smaller value in it, then those missing a value in it (which sorts first).
    // Nothing sorts before a missing value in its own column. Each arm seeks the key's index.
    for (int i = int(m_keyNames.size()) - 1; i >= 0 && block.rows.size() < most; --i) {
        if (before.at(i).isNull())
            continue;
        for (const bool below : {true, false}) {
            if (block.rows.size() >= most)
                break;
            const QVariantList values = before.mid(0, i) << (below ? before.at(i) : QVariant())
                                                         << most - int(block.rows.size());
            Block arm;
            if (QSqlError e = run(back(1 + 2 * i + (below ? 0 : 1)), backwardSelect(below ? i : i + 1, below),
                                  values, arm);
                e.isValid()) {
                block = Block();
                return e;
            }
            block.rows += arm.rows;
            block.keys += arm.keys;
        }
    }
    return {};
}

QSqlError BlockReader::readRow(const QVariantList &key, Block &block)
{
    // The rows that hold every value of the key are that one row: readBefore's last arm.
    const int columns = int(m_keyNames.size());
    if (QSqlError e = run(back(2 * columns), backwardSelect(columns, false), QVariantList(key) << 1, block);
        e.isValid())
        return e;
    return block.rows.isEmpty() ? readAfter(key, 1, block) : QSqlError();
}

QSqlError BlockReader::readAt(int offset, int most, Block &block)
{
    return run(m_at, QStringLiteral("SELECT * FROM (%1)%2 LIMIT ? OFFSET ?").arg(m_select, m_order),
               {most, offset}, block);
}

QSqlError BlockReader::run(sqlite3_stmt *&statement, const QString &sql, const QVariantList &extra, Block &block)
{
    block = Block();
    if (!m_db)
        return logged(notOpen(), sql);
    if (!statement) {
        const QByteArray text = sql.toUtf8();
        if (const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr);
            rc != SQLITE_OK) {
            finalize(statement);
            return logged(engine::errorOf(m_db, rc), sql);
        }
    }
    const QVariantList values = m_params + extra;
    int rc = SQLITE_OK;
    for (int i = 0; i < values.size() && rc == SQLITE_OK; ++i)
        rc = engine::bindValue(statement, i + 1, values.at(i));
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(m_shown.size());
            for (int c : std::as_const(m_shown))
                row << engine::columnValue(statement, c);
            block.rows << row;
            QVariantList key;
            key.reserve(m_keys.size());
            for (int c : std::as_const(m_keys))
                key << engine::columnValue(statement, c);
            block.keys << key;
        }
    }
    // Reset at once: the connection keeps no read transaction, so it pins no snapshot.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        block = Block();
        return logged(engine::errorOf(m_db, rc), sql);
    }
    return {};
}

} // namespace data
