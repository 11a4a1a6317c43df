/*
 * Lays a banded report out on pages and paints it on a paged device. paginate sends the groups and
 * then the summary through a Paginator, which tracks the vertical position on the current page and
 * records each band with its top in millimetres. render then converts millimetres to device dots
 * and calls each placed band's paint function through a BandCanvas, passing the page number and
 * the page count. Bands hold only a height and a paint function, so placement never depends on
 * what is drawn.
 */
#include "BandReport.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

namespace {

// Lines and frames are drawn a quarter millimetre wide, whatever the device resolution.
constexpr double kRuleWidthMm = 0.25;

class Paginator {
public:
    explicit Paginator(const Report &report)
        : m_report(report)
        , m_bottom(report.pageLayout.paintRect(QPageLayout::Millimeter).height() - report.pageFooter.height)
    {
        startPage();
    }

    void place(const Group &group)
    {
        // The header and all the details are measured together, and when they do not fit, a new
        // page starts before the header. Details still break one by one when the whole group is
        // taller than a page.
        double height = group.header.height;
        for (const Band &detail : group.details)
            height += detail.height;
        if (!group.header.isEmpty() && !fits(height))
            startPage();
        place(group.header);
        for (const Band &detail : group.details)
            place(detail);
    }

    void place(const Band &band)
    {
        if (band.isEmpty())
            return;
        if (!fits(band.height))
            startPage();
        // A page keeps a pointer to the band inside the report, so the report must outlive the
        // pages.
        m_pages.last().append({&band, m_y});
        m_y += band.height;
    }

    QList<Page> finish()
    {
        if (!m_report.pageFooter.isEmpty())
            for (Page &page : m_pages)
                page.append({&m_report.pageFooter, m_bottom});
        return m_pages;
    }

private:
    // A band that does not fit goes to the next page, unless the page holds nothing yet.
    bool fits(double height) const { return m_y + height <= m_bottom || m_y <= m_contentTop; }

    void startPage()
    {
        m_pages.append(Page{});
        m_y = 0;
        // The title goes only on the first page, above the page header.
        if (m_pages.size() == 1 && !m_report.title.isEmpty()) {
            m_pages.last().append({&m_report.title, m_y});
            m_y += m_report.title.height;
        }
        if (!m_report.pageHeader.isEmpty()) {
            m_pages.last().append({&m_report.pageHeader, m_y});
            m_y += m_report.pageHeader.height;
        }
        // m_contentTop marks where content starts, so fits() accepts any band on a page that holds
        // only the title and header, even a band taller than the page.
        m_contentTop = m_y;
    }

    const Report &m_report;
    const double m_bottom;
    QList<Page> m_pages;
    double m_y = 0;
    double m_contentTop = 0;
};

} // namespace

BandCanvas::BandCanvas(QPainter &painter, double dotsPerMm, QPointF originMm, double widthMm)
    : m_painter(painter)
    , m_dotsPerMm(dotsPerMm)
    , m_originMm(originMm)
    , m_widthMm(widthMm)
{
}

// The offset is added first, then the result is scaled: a point 2 mm into a band placed at 40 mm
// lands at 42 mm, which at 23.6 dots per mm is about 991 dots.
QPointF BandCanvas::toDots(QPointF mm) const { return (mm + m_originMm) * m_dotsPerMm; }

QRectF BandCanvas::toDots(const QRectF &mm) const { return {toDots(mm.topLeft()), mm.size() * m_dotsPerMm}; }

void BandCanvas::text(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment)
{
    m_painter.setFont(font);
    m_painter.drawText(toDots(rect), int(alignment) | Qt::TextSingleLine, text);
}

void BandCanvas::line(QPointF from, QPointF to)
{
    m_painter.setPen(QPen(Qt::black, kRuleWidthMm * m_dotsPerMm));
    m_painter.drawLine(toDots(from), toDots(to));
}

void BandCanvas::frame(const QRectF &rect)
{
    m_painter.setPen(QPen(Qt::black, kRuleWidthMm * m_dotsPerMm));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDots(rect));
}

QList<Page> paginate(const Report &report)
{
    Paginator paginator(report);
    for (const Group &group : report.groups)
        paginator.place(group);
    paginator.place(report.summary);
    return paginator.finish();
}

bool render(const Report &report, QPagedPaintDevice &device)
{
    if (!device.setPageLayout(report.pageLayout))
        return false;
    const QList<Page> pages = paginate(report);
    const QRectF area = report.pageLayout.paintRect(QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Dots per millimetre come from the device's width over the paint area's width; for example,
    // 4488 dots over 190 mm gives 23.6.
    const double dotsPerMm = device.width() / area.width();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        for (const PlacedBand &placed : pages.at(i)) {
            // A band with a height but no paint function only takes up space.
            if (!placed.band->paint)
                continue;
            BandCanvas canvas(painter, dotsPerMm, QPointF(0, placed.top), area.width());
            // Page numbers given to bands start at 1.
            placed.band->paint(canvas, {int(i) + 1, int(pages.size())});
        }
    }
    return painter.end();
}

bool writePdf(const Report &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Terminal de Consulta"));
    return render(report, writer);
}

QFont arial(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace reports
