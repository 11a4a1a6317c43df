#pragma once

#include <QString>

class QPainter;

// The smallest font size a fitted text is shrunk to; a text still too wide there is
// written at that size.
constexpr int kMenorFonteAjustada = 4;

// Writes `text` in the canvas's font with the top-left corner of its cell at (left, top).
// When left < right: while the text is wider than 90 % of the box from left to right the
// font is lowered one point (the lowered size stays on the canvas), and with `centre` the
// text is centred in the box. Otherwise it is written at left as it is.
void ImprimeTextoAjustado(QPainter &canvas, int left, int top, const QString &text, int right, bool centre);
