/*
 * Turns a sheet layout in millimetres and the printer's resolution into dot positions for each
 * label. squaresPerPage gives the bound that printSheet checks the first square against. planSheet
 * walks every square row by row, skipping the leading ones and starting a new page after NUM_LIN
 * rows.
 */
#include "SheetPlacement.h"

#include <cmath>

int squaresPerPage(const SheetLayout &layout)
{
    // NUM_LIN is rounded up, matching planSheet's rowsOnPage >= NUMLIN test: NUM_COL 3 and NUM_LIN
    // 7.5 give 3 × 8 = 24 squares.
    return layout.NUMLIN > 0 ? roundHalfEven(layout.NUMCOL) * static_cast<int>(std::ceil(layout.NUMLIN)) : 0;
}

SheetPlan planSheet(const SheetLayout &layout, int count, double dpiX, double dpiY, int firstSquare)
{
    SheetPlan plan;
    SheetGeometry &g = plan.geometry;
    // Dots per millimetre: 300 dpi gives 300 / 25.4 ≈ 11.81.
    g.dx = dpiX / 25.4;
    g.dy = dpiY / 25.4;
    // Placement works in whole millimetres.
    const int larEtq = roundHalfEven(layout.LARETQ);
    const int altEtq = roundHalfEven(layout.ALTETQ);
    const int marEsq = roundHalfEven(layout.MARESQ);
    const int marSup = roundHalfEven(layout.MARSUP);
    const int columns = roundHalfEven(layout.NUMCOL);
    // Padding is 7% of the label height and 5% of its width. A 50 mm wide label at 300 dpi is
    // round(590.55) = 591 dots wide with padX 30, so its frame is 561 dots wide.
    g.padY = roundHalfEven(altEtq * g.dy * 0.07);
    g.padX = roundHalfEven(larEtq * g.dx * 0.05);
    g.H = roundHalfEven(altEtq * g.dy);
    g.W = roundHalfEven(larEtq * g.dx);
    const double stepY = roundHalfEven(layout.DISVER) * g.dy;
    const double stepX = roundHalfEven(layout.DISHOR) * g.dx;
    if (columns < 1)
        return plan;

    // Blank squares before the first label are placed like labels and not drawn.
    const int skipped = std::max(firstSquare, 1) - 1;
    // n counts squares, skipped ones included. With firstSquare 4 and 3 columns, the first label
    // lands in row 2, column 1.
    const int n = count + skipped;
    double y = marSup * g.dy;
    int rowsOnPage = 0;
    int page = 0;
    int i = 0;
    while (i < n) {
        int x = roundHalfEven(marEsq * g.dx) + g.padX;
        for (int column = 0; column < columns; ++column) {
            const int top = roundHalfEven(g.padY + y);
            if (i >= skipped)
                plan.labels.append({i - skipped, page, x, y, top, QRect(x, top, g.W - g.padX, g.H - g.padY)});
            x = roundHalfEven(x + stepX);
            // The last square ends the row early, but that partial row still counts toward
            // rowsOnPage.
            if (++i == n)
                break;
        }
        ++rowsOnPage;
        y += stepY;
        if (layout.NUMLIN > 0 && rowsOnPage >= layout.NUMLIN) {
            rowsOnPage = 0;
            y = marSup * g.dy;
            ++page;
        }
    }
    plan.pages = page + 1;
    return plan;
}
