#pragma once

#include "SheetPlacement.h"

#include <QStringList>

class QPainter;

// One price label on a sheet: store name, description, product code, price and sale
// unit, centred one under the other. `cells` are the list's columns: product code,
// description, price text, unit.
void drawPriceLabel(QPainter &canvas, const QStringList &cells, const QString &storeName, const SheetLayout &layout,
                    const SheetGeometry &geometry, const PlacedLabel &label);
