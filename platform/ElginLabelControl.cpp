/*
 * Builds EPL/PPLB command lines for the label printer and writes them to a PortConnection.
 * SetupLabel stores the job's setup, StartLabel starts a fresh label buffer, and PrintText and
 * PrintBarcode append to it. EmitLabel then sends the setup, the label and the print command in
 * one write, so the setup goes with every label. Every call that takes a handle first checks that
 * it is the one from the latest ConnectPort and that the port is open; otherwise it returns -1 and
 * errorString explains why.
 */
#include "ElginLabelControl.h"

#include "Windows1252.h"

#include <QtMath>

#include <cups/cups.h>

namespace platform {
namespace {

// Each command is one Windows-1252 line ended by CR LF.
QByteArray line(const QString &text) { return toWindows1252(text) + "\r\n"; }

} // namespace

// Backslashes are doubled before quotes are escaped, so the backslash added before a quote is not
// doubled again. For example, a"b\c becomes "a\"b\\c".
QString eplQuoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Gives 1 when CUPS knows a destination by that name and 0 otherwise; the destination found is
// freed at once.
int ElginLabelControl::DriverPortCount(const QString &driverName)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, driverName.toLocal8Bit().constData(), nullptr);
    if (!dest)
        return 0;
    cupsFreeDests(1, dest);
    return 1;
}

// Gives "RAW:", the name, "@" and the destination's device-uri; nothing follows "@" when CUPS has
// no such destination.
QString ElginLabelControl::DriverPortInfo(const QString &driverName)
{
    QString info = QStringLiteral("RAW:") + driverName + QLatin1Char('@');
    if (cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, driverName.toLocal8Bit().constData(), nullptr)) {
        info += QString::fromUtf8(cupsGetOption("device-uri", dest->num_options, dest->options));
        cupsFreeDests(1, dest);
    }
    return info;
}

// Each successful connection raises the handle, starting from 0, so a handle from an earlier
// connection fails checkHandle.
int ElginLabelControl::ConnectPort(const QString &port)
{
    // No port yet (no printer configured): a handle all the same, so the screen opens and
    // its panel can name the printer; printing then reports the missing connection.
    if (port.trimmed().isEmpty()) {
        m_port.abandon();
        return ++m_handle;
    }
    if (!m_port.open(port)) {
        m_error = m_port.errorString();
        return -1;
    }
    return ++m_handle;
}

bool ElginLabelControl::checkHandle(int handle)
{
    if (handle >= 0 && handle == m_handle && m_port.isOpen())
        return true;
    m_error = QStringLiteral("a impressora não está conectada");
    return false;
}

// Darkness is scaled from percent to 0-15 and clamped, for example 50 % gives round(7.5) = 8,
// hence D8. A mediaType of 1 gives a 24-dot gap; any other value gives 0.
int ElginLabelControl::SetupLabel(int handle, int width, int height, int darknessPercent, int speed, int mediaType)
{
    if (!checkHandle(handle))
        return -1;
    // q: label width; Q: label length and the gap between labels (24 dots on gap media, 0 on
    // continuous); D: darkness 0-15; S: speed.
    m_setup = line(QStringLiteral("q%1").arg(width)) + line(QStringLiteral("Q%1,%2").arg(height).arg(mediaType == 1 ? 24 : 0))
        + line(QStringLiteral("D%1").arg(qBound(0, qRound(darknessPercent * 15 / 100.0), 15)))
        + line(QStringLiteral("S%1").arg(speed));
    return 0;
}

int ElginLabelControl::StartJob(int handle) { return checkHandle(handle) ? 0 : -1; }

// Any label built but not emitted is dropped here.
int ElginLabelControl::StartLabel(int handle)
{
    if (!checkHandle(handle))
        return -1;
    m_label = line(QStringLiteral("N")); // clears the image buffer
    return 0;
}

// The fields are x, y, rotation, font, the two multipliers, N or R (R for any nonzero reverse) and
// the quoted text.
int ElginLabelControl::PrintText(int handle, const QString &text, int x, int y, int rotation, const QString &font,
                                 int horizontalFactor, int verticalFactor, int reverse)
{
    if (!checkHandle(handle))
        return -1;
    m_label += line(QStringLiteral("A%1,%2,%3,%4,%5,%6,%7,%8")
                        .arg(x).arg(y).arg(rotation).arg(font).arg(horizontalFactor).arg(verticalFactor)
                        .arg(reverse ? QLatin1Char('R') : QLatin1Char('N'))
                        .arg(eplQuoted(text)));
    return 0;
}

// Any nonzero humanReadable gives B, which prints the readable text under the bars; 0 gives N.
int ElginLabelControl::PrintBarcode(int handle, const QString &data, int x, int y, int rotation, const QString &type,
                                    int narrowBar, int wideBar, int height, int humanReadable)
{
    if (!checkHandle(handle))
        return -1;
    m_label += line(QStringLiteral("B%1,%2,%3,%4,%5,%6,%7,%8,%9")
                        .arg(x).arg(y).arg(rotation).arg(type).arg(narrowBar).arg(wideBar).arg(height)
                        .arg(humanReadable ? QLatin1Char('B') : QLatin1Char('N'))
                        .arg(eplQuoted(data)));
    return 0;
}

// A copiesOfEach of 0 or less leaves out the second field. For example, 3 and 0 give P3, while 3
// and 2 give P3,2.
int ElginLabelControl::EmitLabel(int handle, int copies, int copiesOfEach)
{
    if (!checkHandle(handle))
        return -1;
    // P<sets>[,<copies of each>]
    const QString print = copiesOfEach > 0 ? QStringLiteral("P%1,%2").arg(copies).arg(copiesOfEach) : QStringLiteral("P%1").arg(copies);
    const QByteArray transmission = m_setup + m_label + line(print);
    // The label is cleared even when the write fails, so a failed label must be built again; the
    // setup is kept for the next label.
    m_label.clear();
    if (!m_port.write(transmission)) {
        m_error = m_port.errorString();
        return -1;
    }
    return 0;
}

int ElginLabelControl::EndJob(int handle) { return checkHandle(handle) ? 0 : -1; }

} // namespace platform
