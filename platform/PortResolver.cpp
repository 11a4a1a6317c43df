/*
 * Maps the port names used in settings to a ResolvedPort. An environment override is checked
 * first, then the fixed forms in order. Anything left over is treated as a path and looked up by
 * findPath. usbPrinterPorts and rawPrinterPorts list names that resolvePort accepts back.
 */
#include "PortResolver.h"

#include "FilePaths.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace platform {
namespace {

const QString kUsb = QStringLiteral("USB:");
const QString kRaw = QStringLiteral("RAW:");
const QString kUsbPrinterFolder = QStringLiteral("/dev/usb");

// "COM3" -> 3; 0 when the name is not of that form.
int numbered(const QString &name, const QString &prefix)
{
    // For example, " com3 " becomes "COM3", which matches as COM and 3. "COM0" and "COM03" do not
    // match because the first digit must be 1-9, so a result of 0 always means no match.
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)([1-9][0-9]*)$"));
    const auto match = pattern.match(name.trimmed().toUpper());
    if (!match.hasMatch() || match.captured(1) != prefix)
        return 0;
    return match.captured(2).toInt();
}

// Settings are upper-cased when read, and this system's names are not: an existing device
// or file is found whatever the case of its name.
ResolvedPort existing(const QString &path)
{
    // When findPath returns empty, the path is used as given, so a later open reports that path.
    const QString found = findPath(path);
    return {ResolvedPort::Kind::Path, found.isEmpty() ? path : found};
}

} // namespace

QString portOverrideVariable(const QString &name)
{
    // Only ASCII A-Z and 0-9 are kept: for example, an upper-cased "Ç" becomes "_".
    QString variable = name.trimmed().toUpper();
    for (QChar &ch : variable) {
        if (!(ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) && !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            ch = QLatin1Char('_');
    }
    return QStringLiteral("CONSULTA_PORTA_") + variable;
}

ResolvedPort resolvePort(const QString &name)
{
    // The override is read before any parsing and always yields a Path used exactly as written, so
    // it can point a name at a device or file but never at a queue.
    const QString overridden = qEnvironmentVariable(portOverrideVariable(name).toLatin1().constData());
    if (!overridden.isEmpty())
        return {ResolvedPort::Kind::Path, overridden};

    const QString trimmed = name.trimmed();
    // COM3 resolves to /dev/ttyS2 and LPT1 to /dev/lp0.
    if (const int com = numbered(trimmed, QStringLiteral("COM")))
        return {ResolvedPort::Kind::Path, QStringLiteral("/dev/ttyS%1").arg(com - 1)};
    if (const int lpt = numbered(trimmed, QStringLiteral("LPT")))
        return {ResolvedPort::Kind::Path, QStringLiteral("/dev/lp%1").arg(lpt - 1)};
    if (trimmed.startsWith(kUsb, Qt::CaseInsensitive)) {
        const QString device = trimmed.mid(kUsb.size());
        // "USB:lp0" becomes /dev/usb/lp0; a name containing "/" is kept as it stands.
        return existing(device.contains(QLatin1Char('/')) ? device : kUsbPrinterFolder + QLatin1Char('/') + device);
    }
    if (trimmed.startsWith(kRaw, Qt::CaseInsensitive))
        return {ResolvedPort::Kind::PrinterQueue, trimmed.mid(kRaw.size())};
    if (trimmed.compare(QLatin1String("USB"), Qt::CaseInsensitive) == 0) {
        const QStringList devices = usbPrinterPorts();
        // The argument always starts with "USB:", so the recursion ends in the branch above. Its
        // own override variable, such as CONSULTA_PORTA_USB_LP0, is honoured too.
        return resolvePort(devices.isEmpty() ? QStringLiteral("USB:lp0") : devices.first());
    }
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/](.*)$"));
    if (const auto match = drivePath.match(trimmed); match.hasMatch())
        return existing(QDir::home().filePath(QString(match.captured(1)).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    return existing(trimmed);
}

QStringList usbPrinterPorts()
{
    QStringList ports;
    // QDir::System is needed because device nodes are not regular files.
    const QStringList devices = QDir(kUsbPrinterFolder).entryList({QStringLiteral("lp*")}, QDir::System | QDir::Files, QDir::Name);
    for (const QString &device : devices)
        ports.append(kUsb + device);
    return ports;
}

QStringList rawPrinterPorts()
{
    QStringList ports;
    for (const QString &printer : QPrinterInfo::availablePrinterNames())
        ports.append(kRaw + printer);
    return ports;
}

} // namespace platform
