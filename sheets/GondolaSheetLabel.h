#pragma once

#include "SheetPlacement.h"

#include <QStringList>

class QPainter;

// One shelf label of the sheet gondola list: description, price, barcode, sale unit and
// barcode number. `cells` are the list's columns: barcode as stored, description, price
// text, unit, product code.

// Barcode module width and height as TABarraPrinter takes them (dots, eighths of the height).
struct GondolaBarcodeSize {
    int largura = 0;
    int comprimento = 0;
};

// The label's own arithmetic: round(LAR_ETQ × 0.35 / 100) dots, raised to 1, and
// 8 × round(ALT_ETQ × 0.2) dots tall. One dot wide on most printers: too thin to scan.
GondolaBarcodeSize dotBarcodeSize(const SheetLayout &layout);

// Sized in millimetres so that a scanner reads it: the widest whole number of dots per
// module with which the code and a 7-module right quiet zone still fit between the
// barcode's start and the label's inner right edge, and round(ALT_ETQ × 0.2) mm tall;
// never smaller than dotBarcodeSize.
GondolaBarcodeSize scannableBarcodeSize(const SheetLayout &layout, const SheetGeometry &geometry, int modules);

// Where the bars start: x + round(0.66 × W).
int gondolaBarcodeColumn(const SheetGeometry &geometry, const PlacedLabel &label);

void drawGondolaLabel(QPainter &canvas, const QStringList &cells, const SheetLayout &layout,
                      const SheetGeometry &geometry, const PlacedLabel &label);
