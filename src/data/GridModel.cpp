#include "GridModel.h"

#include "Engine.h"

#include <sqlite3.h>

namespace data {

using engine::bindValue;
using engine::columnValue;

GridModel::GridModel(QObject *parent)
    : QSqlQueryModel(parent)
{
}

GridModel::~GridModel()
{
    finish();
}

void GridModel::finish()
{
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    m_atEnd = true;
}

QSqlError GridModel::setStatement(sqlite3 *db, const QString &sql, const QVariantList &params)
{
    beginResetModel();
    finish();
    m_rows.clear();
    m_columns.clear();
    setLastError(QSqlError());

    QSqlError error;
    const QByteArray text = sql.toUtf8();
    int rc = db ? sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr) : SQLITE_MISUSE;
    if (rc != SQLITE_OK) {
        error = db ? engine::errorOf(db, rc) : QSqlError(QString(), QStringLiteral("数据库连接未打开"), QSqlError::ConnectionError);
        finish();
    } else {
        for (int i = 0; i < params.size() && rc == SQLITE_OK; ++i)
            rc = bindValue(m_statement, i + 1, params.at(i));
        if (rc != SQLITE_OK) {
            error = engine::errorOf(db, rc);
            finish();
        } else {
            const int columns = sqlite3_column_count(m_statement);
            for (int c = 0; c < columns; ++c)
                m_columns << QString::fromUtf8(sqlite3_column_name(m_statement, c));
            m_atEnd = false;
            readRows(FetchRows);
            if (lastError().isValid())
                error = lastError();
        }
    }
    if (error.isValid()) {
        m_rows.clear();
        m_columns.clear();
    }
    setLastError(error);
    endResetModel();
    return error;
}

int GridModel::readRows(int most)
{
    int read = 0;
    while (m_statement && read < most) {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            QVariantList row;
            row.reserve(m_columns.size());
            for (int c = 0; c < m_columns.size(); ++c)
                row << columnValue(m_statement, c);
            m_rows << row;
            ++read;
            continue;
        }
        if (rc != SQLITE_DONE)
            setLastError(engine::errorOf(sqlite3_db_handle(m_statement), rc));
        finish();   // the last row is read: no statement stays open
    }
    return read;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &item, int role) const
{
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (item.row() >= m_rows.size() || item.column() >= m_columns.size())
        return QVariant();
    return m_rows.at(item.row()).at(item.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    // Read first, then announce: the rows a view learns of are all there.
    const int first = int(m_rows.size());
    const int read = readRows(FetchRows);
    if (read == 0)
        return;
    QList<QVariantList> fresh = m_rows.mid(first);
    m_rows.resize(first);
    beginInsertRows(QModelIndex(), first, first + read - 1);
    m_rows << fresh;
    endInsertRows();
}

void GridModel::clear()
{
    beginResetModel();
    finish();
    m_rows.clear();
    m_columns.clear();
    setLastError(QSqlError());
    endResetModel();
}

} // namespace data
