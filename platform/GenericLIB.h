#pragma once

#include <QString>

// The Bematech LB-1000 library: the eight functions the terminal calls, texts as the library
// takes them. openport and printlabel give 1 when done and 0 on failure, told by errorString().
namespace platform {

class GenericLIB {
public:
    virtual ~GenericLIB() = default;

    virtual int openport(const QString &printer) = 0;
    virtual int setup(const QString &width, const QString &height, const QString &speed, const QString &density,
                      const QString &sensor, const QString &vertical, const QString &offset) = 0;
    virtual int sendcommand(const QString &command) = 0;
    virtual int clearbuffer() = 0;
    virtual int windowsfont(int x, int y, int fontHeight, int rotation, int fontStyle, int underline, const QString &faceName,
                            const QString &content) = 0;
    virtual int barcode(const QString &x, const QString &y, const QString &type, const QString &height,
                        const QString &readable, const QString &rotation, const QString &narrow, const QString &wide,
                        const QString &code) = 0;
    virtual int printlabel(const QString &sets, const QString &copies) = 0;
    virtual int closeport() = 0;

    virtual QString errorString() const = 0;
};

} // namespace platform
