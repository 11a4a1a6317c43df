/*
 * Drives the gondola label screen through its real widgets with QtTest. Each test gets a fresh
 * LabelFixture, which holds the store, its INI and the products, and a RecordingMessages that
 * captures the dialogs the screen shows and answers them. Tests open the screen with open() and
 * feed codes with scan(), as a reader would. They read results back from the label grid, the lbQtd
 * counter, button states and the fixture's print-control rows. Modal dialogs are driven by a
 * zero-delay timer queued before the click that opens them, so the steps run inside the dialog's
 * own event loop. The Zebra and Elgin driver panels are also run directly against an INI file on
 * disk.
 */
#include "LabelFixture.h"
#include "core/ProductQuery.h"
#include "labels/DriverPanels.h"
#include "labels/LabelListGrid.h"
#include "labels/TfmGondolaAlegro.h"
#include "labels/TfrmFiltraProdutoPrecoAlterado.h"
#include "platform/TerminalPrinter.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Template for the terminal INI with CRLF line ends: %1 fills ProdutoPromocaoGondola (NAO or SIM)
// and %2 fills TextoPromocao, which may be left empty.
const QString kIni = QStringLiteral("[CONSULTA]\r\nLojas=1\r\nModelo=ALLEGRO\r\nProdutoPromocaoGondola=%1\r\n"
                                    "[ALLEGRO GONDOLA]\r\nTextoPromocao=%2\r\n");

} // namespace

class TestGondolaScreen : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so each one starts with promotions barred (NAO), no promotion text
    // and the same four products.
    void init()
    {
        m_fixture = std::make_unique<LabelFixture>();
        m_messages = std::make_unique<RecordingMessages>();
        m_fixture->store.writeIni(kIni.arg(QStringLiteral("NAO"), QString()));
        // ROTULO holds the short text the label shows instead of the description, and
        // REFERENCIA_FORN fills the label's fifth column, so scanning this barcode yields ARROZ
        // 5KG and REF-1.
        m_fixture->product(1234, QStringLiteral("7891234567895"), QStringLiteral("ARROZ TIPO 1 PACOTE 5KG"), 25.9, QStringLiteral("UN"),
                           {{QStringLiteral("ROTULO"), QStringLiteral("ARROZ 5KG")}, {QStringLiteral("REFERENCIA_FORN"), QStringLiteral("REF-1")}});
        // A ROTULO of only spaces counts as none, so this product's labels carry the full
        // description.
        m_fixture->product(12345, QStringLiteral("7890000123455"), QStringLiteral("FEIJAO CARIOCA 1KG"), 8.5, QStringLiteral("UN"),
                           {{QStringLiteral("ROTULO"), QStringLiteral("   ")}});
        // Promotion ending today, and one that ended yesterday.
        m_fixture->product(555, QStringLiteral("7890000005551"), QStringLiteral("CAFE 500G"), 6.49, QStringLiteral("UN"),
                           {{QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2024-05-01")},
                            {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2024-05-10")},
                            {QStringLiteral("VLR_PRECO_PROMOCAO"), 4.99}});
        // With these end dates, 555 is still in promotion on the fixture's day and 556 is not; the
        // promotion and deletion tests rely on this split.
        m_fixture->product(556, QStringLiteral("7890000005568"), QStringLiteral("ACUCAR 1KG"), 3.99, QStringLiteral("UN"),
                           {{QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2024-05-01")},
                            {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2024-05-09")},
                            {QStringLiteral("VLR_PRECO_PROMOCAO"), 2.99}});
    }

    // Destroys the screen first, since it was built from the fixture's context, then the message
    // recorder, then the fixture.
    void cleanup()
    {
        m_screen.reset();
        m_messages.reset();
        m_fixture.reset();
    }

    void scannedBarcodeAddsOneLabel()
    {
        open();
        // The code field starts at 0, the value that Enter turns into a search (see
        // zeroAddsNothing).
        QCOMPARE(edIni()->text(), QStringLiteral("0"));
        // A full barcode adds one label straight away, without asking for a quantity.
        scan(QStringLiteral("7891234567895"));
        QTRY_COMPARE(list()->labelCount(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), edIni());
        // After adding, the code field is emptied for the next scan.
        QCOMPARE(edIni()->text(), QString());
        // Two rows: the label plus the empty row the grid keeps at its bottom.
        QCOMPARE(list()->rowCount(), 2);
        // Label columns in order: barcode, ROTULO text, price in R$ with a decimal comma, unit,
        // supplier reference, product code, then three columns left empty here. Column 7 carries
        // the promotion text when there is one.
        QCOMPARE(list()->labels().first(), (QStringList{"7891234567895", "ARROZ 5KG", "R$ 25,90", "UN", "REF-1", "1234", "", "", ""}));
        QCOMPARE(counter(), QStringLiteral("1"));
        QVERIFY(button("btImp")->isEnabled());
        QVERIFY(m_messages->texts().isEmpty());
    }

    void typedCodeWaitsForTheQuantity()
    {
        open();
        // A short product code stops at the quantity field instead of adding a label.
        scan(QStringLiteral("12345"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edQtd()));
        // Lets queued events run, so a label added by mistake would show up before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(list()->labelCount(), 0);
        QCOMPARE(m_screen->findChild<QLabel *>(QStringLiteral("dbDescricao"))->text(), QStringLiteral("FEIJAO CARIOCA 1KG"));

        // Quantity 3 adds three identical rows, and the counter counts labels, not distinct
        // products.
        QTest::keyClicks(edQtd(), QStringLiteral("3"));
        QTest::keyClick(edQtd(), Qt::Key_Return);
        QTRY_COMPARE(list()->labelCount(), 3);
        const QStringList feijao{"7890000123455", "FEIJAO CARIOCA 1KG", "R$ 8,50", "UN", "", "12345", "", "", ""};
        QCOMPARE(list()->labels(), (QList<QStringList>{feijao, feijao, feijao}));
        QCOMPARE(counter(), QStringLiteral("3"));
        QTRY_COMPARE(QApplication::focusWidget(), edIni());
    }

    void zeroAddsNothing()
    {
        open();
        QTest::keyClick(edIni(), Qt::Key_Return); // code "0": the search button
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button("btSeek")));

        // Focus has moved to the search button, so it must be put back before the next scan.
        edIni()->setFocus();
        scan(QStringLiteral("12345"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edQtd()));
        // A quantity of 0 adds nothing: the spin box is reset to 0, focus returns to the code
        // field and printing stays disabled with the list empty.
        QTest::keyClicks(edQtd(), QStringLiteral("0"));
        QTest::keyClick(edQtd(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), edIni());
        QTest::qWait(50);
        QCOMPARE(list()->labelCount(), 0);
        QCOMPARE(edQtd()->value(), 0);
        QVERIFY(!button("btImp")->isEnabled());
    }

    // Each row types a quantity and gives how many labels it should add. 9999 is accepted; 10000,
    // 99999999 and a 13-digit barcode typed by mistake add nothing.
    void implausibleQuantitiesAddNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("added");
        QTest::newRow("barcode scanned into the quantity") << "7891000000007" << 0;
        QTest::newRow("the field's own ceiling") << "99999999" << 0;
        QTest::newRow("one above the most at once") << "10000" << 0;
        QTest::newRow("the most at once") << "9999" << 9999;
    }
    void implausibleQuantitiesAddNothing()
    {
        QFETCH(QString, typed);
        QFETCH(int, added);
        open();
        // One label is added first, so the count shows that a refused quantity leaves existing
        // labels alone.
        scan(QStringLiteral("7890000123455"));
        QTRY_COMPARE(list()->labelCount(), 1);
        scan(QStringLiteral("12345"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edQtd()));
        QTest::keyClicks(edQtd(), typed);
        QTest::keyClick(edQtd(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), edIni());
        QCOMPARE(list()->labelCount(), 1 + added);
        QCOMPARE(counter(), QString::number(1 + added));
        // A refused quantity is also cleared from the spin box.
        if (added == 0)
            QCOMPARE(edQtd()->value(), 0);
    }

    void searchButtonPicksAnActiveProduct()
    {
        // Deactivating 556 keeps it out of the search popup's list.
        m_fixture->store.exec(QStringLiteral("UPDATE PRODUTO SET CHK_ATIVO = 'F' WHERE COD_PROD = 556"));
        open();
        // Queues a zero-delay timer before the click; it fires once the popup's modal loop is
        // running. It records the popup's class name, presses the key in its focused widget and
        // rejects the popup if it is still open, so click() returns and popup is set when read.
        const auto pick = [this](Qt::Key key) {
            QString popup;
            QTimer::singleShot(0, this, [&popup, key] {
                auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(modal);
                popup = QString::fromLatin1(modal->metaObject()->className());
                QTest::keyClick(modal->focusWidget(), key);
                if (modal->isVisible())
                    modal->reject();
            });
            button("btSeek")->click();
            return popup;
        };
        // The popup starts on the second product by description: the active ones are
        // ARROZ, CAFE and FEIJAO.
        QCOMPARE(pick(Qt::Key_Return), QStringLiteral("TfmCons"));
        // Return takes the highlighted row, CAFE: its code goes into the code field, which gets
        // the focus back.
        QCOMPARE(edIni()->text(), QStringLiteral("555"));
        QCOMPARE(m_screen->focusWidget(), edIni());
        // Escape closes the popup and leaves the previous code in place.
        QCOMPARE(pick(Qt::Key_Escape), QStringLiteral("TfmCons"));
        QCOMPARE(edIni()->text(), QStringLiteral("555"));
    }

    void keyFilterOfTheCodeField()
    {
        open();
        // Only digits and m pass the filter here: a, ., b, -, space and X are dropped, and the
        // initial 0 does not remain, leaving 12m3.
        QTest::keyClicks(edIni(), QStringLiteral("12a.b-m3 X"));
        QCOMPARE(edIni()->text(), QStringLiteral("12m3"));
        // Backspace still edits, removing the last character.
        QTest::keyClick(edIni(), Qt::Key_Backspace);
        QCOMPARE(edIni()->text(), QStringLiteral("12m"));
        // Escape in the code field closes the screen.
        QTest::keyClick(edIni(), Qt::Key_Escape);
        QVERIFY(!m_screen->isVisible());
    }

    void promotionsByTheTerminalDay_data()
    {
        QTest::addColumn<QString>("textoPromocao");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("promotion");
        // With TextoPromocao empty the label says Promocao, and a configured text is upper-cased.
        // Either way the promotion's end date follows as dd/MM/yyyy, and the price is the
        // promotion price.
        QTest::newRow("ends today") << "" << "555" << "R$ 4,99" << "Promocao 10/05/2024";
        QTest::newRow("ends today, configured text") << "oferta" << "555" << "R$ 4,99" << "OFERTA 10/05/2024";
        // A promotion that ended the day before gives the normal price and an empty promotion
        // column.
        QTest::newRow("ended yesterday") << "oferta" << "556" << "R$ 3,99" << "";
    }

    void promotionsByTheTerminalDay()
    {
        QFETCH(QString, textoPromocao);
        QFETCH(QString, code);
        QFETCH(QString, price);
        QFETCH(QString, promotion);
        // SIM lets promoted products be labelled, the case these data rows need.
        m_fixture->store.writeIni(kIni.arg(QStringLiteral("SIM"), textoPromocao));
        open();
        scan(code);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edQtd()));
        // Enter with no quantity typed adds one label.
        QTest::keyClick(edQtd(), Qt::Key_Return);
        QTRY_COMPARE(list()->labelCount(), 1);
        // Column 2 is the price, column 7 the promotion text.
        QCOMPARE(list()->labels().first().at(2), price);
        QCOMPARE(list()->labels().first().at(7), promotion);
    }

    void promotedProductsStayOffWhileTheScreenIsOpen()
    {
        open();
        // With promotions barred (NAO from init), a product still in promotion is reported as not
        // found, with the hint to check promotions.
        scan(QStringLiteral("7890000005551"));
        QTRY_COMPARE(m_messages->texts(), QStringList{QStringLiteral("Produto Não Encontrado ! \nVerifique se o produto está em promoção.")});
        QTRY_COMPARE(QApplication::focusWidget(), edIni());
        QTest::qWait(50);
        QCOMPARE(list()->labelCount(), 0);

        // Once the screen is gone, the same product query finds the product again, so it is hidden
        // only while a screen exists.
        m_screen.reset();
        const auto rows = product_query::findProducts(m_fixture->store.dm(), QStringLiteral("7890000005551"));
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
    }

    void unknownProductWithPromotionsAllowed()
    {
        // With promotions allowed, an unknown barcode gets the short not-found message, without
        // the promotion hint.
        m_fixture->store.writeIni(kIni.arg(QStringLiteral("SIM"), QString()));
        open();
        scan(QStringLiteral("7899999999999"));
        QTRY_COMPARE(m_messages->texts(), QStringList{QStringLiteral("Produto Não Encontrado ! ")});
        QTRY_COMPARE(QApplication::focusWidget(), edIni());
        QTest::qWait(50);
        QCOMPARE(list()->labelCount(), 0);
    }

    void releasedLabels()
    {
        // Three releases outside promotion; their count goes into the tooltip of btPrdEnt.
        for (int code : {1234, 12345, 556})
            m_fixture->released(code);
        m_fixture->released(555); // in promotion: filtered out
        open();
        QVERIFY(button("btPrdEnt")->isEnabled());
        QCOMPARE(button("btPrdEnt")->toolTip(), QStringLiteral("Existem 3 produtos com os preços alterados.\nClique para gerar as etiquetas."));
        button("btPrdEnt")->click();
        QCOMPARE(list()->labelCount(), 3);
        QCOMPARE(counter(), QStringLiteral("3"));
        QVERIFY(button("btImp")->isEnabled());
        // Released labels use the same column layout as scanned ones, with ACUCAR first.
        QCOMPARE(list()->labels().at(0), (QStringList{"7890000005568", "ACUCAR 1KG", "R$ 3,99", "UN", "", "556", "", "", ""}));
        // Taking them into the list marks nothing.
        QCOMPARE(m_fixture->printControl(), (QStringList{"555 A", "556 A", "1234 A", "12345 A"}));
    }

    void noReleasedLabels()
    {
        open();
        QVERIFY(!button("btPrdEnt")->isEnabled());
        // With nothing released the button is disabled and keeps a generic tooltip.
        QCOMPARE(button("btPrdEnt")->toolTip(), QStringLiteral("Gerar etiquetas dos produtos com preços para alterar."));
    }

    void changedPrices()
    {
        // 1234 and 555 changed price in May 2024 and 12345 in April, so March has no changes at
        // all.
        m_fixture->store.exec(QStringLiteral("UPDATE PRODUTO SET DATA_MUDANCA_PRECO = '2024-05-03 08:00:00' WHERE COD_PROD IN (1234, 555)"));
        m_fixture->store.exec(QStringLiteral("UPDATE PRODUTO SET DATA_MUDANCA_PRECO = '2024-04-20' WHERE COD_PROD = 12345"));
        open();

        // A period without changes keeps the dialog open with its message.
        bool stillOpen = false;
        // runInDialog opens the price-change dialog through btProdAlterado and runs these steps
        // inside it.
        runInDialog([&](TfrmFiltraProdutoPrecoAlterado *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("edDtIni"))->setText(QStringLiteral("01/03/2024"));
            dialog->findChild<QLineEdit *>(QStringLiteral("edDtFin"))->setText(QStringLiteral("31/03/2024"));
            dialog->btConfirmarClick();
            // Read before reject(), since confirming an empty period leaves the dialog open.
            stillOpen = dialog->isVisible();
            dialog->reject();
        });
        QVERIFY(stillOpen);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Não foram encontrados registros neste período!")});
        QCOMPARE(list()->labelCount(), 0);

        // An invalid date, then the current month (the dialog's own period): the promoted
        // product stays off.
        m_messages->clear();
        QStringList period;
        runInDialog([&](TfrmFiltraProdutoPrecoAlterado *dialog) {
            // Records the dialog's default period before changing it.
            period << dialog->findChild<QLineEdit *>(QStringLiteral("edDtIni"))->text()
                   << dialog->findChild<QLineEdit *>(QStringLiteral("edDtFin"))->text();
            const QString start = period.first();
            // 31/02/2024 is not a date, so confirming reports it and adds nothing.
            dialog->findChild<QLineEdit *>(QStringLiteral("edDtIni"))->setText(QStringLiteral("31/02/2024"));
            dialog->btConfirmarClick();
            // Restoring the default start and confirming adds the May changes, minus 555, which is
            // in promotion.
            dialog->findChild<QLineEdit *>(QStringLiteral("edDtIni"))->setText(start);
            dialog->btConfirmarClick();
        });
        // The default period is the whole month of the fixture's day, May 2024.
        QCOMPARE(period, (QStringList{"01/05/2024", "31/05/2024"}));
        // Only the invalid-date message appears; the successful confirm shows none.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Data inicial Inválida!")});
        // Only 1234 is added. Unlike scanned labels, these carry the full description instead of
        // ROTULO, the price with no space after R$, and no supplier reference.
        QCOMPARE(list()->labels(), (QList<QStringList>{{"7891234567895", "ARROZ TIPO 1 PACOTE 5KG", "R$25,90", "UN", "", "1234", "", "", ""}}));
        QCOMPARE(counter(), QStringLiteral("1"));
        QVERIFY(button("btImp")->isEnabled());
    }

    void deletingRows()
    {
        open();
        // Three barcodes, each waited for, fill rows 0 to 2, with the empty row at 3.
        for (const QString &code : {QStringLiteral("7891234567895"), QStringLiteral("7890000123455"), QStringLiteral("7890000005568")}) {
            const int before = list()->labelCount();
            scan(code);
            QTRY_COMPARE(list()->labelCount(), before + 1);
        }
        // The middle one goes: the rows below move up.
        list()->setCurrentCell(1, 0);
        // answerNext(true) answers yes to the next question the screen asks.
        m_messages->answerNext(true);
        QTest::keyClick(list(), Qt::Key_Delete);
        // The confirmation uses caption Exclusão and an error icon.
        QCOMPARE(m_messages->shown().last().caption, QStringLiteral("Exclusão"));
        QCOMPARE(m_messages->shown().last().text, QStringLiteral("Excluir a etiqueta selecionada ?"));
        QCOMPARE(m_messages->shown().last().icon, platform::MessageIcon::Error);
        QCOMPARE(list()->labelCount(), 2);
        // Two labels plus the empty row.
        QCOMPARE(list()->rowCount(), 3);
        // The former row 2, code 556, is now row 1.
        QCOMPARE(list()->labels().at(1).at(5), QStringLiteral("556"));
        QCOMPARE(counter(), QStringLiteral("2"));

        // No keeps it; the empty last row is never removed.
        m_messages->answerNext(false);
        // Answering no leaves both labels.
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(list()->labelCount(), 2);
        // Row 2 is the empty one; even with a yes, three rows remain and the counter stays at 2.
        list()->setCurrentCell(2, 0);
        m_messages->answerNext(true);
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(list()->rowCount(), 3);
        QCOMPARE(counter(), QStringLiteral("2"));

        // The last label, then the empty list.
        list()->setCurrentCell(1, 0);
        m_messages->answerNext(true);
        QTest::keyClick(list(), Qt::Key_Delete);
        // Deleting row 1 and then row 0 leaves only the empty row and a counter of 0.
        list()->setCurrentCell(0, 0);
        m_messages->answerNext(true);
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(list()->rowCount(), 1);
        QCOMPARE(counter(), QStringLiteral("0"));
        // Delete on an already empty list keeps the single empty row.
        m_messages->answerNext(true);
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(list()->rowCount(), 1);
        QCOMPARE(counter(), QStringLiteral("0"));
    }

    void clearing()
    {
        open();
        scan(QStringLiteral("7891234567895"));
        QTRY_COMPARE(list()->labelCount(), 1);
        // BitBtn1 clears the grid down to its empty row, resets the counter and returns focus to
        // the code field.
        button("BitBtn1")->click();
        QCOMPARE(list()->rowCount(), 1);
        QCOMPARE(counter(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), edIni());
    }

    void editedCellsArePrinted()
    {
        open();
        scan(QStringLiteral("7891234567895"));
        QTRY_COMPARE(list()->labelCount(), 1);
        // labels() reads the grid's cells, so text typed into a cell replaces the product's text
        // for that label.
        list()->item(0, 1)->setText(QStringLiteral("ARROZ PROMOCIONAL"));
        QCOMPARE(list()->labels().first().at(1), QStringLiteral("ARROZ PROMOCIONAL"));
    }

    void creationPurgesAndWidensThePenOnce()
    {
        m_fixture->released(1234, QStringLiteral("2024-05-10"));
        m_fixture->released(12345, QStringLiteral("2024-05-09"));
        // Constructs the screen three times without showing it, running its start-up work each
        // time.
        for (int i = 0; i < 3; ++i)
            TfmGondolaAlegro screen(m_fixture->context);
        // The entry dated 2024-05-09 is purged and the 2024-05-10 one kept. The pen width is still
        // 2 after three constructions, so it is not widened again on each.
        QCOMPARE(m_fixture->printControl(), QStringList{QStringLiteral("1234 A")});
        QCOMPARE(platform::TerminalPrinter::instance().penWidth(), 2);
    }

    void purgeFailureStopsTheOpening()
    {
        // Without the print-control table, the purge at construction fails.
        m_fixture->store.exec(QStringLiteral("DROP TABLE IMP_CONTROL_GONDOLA"));
        TfmGondolaAlegro screen(m_fixture->context);
        // The screen then reports not opened, after exactly one error message.
        QVERIFY(!screen.opened());
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().icon, platform::MessageIcon::Error);
    }

    void layoutReloadedForGondola()
    {
        // RABBIT has separate GONDOLA and PRECO sections with different LinhaDes values; LF line
        // ends are used here.
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=RABBIT\n[RABBIT GONDOLA]\nLinhaDes=35\n[RABBIT PRECO]\nLinhaDes=99\n"));
        // Loading the PRECO layout first means the 35 checked below can only come from the screen
        // reloading the GONDOLA section.
        m_fixture->settings.IniVar(QStringLiteral("PRECO"), m_fixture->store.dm());
        TfmGondolaAlegro screen(m_fixture->context);
        QVERIFY(screen.opened());
        QCOMPARE(m_fixture->settings.layout(QStringLiteral("LinhaDes")), QStringLiteral("35"));
    }

    void driverPanelsShownForTheirModels_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("zebra");
        QTest::addColumn<bool>("elgin");
        // zebra says whether pnDriverZebraUsb is shown and elgin whether pnCentralPrinter is. A
        // Zebra USB model without Driver_Name shows its port panel and one with a Driver_Name does
        // not. An Elgin model naming an unknown printer shows the printer panel, and ALLEGRO shows
        // neither.
        QTest::newRow("zebra without port") << "[CONSULTA]\nModelo=ZEBRAZD220USB\n" << true << false;
        QTest::newRow("zebra with port") << "[CONSULTA]\nModelo=ZEBRAZD220USB\n[ZEBRAZD220USB GONDOLA]\nDriver_Name=USB:lp0\n" << false << false;
        QTest::newRow("elgin with an unknown driver") << "[CONSULTA]\nModelo=ELGINL42\n[ELGINL42 GONDOLA]\nDriver_Name=NO SUCH PRINTER\n" << false << true;
        QTest::newRow("allegro") << "[CONSULTA]\nModelo=ALLEGRO\n" << false << false;
    }

    void driverPanelsShownForTheirModels()
    {
        QFETCH(QString, section);
        QFETCH(bool, zebra);
        QFETCH(bool, elgin);
        m_fixture->store.writeIni(section);
        open();
        QCOMPARE(m_screen->findChild<QWidget *>(QStringLiteral("pnDriverZebraUsb"))->isVisible(), zebra);
        QCOMPARE(m_screen->findChild<QWidget *>(QStringLiteral("pnCentralPrinter"))->isVisible(), elgin);
        const auto *ports = m_screen->findChild<QComboBox *>(QStringLiteral("cbPorta"));
        // cbPorta holds LPT1 first and Digite a porta at index 7, with LPT1 selected in every
        // case.
        QCOMPARE(ports->itemText(0), QStringLiteral("LPT1"));
        QCOMPARE(ports->itemText(7), QStringLiteral("Digite a porta"));
        QCOMPARE(ports->currentIndex(), 0);
    }

    void driverNameWrittenKeepingTheRestOfTheFile()
    {
        // The file mixes a comment line, CRLF, spaces around =, a byte outside ASCII and a section
        // without Driver_Name; the panels must leave all of these as they are.
        const QByteArray original = "; terminal da loja 1\r\n[CONSULTA]\r\nModelo=ZEBRAZD220USB\r\n"
                                    "[ZEBRAZD220USB GONDOLA]\r\nPorta = COM1\r\nDriver_Name=LPT1\r\nObs1=Pre\xe7o\r\n"
                                    "[ELGINL42 GONDOLA]\r\nLinhaDes=10\r\n";
        const QString path = QDir(m_fixture->store.folder()).filePath(QStringLiteral("Consulta.INI"));
        writeFile(path, original);

        ZebraUsbPortPanel zebra(path);
        zebra.fillPorts({QStringLiteral("USB:lp0")}, {QStringLiteral("RAW:Zebra ZD220")});
        // Ten entries: the one port and one queue given, plus the fixed ones.
        QCOMPARE(zebra.findChild<QComboBox *>()->count(), 10);
        zebra.findChild<QComboBox *>()->setCurrentText(QStringLiteral("USB:lp0"));
        zebra.show();
        // save() changes only the Driver_Name value in the Zebra section and hides the panel.
        zebra.save();
        QVERIFY(!zebra.isVisible());
        QCOMPARE(readFile(path), QByteArray(original).replace("Driver_Name=LPT1", "Driver_Name=USB:lp0"));

        ElginPrinterPanel elgin(path);
        elgin.fillPrinters({QStringLiteral("Elgin L42"), QStringLiteral("PDF")});
        // hasPrinter matches names ignoring case.
        QVERIFY(elgin.hasPrinter(QStringLiteral("elgin l42")));
        QCOMPARE(elgin.findChild<QLineEdit *>(QStringLiteral("edNamePrinter"))->text(), QStringLiteral("Elgin L42"));
        // The Elgin section has no Driver_Name, so save() adds one right after that section's last
        // key and keeps the Zebra change.
        elgin.save();
        QCOMPARE(readFile(path), QByteArray(original).replace("Driver_Name=LPT1", "Driver_Name=USB:lp0")
                                     .replace("LinhaDes=10\r\n", "LinhaDes=10\r\nDriver_Name=Elgin L42\r\n"));
        // Each successful save shows its own message.
        QCOMPARE(m_messages->texts(), (QStringList{"Porta configurada com sucesso é necessário reinicializar à aplicação.  ",
                                                    "Driver configurado com sucesso é necessário reinicializar à aplicação.  "}));
    }

    void driverPanelsRefuseNothingAndReportWriteFailures()
    {
        const QString path = QDir(m_fixture->store.folder()).filePath(QStringLiteral("Consulta.INI"));
        ElginPrinterPanel elgin(path);
        // With no printers listed, save() reports that no driver was found.
        elgin.fillPrinters({});
        elgin.save();
        ZebraUsbPortPanel zebra(path);
        zebra.fillPorts({}, {});
        // A port of only spaces counts as none selected.
        zebra.findChild<QComboBox *>()->setCurrentText(QStringLiteral("   "));
        zebra.save();
        QCOMPARE(m_messages->texts(), (QStringList{"Nenhum driver foi encontrado!", "Nenhuma porta foi selecionada!"}));

        // A folder where the file should be cannot be written.
        m_messages->clear();
        const QString blocked = QDir(m_fixture->store.folder()).filePath(QStringLiteral("blocked"));
        QVERIFY(QDir().mkpath(blocked));
        // A directory at the INI path makes the write fail: save() reports it and, unlike after a
        // successful save, the panel stays visible.
        ZebraUsbPortPanel failing(blocked);
        failing.fillPorts({}, {});
        failing.show();
        failing.save();
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Erro ao atualizar o arquivo ini. ")});
        QVERIFY(failing.isVisible());
    }

private:
    // Tests that use m_screen call this first. It builds a new screen from the fixture, requires
    // it to open, shows it and waits until the window is active and the code field has focus, so
    // later key clicks reach the right widget.
    void open()
    {
        m_screen = std::make_unique<TfmGondolaAlegro>(m_fixture->context);
        QVERIFY(m_screen->opened());
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
        QTRY_COMPARE(QApplication::focusWidget(), edIni());
    }

    // What a barcode reader or the keyboard does: the code, then Enter.
    void scan(const QString &code)
    {
        QTest::keyClicks(edIni(), code);
        QTest::keyClick(edIni(), Qt::Key_Return);
    }

    // The timer is queued before the click and fires inside the dialog's modal loop. If the steps
    // leave the dialog open it is rejected, so click() can return.
    void runInDialog(const std::function<void(TfrmFiltraProdutoPrecoAlterado *)> &steps)
    {
        QTimer::singleShot(0, this, [steps] {
            auto *dialog = qobject_cast<TfrmFiltraProdutoPrecoAlterado *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            steps(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        button("btProdAlterado")->click();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Widgets are looked up by object name on each call, so they come from the current m_screen.
    QLineEdit *edIni() const { return m_screen->findChild<QLineEdit *>(QStringLiteral("edIni")); }
    QSpinBox *edQtd() const { return m_screen->findChild<QSpinBox *>(QStringLiteral("edQtd")); }
    LabelListGrid *list() const { return m_screen->labelList(); }
    QPushButton *button(const char *name) const { return m_screen->findChild<QPushButton *>(QLatin1String(name)); }
    // lbQtd shows the number of labels as text, hence the string comparisons.
    QString counter() const { return m_screen->findChild<QLabel *>(QStringLiteral("lbQtd"))->text(); }

    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
    // Held by pointer so a test can destroy the screen before the fixture, as
    // promotedProductsStayOffWhileTheScreenIsOpen does.
    std::unique_ptr<TfmGondolaAlegro> m_screen;
};

// QTEST_MAIN creates the QApplication the widgets need and runs each slot with init and cleanup
// around it.
QTEST_MAIN(TestGondolaScreen)
#include "tst_gondola_screen.moc"
