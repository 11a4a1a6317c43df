#pragma once

#include "PortConnection.h"
#include "WINPPLA.h"

#include <QByteArray>

namespace platform {

// WINPPLA writing PPLA (Argox's Datamax-compatible language) to a USB printer device or a
// job file. A_Print_Out sends the whole label as one transmission.
class PplaLabelPrinter : public WINPPLA {
public:
    int A_Get_DLL_Version(int nShowMessage) override;
    int A_GetUSBBufferLen() override;
    int A_EnumUSB(QByteArray &buffer) override;
    int A_GetUSBDeviceInfo(int nPort, QByteArray &name, int &nameLength, QByteArray &path, int &pathLength) override;
    int A_CreatePrn(int selection, const QString &fileName) override;
    int A_Set_DebugDialog(int nEnable) override;
    int A_Set_Unit(char unit) override;
    int A_Set_Syssetting(int transfer, int cutPeel, int length, int zero, int pause) override;
    int A_Set_Darkness(int heat) override;
    int A_Del_Graphic(int memoryModule, const QString &graphicName) override;
    int A_Clear_Memory() override;
    int A_WriteData(int immediate, const QByteArray &data, int length) override;
    int A_Prn_Text(int x, int y, int orientation, int font, int type, int horizontalFactor, int verticalFactor, char mode,
                   int numeric, const QString &data) override;
    int A_Prn_Barcode(int x, int y, int orientation, char type, int narrow, int wide, int height, char mode, int numeric,
                      const QString &data) override;
    int A_Print_Out(int width, int height, int copies, int amount) override;
    void A_ClosePrn() override;
    QString errorString() const override { return m_error; }

private:
    PortConnection m_port;
    QByteArray m_front;  // data to send before everything else
    QByteArray m_system; // system commands, before the label
    QByteArray m_label;  // label format records
    int m_darkness = -1;
    QString m_error;
};

} // namespace platform
