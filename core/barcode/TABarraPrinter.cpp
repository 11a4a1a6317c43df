#include "TABarraPrinter.h"

#include <QPainter>

void TABarraPrinter::ImprimeBarras(QPainter &canvas)
{
    const QString modules = CodificaBarras(Tipo, Codigo);
    Digito = UltimoDigito();
    Largura = std::max(Largura, 1);
    if (modules == kCodigoRejeitado) {
        const QFontMetrics metrics(canvas.font(), canvas.device());
        canvas.drawText(ColunaPrinter, LinhaPrinter + metrics.ascent(), modules);
        return;
    }
    // Each module is a filled run of whole dots: the pen's width never bleeds into the
    // neighbouring modules.
    const int height = 8 * Comprimento;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const QColor &color = modules.at(i) == u'1' ? CorBarra : CorEspaco;
        canvas.fillRect(ColunaPrinter + static_cast<int>(i) * Largura, LinhaPrinter, Largura, height, color);
    }
}
