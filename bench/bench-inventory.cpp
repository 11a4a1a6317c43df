/*
 * Times the inventory reports and lot finalization on a temporary copy of the store. One raw
 * SQLite connection empties the journal and the lots and marks everything as counting. It also
 * fills the journal with seeded synthetic rows and runs the bare GROUP BY. A TDMSqls data module,
 * opened afterwards on the same copied file, serves InventoryReports and InventoryJournal. Each of
 * the three rounds recreates lot 5 with a single count before finalizing it, so every round
 * finalizes the same lot from the same state.
 */
#include "BenchFigures.h"
#include "SqliteBench.h"
#include "core/EmbeddedStore.h"
#include "core/TDMSqls.h"
#include "operations/inventory/InventoryJournal.h"
#include "operations/inventory/InventoryReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <random>
#include <vector>

// bench-inventory FOLDER [ROWS]: the comparison and stock position reports and the
// finalization of a lot over a copy of the store in FOLDER, every department counting, with
// ROWS journal rows (5 000 000 by default, fixed seed) spread over its products, next to a
// bare GROUP BY of the journal on the same file.
namespace {

// With a fixed seed, runs over the same store and ROWS draw the same kinds and quantities; only
// the dates move with the current time.
constexpr unsigned kSeed = 20240607;

// Dates are written as "yyyy-MM-dd HH:mm:ss" text, which sorts in time order. For example, start
// plus 90 gives the moment one minute thirty seconds later.
QByteArray moment(const QDateTime &start, int seconds)
{
    return start.addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

// Counts of lots 1 to 3 for every product and of lot 4 for half of them, and replenishments,
// withdrawals and sales between them, over the last 40 days.
void fillJournal(sqlite3 *db, const std::vector<qint64> &products, qint64 rows, const QDateTime &now)
{
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<double> quantity(0, 50);
    // Movement moments fall anywhere in the 40 days: 40 × 86400 = 3 456 000 seconds.
    std::uniform_int_distribution<int> second(0, 40 * 86400);
    const QDateTime start = now.addDays(-40);
    bench::sqliteExec(db, "BEGIN");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, ORIGEM_TELA, "
                       "ORIGEM_TABELA, COD_FUNC, LOTE_INV) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?7)",
                       -1, &insert, nullptr);
    // Rows are split evenly and the remainder is dropped, so perProduct × products rows are
    // written. For example, 5 000 000 rows over 20 000 products gives 250 each. The floor of 4
    // leaves room for the counts, so a small or unparsable ROWS (0 gives 4) writes more rows than
    // asked.
    const qint64 perProduct = std::max<qint64>(4, rows / qint64(products.size()));
    for (std::size_t i = 0; i < products.size(); ++i) {
        for (qint64 k = 0; k < perProduct; ++k) {
            QByteArray when;
            const char *kind = "S";
            int lot = 0;
            int origin = 0;
            // Rows k = 0 to 2 are counts of lots 1 to 3, ten days apart. Row k = 3 is a count of
            // lot 4 only for even-indexed products; odd ones get a movement there instead. The i %
            // 3600 seconds spread products within the hour, so product 5 at k = 2 is counted at
            // start + 20 days + 5 s.
            if (k < 4 && (k < 3 || i % 2 == 0)) {
                kind = "I";
                lot = int(k) + 1;
                when = moment(start, int(k) * 10 * 86400 + int(i % 3600));
            } else {
                // pick 0–2 (30%) gives a replenishment "E" and the rest give "S". Picks 6–9 (40%)
                // are also marked as sales from CXA_VENDA, so picks 3–5 are withdrawals.
                const int pick = int(random() % 10);
                kind = pick < 3 ? "E" : "S";
                origin = pick >= 6 ? 2 : 0;
                when = moment(start, second(random));
            }
            sqlite3_bind_text(insert, 1, when.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, products[i]);
            // Quantities keep three decimals, so 12.34567 is stored as 12.346.
            sqlite3_bind_double(insert, 3, std::round(quantity(random) * 1000) / 1000);
            sqlite3_bind_text(insert, 4, kind, 1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, origin == 2 ? "CXA_VENDA" : "DIG_INV_CXA", -1, SQLITE_STATIC);
            // Both branches bind parameters 6 and 7 on every row, because sqlite3_reset keeps
            // earlier bindings and a stale lot or origin would otherwise carry over.
            if (origin == 2)
                sqlite3_bind_int(insert, 6, 2);
            else
                sqlite3_bind_null(insert, 6);
            if (lot > 0)
                sqlite3_bind_int(insert, 7, lot);
            else
                sqlite3_bind_null(insert, 7);
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("journal: %s", sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    // Only lot 4 gets a row in the lot table, with status 'A'; lots 1 to 3 exist only through
    // their journal rows.
    bench::sqliteExec(db, "INSERT INTO PRODUTO_MOVIMENTACAO_LOTE (LOTE_INV, COD_FUNC, DATA, FLG_STATUS) VALUES (4, 1, datetime('now'), 'A')");
    // A single transaction around all inserts keeps millions of rows from each paying for its own
    // commit. ANALYZE then gives the query planner statistics for the new data.
    bench::sqliteExec(db, "COMMIT");
    bench::sqliteExec(db, "ANALYZE");
}

} // namespace

int main(int argc, char *argv[])
{
    embedded_store::configureLibrary();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        qCritical("usage: bench-inventory FOLDER [ROWS]");
        return 2;
    }
    // toLongLong yields 0 for text that is not a number, which the floor in fillJournal turns into
    // 4 rows per product.
    const qint64 rows = args.size() > 2 ? args.at(2).toLongLong() : 5000000;
    // Everything runs on a copy in a temporary folder, so the store in FOLDER is never changed.
    // The folder is removed when work goes out of scope.
    QTemporaryDir work;
    if (!QFile::copy(QDir(args.at(1)).filePath(QStringLiteral("consulta.db")), work.filePath(QStringLiteral("consulta.db"))))
        qFatal("cannot copy the store");
    const QString path = work.filePath(QStringLiteral("consulta.db"));
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    // The data module opens this same file too, so statements here wait up to a minute on its
    // locks instead of failing at once.
    sqlite3_busy_timeout(db, 60000);
    bench::sqliteExec(db, "DELETE FROM PRODUTO_MOVIMENTACAO_LOCAL; DELETE FROM PRODUTO_MOVIMENTACAO_LOTE; "
             "UPDATE DEPARTAMENTO SET CHK_ESTOQUE_LOCAL = 'T'; UPDATE PRODUTO SET CHK_ATIVO = 'T', COD_LOJA = 1");
    std::vector<qint64> products;
    sqlite3_stmt *select = nullptr;
    // Only products whose department exists get journal rows.
    sqlite3_prepare_v2(db, "SELECT COD_PROD FROM PRODUTO WHERE COD_DEPART IN (SELECT COD_DEPART FROM DEPARTAMENTO)", -1, &select,
                       nullptr);
    while (sqlite3_step(select) == SQLITE_ROW)
        products.push_back(sqlite3_column_int64(select, 0));
    sqlite3_finalize(select);
    const QDateTime now = QDateTime::currentDateTime();
    const double setup = bench::timed([&] { fillJournal(db, products, rows, now); });

    // Both connection strings name the copied file, and the folder given is the temporary one, not
    // FOLDER.
    const auto dm = std::make_unique<TDMSqls>(TDMSqls::ConnectionStrings{QStringLiteral("sqlite:consulta.db"),
                                                                          QStringLiteral("sqlite:consulta.db")},
                                              work.path());
    InventoryReports reports(*dm);
    InventoryJournal journal(*dm);
    bench::Samples comparison, position, finalization, bare;
    int comparisonRows = 0, positionRows = 0;
    // Three rounds give three samples, so each p50 is the middle one.
    for (int i = 0; i < 3; ++i) {
        QList<QSqlRecord> result;
        comparison.add(bench::timed([&] {
            if (!reports.comparison({4, 1, 9999, InventoryReports::Listing::All, false}, result))
                qFatal("%s", qPrintable(reports.lastError()));
        }));
        // result is reused, so the printed row counts are those of the last round.
        comparisonRows = int(result.size());
        position.add(bench::timed([&] {
            if (!reports.position({now.date(), 1, 9999, InventoryReports::StockSign::All}, result))
                qFatal("%s", qPrintable(reports.lastError()));
        }));
        positionRows = int(result.size());
        // Lot 5 with one count: every other product is zeroed; undone for the next round.
        bench::sqliteExec(db, "DELETE FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE LOTE_INV = 5; DELETE FROM PRODUTO_MOVIMENTACAO_LOTE WHERE LOTE_INV = 5");
        // The single count goes to the first product read. With N products, N − 1 are uncounted,
        // which is the figure printed as %5.
        const QByteArray count = "INSERT INTO PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, LOTE_INV) VALUES ('"
                               + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + "', "
                               + QByteArray::number(products.front()) + ", 1, 'I', 5)";
        bench::sqliteExec(db, count.constData());
        finalization.add(bench::timed([&] {
            InventoryJournal::Finalization outcome{};
            if (!journal.finalizeLot(5, 1, now, outcome) || outcome != InventoryJournal::Finalization::Finalized)
                qFatal("finalization: %s", qPrintable(journal.lastError()));
        }));
        bare.add(bench::timed([&] {
            // sqlite3_exec with no callback still steps through every grouped row, so the time
            // covers the whole aggregation.
            bench::sqliteExec(db, "SELECT COD_PROD, FLG_TIPO_MOV, SUM(QUANTIDADE) FROM PRODUTO_MOVIMENTACAO_LOCAL GROUP BY COD_PROD, FLG_TIPO_MOV");
        }));
    }
    // The raw connection is closed before printing, while the data module stays open until main
    // returns.
    sqlite3_close_v2(db);

    bench::tableLine(QStringLiteral("inventory reports, %1 products counting, %2 journal rows (set up in %3 s)")
                         .arg(products.size())
                         .arg(rows)
                         .arg(setup / 1000, 0, 'f', 1));
    bench::tableLine(QStringLiteral("  comparison (%1 rows) p50 %2 ms; position (%3 rows) p50 %4 ms; finalization of %5 uncounted p50 %6 ms; "
                                    "bare GROUP BY p50 %7 ms")
                         .arg(comparisonRows)
                         .arg(comparison.percentile(50), 0, 'f', 0)
                         .arg(positionRows)
                         .arg(position.percentile(50), 0, 'f', 0)
                         .arg(products.size() - 1)
                         .arg(finalization.percentile(50), 0, 'f', 0)
                         .arg(bare.percentile(50), 0, 'f', 0));
    bench::figure(QStringLiteral("inventory.comparison.p50"), comparison.percentile(50), QStringLiteral("ms"));
    bench::figure(QStringLiteral("inventory.position.p50"), position.percentile(50), QStringLiteral("ms"));
    bench::figure(QStringLiteral("inventory.finalization.p50"), finalization.percentile(50), QStringLiteral("ms"));
    bench::figure(QStringLiteral("inventory.bare_group_by.p50"), bare.percentile(50), QStringLiteral("ms"));
    return 0;
}
