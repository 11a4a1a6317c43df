#pragma once

#include "GondolaPrint.h"
#include "LabelLayout.h"
#include "platform/TACBrETQ.h"

#include <QString>

#include <functional>

// Marks a product printed in the print control; false with the reason when it cannot.
using MarkPrinted = std::function<bool(const QString &productCode, QString *error)>;

// The ZPL printers' component prepared as every print job of theirs wants it: the previous
// connection closed, 203 dpi, ZPL II, the port, memory cleared, temperature 10, the
// printer's own speed, no back-feed or origin command, millimetres, left margin 10 mm,
// code page 850; then activated. False with the component's reason when it cannot open.
bool activateZplPrinter(platform::TACBrETQ &etq, const QString &porta);

// The Zebra ZD220 gondola labels: one label per list row, each printed and the connection
// closed before its product is marked printed. Empty when every label was printed, else the
// message of the failure ("Erro ao imprimir na ZEBRAUsb " and the reason); the labels
// printed before it stay printed and marked.
QString printZd220GondolaLabels(platform::TACBrETQ &etq, const GondolaPrint &print, const LabelLayout &layout,
                                const MarkPrinted &markPrinted);
