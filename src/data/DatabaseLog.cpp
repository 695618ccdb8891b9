/*
 * Writes each database failure as one warning line in the category: the context, the engine's
 * native code in brackets when it has one, then the shown message with its line breaks turned into
 * blanks.
 */
#include "DatabaseLog.h"

#include "EngineErrors.h"

namespace data {

Q_LOGGING_CATEGORY(databaseLog, "qlsw.db")

QSqlError logged(const QSqlError &error, const QString &context)
{
    if (error.isValid()) {
        const QString code = error.nativeErrorCode();
        qCWarning(databaseLog).noquote() << context << (code.isEmpty() ? QString() : QStringLiteral("[%1]").arg(code))
                                         << errorMessage(error).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return error;
}

QSqlError refusal(const QString &text)
{
    // A refusal has no native code, so its line shows no bracketed code and its message is the
    // text alone.
    return logged(QSqlError(QString(), text, QSqlError::StatementError), QStringLiteral("data source"));
}

QString notOpenText()
{
    return QStringLiteral("数据库连接未打开");
}

} // namespace data
