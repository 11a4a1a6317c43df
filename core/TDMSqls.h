#pragma once

#include "SqlStatement.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QThread;

// The data module: the two database connections of the terminal, each opened at its first
// query, and the store row. A connection string is either "sqlite:" followed by a path
// (relative to the terminal's folder) or an ODBC connection string for SQL Server.
class TDMSqls {
public:
    struct ConnectionStrings {
        QString server;
        QString comandas;
    };

    // Environment (CONSULTA_SERVIDOR, CONSULTA_COMANDAS), then Conexao.INI in the folder,
    // then an embedded store consulta.db in the folder; nullopt when a connection has none.
    static std::optional<ConnectionStrings> findConnectionStrings(const QString &folder);
    // Why a string cannot be used, or an empty text when it can.
    static QString problemWith(const QString &connectionString, const QString &folder);

    // Creates the data module for the terminal in `folder`; when the connection strings
    // cannot be had it shows the connection warning and returns nullptr.
    static std::unique_ptr<TDMSqls> create(const QString &folder);

    TDMSqls(const ConnectionStrings &strings, const QString &folder);
    ~TDMSqls();
    TDMSqls(const TDMSqls &) = delete;
    TDMSqls &operator=(const TDMSqls &) = delete;

    // What a second data module needs to reach the same databases (on another thread).
    ConnectionStrings connectionStrings() const { return {m_server.connectionString, m_comandas.connectionString}; }
    QString folder() const { return m_folder; }
    // A thread, not started and owned by the caller, that runs `work` on a data module of its
    // own reaching the same databases: long work kept off the user-interface thread.
    QThread *workerThread(std::function<void(TDMSqls &)> work) const;

    // The connection, opened if it is not yet; check isOpen() on the result.
    QSqlDatabase database(DbConnection connection);
    bool isSqlite(DbConnection connection) const;
    void close(DbConnection connection);

    // The statement prepared on its connection in that backend's text. Every query of the
    // program is prepared here: forward-only, with its connection's command time-out.
    QSqlQuery prepare(const SqlStatement &statement);

    // A statement run again and again (each scan runs the product queries): prepared once on
    // its connection and kept until the connection closes or opens again. Its run is reset
    // when the handle goes, so that no read stays open on the store between runs (an open
    // read would hold back the other connections' writes).
    class KeptQuery {
    public:
        explicit KeptQuery(QSqlQuery &query) : m_query(query) {}
        ~KeptQuery() { m_query.finish(); }
        KeptQuery(const KeptQuery &) = delete;
        KeptQuery &operator=(const KeptQuery &) = delete;
        QSqlQuery &operator*() const { return m_query; }
        QSqlQuery *operator->() const { return &m_query; }

    private:
        QSqlQuery &m_query;
    };
    KeptQuery keep(const SqlStatement &statement);
    // A text built at run time from the program's own names (never typed text), for the
    // connection's backend.
    QSqlQuery prepareText(DbConnection connection, const QString &text);
    // Seconds a statement may run on an ODBC connection before it is cancelled (0: none).
    void setCommandTimeout(DbConnection connection, int seconds);
    // A date-time as the backend of the connection stores it.
    QVariant dateValue(DbConnection connection, const QDateTime &value) const;

    // Store row (adEmp): reopened by every reading of the settings.
    bool openStore(int codLoja);
    QString storeShortName() const { return m_storeShortName; }

    // The employee rows (adFun: Funcionario, adSenha: Senha) that the last identification left
    // open; the screens opened on its authority read them. nullopt: closed, or no row found.
    struct EmployeeRows {
        std::optional<QSqlRecord> adFun;
        std::optional<QSqlRecord> adSenha;
    };
    EmployeeRows &employeeRows() { return m_employeeRows; }
    const EmployeeRows &employeeRows() const { return m_employeeRows; }

    // The rows of a query that, once read, stays open for the rest of the run (the sheet
    // layouts); empty until a screen reads it.
    std::optional<QList<QSqlRecord>> &keptRows(const QString &queryName) { return m_keptRows[queryName]; }

private:
    struct Connection {
        QString name;
        QString connectionString;
        bool sqlite = false;
        DbConnection kind = DbConnection::Server;
        int commandTimeout = 0;
    };
    Connection &connectionFor(DbConnection connection);
    const Connection &connectionFor(DbConnection connection) const;
    // Forgets the statements kept on the connection.
    void forgetKept(DbConnection connection);
    bool openConnection(Connection &connection);

    QString m_folder;
    std::map<const SqlStatement *, QSqlQuery> m_kept;
    Connection m_server;
    Connection m_comandas;
    QString m_storeShortName;
    EmployeeRows m_employeeRows;
    QHash<QString, std::optional<QList<QSqlRecord>>> m_keptRows;
};
