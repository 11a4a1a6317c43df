/*
 * Runs a separate cupsd as a child process for tests. The constructor saves CUPS_SERVER and calls
 * start. start builds a folder tree in the temporary folder, writes a shell capture backend and
 * two configuration files, starts cupsd in the foreground and waits for its Unix socket. Only then
 * does it point CUPS_SERVER and libcups at that socket. addQueue creates queues whose device URI
 * names a folder under jobs, and jobs polls that folder for the files the backend leaves. The
 * destructor stops cupsd and restores the previous CUPS_SERVER.
 */
#include "PrivateCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cups/cups.h>
#include <unistd.h>

namespace {

// Run with no arguments, the backend announces itself for device discovery. Otherwise it writes
// the job (argument six, or standard input) to a hidden .job-<id> file and then renames it, so
// jobs() never picks up a half-written job-<id>.
const char kCaptureBackend[] =
    "#!/bin/sh\n"
    "# Copies each job to the folder of its device URI (capture:<folder>).\n"
    "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
    "dir=\"${DEVICE_URI#capture:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/.job-$1\" && mv \"$dir/.job-$1\" \"$dir/job-$1\"\n";

// Empty permissions leave the file as created. Returns false when opening fails, when fewer bytes
// are written than given, or when setting permissions fails.
bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return permissions == QFileDevice::Permissions() || file.setPermissions(permissions);
}

} // namespace

// CUPS_SERVER is read before start changes it, so the destructor can put it back.
PrivateCups::PrivateCups()
{
    m_previousServer = qgetenv("CUPS_SERVER");
    m_ready = start();
}

bool PrivateCups::start()
{
    if (::geteuid() != 0) {
        m_error = QStringLiteral("a private cupsd needs root");
        return false;
    }
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // backend is a real folder holding only capture. The helper folders linked below come from the
    // system CUPS, so the private server uses the stock filters and daemon programs.
    QDir folder(m_folder.path());
    for (const char *sub : {"bin/backend", "spool", "cache", "state", "tmp", "jobs"})
        folder.mkpath(QLatin1String(sub));
    for (const char *sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor"})
        QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(sub), path(QStringLiteral("bin/")) + QLatin1String(sub));
    // cupsd listens on this socket path. The file's appearance is what start waits for as the sign
    // the server is up.
    const QString socket = path(QStringLiteral("cups.sock"));
    const bool written =
        writeFile(path(QStringLiteral("bin/backend/capture")), kCaptureBackend,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        && writeFile(path(QStringLiteral("cupsd.conf")),
                     QStringLiteral("Listen %1\nLogLevel warn\nDefaultAuthType None\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n")
                         .arg(socket)
                         .toLocal8Bit())
        && writeFile(path(QStringLiteral("cups-files.conf")),
                     QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                    "TempDir %1/tmp\nServerBin %1/bin\nAccessLog %1/access_log\nErrorLog %1/error_log\n"
                                    "PageLog %1/page_log\nSystemGroup root\n")
                         .arg(m_folder.path())
                         .toLocal8Bit());
    if (!written) {
        m_error = QStringLiteral("cannot write the server's files");
        return false;
    }
    // -f keeps cupsd in the foreground as a child of m_cupsd, so the destructor can stop it. -c
    // and -s point it at the two files written above.
    m_cupsd.start(QStringLiteral("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                                           QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted(5000)) {
        m_error = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Polls every 50 ms for up to 10 s. It stops early if cupsd exits, since a dead server never
    // creates the socket.
    while (!QFile::exists(socket) && waited.elapsed() < 10000 && m_cupsd.state() == QProcess::Running)
        QThread::msleep(50);
    if (!QFile::exists(socket)) {
        m_error = QStringLiteral("cupsd did not listen: ") + QString::fromLocal8Bit(m_cupsd.readAllStandardError());
        return false;
    }
    // cupsSetServer(nullptr) makes libcups drop its remembered server, so the new CUPS_SERVER
    // takes effect in this process.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    cupsSetServer(nullptr); // read CUPS_SERVER again
    return true;
}

// Sends SIGTERM first and SIGKILL after 5 s. An empty saved value is restored by unsetting
// CUPS_SERVER, so a previously empty variable ends up unset.
PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }
    if (m_previousServer.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_previousServer);
    cupsSetServer(nullptr);
}

// The job folder is made first because the backend writes into it. -h sends lpadmin to the private
// socket and -E enables the queue. No model is given, so the queue is raw.
bool PrivateCups::addQueue(const QString &name)
{
    const QString captured = path(QStringLiteral("jobs/") + name);
    QDir().mkpath(captured);
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-h"), path(QStringLiteral("cups.sock")), QStringLiteral("-p"), name,
                                              QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("capture:") + captured});
    if (!lpadmin.waitForFinished(15000) || lpadmin.exitCode() != 0) {
        m_error = QStringLiteral("lpadmin: ") + QString::fromLocal8Bit(lpadmin.readAllStandardError());
        return false;
    }
    return true;
}

// Checks at least once, even with a zero timeout. It then polls every 50 ms until count job files
// exist or timeoutMs passes, and returns whatever is there, which can be fewer or more than count.
QList<QByteArray> PrivateCups::jobs(const QString &queue, int count, int timeoutMs) const
{
    const QDir captured(path(QStringLiteral("jobs/") + queue));
    QElapsedTimer waited;
    waited.start();
    QStringList names;
    do {
        names = captured.entryList({QStringLiteral("job-*")}, QDir::Files);
        if (names.size() >= count)
            break;
        QThread::msleep(50);
    } while (waited.elapsed() < timeoutMs);
    // Sorts by the number after "job-", so job-10 follows job-9 instead of job-1.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.mid(4).toInt() < b.mid(4).toInt();
    });
    QList<QByteArray> jobs;
    for (const QString &name : names) {
        QFile file(captured.filePath(name));
        // A file that cannot be opened is left out of the result.
        if (file.open(QIODevice::ReadOnly))
            jobs.append(file.readAll());
    }
    return jobs;
}
