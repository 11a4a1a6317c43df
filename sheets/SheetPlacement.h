#pragma once

#include "labels/SheetLayout.h"

#include <QList>
#include <QRect>

// Where the labels of a list land on the pages of a sheet layout, in printer dots from the
// top-left corner of the printable area. Labels fill a row from left to right and rows
// from top to bottom; after NUM_LIN rows a new page starts at the top margin again (also
// after the last row, so an exactly full last page is followed by an empty one).
struct SheetGeometry {
    double dx = 0, dy = 0; // dots per millimetre
    int padX = 0, padY = 0;
    int W = 0, H = 0;      // label width and height
};

struct PlacedLabel {
    int index = 0;  // label row of the list
    int page = 0;   // from 0
    int x = 0;      // the label's inner left edge
    double y = 0;   // the row's top
    int top = 0;    // round(padY + y): where the frame starts
    QRect frame;    // from (x, top) to (x + W − padX, top + H − padY)
};

struct SheetPlan {
    SheetGeometry geometry;
    QList<PlacedLabel> labels;
    int pages = 1; // pages started, the trailing empty one included
};

// The squares of one page, 0 when pages never end (NUM_LIN 0 or less).
int squaresPerPage(const SheetLayout &layout);

// Places `count` labels. The first goes to square `firstSquare` (from 1, row by row) of the
// first page, the squares before it left blank. The layout must have NUM_COL of at least 1.
SheetPlan planSheet(const SheetLayout &layout, int count, double dpiX, double dpiY, int firstSquare = 1);
