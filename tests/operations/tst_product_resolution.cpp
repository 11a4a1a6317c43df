/*
 * Checks LocalizaProduto, which turns typed or scanned text into a product code plus a quantity
 * read from the code. init seeds a LabelFixture store with products that can be reached by code,
 * own barcode, supplier reference, packaging barcode or a barcode linked per store. It also adds
 * inactive and other-store products that must not resolve. Each case records the messages shown
 * and counts PRODUTO before and after, so a not-found lookup shows exactly one message and no
 * lookup changes the table. When the lookup itself fails, it returns an empty result and shows
 * nothing.
 */
#include "labels/LabelFixture.h"
#include "operations/entry/ProductResolution.h"
#include "support/RecordingMessages.h"

#include <QTest>

namespace {

// Text of the not-found message. %1 is replaced by the typed text, so the apostrophe case expects
// the apostrophe echoed back.
const QString kNotFound = QStringLiteral("Informação.!\nNenhum registro encontrado com [ %1 ]");

// Counts PRODUTO on the Server connection and returns -1 if the query yields no row. Comparing the
// count before and after shows that typed text never deletes products.
int productCount(FixtureStore &store)
{
    QSqlQuery query(store.dm().database(DbConnection::Server));
    query.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTO"));
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class TestProductResolution : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<LabelFixture>();
        LabelFixture &f = *m_fixture;
        f.product(123, QStringLiteral("7891234567895"), QStringLiteral("QUEIJO MUSSARELA KG"), 10.0, QStringLiteral("KG"));
        // Product 7654321 has a seven-digit code that is also product 125's barcode, so the
        // code-before-barcode order can be tested.
        f.product(7654321, QStringLiteral("7890000000109"), QStringLiteral("PRODUTO DE CODIGO LONGO"), 1.0);
        f.product(125, QStringLiteral("7654321"), QStringLiteral("BARRAS DE SETE"), 1.0);
        f.product(126, QStringLiteral("7890000000116"), QStringLiteral("REFERENCIADO"), 1.0,
                  QStringLiteral("UN"), {{QStringLiteral("REFERENCIA_FORN"), QStringLiteral("R55")}});
        f.product(127, QStringLiteral("7890000000123"), QStringLiteral("EMBALAGEM R"), 1.0, QStringLiteral("UN"),
                  {{QStringLiteral("BARRAS_EMBALAGEM"), QStringLiteral("R77")}});
        f.product(129, QStringLiteral("7890000000130"), QStringLiteral("REFRIGERANTE LATA"), 3.0, QStringLiteral("UN"),
                  {{QStringLiteral("BARRAS_EMBALAGEM"), QStringLiteral("1789123456789")},
                   {QStringLiteral("VLR_FATOR_CONV_COMPRA"), 12}});
        f.product(130, QStringLiteral("7890000000147"), QStringLiteral("INATIVO"), 1.0, QStringLiteral("UN"),
                  {{QStringLiteral("CHK_ATIVO"), QStringLiteral("F")}});
        f.product(131, QStringLiteral("7890000000154"), QStringLiteral("OUTRA LOJA"), 1.0, QStringLiteral("UN"),
                  {{QStringLiteral("COD_LOJA"), 2}});
        // Inserts a barcode linked to a product in one store; only store 1's links resolve in the
        // cases below.
        const auto linked = [&f](int code, const char *barcode, int loja) {
            f.store.insert(QStringLiteral("BARRAS_VINCULADA"), {{QStringLiteral("COD_PROD"), code},
                                                                {QStringLiteral("CODIGO_BARRAS"), QLatin1String(barcode)},
                                                                {QStringLiteral("COD_LOJA"), loja}});
        };
        linked(123, "7890000000017", 1);
        // Product 126 is linked only in store 2, which the another-store case expects not to find.
        linked(126, "7890000000024", 2);
        linked(126, "R77", 1); // never looked at for an "R" text
        m_messages = std::make_unique<RecordingMessages>();
    }

    void cleanup()
    {
        m_messages.reset();
        m_fixture.reset();
    }

    void resolves_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<int>("product");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("notFound");

        QTest::newRow("product code") << "123" << false << 123 << 0.0 << false;
        QTest::newRow("seven characters: code before barcode") << "7654321" << false << 7654321 << 0.0 << false;
        QTest::newRow("product barcode") << "7891234567895" << false << 123 << 0.0 << false;
        // "2" + 4 digits of code + 12,50 + check digit.
        QTest::newRow("scale label, withdrawal") << "2012300012501" << false << 123 << 1.25 << false;
        // The code 0123 is product 123, priced 10,00 a kilo. With exchange the label is read as
        // ScaleLabelValue::Quantity, so 12,50 means 12,5. Otherwise 12,50 is a price, and 12,50 /
        // 10,00 gives 1,25.
        QTest::newRow("scale label, exchange") << "2012300012501" << true << 123 << 12.5 << false;
        // The code 0999 matches no product, so the label is reported as not found.
        QTest::newRow("scale label of no product") << "2099900012501" << false << 0 << 0.0 << true;
        QTest::newRow("supplier reference") << "R55" << false << 126 << 0.0 << false;
        QTest::newRow("R: reference, then packaging, never linked") << "R77" << false << 127 << 0.0 << false;
        QTest::newRow("linked barcode of this store") << "7890000000017" << false << 123 << 0.0 << false;
        QTest::newRow("linked barcode of another store") << "7890000000024" << false << 0 << 0.0 << true;
        // A packaging barcode returns the purchase conversion factor, 12, as the quantity read.
        QTest::newRow("packaging barcode, factor 12") << "1789123456789" << false << 129 << 12.0 << false;
        QTest::newRow("inactive product") << "130" << false << 0 << 0.0 << true;
        QTest::newRow("product of another store") << "131" << false << 0 << 0.0 << true;
        QTest::newRow("nothing") << "999" << false << 0 << 0.0 << true;
        QTest::newRow("apostrophe") << "'" << false << 0 << 0.0 << true;
        // Typed SQL is only searched for as text: it is not found, and productCount shows that no
        // row was deleted.
        QTest::newRow("statement typed in") << "'; DELETE FROM PRODUTO; --" << false << 0 << 0.0 << true;
        // Empty text resolves to product 0 without any not-found message.
        QTest::newRow("empty: nothing at all") << "" << false << 0 << 0.0 << false;
    }

    void resolves()
    {
        QFETCH(QString, text);
        QFETCH(bool, exchange);
        QFETCH(int, product);
        QFETCH(double, quantity);
        QFETCH(bool, notFound);
        const int products = productCount(m_fixture->store);
        const ResolutionSettings settings{1, 4, exchange ? ScaleLabelValue::Quantity : ScaleLabelValue::PriceOfQuantity};

        const auto resolved = LocalizaProduto(m_fixture->store.dm(), settings, text);

        // A result is returned even when nothing matches, then with codProd 0. The quantity is
        // compared only when a product was found.
        QVERIFY(resolved);
        QCOMPARE(resolved->codProd, product);
        if (product != 0)
            QCOMPARE(resolved->qtdeLida, quantity);
        QCOMPARE(m_messages->texts(), notFound ? QStringList{kNotFound.arg(text)} : QStringList{});
        QCOMPARE(productCount(m_fixture->store), products);
    }

    void scaleLabelQuantityIsRoundedToGrams()
    {
        // 10,00 at 3,00 a kilo: 3,3333 kept, 3,333 read.
        m_fixture->product(321, QStringLiteral("7890000000161"), QStringLiteral("PRESUNTO KG"), 3.0, QStringLiteral("KG"));
        const auto resolved = LocalizaProduto(m_fixture->store.dm(), {1, 4, ScaleLabelValue::PriceOfQuantity},
                                              QStringLiteral("2032100010009"));
        QVERIFY(resolved);
        QCOMPARE(resolved->codProd, 321);
        QCOMPARE(resolved->qtdeLida, 3.333);
    }

    void failuresAreSilent()
    {
        // A scale label of a product without a price cannot be read as a quantity.
        m_fixture->product(322, QStringLiteral("7890000000178"), QStringLiteral("SEM PRECO"), 0.0, QStringLiteral("KG"));
        // Instead of a product with no quantity, the lookup returns an empty result.
        QVERIFY(!LocalizaProduto(m_fixture->store.dm(), {1, 4, ScaleLabelValue::PriceOfQuantity},
                                 QStringLiteral("2032200010009")));
        // The database failing.
        m_fixture->store.exec(QStringLiteral("ALTER TABLE PRODUTO RENAME TO PRODUTO_FORA"));
        QVERIFY(!LocalizaProduto(m_fixture->store.dm(), {1, 4, ScaleLabelValue::PriceOfQuantity}, QStringLiteral("123")));
        QVERIFY(m_messages->texts().isEmpty());
    }

private:
    // Rebuilt by init before every test function, so products added by one test never reach
    // another.
    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
};

QTEST_MAIN(TestProductResolution)
#include "tst_product_resolution.moc"
