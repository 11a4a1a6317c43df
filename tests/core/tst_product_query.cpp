/*
 * Tests product_query lookups and the pricing helpers against a FixtureStore, with both platform
 * clocks pinned to one moment. Each test inserts PRODUTO rows, and BARRAS_VINCULADA or Cliente
 * rows where needed. It then calls findProducts, linkedProduct or findCustomers on the store's
 * dm() and checks the record fields PCO, PROMOCAO, PrecoReal or COD_PROD. init builds a fresh
 * store and sets the clocks before every test, and cleanup drops the store and clears the clocks,
 * so no row or clock carries over between tests. PrecoReal and MyRound are also called directly
 * with edge values.
 */
#include "core/MyRound.h"
#include "core/ProductQuery.h"
#include "platform/Clock.h"
#include "support/FixtureStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using product_query::findProducts;

namespace {
// Both clocks return this moment unless a test replaces one, so 2026-03-10 is today for every
// promotion row below, and 10:00 falls between the 08:00 and 15:00 starts.
const QDateTime kServerNow(QDate(2026, 3, 10), QTime(10, 0));
}

class TestProductQuery : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_store = std::make_unique<FixtureStore>();
        // Tests that need another terminal day replace only that clock after this, as
        // terminalDayMovesThePriceNotTheServerFlag does.
        platform::setServerClock([] { return kServerNow; });
        platform::setTerminalClock([] { return kServerNow; });
    }
    void cleanup()
    {
        m_store.reset();
        // Empty functions clear the moments pinned in init.
        platform::setServerClock({});
        platform::setTerminalClock({});
    }

    // Each row gives the content, its unit, the sale unit, the price and the expected PCO text.
    // Worked cases: 500 G at 10.00 is 10.00 / 500 * 1000 = 20.00 per KG, 50 CM at 4.00 is 4.00 /
    // 50 * 100 = 8.00 per M, and 2 L at 9.99 is 4.995, shown as 5.00.
    void unitPriceText_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("content");
        QTest::addColumn<QString>("saleUnit");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grams") << "G" << 500.0 << "UN" << 10.0 << "PRECO KG  R$ 20.00";
        QTest::newRow("millilitres") << "ML" << 350.0 << "UN" << 3.5 << "PRECO L  R$ 10.00";
        QTest::newRow("kilograms") << "KG" << 5.0 << "UN" << 24.9 << "PRECO KG  R$ 4.98";
        QTest::newRow("litres") << "L" << 2.0 << "UN" << 9.99 << "PRECO L  R$ 5.00";
        QTest::newRow("centimetres") << "CM" << 50.0 << "UN" << 4.0 << "PRECO M  R$ 8.00";
        QTest::newRow("metres") << "M" << 4.0 << "UN" << 10.0 << "PRECO M  R$ 2.50";
        QTest::newRow("metres MT") << "MT" << 30.0 << "UN" << 15.0 << "PRECO M  R$ 0.50";
        // A content unit outside the weight, volume and length ones gives an empty text, and so
        // does having neither a content unit nor a KG sale unit.
        QTest::newRow("other unit") << "UN" << 12.0 << "UN" << 5.0 << "";
        // A product sold by KG with no content shows its own price, and this text has one space
        // before R$ where the content-based texts have two.
        QTest::newRow("sold by kg") << "" << 0.0 << "KG" << 39.9 << "PRECO KG R$ 39.90";
        QTest::newRow("no rule") << "" << 0.0 << "UN" << 3.0 << "";
        // 0.125 per 1000 G is 0.125 per KG, and the half cent rounds up to 0.13.
        QTest::newRow("half cent rounds away") << "G" << 1000.0 << "UN" << 0.125 << "PRECO KG  R$ 0.13";
    }
    void unitPriceText()
    {
        QFETCH(QString, unit);
        QFETCH(double, content);
        QFETCH(QString, saleUnit);
        QFETCH(double, price);
        QFETCH(QString, expected);
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 1},
                                                    {QStringLiteral("CONTEUDO"), content},
                                                    {QStringLiteral("CONTEUDO_UN"), unit},
                                                    {QStringLiteral("FLG_UNIDADE_VENDA"), saleUnit},
                                                    {QStringLiteral("VLR_PRECO"), price}});
        // The product is found by its code given as text, and exactly one row must come back
        // before its PCO is read.
        const auto rows = findProducts(m_store->dm(), QStringLiteral("1"));
        QVERIFY(rows && rows->size() == 1);
        QCOMPARE(rows->first().value(QStringLiteral("PCO")).toString(), expected);
    }

    void unitPriceUsesPromotionPriceWithinDates()
    {
        // The promotion covers the server day, so 8.00 replaces 10.00 in the unit price: 8.00 /
        // 500 * 1000 = 16.00 per KG rather than 20.00.
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 1},
                                                    {QStringLiteral("CONTEUDO"), 500},
                                                    {QStringLiteral("CONTEUDO_UN"), QStringLiteral("G")},
                                                    {QStringLiteral("VLR_PRECO"), 10.0},
                                                    {QStringLiteral("VLR_PRECO_PROMOCAO"), 8.0},
                                                    {QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2026-03-01")},
                                                    {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2026-03-10")}});
        const auto rows = findProducts(m_store->dm(), QStringLiteral("1"));
        QCOMPARE(rows->first().value(QStringLiteral("PCO")).toString(), QStringLiteral("PRECO KG  R$ 16.00"));
    }

    // Server moment against terminal day: the three differences that show on screen.
    void promotionOnServerAndTerminal_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("promotionPrice");
        QTest::addColumn<QString>("promocao");
        QTest::addColumn<double>("precoReal");
        QTest::newRow("running") << "2026-03-01" << "2026-03-20" << 7.5 << "SIM" << 7.5;
        QTest::newRow("ends today") << "2026-03-01" << "2026-03-10" << 7.5 << "SIM" << 7.5;
        QTest::newRow("ended yesterday") << "2026-03-01" << "2026-03-09" << 7.5 << "NÃO" << 9.9;
        QTest::newRow("starts tomorrow") << "2026-03-11" << "2026-03-20" << 7.5 << "NÃO" << 9.9;
        // When the start has a time of day, the 08:00 start already counts for the flag at 10:00,
        // yet PrecoReal stays at the list price 9.9. A 15:00 start leaves both off.
        QTest::newRow("started earlier today") << "2026-03-10 08:00:00" << "2026-03-20" << 7.5 << "SIM" << 9.9;
        QTest::newRow("starts later today") << "2026-03-10 15:00:00" << "2026-03-20" << 7.5 << "NÃO" << 9.9;
        // A promotion price of 0.01 or 0 never sets the flag, but PrecoReal still takes that price
        // because the dates cover today.
        QTest::newRow("price 0.01") << "2026-03-01" << "2026-03-20" << 0.01 << "NÃO" << 0.01;
        QTest::newRow("price 0") << "2026-03-01" << "2026-03-20" << 0.0 << "NÃO" << 0.0;
        // Without dates, neither the flag nor the price applies. With only an end date still
        // ahead, the price becomes 7.5 while the flag stays NÃO.
        QTest::newRow("no dates") << "" << "" << 7.5 << "NÃO" << 9.9;
        QTest::newRow("no start, end ahead") << "" << "2026-03-20" << 7.5 << "NÃO" << 7.5;
    }
    void promotionOnServerAndTerminal()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, promotionPrice);
        QFETCH(QString, promocao);
        QFETCH(double, precoReal);
        // An empty start or end is stored as NULL rather than as empty text, so the no-dates rows
        // test missing dates.
        m_store->insert(QStringLiteral("PRODUTO"),
                        {{QStringLiteral("COD_PROD"), 1},
                         {QStringLiteral("VLR_PRECO"), 9.9},
                         {QStringLiteral("VLR_PRECO_PROMOCAO"), promotionPrice},
                         {QStringLiteral("DATA_PROM_INICIAL"), start.isEmpty() ? QVariant() : QVariant(start)},
                         {QStringLiteral("DATA_PROM_FINAL"), end.isEmpty() ? QVariant() : QVariant(end)}});
        const auto rows = findProducts(m_store->dm(), QStringLiteral("1"));
        QVERIFY(rows && rows->size() == 1);
        QCOMPARE(rows->first().value(QStringLiteral("PROMOCAO")).toString(), promocao);
        QCOMPARE(rows->first().value(QStringLiteral("PrecoReal")).toDouble(), precoReal);
    }

    void terminalDayMovesThePriceNotTheServerFlag()
    {
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 1},
                                                    {QStringLiteral("VLR_PRECO"), 9.9},
                                                    {QStringLiteral("VLR_PRECO_PROMOCAO"), 7.5},
                                                    {QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2026-03-01")},
                                                    {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2026-03-10")}});
        // The terminal is one day past the promotion's last day while the server is still on it.
        // The flag follows the server (SIM) and the price follows the terminal (9.9).
        platform::setTerminalClock([] { return kServerNow.addDays(1); });
        const auto rows = findProducts(m_store->dm(), QStringLiteral("1"));
        QCOMPARE(rows->first().value(QStringLiteral("PROMOCAO")).toString(), QStringLiteral("SIM"));
        QCOMPARE(rows->first().value(QStringLiteral("PrecoReal")).toDouble(), 9.9);
    }

    void codeAndBarcodeMatching()
    {
        // Product 12 has two linked barcodes, so it comes back once per link. Product 789100's
        // code is a prefix of product 12's barcode and its barcode "1" is a prefix of "12". No
        // expected list includes it, so nothing matches by prefix.
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 12}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("7891000315507")}});
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 30}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("12")}});
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 789100}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("1")}});
        m_store->insert(QStringLiteral("BARRAS_VINCULADA"), {{QStringLiteral("COD_PROD"), 12}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("17891000315504")}});
        m_store->insert(QStringLiteral("BARRAS_VINCULADA"), {{QStringLiteral("COD_PROD"), 12}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("27891000315501")}});

        // Collects COD_PROD from every returned row in order. It dereferences the result, so it is
        // used only with texts that give a row set.
        const auto codes = [&](const QString &p1) {
            QList<int> found;
            const auto rows = findProducts(m_store->dm(), p1);
            for (const QSqlRecord &r : *rows)
                found.append(r.value(QStringLiteral("COD_PROD")).toInt());
            return found;
        };
        // Product 12, and product 30 whose barcode is the text 12; one row per linked barcode.
        QCOMPARE(codes(QStringLiteral("12")), (QList<int>{12, 12, 30}));
        // Leading zeros still match code 12 as a number, but not product 30's barcode text "12".
        QCOMPARE(codes(QStringLiteral("0012")), (QList<int>{12, 12}));
        QCOMPARE(codes(QStringLiteral("7891000315507")), (QList<int>{12, 12}));
        // A longer code is compared with the barcode only.
        QCOMPARE(codes(QStringLiteral("000000000012")), QList<int>{});
        // An empty text gives an empty row set, while a non-numeric text gives no row set at all.
        QCOMPARE(codes(QStringLiteral("")), QList<int>{});
        QVERIFY(!findProducts(m_store->dm(), QStringLiteral("ABC")));

        // linkedProduct matches the whole linked barcode. A "%" in the text is not used as a
        // pattern, and the miss comes back as an optional holding 0 rather than an empty one.
        QCOMPARE(product_query::linkedProduct(m_store->dm(), QStringLiteral("27891000315501")), std::optional<int>(12));
        QCOMPARE(product_query::linkedProduct(m_store->dm(), QStringLiteral("2789100031550%")), std::optional<int>(0));
    }

    // The scan's statements stay prepared between scans: no read is left open on the store
    // for another connection's writes to wait on, and they are prepared again after the
    // connection is opened again.
    void keptStatementsLeaveTheStoreFree()
    {
        // Two products and two links share each barcode, so each query has a second row it could
        // leave unread. The Cliente row gives findCustomers its one match.
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 1}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("7891000315507")}});
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 2}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("7891000315507")}});
        m_store->insert(QStringLiteral("BARRAS_VINCULADA"), {{QStringLiteral("COD_PROD"), 1}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("17891000315504")}});
        m_store->insert(QStringLiteral("BARRAS_VINCULADA"), {{QStringLiteral("COD_PROD"), 2}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("17891000315504")}});
        m_store->insert(QStringLiteral("Cliente"), {{QStringLiteral("COD_CLI"), 7}, {QStringLiteral("Codigo_Barras"), QStringLiteral("00012345")}});
        // The second round runs after the first has closed the server connection, so the kept
        // statements must be prepared again there.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(findProducts(m_store->dm(), QStringLiteral("7891000315507"))->size(), 2);
            // Only the first of two rows is read.
            QCOMPARE(product_query::linkedProduct(m_store->dm(), QStringLiteral("17891000315504")), std::optional<int>(1));
            QCOMPARE(product_query::findCustomers(m_store->dm(), QStringLiteral("00012345"))->size(), 1);
            // A writer that must wait for readers would fail at once here.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            other.setDatabaseName(m_store->databasePath());
            // A zero busy timeout makes the UPDATE fail at once, instead of waiting, if a read on
            // the store is still open.
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(other.open());
            {
                QSqlQuery write(other);
                QVERIFY2(write.exec(QStringLiteral("UPDATE PRODUTO SET VLR_PRECO = VLR_PRECO + 1")), qPrintable(write.lastError().text()));
            }
            other.close();
            // The handle is emptied so that no QSqlDatabase still refers to the writer connection
            // when removeDatabase drops it.
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("writer"));
            // Closing the server connection makes the next round's statements be prepared on a
            // reopened connection.
            m_store->dm().close(DbConnection::Server);
        }
    }

    void notInPromotionFilterLeavesOthersAlone()
    {
        // The promotion covers today, so the NotInPromotion filter drops the product while the
        // unfiltered search still finds it.
        m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), 1},
                                                    {QStringLiteral("VLR_PRECO"), 9.9},
                                                    {QStringLiteral("VLR_PRECO_PROMOCAO"), 7.5},
                                                    {QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2026-03-01")},
                                                    {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2026-03-10")}});
        QCOMPARE(findProducts(m_store->dm(), QStringLiteral("1"), product_query::Filter::NotInPromotion)->size(), 0);
        QCOMPARE(findProducts(m_store->dm(), QStringLiteral("1"))->size(), 1);
    }

    void precoRealReadsBadValuesAsZero()
    {
        const QDate today(2026, 3, 10);
        // Arguments are start, end, the price inside the dates, the price outside them, and today.
        // Text that is not a date, or a price that is not a number, gives 0.0.
        QCOMPARE(PrecoReal(QStringLiteral("não é data"), QVariant(), 1.0, 2.0, today), 0.0);
        QCOMPARE(PrecoReal(QVariant(), QVariant(), 1.0, QStringLiteral("x"), today), 0.0);
        // An end at 23:00 on 2026-03-10 still covers that day, so the in-promotion price 1.0 is
        // returned.
        QCOMPARE(PrecoReal(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 10), QTime(23, 0)), 1.0, 2.0, today), 1.0);
    }

    void myRound_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Rounds half away from zero on the decimal value as written: 1.2345 to three places gives
        // 1.235, and -2.345 to two places gives -2.35. Truncation drops digits towards zero, so
        // -1.239 becomes -1.23.
        QTest::newRow("half up on the decimal value") << 3 << false << 1.2345 << 1.235;
        QTest::newRow("truncate negative towards zero") << 2 << true << -1.239 << -1.23;
        QTest::newRow("half away from zero, negative") << 2 << false << -2.345 << -2.35;
        QTest::newRow("below half") << 2 << false << 2.3449 << 2.34;
        QTest::newRow("whole") << 0 << false << 2.5 << 3.0;
        QTest::newRow("truncate whole") << 0 << true << 2.9999 << 2.0;
        // Asking for six decimals still rounds at the fourth: 1.23456 becomes 1.2346.
        QTest::newRow("more decimals than currency") << 6 << false << 1.23456 << 1.2346;
    }
    void myRound()
    {
        QFETCH(int, decimals);
        QFETCH(bool, truncate);
        QFETCH(double, value);
        QFETCH(double, expected);
        // decimals is narrowed to the std::uint8_t that MyRound takes.
        QCOMPARE(MyRound(static_cast<std::uint8_t>(decimals), truncate, value), expected);
    }

private:
    // Created by init and dropped by cleanup for each test function.
    std::unique_ptr<FixtureStore> m_store;
};

QTEST_MAIN(TestProductQuery)
#include "tst_product_query.moc"
