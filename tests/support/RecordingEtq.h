#pragma once

#include "platform/TACBrETQ.h"

#include <QStringList>

// A ZPL label printer component that records its calls, one line each, and can be told
// to fail a call.
class RecordingEtq : public platform::TACBrETQ {
public:
    bool Ativar() override;
    bool Desativar() override;
    void ImprimirTexto(Orientacao orientacao, const QString &fonte, int multiplicadorH, int multiplicadorV, int vertical,
                       int horizontal, const QString &texto, int subFonte, bool imprimirReverso) override;
    void ImprimirBarras(Orientacao orientacao, TipoBarras tipo, int barraLarga, int barraFina, int vertical, int horizontal,
                        const QString &dados, int altura, ExibeCodigo exibeCodigo) override;
    bool Imprimir(int copias, int avancoEtiqueta) override;
    QString errorString() const override { return QStringLiteral("porta fora"); }

    // "Ativar" with the settings as they then stand.
    static QString describe(const Settings &settings);

    QStringList calls;
    int failingImprimir = 0; // the nth Imprimir fails (counted from 1); 0: none

private:
    bool m_active = false;
    int m_printed = 0;
};
