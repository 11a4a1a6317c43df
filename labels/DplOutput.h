#pragma once

#include "GondolaPrint.h"
#include "LabelLayout.h"
#include "PrinterJob.h"

// The DPL (Datamax) label outputs of models ALLEGRO and RABBIT: the exact records each
// label list becomes, one whole label at a time. Sending them is runPrinterJob's part.

// Shelf labels, each with its product to mark printed. Settings that are not numbers send
// nothing; a price that is not an amount stops before its label.
PrinterJob dplGondolaLabels(const GondolaPrint &print, const LabelLayout &layout);
// Barcode labels, three across.
PrinterJob dplProductLabels(const QList<QStringList> &labels, const QString &storeName, const LabelLayout &layout);
// Own-production labels: the same nutrition frame for each label.
PrinterJob dplProductionLabels(qsizetype labelCount, const LabelLayout &layout);
