/*
 * Turns captured printer streams back into a flat list of ReadElement records, so tests can
 * compare what a label writer drew. readPplb and readPpla split the stream into lines and keep
 * only the lines that match their regular expressions. readTspl walks the stream by CR LF
 * positions itself, because a BITMAP command carries raw bytes whose length is given only by its
 * header. PPLB and PPLA lines are decoded as Windows-1252 and TSPL lines as Latin-1. zintThenZbar
 * stands apart from the readers: it draws data with the zint tool into a temporary PNG and decodes
 * the PNG again with zbarimg.
 */
#include "LabelStreamReader.h"

#include "platform/Windows1252.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString unescaped(QString text)
{
    return text.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

// Reads one size character as a base-36 digit: '0'–'9' give 0–9, 'A' gives 10, 'B' gives 11, and
// so on. The PPLA regex allows only digits and capitals here.
int sizeValue(QChar ch) { return ch.isDigit() ? ch.digitValue() : ch.toLatin1() - 'A' + 10; }

} // namespace

// The compact form tests compare against, with x and y first. A text element at 10,20 with font "3
// 2x2" and data "Hi" gives "T 10,20 3 2x2 [Hi]". The two-argument arg fills %3 and %4 in one pass.
QString ReadElement::describe() const
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("T %1,%2 %3 [%4]").arg(x).arg(y).arg(font, data);
    case Kind::Barcode:
        return QStringLiteral("B %1,%2 %3 [%4]").arg(x).arg(y).arg(type, data);
    case Kind::Bitmap:
        return QStringLiteral("I %1,%2 %3").arg(x).arg(y).arg(font);
    }
    // Reached only when kind holds a value outside the three enumerators.
    return {};
}

// Splits on LF and drops one trailing CR from each line, so both LF and CR LF streams work. Lines
// other than matching A and B commands are ignored.
QList<ReadElement> readPplb(const QByteArray &stream)
{
    // A text line has x, y, a number, font, two factors, N or R, and then quoted data. The font
    // field becomes "font HxV", so A10,20,0,3,2,2,N,"Hi" gives font "3 2x2".
    static const QRegularExpression text(QStringLiteral("^A(\\d+),(\\d+),(\\d+),([^,]+),(\\d+),(\\d+),([NR]),\"(.*)\"$"));
    static const QRegularExpression barcode(QStringLiteral("^B(\\d+),(\\d+),(\\d+),([^,]+),(\\d+),(\\d+),(\\d+),([BN]),\"(.*)\"$"));
    QList<ReadElement> elements;
    for (const QByteArray &line : stream.split('\n')) {
        // The line is decoded before matching, so accented characters in the data survive into the
        // element.
        const QString command = platform::fromWindows1252(line.endsWith('\r') ? line.chopped(1) : line);
        if (const auto match = text.match(command); match.hasMatch()) {
            elements.append({ReadElement::Kind::Text, match.captured(1).toInt(), match.captured(2).toInt(),
                             QStringLiteral("%1 %2x%3").arg(match.captured(4), match.captured(5), match.captured(6)), {},
                             unescaped(match.captured(8)), {}});
        } else if (const auto bars = barcode.match(command); bars.hasMatch()) {
            // For a barcode, font stays empty, type is the fourth field and data is the ninth
            // field with its escapes undone.
            elements.append({ReadElement::Kind::Barcode, bars.captured(1).toInt(), bars.captured(2).toInt(), {}, bars.captured(4),
                             unescaped(bars.captured(9)), {}});
        }
    }
    return elements;
}

// Advances `at` from one CR LF to the next instead of splitting the stream, because a bitmap
// payload may itself hold CR LF bytes.
QList<ReadElement> readTspl(const QByteArray &stream)
{
    // Only x, y, the quoted type (third field) and the quoted data (ninth field) are kept. This
    // data is not unescaped.
    static const QRegularExpression barcode(QStringLiteral("^BARCODE (\\d+),(\\d+),\"([^\"]*)\",(\\d+),(\\d),(\\d+),(\\d+),(\\d+),\"(.*)\"$"));
    // Matches only the BITMAP header, up to the comma before the raw bytes: x, y, width in bytes,
    // height in rows and one digit.
    static const QRegularExpression bitmapHead(QStringLiteral("^BITMAP (\\d+),(\\d+),(\\d+),(\\d+),(\\d),"));
    QList<ReadElement> elements;
    qsizetype at = 0;
    while (at < stream.size()) {
        const qsizetype end = stream.indexOf("\r\n", at);
        const QByteArray rest = stream.mid(at, end < 0 ? -1 : end - at);
        // Only the first 64 bytes are converted for the header test, so a long binary payload is
        // never turned into a string.
        if (const auto head = bitmapHead.match(QString::fromLatin1(rest.left(64))); head.hasMatch()) {
            // The bitmap's bytes may hold CR LF: its size says where it ends.
            const int widthBytes = head.captured(3).toInt();
            const int height = head.captured(4).toInt();
            // The payload is exactly widthBytes × height bytes after the header, e.g. 3 × 10 = 30
            // bytes. mid returns fewer bytes if the stream ends early.
            const QByteArray data = stream.mid(at + head.capturedLength(), qsizetype(widthBytes) * height);
            // Each byte holds eight dots, so 3 bytes per row give an image 24 pixels wide.
            QImage image(widthBytes * 8, height, QImage::Format_RGB32);
            image.fill(Qt::white);
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < widthBytes * 8; ++column) {
                    // The most significant bit is the leftmost dot. A cleared bit is painted black
                    // and a set bit stays white.
                    if (!(uchar(data.at(row * widthBytes + column / 8)) & (0x80 >> (column % 8))))
                        image.setPixel(column, row, qRgb(0, 0, 0));
                }
            }
            // font carries the pixel size, e.g. "24x10" for 3 bytes by 10 rows.
            elements.append({ReadElement::Kind::Bitmap, head.captured(1).toInt(), head.captured(2).toInt(),
                             QStringLiteral("%1x%2").arg(widthBytes * 8).arg(height), {}, {}, image});
            // Jumps past the header, the payload and the two CR LF bytes that follow the payload,
            // then resumes line scanning.
            at += head.capturedLength() + data.size() + 2;
            continue;
        }
        if (const auto match = barcode.match(QString::fromLatin1(rest)); match.hasMatch())
            elements.append({ReadElement::Kind::Barcode, match.captured(1).toInt(), match.captured(2).toInt(), {}, match.captured(3),
                             match.captured(9), {}});
        // With no further CR LF, the rest of the stream was the last line, so the loop ends.
        at = end < 0 ? stream.size() : end + 2;
    }
    return elements;
}

// Records count only inside a label format. A line ending in STX L opens the format and a line
// that is exactly "E" closes it, so records before or after a format are skipped.
QList<ReadElement> readPpla(const QByteArray &stream)
{
    // Rotation, font (digit) or barcode type (letter), two size characters, three digits,
    // row, column, data.
    static const QRegularExpression record(QStringLiteral("^([1-4])([0-9A-Za-z])([0-9A-Z])([0-9A-Z])(\\d{3})(\\d{4})(\\d{4})(.*)$"));
    QList<ReadElement> elements;
    bool inFormat = false;
    // PPLA records end in CR, so the stream is split there and any LF is left at the start of the
    // next piece.
    for (QByteArray line : stream.split('\r')) {
        // A line feed between records is skipped, as the printer skips it.
        if (line.startsWith('\n'))
            line.remove(0, 1);
        // Tested with endsWith, so a line with other bytes before STX L still opens a format.
        if (line.endsWith("\x02L")) {
            inFormat = true;
            continue;
        }
        if (line == "E") {
            inFormat = false;
            continue;
        }
        const auto match = record.match(platform::fromWindows1252(line));
        if (!inFormat || !match.hasMatch())
            continue;
        // The second character decides the element: a digit is a font and gives a text element, a
        // letter is a barcode type.
        const QChar kind = match.captured(2).front();
        if (kind.isDigit()) {
            // x is the column (group 7) and y the row (group 6). For example "132B00000200015Hi"
            // is text at 15,20 with font "3 2x11" and data "Hi". PPLA data is taken as written,
            // with no unescaping.
            elements.append({ReadElement::Kind::Text, match.captured(7).toInt(), match.captured(6).toInt(),
                             QStringLiteral("%1 %2x%3").arg(kind).arg(sizeValue(match.captured(3).front())).arg(sizeValue(match.captured(4).front())),
                             {}, match.captured(8), {}});
        } else {
            // For a barcode, the three-digit field goes into font and the type letter into type.
            elements.append({ReadElement::Kind::Barcode, match.captured(7).toInt(), match.captured(6).toInt(), match.captured(5),
                             match.captured(2), match.captured(8), {}});
        }
    }
    return elements;
}

// Returns empty when zint fails, exits non-zero or runs past 30 s, and when zbarimg does not
// finish in 30 s. The PNG sits in a QTemporaryDir, which is deleted when the function returns.
QString zintThenZbar(int symbology, const QString &data)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("code.png"));
    QProcess zint;
    zint.start(QStringLiteral("zint"), {QStringLiteral("-b"), QString::number(symbology), QStringLiteral("--scale=2"),
                                        QStringLiteral("-o"), png, QStringLiteral("-d"), data});
    if (!zint.waitForFinished(30000) || zint.exitCode() != 0)
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
    if (!zbar.waitForFinished(30000))
        return {};
    // -q keeps zbarimg to its decoded lines, so nothing found gives an empty string after
    // trimming.
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}
