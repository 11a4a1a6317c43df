/*
 * Drives the TfmConsProd screen with real key presses to test its description search panel, and
 * calls the description_search lists it uses directly. Typing "*" in the code field opens the
 * panel, and each keystroke in its field refreshes the plain list (model adProdDesc, rows in code
 * order). "+" shows the list ordered by description (adBusca) and moves focus to the grid, Esc
 * goes back a step, and Return on a row looks the product up into the screen's labels. Every test
 * starts from the same fifteen products, one shop and a CONSULTA ini, with both clocks pinned.
 * Long lists arrive in stretches, so several tests wait for rows that come after the keystroke.
 */
#include "core/DescriptionSearch.h"
#include "core/DescriptionSearchPanel.h"
#include "core/ShadowLabel.h"
#include "core/TfmConsProd.h"
#include "platform/Clock.h"
#include "support/FixtureStore.h"
#include "support/RecordingMessages.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// Both clocks return this moment, so product 14's promotion, which ends on 2026-03-10, is in force
// and its 5,25 price shows.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));

// One PRODUTO fixture row. active goes to CHK_ATIVO, and product 13, the only one set to "F",
// appears in no list below.
struct Product {
    int code;
    QString description;
    // A null QVariant stores no barcode, as for product 12, whose lookup then finds nothing.
    QVariant barcode;
    double price;
    QString active = QStringLiteral("T");
};

// Codes (the embedded store's own order) differ from the order of the descriptions.
const QList<Product> kProducts = {
    {1, QStringLiteral("LEITE INTEGRAL 1L"), QStringLiteral("7890000000011"), 5.49},
    {2, QStringLiteral("LIMAO TAHITI"), QStringLiteral("7890000000028"), 3.00},
    {3, QStringLiteral("LEVEDURA 10G"), QStringLiteral("7890000000035"), 2.10},
    {4, QStringLiteral("LEITOSO CREME"), QStringLiteral("7890000000042"), 7.80},
    {5, QStringLiteral("SALEIRO PLASTICO"), QStringLiteral("7890000000059"), 9.90},
    {6, QStringLiteral("COCO D'ÁGUA 1L"), QStringLiteral("7890000000066"), 8.00},
    {7, QStringLiteral("coco d'água 300ml"), QStringLiteral("7890000000073"), 3.50},
    {8, QStringLiteral("COCO DAGUA"), QStringLiteral("7890000000080"), 4.00},
    {9, QStringLiteral("DESCONTO 50% SABAO"), QStringLiteral("7890000000097"), 1.99},
    {10, QStringLiteral("AGUA 500ML"), QStringLiteral("7890000000103"), 1.50},
    {11, QStringLiteral("AGUA 1L"), QStringLiteral("7890000000110"), 2.50},
    {12, QStringLiteral("LEITE SEM CODIGO"), QVariant(), 4.00},
    {13, QStringLiteral("LEITE INATIVO"), QStringLiteral("7890000000134"), 4.00, QStringLiteral("F")},
    {14, QStringLiteral("LEITE DESNATADO"), QStringLiteral("7890000000141"), 6.00},
    {15, QStringLiteral("TV 32\" LED"), QStringLiteral("7890000000158"), 999.00},
};

} // namespace

class TestSearchPanel : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        platform::setServerClock([] { return kNow; });
        platform::setTerminalClock([] { return kNow; });
        m_store = std::make_unique<FixtureStore>();
        m_store->insert(QStringLiteral("loja"), {{QStringLiteral("cod_loja"), 1}, {QStringLiteral("NOME_REDUZIDO"), QStringLiteral("BOM PREÇO")}});
        for (const Product &p : kProducts)
            m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), p.code}, {QStringLiteral("DESCRICAO"), p.description},
                                                        {QStringLiteral("CODIGO_BARRAS"), p.barcode}, {QStringLiteral("VLR_PRECO"), p.price},
                                                        {QStringLiteral("CHK_ATIVO"), p.active}});
        // In promotion on the terminal's day.
        m_store->exec(QStringLiteral("UPDATE PRODUTO SET VLR_PRECO_PROMOCAO = 5.25, DATA_PROM_INICIAL = '2026-03-01', "
                                     "DATA_PROM_FINAL = '2026-03-10' WHERE COD_PROD = 14"));
        m_store->writeIni(QStringLiteral("[CONSULTA]\nLojas=1\n"));
        // The screen is built on the store's dm() and folder after the ini is written. It must be
        // active, with the code field focused, before any key is sent.
        m_screen = std::make_unique<TfmConsProd>(m_store->dm(), m_store->folder());
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
        QVERIFY(codeField()->hasFocus());
    }
    void cleanup()
    {
        // The screen is destroyed before the store it was built on.
        m_screen.reset();
        m_store.reset();
        platform::setServerClock({});
        platform::setTerminalClock({});
    }

    void starOpensThePanel()
    {
        QVERIFY(panel()->isHidden());
        // The "*" opens the panel and is not left in the code field.
        type(QStringLiteral("*"));
        QVERIFY(panel()->isVisible());
        QVERIFY(searchField()->hasFocus());
        QCOMPARE(codeField()->text(), QString());
    }

    void eachKeystrokeSearchesTheTextSoFar()
    {
        type(QStringLiteral("*"));
        // Text is matched anywhere in the description regardless of case; product 7 is "coco
        // d'água 300ml". Rows stay in code order, not description order, and inactive 13 is never
        // listed.
        const QList<QStringList> expected = {
            {"1", "2", "3", "4", "5", "6", "7", "10", "11", "12", "14", "15"}, // L
            {"1", "3", "4", "5", "12", "14", "15"},                            // LE
            {"1", "4", "5", "12", "14"},                                 // LEI
            {"1", "4", "12", "14"},                                      // LEIT
            {"1", "12", "14"},                                           // LEITE
        };
        const QString word = QStringLiteral("LEITE");
        for (int i = 0; i < word.size(); ++i) {
            type(word.at(i));
            QCOMPARE(listName(), QStringLiteral("adProdDesc"));
            QCOMPARE(gridColumn(0), expected.at(i));
        }
    }

    void plusShowsTheOrderedNextOccurrenceList()
    {
        // The "+" is not kept in the field. The adBusca list is sorted by description, so SALEIRO
        // PLASTICO follows the names that begin with LEI.
        type(QStringLiteral("*LEI+"));
        QCOMPARE(searchField()->text(), QStringLiteral("LEI"));
        QCOMPARE(listName(), QStringLiteral("adBusca"));
        QVERIFY(grid()->hasFocus());
        QCOMPARE(gridColumn(1), (QStringList{"LEITE DESNATADO", "LEITE INTEGRAL 1L", "LEITE SEM CODIGO", "LEITOSO CREME",
                                             "SALEIRO PLASTICO"}));
        // Every column has its value, the price in force included.
        QCOMPARE(gridRow(0), (QStringList{"14", "LEITE DESNATADO", "UN", "5,25", "7890000000141"}));

        // Typing again refreshes only the plain list; Esc in the grid shows it.
        searchField()->setFocus();
        // T makes the text LEIT, but the grid keeps the LEI ordered list; only the plain list
        // behind it is searched again.
        type(QStringLiteral("T"));
        QCOMPARE(listName(), QStringLiteral("adBusca"));
        QCOMPARE(gridColumn(0), (QStringList{"14", "1", "12", "4", "5"}));
        grid()->setFocus();
        // Esc from the grid returns focus to the field and shows the plain list for LEIT, with
        // product 14 at its promotion price.
        type(Qt::Key_Escape);
        QVERIFY(searchField()->hasFocus());
        QCOMPARE(listName(), QStringLiteral("adProdDesc"));
        QCOMPARE(gridColumn(0), (QStringList{"1", "4", "12", "14"}));
        QCOMPARE(gridRow(3), (QStringList{"14", "LEITE DESNATADO", "UN", "5,25", "7890000000141"}));
    }

    void plusAloneEmptiesTheField()
    {
        type(QStringLiteral("*LEI"));
        // Three backspaces empty "LEI". The keystroke that empties the field leaves the list of
        // the last text, L, with its 12 rows.
        for (int i = 0; i < 3; ++i)
            type(Qt::Key_Backspace);
        // The last search was for "L"; emptying the field searches nothing.
        const QStringList before = gridColumn(0);
        QCOMPARE(before.size(), 12);
        RecordingMessages messages;
        // A "+" on an empty field adds no text, keeps the plain list and shows no message.
        type(QStringLiteral("+"));
        QCOMPARE(searchField()->text(), QString());
        QVERIFY(searchField()->hasFocus());
        QCOMPARE(listName(), QStringLiteral("adProdDesc"));
        QCOMPARE(gridColumn(0), before);
        QVERIFY(messages.shown().isEmpty());
    }

    void enterOnARowLooksTheProductUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("messages");
        // "LEITE SEM" picks product 12, which has no barcode, so the lookup shows a not-found
        // message and leaves both labels empty.
        QTest::newRow("plain list") << "LEITE INTEGRAL" << "1" << "5,49" << QStringList();
        QTest::newRow("next-occurrence list") << "LEITE D+" << "14" << "5,25" << QStringList();
        QTest::newRow("no barcode: an empty code") << "LEITE SEM" << "" << ""
                                                   << QStringList{QStringLiteral("Registro não encontrado !")};
    }
    void enterOnARowLooksTheProductUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, price);
        QFETCH(QStringList, messages);
        RecordingMessages recorded;
        type(QStringLiteral("*") + typed);
        // After a plain search the focus is still in the field, so the first Return moves it to
        // the grid; after "+", the grid already has it.
        if (!grid()->hasFocus())
            type(Qt::Key_Return);
        QVERIFY(grid()->hasFocus());
        // Return on the current row closes the panel, looks the product up and puts focus back in
        // the code field.
        type(Qt::Key_Return);
        QVERIFY(panel()->isHidden());
        QCOMPARE(recorded.texts(), messages);
        QCOMPARE(label("dbCodigo"), code);
        QCOMPARE(label("dbPreco"), price);
        QVERIFY(codeField()->hasFocus());
    }

    void reopeningShowsThePreviousSearch()
    {
        type(QStringLiteral("*LEIT"));
        // Esc in the field closes the panel, and reopening it keeps the text LEIT and its list.
        type(Qt::Key_Escape);
        QVERIFY(panel()->isHidden());
        QVERIFY(codeField()->hasFocus());
        type(QStringLiteral("*"));
        QVERIFY(panel()->isVisible());
        QCOMPARE(searchField()->text(), QStringLiteral("LEIT"));
        QCOMPARE(gridColumn(0), (QStringList{"1", "4", "12", "14"}));
        QCOMPARE(codeField()->text(), QString());
    }

    void focusLeavingThePanelClosesIt()
    {
        type(QStringLiteral("*LEI+"));
        // Clicking outside the panel takes its focus away, and that alone closes it.
        QTest::mouseClick(codeField(), Qt::LeftButton);
        QVERIFY(panel()->isHidden());
        QVERIFY(codeField()->hasFocus());
    }

    void patternCharactersAndQuotes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("plain");
        QTest::addColumn<QStringList>("ordered");
        // Case folding covers accented letters, so "d'água" also finds 6 and 7. Product 8, COCO
        // DAGUA, lacks the apostrophe and the accent and is not found.
        QTest::newRow("apostrophe and accented capitals") << "D'ÁGUA" << QStringList{"6", "7"} << QStringList{"6", "7"};
        QTest::newRow("accented small letters") << "d'água" << QStringList{"6", "7"} << QStringList{"6", "7"};
        // "%" and "_" act as patterns: "50%" finds 9 and also 10 (AGUA 500ML), which the ordered
        // list puts first. "AGUA _L" finds AGUA 1L but not AGUA 500ML.
        QTest::newRow("percent is a pattern") << "50%" << QStringList{"9", "10"} << QStringList{"10", "9"};
        QTest::newRow("underscore is one character") << "AGUA _L" << QStringList{"11"} << QStringList{"11"};
        QTest::newRow("double quote") << "2\" L" << QStringList{"15"} << QStringList{"15"};
    }
    void patternCharactersAndQuotes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, plain);
        QFETCH(QStringList, ordered);
        RecordingMessages messages;
        type(QStringLiteral("*") + typed);
        QCOMPARE(gridColumn(0), plain);
        type(QStringLiteral("+"));
        QCOMPARE(listName(), QStringLiteral("adBusca"));
        QCOMPARE(gridColumn(0), ordered);
        QVERIFY(messages.shown().isEmpty());
    }

    // A long list shows its first rows at once and the rest as the grid scrolls to them.
    void longListGrowsAsTheGridScrolls()
    {
        // 250 products, codes 100 to 349, all match BISCOITO, so the list needs three reads of up
        // to 100 rows.
        for (int code = 100; code < 350; ++code)
            m_store->insert(QStringLiteral("PRODUTO"), {{QStringLiteral("COD_PROD"), code},
                                                        {QStringLiteral("DESCRICAO"), QStringLiteral("BISCOITO %1").arg(code)}});
        type(QStringLiteral("*BISCOITO"));
        QCOMPARE(grid()->model()->rowCount(), 100);
        // Each scroll to the bottom, with events processed, reads 100 more rows until all 250 are
        // in; a further scroll adds none.
        for (int expected : {200, 250, 250}) {
            grid()->scrollToBottom();
            QCoreApplication::processEvents();
            QCOMPARE(grid()->model()->rowCount(), expected);
        }
        // Rows are not repeated, and they run from the first code to the last.
        const QStringList codes = gridColumn(0);
        QCOMPARE(codes.first(), QStringLiteral("100"));
        QCOMPARE(codes.last(), QStringLiteral("349"));
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 250);
    }

    void failuresAreIgnoredSilently()
    {
        RecordingMessages messages;
        type(QStringLiteral("*LEI"));
        // With the table renamed, the search for LEIT fails. The grid keeps the LEI list and no
        // message is shown.
        m_store->exec(QStringLiteral("ALTER TABLE PRODUTO RENAME TO PRODUTO_FORA"));
        type(QStringLiteral("T"));
        QCOMPARE(gridColumn(0), (QStringList{"1", "4", "5", "12", "14"}));
        // The ordered list of a failing search is empty, again without a message.
        type(QStringLiteral("+"));
        QCOMPARE(listName(), QStringLiteral("adBusca"));
        QCOMPARE(gridColumn(0), QStringList());
        QVERIFY(messages.shown().isEmpty());
    }

    // A pasted page of text: the field keeps what a search can use, and a text no
    // description can hold is answered empty without asking the store.
    void textLongerThanAnyDescription()
    {
        type(QStringLiteral("*"));
        // Only the first 100 characters are kept: LEITE followed by 95 X.
        QTest::keyClicks(searchField(), QStringLiteral("LEITE") + QString(4995, QLatin1Char('X')));
        QCOMPARE(searchField()->text(), QStringLiteral("LEITE") + QString(95, QLatin1Char('X')));
        // That text matches nothing.
        QCOMPARE(gridColumn(0), QStringList());

        searchField()->selectAll();
        type(QStringLiteral("LEITE"));
        QCOMPARE(gridColumn(0), (QStringList{"1", "12", "14"}));

        m_store->exec(QStringLiteral("ALTER TABLE PRODUTO RENAME TO PRODUTO_FORA"));
        // With the table renamed, any statement would fail, so an empty list shows the store was
        // never asked. Each text needs at least 51 characters, since "_" stands for exactly one;
        // the 50-letter text below still reaches the store.
        for (const QString &text : {QString(51, QLatin1Char('A')), QStringLiteral("%%") + QString(51, QLatin1Char('_'))}) {
            QCOMPARE(description_search::plainList(m_store->dm(), text).next(100), std::optional(QList<FoundProduct>()));
            QCOMPARE(description_search::nextOccurrenceList(m_store->dm(), text).next(100), std::optional(QList<FoundProduct>()));
        }
        // 50 characters and any number of "%" can still match: the statement runs (and fails here).
        QVERIFY(!description_search::plainList(m_store->dm(), QString(50, QLatin1Char('A')) + QStringLiteral("%%%")).next(100));
    }

    // One or two letters cannot use the index: the table is read a stretch of codes at a
    // time between events, so the keystroke is answered at once and the rest of the list
    // follows; the list is always that of the latest text.
    void shortTextReadByStretches()
    {
        // Adds 45001 products with codes 1000 to 46000 and empty barcodes. Only 1500 ("zq
        // pequeno") and 45000 ("ZQ ESPECIAL") contain ZQ, far apart in code order.
        m_store->exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 46000) "
            "INSERT INTO PRODUTO (COD_PROD, DESCRICAO, CODIGO_BARRAS) "
            "SELECT i, CASE i WHEN 1500 THEN 'zq pequeno' WHEN 45000 THEN 'ZQ ESPECIAL' ELSE 'PRODUTO ' || i END, '' FROM n"));
        description_search::ProductSearch search = description_search::plainList(m_store->dm(), QStringLiteral("ZQ"));
        const auto first = search.next(100);
        // next(100) returns after one stretch that holds only 1500, and the search has not reached
        // its end.
        QVERIFY(first && !search.atEnd());
        QCOMPARE(first->size(), 1); // only the first stretch was read
        QCOMPARE(first->constFirst().code, QStringLiteral("1500"));

        type(QStringLiteral("*ZQ"));
        QCOMPARE(gridColumn(0), QStringList{"1500"});
        // 45000 arrives later, while events run.
        QTRY_COMPARE(gridColumn(0), (QStringList{"1500", "45000"}));

        type(Qt::Key_Backspace);
        // The text changes in quick succession. After the wait, only the list for the latest text,
        // "ZQ E", shows; "zq pequeno" lacks " E", and nothing read for ZW or the earlier ZQ
        // remains.
        type(QStringLiteral("W")); // "ZW": nothing has it
        type(Qt::Key_Backspace);
        type(QStringLiteral("Q")); // "ZQ" again, and at once "ZQ E"
        type(QStringLiteral(" E"));
        QTest::qWait(200);
        QCOMPARE(gridColumn(0), QStringList{"45000"});
    }

    // "+" on a word with many matches answers at once and the ordered list comes as it is
    // read; a newer text typed after leaving it stops the reading.
    void orderedListOfACommonWordComesAfterTheKeystroke()
    {
        // Codes run from 46000 down to 1000. Every ninth i gets a description from QUEIJO 0 to
        // QUEIJO 6, so 5000 products match and ties within a description are ordered by code.
        m_store->exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 46000) "
            "INSERT INTO PRODUTO (COD_PROD, DESCRICAO, CODIGO_BARRAS) "
            "SELECT 47000 - i, CASE WHEN i % 9 = 0 THEN 'QUEIJO ' || (i % 7) ELSE 'PRODUTO ' || i END, i FROM n"));
        // The expected first 100 rows are read straight from the store for active products, with
        // the same condition and order: description, then code.
        QSqlQuery ordered(m_store->dm().database(DbConnection::Server));
        QVERIFY(ordered.exec(QStringLiteral("SELECT cod_prod FROM PRODUTO WHERE chk_ativo='T' and DESCRICAO LIKE '%QUEIJO%' "
                                            "ORDER BY DESCRICAO, cod_prod LIMIT 100")));
        QStringList expected;
        while (ordered.next())
            expected.append(ordered.value(0).toString());
        QCOMPARE(expected.size(), 100);

        type(QStringLiteral("*QUEIJO+"));
        QCOMPARE(listName(), QStringLiteral("adBusca"));
        // Right after "+" the grid is empty, because the stretch read so far had no match.
        QCOMPARE(grid()->model()->rowCount(), 0); // the keystroke read one stretch, before any match
        QTRY_VERIFY(grid()->model()->rowCount() >= 100);
        QCOMPARE(gridColumn(0).mid(0, 100), expected);
        QCOMPARE(grid()->currentIndex().row(), 0); // the first row chosen once it came

        // Keeps the ordered model itself, since listName() only names the model that is currently
        // shown.
        auto *orderedList = panel()->findChild<QAbstractItemModel *>(QStringLiteral("adBusca"));
        type(Qt::Key_Escape);
        // Esc returns to the field, and a new "+" starts the ordered list again from zero rows.
        type(QStringLiteral("+"));
        QCOMPARE(orderedList->rowCount(), 0);
        type(Qt::Key_Escape); // back to the field and its plain list
        // The text becomes "QUEIJO 5". After the wait the ordered list is still empty, so its
        // reading stopped, and the plain list holds only QUEIJO 5 rows.
        type(QStringLiteral(" 5"));
        QTest::qWait(300);
        QCOMPARE(orderedList->rowCount(), 0);
        QCOMPARE(listName(), QStringLiteral("adProdDesc"));
        QVERIFY(!gridColumn(1).isEmpty());
        for (const QString &description : gridColumn(1))
            QVERIFY(description.startsWith(QStringLiteral("QUEIJO 5")));
    }

private:
    QLineEdit *codeField() const { return m_screen->codeField(); }
    DescriptionSearchPanel *panel() const { return m_screen->searchPanel(); }
    // The panel's children are found by object name, so renaming edDesc, grProd or the models
    // breaks these tests.
    QLineEdit *searchField() const { return panel()->findChild<QLineEdit *>(QStringLiteral("edDesc")); }
    QTableView *grid() const { return panel()->findChild<QTableView *>(QStringLiteral("grProd")); }
    // The model's object name tells which list the grid shows: adProdDesc for the plain one,
    // adBusca for the ordered one.
    QString listName() const { return grid()->model()->objectName(); }
    QString label(const char *name) const { return m_screen->findChild<ShadowLabel *>(QLatin1String(name))->text(); }

    // Reads the display text of one column for each row the current model has loaded so far, which
    // may be fewer than the search will give.
    QStringList gridColumn(int column) const
    {
        QStringList values;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            values.append(grid()->model()->index(row, column).data().toString());
        return values;
    }
    QStringList gridRow(int row) const
    {
        QStringList values;
        for (int column = 0; column < grid()->model()->columnCount(); ++column)
            values.append(grid()->model()->index(row, column).data().toString());
        return values;
    }

    // Keys go where the focus is, as the shopper's would.
    static void type(const QString &text)
    {
        // Each character goes to whatever has focus at that moment, so after a "+" moves focus to
        // the grid, the next characters go there.
        for (const QChar c : text)
            typeText(QApplication::focusWidget(), QString(c));
    }
    static void type(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    std::unique_ptr<FixtureStore> m_store;
    std::unique_ptr<TfmConsProd> m_screen;
};

QTEST_MAIN(TestSearchPanel)
#include "tst_search_panel.moc"
