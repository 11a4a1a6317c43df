/*
 * Prints gondola labels on a Bematech printer through GenericLIB, with one USB port session for
 * the whole run. labelsAcross is read once, and each label's elements are shifted by the offset
 * for its index. Each label gets its own setup, size command and cleared buffer before its
 * elements are sent and printed. Every exit after the port opens, error or success, closes the
 * port first.
 */
#include "BematechOutput.h"

#include "ThermalLabel.h"
#include "core/TerminalSettings.h"

using platform::GenericLIB;

namespace {

using Kind = LabelElement::Kind;
using Field = LabelField;

// The font key gives the text height (x 10); the barcode's height is FonteBar x 10.
const QList<LabelElement> kGondola = {
    {Kind::Text, Field::Description, "ColunaDes", "LinhaDes", "ColunaDes", key("FonteDes"), {}, {}, true},
    {Kind::Text, Field::StoreName, "ColunaEmp", "LinhaEmp", "ColunaEmp", key("FonteEmp"), {}, {}, true},
    {Kind::Text, Field::ProductCode, "ColunaCodProduto", "LinhaCodProduto", "ColunaCodProduto", key("FonteCodProduto"), {}, {}, true},
    {Kind::Text, Field::Price, "ColunaPre", "LinhaPre", "ColunaPre", key("FontePre"), {}, {}},
    {Kind::Text, Field::Unit, "ColunaUn", "LinhaUn", "ColunaUn", key("FonteUn"), {}, {}},
    {Kind::Barcode, Field::Barcode, "ColunaBar", "LinhaBar", "ColunaBar", {}, {}, key("FonteBar")},
};

const LabelWording kWording{0, QStringLiteral(" g "), QStringLiteral("R$ "), false};

const QString kPortFailure = QStringLiteral("Porta de comunicação com problemas");

// Sends one element; false with the error when a value is not a whole number.
bool send(GenericLIB &library, const PlacedElement &element, QString *error)
{
    const auto y = wholeNumber(element.y);
    const QString &sizeText = element.kind == Kind::Barcode ? element.down : element.font;
    const auto size = wholeNumber(sizeText);
    if (!y || !size) {
        *error = invalidValueMessage(y ? sizeText : element.y);
        return false;
    }
    if (element.kind == Kind::Barcode) {
        // EAN-13 whatever the length of the code.
        library.barcode(QString::number(element.x), QString::number(*y), QStringLiteral("EAN13"), QString::number(*size * 10),
                        QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2"), element.text);
    } else {
        // Text height is the font value x 10, so FonteDes 3 gives 30.
        library.windowsfont(element.x, *y, *size * 10, 0, 2, 0, QStringLiteral("arial"), element.text);
    }
    return true;
}

} // namespace

QString printBematechGondolaLabels(GenericLIB &library, const GondolaPrint &print, const LabelLayout &layout,
                                   const MarkPrinted &markPrinted)
{
    QString error;
    const auto across = labelsAcross(layout, &error);
    if (!across)
        return error;
    if (!library.openport(QStringLiteral("usb")))
        return kPortFailure;
    // Built once from the layout's label size, so 40 and 30 give SIZE 40 mm,30 mm, and sent with
    // every label.
    const QString size = QStringLiteral("SIZE %1 mm,%2 mm ").arg(layout.value(QStringLiteral("EtiquetaLargura")),
                                                                 layout.value(QStringLiteral("EtiquetaAltura")));
    for (qsizetype i = 0; i < print.labels.size(); ++i) {
        const QStringList &label = print.labels.at(i);
        const auto values = labelValues(print, label, kWording, layout, &error);
        const auto elements = values ? placeElements(kGondola, *values, layout, across->offset(i), &error) : std::nullopt;
        if (!elements) {
            library.closeport();
            return error;
        }
        // Width 110 mm, height 21 mm, speed 3 ips, density 12, black-mark sensor 1 mm high, no offset.
        library.setup(QStringLiteral("110"), QStringLiteral("21"), QStringLiteral("3.0"), QStringLiteral("12"),
                      QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
        library.sendcommand(QStringLiteral("SET TEAR ON"));
        library.sendcommand(QStringLiteral("DIRECTION 1"));
        library.sendcommand(size);
        library.clearbuffer();
        for (const PlacedElement &element : *elements) {
            // Elements already sent stay in the buffer; this failure closes the port without
            // printing them.
            if (!send(library, element, &error)) {
                library.closeport();
                return error;
            }
        }
        if (!library.printlabel(QStringLiteral("1"), QStringLiteral("1"))) {
            library.closeport();
            return kPortFailure;
        }
        // Marked once the printer took the label.
        if (!markPrinted(TiraAcento(GondolaPrint::cell(label, GondolaPrint::ProductCode)), &error)) {
            library.closeport();
            return error;
        }
    }
    // A failed close is reported even though every label was already printed and marked.
    if (!library.closeport())
        return kPortFailure;
    return {};
}
