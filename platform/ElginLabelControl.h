#pragma once

#include "PortConnection.h"
#include "TBPLBOCX.h"

#include <QByteArray>

namespace platform {

// Data in double quotes as EPL and PPLB take it: a quote or a backslash inside is escaped
// by a backslash.
QString eplQuoted(QString text);

// The label driver control writing the Elgin L42's language (PPLB, EPL compatible) to the
// port of an installed printer. Each emitted label goes to the port as one transmission:
// the job's setup, the label, its print command.
class ElginLabelControl : public TBPLBOCX {
public:
    int DriverPortCount(const QString &driverName) override;
    QString DriverPortInfo(const QString &driverName) override;
    int ConnectPort(const QString &port) override;
    int SetupLabel(int handle, int width, int height, int darknessPercent, int speed, int mediaType) override;
    int StartJob(int handle) override;
    int StartLabel(int handle) override;
    int PrintText(int handle, const QString &text, int x, int y, int rotation, const QString &font, int horizontalFactor,
                  int verticalFactor, int reverse) override;
    int PrintBarcode(int handle, const QString &data, int x, int y, int rotation, const QString &type, int narrowBar,
                     int wideBar, int height, int humanReadable) override;
    int EmitLabel(int handle, int copies, int copiesOfEach) override;
    int EndJob(int handle) override;
    QString errorString() const override { return m_error; }

private:
    bool checkHandle(int handle);

    PortConnection m_port;
    int m_handle = -1;
    QByteArray m_setup;
    QByteArray m_label;
    QString m_error;
};

} // namespace platform
