/*
 * Turns gondola, product and production label lists into EPL2 job text, one command per CRLF-ended
 * line in Windows-1252. The three public functions differ only in the element table used and
 * whether products are marked; all go through epl2Labels. That function reads how many labels go
 * across, opens each row with N, appends each label's A or B commands as placed by placeElements
 * at its column offset, and closes the row with P1 before recording the row's marks.
 */
#include "Epl2Output.h"

#include "ThermalLabel.h"
#include "core/TerminalSettings.h"
#include "platform/ElginLabelControl.h"
#include "platform/Windows1252.h"

#include <utility>

namespace {

using Kind = LabelElement::Kind;
using Field = LabelField;

const QList<LabelElement> kGondola = {
    {Kind::Text, Field::Description, "ColunaDes", "LinhaDes", "ColunaDes", key("FonteDes"), key("ExpandDesH"), key("ExpandDesV"), true},
    {Kind::Text, Field::Price, "ColunaPre", "LinhaPre", "ColunaPre", key("FontePre"), key("ExpandPreH"), key("ExpandPreV")},
    {Kind::Text, Field::Unit, "ColunaUn", "LinhaUn", "ColunaUn", key("FonteUn"), key("ExpandUnH"), key("ExpandUnV")},
    {Kind::Text, Field::StoreName, "ColunaEmp", "LinhaEmp", "ColunaEmp", key("FonteEmp"), key("ExpandEmpH"), key("ExpandEmpV"), true},
    {Kind::Barcode, Field::Barcode, "ColunaBar", "LinhaBar", "ColunaBar", {}, key("FonteBar"), key("TamanhoBar")},
    {Kind::Text, Field::ProductCode, "ColunaCodProduto", "LinhaCodProduto", "ColunaCodProduto", key("FonteCodProduto"),
     key("ExpandCodProdutoH"), key("ExpandCodProdutoV"), true},
    {Kind::Text, Field::UnitPriceText, "ColunaDescPrecoCheio", "LinhaDescPrecoCheio", "ColunaDescPrecoCheio",
     key("FonteDescPrecoCheio"), key("ExpandDescPrecoCheioH"), key("ExpandDescPrecoCheioV"), true},
};

// Product labels: the first five gondola records, then the supplier reference.
const QList<LabelElement> kProduct = kGondola.first(5) + QList<LabelElement>{
    {Kind::Text, Field::Reference, "ColunaReferencia", "LinhaReferencia", "ColunaReferencia", key("FonteReferencia"),
     key("ExpandReferenciaH"), key("ExpandReferenciaV"), true},
};
// Production labels: the same first five elements, without the reference.
const QList<LabelElement> kProduction = kGondola.first(5);

const LabelWording kWording{0, QStringLiteral(" g "), QStringLiteral("R$ "), false};

QByteArray line(const QString &text) { return platform::toWindows1252(text) + "\r\n"; }

// Barcodes become a B command and every other kind an A command, each with the element's position,
// sizes and quoted text.
QByteArray command(const PlacedElement &element)
{
    if (element.kind == Kind::Barcode) {
        // EAN-13 ("E30") for a longer code, EAN-8 ("E80") for 8 characters or fewer; wide bar 7.
        const QString type = element.text.size() > 8 ? QStringLiteral("E30") : QStringLiteral("E80");
        return line(QStringLiteral("B%1,%2,0,%3,%4,7,%5,B,%6")
                        .arg(element.x).arg(element.y, type, element.across, element.down, platform::eplQuoted(element.text)));
    }
    return line(QStringLiteral("A%1,%2,0,%3,%4,%5,N,%6")
                    .arg(element.x).arg(element.y, element.font, element.across, element.down, platform::eplQuoted(element.text)));
}

// The job for a list: rows of Colunas labels, each row "N", its labels' records, "P1".
PrinterJob epl2Labels(const QList<LabelElement> &table, const GondolaPrint &print, const LabelLayout &layout, bool marks)
{
    PrinterJob job;
    // Without a valid labels-across setting the job holds only the error.
    const auto across = labelsAcross(layout, &job.error);
    if (!across)
        return job;
    QStringList rowProducts;
    for (qsizetype i = 0; i < print.labels.size(); ++i) {
        const QStringList &label = print.labels.at(i);
        // startsRow and endsRow split the list into rows of the across count; endsRow is also
        // given the list size.
        if (across->startsRow(i))
            job.write(line(QStringLiteral("N")));
        // Only gondola labels collect product codes for marking.
        if (marks)
            rowProducts.append(TiraAcento(GondolaPrint::cell(label, GondolaPrint::ProductCode)));
        // A failing label ends the job with its error; earlier labels of the same row are already
        // in the job, without their P1 or marks.
        const auto values = labelValues(print, label, kWording, layout, &job.error);
        if (!values)
            return job;
        const auto elements = placeElements(table, *values, layout, across->offset(i), &job.error);
        if (!elements)
            return job;
        for (const PlacedElement &element : *elements)
            job.write(command(element));
        if (across->endsRow(i, print.labels.size())) {
            job.write(line(QStringLiteral("P1")));
            // A row's labels are printed by its P1: their marks follow it.
            for (const QString &product : std::exchange(rowProducts, {}))
                job.markPrinted(product);
        }
    }
    return job;
}

} // namespace

PrinterJob epl2GondolaLabels(const GondolaPrint &print, const LabelLayout &layout)
{
    return epl2Labels(kGondola, print, layout, true);
}

PrinterJob epl2ProductLabels(const QList<QStringList> &labels, const QString &storeName, const LabelLayout &layout)
{
    // Product labels are never marked.
    return epl2Labels(kProduct, GondolaPrint{labels, false, storeName, true}, layout, false);
}

PrinterJob epl2ProductionLabels(const QList<QStringList> &labels, const QString &storeName, const LabelLayout &layout)
{
    return epl2Labels(kProduction, GondolaPrint{labels, false, storeName, true}, layout, false);
}

QString epl2GondolaPort(const LabelLayout &layout)
{
    // The comparison is exact: "lpt2" or " LPT2" selects LPT1.
    return layout.value(QStringLiteral("Porta")) == QStringLiteral("LPT2") ? QStringLiteral("LPT2") : QStringLiteral("LPT1");
}
