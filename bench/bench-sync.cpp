/*
 * Times runSalesSynchronization on a throwaway copy of a store, with a raw sqlite3 handle
 * preparing data and reading counts alongside the application's own TDMSqls. main rebuilds the
 * sales tables through addSales, opens the data module and the lookup screen on the copy, then
 * starts the first synchronization on a worker thread with a TDMSqls of its own while the main
 * thread keeps sending barcode scans to the screen. The atomic flag ends the scan loop once the
 * worker is done. The later idle and thousand-item runs use the main data module, alternating with
 * new addSales batches on the raw handle. The exit status is 1 whenever the message counter is not
 * zero.
 */
#include "BenchFigures.h"
#include "SqliteBench.h"
#include "ScreenBench.h"
#include "core/EmbeddedStore.h"
#include "core/TDMSqls.h"
#include "core/TfmConsProd.h"
#include "operations/inventory/SalesSynchronization.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

// bench-sync FOLDER [ITEMS]: the sales synchronization over a copy of the store in FOLDER
// with ITEMS sale items (1 000 000 by default, fixed seed) in the seven-day window, every
// department counting: the first run (with the longest answer of the real lookup screen to
// scans typed meanwhile), a run with nothing new, a run with 1 000 new items, next to a bare
// SQLite scan of the window's items on the same file.
namespace {

constexpr unsigned kSeed = 20240607;

// Sale items from `firstItem` on, spread over the seconds before `now` given; receipts of ten.
void addSales(sqlite3 *db, std::mt19937 &random, const std::vector<qint64> &products, int firstItem, int count,
              const QDateTime &now, int spreadSeconds)
{
    // One transaction around the whole batch, so SQLite commits a million rows once instead of
    // once per row.
    bench::sqliteExec(db, "BEGIN");
    sqlite3_stmt *receipt = bench::sqlitePrepare(db, "INSERT INTO VND_NOTA (COD_VND_NOTA, CHK_CUPOM_EXCLUIDO) VALUES (?1, ?2)");
    sqlite3_stmt *item = bench::sqlitePrepare(db, "INSERT INTO VND_ITEM (COD_VND_ITEM, COD_VND_NOTA, COD_PROD, DATA_SAIDA, HORA_SAIDA, "
                                     "QTDE_SAIDA, CHK_EXCLUIDO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // Offsets run from 0 to spreadSeconds inclusive and are subtracted from now; with a spread of
    // 0, every item gets exactly the moment given.
    std::uniform_int_distribution<int> seconds(0, spreadSeconds);
    std::uniform_int_distribution<std::size_t> product(0, products.size() - 1);
    std::uniform_real_distribution<double> chance(0, 1);
    for (int i = 0; i < count; ++i) {
        const int code = firstItem + i;
        // Ten consecutive codes share a receipt: codes 1 to 9 go to receipt 1, codes 10 to 19 to
        // receipt 2, and code 25 to receipt 3.
        const int receiptCode = code / 10 + 1;
        // The first item of a batch inserts its receipt too, since a batch can begin mid-receipt:
        // after 1 000 000 items the next batch starts at 1 000 001, whose receipt 100 001 was
        // opened by item 1 000 000.
        if (i == 0 || code % 10 == 0) {
            sqlite3_bind_int(receipt, 1, receiptCode);
            // About 1.5% of receipts get 'T' in CHK_CUPOM_EXCLUIDO.
            sqlite3_bind_text(receipt, 2, chance(random) < 0.015 ? "T" : "F", 1, SQLITE_STATIC);
            sqlite3_step(receipt); // a receipt already there stays as it is
            sqlite3_reset(receipt);
        }
        const QDateTime moment = now.addSecs(-seconds(random));
        // Day and time go into separate text columns, yyyy-MM-dd and HH:mm:ss; SQLITE_TRANSIENT
        // copies them because both arrays die with the iteration.
        const QByteArray day = moment.date().toString(Qt::ISODate).toLatin1();
        const QByteArray time = moment.time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
        sqlite3_bind_int(item, 1, code);
        sqlite3_bind_int(item, 2, receiptCode);
        sqlite3_bind_int64(item, 3, products[product(random)]);
        sqlite3_bind_text(item, 4, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 5, time.constData(), -1, SQLITE_TRANSIENT);
        // chance is below 1, so int(chance * 4) is 0 to 3 and quantities are whole numbers from 1
        // to 4.
        sqlite3_bind_double(item, 6, 1 + int(chance(random) * 4));
        // About 2% of items get 'T' in CHK_EXCLUIDO.
        sqlite3_bind_text(item, 7, chance(random) < 0.02 ? "T" : "F", 1, SQLITE_STATIC);
        if (sqlite3_step(item) != SQLITE_DONE)
            qFatal("sale item: %s", sqlite3_errmsg(db));
        sqlite3_reset(item);
    }
    sqlite3_finalize(receipt);
    sqlite3_finalize(item);
    bench::sqliteExec(db, "COMMIT");
}

} // namespace

int main(int argc, char *argv[])
{
    embedded_store::configureLibrary();
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        qCritical("usage: bench-sync FOLDER [ITEMS]");
        return 2;
    }
    // A non-numeric ITEMS reads as 0, and then no window sales are added.
    const int items = args.size() > 2 ? args.at(2).toInt() : 1000000;
    bench::QuietMessages messages;
    // The store in FOLDER is never written; every change goes to this copy, which is removed when
    // work goes out of scope.
    QTemporaryDir work;
    for (const char *file : {"consulta.db", "Consulta.INI"})
        if (!QFile::copy(QDir(args.at(1)).filePath(QLatin1String(file)), work.filePath(QLatin1String(file))))
            qFatal("cannot copy %s", file);
    const QString path = work.filePath(QStringLiteral("consulta.db"));
    const QDateTime now = QDateTime::currentDateTime();

    // The store: every department counts, one count a day ago, a week of sales.
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    // Waits up to 60 s for locks held by other connections on the file instead of failing at once
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 60000);
    bench::sqliteExec(db, "DELETE FROM VND_ITEM; DELETE FROM VND_NOTA; DELETE FROM PRODUTO_MOVIMENTACAO_LOCAL; "
             "UPDATE DEPARTAMENTO SET CHK_ESTOQUE_LOCAL = 'T'");
    std::vector<qint64> products;
    // Sales are drawn only from active products that have a department.
    sqlite3_stmt *active = bench::sqlitePrepare(db, "SELECT COD_PROD FROM PRODUTO WHERE CHK_ATIVO = 'T' AND COD_DEPART IS NOT NULL");
    while (sqlite3_step(active) == SQLITE_ROW)
        products.push_back(sqlite3_column_int64(active, 0));
    sqlite3_finalize(active);
    // With the fixed seed, the same product list gives the same sales on every run.
    std::mt19937 random(kSeed);
    const qint64 setup = bench::now();
    // Items end a minute before now and reach back 7 * 86400 - 3600 = 601 200 s further, so the
    // oldest is 6 days 23 h 1 min old and all of them sit inside the seven-day window.
    addSales(db, random, products, 1, items, now.addSecs(-60), 7 * 86400 - 3600);
    // One 'I' row for the first product, dated a day before now, with quantity 10 and lot 1.
    const QByteArray countSql = "INSERT INTO PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, LOTE_INV) VALUES ('"
                              + now.addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + "', "
                              + QByteArray::number(products.front()) + ", 10, 'I', 1)";
    bench::sqliteExec(db, countSql.constData());
    // Gives the query planner statistics for the freshly filled tables before any timed run.
    bench::sqliteExec(db, "ANALYZE");
    // Setup time covers the sales, the count row and ANALYZE, but not the file copy or the product
    // read.
    const double setupSeconds = bench::millisecondsSince(setup) / 1000;

    // A data module that cannot be created ends the benchmark with status 1 before anything is
    // timed.
    const auto dm = TDMSqls::create(work.path());
    if (!dm)
        return 1;
    TfmConsProd screen(*dm, work.path());
    screen.show();
    // One event pass lets the shown screen settle before the first scan is timed.
    QCoreApplication::processEvents();

    // The first run on a connection of its own, while scans are typed into the lookup screen.
    std::vector<QString> barcodes;
    // Up to 500 thirteen-digit barcodes, typed in turn.
    sqlite3_stmt *codes = bench::sqlitePrepare(db, "SELECT CODIGO_BARRAS FROM PRODUTO WHERE length(CODIGO_BARRAS) = 13 LIMIT 500");
    while (sqlite3_step(codes) == SQLITE_ROW)
        barcodes.push_back(QString::fromLatin1(reinterpret_cast<const char *>(sqlite3_column_text(codes, 0))));
    sqlite3_finalize(codes);
    std::atomic<bool> running = true;
    QString firstError;
    double firstRun = 0;
    // Building its own TDMSqls from the same strings and folder gives the worker a connection
    // separate from the screen's; firstRun and firstError are written here and read only after
    // join.
    std::thread first([&] {
        TDMSqls own(dm->connectionStrings(), dm->folder());
        firstRun = bench::timed([&] { runSalesSynchronization(own, &firstError); });
        running = false;
    });
    bench::Samples scans;
    // Scans keep coming until the worker clears running, cycling through the barcodes.
    for (std::size_t i = 0; running; ++i) {
        scans.add(bench::timed([&] {
            screen.codeField()->setText(barcodes[i % barcodes.size()]);
            // sendEvent delivers the Return synchronously, so each timed span includes the
            // screen's whole answer to the scan.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(screen.codeField(), &enter);
        }));
    }
    first.join();
    if (!firstError.isEmpty())
        qFatal("first run: %s", qPrintable(firstError));
    // Journal rows with ORIGEM_TABELA = 2 as they stand right after the first run, before the
    // later runs add more.
    const int carried = [&] {
        sqlite3_stmt *count = bench::sqlitePrepare(db, "SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE ORIGEM_TABELA = 2");
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return n;
    }();

    bench::Samples idle, thousand, bare;
    // Nine runs with nothing added since the first run.
    for (int i = 0; i < 9; ++i)
        idle.add(bench::timed([&] { runSalesSynchronization(*dm, nullptr); }));
    for (int i = 0; i < 5; ++i) {
        // Each batch starts where the previous one left off, 1 000 codes later, all at the current
        // moment with no spread.
        addSales(db, random, products, items + 1 + i * 1000, 1000, QDateTime::currentDateTime(), 0);
        thousand.add(bench::timed([&] { runSalesSynchronization(*dm, nullptr); }));
    }
    // The bound is text, compared with DATA_SAIDA's text, and lies seven days before now.
    const QByteArray windowStart = now.addDays(-7).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    // A plain count and sum through the raw handle, with no synchronization logic, as a floor for
    // the other figures.
    sqlite3_stmt *scan = bench::sqlitePrepare(db, "SELECT COUNT(*), SUM(QTDE_SAIDA) FROM VND_ITEM WHERE DATA_SAIDA >= ?1");
    for (int i = 0; i < 9; ++i) {
        bare.add(bench::timed([&] {
            sqlite3_bind_text(scan, 1, windowStart.constData(), -1, SQLITE_STATIC);
            // The aggregate yields one row, so one step runs the whole scan.
            sqlite3_step(scan);
            sqlite3_reset(scan);
        }));
    }
    sqlite3_finalize(scan);
    sqlite3_close_v2(db);

    bench::tableLine(QStringLiteral("sales synchronization, %1 sale items in the window (set up in %2 s), %3 journal rows "
                                    "after the first run")
                         .arg(items)
                         .arg(setupSeconds, 0, 'f', 1)
                         .arg(carried));
    // percentile(100) is the longest scan seen while the first run went on.
    bench::tableLine(QStringLiteral("  first run %1 ms; %2 scans answered meanwhile, longest %3 ms, p99 %4 ms")
                         .arg(firstRun, 0, 'f', 0)
                         .arg(scans.size())
                         .arg(scans.percentile(100), 0, 'f', 2)
                         .arg(scans.percentile(99), 0, 'f', 2));
    bench::tableLine(QStringLiteral("  run with nothing new p50 %1 ms; with 1000 new items p50 %2 ms; bare scan of the window p50 %3 ms")
                         .arg(idle.percentile(50), 0, 'f', 2)
                         .arg(thousand.percentile(50), 0, 'f', 2)
                         .arg(bare.percentile(50), 0, 'f', 2));
    bench::figure(QStringLiteral("sync.first_run"), firstRun, QStringLiteral("ms"));
    bench::figure(QStringLiteral("sync.scan_during_first_run.max"), scans.percentile(100), QStringLiteral("ms"));
    bench::figure(QStringLiteral("sync.idle.p50"), idle.percentile(50), QStringLiteral("ms"));
    bench::figure(QStringLiteral("sync.new_1000.p50"), thousand.percentile(50), QStringLiteral("ms"));
    bench::figure(QStringLiteral("sync.bare_window_scan.p50"), bare.percentile(50), QStringLiteral("ms"));
    // Any counted message fails the benchmark, even though all figures were printed.
    return messages.count == 0 ? 0 : 1;
}
