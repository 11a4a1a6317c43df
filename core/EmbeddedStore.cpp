/*
 * Gives a SQLite connection opened through Qt SQL the functions its statements call: a server
 * clock, a server-style text to int conversion, a stock total taken from the movement journal and
 * a LIKE that folds the case of every letter. Each entry point gets the raw sqlite3 handle through
 * handleOf and fails, or does nothing, when the connection is not SQLite. Scripts run inside one
 * transaction through sqlite3_exec and roll back on error. The schema script is read from a
 * compiled-in resource; completeSchema runs it again, with a full-text rebuild of the trigram
 * table, only when that table is missing. It also sets options for the library and the connection
 * and checks a file's header.
 */
#include "EmbeddedStore.h"

#include "platform/Clock.h"

#include <QFile>
#include <QSqlDriver>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <vector>

// The schema lives in this static library's resources, which must be pulled in by hand.
static void loadStoreResources() { Q_INIT_RESOURCE(store); }

namespace embedded_store {
namespace {

// The Qt SQLite driver gives the handle as a QVariant of type "sqlite3*"; any other type, or an
// invalid variant, gives nullptr.
sqlite3 *handleOf(QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the pointer itself, so its data is read as a pointer to sqlite3*.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void getDate(sqlite3_context *context, int, sqlite3_value **)
{
    // A fixed-width text with the year first and milliseconds last. SQLITE_TRANSIENT makes SQLite
    // copy the bytes, because `text` is freed on return.
    const QByteArray text = platform::serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Total stock of a product from the movement journal: the last count, plus the entries
// and minus the exits recorded after it.
void totalStock(sqlite3_context *context, int, sqlite3_value **argv)
{
    // A NULL product code gives NULL, not 0.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3 *db = sqlite3_context_db_handle(context);
    // The latest 'I' row is chosen by ID, not DATA. Only 'E' and 'S' rows strictly later than its
    // DATA count. Example: count 10, then E 5 and S 3 gives 12. With no 'I' row, every E and S
    // counts. With no rows at all the result is 0.
    static const char *sql =
        "WITH ultima AS (SELECT QUANTIDADE, DATA, ID FROM PRODUTO_MOVIMENTACAO_LOCAL "
        "                WHERE COD_PROD = ?1 AND FLG_TIPO_MOV = 'I' ORDER BY ID DESC LIMIT 1) "
        "SELECT COALESCE((SELECT QUANTIDADE FROM ultima), 0) "
        "     + COALESCE(SUM(CASE m.FLG_TIPO_MOV WHEN 'E' THEN m.QUANTIDADE WHEN 'S' THEN -m.QUANTIDADE END), 0) "
        "FROM PRODUTO_MOVIMENTACAO_LOCAL m "
        "WHERE m.COD_PROD = ?1 AND m.FLG_TIPO_MOV IN ('E', 'S') "
        "  AND (NOT EXISTS (SELECT 1 FROM ultima) OR m.DATA > (SELECT DATA FROM ultima))";
    sqlite3_stmt *stmt = nullptr;
    // The statement is prepared again on each call; if preparation fails, the calling statement
    // fails with SQLite's message.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        return;
    }
    // Binding the sqlite3_value keeps the type of the argument.
    sqlite3_bind_value(stmt, 1, argv[0]);
    // The aggregate always gives one row; NULL is only for a failed step.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_double(context, sqlite3_column_double(stmt, 0));
    else
        sqlite3_result_null(context);
    sqlite3_finalize(stmt);
}

// CONVERT(int, text) as the server does it: blanks around, an optional sign and digits;
// an empty text is 0; anything else fails the statement.
void sqlServerInt(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Integers pass through whole, even 64-bit values beyond int.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    }
    // Any other type is read as text. " -42 " gives -42, "99999999999" overflows toInt and fails,
    // and a REAL 12.0 reads as "12.0" and fails.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0]))).trimmed();
    if (text.isEmpty()) {
        sqlite3_result_int(context, 0);
        return;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    const bool digitsOnly = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    if (!ok || !digitsOnly) {
        // The error text is worded as the server's conversion error.
        const QByteArray message = "Conversion failed when converting the varchar value '" + text.toUtf8()
                                 + "' to data type int.";
        sqlite3_result_error(context, message.constData(), -1);
        return;
    }
    sqlite3_result_int(context, value);
}

// The characters of a UTF-8 text; a byte that starts no valid sequence stands for itself.
void decodeUtf8(const unsigned char *text, int size, std::vector<char32_t> &out)
{
    // `out` is cleared first, so one buffer can be reused across calls. Bytes C3 87 give U+00C7. A
    // lone 0x80 stays 0x80.
    out.clear();
    for (int i = 0; i < size;) {
        const unsigned char c = text[i];
        // The bound check makes a sequence cut off by the end of the text decode byte by byte.
        const auto continuation = [&](int k) { return i + k < size && (text[i + k] & 0xC0) == 0x80; };
        if (c < 0x80) {
            out.push_back(c);
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && continuation(1)) {
            out.push_back(char32_t(c & 0x1F) << 6 | (text[i + 1] & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
            out.push_back(char32_t(c & 0x0F) << 12 | char32_t(text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F));
            i += 3;
        } else if ((c & 0xF8) == 0xF0 && continuation(1) && continuation(2) && continuation(3)) {
            out.push_back(char32_t(c & 0x07) << 18 | char32_t(text[i + 1] & 0x3F) << 12
                          | char32_t(text[i + 2] & 0x3F) << 6 | (text[i + 3] & 0x3F));
            i += 4;
        } else {
            out.push_back(c);
            i += 1;
        }
    }
}

char32_t folded(char32_t c)
{
    // ASCII letters are lowered directly; other characters use Qt's case folding, so U+00C7 and
    // U+00E7 fold alike.
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// A LIKE pattern ready to match: any one character, any run of characters, or a letter
// compared without case.
struct LikePattern {
    enum Kind { AnyOne, AnyRun, Letter };
    struct Element {
        Kind kind;
        char32_t letter;
    };
    std::vector<Element> elements;
    std::optional<char32_t> escape;
    bool valid = true; // false when the pattern ends with the escape character

    LikePattern(const std::vector<char32_t> &pattern, std::optional<char32_t> escapeCharacter)
        : escape(escapeCharacter)
    {
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char32_t c = pattern[i];
            // The character after the escape is a literal letter even if it is "%" or "_", and it
            // is still folded. A trailing escape makes the pattern match nothing.
            if (escape && c == *escape) {
                if (++i == pattern.size()) {
                    valid = false;
                    return;
                }
                elements.push_back({Letter, folded(pattern[i])});
            } else if (c == U'%') {
                elements.push_back({AnyRun, 0});
            } else if (c == U'_') {
                elements.push_back({AnyOne, 0});
            } else {
                elements.push_back({Letter, folded(c)});
            }
        }
    }

    // Folds `text` in place and matches it: greedy, backtracking to the last run only.
    bool matches(std::vector<char32_t> &text) const
    {
        if (!valid)
            return false;
        for (char32_t &c : text)
            c = folded(c);
        // runAt is the last "%" seen and runText is where its run began; on a mismatch the run
        // takes one more character. For "%ab" and "aab", "b" fails against the second "a", the run
        // grows to one character, and "ab" then matches.
        size_t t = 0, p = 0, runText = 0;
        std::optional<size_t> runAt;
        while (t < text.size()) {
            // Checking p first means leftover text after the last element falls back to the run,
            // or fails.
            if (p < elements.size() && elements[p].kind == AnyRun) {
                runAt = p++;
                runText = t;
            } else if (p < elements.size() && (elements[p].kind == AnyOne || elements[p].letter == text[t])) {
                ++p;
                ++t;
            } else if (runAt) {
                p = *runAt + 1;
                t = ++runText;
            } else {
                return false;
            }
        }
        // Trailing "%" elements match the empty rest of the text.
        while (p < elements.size() && elements[p].kind == AnyRun)
            ++p;
        return p == elements.size();
    }
};

// like(pattern, text [, escape]), the function behind every LIKE of the connection: without
// case for every letter, as the server's usual collation compares ("ção" finds "ÇÃO"), where
// SQLite's own folds ASCII letters only. Accents still count.
void like(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // A NULL in any argument gives NULL, as SQL's LIKE does.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    // One buffer per thread holds the escape, then the pattern, then the text, in that order.
    // decodeUtf8 clears it, so the escape is copied out before the buffer is reused.
    thread_local std::vector<char32_t> buffer;
    std::optional<char32_t> escape;
    if (argc == 3) {
        decodeUtf8(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]), buffer);
        // An empty or longer ESCAPE text fails the statement.
        if (buffer.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = buffer.front();
    }
    // The pattern is the same for every row of a statement: it is compiled once and kept
    // with the statement, which may drop it whenever it likes.
    const auto *pattern = static_cast<const LikePattern *>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<LikePattern> compiled;
    // The kept pattern is compiled again when the escape differs.
    if (!pattern || pattern->escape != escape) {
        decodeUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), buffer);
        compiled = std::make_unique<LikePattern>(buffer, escape);
        pattern = compiled.get();
    }
    // The text is decoded only after compilation, since it overwrites the shared buffer.
    decodeUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), buffer);
    sqlite3_result_int(context, pattern->matches(buffer) ? 1 : 0);
    // SQLite owns the pattern once release passes it over; the deleter frees it whenever SQLite
    // drops it.
    if (compiled)
        sqlite3_set_auxdata(context, 0, compiled.release(), [](void *p) { delete static_cast<LikePattern *>(p); });
}

} // namespace

bool registerFunctions(QSqlDatabase &database)
{
    sqlite3 *db = handleOf(database);
    // Registration stops at the first failure and leaves earlier functions in place. Registering
    // like() with two and three arguments replaces the connection's LIKE and LIKE ... ESCAPE.
    if (!db)
        return false;
    // Not deterministic: the clock moves, and tests move it.
    return sqlite3_create_function_v2(db, "GETDATE", 0, SQLITE_UTF8, nullptr, getDate, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "SQLSERVER_INT", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      sqlServerInt, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "UDF_TARVO_ESTOQUE_TOTAL", 1, SQLITE_UTF8, nullptr, totalStock,
                                      nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like, nullptr,
                                      nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like, nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
}

bool runScript(QSqlDatabase &database, const QString &script, QString *error)
{
    sqlite3 *db = handleOf(database);
    if (!db) {
        if (error)
            *error = QStringLiteral("not an embedded store connection");
        return false;
    }
    // The script must not open its own transaction: a BEGIN inside this one fails.
    const QByteArray sql = "BEGIN;\n" + script.toUtf8() + "\nCOMMIT;";
    char *message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message);
        // SQLite allocates the message, so it is freed with sqlite3_free. The ROLLBACK undoes the
        // statements that ran before the failing one, and its own result is ignored.
        sqlite3_free(message);
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

namespace {

std::optional<QString> schemaScript(QString *error)
{
    // The resources are registered before their path is opened.
    loadStoreResources();
    QFile schema(QStringLiteral(":/store/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("schema resource missing");
        return std::nullopt;
    }
    return QString::fromUtf8(schema.readAll());
}

} // namespace

bool createSchema(QSqlDatabase &database, QString *error)
{
    const auto script = schemaScript(error);
    return script && runScript(database, *script, error);
}

bool completeSchema(QSqlDatabase &database, QString *error)
{
    sqlite3 *db = handleOf(database);
    if (!db) {
        if (error)
            *error = QStringLiteral("not an embedded store connection");
        return false;
    }
    // The description index is the newest part of the schema.
    sqlite3_stmt *statement = nullptr;
    // Any object named PRODUTO_DESCRICAO_TRIGRAMA marks the store as current.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'PRODUTO_DESCRICAO_TRIGRAMA'", -1, &statement,
                           nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const bool current = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    if (current)
        return true;
    // The whole schema script runs again, so its statements must accept objects that already
    // exist. The rebuild command then fills the new index from the products already stored, all in
    // runScript's one transaction.
    const auto script = schemaScript(error);
    return script
        && runScript(database,
                     *script + QStringLiteral("\nINSERT INTO PRODUTO_DESCRICAO_TRIGRAMA (PRODUTO_DESCRICAO_TRIGRAMA) "
                                              "VALUES ('rebuild');"),
                     error);
}

// sqlite3_config only works before the library is initialized; its result is ignored.
void configureLibrary() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }

void useWriteAheadLog(QSqlDatabase &database)
{
    // The limit is 64 MiB in bytes. Errors are ignored, so a store that cannot switch keeps its
    // journal mode.
    if (sqlite3 *db = handleOf(database))
        // The log of a large write (a first synchronization) is cut back once copied in.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA journal_size_limit=67108864", nullptr, nullptr, nullptr);
}

bool setTriggersEnabled(QSqlDatabase &database, bool enabled)
{
    sqlite3 *db = handleOf(database);
    // False for a connection that is not SQLite, or when SQLite refuses the setting.
    return db && sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, enabled ? 1 : 0, nullptr) == SQLITE_OK;
}

bool isSqliteFile(const QString &path)
{
    QFile file(path);
    // The 16 bytes include the closing NUL of the header text. A file that cannot be opened, or is
    // shorter, gives false.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace embedded_store
