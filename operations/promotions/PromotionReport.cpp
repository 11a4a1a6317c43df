/*
 * Builds the promotion report as bands measured in millimetres on a Letter portrait page with 10
 * mm margins: a title band, a column-header band, one detail band per line in a single group, and
 * a closing rule as summary. Each band's drawing lambda captures the heading or line it shows by
 * value. The bands therefore stay drawable after the caller's objects are gone. The column table
 * below is shared by header and detail bands, so each header sits over its cells.
 */
#include "PromotionReport.h"

#include "platform/RegionalSettings.h"

namespace {

constexpr double kMarginMm = 10;
constexpr double kLineMm = 5;

// Left edge and width of each column, in millimetres.
struct Column {
    double left;
    double width;
    Qt::Alignment alignment;

    // Places the column at a top and height relative to its band; for example, kPrice.rect(1, 5)
    // spans 127 to 151 mm across and 1 to 6 mm down.
    QRectF rect(double top, double height) const { return {left, top, width, height}; }
};
// Columns run left to right with gaps of 1–2 mm. The last ends at 177 + 18.9 = 195.9 mm, which is
// exactly the Letter width of 215.9 mm less two 10 mm margins.
const Column kCode{0, 20, Qt::AlignHCenter};
const Column kDescription{22, 92, Qt::AlignLeft};
const Column kUnit{114, 12, Qt::AlignHCenter};
const Column kPrice{127, 24, Qt::AlignRight};
const Column kPromotionPrice{153, 22, Qt::AlignRight};
const Column kPromotionEnd{177, 18.9, Qt::AlignHCenter};

reports::Band titleBand(const PromotionReportHeading &heading)
{
    return {30, [heading](reports::BandCanvas &canvas, const reports::PageNumber &) {
                // The first 7 mm hold the report's title line, which is empty.
                canvas.text({0, 8, canvas.width(), kLineMm},
                            QStringLiteral("Data Promoção: %1 a %2").arg(heading.dateFrom, heading.dateTo),
                            reports::arial(10, true));
                canvas.text({0, 14, canvas.width(), kLineMm},
                            QStringLiteral("Produto : %1 a %2").arg(heading.productFrom, heading.productTo),
                            reports::arial(10, true));
                // The boxed 'Promoção' label spans the last two columns, from 153 mm to 195.9 mm
                // (42.9 mm wide), so it qualifies both the second 'Preço' header and the 'Data'
                // header below it.
                const QRectF box(kPromotionPrice.left, 23, kPromotionEnd.left + kPromotionEnd.width - kPromotionPrice.left, 6);
                canvas.frame(box);
                canvas.text(box, QStringLiteral("Promoção"), reports::arial(9, true), Qt::AlignCenter);
            }};
}

reports::Band columnHeaderBand()
{
    return {7, [](reports::BandCanvas &canvas, const reports::PageNumber &) {
                // Rules at 0.5 and 6.5 mm frame the header text, which fills 1 to 6 mm of the 7 mm
                // band.
                canvas.line({0, 0.5}, {canvas.width(), 0.5});
                const QFont font = reports::arial(9, true);
                const auto header = [&](const Column &column, const QString &text) {
                    canvas.text(column.rect(1, kLineMm), text, font, column.alignment | Qt::AlignVCenter);
                };
                header(kCode, QStringLiteral("Cód."));
                header(kDescription, QStringLiteral("Descrição"));
                header(kUnit, QStringLiteral("Unid."));
                header(kPrice, QStringLiteral("Preço"));
                header(kPromotionPrice, QStringLiteral("Preço"));
                header(kPromotionEnd, QStringLiteral("Data"));
                canvas.line({0, 6.5}, {canvas.width(), 6.5});
            }};
}

reports::Band detailBand(const PromotionStore::ReportLine &line)
{
    return {kLineMm, [line](reports::BandCanvas &canvas, const reports::PageNumber &) {
                // Amounts and dates follow the current regional settings, which are fetched each
                // time a detail band is drawn.
                const auto &regional = platform::RegionalSettings::current();
                const QFont font = reports::arial(9);
                const auto cell = [&](const Column &column, const QString &text) {
                    canvas.text(column.rect(0, kLineMm), text, font, column.alignment | Qt::AlignVCenter);
                };
                cell(kCode, QString::number(line.code));
                cell(kDescription, line.description);
                cell(kUnit, line.unit);
                cell(kPrice, regional.formatAmount(line.price));
                cell(kPromotionPrice, regional.formatAmount(line.promotionPrice));
                cell(kPromotionEnd, regional.formatDate(line.promotionEnd));
            }};
}

reports::Band closingRule()
{
    // The summary is only a rule under the last detail line.
    return {2, [](reports::BandCanvas &canvas, const reports::PageNumber &) {
                canvas.line({0, 0.5}, {canvas.width(), 0.5});
            }};
}

} // namespace

// An empty list still yields the title, header and summary bands, with a group holding no details.
reports::Report promotionReport(const PromotionReportHeading &heading, const QList<PromotionStore::ReportLine> &lines)
{
    reports::Report report;
    report.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                    QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    report.title = titleBand(heading);
    report.pageHeader = columnHeaderBand();
    reports::Group products;
    for (const auto &line : lines)
        products.details.append(detailBand(line));
    report.groups.append(products);
    report.summary = closingRule();
    return report;
}
