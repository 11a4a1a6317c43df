/*
 * Fitting measures with the canvas's current font, so the caller sets the font before each call.
 */
#include "ImprimeTextoAjustado.h"

#include "labels/SheetLayout.h"

#include <QFontMetrics>
#include <QPainter>

void ImprimeTextoAjustado(QPainter &canvas, int left, int top, const QString &text, int right, bool centre)
{
    if (left < right) {
        const double fits = 0.9 * (right - left);
        while (canvas.fontMetrics().horizontalAdvance(text) > fits && canvas.font().pointSize() > kMenorFonteAjustada) {
            QFont smaller = canvas.font();
            smaller.setPointSize(smaller.pointSize() - 1);
            canvas.setFont(smaller);
        }
        if (centre)
            left += roundHalfEven((right - left - canvas.fontMetrics().horizontalAdvance(text)) / 2.0);
    }
    canvas.drawText(left, top + canvas.fontMetrics().ascent(), text);
}
