#pragma once

#include "PortConnection.h"
#include "TACBrETQ.h"

#include <QByteArray>

namespace platform {

// The component writing ZPL II (Zebra's ZPL II programming guide) to a port.
class ZplLabelPrinter : public TACBrETQ {
public:
    bool Ativar() override;
    bool Desativar() override;
    void ImprimirTexto(Orientacao orientacao, const QString &fonte, int multiplicadorH, int multiplicadorV, int vertical,
                       int horizontal, const QString &texto, int subFonte = 0, bool imprimirReverso = false) override;
    void ImprimirBarras(Orientacao orientacao, TipoBarras tipo, int barraLarga, int barraFina, int vertical, int horizontal,
                        const QString &dados, int altura, ExibeCodigo exibeCodigo) override;
    bool Imprimir(int copias = 1, int avancoEtiqueta = 0) override;
    QString errorString() const override { return m_error; }

    // The ZPL of the label gathered so far, as Imprimir(copias, avanco) would send it.
    QByteArray labelBytes(int copias, int avancoEtiqueta) const;

private:
    int dots(int value) const;
    int dotsAcross(int value) const { return dots(value + m_active.MargemEsquerda); }

    Settings m_active;
    PortConnection m_port;
    QByteArray m_fields;
    QString m_error;
};

} // namespace platform
