/*
 * Turns each storage label into its printable elements and sends them to the label printer
 * component. The whole set of elements is sent once per configured column, and each copy is
 * shifted right by `DistanciaV` mm for each column. The row is then printed with the label's
 * copies and the printer deactivated. An element whose font, line or column is not a whole number
 * stops the run. The printer is deactivated before the failure message is returned.
 */
#include "StorageZplOutput.h"

#include "StorageLabelContent.h"
#include "labels/ThermalLabel.h"
#include "labels/ZplGondolaOutput.h"

using platform::TACBrETQ;

namespace {

constexpr int kObservationStepMm = 10;
constexpr int kBarcodeHeightMm = 10;

// Adds one element shifted right by `offset` mm; false when a value is not a whole number.
bool send(TACBrETQ &etq, const storage::Element &element, int offset)
{
    const auto font = wholeNumber(element.place.font);
    const auto line = wholeNumber(element.place.line);
    const auto column = wholeNumber(element.place.column);
    if (!font || !line || !column)
        return false;
    // With DistanciaV 35 and three columns, k = 0, 1, 2 gives x = column, column + 35 and column +
    // 70.
    const int x = *column + offset;
    switch (element.kind) {
    case storage::Element::Kind::Barcode:
        etq.ImprimirBarras(TACBrETQ::Orientacao::orNormal, TACBrETQ::TipoBarras::barEAN13, *font, *font, *line, x, element.text,
                           kBarcodeHeightMm, TACBrETQ::ExibeCodigo::becSIM);
        break;
    case storage::Element::Kind::ObservationLine:
        etq.ImprimirTexto(TACBrETQ::Orientacao::orNormal, QStringLiteral("S"), *font, *font,
                          *line + element.lineIndex * kObservationStepMm, x, element.text, 0, false);
        break;
    default:
        etq.ImprimirTexto(TACBrETQ::Orientacao::orNormal, QStringLiteral("S"), *font, *font, *line, x, element.text, 0, false);
    }
    return true;
}

} // namespace

QString printStorageLabelsZpl(TACBrETQ &etq, const QList<storage::Label> &labels, const StorageLabelConfig &config,
                              const QDate &today)
{
    const QString failure = QStringLiteral("Erro ao imprimir na ZebraUsb");
    if (!activateZplPrinter(etq, config.Driver_Name))
        return QStringLiteral("Erro ao inicializar a impressora ZebraUsb ") + etq.errorString();
    for (const storage::Label &label : labels) {
        const QList<storage::Element> elements = storage::labelElements(label, config, today);
        for (int k = 0; k < config.Colunas; ++k) {
            for (const storage::Element &element : elements) {
                if (!send(etq, element, k * config.DistanciaV)) {
                    etq.Desativar();
                    return failure;
                }
            }
        }
        // Desativar is part of the success check for each row. On failure the reason is read
        // before Desativar is called again, so the message is the failing call's.
        if (!etq.Imprimir(storage::copiesOf(label), 0) || !etq.Desativar()) {
            const QString reason = etq.errorString();
            etq.Desativar();
            return failure + QLatin1Char(' ') + reason;
        }
    }
    return {};
}
