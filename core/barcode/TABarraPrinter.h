#pragma once

#include "CodificaBarras.h"

#include <QColor>
#include <QString>

class QPainter;

// A barcode drawn on the printer canvas of a running job at a given place, in device
// units. Every property starts at zero or empty (a colour of zero is black), so callers set
// the colours themselves. No human-readable digits are drawn.
class TABarraPrinter {
public:
    // Encodes Codigo, takes the check digit into Digito and draws the modules from
    // (ColunaPrinter, LinhaPrinter), each Largura dots wide (at least 1) and
    // 8 × Comprimento dots tall; a rejected code is written as its marker instead.
    void ImprimeBarras(QPainter &canvas);

    QString Digito;
    int LinhaPrinter = 0;
    int ColunaPrinter = 0;
    QColor CorBarra = QColor(0, 0, 0);
    QColor CorEspaco = QColor(0, 0, 0);
    TTipo Tipo = TTipo::cdEAN13;
    QString Codigo;
    int Largura = 0;
    int Comprimento = 0;
};
