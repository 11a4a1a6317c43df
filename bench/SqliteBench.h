#pragma once

#include <QtGlobal>

#include <sqlite3.h>

// What the benchmarks that prepare their stores with SQLite itself share: a failure there
// ends the benchmark, since nothing after it would measure what it claims.
namespace bench {

inline void sqliteExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s: %s", sql, error);
}

inline sqlite3_stmt *sqlitePrepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
    return statement;
}

} // namespace bench
