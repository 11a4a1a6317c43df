#pragma once

#include "GondolaPrint.h"
#include "LabelLayout.h"
#include "PrinterJob.h"

// The EPL2 (Zebra TLP 2844) label outputs: the job file each label list becomes, one
// command per line. Writing the file, copying it to the port and marking products is the
// caller's part (see JobFilePrinter).

// Shelf labels; each row of labels is followed by the marks of its products (the codes
// without accents).
PrinterJob epl2GondolaLabels(const GondolaPrint &print, const LabelLayout &layout);
// Barcode labels with the supplier reference.
PrinterJob epl2ProductLabels(const QList<QStringList> &labels, const QString &storeName, const LabelLayout &layout);
// Own-production labels: description, price, unit, store name and barcode.
PrinterJob epl2ProductionLabels(const QList<QStringList> &labels, const QString &storeName, const LabelLayout &layout);

// The parallel port of gondola labels: "LPT2" when Porta is exactly that, else "LPT1".
// Product and production labels always go to "LPT1".
QString epl2GondolaPort(const LabelLayout &layout);
