/*
 * Runs inventory operations from two threads at once against one fixture store. Each thread stands
 * in for a terminal, with its own TDMSqls built from the store's connection strings and folder.
 * together() keeps both threads and the main thread in step with two barriers for each of 50
 * rounds. In each round the main thread prepares the data, all three threads are released
 * together, and the main thread waits until both terminals finish. Each test then counts rows in
 * the store to show that no lot, count or sale was written twice.
 */
#include "operations/inventory/InventoryJournal.h"
#include "operations/inventory/SalesSynchronization.h"
#include "support/FixtureStore.h"

#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <barrier>
#include <functional>
#include <thread>

// Two terminals (two data modules, each with its own connection on its own thread) doing the
// same thing at the same moment, round after round, against one embedded store.
class TestInventoryConcurrency : public QObject {
    Q_OBJECT

    static constexpr int kRounds = 50;

    // Runs `round(terminal, dm, r)` on both terminals for every round, both released at once;
    // returns the failures reported.
    static QStringList together(FixtureStore &store, const std::function<bool(int, TDMSqls &, int, QString &)> &round,
                                const std::function<void(int)> &beforeRound = {})
    {
        // Each barrier has three parties: both terminals and the main thread. start releases a
        // round, and end keeps the main thread from preparing the next round while a terminal is
        // still running.
        std::barrier start(3), end(3);
        QStringList failures;
        // failures is shared by both threads, so the append takes this lock.
        std::mutex failuresLock;
        const auto strings = store.dm().connectionStrings();
        const QString folder = store.folder();
        auto terminal = [&](int which) {
            // Built on the terminal's own thread, since a Qt SQL connection is used only from the
            // thread that created it.
            TDMSqls dm(strings, folder);
            for (int r = 0; r < kRounds; ++r) {
                start.arrive_and_wait();
                QString error;
                if (!round(which, dm, r, error)) {
                    std::lock_guard lock(failuresLock);
                    failures.append(QStringLiteral("terminal %1 round %2: %3").arg(which).arg(r).arg(error));
                }
                end.arrive_and_wait();
            }
        };
        // The main thread prepares each round while both terminals wait at the start.
        std::thread a(terminal, 1), b(terminal, 2);
        // beforeRound runs while both terminals wait at start, so they never see a half-prepared
        // round.
        for (int r = 0; r < kRounds; ++r) {
            if (beforeRound)
                beforeRound(r);
            start.arrive_and_wait();
            end.arrive_and_wait();
        }
        // Both threads leave after their last end barrier, so these joins return once the loop
        // above ends.
        a.join();
        b.join();
        return failures;
    }

    // Reads the first column of the first row as an int through the Comandas connection. A failing
    // statement or an empty result aborts the run.
    static int scalar(FixtureStore &store, const QString &sql)
    {
        QSqlQuery query(store.dm().database(DbConnection::Comandas));
        if (!query.exec(sql) || !query.next())
            qFatal("%s", qPrintable(sql));
        return query.value(0).toInt();
    }

    // Adds department 1 with CHK_ESTOQUE_LOCAL T and products numbered from 1 up to the given
    // count in it.
    static void departmentAndProducts(FixtureStore &store, int products)
    {
        store.insert(QStringLiteral("DEPARTAMENTO"), {{"COD_DEPART", 1}, {"DESCRICAO", "MERCEARIA"}, {"CHK_ESTOQUE_LOCAL", "T"}});
        for (int p = 1; p <= products; ++p)
            store.insert(QStringLiteral("PRODUTO"), {{"COD_PROD", p}, {"DESCRICAO", "P"}, {"COD_DEPART", 1}});
    }

private slots:
    // Each round, both terminals read the lot state and try to open the lot after the newest one.
    // Either may join the lot the other opened, which is only reported. No lot may have two rows
    // with status A.
    void openingALotAtOnceNeverOpensItTwice()
    {
        FixtureStore store;
        std::atomic<int> joined = 0;
        // Indexed by terminal number, 1 or 2, then by round. Index 0 is unused.
        std::array<std::array<int, kRounds>, 3> lots{};
        const QStringList failures = together(store, [&](int terminal, TDMSqls &dm, int r, QString &error) {
            InventoryJournal journal(dm);
            InventoryJournal::LotState state;
            int lot = 0;
            const bool ok = journal.readLotState(state)
                         && journal.openLot(state.newest, terminal, QDateTime::currentDateTime(), lot);
            lots.at(terminal).at(r) = lot;
            error = journal.lastError();
            return ok;
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        for (int r = 0; r < kRounds; ++r)
            joined += lots[1][r] == lots[2][r] ? 1 : 0;
        const int duplicates = scalar(store, QStringLiteral("SELECT COUNT(*) FROM (SELECT LOTE_INV FROM PRODUTO_MOVIMENTACAO_LOTE "
                                                            "WHERE FLG_STATUS = 'A' GROUP BY LOTE_INV HAVING COUNT(*) > 1)"));
        qInfo("lot openings: %d rounds, %d joined the other terminal's lot, duplicate 'A' rows: %d", kRounds, joined.load(),
              duplicates);
        QCOMPARE(duplicates, 0);
        // Every round opened exactly one new lot, shared by both terminals or one each.
        QVERIFY(scalar(store, QStringLiteral("SELECT MAX(LOTE_INV) FROM PRODUTO_MOVIMENTACAO_LOTE")) >= kRounds);
        // The row count must equal the highest lot number.
        QCOMPARE(scalar(store, QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOTE")),
                 scalar(store, QStringLiteral("SELECT MAX(LOTE_INV) FROM PRODUTO_MOVIMENTACAO_LOTE")));
    }

    // Each round, both terminals count the same product, r + 1: terminal 1 records 10 and terminal
    // 2 records 20. Exactly one count row per product may remain, which means one row per round.
    void countingTheSameProductAtOnceKeepsOneRow()
    {
        FixtureStore store;
        departmentAndProducts(store, kRounds);
        const QStringList failures = together(store, [](int terminal, TDMSqls &dm, int r, QString &error) {
            InventoryJournal journal(dm);
            const bool ok = journal.record(InventoryJournal::Movement::Count, r + 1, terminal * 10.0, terminal, 1,
                                           QDateTime::currentDateTime());
            error = journal.lastError();
            return ok;
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        const int duplicates = scalar(store, QStringLiteral("SELECT COUNT(*) FROM (SELECT COD_PROD FROM PRODUTO_MOVIMENTACAO_LOCAL "
                                                            "WHERE FLG_TIPO_MOV = 'I' GROUP BY LOTE_INV, COD_PROD HAVING COUNT(*) > 1)"));
        qInfo("counts: %d rounds, duplicate count rows: %d", kRounds, duplicates);
        QCOMPARE(duplicates, 0);
        QCOMPARE(scalar(store, QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL")), kRounds);
        // The row holds one terminal's count whole: quantity and employee together.
        QCOMPARE(scalar(store, QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE QUANTIDADE <> COD_FUNC * 10")), 0);
    }

    // Product 1 starts with a count of 10 from the day before, and there is one sale note that is
    // not cancelled. Each round, the main thread adds 20 sale items before both terminals
    // synchronize at once.
    void synchronizingAtOnceNeverCarriesASaleTwice()
    {
        FixtureStore store;
        departmentAndProducts(store, 5);
        store.exec(QStringLiteral("INSERT INTO PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, LOTE_INV) "
                                  "VALUES (datetime('now', 'localtime', '-1 day'), 1, 10, 'I', 1)"));
        store.exec(QStringLiteral("INSERT INTO VND_NOTA (COD_VND_NOTA, CHK_CUPOM_EXCLUIDO) VALUES (1, 'F')"));
        int item = 0;
        // Ignores the round number. item keeps rising across rounds, reaching 1000 after 50
        // rounds.
        const auto newSales = [&](int) {
            // Twenty new items a round, every fifth one cancelled.
            for (int k = 0; k < 20; ++k) {
                ++item;
                store.insert(QStringLiteral("VND_ITEM"), {{"COD_VND_ITEM", item}, {"COD_VND_NOTA", 1}, {"COD_PROD", 1 + item % 5},
                                                          {"DATA_SAIDA", QDate::currentDate().toString(Qt::ISODate)},
                                                          {"HORA_SAIDA", "00:00:01"}, {"QTDE_SAIDA", 1},
                                                          {"CHK_EXCLUIDO", item % 5 == 0 ? "T" : "F"}});
            }
        };
        const QStringList failures = together(
            store, [](int, TDMSqls &dm, int, QString &error) { return runSalesSynchronization(dm, &error); }, newSales);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // One more run on the main connection after the threads finish, before the rows are
        // counted.
        QVERIFY(runSalesSynchronization(store.dm(), nullptr));
        const int duplicates = scalar(store, QStringLiteral("SELECT COUNT(*) FROM (SELECT DOCUMENTO_ITEM FROM PRODUTO_MOVIMENTACAO_LOCAL "
                                                            "WHERE ORIGEM_TABELA = 2 GROUP BY DOCUMENTO_ITEM, FLG_TIPO_MOV "
                                                            "HAVING COUNT(*) > 1)"));
        qInfo("synchronization: %d rounds, %d sale items, items carried twice: %d", kRounds, item, duplicates);
        QCOMPARE(duplicates, 0);
        // Every item gives one S row, and every cancelled item, each fifth one, also gives an E
        // row: 1000 and 200.
        QCOMPARE(scalar(store, QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE FLG_TIPO_MOV = 'S'")), item);
        QCOMPARE(scalar(store, QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE FLG_TIPO_MOV = 'E'")), item / 5);
    }
};

QTEST_MAIN(TestInventoryConcurrency)
#include "tst_inventory_concurrency.moc"
