#pragma once
#include <QSqlError>
#include <QString>

namespace data {

// The text to show for a database error. The common failures (file missing or unreadable, locked
// by another program, read-only, damaged, a key or check refused) are said in Chinese first,
// followed by the engine's own words; other errors are the engine's words alone.
QString errorMessage(const QSqlError &error);

} // namespace data
