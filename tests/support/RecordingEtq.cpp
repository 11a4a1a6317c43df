#include "RecordingEtq.h"

QString RecordingEtq::describe(const Settings &s)
{
    // Enum choices are written as 1 or 0, and DPI as 203 for dpi203 and 0 for any other value.
    // Each chained arg replaces the lowest placeholder still left, so %10 and %11 are filled by
    // the last two.
    return QStringLiteral("Ativar dpi=%1 zplii=%2 porta=%3 limpar=%4 temperatura=%5 velocidade=%6 backfeed=%7 mm=%8 margem=%9 "
                          "origem=%10 cp850=%11")
        .arg(s.DPI == Dpi::dpi203 ? 203 : 0)
        .arg(s.modelo == Modelo::etqZPLII)
        .arg(s.Porta)
        .arg(s.LimparMemoria)
        .arg(s.Temperatura)
        .arg(s.Velocidade)
        .arg(s.BackFeed)
        .arg(s.unidade == Unidade::etqMilimetros)
        .arg(s.MargemEsquerda)
        .arg(s.Origem)
        .arg(s.paginaDeCodigo == PaginaDeCodigo::pce850);
}

bool RecordingEtq::Ativar()
{
    calls.append(describe(settings));
    m_active = true;
    return true;
}

bool RecordingEtq::Desativar()
{
    calls.append(QStringLiteral("Desativar"));
    m_active = false;
    return true;
}

void RecordingEtq::ImprimirTexto(Orientacao, const QString &fonte, int multiplicadorH, int multiplicadorV, int vertical,
                                 int horizontal, const QString &texto, int subFonte, bool imprimirReverso)
{
    // The orientation is not recorded. " reverso" is appended only when imprimirReverso is set.
    calls.append(QStringLiteral("ImprimirTexto %1 %2x%3 v%4 h%5 [%6] sub%7%8")
                     .arg(fonte).arg(multiplicadorH).arg(multiplicadorV).arg(vertical).arg(horizontal).arg(texto).arg(subFonte)
                     .arg(imprimirReverso ? QStringLiteral(" reverso") : QString()));
}

void RecordingEtq::ImprimirBarras(Orientacao, TipoBarras tipo, int barraLarga, int barraFina, int vertical, int horizontal,
                                  const QString &dados, int altura, ExibeCodigo exibeCodigo)
{
    // Any barcode type other than EAN-13 is written as "?".
    calls.append(QStringLiteral("ImprimirBarras %1 %2/%3 v%4 h%5 [%6] altura%7 %8")
                     .arg(tipo == TipoBarras::barEAN13 ? QStringLiteral("EAN13") : QStringLiteral("?"))
                     .arg(barraLarga).arg(barraFina).arg(vertical).arg(horizontal).arg(dados).arg(altura)
                     .arg(exibeCodigo == ExibeCodigo::becSIM ? QStringLiteral("SIM") : QStringLiteral("NAO")));
}

bool RecordingEtq::Imprimir(int copias, int avancoEtiqueta)
{
    // Reopens a closed connection, as the component does.
    if (!m_active)
        Ativar();
    calls.append(QStringLiteral("Imprimir %1 %2").arg(copias).arg(avancoEtiqueta));
    // m_printed counts every Imprimir from 1. With failingImprimir 2, only the second call returns
    // false; 0 never matches because the count is raised before the comparison.
    return ++m_printed != failingImprimir;
}
