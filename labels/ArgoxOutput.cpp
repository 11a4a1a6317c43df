/*
 * Prints gondola labels on an Argox printer through the WINPPLA library. For each label it builds
 * the field values and placed elements, then reads rows and sizes as whole numbers, all before the
 * printer is touched, so a bad layout value ends the run without starting a job. Only then does it
 * open a printer, send setup, markers and elements, print, close and mark the product. Labels
 * printed before a failure stay printed and marked.
 */
#include "ArgoxOutput.h"

#include "ThermalLabel.h"
#include "platform/Messages.h"
#include "platform/PortResolver.h"

#include <QDir>
#include <QFileInfo>

using platform::WINPPLA;

QString argoxJobFile() { return QStringLiteral("C:\\Argox\\PPLA_Example.Prn"); }

namespace {

using Kind = LabelElement::Kind;
using Field = LabelField;

// The font key is the printer font; the barcode's height is FonteBar.
const QList<LabelElement> kGondola = {
    {Kind::Text, Field::ProductCode, "LinhaCodProduto", "LinhaCodProduto", "ColunaCodProduto", key("FonteCodProduto"), {}, {}},
    {Kind::Text, Field::Description, "LinhaDes", "LinhaDes", "ColunaDes", key("FonteDes"), {}, {}},
    {Kind::Text, Field::Unit, "LinhaUnidade", "LinhaUnidade", "ColunaUnidade", key("FonteUnidade"), {}, {}},
    {Kind::Text, Field::Price, "LinhaPre", "LinhaPre", "ColunaPre", key("FontePre"), {}, {}},
    {Kind::Barcode, Field::Barcode, "LinhaBar", "LinhaBar", "ColunaBar", {}, {}, key("FonteBar")},
    {Kind::Text, Field::UnitPriceText, "LinhaDescPrecoCheio", "LinhaDescPrecoCheio", "ColunaDescPrecoCheio",
     key("FonteDescPrecoCheio"), {}, {}, false, true},
    {Kind::Text, Field::PromotionText, "LinhaTextoPromocao", "LinhaTextoPromocao", "ColunaTextoPromocao",
     key("FonteTextoPromocao"), {}, {}, false, true},
};

const LabelWording kWording{39, QStringLiteral(" 100g "), QStringLiteral("R$ "), true};

// The elements with their row and font read as whole numbers; nullopt with the error.
struct ArgoxElement {
    PlacedElement placed;
    int y;
    int size; // font, or barcode height
};

std::optional<QList<ArgoxElement>> readElements(const QList<PlacedElement> &placed, QString *error)
{
    QList<ArgoxElement> elements;
    for (const PlacedElement &element : placed) {
        // A barcode's size comes from its down key (FonteBar) and a text's from its font. When
        // both the row and the size are bad, the message names the row.
        const QString &sizeText = element.kind == Kind::Barcode ? element.down : element.font;
        const auto y = wholeNumber(element.y);
        const auto size = wholeNumber(sizeText);
        if (!y || !size) {
            *error = invalidValueMessage(y ? sizeText : element.y);
            return std::nullopt;
        }
        elements.append({element, *y, *size});
    }
    return elements;
}

// The first USB printer, else the job file (its folder made first); 0 or less when opened.
int openPrinter(WINPPLA &library)
{
    // A positive USB buffer length is taken as a USB printer being present, and device 1's path is
    // opened with mode 12; otherwise mode 0 opens the job file.
    if (library.A_GetUSBBufferLen() > 0) {
        QByteArray work;
        QByteArray name;
        QByteArray path;
        int nameLength = 128;
        int pathLength = 128;
        library.A_EnumUSB(work);
        library.A_GetUSBDeviceInfo(1, name, nameLength, path, pathLength);
        return library.A_CreatePrn(12, QString::fromLocal8Bit(path));
    }
    const platform::ResolvedPort file = platform::resolvePort(argoxJobFile());
    QDir().mkpath(QFileInfo(file.target).absolutePath());
    return library.A_CreatePrn(0, argoxJobFile());
}

} // namespace

QString printArgoxGondolaLabels(WINPPLA &library, const GondolaPrint &print, const LabelLayout &layout,
                                const MarkPrinted &markPrinted)
{
    for (const QStringList &label : print.labels) {
        QString error;
        const auto values = labelValues(print, label, kWording, layout, &error);
        const auto placed = values ? placeElements(kGondola, *values, layout, 0, &error) : std::nullopt;
        const auto elements = placed ? readElements(*placed, &error) : std::nullopt;
        if (!elements)
            return error;
        library.A_Get_DLL_Version(0);
        // A result above 0 means the printer did not open. The run then stops with an empty
        // result, the same as a finished run, and this label is not marked.
        if (openPrinter(library) > 0)
            return {};
        library.A_Set_DebugDialog(1);
        library.A_Set_Unit('n');
        library.A_Set_Syssetting(1, 0, 0, 0, 0);
        library.A_Set_Darkness(8);
        library.A_Del_Graphic(1, QStringLiteral("*"));
        library.A_Clear_Memory();
        // Markers the printer skips as unknown lines: one in the format, one ahead of it.
        library.A_WriteData(0, "nop_middle\r\n", 12);
        library.A_WriteData(1, "nop_front\r\n", 11);
        for (const ArgoxElement &element : *elements) {
            // Code 39 (type A) with the printer's own bar widths, the code printed under it.
            if (element.placed.kind == Kind::Barcode)
                library.A_Prn_Barcode(element.placed.x, element.y, 1, 'A', 0, 0, element.size, 'B', 1, element.placed.text);
            else
                library.A_Prn_Text(element.placed.x, element.y, 1, element.size, 0, 1, 1, 'N', 2, element.placed.text);
        }
        // A_Print_Out succeeds at 0 or less, like A_CreatePrn. The port is closed before the
        // result is checked, so a failed print still closes it.
        const bool printed = library.A_Print_Out(1, 1, 1, 1) <= 0;
        library.A_ClosePrn();
        if (!printed)
            return QStringLiteral("Porta de comunicação com problemas");
        // Marked once the printer took the label.
        if (!markPrinted(GondolaPrint::cell(label, GondolaPrint::ProductCode), &error))
            return error;
        // Shown once per label, after its product is marked.
        platform::showMessage(QStringLiteral("Operação concluída com sucesso!"));
    }
    return {};
}
