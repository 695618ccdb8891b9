#include "NumberText.h"

#include "data/BookingLimits.h"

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

std::optional<double> amountOfBox(const QString &text)
{
    if (!isDecimalText(text))
        return std::nullopt;
    const std::optional<double> value = parseNumber(text);
    if (!value || !data::isBookedAmount(*value))
        return std::nullopt;
    return value;
}

} // namespace ui
