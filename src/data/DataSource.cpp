#include "DataSource.h"

#include "Connection.h"

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSet>
#include <QStringList>

namespace data {

namespace {

QString joinedColumns(const Values &values, const QString &format, const QString &separator)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const auto &v : values)
        parts << format.arg(quoted(v.first));
    return parts.join(separator);
}

QSet<QString> &openUnits()
{
    static QSet<QString> units;
    return units;
}

QVariantList valuesOf(const Values &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const auto &v : values)
        list << v.second;
    return list;
}

QString keyClause(const Values &key)
{
    return joinedColumns(key, QStringLiteral("%1 = ?"), QStringLiteral(" AND "));
}

QSqlError refusal(const QString &text)
{
    return QSqlError(QString(), text, QSqlError::StatementError);
}

} // namespace

QString vanishedRowMessage()
{
    return QStringLiteral("该记录已不存在，可能已被删除。");
}

DataSource::DataSource(QObject *parent)
    : QObject(parent)
    , m_connection(uniqueConnectionName(QStringLiteral("source")))
{
}

DataSource::~DataSource()
{
    if (m_model)
        m_model->clear();
    delete m_model;
    m_rows = QSqlQuery();
    closeDatabase(m_connection);
}

QSqlError DataSource::connect()
{
    m_rows = QSqlQuery();
    if (m_model)
        m_model->clear();
    return fail(openDatabase(m_connection, OpenMode::ReadWrite));
}

bool DataSource::isConnected() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

QSqlDatabase DataSource::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void DataSource::setTable(const QString &tableOrView)
{
    m_table = tableOrView;
    m_sql.clear();
    m_params.clear();
}

void DataSource::setSql(const QString &sql, const QVariantList &params)
{
    m_table.clear();
    m_sql = sql;
    m_params = params;
}

QString DataSource::selectText() const
{
    if (!m_table.isEmpty())
        return QStringLiteral("SELECT * FROM %1").arg(quoted(m_table));
    return m_sql;
}

QSqlError DataSource::fail(const QSqlError &error)
{
    m_lastError = error;
    return error;
}

QSqlError DataSource::exec(QSqlQuery &query, const QString &sql, const QVariantList &params) const
{
    query = QSqlQuery(database());
    if (!isConnected())
        return refusal(QStringLiteral("数据库连接未打开"));
    if (!query.prepare(sql))
        return query.lastError();
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec())
        return query.lastError();
    return {};
}

QSqlError DataSource::refresh()
{
    m_rows = QSqlQuery();
    m_rowCount = 0;
    m_pos = -1;
    const QString select = selectText();
    if (select.isEmpty())
        return fail(refusal(QStringLiteral("数据源没有记录源")));

    QSqlQuery count;
    if (QSqlError e = exec(count, QStringLiteral("SELECT count(*) FROM (%1)").arg(select), m_params); e.isValid())
        return fail(e);
    count.next();
    const int rows = count.value(0).toInt();
    count = QSqlQuery();

    QSqlQuery browse;
    if (QSqlError e = exec(browse, select, m_params); e.isValid())
        return fail(e);
    m_rows = std::move(browse);
    m_rowCount = rows;
    moveFirst();

    if (m_model) {
        QSqlQuery grid;
        if (QSqlError e = exec(grid, select, m_params); e.isValid())
            return fail(e);
        m_model->setQuery(std::move(grid));
    }
    m_lastError = QSqlError();
    Q_EMIT refreshed();
    return {};
}

QSqlQueryModel *DataSource::model()
{
    if (!m_model) {
        m_model = new QSqlQueryModel;
        if (m_rows.isActive()) {
            QSqlQuery grid;
            if (!exec(grid, selectText(), m_params).isValid())
                m_model->setQuery(std::move(grid));
        }
    }
    return m_model;
}

void DataSource::moveTo(int row)
{
    m_pos = qBound(-1, row, m_rowCount);
    if (m_pos >= 0 && m_pos < m_rowCount && !m_rows.seek(m_pos))
        m_pos = m_rowCount;   // the row set shrank under us: treat as past the end
}

void DataSource::moveFirst() { moveTo(m_rowCount > 0 ? 0 : -1); }
void DataSource::moveLast() { moveTo(m_rowCount - 1); }
void DataSource::moveNext() { moveTo(m_pos + 1); }
void DataSource::movePrevious() { moveTo(m_pos - 1); }

QVariant DataSource::value(const QString &name) const
{
    if (bof() || eof() || !m_rows.isActive())
        return {};
    QSqlQuery &rows = const_cast<QSqlQuery &>(m_rows);
    if (rows.at() != m_pos && !rows.seek(m_pos))
        return {};
    const int index = rows.record().indexOf(name);
    return index < 0 ? QVariant() : rows.value(index);
}

QString DataSource::field(const QString &name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

bool DataSource::isView(const QString &name) const
{
    return database().tables(QSql::Views).contains(name);
}

QSqlError DataSource::checkOneRow(const QString &table, const Values &key)
{
    QSqlQuery q;
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoted(table), keyClause(key));
    if (QSqlError e = exec(q, sql, valuesOf(key)); e.isValid())
        return e;
    q.next();
    if (q.value(0).toInt() != 1)
        return refusal(vanishedRowMessage());
    return {};
}

QSqlError DataSource::append(const QString &table, const Values &values)
{
    if (values.isEmpty())
        return fail(refusal(QStringLiteral("没有要写入的字段")));
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), joinedColumns(values, QStringLiteral("%1"), QStringLiteral(", ")), marks);
    QSqlQuery q;
    if (QSqlError e = exec(q, sql, valuesOf(values)); e.isValid())
        return fail(e);
    // A row appended through a view lands by its trigger, which the engine does not count.
    if (!isView(table) && q.numRowsAffected() != 1)
        return fail(refusal(QStringLiteral("记录未能写入")));
    return fail({});
}

QSqlError DataSource::update(const QString &table, const Values &values, const Values &key)
{
    if (values.isEmpty() || key.isEmpty())
        return fail(refusal(QStringLiteral("没有要修改的字段")));
    const QVariantList params = valuesOf(values) + valuesOf(key);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(quoted(table), joinedColumns(values, QStringLiteral("%1 = ?"), QStringLiteral(", ")),
                                 keyClause(key));
    QSqlQuery q;
    if (!isView(table)) {
        if (QSqlError e = exec(q, sql, params); e.isValid())
            return fail(e);
        if (q.numRowsAffected() != 1)
            return fail(refusal(vanishedRowMessage()));
        return fail({});
    }
    // Changes made by a view's trigger are not counted: look for the row first, in one unit.
    Transaction unit(*this);
    if (!unit.isActive())
        return fail(unit.error());
    if (QSqlError e = checkOneRow(table, key); e.isValid())
        return fail(e);
    if (QSqlError e = exec(q, sql, params); e.isValid())
        return fail(e);
    return fail(unit.commit());
}

QSqlError DataSource::remove(const QString &table, const Values &key)
{
    if (key.isEmpty())
        return fail(refusal(QStringLiteral("没有指定要删除的记录")));
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), keyClause(key));
    QSqlQuery q;
    if (QSqlError e = exec(q, sql, valuesOf(key)); e.isValid())
        return fail(e);
    if (q.numRowsAffected() != 1)
        return fail(refusal(vanishedRowMessage()));
    return fail({});
}

Transaction::Transaction(const DataSource &source)
    : Transaction(source.database())
{
}

Transaction::Transaction(QSqlDatabase db)
    : m_db(db)
{
    if (!m_db.isOpen()) {
        m_error = refusal(QStringLiteral("数据库连接未打开"));
        return;
    }
    // A unit begun while another is open on the same connection joins it: the outer unit
    // commits or rolls back the whole.
    if (openUnits().contains(m_db.connectionName())) {
        m_joined = true;
        m_active = true;
        return;
    }
    QSqlQuery begin(m_db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_error = begin.lastError();
        return;
    }
    m_active = true;
    openUnits().insert(m_db.connectionName());
}

Transaction::~Transaction()
{
    rollback();
}

QSqlError Transaction::commit()
{
    if (!m_active)
        return m_error.isValid() ? m_error : refusal(QStringLiteral("事务未开始"));
    if (m_joined) {
        m_active = false;
        return {};
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError e = q.lastError();
        rollback();
        return e;
    }
    m_active = false;
    openUnits().remove(m_db.connectionName());
    return {};
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_joined)
        return;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));
    openUnits().remove(m_db.connectionName());
}

} // namespace data
