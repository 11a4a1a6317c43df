#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Two joined pseudo-terminals made by socat: what is written to one end can be read at the
// other, so a test can stand a serial printer on a pty.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();

    bool isReady() const { return !m_writeEnd.isEmpty() && m_readFd >= 0; }
    // The end the terminal writes to.
    QString writeEnd() const { return m_writeEnd; }
    // Everything that has arrived at the other end, waiting until nothing more comes for
    // `quietMs` milliseconds. May be called from another thread.
    QByteArray readAll(int quietMs = 300);
    // What one read gives (at most a few kilobytes), waiting up to `waitMs` for it: a reader
    // that must stop at a given point reads this way. May be called from another thread.
    QByteArray readSome(int waitMs);
    // Pulls the cable: the relay between the ends dies at once and the end the terminal
    // writes to fails; what the relay still held is lost. May be called from another thread.
    void unplug();

private:
    QProcess m_socat;
    QString m_writeEnd;
    int m_readFd = -1;
};
