#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The recording stand-in SQL Server (tds_standin.py) on a free loopback port, for one test:
// started with its rules, stopped when this object goes. See the script for the rules.
class TdsStandIn {
public:
    explicit TdsStandIn(const QJsonArray &rules);
    ~TdsStandIn();
    TdsStandIn(const TdsStandIn &) = delete;
    TdsStandIn &operator=(const TdsStandIn &) = delete;

    bool isRunning() const { return m_port > 0; }
    // An ODBC connection string for it through FreeTDS, as a store would write one.
    QString connectionString() const;
    // Every request received so far, in order: login, batch, rpc, attention.
    QList<QJsonObject> requests() const;
    // The SQL text of each batch and of each statement run through a system procedure.
    QStringList statements() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
