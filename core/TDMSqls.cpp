/*
 * Owns two database connections, server and Comandas. Each is either ODBC to SQL Server or an
 * embedded SQLite file given by a 'sqlite:' prefix. create finds the connection strings and checks
 * them, showing a message on failure. Connections open lazily in database() and reopen whenever
 * found closed. Statements are prepared in their connection's dialect, and keep() caches one
 * prepared query per statement, dropping a connection's queries when it is reopened, closed or
 * given a new time-out.
 */
#include "TDMSqls.h"

#include "EmbeddedStore.h"
#include "IniFile.h"
#include "OdbcSession.h"
#include "platform/Messages.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

namespace {

const QString kSqlitePrefix = QStringLiteral("sqlite:");

// Qt's connection registry is process-wide, so an atomic counter gives every instance, in any
// thread, names of its own, such as adoServer#3.
QString uniqueConnectionName(const QString &base)
{
    static QAtomicInt counter;
    return base + QLatin1Char('#') + QString::number(counter.fetchAndAddRelaxed(1));
}

QString sqlitePath(const QString &connectionString, const QString &folder)
{
    // Takes the text after the prefix, relative to the folder: 'sqlite: consulta.db' gives
    // consulta.db inside the folder, and an absolute path stays as it is.
    return QDir(folder).absoluteFilePath(connectionString.mid(kSqlitePrefix.size()).trimmed());
}

} // namespace

const SqlStatement adEmp{QStringLiteral("adEmp"), DbConnection::Server,
                         QStringLiteral("select * from loja where cod_loja=:piCodLoja"),
                         QStringLiteral("select * from loja where cod_loja=:piCodLoja")};

std::optional<TDMSqls::ConnectionStrings> TDMSqls::findConnectionStrings(const QString &folder)
{
    const IniFile conexao(QDir(folder).filePath(QStringLiteral("Conexao.INI")));
    const bool embedded = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("consulta.db")));
    // For each key the order is: the environment variable, then the CONEXAO section of the INI,
    // then consulta.db if it is in the folder, otherwise empty.
    const auto find = [&](const char *variable, const QString &key) -> QString {
        const QString fromEnvironment = qEnvironmentVariable(variable).trimmed();
        if (!fromEnvironment.isEmpty())
            return fromEnvironment;
        const QString fromFile = conexao.value(QStringLiteral("CONEXAO"), key);
        if (!fromFile.isEmpty())
            return fromFile;
        return embedded ? kSqlitePrefix + QStringLiteral("consulta.db") : QString();
    };
    ConnectionStrings strings{find("CONSULTA_SERVIDOR", QStringLiteral("Servidor")),
                              find("CONSULTA_COMANDAS", QStringLiteral("Comandas"))};
    if (strings.server.isEmpty() || strings.comandas.isEmpty())
        return std::nullopt;
    return strings;
}

QString TDMSqls::problemWith(const QString &connectionString, const QString &folder)
{
    if (connectionString.startsWith(kSqlitePrefix, Qt::CaseInsensitive)) {
        const QString path = sqlitePath(connectionString, folder);
        if (!QFileInfo::exists(path))
            return QStringLiteral("embedded store %1 does not exist").arg(path);
        if (!embedded_store::isSqliteFile(path))
            return QStringLiteral("%1 is not an embedded store").arg(path);
        return {};
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return QStringLiteral("the ODBC driver is not installed");
    return {};
}

std::unique_ptr<TDMSqls> TDMSqls::create(const QString &folder)
{
    const auto strings = findConnectionStrings(folder);
    // The Comandas string is checked only once the server string has passed. The first problem is
    // logged, while the user sees one generic message.
    QString problem = strings ? problemWith(strings->server, folder) : QStringLiteral("no connection setting");
    if (problem.isEmpty())
        problem = problemWith(strings->comandas, folder);
    if (!problem.isEmpty()) {
        qWarning("%s", qPrintable(problem));
        platform::showMessage(
            QStringLiteral("Não foi possível estabelecer conexão com o banco de dados. Contate nosso suporte técnico!"),
            platform::MessageIcon::Warning, QStringLiteral("New Qor - Gráficos"));
        return nullptr;
    }
    return std::make_unique<TDMSqls>(*strings, folder);
}

TDMSqls::TDMSqls(const ConnectionStrings &strings, const QString &folder)
    : m_folder(folder)
{
    m_server = {uniqueConnectionName(QStringLiteral("adoServer")), strings.server,
                strings.server.startsWith(kSqlitePrefix, Qt::CaseInsensitive), DbConnection::Server,
                odbc_session::commandTimeout(DbConnection::Server)};
    m_comandas = {uniqueConnectionName(QStringLiteral("ADOComandas")), strings.comandas,
                  strings.comandas.startsWith(kSqlitePrefix, Qt::CaseInsensitive), DbConnection::Comandas,
                  odbc_session::commandTimeout(DbConnection::Comandas)};
}

TDMSqls::~TDMSqls()
{
    m_kept.clear();
    // Kept queries are dropped first, so none still uses a connection when it is removed from the
    // registry.
    for (const Connection *c : {&m_server, &m_comandas}) {
        if (QSqlDatabase::contains(c->name)) {
            QSqlDatabase::database(c->name, false).close();
            QSqlDatabase::removeDatabase(c->name);
        }
    }
}

TDMSqls::Connection &TDMSqls::connectionFor(DbConnection connection)
{
    return connection == DbConnection::Server ? m_server : m_comandas;
}

const TDMSqls::Connection &TDMSqls::connectionFor(DbConnection connection) const
{
    return connection == DbConnection::Server ? m_server : m_comandas;
}

bool TDMSqls::isSqlite(DbConnection connection) const { return connectionFor(connection).sqlite; }

bool TDMSqls::openConnection(Connection &c)
{
    // A name already registered is reused, so a closed connection reopens under the same name.
    QSqlDatabase db = QSqlDatabase::contains(c.name)
        ? QSqlDatabase::database(c.name, false)
        : QSqlDatabase::addDatabase(c.sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC"), c.name);
    if (c.sqlite) {
        const QString path = sqlitePath(c.connectionString, m_folder);
        // Never let the driver create an empty store where the real one went missing.
        if (!embedded_store::isSqliteFile(path))
            return false;
        db.setDatabaseName(path);
        // Waits up to 5 s on a locked store instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            return false;
        // Without its registered functions the store cannot run the statements, so the connection
        // is closed and refused.
        if (!embedded_store::registerFunctions(db)) {
            db.close();
            return false;
        }
        embedded_store::useWriteAheadLog(db);
        // A store that cannot be completed (read-only, busy) still serves everything else.
        QString error;
        if (!embedded_store::completeSchema(db, &error))
            qWarning("embedded store %s: %s", qPrintable(path), qPrintable(error));
        return true;
    }
    db.setDatabaseName(odbc_session::withClientCharset(c.connectionString));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(odbc_session::loginTimeout(c.kind)));
    if (!db.open())
        return false;
    // A session without its settings would read the statements' dates wrongly: unusable.
    QString error;
    if (!odbc_session::startSession(db, &error)) {
        qWarning("%s: %s", qPrintable(c.name), qPrintable(error));
        db.close();
        return false;
    }
    return true;
}

QThread *TDMSqls::workerThread(std::function<void(TDMSqls &)> work) const
{
    // The thread builds its own TDMSqls from copies of the strings and folder, since a connection
    // belongs to the thread that opened it. That copy is destroyed, closing its connections, when
    // work returns. The returned thread is not started.
    return QThread::create([strings = connectionStrings(), folder = m_folder, work = std::move(work)] {
        TDMSqls own(strings, folder);
        work(own);
    });
}

QSqlDatabase TDMSqls::database(DbConnection connection)
{
    Connection &c = connectionFor(connection);
    // An open connection is returned as it is. Every other case first drops the kept queries
    // prepared on the old one.
    if (QSqlDatabase::contains(c.name)) {
        QSqlDatabase db = QSqlDatabase::database(c.name, false);
        if (db.isOpen())
            return db;
    }
    forgetKept(connection);
    openConnection(c);
    // Returned even when opening failed; statements on it then fail and report it.
    return QSqlDatabase::database(c.name, false);
}

void TDMSqls::close(DbConnection connection)
{
    forgetKept(connection);
    const Connection &c = connectionFor(connection);
    if (QSqlDatabase::contains(c.name))
        QSqlDatabase::database(c.name, false).close();
}

QSqlQuery TDMSqls::prepare(const SqlStatement &statement)
{
    return prepareText(statement.connection, isSqlite(statement.connection) ? statement.sqlite : statement.sqlServer);
}

QSqlQuery TDMSqls::prepareText(DbConnection connection, const QString &text)
{
    const Connection &c = connectionFor(connection);
    QSqlQuery query(database(connection));
    // Rows are read once, front to back: on ODBC a scrollable query becomes a server cursor
    // fetched a row per round trip, and a batch inside a cursor loses its result.
    query.setForwardOnly(true);
    // The time-out is set only after a successful prepare, since it needs the driver's statement
    // handle. A refused time-out is ignored.
    if (query.prepare(text) && !c.sqlite)
        odbc_session::setCommandTimeout(query, c.commandTimeout);
    return query;
}

void TDMSqls::setCommandTimeout(DbConnection connection, int seconds)
{
    connectionFor(connection).commandTimeout = seconds;
    forgetKept(connection); // prepared again with the new time-out
}

TDMSqls::KeptQuery TDMSqls::keep(const SqlStatement &statement)
{
    database(statement.connection); // a connection opened again forgets what it kept
    // Keyed by the statement's address, so each SqlStatement object has one cached query.
    auto it = m_kept.find(&statement);
    // A statement that failed is prepared again, in case the failure was the connection's.
    if (it == m_kept.end() || it->second.lastError().type() != QSqlError::NoError)
        it = m_kept.insert_or_assign(&statement, prepare(statement)).first;
    return KeptQuery(it->second);
}

void TDMSqls::forgetKept(DbConnection connection)
{
    // Matches on the statement's connection kind, so every kept query of that connection goes.
    std::erase_if(m_kept, [connection](const auto &kept) { return kept.first->connection == connection; });
}

QVariant TDMSqls::dateValue(DbConnection connection, const QDateTime &value) const
{
    // An invalid moment binds as a typed null: text on the embedded store, a date-time on ODBC.
    if (!value.isValid())
        return QVariant(QMetaType(isSqlite(connection) ? QMetaType::QString : QMetaType::QDateTime));
    // The embedded store gets ISO text, the form its datetime() reads; ODBC gets the QDateTime
    // itself.
    if (isSqlite(connection))
        return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value;
}

bool TDMSqls::openStore(int codLoja)
{
    QSqlQuery query = prepare(adEmp);
    query.bindValue(QStringLiteral(":piCodLoja"), codLoja);
    if (!query.exec())
        return false;
    // A store code with no row leaves the short name empty but still succeeds; only a failed
    // statement returns false.
    m_storeShortName = query.next() ? query.value(QStringLiteral("NOME_REDUZIDO")).toString() : QString();
    return true;
}
