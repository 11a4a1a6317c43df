/*
 * Prints Elgin L42 gondola labels by calling the driver control element by element, instead of
 * building a byte stream. connectElginDriver fills the shared ElginConnection, whose handle every
 * print call then uses, so a connection has to be made first. Each label goes through labelValues
 * and placeElements with the kGondola table, its elements are sent one at a time, the label is
 * emitted and its product marked. The first failure ends the print with its message.
 */
#include "ElginOutput.h"

#include "ThermalLabel.h"
#include "core/TerminalSettings.h"

using platform::TBPLBOCX;

namespace {

using Kind = LabelElement::Kind;
using Field = LabelField;

// Barcodes: bar width LarguraBar, height TamanhoBar.
const QList<LabelElement> kGondola = {
    {Kind::Text, Field::Description, "ColunaDes", "LinhaDes", "ColunaDes", key("FonteDes"), fixed("2"), fixed("2"), true},
    {Kind::Text, Field::Price, "ColunaPre", "LinhaPre", "ColunaPre", key("FontePre"), fixed("2"), fixed("5")},
    {Kind::Text, Field::Unit, "ColunaUn", "LinhaUn", "ColunaUn", key("FonteUn"), fixed("2"), fixed("2")},
    {Kind::Text, Field::StoreName, "ColunaEmp", "LinhaEmp", "ColunaEmp", key("FonteEmp"), fixed("1"), fixed("1"), true},
    {Kind::Barcode, Field::Barcode, "ColunaBar", "LinhaBar", "ColunaBar", {}, key("LarguraBar"), key("TamanhoBar")},
    {Kind::Text, Field::ProductCode, "ColunaCodProduto", "LinhaCodProduto", "ColunaCodProduto", key("FonteCodProduto"),
     fixed("1"), fixed("1"), true},
    {Kind::Text, Field::UnitPriceText, "ColunaDescPrecoCheio", "LinhaDescPrecoCheio", "ColunaDescPrecoCheio",
     key("FonteDescPrecoCheio"), fixed("1"), fixed("1"), true},
};

const LabelWording kWording{0, QStringLiteral(" g "), QStringLiteral("R$"), false};

const QString kFailure = QStringLiteral("Erro ao imprimir etiquetas para ELGIN-L42 ");

// Sends one element; false with the error when a value is not a whole number or the call fails.
bool send(TBPLBOCX &control, int handle, const PlacedElement &element, QString *error)
{
    // Only y and the two sizes arrive as text and must read as whole numbers; x is already a
    // number.
    const auto y = wholeNumber(element.y);
    const auto across = wholeNumber(element.across);
    const auto down = wholeNumber(element.down);
    // The first value that fails is the one named in the error.
    for (const auto &[value, text] : {std::pair{y, element.y}, {across, element.across}, {down, element.down}}) {
        if (!value) {
            *error = invalidValueMessage(text);
            return false;
        }
    }
    // EAN-13 for a code longer than 8 characters, else EAN-8.
    const int result = element.kind == Kind::Barcode
        ? control.PrintBarcode(handle, element.text, element.x, *y, 0,
                               element.text.size() > 8 ? QStringLiteral("E30") : QStringLiteral("E80"), 2, *across, *down, 1)
        : control.PrintText(handle, element.text, element.x, *y, 0, element.font, *across, *down, 0);
    // A negative result is a failure and takes the control's own error text.
    if (result < 0)
        *error = control.errorString();
    return result >= 0;
}

} // namespace

ElginConnection &elginConnection()
{
    // Created on first use and kept for the program's lifetime, so every caller sees the same port
    // and handle.
    static ElginConnection connection;
    return connection;
}

QString connectElginDriver(TBPLBOCX &control, const QString &driverName)
{
    ElginConnection &connection = elginConnection();
    QString failure;
    // With no port for the driver, portInfo keeps what the last connection stored.
    if (control.DriverPortCount(driverName) > 0)
        connection.portInfo = control.DriverPortInfo(driverName);
    // The port is the text before the first '@': "A@B" gives "A"; without an '@' the previous port
    // stays.
    const qsizetype at = connection.portInfo.indexOf(QLatin1Char('@'));
    if (at >= 0)
        connection.port = connection.portInfo.left(at);
    // A negative handle means the connection failed and the message is returned.
    connection.handle = control.ConnectPort(connection.port);
    if (connection.handle >= 0)
        return {};
    return QStringLiteral("Erro comunicar com Drive da impressora ELGIN, verifique se o driver foi instalado ou se a "
                          "impressora foi devidamente instalada!\n %1")
        .arg(control.errorString());
}

QString printElginGondolaLabels(TBPLBOCX &control, const GondolaPrint &print, const LabelLayout &layout,
                                const MarkPrinted &markPrinted)
{
    // Collects the message of whichever helper fails.
    QString error;
    // The labels-across setting is read first; without it nothing reaches the control.
    const auto across = labelsAcross(layout, &error);
    if (!across)
        return kFailure + error;
    const int handle = elginConnection().handle;
    // One setup and one job enclose all the labels.
    if (control.SetupLabel(handle, 832, 480, 100, 1, 1) < 0 || control.StartJob(handle) < 0)
        return kFailure + control.errorString();
    for (qsizetype i = 0; i < print.labels.size(); ++i) {
        const QStringList &label = print.labels.at(i);
        if (control.StartLabel(handle) < 0)
            return kFailure + control.errorString();
        const auto values = labelValues(print, label, kWording, layout, &error);
        // across->offset(i) shifts the label to its column; when the values fail, placement is
        // skipped and their error is reported.
        const auto elements = values ? placeElements(kGondola, *values, layout, across->offset(i), &error) : std::nullopt;
        if (!elements)
            return kFailure + error;
        for (const PlacedElement &element : *elements) {
            if (!send(control, handle, element, &error))
                return kFailure + error;
        }
        // EmitLabel prints this label on its own before the next one is started.
        if (control.EmitLabel(handle, 1, 0) < 0)
            return kFailure + control.errorString();
        // Marked once the port took the label.
        if (!markPrinted(TiraAcento(GondolaPrint::cell(label, GondolaPrint::ProductCode)), &error))
            return error;
    }
    if (control.EndJob(handle) < 0)
        return kFailure + control.errorString();
    return {};
}
