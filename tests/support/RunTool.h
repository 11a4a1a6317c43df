#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a command-line tool to its end (at most a minute) and returns what it wrote.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput());
}
