/*
 * Gathers the label layout settings into one map of texts keyed by setting name, with Colunas and
 * DistanciaV added from numeric settings.
 */
#include "LabelLayout.h"

#include "core/LayoutKeys.h"
#include "core/TerminalSettings.h"

LabelLayout labelLayout(const TerminalSettings &settings)
{
    LabelLayout layout;
    for (const QString &key : layoutKeys())
        layout.insert(key, settings.layout(key));
    // The settings hold these two as whole numbers.
    layout.insert(QStringLiteral("Colunas"), QString::number(settings.Colunas));
    layout.insert(QStringLiteral("DistanciaV"), QString::number(settings.DistanciaV));
    return layout;
}
