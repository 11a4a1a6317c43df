#pragma once

#include "PortResolver.h"

#include <QByteArray>
#include <QString>

// A connection to a printer destination as the settings name it ("LPT1", "USB:lp0",
// "RAW:<printer>", a path): a device or file written directly, or a raw job of the
// system's print service (CUPS) for an installed printer. Every failure, a write that
// makes no progress included, is reported with the system's reason.
namespace platform {

class PortConnection {
public:
    PortConnection() = default;
    PortConnection(const PortConnection &) = delete;
    PortConnection &operator=(const PortConnection &) = delete;
    ~PortConnection();

    bool open(const QString &port);
    bool isOpen() const { return m_fd >= 0 || m_queueOpen; }
    // All the bytes, or false. Each write to a printer queue is one raw job of its own,
    // submitted whole, so a writer sends a whole label (or job) in one write.
    bool write(const QByteArray &bytes);
    bool close();
    void abandon();

    QString errorString() const { return m_error; }

private:
    bool fail(const QString &reason);
    bool submitJob(const QByteArray &bytes);

    ResolvedPort m_port;
    int m_fd = -1;
    bool m_queueOpen = false;
    QString m_error;
};

// Opens the port, writes the bytes and closes it; false with the reason on any failure.
bool sendToPort(const QString &port, const QByteArray &bytes, QString *error);

} // namespace platform
