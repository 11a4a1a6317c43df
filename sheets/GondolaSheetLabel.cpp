/*
 * Draws one gondola shelf label on a sheet canvas. Each line's top is a fraction of the label
 * height below label.y, and ImprimeTextoAjustado shrinks its font to fit. An EAN barcode is drawn
 * only for long numeric codes; scannableBarcodeSize sizes it, never below dotBarcodeSize, and
 * gondolaBarcodeColumn places it.
 */
#include "GondolaSheetLabel.h"

#include "ImprimeTextoAjustado.h"
#include "core/barcode/TABarraPrinter.h"

#include <QPainter>

#include <cmath>

namespace {

// A right quiet zone of seven modules, as EAN-8 and EAN-13 need at least.
constexpr int kRightQuietModules = 7;
constexpr int kLongestDescription = 40;

// Font sizes follow the exact label height.
int points(double altEtq, int numerator) { return std::max(1, static_cast<int>(std::trunc(altEtq * numerator / 55))); }

// Each call builds a new font, so a size that ImprimeTextoAjustado lowered on one line does not
// carry into the next.
QFont arial(int size, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(size);
    font.setBold(bold);
    return font;
}

} // namespace

GondolaBarcodeSize dotBarcodeSize(const SheetLayout &layout)
{
    // With LARETQ 200 and ALTETQ 30: 200 × 0.35 / 100 = 0.7 rounds to 1 dot, and 30 × 0.2 gives 6.
    return {std::max(1, roundHalfEven(layout.LARETQ * 0.35 / 100)), roundHalfEven(layout.ALTETQ * 0.2)};
}

GondolaBarcodeSize scannableBarcodeSize(const SheetLayout &layout, const SheetGeometry &geometry, int modules)
{
    const GondolaBarcodeSize dots = dotBarcodeSize(layout);
    const int start = roundHalfEven(0.66 * geometry.W);
    const int innerRight = geometry.W - 2 * geometry.padX;
    // Integer division keeps whole dots. With W 400 and padX 10, the bars start at 264 and must
    // end by 380. EAN-13 needs 95 + 7 = 102 modules, so 116 / 102 gives 1. A start past the edge
    // gives 0 or less, and dotBarcodeSize wins.
    const int fitted = (innerRight - start) / (modules + kRightQuietModules);
    const int heightDots = roundHalfEven(roundHalfEven(layout.ALTETQ * 0.2) * geometry.dy);
    return {std::max(dots.largura, fitted), std::max(dots.comprimento, roundHalfEven(heightDots / 8.0))};
}

int gondolaBarcodeColumn(const SheetGeometry &geometry, const PlacedLabel &label)
{
    return label.x + roundHalfEven(0.66 * geometry.W);
}

void drawGondolaLabel(QPainter &canvas, const QStringList &cells, const SheetLayout &layout, const SheetGeometry &geometry,
                      const PlacedLabel &label)
{
    const int x = label.x;
    const double y = label.y;
    const int W = geometry.W;
    const int H = geometry.H;
    const int padX = geometry.padX;
    const double alt = layout.ALTETQ;
    canvas.setPen(QPen(Qt::black, canvas.pen().widthF()));

    canvas.setFont(arial(points(alt, 35), true));
    const int y1 = roundHalfEven(0.2 * H + y);
    ImprimeTextoAjustado(canvas, x, y1, cells.value(1).left(kLongestDescription).trimmed(), x + W - 2 * padX, true);

    canvas.setFont(arial(points(alt, 58), true));
    const int y2 = roundHalfEven(0.4 * H + y);
    const int priceRight = roundHalfEven(x + 0.7 * W - 2 * padX);
    ImprimeTextoAjustado(canvas, x, y2, cells.value(2).trimmed(), priceRight, true);

    // The stored check digit is dropped: the encoder computes its own.
    const QString barcode = cells.value(0).trimmed();
    const QString code = barcode.left(barcode.size() - 1);
    bool isNumber = false;
    const double asNumber = code.toDouble(&isNumber);
    // Only numbers above 99999 get bars. "7891234567895" keeps twelve digits for EAN-13, and codes
    // of up to eight characters take EAN-8.
    if (isNumber && asNumber > 99999) {
        TABarraPrinter barras;
        barras.Tipo = code.size() <= 8 ? TTipo::cdEAN8 : TTipo::cdEAN13;
        barras.Codigo = code;
        barras.CorBarra = Qt::black;
        barras.CorEspaco = Qt::white;
        // 67 and 95 are the module counts of an EAN-8 and an EAN-13 symbol.
        const GondolaBarcodeSize size = scannableBarcodeSize(layout, geometry, barras.Tipo == TTipo::cdEAN8 ? 67 : 95);
        barras.Largura = size.largura;
        barras.Comprimento = size.comprimento;
        barras.ColunaPrinter = gondolaBarcodeColumn(geometry, label);
        // The bars' top is the price line's top plus padY.
        barras.LinhaPrinter = y2 + geometry.padY;
        barras.ImprimeBarras(canvas);
    }

    canvas.setFont(arial(points(alt, 25), true));
    const int y3 = roundHalfEven(0.75 * H + y);
    ImprimeTextoAjustado(canvas, x, y3, cells.value(3).trimmed(), priceRight, true);

    canvas.setFont(arial(points(alt, 25), false));
    // The whole stored code, check digit included, in regular weight.
    ImprimeTextoAjustado(canvas, x + roundHalfEven(0.6 * W), y3, barcode, x + W - padX, true);
}
