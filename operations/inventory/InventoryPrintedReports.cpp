/*
 * Builds the three printed inventory reports as reports::Report objects on A4 pages: landscape for
 * tracking and portrait for the other two. One Column list per kind supplies both the titles drawn
 * by the page header and the text of each detail line, so the two always line up. build walks the
 * rows once and opens a group whenever the department or sub-department differs from the previous
 * row, so rows must arrive ordered by department and sub-department or a group appears again.
 * Every band captures its data by value and draws later, when the report is painted.
 */
#include "InventoryPrintedReports.h"

#include "core/SqlValues.h"
#include "platform/RegionalSettings.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace inventory_reports {

namespace {

constexpr double kMarginMm = 6.35;
constexpr double kLineMm = 4.2;

// A column of the detail lines: title, left edge and width in millimetres, and its text.
struct Column {
    // Title, position in millimetres from the left margin, and alignment are shared by the header
    // title and each detail cell of the column.
    QString title;
    double left;
    double width;
    Qt::Alignment alignment;
    // Called once per row when the detail line is painted, to give that row's cell text.
    std::function<QString(const QSqlRecord &)> text;
};

// "#,0.000;-#,0.000" and "$#,0.00;-$#,0.00" in the regional settings.
QString grouped(double value, int decimals)
{
    // Groups the whole part of the absolute value by threes and adds the sign only when a nonzero
    // digit is shown. With '.' for thousands and ',' for decimals, 1234567.5 at 3 decimals becomes
    // "1234567,500" and then "1.234.567,500"; -0.0004 gives "0.000" with no minus. With 0 decimals
    // the whole text is treated as the whole part.
    const auto &regional = platform::RegionalSettings::current();
    const QString fixed = regional.formatFixed(std::abs(value), decimals);
    const qsizetype point = decimals > 0 ? fixed.indexOf(regional.decimalSeparator) : fixed.size();
    QString whole = fixed.left(point);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, regional.thousandsSeparator);
    const bool negative = value < 0 && fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + whole + fixed.mid(point);
}

std::function<QString(const QSqlRecord &)> quantity(const char *field)
{
    // Three decimals, grouped; a missing or non-numeric field reads as 0.
    return [field](const QSqlRecord &row) { return grouped(row.value(QLatin1String(field)).toDouble(), 3); };
}

std::function<QString(const QSqlRecord &)> money(const char *field)
{
    // Money goes through the regional money format instead of grouped().
    return [field](const QSqlRecord &row) {
        return platform::RegionalSettings::current().formatMoney(row.value(QLatin1String(field)).toDouble());
    };
}

QString product(const QSqlRecord &row)
{
    // The product column shows "code - description".
    return row.value(QStringLiteral("COD_PROD")).toString() + QStringLiteral(" - ") + row.value(QStringLiteral("DESCRICAO")).toString();
}

QList<Column> columns(Kind kind)
{
    const Qt::Alignment right = Qt::AlignRight;
    switch (kind) {
    case Kind::Comparison:
        // Widths sum to 197 mm, the printable width of portrait A4 once both 6.35 mm margins are
        // taken from 210 mm.
        return {{QStringLiteral("Produto"), 0, 80, Qt::AlignLeft, product},
                {QStringLiteral("Custo"), 80, 22, right, money("VLR_ULTIMO_CUSTO")},
                {QStringLiteral("Inventário"), 102, 22, right, quantity("EST_INVENTARIO_ATUAL")},
                {QStringLiteral("Antes Dig."), 124, 24, right, quantity("EST_ANTES_DIG")},
                {QStringLiteral("Diferença"), 148, 24, right, quantity("DIF")},
                {QStringLiteral("Valor Dif."), 172, 25, right, money("VAL_DIF")}};
    case Kind::Tracking:
        // Landscape: the last column ends at 260 + 24 = 284 mm, within 297 − 12.7 = 284.3 mm.
        return {{QStringLiteral("Produto"), 0, 92, Qt::AlignLeft, product},
                {QStringLiteral("Inv. Anterior"), 92, 26, right, quantity("EST_INVENTARIO_ANTERIOR")},
                {QStringLiteral("   Vendas"), 122, 24, right, quantity("SAIDA_VENDA")},
                {QStringLiteral(" Reposição"), 150, 24, right, quantity("ENTRADA_REPOSICAO")},
                {QStringLiteral("Retiradas"), 178, 24, right, quantity("SAIDA_RETIRADA")},
                {QStringLiteral("Est. Apurado"), 206, 24, right, quantity("EST_ANTES_DIG")},
                {QStringLiteral("Inv. Atual"), 234, 24, right, quantity("EST_INVENTARIO_ATUAL")},
                {QStringLiteral("Diferença"), 260, 24, right, quantity("DIF")}};
    case Kind::Position:
        // Position, and any value not listed, falls through to the stock position columns after
        // the switch.
        break;
    }
    return {{QStringLiteral("Produto"), 0, 120, Qt::AlignLeft, product},
            {QStringLiteral("Estoque Atual"), 120, 35, right, quantity("TotEstoq")},
            {QStringLiteral("Última Saída"), 160, 37, Qt::AlignHCenter, [](const QSqlRecord &row) {
                 const QDateTime day = sqlDateTime(row.value(QStringLiteral("DATA_ULT_SAIDA")));
                 // A missing or unreadable last exit date prints an empty cell.
                 return day.isValid() ? platform::RegionalSettings::current().formatDate(day.date()) : QString();
             }}};
}

// The signs between the tracking report's column titles: previous count - sales + entries -
// withdrawals = expected stock; expected stock - count = difference.
QList<std::pair<double, QString>> trackingSigns()
{
    // Each sign is 3 mm wide and placed in the gap between two titles; e.g. "Inv. Anterior" ends
    // at 92 + 26 = 118 mm and "Vendas" starts at 122, so "-" is drawn at 119 to 122.
    return {{119, QStringLiteral("-")}, {147, QStringLiteral("+")}, {175, QStringLiteral("-")},
            {203, QStringLiteral("=")}, {231, QStringLiteral("-")}, {258, QStringLiteral("=")}};
}

reports::Band pageHeader(Kind kind, const Heading &heading, const QList<Column> &columns)
{
    // A 22 mm band: title at 0 to 6 mm, heading line at 6 to 11, page number at the top right, a
    // rule at 14, column titles at 15 to 20, and a closing rule at 21.
    return {22, [kind, heading, columns](reports::BandCanvas &canvas, const reports::PageNumber &page) {
                canvas.text({0, 0, canvas.width(), 6}, title(kind), reports::arial(10, true), Qt::AlignCenter);
                canvas.text({0, 6, canvas.width(), 5}, heading.line, reports::arial(9), Qt::AlignCenter);
                canvas.text({canvas.width() - 40, 0, 40, 6}, QStringLiteral("Pág. %1").arg(page.number), reports::arial(9),
                            Qt::AlignRight | Qt::AlignVCenter);
                canvas.line({0, 14}, {canvas.width(), 14});
                const QFont bold = reports::arial(9, true);
                for (const Column &column : columns)
                    canvas.text({column.left, 15, column.width, 5}, column.title, bold, column.alignment | Qt::AlignVCenter);
                if (kind == Kind::Tracking)
                    for (const auto &[left, sign] : trackingSigns())
                        canvas.text({left, 15, 3, 5}, sign, bold, Qt::AlignCenter);
                canvas.line({0, 21}, {canvas.width(), 21});
            }};
}

reports::Band pageFooter(const Heading &heading)
{
    // A 7 mm band: a rule at 1 mm, then the print date and time from the left edge and the
    // employee from 62 mm on, both from the heading.
    return {7, [heading](reports::BandCanvas &canvas, const reports::PageNumber &) {
                const auto &regional = platform::RegionalSettings::current();
                canvas.line({0, 1}, {canvas.width(), 1});
                canvas.text({0, 2, 60, 5},
                            regional.formatDate(heading.printedAt.date()) + QLatin1Char(' ')
                                + regional.formatLongTime(heading.printedAt.time()),
                            reports::arial(8), Qt::AlignLeft | Qt::AlignVCenter);
                canvas.text({62, 2, canvas.width() - 62, 5}, heading.employee, reports::arial(8), Qt::AlignLeft | Qt::AlignVCenter);
            }};
}

constexpr double kDepartmentHeaderMm = 8;
constexpr double kSubDepartmentHeaderMm = 6.5;

// "Departamento:" between a double rule and a single rule.
void paintDepartment(reports::BandCanvas &canvas, double top, const QString &text)
{
    // Rules at 0.6 and 1.2 mm make the double line; the text fills 1.6 to 6.6 mm and the single
    // rule at 7.2 stays within kDepartmentHeaderMm.
    canvas.line({0, top + 0.6}, {canvas.width(), top + 0.6});
    canvas.line({0, top + 1.2}, {canvas.width(), top + 1.2});
    canvas.text({0, top + 1.6, canvas.width(), 5}, text, reports::arial(9, true), Qt::AlignLeft | Qt::AlignVCenter);
    canvas.line({0, top + 7.2}, {canvas.width(), top + 7.2});
}

// "Sub-Departamento:" above a rule.
void paintSubDepartment(reports::BandCanvas &canvas, double top, const QString &text)
{
    // Indented 4 mm beneath the department; the text fills 0.5 to 5.5 mm and the rule at 6 mm
    // stays within kSubDepartmentHeaderMm.
    canvas.text({4, top + 0.5, canvas.width() - 4, 5}, text, reports::arial(9, true), Qt::AlignLeft | Qt::AlignVCenter);
    canvas.line({4, top + 6}, {canvas.width(), top + 6});
}

// The header of a sub-department's group; the first of a department carries the department's
// header too, so that a department never ends a page without its first group.
reports::Band groupHeader(const QString &department, const QString &subDepartment)
{
    // An empty department means a sub-department change alone: the band is 6.5 mm; with a
    // department it is 8 + 6.5 = 14.5 mm and the sub-department is drawn 8 mm down.
    const double top = department.isEmpty() ? 0 : kDepartmentHeaderMm;
    return {top + kSubDepartmentHeaderMm, [department, subDepartment, top](reports::BandCanvas &canvas, const reports::PageNumber &) {
                if (!department.isEmpty())
                    paintDepartment(canvas, 0, department);
                paintSubDepartment(canvas, top, subDepartment);
            }};
}

reports::Band detail(const QSqlRecord &row, const QList<Column> &columns)
{
    // One 4.2 mm line per row in 8-point type, each cell clipped to its column's box.
    return {kLineMm, [row, columns](reports::BandCanvas &canvas, const reports::PageNumber &) {
                const QFont font = reports::arial(8);
                for (const Column &column : columns)
                    canvas.text({column.left, 0, column.width, kLineMm}, column.text(row), font, column.alignment | Qt::AlignVCenter);
            }};
}

} // namespace

QString title(Kind kind)
{
    // Position, and any value not listed, takes the stock position title after the switch.
    switch (kind) {
    case Kind::Comparison:
        return QStringLiteral("Relatório Comparativo de Inventário");
    case Kind::Tracking:
        return QStringLiteral("Relatório de Rastreamento de Inventário");
    case Kind::Position:
        break;
    }
    return QStringLiteral("Relatório de Posição de Estoque");
}

reports::Report build(Kind kind, const Heading &heading, const QList<QSqlRecord> &rows)
{
    const bool position = kind == Kind::Position;
    // Position rows name the department fields differently from the other two kinds; the
    // sub-department code field is the same for all three.
    const QString departmentColumn = position ? QStringLiteral("cod_Depart") : QStringLiteral("COD_DEPART");
    const QString departmentName = position ? QStringLiteral("DESC_DEP") : QStringLiteral("DESC_DEPART");
    const QString subName = position ? QStringLiteral("DESC_SUBDEP") : QStringLiteral("DESC_SUBDEPART");

    reports::Report report;
    report.pageLayout = QPageLayout(QPageSize(QPageSize::A4), kind == Kind::Tracking ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    const QList<Column> layout = columns(kind);
    report.pageHeader = pageHeader(kind, heading, layout);
    report.pageFooter = pageFooter(heading);
    QVariant department, subDepartment;
    for (const QSqlRecord &row : rows) {
        const QVariant rowDepartment = row.value(departmentColumn);
        const QVariant rowSub = row.value(QStringLiteral("cod_subDepart"));
        // The first row always opens a department, so groups.last() below always has a group to
        // append to.
        const bool newDepartment = report.groups.isEmpty() || rowDepartment != department;
        if (newDepartment || rowSub != subDepartment) {
            const QString subText = QStringLiteral("Sub-Departamento: %1 - %2").arg(rowSub.toString(), row.value(subName).toString());
            const QString departmentText =
                newDepartment ? QStringLiteral("Departamento: %1 - %2").arg(rowDepartment.toString(), row.value(departmentName).toString())
                              : QString();
            report.groups.append(reports::Group{groupHeader(departmentText, subText), {}});
            department = rowDepartment;
            subDepartment = rowSub;
        }
        report.groups.last().details.append(detail(row, layout));
    }
    // With no rows the report has no groups and holds only its page header, footer and layout.
    return report;
}

} // namespace inventory_reports
