#include "DatabaseFailure.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <optional>

namespace {

enum class Failure { Busy, ReadOnly, Damaged, Unreachable, Other };

// SQLite result codes (the primary code is the low byte of an extended one).
Failure embeddedFailure(int code)
{
    switch (code & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Failure::Busy;
    case 8: // SQLITE_READONLY
        return Failure::ReadOnly;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Failure::Damaged;
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
        return Failure::Unreachable;
    default:
        return Failure::Other;
    }
}

// SQL Server error numbers.
Failure serverFailure(int number)
{
    switch (number) {
    case 1205: // chosen as deadlock victim
    case 1222: // lock request time-out
        return Failure::Busy;
    case 3906: // database is read-only
        return Failure::ReadOnly;
    case 823:
    case 824: // damaged pages
        return Failure::Damaged;
    default:
        return Failure::Other;
    }
}

// The driver's code of the failure. Qt reports a statement that could not be prepared
// only as a bind or fetch error of its own, without SQLite's code; the connection still
// holds the code and text of the failure then.
struct DriverFailure {
    std::optional<int> code;
    QString text;
};

DriverFailure driverFailure(const QSqlError &error, const QSqlDriver *driver, bool embedded)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().trimmed().toInt(&numeric);
    if (numeric)
        return {code, error.text()};
    const QVariant handle = driver->handle();
    if (embedded && handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
            connection && sqlite3_errcode(connection) != SQLITE_OK)
            return {sqlite3_errcode(connection), QString::fromUtf8(sqlite3_errmsg(connection))};
    }
    return {std::nullopt, error.text()};
}

Failure failureOf(const QSqlError &error, const DriverFailure &failure, bool embedded)
{
    const Failure kind = !failure.code ? Failure::Other : embedded ? embeddedFailure(*failure.code) : serverFailure(*failure.code);
    if (kind == Failure::Other && error.type() == QSqlError::ConnectionError)
        return Failure::Unreachable;
    return kind;
}

QString messageOf(Failure failure)
{
    switch (failure) {
    case Failure::Busy:
        return QStringLiteral("O banco de dados está ocupado com outra operação e não respondeu a tempo. "
                              "Tente novamente em instantes; se continuar, chame o suporte técnico.");
    case Failure::ReadOnly:
        return QStringLiteral("O banco de dados está somente para leitura e não aceitou a gravação. "
                              "Chame o suporte técnico.");
    case Failure::Damaged:
        return QStringLiteral("O arquivo do banco de dados está danificado ou não é um banco de dados. "
                              "Chame o suporte técnico.");
    case Failure::Unreachable:
        return QStringLiteral("Não foi possível acessar o banco de dados. Verifique a rede e o servidor e tente "
                              "novamente; se continuar, chame o suporte técnico.");
    case Failure::Other:
        break;
    }
    return QStringLiteral("O banco de dados recusou a operação. Tente novamente; se continuar, chame o suporte técnico.");
}

} // namespace

QString databaseFailureMessage(const QSqlError &error, const QSqlDriver *driver)
{
    Failure kind = Failure::Unreachable;
    QString detail = error.text();
    if (driver && driver->isOpen()) {
        const bool embedded = driver->dbmsType() == QSqlDriver::SQLite;
        const DriverFailure failure = driverFailure(error, driver, embedded);
        kind = failureOf(error, failure, embedded);
        detail = failure.text;
    }
    detail = detail.trimmed();
    return messageOf(kind) + (detail.isEmpty() ? QString() : QStringLiteral("\nDetalhe: ") + detail);
}
