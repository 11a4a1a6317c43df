#pragma once

#include <QString>

// The Elgin label driver control (PPLB): the ten operations the terminal calls, in the
// order of their arguments. A negative result is a failure, told by errorString().
namespace platform {

class TBPLBOCX {
public:
    virtual ~TBPLBOCX() = default;

    // 1 when the installed printer exists, else 0.
    virtual int DriverPortCount(const QString &driverName) = 0;
    // "<port>@<details>": the text before the first "@" is a port the terminal can open.
    virtual QString DriverPortInfo(const QString &driverName) = 0;
    // A handle for the further calls.
    virtual int ConnectPort(const QString &port) = 0;
    virtual int SetupLabel(int handle, int width, int height, int darknessPercent, int speed, int mediaType) = 0;
    virtual int StartJob(int handle) = 0;
    virtual int StartLabel(int handle) = 0;
    virtual int PrintText(int handle, const QString &text, int x, int y, int rotation, const QString &font,
                          int horizontalFactor, int verticalFactor, int reverse) = 0;
    virtual int PrintBarcode(int handle, const QString &data, int x, int y, int rotation, const QString &type, int narrowBar,
                             int wideBar, int height, int humanReadable) = 0;
    virtual int EmitLabel(int handle, int copies, int copiesOfEach) = 0;
    virtual int EndJob(int handle) = 0;

    // Why the last call failed.
    virtual QString errorString() const = 0;
};

} // namespace platform
