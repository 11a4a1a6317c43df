#include "RecordingMakers.h"

int RecordingElginControl::DriverPortCount(const QString &driverName)
{
    calls.append(QStringLiteral("DriverPortCount %1").arg(driverName));
    // Returns portCount as the test set it, so the test decides how many ports the driver seems to
    // have.
    return portCount;
}

QString RecordingElginControl::DriverPortInfo(const QString &driverName)
{
    calls.append(QStringLiteral("DriverPortInfo %1").arg(driverName));
    // Returns portInfo unchanged, whatever driver name is asked for.
    return portInfo;
}

int RecordingElginControl::ConnectPort(const QString &port)
{
    calls.append(QStringLiteral("ConnectPort [%1]").arg(port));
    // Every connection gets handle 7, so tests can check that later calls pass that same handle
    // on.
    return 7;
}

int RecordingElginControl::SetupLabel(int handle, int width, int height, int darknessPercent, int speed, int mediaType)
{
    // Arguments are recorded in call order. Like every other Elgin call here except EmitLabel, it
    // reports success with 0.
    calls.append(QStringLiteral("SetupLabel %1 %2 %3 %4 %5 %6").arg(handle).arg(width).arg(height).arg(darknessPercent).arg(speed).arg(mediaType));
    return 0;
}

int RecordingElginControl::StartJob(int handle)
{
    calls.append(QStringLiteral("StartJob %1").arg(handle));
    return 0;
}

int RecordingElginControl::StartLabel(int handle)
{
    calls.append(QStringLiteral("StartLabel %1").arg(handle));
    return 0;
}

int RecordingElginControl::PrintText(int handle, const QString &text, int x, int y, int rotation, const QString &font,
                                     int horizontalFactor, int verticalFactor, int reverse)
{
    // The text sits in brackets so leading and trailing spaces stay visible in the recorded line.
    calls.append(QStringLiteral("PrintText %1 [%2] %3 %4 %5 %6 %7 %8 %9")
                     .arg(handle).arg(text).arg(x).arg(y).arg(rotation).arg(font).arg(horizontalFactor).arg(verticalFactor).arg(reverse));
    return 0;
}

int RecordingElginControl::PrintBarcode(int handle, const QString &data, int x, int y, int rotation, const QString &type,
                                        int narrowBar, int wideBar, int height, int humanReadable)
{
    // Ten placeholders are filled in argument order. Chained arg always replaces the lowest one
    // left, so %1 never takes the place of %10.
    calls.append(QStringLiteral("PrintBarcode %1 [%2] %3 %4 %5 %6 %7 %8 %9 %10")
                     .arg(handle).arg(data).arg(x).arg(y).arg(rotation).arg(type).arg(narrowBar).arg(wideBar).arg(height).arg(humanReadable));
    return 0;
}

int RecordingElginControl::EmitLabel(int handle, int copies, int copiesOfEach)
{
    calls.append(QStringLiteral("EmitLabel %1 %2 %3").arg(handle).arg(copies).arg(copiesOfEach));
    // Counts emits from 1. The call whose number equals failingEmit returns -1 and the rest return
    // 0, e.g. failingEmit 3 fails only the third call.
    return ++m_emitted == failingEmit ? -1 : 0;
}

int RecordingElginControl::EndJob(int handle)
{
    calls.append(QStringLiteral("EndJob %1").arg(handle));
    return 0;
}

int RecordingGenericLib::openport(const QString &printer)
{
    calls.append(QStringLiteral("openport %1").arg(printer));
    // Returns 0 when openFails is set and 1 otherwise.
    return openFails ? 0 : 1;
}

int RecordingGenericLib::setup(const QString &width, const QString &height, const QString &speed, const QString &density,
                               const QString &sensor, const QString &vertical, const QString &offset)
{
    // The fields are joined with single spaces, so an empty field shows as two spaces in a row.
    calls.append(QStringList{QStringLiteral("setup"), width, height, speed, density, sensor, vertical, offset}.join(QLatin1Char(' ')));
    return 1;
}

int RecordingGenericLib::sendcommand(const QString &command)
{
    calls.append(QStringLiteral("sendcommand [%1]").arg(command));
    return 1;
}

int RecordingGenericLib::clearbuffer()
{
    calls.append(QStringLiteral("clearbuffer"));
    return 1;
}

int RecordingGenericLib::windowsfont(int x, int y, int fontHeight, int rotation, int fontStyle, int underline,
                                     const QString &faceName, const QString &content)
{
    // The two-argument arg fills %7 and %8 in one pass, so a % sequence inside faceName is never
    // read as a placeholder for content.
    calls.append(QStringLiteral("windowsfont %1 %2 %3 %4 %5 %6 %7 [%8]")
                     .arg(x).arg(y).arg(fontHeight).arg(rotation).arg(fontStyle).arg(underline).arg(faceName, content));
    return 1;
}

int RecordingGenericLib::barcode(const QString &x, const QString &y, const QString &type, const QString &height,
                                 const QString &readable, const QString &rotation, const QString &narrow, const QString &wide,
                                 const QString &code)
{
    // Only the code is bracketed; the other fields are joined as given.
    calls.append(QStringList{QStringLiteral("barcode"), x, y, type, height, readable, rotation, narrow, wide, QLatin1Char('[') + code + QLatin1Char(']')}
                     .join(QLatin1Char(' ')));
    return 1;
}

int RecordingGenericLib::printlabel(const QString &sets, const QString &copies)
{
    // One pass fills both fields, for the same reason as in windowsfont.
    calls.append(QStringLiteral("printlabel %1 %2").arg(sets, copies));
    return 1;
}

int RecordingGenericLib::closeport()
{
    calls.append(QStringLiteral("closeport"));
    return 1;
}

int RecordingArgox::A_Get_DLL_Version(int nShowMessage)
{
    calls.append(QStringLiteral("A_Get_DLL_Version %1").arg(nShowMessage));
    // Always reports version 100, whatever nShowMessage is.
    return 100;
}

int RecordingArgox::A_GetUSBBufferLen()
{
    calls.append(QStringLiteral("A_GetUSBBufferLen"));
    // Gives 0 when usbDevicePath is empty and 20 otherwise.
    return usbDevicePath.isEmpty() ? 0 : 20;
}

int RecordingArgox::A_EnumUSB(QByteArray &)
{
    calls.append(QStringLiteral("A_EnumUSB"));
    // The buffer argument is left untouched.
    return 0;
}

int RecordingArgox::A_GetUSBDeviceInfo(int nPort, QByteArray &name, int &nameLength, QByteArray &path, int &pathLength)
{
    // Records nameLength and pathLength as passed in and leaves them unchanged. name is set to
    // "Argox" and path to usbDevicePath in the local 8-bit encoding.
    calls.append(QStringLiteral("A_GetUSBDeviceInfo %1 %2 %3").arg(nPort).arg(nameLength).arg(pathLength));
    name = "Argox";
    path = usbDevicePath.toLocal8Bit();
    return 0;
}

int RecordingArgox::A_CreatePrn(int selection, const QString &fileName)
{
    calls.append(QStringLiteral("A_CreatePrn %1 %2").arg(selection).arg(fileName));
    // Works like failingEmit: the nth A_CreatePrn returns 1 and every other call returns 0.
    return ++m_created == failingCreate ? 1 : 0;
}

int RecordingArgox::A_Set_DebugDialog(int nEnable)
{
    calls.append(QStringLiteral("A_Set_DebugDialog %1").arg(nEnable));
    return 0;
}

int RecordingArgox::A_Set_Unit(char unit)
{
    // A char is written as one Latin-1 character, so unit 'm' records "A_Set_Unit m".
    calls.append(QStringLiteral("A_Set_Unit %1").arg(QLatin1Char(unit)));
    return 0;
}

int RecordingArgox::A_Set_Syssetting(int transfer, int cutPeel, int length, int zero, int pause)
{
    calls.append(QStringLiteral("A_Set_Syssetting %1 %2 %3 %4 %5").arg(transfer).arg(cutPeel).arg(length).arg(zero).arg(pause));
    return 0;
}

int RecordingArgox::A_Set_Darkness(int heat)
{
    calls.append(QStringLiteral("A_Set_Darkness %1").arg(heat));
    return 0;
}

int RecordingArgox::A_Del_Graphic(int memoryModule, const QString &graphicName)
{
    calls.append(QStringLiteral("A_Del_Graphic %1 %2").arg(memoryModule).arg(graphicName));
    return 0;
}

int RecordingArgox::A_Clear_Memory()
{
    calls.append(QStringLiteral("A_Clear_Memory"));
    return 0;
}

int RecordingArgox::A_WriteData(int immediate, const QByteArray &data, int length)
{
    // CR and LF become <CR> and <LF>, so each command stays on one recorded line. length is
    // recorded as passed, not checked against the data.
    const QString visible = QString::fromLatin1(data).replace(QStringLiteral("\r"), QStringLiteral("<CR>")).replace(QStringLiteral("\n"), QStringLiteral("<LF>"));
    calls.append(QStringLiteral("A_WriteData ") + QString::number(immediate) + QStringLiteral(" [") + visible + QStringLiteral("] ")
                 + QString::number(length));
    return 0;
}

int RecordingArgox::A_Prn_Text(int x, int y, int orientation, int font, int type, int horizontalFactor, int verticalFactor,
                               char mode, int numeric, const QString &data)
{
    // mode is written as a character and numeric as a number; the data sits in brackets.
    calls.append(QStringLiteral("A_Prn_Text %1 %2 %3 %4 %5 %6 %7 %8 %9 [%10]")
                     .arg(x).arg(y).arg(orientation).arg(font).arg(type).arg(horizontalFactor).arg(verticalFactor)
                     .arg(QLatin1Char(mode)).arg(numeric).arg(data));
    return 0;
}

int RecordingArgox::A_Prn_Barcode(int x, int y, int orientation, char type, int narrow, int wide, int height, char mode,
                                  int numeric, const QString &data)
{
    // type and mode are single characters, written as such.
    calls.append(QStringLiteral("A_Prn_Barcode %1 %2 %3 %4 %5 %6 %7 %8 %9 [%10]")
                     .arg(x).arg(y).arg(orientation).arg(QLatin1Char(type)).arg(narrow).arg(wide).arg(height)
                     .arg(QLatin1Char(mode)).arg(numeric).arg(data));
    return 0;
}

int RecordingArgox::A_Print_Out(int width, int height, int copies, int amount)
{
    // All four values are recorded as given.
    calls.append(QStringLiteral("A_Print_Out %1 %2 %3 %4").arg(width).arg(height).arg(copies).arg(amount));
    return 0;
}

// Nothing is returned; the call is only recorded.
void RecordingArgox::A_ClosePrn() { calls.append(QStringLiteral("A_ClosePrn")); }
