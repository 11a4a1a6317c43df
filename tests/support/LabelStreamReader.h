#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Test-side readers of the printer-language subsets our writers emit: each turns a stream
// back into the elements it draws.
struct ReadElement {
    enum class Kind { Text, Barcode, Bitmap };
    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    QString font;  // text: font and factors as written ("3 2x2"); bitmap: "<width>x<height>"
    QString type;  // barcode type
    QString data;  // text or barcode data
    QImage bitmap; // bitmap only: black where a dot prints

    // "T x,y font [data]", "B x,y type [data]", "I x,y size".
    QString describe() const;
};

// PPLB / EPL: the A (text) and B (barcode) lines.
QList<ReadElement> readPplb(const QByteArray &stream);
// TSPL: the BITMAP and BARCODE commands.
QList<ReadElement> readTspl(const QByteArray &stream);
// PPLA: the text and barcode records of the label formats (<STX>L ... E).
QList<ReadElement> readPpla(const QByteArray &stream);

// The data drawn by zint in the given symbology (its -b number) and decoded again by zbar:
// "<zbar type>:<data>", empty when zbar reads nothing.
QString zintThenZbar(int symbology, const QString &data);
