#pragma once

#include <QString>

#include <optional>

class TDMSqls;

// What the amount printed on a scale label means to the screen reading it.
enum class ScaleLabelValue {
    PriceOfQuantity, // money: the quantity is what it buys at the product's price
    Quantity,        // the quantity itself
};

// What the product resolution needs from the store's configuration.
struct ResolutionSettings {
    int codLoja = 0;
    int codBal = 0; // digits of the product code inside a scale label
    ScaleLabelValue scaleLabel = ScaleLabelValue::PriceOfQuantity;
};

struct ResolvedProduct {
    int codProd = 0;     // 0: nothing found
    double qtdeLida = 0; // quantity read from a scale label or a packaging barcode
};

// LocalizaProduto: the active product of this store for a typed code, a product barcode, a
// scale label, an "R" supplier reference, a linked barcode or a packaging barcode, tried in
// that order. Nothing found shows the not-found message; an empty text finds nothing
// silently. nullopt: the database failed (no message).
std::optional<ResolvedProduct> LocalizaProduto(TDMSqls &dm, const ResolutionSettings &settings, const QString &text);
