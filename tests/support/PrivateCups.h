#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A print server of the test's own: cupsd in the foreground with its configuration, spool
// and socket in a temporary folder, and a capture backend that copies every job of a queue
// to a file. Libcups of this process is pointed at it (CUPS_SERVER) while it runs; it is
// stopped by its process id when the object goes. Needs root (the backend runs as root).
class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }

    // A raw queue whose jobs are captured.
    bool addQueue(const QString &name);
    // The jobs the queue received, oldest first, once there are at least `count` of them
    // (or when waiting gives up).
    QList<QByteArray> jobs(const QString &queue, int count, int timeoutMs = 15000) const;

private:
    bool start();
    QString path(const QString &name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
    QProcess m_cupsd;
    QByteArray m_previousServer;
    bool m_ready = false;
    QString m_error;
};
