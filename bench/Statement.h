#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// The benchmark's own statements through the SQLite library alone: the generator's inserts and
// the yardstick's work.
namespace bench {

// One prepared statement; values are bound in order (at construction or one by one), rows read
// as typed values. A statement that cannot be prepared or run keeps the engine's message in error().
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql, const QVariantList &params = {});
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &text(const QString &value);
    Statement &whole(qint64 value);
    Statement &decimal(double value);
    // A whole number or a decimal as one, anything else as its text.
    Statement &bind(const QVariant &value);

    // Steps to the next row; false at the end or on an error (then error() says why).
    bool next();
    // Runs the statement once and answers whether it ran; it then takes the next values from the first.
    bool run();

    QVariant value(int column) const;
    int columns() const;
    QString name(int column) const;
    QString error() const { return m_error; }
    int changes() const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_arg = 0;
    QString m_error;
};

// Runs statements that take no values; false, with the engine's message in `error`, when one fails.
bool execute(sqlite3 *db, const char *sql, QString &error);

} // namespace bench
