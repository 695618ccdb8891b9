#include "NumberText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace ui {

std::optional<double> parseNumber(const QString &text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

std::optional<qint16> toInt16(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    return toInt16(*value);
}

bool isWholeText(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    return whole.match(text).hasMatch();
}

bool isDecimalText(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return decimal.match(text).hasMatch();
}

bool isBookedQuantity(qint64 quantity)
{
    return quantity >= 1 && quantity <= MaxQuantity;
}

bool isBookedAmount(double value)
{
    return isBookedDiscount(value) && data::roundedAmount(value) == value;
}

bool isBookedDiscount(double value)
{
    return std::isfinite(value) && value >= 0 && value < AmountLimit;
}

std::optional<double> amountOfBox(const QString &text)
{
    if (!isDecimalText(text))
        return std::nullopt;
    const std::optional<double> value = parseNumber(text);
    if (!value || !isBookedAmount(*value))
        return std::nullopt;
    return value;
}

QString refusedBookingMessage()
{
    return QStringLiteral("数量须在 1 与 32767 之间，金额、价格和折扣须是小于 100000000000 的非负数，金额和价格至多四位小数，无法入帐。");
}

} // namespace ui
