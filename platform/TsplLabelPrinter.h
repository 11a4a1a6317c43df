#pragma once

#include "GenericLIB.h"
#include "PortConnection.h"

#include <QByteArray>
#include <QImage>

namespace platform {

// GenericLIB writing TSPL. "usb" is the first USB printer of the system (overridable as
// every port). Commands gather until printlabel, which sends them and the print command as
// one transmission.
class TsplLabelPrinter : public GenericLIB {
public:
    int openport(const QString &printer) override;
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
    QString errorString() const override { return m_error; }

    // The text as windowsfont draws it: black on white, fontHeight dots high. The TrueType
    // face "arial" is drawn with its metric twin Liberation Sans.
    static QImage drawText(int fontHeight, int fontStyle, int underline, const QString &faceName, const QString &content);

private:
    PortConnection m_port;
    QByteArray m_pending;
    QString m_error;
};

} // namespace platform
