/*
 * Builds TSPL commands in m_pending through setup, sendcommand, clearbuffer, windowsfont and
 * barcode. printlabel sends them in one write through PortConnection, so each label is one
 * transmission. Text is rendered locally into a bitmap instead of using printer fonts. Each call
 * returns 1 on success or 0 with m_error set. openport and closeport discard anything still
 * pending.
 */
#include "TsplLabelPrinter.h"

#include "Windows1252.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace platform {
namespace {

// Each command line is encoded as Windows-1252 and ends with CR LF.
QByteArray line(const QString &text) { return toWindows1252(text) + "\r\n"; }

// Each quote becomes the escape sequence; for example, A"B becomes "A\["]B" with the surrounding
// quotes.
QString quoted(const QString &text) { return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\\[\"]")) + QLatin1Char('"'); }

} // namespace

int TsplLabelPrinter::openport(const QString &printer)
{
    // Discards commands left over from an earlier connection.
    m_pending.clear();
    if (!m_port.open(printer)) {
        m_error = m_port.errorString();
        return 0;
    }
    return 1;
}

int TsplLabelPrinter::setup(const QString &width, const QString &height, const QString &speed, const QString &density,
                            const QString &sensor, const QString &vertical, const QString &offset)
{
    // Sensor 0: gap between labels; 1: black mark; each with its height and offset in mm.
    m_pending += line(QStringLiteral("SIZE %1 mm, %2 mm").arg(width, height));
    // Values are inserted as given, with no checking.
    m_pending += line(QStringLiteral("SPEED ") + speed);
    m_pending += line(QStringLiteral("DENSITY ") + density);
    // Sensor "1" selects BLINE and any other value selects GAP, for example "GAP 2 mm, 0 mm".
    m_pending += line(QStringLiteral("%1 %2 mm, %3 mm").arg(sensor == QLatin1String("1") ? QStringLiteral("BLINE") : QStringLiteral("GAP"), vertical, offset));
    return 1;
}

int TsplLabelPrinter::sendcommand(const QString &command)
{
    // The command is appended unchecked.
    m_pending += line(command);
    return 1;
}

int TsplLabelPrinter::clearbuffer()
{
    m_pending += line(QStringLiteral("CLS"));
    return 1;
}

QImage TsplLabelPrinter::drawText(int fontHeight, int fontStyle, int underline, const QString &faceName, const QString &content)
{
    // "arial" in any letter case is replaced by Liberation Sans; other face names pass through
    // unchanged.
    QFont font(faceName.compare(QLatin1String("arial"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Liberation Sans") : faceName);
    // A pixel size makes fontHeight a height in printer dots, with a minimum of 1.
    font.setPixelSize(qMax(1, fontHeight));
    // Styles: 0 normal, 1 italic, 2 bold, 3 bold italic.
    font.setItalic(fontStyle == 1 || fontStyle == 3);
    font.setBold(fontStyle == 2 || fontStyle == 3);
    font.setUnderline(underline != 0);
    // Without antialiasing, each pixel is black or white, so the threshold of 128 neither thickens
    // nor drops edges.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    // The image is at least 1x1, even for empty content.
    QImage image(qMax(1, metrics.horizontalAdvance(content)), qMax(1, metrics.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), content);
    return image;
}

int TsplLabelPrinter::windowsfont(int x, int y, int fontHeight, int rotation, int fontStyle, int underline,
                                  const QString &faceName, const QString &content)
{
    QImage image = drawText(fontHeight, fontStyle, underline, faceName, content);
    if (rotation != 0)
        image = image.transformed(QTransform().rotate(rotation));
    // BITMAP x,y,width in bytes,height,mode 0 (overwrite),data: rows top to bottom, the
    // leftmost dot in the high bit; a 0 bit prints a dot.
    const int widthBytes = (image.width() + 7) / 8;
    // Starting from all 0xFF means no dots; only dark pixels clear bits.
    QByteArray data(qsizetype(widthBytes) * image.height(), char(0xFF));
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            if (qGray(image.pixel(column, row)) < 128)
                data[row * widthBytes + column / 8] = char(uchar(data[row * widthBytes + column / 8]) & ~(0x80 >> (column % 8)));
        }
    }
    // The binary data is appended directly rather than through line(), so it is not re-encoded.
    m_pending += QStringLiteral("BITMAP %1,%2,%3,%4,0,").arg(x).arg(y).arg(widthBytes).arg(image.height()).toLatin1() + data + "\r\n";
    return 1;
}

int TsplLabelPrinter::barcode(const QString &x, const QString &y, const QString &type, const QString &height,
                              const QString &readable, const QString &rotation, const QString &narrow, const QString &wide,
                              const QString &code)
{
    // Only the type and the code are quoted; the other fields are inserted as given.
    m_pending += line(QStringLiteral("BARCODE %1,%2,%3,%4,%5,%6,%7,%8,%9")
                          .arg(x, y, quoted(type), height, readable, rotation, narrow, wide, quoted(code)));
    return 1;
}

int TsplLabelPrinter::printlabel(const QString &sets, const QString &copies)
{
    const QByteArray transmission = m_pending + line(QStringLiteral("PRINT %1,%2").arg(sets, copies));
    // The buffer is cleared before the write, so a label that failed to send is not sent again
    // with the next one.
    m_pending.clear();
    if (!m_port.write(transmission)) {
        m_error = m_port.errorString();
        return 0;
    }
    return 1;
}

int TsplLabelPrinter::closeport()
{
    // Commands not yet printed are dropped on close.
    m_pending.clear();
    if (!m_port.close()) {
        m_error = m_port.errorString();
        return 0;
    }
    return 1;
}

} // namespace platform
