#include "ValueText.h"

namespace data {

QString amountText(double value)
{
    if (value == 0.0)
        value = 0.0;   // -0 reads "0"
    return QString::number(value, 'g', 15);
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return amountText(value.toDouble());
    return value.toString();   // whole numbers in all their digits, texts as they stand
}

} // namespace data
