#pragma once

#include <QByteArray>
#include <QString>

// The Argox OS-214 plus library (PPLA): the functions the terminal calls, with the
// library's argument order. A_CreatePrn gives 0 when opened and above 0 on failure;
// A_Print_Out gives 0 when the printer took the label; errorString() tells why not.
namespace platform {

class WINPPLA {
public:
    virtual ~WINPPLA() = default;

    virtual int A_Get_DLL_Version(int nShowMessage) = 0;
    // Above 0 when a USB printer is present.
    virtual int A_GetUSBBufferLen() = 0;
    virtual int A_EnumUSB(QByteArray &buffer) = 0;
    // The name and the device path of the nth USB printer (from 1); the lengths are in and out.
    virtual int A_GetUSBDeviceInfo(int nPort, QByteArray &name, int &nameLength, QByteArray &path, int &pathLength) = 0;
    // Selection 12: a USB device path; 0: a file.
    virtual int A_CreatePrn(int selection, const QString &fileName) = 0;
    virtual int A_Set_DebugDialog(int nEnable) = 0;
    virtual int A_Set_Unit(char unit) = 0;
    virtual int A_Set_Syssetting(int transfer, int cutPeel, int length, int zero, int pause) = 0;
    virtual int A_Set_Darkness(int heat) = 0;
    virtual int A_Del_Graphic(int memoryModule, const QString &graphicName) = 0;
    virtual int A_Clear_Memory() = 0;
    virtual int A_WriteData(int immediate, const QByteArray &data, int length) = 0;
    virtual int A_Prn_Text(int x, int y, int orientation, int font, int type, int horizontalFactor, int verticalFactor,
                           char mode, int numeric, const QString &data) = 0;
    virtual int A_Prn_Barcode(int x, int y, int orientation, char type, int narrow, int wide, int height, char mode,
                              int numeric, const QString &data) = 0;
    virtual int A_Print_Out(int width, int height, int copies, int amount) = 0;
    virtual void A_ClosePrn() = 0;

    virtual QString errorString() const = 0;
};

} // namespace platform
