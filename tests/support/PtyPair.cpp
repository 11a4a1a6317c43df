/*
 * Runs socat to join two raw pseudo-terminals without echo. It keeps a non-blocking read
 * descriptor on the second end and hands out the first end's path for the code under test to write
 * to. The constructor learns both paths from socat's -d -d log on standard error. readAll and
 * readSome poll that descriptor, and unplug kills socat outright.
 */
#include "PtyPair.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    m_socat.setProcessChannelMode(QProcess::SeparateChannels);
    m_socat.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                            QStringLiteral("pty,raw,echo=0"), QStringLiteral("pty,raw,echo=0")});
    if (!m_socat.waitForStarted(5000))
        return;
    // socat names both ends on standard error, then says it is ready.
    QString log;
    const QDeadlineTimer deadline(5000);
    // Reads the log in 100 ms steps for up to 5 s, until socat reports its transfer loop. By then
    // both PTY lines have been printed.
    while (!log.contains(QStringLiteral("starting data transfer loop")) && !deadline.hasExpired()) {
        m_socat.waitForReadyRead(100);
        log += QString::fromLocal8Bit(m_socat.readAllStandardError());
    }
    QStringList ends;
    static const QRegularExpression pty(QStringLiteral("PTY is (\\S+)"));
    for (auto it = pty.globalMatch(log); it.hasNext();)
        ends.append(it.next().captured(1));
    // With other than two names, m_writeEnd stays empty and m_readFd stays -1, so isReady is
    // false.
    if (ends.size() != 2)
        return;
    m_writeEnd = ends.at(0);
    // O_NOCTTY keeps the pty from becoming this process's controlling terminal. O_NONBLOCK keeps
    // read from waiting once poll has answered.
    m_readFd = ::open(ends.at(1).toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    if (m_readFd >= 0)
        ::close(m_readFd);
    m_socat.terminate();
    if (!m_socat.waitForFinished(2000))
        m_socat.kill();
    m_socat.waitForFinished(1000);
}

QByteArray PtyPair::readAll(int quietMs)
{
    QByteArray bytes;
    if (m_readFd < 0)
        return bytes;
    pollfd poller{m_readFd, POLLIN, 0};
    // Keeps reading as long as data arrives within quietMs of the previous poll. A quiet period, a
    // poll error, an event other than data, or a read of 0 or less ends the loop.
    while (::poll(&poller, 1, quietMs) > 0 && (poller.revents & POLLIN)) {
        char buffer[4096];
        const ssize_t n = ::read(m_readFd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

QByteArray PtyPair::readSome(int waitMs)
{
    if (m_readFd < 0)
        return {};
    pollfd poller{m_readFd, POLLIN, 0};
    // A single poll: if nothing arrives within waitMs, the result is empty.
    if (::poll(&poller, 1, waitMs) <= 0 || !(poller.revents & POLLIN))
        return {};
    char buffer[4096];
    const ssize_t n = ::read(m_readFd, buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

void PtyPair::unplug()
{
    // SIGKILL gives socat no chance to pass on what it still holds. processId is 0 when socat is
    // not running, so nothing is signalled then.
    if (const qint64 pid = m_socat.processId(); pid > 0)
        ::kill(pid_t(pid), SIGKILL);
}
