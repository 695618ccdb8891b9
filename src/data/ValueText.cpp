#include "ValueText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace data {

namespace {

// A finite value to 15 significant digits: its digits without trailing zeros, and how many of
// them stand before the decimal point (0 or less for a value below 0.1, more than the digits for
// one that ends in zeros).
struct Digits {
    bool negative = false;
    QString digits;
    int point = 0;
};

Digits digitsOf(double value)
{
    // d.dddddddddddddde±x: the rounding to 15 digits is the library's, exact for every double.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    Digits d;
    d.negative = std::signbit(value);
    d.digits = scientific.left(e).remove(QLatin1Char('.'));
    while (d.digits.size() > 1 && d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    d.point = scientific.mid(e + 1).toInt() + 1;
    return d;
}

QString plainText(const Digits &d)
{
    if (d.digits == QLatin1String("0"))
        return QStringLiteral("0");   // -0 reads "0" too
    QString text;
    const int count = int(d.digits.size());
    if (d.point <= 0)
        text = QStringLiteral("0.") + QString(-d.point, QLatin1Char('0')) + d.digits;
    else if (d.point >= count)
        text = d.digits + QString(d.point - count, QLatin1Char('0'));
    else
        text = d.digits.left(d.point) + QLatin1Char('.') + d.digits.mid(d.point);
    return d.negative ? QLatin1Char('-') + text : text;
}

} // namespace

QString amountText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return plainText(digitsOf(value));
}

double roundedAmount(double value)
{
    if (!std::isfinite(value))
        return value;
    // The ten-thousandths of the figure as it is written: moving the point of its digits is
    // exact, and a tie such as 1.5 reads back exactly, so that std::round takes it away from zero.
    Digits d = digitsOf(value);
    d.point += 4;
    const double tenThousandths = std::round(plainText(d).toDouble());
    return tenThousandths / 10000;
}

QString proposalText(double value)
{
    return amountText(roundedAmount(value));
}

QString tenThousandthsText(qint64 tenThousandths)
{
    // Whole part and four decimals taken apart as integers, so that no digit is rounded away.
    const bool negative = tenThousandths < 0;
    const quint64 magnitude = negative ? 0 - quint64(tenThousandths) : quint64(tenThousandths);
    QString text = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000) {
        QString decimals = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return amountText(value.toDouble());
    return value.toString();   // whole numbers in all their digits, texts as they stand
}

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

} // namespace data
