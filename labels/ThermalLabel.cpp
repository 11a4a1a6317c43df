/*
 * Turns a list row into the values a thermal label prints, and an output's element table into
 * elements placed for its writer. Every layout setting that must be a number is read as a whole
 * number, and the first unreadable one becomes the message in error. An output calls labelValues
 * for each label and passes the values to placeElements with the offset from labelsAcross.
 */
#include "ThermalLabel.h"

#include "core/TerminalSettings.h"

namespace {

constexpr int kDefaultDescriptionLength = 25;

bool blank(const QString &value) { return value.trimmed().isEmpty(); }

// An element setting with a key reads that layout key; one without a key gives its fixed text.
QString settingText(const LabelLayout &layout, const ElementSetting &setting)
{
    return setting.key ? layout.value(QLatin1String(setting.key)) : QLatin1String(setting.fixed);
}

std::optional<int> descriptionLength(const LabelWording &wording, const LabelLayout &layout, QString *error)
{
    // A positive length in the wording wins. Otherwise a blank QtdeLetras gives 25, and any other
    // value must be a whole number of at least 0. For example " 30 " gives 30, and "abc" sets the
    // error.
    if (wording.descriptionLength > 0)
        return wording.descriptionLength;
    const QString qtdeLetras = layout.value(QStringLiteral("QtdeLetras"));
    if (blank(qtdeLetras))
        return kDefaultDescriptionLength;
    const auto length = wholeNumber(qtdeLetras);
    if (!length || *length < 0) {
        *error = invalidValueMessage(qtdeLetras);
        return std::nullopt;
    }
    return length;
}

} // namespace

std::optional<int> wholeNumber(const QString &value)
{
    bool ok = false;
    // The text is trimmed first, so " 12 " reads as 12. Empty text and decimals such as "3.5"
    // fail.
    const int number = value.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<LabelValues> labelValues(const GondolaPrint &print, const QStringList &label, const LabelWording &wording,
                                       const LabelLayout &layout, QString *error)
{
    const auto cell = [&label](GondolaPrint::Column column) { return GondolaPrint::cell(label, column); };
    const auto length = descriptionLength(wording, layout, error);
    if (!length)
        return std::nullopt;

    LabelValues values;
    // The description is cut to the length; a length of 0 leaves it empty.
    values[LabelField::Description] = cell(GondolaPrint::Description).left(*length);
    values[LabelField::Unit] = cell(GondolaPrint::Unit);
    values[LabelField::StoreName] = print.storeName;
    values[LabelField::Barcode] = cell(GondolaPrint::Barcode);
    values[LabelField::ProductCode] = cell(GondolaPrint::ProductCode);
    // The single space counts as blank, so an element that needs text leaves the unit price text
    // out.
    values[LabelField::UnitPriceText] = print.showUnitPriceText ? cell(GondolaPrint::UnitPriceText) : QStringLiteral(" ");
    values[LabelField::PromotionText] = cell(GondolaPrint::PromotionText);
    values[LabelField::Reference] = cell(GondolaPrint::Reference);

    std::optional<QString> price = cell(GondolaPrint::Price);
    // Only products sold by kilo are switched to the per-100g unit and price. The conversion may
    // fail and leave no price.
    if (print.per100g && soldByKilo(label)) {
        values[LabelField::Unit] = wording.per100gUnit;
        price = pricePer100g(*price, wording.per100gSymbol);
    }
    // Money in 8 characters is applied after any per-100g conversion.
    if (price && wording.priceIn8)
        price = moneyIn8(*price);
    if (!price) {
        *error = invalidValueMessage(cell(GondolaPrint::Price));
        return std::nullopt;
    }
    values[LabelField::Price] = *price;
    return values;
}

std::optional<QList<PlacedElement>> placeElements(const QList<LabelElement> &table, const LabelValues &values,
                                                  const LabelLayout &layout, int offset, QString *error)
{
    QList<PlacedElement> placed;
    for (const LabelElement &element : table) {
        const QString text = values[element.field];
        // An element that is switched off or lacks needed text is skipped before its column is
        // read, so its column setting may hold anything.
        if (blank(layout.value(QLatin1String(element.switchKey))) || (element.needsText && blank(text)))
            continue;
        const QString column = layout.value(QLatin1String(element.columnKey));
        const auto x = wholeNumber(column);
        if (!x) {
            *error = invalidValueMessage(column);
            return std::nullopt;
        }
        // Only x becomes a number, the column plus the offset; the row, the font and both factors
        // go on as text for the writer to check.
        placed.append({element.kind, element.accentsRemoved ? TiraAcento(text) : text, *x + offset,
                       layout.value(QLatin1String(element.rowKey)), settingText(layout, element.font),
                       settingText(layout, element.across), settingText(layout, element.down)});
    }
    return placed;
}

std::optional<LabelsAcross> labelsAcross(const LabelLayout &layout, QString *error)
{
    LabelsAcross across;
    const QString colunas = layout.value(QStringLiteral("Colunas"));
    const QString distanciaV = layout.value(QStringLiteral("DistanciaV"));
    // Blank settings keep 1 column and a distance of 0. Colunas must be at least 1 because the
    // offset takes the index modulo it, while DistanciaV may be any whole number.
    if (!blank(colunas)) {
        const auto value = wholeNumber(colunas);
        if (!value || *value < 1) {
            *error = QStringLiteral("A configuração Colunas da etiqueta deve ser um número inteiro maior que zero (está \"%1\").")
                         .arg(colunas);
            return std::nullopt;
        }
        across.colunas = *value;
    }
    if (!blank(distanciaV)) {
        const auto value = wholeNumber(distanciaV);
        if (!value) {
            *error = invalidValueMessage(distanciaV);
            return std::nullopt;
        }
        across.distanciaV = *value;
    }
    return across;
}
