#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Barcodes read back from pictures, module by module.

// Each module of a "0"/"1" string repeated `width` times: the pixel columns it fills.
inline QString widen(const QString &modules, int width)
{
    QString wide;
    for (const QChar c : modules)
        wide += QString(width, c);
    return wide;
}

// The pixels of one row from `from` on, "1" where darker than mid-grey (or than `space` when
// given: any other colour), "0" elsewhere and outside the picture.
inline QString scanline(const QImage &image, int y, int from, int count, std::optional<QRgb> space = std::nullopt)
{
    QString columns;
    for (int x = from; x < from + count; ++x) {
        const bool inside = x >= 0 && x < image.width();
        const bool bar = inside && (space ? image.pixel(x, y) != *space : qGray(image.pixel(x, y)) < 128);
        columns += bar ? u'1' : u'0';
    }
    return columns;
}
