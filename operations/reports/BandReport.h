#pragma once

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// A report made of bands (strips of the page's width), laid out on pages and painted on
// any paged device: the PDF of the preview or the printer. Every measure is in millimetres
// from the top-left corner of the band, inside the page margins.
namespace reports {

class BandCanvas {
public:
    BandCanvas(QPainter &painter, double dotsPerMm, QPointF originMm, double widthMm);

    double width() const { return m_widthMm; }
    void text(const QRectF &rect, const QString &text, const QFont &font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void line(QPointF from, QPointF to);
    void frame(const QRectF &rect);

private:
    QPointF toDots(QPointF mm) const;
    QRectF toDots(const QRectF &mm) const;

    QPainter &m_painter;
    double m_dotsPerMm;
    QPointF m_originMm;
    double m_widthMm;
};

struct PageNumber {
    int number; // from 1
    int count;
};

struct Band {
    double height = 0;
    std::function<void(BandCanvas &, const PageNumber &)> paint;

    bool isEmpty() const { return height <= 0; }
};

// A group with a header keeps together when it can: one that does not fit in what is left
// of a page starts a new page. Without a header its details simply run on.
struct Group {
    Band header;
    QList<Band> details;
};

struct Report {
    QPageLayout pageLayout;
    Band title;      // top of the first page only
    Band pageHeader; // top of every page, under the title on the first
    Band pageFooter; // bottom of every page
    QList<Group> groups;
    Band summary;    // after the last detail
};

struct PlacedBand {
    const Band *band;
    double top;
};
using Page = QList<PlacedBand>;

// Where every band lands; there is always at least one page.
QList<Page> paginate(const Report &report);

// Paints the report on the device, setting its page layout; false when it cannot be painted.
bool render(const Report &report, QPagedPaintDevice &device);
bool writePdf(const Report &report, const QString &path);

// "Arial" at a size in points; the stores' metric twin stands in for it on Linux.
QFont arial(double pointSize, bool bold = false);

} // namespace reports
