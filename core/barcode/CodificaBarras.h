#pragma once

#include <QString>
#include <QStringView>

// The program's one barcode encoder: a code becomes a string of modules, "1" for a bar
// module and "0" for a space module, or the marker "[[]]" when the code is rejected.
// Every barcode the terminal draws, on screen or on paper, comes from here.

enum class TTipo { cdEAN13, cdEAN8, cdUPC, cd2de5, cd3x9 };

inline const QString kCodigoRejeitado = QStringLiteral("[[]]");

// Encodes `code` (without check digit for EAN-13, EAN-8 and UPC-A). The EAN and UPC
// encodings leave their check digit in UltimoDigito when they accept the code; 2 of 5
// and Code 39 set it to one blank.
QString CodificaBarras(TTipo tipo, const QString &code);

// The check digit of the last code any encoding accepted (shared by the whole program).
QString UltimoDigito();

// EAN-13, EAN-8, UPC-A (and the 14-digit packaging codes) share one check digit rule:
// from the right, the digits weigh 3, 1, 3, 1, ... and the check digit tops the sum up to
// a multiple of ten. -1 when the text is empty or holds anything but the digits 0 to 9.
int eanCheckDigit(QStringView digits);

// True for a code of 8 (EAN-8), 12 (UPC-A) or 13 (EAN-13) digits whose last digit is the
// check digit of the others.
bool isValidEan(QStringView code);
