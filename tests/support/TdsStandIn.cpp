#include "TdsStandIn.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

TdsStandIn::TdsStandIn(const QJsonArray &rules)
{
    const QString rulesPath = m_dir.filePath(QStringLiteral("rules.json"));
    QFile file(rulesPath);
    // If the rules file cannot be written, nothing is started and m_port stays 0, so isRunning()
    // reports false.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(rules).toJson());
    file.close();
    const QString script = qEnvironmentVariable("CONSULTA_SOURCE_DIR") + QStringLiteral("/tests/support/tds_standin.py");
    m_process.start(QStringLiteral("python3"), {script, QStringLiteral("--rules"), rulesPath, QStringLiteral("--log"),
                                                m_dir.filePath(QStringLiteral("requests.jsonl")),
                                                QStringLiteral("--lifetime"), QStringLiteral("110")});
    // This waits up to ten seconds for the start and up to ten more for the first output; either
    // timeout leaves m_port at 0.
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(10000))
        return;
    // Output that is not a number gives 0 from toInt, which also counts as not running.
    m_port = m_process.readLine().trimmed().toInt();
}

TdsStandIn::~TdsStandIn()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Standard input is closed first, giving the script up to three seconds to exit. After that it
    // is killed and waited for once more.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString TdsStandIn::connectionString() const
{
    return QStringLiteral("Driver={FreeTDS};Server=127.0.0.1;Port=%1;Database=LOJA;UID=terminal;PWD=segredo;"
                          "TDS_Version=7.4")
        .arg(m_port);
}

QList<QJsonObject> TdsStandIn::requests() const
{
    QFile file(m_dir.filePath(QStringLiteral("requests.jsonl")));
    QList<QJsonObject> result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Blank lines are skipped. A line that is not valid JSON still yields an empty object
        // rather than being dropped.
        if (!line.isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

QStringList TdsStandIn::statements() const
{
    QStringList result;
    for (const QJsonObject &request : requests()) {
        // The sql key is preferred, with statement as the fallback; a request with neither gives
        // an empty string and is left out.
        const QString text = request.value(request.contains(QStringLiteral("sql")) ? QStringLiteral("sql") : QStringLiteral("statement")).toString();
        if (!text.isEmpty())
            result.append(text);
    }
    return result;
}
