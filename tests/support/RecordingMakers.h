/*
 * Declares three recording doubles, one for each maker interface (TBPLBOCX, GenericLIB, WINPPLA).
 * A test builds one, hands it to the code under test, then reads its public calls list. Before the
 * run, a test can set public fields to shape the results or to make one step fail. errorString on
 * each double returns the same fixed text, whichever call failed.
 */
#pragma once

#include "platform/GenericLIB.h"
#include "platform/TBPLBOCX.h"
#include "platform/WINPPLA.h"

#include <QStringList>

// Recording doubles of the makers' label components: each call one line, in order, with
// its arguments; a call can be told to fail.

class RecordingElginControl : public platform::TBPLBOCX {
public:
    // These two port-discovery overrides sit beside the public portCount and portInfo fields
    // below. A test can set those fields before the code under test asks for ports.
    int DriverPortCount(const QString &driverName) override;
    QString DriverPortInfo(const QString &driverName) override;
    int ConnectPort(const QString &port) override;
    int SetupLabel(int handle, int width, int height, int darknessPercent, int speed, int mediaType) override;
    int StartJob(int handle) override;
    int StartLabel(int handle) override;
    // Text and barcode calls take their content, position, rotation and scaling together, so a
    // single recorded line can carry every argument of the element.
    int PrintText(int handle, const QString &text, int x, int y, int rotation, const QString &font, int horizontalFactor,
                  int verticalFactor, int reverse) override;
    int PrintBarcode(int handle, const QString &data, int x, int y, int rotation, const QString &type, int narrowBar,
                     int wideBar, int height, int humanReadable) override;
    int EmitLabel(int handle, int copies, int copiesOfEach) override;
    int EndJob(int handle) override;
    // The text is fixed and does not depend on the failing call, so a test can only check that
    // this message is passed on, not which step produced it.
    QString errorString() const override { return QStringLiteral("porta fora"); }

    // This list is public so a test can compare the recorded lines with the sequence it expects
    // after the run.
    QStringList calls;
    // This field starts at one and portInfo starts empty, until a test changes them.
    int portCount = 1;
    QString portInfo;
    int failingEmit = 0; // the nth EmitLabel fails (from 1); 0: none
private:
    // This private counter starts at zero in every new object, so a fresh double is needed for
    // each test that counts calls.
    int m_emitted = 0;
};

class RecordingGenericLib : public platform::GenericLIB {
public:
    int openport(const QString &printer) override;
    // In this interface, sizes, speeds and positions all travel as strings rather than numbers.
    int setup(const QString &width, const QString &height, const QString &speed, const QString &density,
              const QString &sensor, const QString &vertical, const QString &offset) override;
    int sendcommand(const QString &command) override;
    int clearbuffer() override;
    int windowsfont(int x, int y, int fontHeight, int rotation, int fontStyle, int underline, const QString &faceName,
                    const QString &content) override;
    int barcode(const QString &x, const QString &y, const QString &type, const QString &height, const QString &readable,
                const QString &rotation, const QString &narrow, const QString &wide, const QString &code) override;
    int printlabel(const QString &sets, const QString &copies) override;
    int closeport() override;
    QString errorString() const override { return QStringLiteral("porta fora"); }

    QStringList calls;
    // This is false by default; a test sets it before the run to make opening the port fail.
    bool openFails = false;
};

class RecordingArgox : public platform::WINPPLA {
public:
    int A_Get_DLL_Version(int nShowMessage) override;
    int A_GetUSBBufferLen() override;
    // The buffer, and the name, path and length arguments of the next call, are non-const
    // references, so results come back through them as well as through the return value.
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
    QString errorString() const override { return QStringLiteral("porta fora"); }

    // As with the other doubles, this public list holds what a test inspects after driving the
    // code.
    QStringList calls;
    QString usbDevicePath; // empty: no USB printer
    int failingCreate = 0; // the nth A_CreatePrn fails (from 1); 0: none
private:
    // This is zero for each new object; it is private, so tests cannot change it directly.
    int m_created = 0;
};
