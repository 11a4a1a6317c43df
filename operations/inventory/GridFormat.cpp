/*
 * A grid delegate that shows every cell through the formatter given at construction and leaves the
 * model's value unchanged. quantity and dateTime build such formatters from the current regional
 * settings.
 */
#include "GridFormat.h"

#include "core/SqlValues.h"
#include "platform/RegionalSettings.h"

GridFormat::GridFormat(Formatter formatter, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_formatter(std::move(formatter))
{
}

QString GridFormat::displayText(const QVariant &value, const QLocale &) const { return m_formatter(value); }

GridFormat::Formatter GridFormat::quantity(int decimals)
{
    return [decimals](const QVariant &value) {
        // An empty string is passed on as a null QVariant. When no number results, the cell shows
        // an empty text instead of a number.
        const auto number = sqlNumber(value.toString().isEmpty() ? QVariant() : value);
        return number ? platform::RegionalSettings::current().formatFixed(*number, decimals) : QString();
    };
}

GridFormat::Formatter GridFormat::dateTime()
{
    return [](const QVariant &value) {
        const QDateTime moment = sqlDateTime(value);
        // A value that does not convert to a valid date and time is shown as its own text.
        if (!moment.isValid())
            return value.toString();
        const auto &regional = platform::RegionalSettings::current();
        return regional.formatDate(moment.date()) + QLatin1Char(' ') + regional.formatLongTime(moment.time());
    };
}
