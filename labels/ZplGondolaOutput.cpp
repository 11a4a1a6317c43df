/*
 * Prints the Zebra ZD220 gondola labels through the TACBrETQ component. activateZplPrinter sets up
 * and opens the component. printZd220GondolaLabels then turns each list row into values, places
 * the kGondola elements with no offset across, and sends each one. It prints a single copy, closes
 * the connection and marks the product printed. Each failure closes the connection and returns a
 * message; the labels printed before it stay printed and marked.
 */
#include "ZplGondolaOutput.h"

#include "ThermalLabel.h"

using platform::TACBrETQ;

namespace {

using Kind = LabelElement::Kind;
using Field = LabelField;

// The font slot holds the sub-font; the factors are the font's multipliers; the barcode's
// bar width is both its wide and narrow bar, its height 10 mm.
const QList<LabelElement> kGondola = {
    {Kind::Text, Field::ProductCode, "LinhaCodProduto", "LinhaCodProduto", "ColunaCodProduto", key("FonteCodProduto"), fixed("5"), fixed("5")},
    {Kind::Text, Field::Description, "LinhaDes", "LinhaDes", "ColunaDes", fixed("0"), key("FonteDes"), key("FonteDes")},
    {Kind::Text, Field::Unit, "LinhaUnidade", "LinhaUnidade", "ColunaUnidade", fixed("0"), key("FonteUnidade"), key("FonteUnidade")},
    {Kind::Text, Field::Price, "LinhaPre", "LinhaPre", "ColunaPre", fixed("0"), key("FontePre"), key("FontePre")},
    {Kind::Barcode, Field::Barcode, "LinhaBar", "LinhaBar", "ColunaBar", {}, key("FonteBar"), fixed("10")},
    {Kind::Text, Field::UnitPriceText, "LinhaDescPrecoCheio", "LinhaDescPrecoCheio", "ColunaDescPrecoCheio", fixed("0"),
     key("FonteDescPrecoCheio"), key("FonteDescPrecoCheio"), false, true},
    {Kind::Text, Field::PromotionText, "LinhaTextoPromocao", "LinhaTextoPromocao", "ColunaTextoPromocao", fixed("0"),
     key("FonteTextoPromocao"), key("FonteTextoPromocao"), false, true},
    {Kind::Text, Field::StoreName, "ColunaEmp", "LinhaEmp", "ColunaEmp", fixed("0"), key("FonteEmp"), key("FonteEmp"), true},
};

// Descriptions are cut to 39 letters, and the price is written again as money in 8 characters.
const LabelWording kWording{39, QStringLiteral(" 100g "), QStringLiteral("R$ "), true};

// This prefix is added to every failure message except the marking's own reason.
const QString kFailure = QStringLiteral("Erro ao imprimir na ZEBRAUsb ");

// Sends one placed element; false with the error when a value is not a whole number.
bool send(TACBrETQ &etq, const PlacedElement &element, QString *error)
{
    // All four values are read before anything is sent, so a bad setting sends no part of the
    // element. A barcode's font is not read and counts as 0.
    const auto y = wholeNumber(element.y);
    const auto across = wholeNumber(element.across);
    const auto down = wholeNumber(element.down);
    const auto subFont = element.kind == Kind::Text ? wholeNumber(element.font) : std::optional<int>(0);
    // The checks run in the order row, across, down, font, and only the first bad text is
    // reported.
    for (const auto &[value, text] : {std::pair{y, element.y}, {across, element.across}, {down, element.down}, {subFont, element.font}}) {
        if (!value) {
            *error = invalidValueMessage(text);
            return false;
        }
    }
    if (element.kind == Kind::Barcode) {
        // EAN-13 whatever the length of the code.
        etq.ImprimirBarras(TACBrETQ::Orientacao::orNormal, TACBrETQ::TipoBarras::barEAN13, *across, *across, *y, element.x,
                           element.text, *down, TACBrETQ::ExibeCodigo::becSIM);
    } else {
        etq.ImprimirTexto(TACBrETQ::Orientacao::orNormal, QStringLiteral("S"), *across, *down, *y, element.x, element.text,
                          *subFont, false);
    }
    return true;
}

} // namespace

bool activateZplPrinter(TACBrETQ &etq, const QString &porta)
{
    // Any previous connection is closed before the new settings are applied.
    etq.Desativar();
    TACBrETQ::Settings settings;
    settings.DPI = TACBrETQ::Dpi::dpi203;
    settings.modelo = TACBrETQ::Modelo::etqZPLII;
    settings.Porta = porta;
    settings.LimparMemoria = true;
    settings.Temperatura = 10;
    settings.Velocidade = -1;
    settings.BackFeed = TACBrETQ::kSemComando;
    settings.unidade = TACBrETQ::Unidade::etqMilimetros;
    settings.MargemEsquerda = 10;
    settings.Origem = TACBrETQ::kSemComando;
    settings.paginaDeCodigo = TACBrETQ::PaginaDeCodigo::pce850;
    etq.settings = settings;
    // The result of opening the connection is the result of the whole setup.
    return etq.Ativar();
}

QString printZd220GondolaLabels(TACBrETQ &etq, const GondolaPrint &print, const LabelLayout &layout,
                                const MarkPrinted &markPrinted)
{
    // The port is taken from the Driver_Name setting. If opening fails, nothing is printed or
    // marked.
    if (!activateZplPrinter(etq, layout.value(QStringLiteral("Driver_Name"))))
        return kFailure + etq.errorString();
    for (const QStringList &label : print.labels) {
        QString error;
        const auto values = labelValues(print, label, kWording, layout, &error);
        // The elements are placed only when the values were read, and both steps share the same
        // error text.
        const auto elements = values ? placeElements(kGondola, *values, layout, 0, &error) : std::nullopt;
        if (!elements) {
            etq.Desativar();
            return kFailure + error;
        }
        for (const PlacedElement &element : *elements) {
            if (!send(etq, element, &error)) {
                etq.Desativar();
                return kFailure + error;
            }
        }
        // If Imprimir fails, the || skips the Desativar in the condition, so the body closes the
        // connection instead. The body also closes it again when Desativar itself fails.
        if (!etq.Imprimir(1, 0) || !etq.Desativar()) {
            etq.Desativar();
            return kFailure + etq.errorString();
        }
        // Marked once the port took the label.
        if (!markPrinted(GondolaPrint::cell(label, GondolaPrint::ProductCode), &error))
            return error;
    }
    // An empty message means every label was printed and marked.
    return {};
}
