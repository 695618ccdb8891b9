#pragma once
#include "BlockStatements.h"

#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

// Columns whose names begin so are the row set's key: together they order its rows and tell
// every row apart. A table's key is its rowid; a view carries the rowid of the ledger or table it
// lists under such a name, after the columns its selections are served in the order of (the
// date of a sale). Key columns are read along but never shown.
inline constexpr char KeyColumnPrefix[] = "qlsw_key";
bool isKeyColumn(const QString &name);

// Reads a row set (an SQL text with bound values) a block at a time, each block its own short
// read: the statement is reset as soon as the block is read, so that no read stays open between
// blocks and the engine can always fold its write-ahead log back into the file.
// A row set with key columns is read in the order of its key, and a block goes on from the key
// of the last row read, so that a block deep down costs what the first one costs and a row that
// another program adds or removes between blocks neither shifts nor repeats the rows after it.
// A row set without a key is read in its own order and continued by position. A row set that
// brings block statements of its own (BlockStatements.h) is read by them, by key.
class BlockReader
{
public:
    BlockReader() = default;
    ~BlockReader();
    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    struct Block {
        QList<QVariantList> rows;   // the shown columns of each row
        QList<QVariantList> keys;   // the key columns of each row (empty lists without a key)
    };

    // Learns the row set's columns on the engine connection `db`; nothing is read yet. The same
    // select on the same connection keeps the prepared statements and takes the new values.
    QSqlError prepare(sqlite3 *db, const QString &select, const QVariantList &params,
                      const BlockStatements &blocks = {});
    void clear();
    bool isPrepared() const { return m_db != nullptr; }
    sqlite3 *connection() const { return m_db; }

    QStringList columns() const { return m_shownNames; }   // the shown columns
    bool hasKey() const { return !m_keys.isEmpty(); }

    // Up to `most` rows following the row whose key is `after` (from the first row when empty).
    // Only for a row set with a key.
    QSqlError readAfter(const QVariantList &after, int most, Block &block);
    // Up to `most` rows before the row whose key is `before` (from the last row when empty), the
    // nearest first. Only for a row set with a key.
    QSqlError readBefore(const QVariantList &before, int most, Block &block);
    // The row whose key is `key`, or the first row after it when that row is gone. Only for a row
    // set with a key.
    QSqlError readRow(const QVariantList &key, Block &block);
    // Up to `most` rows from position `offset` (counted from 0) on.
    QSqlError readAt(int offset, int most, Block &block);

private:
    QSqlError run(sqlite3_stmt *&statement, const QString &sql, const QVariantList &extra, Block &block);
    QString backwardSelect(int equal, bool below) const;
    sqlite3_stmt *&back(int index);

    sqlite3 *m_db = nullptr;
    QString m_select;
    QVariantList m_params;
    QList<int> m_keys;
    QStringList m_keyNames;   // quoted
    QList<int> m_shown;
    QStringList m_shownNames;
    QString m_order;   // " ORDER BY …" over the key, or ""
    BlockStatements m_blocks;
    sqlite3_stmt *m_first = nullptr;
    sqlite3_stmt *m_after = nullptr;
    sqlite3_stmt *m_at = nullptr;
    QList<sqlite3_stmt *> m_back;   // readBefore's and readRow's statements (back())
};

} // namespace data
