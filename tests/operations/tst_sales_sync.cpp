/*
 * Tests the sales synchronization, which copies sale items into the stock journal once an
 * inventory count exists. The helpers write sale items and a count straight into the fixture's
 * tables, call `runSalesSynchronization` on the fixture's connection, and read back two things as
 * comma-joined text: the journal rows it produced and the items it marked as carried. The later
 * tests open the inventory screen and check its side of the work. Opening the screen runs a
 * synchronization and starts the `tmInv` timer, each start shows up on the `lblTimer` label, and
 * errors from a tick reach the fixture's message list.
 */
#include "InventoryFixture.h"

#include <QLabel>
#include <QSqlError>

// Sales of 10/03/2025 around a count of lot 1 at 09:00 (products of InventoryFixture).
class TestSalesSync : public QObject {
    Q_OBJECT

    static void sale(InventoryFixture &f, int item, int product, const char *day, const char *time, double quantity,
                     const char *cancelled = "F", int receipt = 1)
    {
        // `INSERT OR IGNORE` lets several items share one receipt: the first sale creates the
        // receipt, not cancelled, and later sales with the same number reuse it.
        f.store.exec(QStringLiteral("INSERT OR IGNORE INTO VND_NOTA (COD_VND_NOTA, CHK_CUPOM_EXCLUIDO) VALUES (:n, 'F')"),
                     {{"n", receipt}});
        // `cancelled` goes into `CHK_EXCLUIDO` as 'T' or 'F', so a test can store an item that is
        // already cancelled before any run sees it.
        f.store.insert(QStringLiteral("VND_ITEM"), {{"COD_VND_ITEM", item}, {"COD_VND_NOTA", receipt}, {"COD_PROD", product},
                                                    {"DATA_SAIDA", day}, {"HORA_SAIDA", time}, {"QTDE_SAIDA", quantity},
                                                    {"CHK_EXCLUIDO", cancelled}});
    }

    // Records a count of 10 units of product 101 in lot 1, with movement kind "I". The tests that
    // call it need this row before any sale can be carried.
    static void count(InventoryFixture &f, const char *moment = "2025-03-10 09:00:00")
    {
        // Only the default moment is used by most tests; the window test passes an earlier moment
        // to move the start of the sales window.
        f.store.insert(QStringLiteral("PRODUTO_MOVIMENTACAO_LOCAL"),
                       {{"DATA", moment}, {"COD_PROD", 101}, {"QUANTIDADE", 10}, {"FLG_TIPO_MOV", "I"}, {"LOTE_INV", 1}});
    }

    static bool run(InventoryFixture &f)
    {
        QString error;
        // The error text is printed before the result is returned, so a failed `QVERIFY(run(f))`
        // still shows the database's reason in the test log.
        const bool ok = runSalesSynchronization(f.store.dm(), &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }

    // Journal rows made from sales: "item kind date" in order.
    static QString carried(InventoryFixture &f)
    {
        // Only rows with `ORIGEM_TABELA = 2` are listed, which leaves out the count row itself.
        // For example, item 2 sold at 09:30 on 10/03 appears as "2S 2025-03-10 09:30:00".
        return f.scalar(QStringLiteral("SELECT group_concat(DOCUMENTO_ITEM || FLG_TIPO_MOV || ' ' || DATA, ', ') FROM "
                                       "(SELECT * FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE ORIGEM_TABELA = 2 ORDER BY ID)"))
            .toString();
    }

    static QString marked(InventoryFixture &f)
    {
        // An empty result, with no item marked, comes back as an empty string. This is what
        // `nothingIsCarriedBeforeTheFirstCount` compares against.
        return f.scalar(QStringLiteral("SELECT group_concat(COD_VND_ITEM, ',') FROM "
                                       "(SELECT COD_VND_ITEM FROM VND_ITEM WHERE CHK_ESTOQUE_LOCAL = 'T' ORDER BY 1)"))
            .toString();
    }

    // Lets the timer fire now; the handler switches it off while its run works.
    static void tick(InventoryFixture &f)
    {
        // An interval of 1 ms makes the next event-loop pass fire the handler. The loop ends once
        // the handler has stopped the timer, not when the run finishes.
        f.tmInv.start(1);
        while (f.tmInv.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The interval goes back to 30 s while the timer is stopped, so the restart the tests wait
        // for with `QTRY_VERIFY` runs at the normal pace.
        f.tmInv.setInterval(30000);
    }

private slots:
    // With no count row there is no window, so even a sale on the count day is neither journalled
    // nor marked.
    void nothingIsCarriedBeforeTheFirstCount()
    {
        InventoryFixture f;
        sale(f, 1, 101, "2025-03-10", "08:00:00", 2);
        QVERIFY(run(f));
        QCOMPARE(carried(f), QString());
        QCOMPARE(marked(f), QString());
    }

    void salesOfCountingDepartmentsInTheWindowAreCarriedOnce()
    {
        InventoryFixture f;
        count(f);
        sale(f, 1, 101, "2025-03-10", "08:30:15", 2);   // before the count, in the window
        sale(f, 2, 102, "2025-03-10", "09:30:00", 0.75); // after the count
        sale(f, 3, 201, "2025-03-10", "09:30:00", 1);    // department 2 does not count
        sale(f, 4, 101, "2025-03-02", "10:00:00", 1);    // older than the window (7 days before now)
        sale(f, 5, 101, "2025-03-10", "09:40:00", 1, "T"); // cancelled, never carried
        // Item 3 (department 2) and item 4 (8 days old) must produce no rows. Item 5, stored
        // already cancelled, shows up in the expected result as an exit followed by an entry at
        // the same moment.
        QVERIFY(run(f));
        QCOMPARE(carried(f), QStringLiteral("1S 2025-03-10 08:30:15, 2S 2025-03-10 09:30:00, 5S 2025-03-10 09:40:00, "
                                            "5E 2025-03-10 09:40:00"));
        QCOMPARE(marked(f), QStringLiteral("1,2,5"));
        // Item 2's row joins quantity 0.75, stock 1, screen `CXA_VENDA`, receipt 1, and "-" twice
        // because employee and lot are null, giving "0.751CXA_VENDA1--".
        QCOMPARE(f.scalar(QStringLiteral("SELECT QUANTIDADE || COD_ESTOQUE || ORIGEM_TELA || DOCUMENTO_NOTA || ifnull(COD_FUNC, '-') "
                                         "|| ifnull(LOTE_INV, '-') FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE DOCUMENTO_ITEM = 2"))
                     .toString(),
                 QStringLiteral("0.751CXA_VENDA1--"));

        // Carried item cancelled later: one entry at the time of the sale; a further run adds nothing.
        f.store.exec(QStringLiteral("UPDATE VND_ITEM SET CHK_EXCLUIDO = 'T' WHERE COD_VND_ITEM = 1"));
        // Two runs in a row check that a cancellation is reversed only once: the second run must
        // find nothing left to do.
        QVERIFY(run(f));
        QVERIFY(run(f));
        QCOMPARE(carried(f), QStringLiteral("1S 2025-03-10 08:30:15, 2S 2025-03-10 09:30:00, 5S 2025-03-10 09:40:00, "
                                            "5E 2025-03-10 09:40:00, 1E 2025-03-10 08:30:15"));
        // A cancelled receipt reverses its items too.
        f.store.exec(QStringLiteral("UPDATE VND_NOTA SET CHK_CUPOM_EXCLUIDO = 'T'"));
        QVERIFY(run(f));
        // Items 1 and 5 already have their entries, so cancelling receipt 1 adds an entry only for
        // item 2.
        QVERIFY(carried(f).endsWith(QLatin1String("1E 2025-03-10 08:30:15, 2E 2025-03-10 09:30:00")));
    }

    void theWindowStartsAtTheNewestLotsFirstCountWhenEarlier()
    {
        InventoryFixture f;
        // The count of 20/02 lies more than 7 days before 10/03, so the window starts at the
        // count. The sale on 25/02 falls inside it and the one on 19/02 does not.
        count(f, "2025-02-20 08:00:00");
        sale(f, 1, 101, "2025-02-25", "10:00:00", 1);
        sale(f, 2, 101, "2025-02-19", "10:00:00", 1);
        QVERIFY(run(f));
        QCOMPARE(carried(f), QStringLiteral("1S 2025-02-25 10:00:00"));
    }

    void aFailedRunWritesNothing()
    {
        InventoryFixture f;
        count(f);
        sale(f, 1, 101, "2025-03-10", "08:30:00", 2);
        // The trigger makes marking an item fail after the journal inserts. An empty `carried`
        // afterwards shows that those inserts were rolled back as well.
        f.store.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON VND_ITEM BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        QString error;
        QVERIFY(!runSalesSynchronization(f.store.dm(), &error));
        QVERIFY2(error.contains(QLatin1String("disco cheio")), qPrintable(error));
        QCOMPARE(carried(f), QString());
        f.store.exec(QStringLiteral("DROP TRIGGER falha"));
        // Once the trigger is dropped, the same sale is carried normally, so the failed run left
        // no mark behind.
        QVERIFY(run(f));
        QCOMPARE(carried(f), QStringLiteral("1S 2025-03-10 08:30:00"));
    }

    // The screen's opening runs it and switches the timer on; the label shows each start.
    void timerAndLabel()
    {
        InventoryFixture f;
        count(f);
        sale(f, 1, 101, "2025-03-10", "08:30:00", 2);
        QVERIFY(!f.tmInv.isActive());
        // The label shows `f.now` in the form dd/MM/yyyy hh:mm:ss, so this moment becomes
        // "10/03/2025 09:15:07".
        f.now = QDateTime(QDate(2025, 3, 10), QTime(9, 15, 7));
        f.open();
        QVERIFY(f.tmInv.isActive());
        QCOMPARE(f.tmInv.interval(), 30000);
        auto *label = f.child<QLabel>("lblTimer");
        QCOMPARE(label->text(), QStringLiteral("Última Sincronização de Vendas: 10/03/2025 09:15:07"));
        QCOMPARE(carried(f), QStringLiteral("1S 2025-03-10 08:30:00"));

        // A tick works on its own connection; the timer is off meanwhile and on again after.
        sale(f, 2, 102, "2025-03-10", "09:20:00", 1);
        // Moving the clock 30 s changes the label to 09:15:37, which shows that the tick took a
        // fresh reading of `f.now`.
        f.now = f.now.addSecs(30);
        tick(f);
        QCOMPARE(label->text(), QStringLiteral("Última Sincronização de Vendas: 10/03/2025 09:15:37"));
        QTRY_VERIFY(f.tmInv.isActive());
        QCOMPARE(carried(f), QStringLiteral("1S 2025-03-10 08:30:00, 2S 2025-03-10 09:20:00"));
        // A tick that succeeds must not add anything to the message list.
        QVERIFY(f.messages.texts().isEmpty());

        // A failing tick is reported and the timer comes back all the same.
        f.store.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON VND_ITEM BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        // A new sale gives the failing tick an item to mark, so the trigger actually fires.
        sale(f, 3, 102, "2025-03-10", "09:25:00", 1);
        tick(f);
        QTRY_VERIFY(f.tmInv.isActive());
        QCOMPARE(f.messages.texts().size(), 1);
        QVERIFY(f.messages.texts().first().contains(QLatin1String("disco cheio")));
    }

    void aClosedScreenLeavesTheLabelAlone()
    {
        InventoryFixture f;
        QLabel *label = nullptr;
        {
            // The reference lives only inside this block, so nothing refers to the form once
            // `screen.reset()` destroys it.
            TFrmInventario &form = f.open();
            label = f.child<QLabel>("lblTimer");
            QVERIFY(label->text().endsWith(QLatin1String("10/03/2025 09:00:00")));
            Q_UNUSED(form);
        }
        f.screen.reset();
        // Ticking after the screen is gone must still end with the timer running again, with no
        // label left to update.
        tick(f);
        QTRY_VERIFY(f.tmInv.isActive());
    }
};

QTEST_MAIN(TestSalesSync)
#include "tst_sales_sync.moc"
