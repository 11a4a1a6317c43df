#include "PplaLabelPrinter.h"

#include "Windows1252.h"

namespace platform {
namespace {

const QByteArray kStx("\x02");

// A digit 0-9, then the letters A-Z for 10-35, as PPLA writes a one-character size.
QChar sizeCharacter(int value)
{
    const int bounded = qBound(0, value, 35);
    return bounded < 10 ? QChar(u'0' + bounded) : QChar(u'A' + bounded - 10);
}

QString fourDigits(int value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); }

} // namespace

int PplaLabelPrinter::A_Get_DLL_Version(int) { return 100; }

int PplaLabelPrinter::A_GetUSBBufferLen()
{
    QByteArray names;
    A_EnumUSB(names);
    return int(names.size());
}

int PplaLabelPrinter::A_EnumUSB(QByteArray &buffer)
{
    buffer = usbPrinterPorts().join(QLatin1Char('\n')).toLocal8Bit();
    return 0;
}

int PplaLabelPrinter::A_GetUSBDeviceInfo(int nPort, QByteArray &name, int &nameLength, QByteArray &path, int &pathLength)
{
    const QStringList ports = usbPrinterPorts();
    if (nPort < 1 || nPort > ports.size())
        return 1;
    name = ports.at(nPort - 1).toLocal8Bit().left(nameLength);
    path = resolvePort(ports.at(nPort - 1)).target.toLocal8Bit().left(pathLength);
    nameLength = int(name.size());
    pathLength = int(path.size());
    return 0;
}

int PplaLabelPrinter::A_CreatePrn(int, const QString &fileName)
{
    m_front.clear();
    m_system.clear();
    m_label.clear();
    m_darkness = -1;
    if (!m_port.open(fileName)) {
        m_error = m_port.errorString();
        return 1;
    }
    return 0;
}

// The terminal shows its own messages; the library's dialogs write nothing to the printer.
int PplaLabelPrinter::A_Set_DebugDialog(int) { return 0; }

int PplaLabelPrinter::A_Set_Unit(char unit)
{
    // <STX>m metric (0.1 mm), <STX>n imperial (0.01 inch).
    m_system += kStx + unit + '\r';
    return 0;
}

// Transfer 1 is direct thermal, the printer's own media; cut/peel, form length, zero style
// and pause at 0 keep the printer's settings, so nothing needs writing.
int PplaLabelPrinter::A_Set_Syssetting(int, int, int, int, int) { return 0; }

int PplaLabelPrinter::A_Set_Darkness(int heat)
{
    m_darkness = qBound(0, heat, 20); // H00-H20 in the label format
    return 0;
}

int PplaLabelPrinter::A_Del_Graphic(int memoryModule, const QString &graphicName)
{
    // <STX>x, the module (1 is A, the RAM), G for graphics, then the name ("*": all of them).
    m_system += kStx + 'x' + char('A' + qBound(0, memoryModule - 1, 25)) + 'G' + toWindows1252(graphicName) + '\r';
    return 0;
}

int PplaLabelPrinter::A_Clear_Memory()
{
    m_system += kStx + "Q\r"; // clears every buffer of the printer
    return 0;
}

int PplaLabelPrinter::A_WriteData(int immediate, const QByteArray &data, int length)
{
    // Immediate data goes ahead of everything else; the rest stays in place in the format.
    (immediate ? m_front : m_label) += data.left(length);
    return 0;
}

int PplaLabelPrinter::A_Prn_Text(int x, int y, int orientation, int font, int type, int horizontalFactor, int verticalFactor,
                                 char mode, int, const QString &data)
{
    if (mode != 'N') {
        m_error = QStringLiteral("modo de texto '%1' não suportado").arg(QLatin1Char(mode));
        return 1;
    }
    // Orientation, font, width and height factors, three-digit size (used by the scalable
    // font), row, column, data. The numeric argument is the library's serial numbering,
    // which a fixed text does not use.
    m_label += toWindows1252(QStringLiteral("%1%2%3%4%5%6%7%8")
                                 .arg(orientation)
                                 .arg(sizeCharacter(font))
                                 .arg(sizeCharacter(horizontalFactor))
                                 .arg(sizeCharacter(verticalFactor))
                                 .arg(type, 3, 10, QLatin1Char('0'))
                                 .arg(fourDigits(y), fourDigits(x), data))
        + '\r';
    return 0;
}

int PplaLabelPrinter::A_Prn_Barcode(int x, int y, int orientation, char type, int narrow, int wide, int height, char mode,
                                    int, const QString &data)
{
    // An upper-case type prints the code under the bars (mode B), lower case does not.
    const QChar barcodeType = mode == 'B' ? QChar::fromLatin1(type).toUpper() : QChar::fromLatin1(type).toLower();
    m_label += toWindows1252(QStringLiteral("%1%2%3%4%5%6%7%8")
                                 .arg(orientation)
                                 .arg(barcodeType)
                                 .arg(sizeCharacter(wide))
                                 .arg(sizeCharacter(narrow))
                                 .arg(height, 3, 10, QLatin1Char('0'))
                                 .arg(fourDigits(y), fourDigits(x), data))
        + '\r';
    return 0;
}

int PplaLabelPrinter::A_Print_Out(int width, int height, int copies, int amount)
{
    // <STX>L starts the format; D: dot width and height; H: heat; Q: quantity; E prints.
    QByteArray transmission = m_front + m_system + kStx + "L\r";
    transmission += QStringLiteral("D%1%2\r").arg(sizeCharacter(width)).arg(sizeCharacter(height)).toLatin1();
    if (m_darkness >= 0)
        transmission += QStringLiteral("H%1\r").arg(m_darkness, 2, 10, QLatin1Char('0')).toLatin1();
    transmission += m_label;
    transmission += QStringLiteral("Q%1\rE\r").arg(qMax(1, copies * amount), 4, 10, QLatin1Char('0')).toLatin1();
    m_front.clear();
    m_system.clear();
    m_label.clear();
    if (!m_port.write(transmission)) {
        m_error = m_port.errorString();
        return 1;
    }
    return 0;
}

void PplaLabelPrinter::A_ClosePrn()
{
    if (!m_port.close())
        m_error = m_port.errorString();
}

} // namespace platform
