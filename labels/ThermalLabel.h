#pragma once

#include "GondolaPrint.h"
#include "LabelLayout.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// What the thermal outputs share: the values a label prints, the rows of labels across the
// roll, and the placing of an output's table of elements. An output is its table and its
// writer.

// The values of a label.
enum class LabelField { Description, Price, Unit, StoreName, Barcode, ProductCode, UnitPriceText, PromotionText, Reference };

// How an output words the values of a label.
struct LabelWording {
    int descriptionLength = 39; // 0: the setting QtdeLetras, 25 when blank
    QString per100gUnit = QStringLiteral(" 100g ");
    QString per100gSymbol = QStringLiteral("R$ ");
    bool priceIn8 = false;      // the price written again as money in 8 characters
};

struct LabelValues {
    std::array<QString, 9> texts;
    const QString &operator[](LabelField field) const { return texts.at(static_cast<size_t>(field)); }
    QString &operator[](LabelField field) { return texts.at(static_cast<size_t>(field)); }
};

// The values of one label of the print; nullopt with the error when a value or a setting
// cannot be read.
std::optional<LabelValues> labelValues(const GondolaPrint &print, const QStringList &label, const LabelWording &wording,
                                       const LabelLayout &layout, QString *error);

// A setting of an element: the value of a key, or a fixed text.
struct ElementSetting {
    const char *key = nullptr;
    const char *fixed = "";
};
constexpr ElementSetting key(const char *name) { return {name, ""}; }
constexpr ElementSetting fixed(const char *text) { return {nullptr, text}; }

// One line of an output's table.
struct LabelElement {
    enum class Kind { Text, Barcode };
    Kind kind;
    LabelField field;
    const char *switchKey;   // printed only when this key is not blank
    const char *rowKey;
    const char *columnKey;
    ElementSetting font;
    ElementSetting across;   // text: horizontal factor; barcode: bar width
    ElementSetting down;     // text: vertical factor; barcode: height
    bool accentsRemoved = false;
    bool needsText = false;  // also left out when its text is blank after trimming
};

// An element of a label as the writer gets it: x is the column read as a whole number plus
// the label's offset across; the others are the setting texts as written.
struct PlacedElement {
    LabelElement::Kind kind;
    QString text;
    int x = 0;
    QString y;
    QString font;
    QString across;
    QString down;
};

// The elements of the table that are switched on, in table order; nullopt with the error
// when a column of an element switched on is not a whole number.
std::optional<QList<PlacedElement>> placeElements(const QList<LabelElement> &table, const LabelValues &values,
                                                  const LabelLayout &layout, int offset, QString *error);

// Labels side by side on the roll: a printed row takes the next Colunas labels; the label
// at place k of a row is shifted k * DistanciaV across.
struct LabelsAcross {
    int colunas = 1;
    int distanciaV = 0;

    int offset(qsizetype index) const { return int(index % colunas) * distanciaV; }
    bool startsRow(qsizetype index) const { return index % colunas == 0; }
    bool endsRow(qsizetype index, qsizetype count) const { return index % colunas == colunas - 1 || index == count - 1; }
};

// Colunas (1 when blank) and DistanciaV (0 when blank); nullopt with the error when they
// are not whole numbers or Colunas is below 1.
std::optional<LabelsAcross> labelsAcross(const LabelLayout &layout, QString *error);

// A setting read as a whole number; nullopt when it is not one.
std::optional<int> wholeNumber(const QString &value);
