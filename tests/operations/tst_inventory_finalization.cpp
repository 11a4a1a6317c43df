/*
 * Tests finishing a count lot with the F key, where every product not counted gets a zero count
 * and the lot gets its 'F' status row. Each test builds its own InventoryFixture, opens the
 * screen, usually opens lot 1 and counts product 101, and then checks the rows written and the
 * messages shown. The zero counts and the 'F' row must be written together: when the 'F' row
 * fails, no zeros may remain.
 */
#include "InventoryFixture.h"

#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>

// Finalizing a lot: the zero counts of every product not counted and the 'F' row, together.
class TestInventoryFinalization : public QObject {
    Q_OBJECT

    static int zeroCounts(InventoryFixture &f)
    {
        // Counts zero quantities over all lots, so a count left from an earlier test step would
        // also be included.
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE QUANTIDADE = 0")).toInt();
    }
    static int finalRows(InventoryFixture &f)
    {
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOTE WHERE FLG_STATUS = 'F'")).toInt();
    }

    // More products to count than the original's limit of 10 001 zero counts.
    static void manyProducts(InventoryFixture &f)
    {
        // The recursive CTE yields i = 1..12000, which inserts codes 500001..512000 as active
        // products of department 1, all of them left uncounted.
        f.store.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
                                    "INSERT INTO PRODUTO (COD_PROD, DESCRICAO, COD_DEPART, CHK_ATIVO) "
                                    "SELECT 500000 + i, 'P' || i, 1, 'T' FROM n"));
    }

private slots:
    void withoutLotNothingHappens()
    {
        InventoryFixture f;
        TFrmInventario &form = f.open();
        // With no lot open, F must not even ask the question.
        f.pressKey(Qt::Key_F);
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(finalRows(f), 0);
        Q_UNUSED(form);
    }

    void nothingCountedIsNotFinalized()
    {
        InventoryFixture f;
        f.openLotOne(f.open());
        f.messages.clear();
        f.pressKey(Qt::Key_F);
        // Only the question and then the refusal appear, and nothing is written.
        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("Deseja finalizar este inventário?\nTodos os produtos não contados serão lançados "
                                             "com inventário zero!"),
                              QStringLiteral("Nenhum item foi contado neste lote ainda!\nFavor realizar uma contagem antes de "
                                             "lançar o inventário zero.")}));
        QCOMPARE(finalRows(f), 0);
        QCOMPARE(zeroCounts(f), 0);
    }

    void everyProductNotCountedIsZeroedWithTheFinalRow()
    {
        InventoryFixture f;
        manyProducts(f);
        // Employee 7 opens the lot and counts 101 = 4 at the fixture's starting time; the clock
        // then moves one hour and employee 9 finalizes from a second screen.
        TFrmInventario &form = f.open(7);
        f.openLotOne(form);
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("4"));
        f.now = f.now.addSecs(3600);
        TFrmInventario &finalizer = f.open(9);
        f.messages.clear();
        f.pressKey(Qt::Key_F);
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Inventário finalizado."));
        // 102, 123456789 and the 12 000 others; dated with the lot's first count, by the finalizer.
        QCOMPARE(zeroCounts(f), 12002);
        // The zeros take the employee of the finalizer but the date of the lot's first count
        // (09:00), not the current time (10:00).
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE QUANTIDADE = 0 AND LOTE_INV = 1 "
                                         "AND COD_FUNC = 9 AND DATA = '2025-03-10 09:00:00'"))
                     .toInt(),
                 12002);
        // The concatenation gives lot, status, employee and date, so 1, F, 9 and 10:00 show that
        // the 'F' row carries the finalization time.
        QCOMPARE(f.scalar(QStringLiteral("SELECT LOTE_INV || FLG_STATUS || COD_FUNC || ' ' || DATA FROM PRODUTO_MOVIMENTACAO_LOTE "
                                         "WHERE FLG_STATUS = 'F'"))
                     .toString(),
                 QStringLiteral("1F9 2025-03-10 10:00:00"));
        // After finalizing, the screen locks counting, stays on lot 1 and moves the tab widget to
        // its second page.
        QVERIFY(finalizer.contagemBloqueada());
        QCOMPARE(finalizer.loteAtual(), 1);
        QCOMPARE(f.child<QTabWidget>("pgContagem")->currentIndex(), 1);

        f.messages.clear();
        // The progress window gone, the screen is the user's again.
        QVERIFY(QTest::qWaitForWindowActive(&finalizer));
        f.pressKey(Qt::Key_F);
        // A second F only reports that the lot is already finalized and adds no second 'F' row.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Inventário já finalizado.")});
        QCOMPARE(finalRows(f), 1);
    }

    // While the zeros are written (here held back by another terminal's write), a progress
    // window that Esc does not close holds the screen: no other command starts meanwhile.
    void progressHoldsTheScreenWhileItWorks()
    {
        InventoryFixture f;
        manyProducts(f);
        f.openLotOne(f.open());
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("4"));
        // The test connection takes SQLite's write lock, so the screen's inserts wait, and its
        // progress dialog stays modal until the ROLLBACK inside the timer.
        f.store.exec(QStringLiteral("BEGIN IMMEDIATE"));
        QString shown;
        bool stillShown = false;
        // The value stays -1 if no progress dialog was ever the active modal widget, which makes
        // the later comparison fail.
        qsizetype messagesMeanwhile = -1;
        // A zero-delay timer fires from the event loop that the modal progress dialog runs during
        // the write.
        QTimer::singleShot(0, [&] {
            if (auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget())) {
                shown = progress->labelText();
                QTest::keyClick(progress, Qt::Key_Escape);
                stillShown = progress->isVisible();
                QTest::keyClick(f.screen.get(), Qt::Key_F);
                QTest::keyClick(f.screen.get(), Qt::Key_N);
                messagesMeanwhile = f.messages.texts().size();
            }
            // The ROLLBACK runs even when no dialog was found, so the blocked write can still
            // finish and the test does not hang.
            f.store.exec(QStringLiteral("ROLLBACK"));
        });
        f.messages.clear();
        f.pressKey(Qt::Key_F);
        QCOMPARE(shown, QStringLiteral("Finalizando o inventário: lançando inventário zero nos produtos não contados..."));
        QVERIFY(stillShown);
        QCOMPARE(messagesMeanwhile, 1); // only the question that started it
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Inventário finalizado."));
        QCOMPARE(zeroCounts(f), 12002);
        QCOMPARE(finalRows(f), 1);
    }

    void aFailureHalfwayLeavesTheLotOpenWithoutZeros()
    {
        InventoryFixture f;
        manyProducts(f);
        f.openLotOne(f.open());
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("4"));
        // The trigger aborts only the 'F' row insert, which comes after the zeros, so zero zero
        // counts afterwards proves that both are rolled back together.
        f.store.exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON PRODUTO_MOVIMENTACAO_LOTE WHEN new.FLG_STATUS = 'F' "
                                    "BEGIN SELECT RAISE(ABORT, 'conexão perdida'); END"));
        f.messages.clear();
        f.pressKey(Qt::Key_F);
        QVERIFY(f.messages.texts().last().contains(QStringLiteral("conexão perdida")));
        QCOMPARE(zeroCounts(f), 0);
        QCOMPARE(finalRows(f), 0);
        // The lot stays open, and once the trigger is dropped the same F completes normally.
        QVERIFY(!f.screen->contagemBloqueada());

        f.store.exec(QStringLiteral("DROP TRIGGER falha"));
        QVERIFY(QTest::qWaitForWindowActive(f.screen.get()));
        f.pressKey(Qt::Key_F);
        QCOMPARE(zeroCounts(f), 12002);
        QCOMPARE(finalRows(f), 1);
    }
};

QTEST_MAIN(TestInventoryFinalization)
#include "tst_inventory_finalization.moc"
