/*
 * Sends storage labels through the Elgin label control. The label is set up and a job is started
 * once. Then, for each row, the elements built by storage::labelElements are sent label by label
 * and emitted, and finally the job is ended. Any negative result from a call stops the printing at
 * once and returns the control's error text after a fixed prefix.
 */
#include "StorageElginOutput.h"

#include "StorageLabelContent.h"
#include "labels/GondolaPrint.h"
#include "labels/ThermalLabel.h"

#include <optional>

using platform::TBPLBOCX;

namespace {

// Observation lines sit 25 dots apart: line index 2 prints 50 dots below the configured line.
constexpr int kObservationStepDots = 25;

// The failure of a call, or nothing.
std::optional<QString> failed(const TBPLBOCX &control, int result)
{
    return result < 0 ? std::optional<QString>(control.errorString()) : std::nullopt;
}

// Sends one element shifted right by `offset` dots; the failure's reason, or nothing.
std::optional<QString> send(TBPLBOCX &control, int handle, const storage::Element &element, const StorageLabelConfig &config,
                            int offset)
{
    // Line and column are configuration text; one that is not a whole number stops the element,
    // with that text in the message.
    const auto line = wholeNumber(element.place.line);
    const auto column = wholeNumber(element.place.column);
    if (!line)
        return invalidValueMessage(element.place.line);
    if (!column)
        return invalidValueMessage(element.place.column);
    const int x = *column + offset;
    switch (element.kind) {
    case storage::Element::Kind::Barcode: {
        const auto width = wholeNumber(config.LargBar);
        const auto height = wholeNumber(config.TamaBar);
        if (!width || !height)
            return invalidValueMessage(width ? config.TamaBar : config.LargBar);
        // Texts longer than eight characters use one barcode type, and shorter ones the other.
        const QString type = element.text.size() > 8 ? QStringLiteral("E30") : QStringLiteral("E80");
        return failed(control, control.PrintBarcode(handle, element.text, x, *line, 0, type, 2, *width, *height, 1));
    }
    case storage::Element::Kind::Description:
        return failed(control, control.PrintText(handle, element.text, x, *line, 0, element.place.font, 2, 2, 0));
    case storage::Element::Kind::ObservationLine:
        return failed(control, control.PrintText(handle, element.text, x, *line + element.lineIndex * kObservationStepDots, 0,
                                                 element.place.font, 1, 1, 0));
    default:
        return failed(control, control.PrintText(handle, element.text, x, *line, 0, element.place.font, 1, 1, 0));
    }
}

} // namespace

QString printStorageLabelsElgin(TBPLBOCX &control, int handle, const QList<storage::Label> &labels,
                                const StorageLabelConfig &config, const QDate &today)
{
    const QString failure = QStringLiteral("Erro ao imprimir etiquetas para ELGIN-L42 ");
    if (auto error = failed(control, control.SetupLabel(handle, 832, 480, 100, 1, 1)))
        return failure + *error;
    if (auto error = failed(control, control.StartJob(handle)))
        return failure + *error;
    for (const storage::Label &label : labels) {
        const QList<storage::Element> elements = storage::labelElements(label, config, today);
        // Each row is printed Colunas times, label k shifted right by k × DistanciaV dots: with
        // DistanciaV 420 the second label starts 420 dots further right. With Colunas 0 the row
        // prints nothing.
        for (int k = 0; k < config.Colunas; ++k) {
            if (auto error = failed(control, control.StartLabel(handle)))
                return failure + *error;
            for (const storage::Element &element : elements) {
                if (auto error = send(control, handle, element, config, k * config.DistanciaV))
                    return failure + *error;
            }
            // Each emitted label is repeated by the row's copy count.
            if (auto error = failed(control, control.EmitLabel(handle, storage::copiesOf(label), 0)))
                return failure + *error;
        }
    }
    // An earlier failure returns before this call, so in that case the job is not ended here.
    if (auto error = failed(control, control.EndJob(handle)))
        return failure + *error;
    // An empty string means success.
    return {};
}
