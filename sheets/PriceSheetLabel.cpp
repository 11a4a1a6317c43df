/*
 * Draws one price label on a sheet canvas. For each line, setFont gives its face, bold weight,
 * size and pen colour. ImprimeTextoAjustado then fits and centres it between the label's left edge
 * and W minus both paddings, and `line` turns a fraction of the label height into that line's top.
 */
#include "PriceSheetLabel.h"

#include "ImprimeTextoAjustado.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kLongestDescription = 40;
constexpr int kSmallestCodeSize = 6;
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

// Sizes follow ALTETQ: at 20 with numerator 24, 480 / 55 = 8.7 truncates to 8 points, and never
// below 1.
int points(double altEtq, int numerator) { return std::max(1, static_cast<int>(std::trunc(altEtq * numerator / 55))); }

void setFont(QPainter &canvas, const QString &face, int size, const QColor &color)
{
    QFont font(face);
    font.setPointSize(size);
    font.setBold(true);
    canvas.setFont(font);
    // Only the colour changes; the pen keeps its width.
    canvas.setPen(QPen(color, canvas.pen().widthF()));
}

} // namespace

void drawPriceLabel(QPainter &canvas, const QStringList &cells, const QString &storeName, const SheetLayout &layout,
                    const SheetGeometry &geometry, const PlacedLabel &label)
{
    const int left = label.x;
    const int right = label.x + geometry.W - 2 * geometry.padX;
    const double alt = layout.ALTETQ;
    const auto line = [&](double fraction) { return roundHalfEven(fraction * geometry.H + label.y); };
    const QString arial = QStringLiteral("Arial");

    // The store name's face is ours to choose: the same bold Arial as the lines below it.
    setFont(canvas, arial, points(alt, 15), Qt::black);
    ImprimeTextoAjustado(canvas, left, line(0.1), storeName.trimmed(), right, true);

    setFont(canvas, arial, points(alt, 24), kNavy);
    ImprimeTextoAjustado(canvas, left, line(0.25), cells.value(1).left(kLongestDescription).trimmed(), right, true);

    // The code line stays at 6 points or more on small labels.
    setFont(canvas, QStringLiteral("Times New Roman"), std::max(points(alt, 13), kSmallestCodeSize), Qt::black);
    ImprimeTextoAjustado(canvas, left, line(0.4), (QStringLiteral("( Codigo: ") + cells.value(0) + QStringLiteral(" )")).trimmed(),
                         right, true);

    setFont(canvas, arial, points(alt, 30), kRed);
    // Price and unit are drawn untrimmed.
    ImprimeTextoAjustado(canvas, left, line(0.6), cells.value(2), right, true);

    setFont(canvas, arial, points(alt, 15), kNavy);
    ImprimeTextoAjustado(canvas, left, line(0.8), cells.value(3), right, true);
}
