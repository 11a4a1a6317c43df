#include "SerialLine.h"

#include "PortResolver.h"

#include <QDeadlineTimer>
#include <QThread>

#include <limits>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace platform {
namespace {
constexpr int kWriteStallMs = 500;
}

QString SerialLine::selectPort(const QString &porta)
{
    const QString name = porta.trimmed().toUpper();
    for (int n = 1; n <= 7; ++n) {
        if (name == QStringLiteral("COM%1").arg(n))
            return name;
    }
    return QStringLiteral("COM1");
}

bool SerialLine::open(const QString &porta)
{
    close();
    m_port.setPortName(resolvePort(selectPort(porta)).target);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    // A pseudo-terminal has no modem lines; the printer does not need them to print.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    return true;
}

bool SerialLine::write(const QByteArray &bytes)
{
    // Opening may leave an error behind (a pseudo-terminal has no modem lines).
    m_port.clearError();
    if (!m_port.isOpen() || m_port.write(bytes) != bytes.size())
        return false;
    while (m_port.bytesToWrite() > 0) {
        if (!m_port.waitForBytesWritten(kWriteStallMs))
            return false;
    }
    return m_port.error() == QSerialPort::NoError && drained();
}

// Bytes handed to the system still wait in the driver's queue; a label counts as sent only
// once they have left it (at 9600 baud the queue holds dozens of labels).
bool SerialLine::drained()
{
#ifdef Q_OS_UNIX
    int queued = 0;
    int least = std::numeric_limits<int>::max();
    QDeadlineTimer stall(kWriteStallMs);
    while (::ioctl(m_port.handle(), TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (queued < least) {
            least = queued;
            stall.setRemainingTime(kWriteStallMs);
        } else if (stall.hasExpired()) {
            return false;
        }
        QThread::msleep(5);
    }
#endif
    return true;
}

void SerialLine::close()
{
    if (m_port.isOpen())
        m_port.close();
}

} // namespace platform
