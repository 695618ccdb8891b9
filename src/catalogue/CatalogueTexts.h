#pragma once
#include <QString>

namespace catalogue {

// Texts of the messages that several catalogue dialogs show.
inline const QString DatabaseErrorTitle = QStringLiteral("数据库出错");

} // namespace catalogue
