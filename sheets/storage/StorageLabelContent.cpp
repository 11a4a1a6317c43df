/*
 * Builds what one label prints from a label and the label configuration: prefixed texts, the
 * description, the barcode and the wrapped observation lines. Each element is added only when its
 * place is on, and elements come out in the order of the add calls. wrapObservation splits the
 * observation into trimmed lines. labelElements pads each line to the configured width and numbers
 * it through lineIndex.
 */
#include "StorageLabelContent.h"

#include "core/TerminalSettings.h"
#include "platform/RegionalSettings.h"

#include <algorithm>

namespace storage {

namespace {

// Only the first 250 characters of the observation are wrapped, and the rest is dropped.
constexpr int kObservationTaken = 250;
constexpr int kLineWidth = 50;

QString dateText(const QDate &date)
{
    const auto &regional = platform::RegionalSettings::current();
    return date.isValid() ? date.toString(regional.shortDateFormat) : QString();
}

} // namespace

QStringList wrapObservation(const QString &observation)
{
    // The added blank lets the last word end at a blank like the others. For example, "abc def"
    // becomes "abc def ", which is read as "abc " and "def " and gives the single line "abc def".
    QString text = observation.left(kObservationTaken).trimmed() + QLatin1Char(' ');
    QStringList lines;
    // An empty or one-character observation is at most two characters long here, so it gives no
    // lines.
    if (text.size() <= 2)
        return lines;
    // Characters with code 20 or below are removed outright, not turned into blanks.
    text.removeIf([](QChar c) { return c.unicode() <= 20; });
    QString line;
    qsizetype start = 0;
    while (start < text.size() && lines.size() < kObservationSlots) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '), start);
        const qsizetype end = blank < 0 ? text.size() : blank + 1;
        const QString word = text.mid(start, end - start);
        start = end;
        // A word that fits with the line so far joins it. A single word longer than 50 characters
        // still becomes a line of its own.
        if ((line + word).trimmed().size() <= kLineWidth) {
            line += word;
        } else {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
            line = word;
        }
    }
    // The last partial line is kept only while fewer than 15 lines are filled.
    if (!line.trimmed().isEmpty() && lines.size() < kObservationSlots)
        lines << line.trimmed();
    return lines;
}

int copiesOf(const Label &label) { return label.QTDE_IMP.value_or(0) > 0 ? *label.QTDE_IMP : 1; }

QList<Element> labelElements(const Label &label, const StorageLabelConfig &config, const QDate &today)
{
    const auto &regional = platform::RegionalSettings::current();
    QList<Element> elements;
    const auto add = [&elements](Element::Kind kind, const QString &text, const StorageLabelElementPlace &place) {
        if (place.isOn())
            elements.append({kind, text, place, 0});
    };
    using Kind = Element::Kind;
    add(Kind::Text, QStringLiteral("Pco:") + regional.formatFixed(label.VLR_PRECO.value_or(0), 2), config.price);
    add(Kind::Text, QStringLiteral("Cod:") + QString::number(label.COD_PROD), config.code);
    add(Kind::Description, TiraAcento(label.DESCRICAO), config.description);
    add(Kind::Text, QStringLiteral("Validade:") + dateText(label.VALIDADE), config.validity);
    add(Kind::Text, QStringLiteral("DataEmb:") + dateText(today), config.packingDate);
    add(Kind::Barcode, label.CODIGO_BARRAS, config.barcode);
    add(Kind::Text, QStringLiteral("QtdeUn:") + (label.QTDE_UN ? QString::number(*label.QTDE_UN) : QString()), config.units);
    add(Kind::Text, QStringLiteral("QtdeKg:") + regional.formatFixed(label.QTDE_KG.value_or(0), 3), config.kilograms);
    add(Kind::Text, QStringLiteral("Lote:") + QString::number(label.LOTE), config.lot);
    if (config.observation.isOn()) {
        // Wrapped lines are never blank, so each one printed takes the next line step.
        const QStringList lines = wrapObservation(label.OBS_ETQ);
        // For example, QtdeLinhasObs 3 with five wrapped lines prints three lines.
        const int printed = std::min({config.QtdeLinhasObs, kObservationSlots, int(lines.size())});
        for (int index = 0; index < printed; ++index)
            elements.append({Kind::ObservationLine,
                             TiraAcento(lines.at(index)).leftJustified(config.QtdeCaracteresPLinha, QLatin1Char(' ')),
                             config.observation, index});
    }
    return elements;
}

} // namespace storage
