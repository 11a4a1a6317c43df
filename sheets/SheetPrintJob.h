#pragma once

#include "SheetPlacement.h"

#include <functional>

class QPainter;

// Draws label `label.index` of the list inside its square; false, with a message, stops
// the job there.
using SheetLabelDrawer = std::function<bool(QPainter &canvas, const SheetGeometry &geometry, const PlacedLabel &label, QString *error)>;

struct SheetJob {
    SheetLayout layout;
    int count = 0;
    int firstSquare = 1;
    bool frames = false; // cbBox: a frame, filled with the background, before each label
};

// Prints the labels on the terminal's printer. The job is always ended, also when a label
// fails: the labels drawn so far are printed. False with the reason when the job could not
// start or stopped on the way.
bool printSheet(const SheetJob &job, const SheetLabelDrawer &draw, QString *error);
