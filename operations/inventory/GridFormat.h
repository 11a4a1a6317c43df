#pragma once

#include <QStyledItemDelegate>

#include <functional>

// How a grid column shows its values (quantities with a fixed number of decimals, dates and
// times in the regional formats) without changing the values the model holds.
class GridFormat final : public QStyledItemDelegate {
public:
    using Formatter = std::function<QString(const QVariant &)>;
    GridFormat(Formatter formatter, QObject *parent);

    QString displayText(const QVariant &value, const QLocale &locale) const override;

    // "0.000" in the regional settings; an empty value stays empty.
    static Formatter quantity(int decimals = 3);
    // Short date and long time.
    static Formatter dateTime();

private:
    Formatter m_formatter;
};
