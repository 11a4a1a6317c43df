/*
 * Sends bytes to a printer destination that resolvePort has named: a device or file written
 * through a non-blocking descriptor, or an installed print queue that gets one raw CUPS job per
 * write. open resolves and opens the destination, write sends the bytes, and close releases it.
 * fail records the reason and calls abandon, so after any failure the connection is closed and
 * must be opened again. sendToPort runs open, write and close in that order for a one-shot send.
 */
#include "PortConnection.h"

#include <cups/cups.h>

#include <cerrno>
#include <utility>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

// A printer that takes no byte for this long is not printing.
constexpr int kWriteStallMs = 5000;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString cupsError() { return QString::fromUtf8(cupsLastErrorString()); }

} // namespace

PortConnection::~PortConnection() { abandon(); }

bool PortConnection::fail(const QString &reason)
{
    // The reason is stored before abandon runs, and abandon leaves m_error alone, so errorString
    // still tells why the connection closed.
    m_error = reason;
    abandon();
    return false;
}

bool PortConnection::open(const QString &port)
{
    // Closes any earlier descriptor first, so calling open twice leaks nothing.
    abandon();
    m_error.clear();
    m_port = resolvePort(port);
    const QByteArray target = m_port.target.toLocal8Bit();
    if (m_port.kind == ResolvedPort::Kind::PrinterQueue) {
        // This only checks that the queue exists. The destination is freed at once, no connection
        // is held, and each write creates its own job.
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, target.constData(), nullptr);
        if (!dest)
            return fail(QStringLiteral("impressora \"%1\" não encontrada").arg(m_port.target));
        cupsFreeDests(1, dest);
        m_queueOpen = true;
        return true;
    }
    // A device must not block the terminal when the printer stops taking bytes; a file
    // standing in for a printer receives every job after the last. A missing device is a
    // printer that is not there, never a file to create.
    const int create = m_port.target.startsWith(QLatin1String("/dev/")) ? 0 : O_CREAT;
    // With O_APPEND a file collects every job. O_NONBLOCK makes a stalled device return EAGAIN
    // instead of blocking. Mode 0644 matters only when the file is created.
    m_fd = ::open(target.constData(), O_WRONLY | create | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return fail(QStringLiteral("%1: %2").arg(m_port.target, systemError(errno)));
    return true;
}

bool PortConnection::write(const QByteArray &bytes)
{
    // A write after a failed open reports that open's reason, not a generic one.
    if (!isOpen())
        return fail(m_error.isEmpty() ? QStringLiteral("porta não aberta") : m_error);
    if (m_queueOpen)
        return bytes.isEmpty() || submitJob(bytes);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Partial writes continue from where they stopped. For example, if a device takes 600 of
        // 1000 bytes, the next call starts at offset 600 with 400 bytes.
        const ssize_t written = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written > 0) {
            done += written;
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return fail(QStringLiteral("%1: %2").arg(m_port.target, systemError(errno)));
        pollfd ready{m_fd, POLLOUT, 0};
        // Any poll result other than readiness fails the write: a 5000 ms timeout (0), an error
        // (-1), or POLLERR/POLLHUP.
        if (::poll(&ready, 1, kWriteStallMs) <= 0 || (ready.revents & (POLLERR | POLLHUP)))
            return fail(QStringLiteral("%1: a impressora não recebe os dados").arg(m_port.target));
    }
    return true;
}

bool PortConnection::close()
{
    m_queueOpen = false;
    if (m_fd >= 0) {
        // m_fd is set to -1 before closing, so the abandon called by fail does not close the same
        // descriptor again.
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            return fail(QStringLiteral("%1: %2").arg(m_port.target, systemError(errno)));
    }
    return true;
}

// One write, one job, submitted whole: the queue never holds half of it.
bool PortConnection::submitJob(const QByteArray &bytes)
{
    const QByteArray printer = m_port.target.toLocal8Bit();
    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), "Terminal de Consulta", 0, nullptr);
    if (jobId <= 0)
        return fail(QStringLiteral("%1: %2").arg(m_port.target, cupsError()));
    // If starting the document fails, the data write is skipped, but cupsFinishDocument still runs
    // to end the request.
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), jobId, "etiquetas", CUPS_FORMAT_RAW, 1)
        == HTTP_STATUS_CONTINUE;
    sent = sent && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData()) == IPP_STATUS_OK;
    if (sent && finished)
        return true;
    // The reason is read before the cancel, because cupsCancelJob2 sets its own last-error status.
    const QString reason = cupsError();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), jobId, 0);
    return fail(QStringLiteral("%1: %2").arg(m_port.target, reason));
}

void PortConnection::abandon()
{
    // Close errors are ignored here; the destructor and fail depend on this.
    m_queueOpen = false;
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

bool sendToPort(const QString &port, const QByteArray &bytes, QString *error)
{
    PortConnection connection;
    // The calls short-circuit, so a failed open skips the write. error must not be null.
    if (connection.open(port) && connection.write(bytes) && connection.close())
        return true;
    *error = connection.errorString();
    return false;
}

} // namespace platform
