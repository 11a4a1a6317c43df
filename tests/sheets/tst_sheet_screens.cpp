/*
 * Drives the gondola screen TfmGondola and the price screen TfmPreco through their widgets, found
 * by object name, the way a person would type, click and answer questions. Each test gets a fresh
 * LabelFixture holding products, linked barcodes and three sheet layouts, plus a RecordingMessages
 * that records every message and supplies answers to questions. printTo points CONSULTA_IMPRESSORA
 * at a new PDF in a temporary folder, resets the terminal printer and clicks the print button. The
 * tests then read the output back with pdftoppm, zbarimg and pdftotext through runTool and compare
 * the print-control rows in the store.
 */
#include "labels/LabelFixture.h"
#include "labels/LabelListGrid.h"
#include "labels/SheetLayout.h"
#include "platform/TerminalPrinter.h"
#include "sheets/SheetPlacement.h"
#include "sheets/TfmGondola.h"
#include "sheets/TfmPreco.h"
#include "support/RecordingMessages.h"
#include "support/RunTool.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The sheet label screens typed into as an employee would, on a fixture store, printing to
// PDF files read back with poppler and zbar.
class TestSheetScreens : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Made fresh for each test so every test starts from the same store.
        m_fixture = std::make_unique<LabelFixture>();
        m_messages = std::make_unique<RecordingMessages>();
        // The ini file is written before IniVar reads the GONDOLA settings from it.
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\r\nLojas=1\r\n"));
        m_fixture->settings.IniVar(QStringLiteral("GONDOLA"), m_fixture->store.dm());
        m_fixture->product(123, QStringLiteral("7891234567895"), QStringLiteral("ARROZ TIPO 1 PACOTE 5KG"), 25.9);
        m_fixture->product(123456, QStringLiteral("7890000123457"), QStringLiteral("FEIJAO CARIOCA 1KG"), 8.5);
        m_fixture->product(77, QStringLiteral("78912342"), QStringLiteral("SABONETE 90G"), 2.49);
        // CAFE carries a promotion; the gondola list shows its promotional price, while the price
        // screen shows the regular one.
        m_fixture->product(555, QStringLiteral("7890000005555"), QStringLiteral("CAFE 500G"), 6.49, QStringLiteral("UN"),
                           {{QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2024-05-01")},
                            {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2024-05-10")},
                            {QStringLiteral("VLR_PRECO_PROMOCAO"), 4.99}});
        // A KG product, used for the per-100 g and per-kilogram prices on the price screen.
        m_fixture->product(900, QStringLiteral("2000900000009"), QStringLiteral("QUEIJO MUSSARELA"), 25.9, QStringLiteral("KG"));
        // A product with two linked barcodes.
        m_fixture->product(31, QStringLiteral("7896543210982"), QStringLiteral("LEITE INTEGRAL 1L"), 4.79);
        for (const QString &linked : {QStringLiteral("7896543210991"), QStringLiteral("17896543210981")})
            m_fixture->store.insert(QStringLiteral("BARRAS_VINCULADA"), {{QStringLiteral("COD_PROD"), 31}, {QStringLiteral("CODIGO_BARRAS"), linked}});
        // Three layouts; the third, 3 columns of 66.7 x 25.4 mm on Letter, is the default.
        for (int code = 1; code <= 3; ++code)
            m_fixture->store.insert(QStringLiteral("etq_cfg"),
                                    {{"COD_ETQ", code}, {"TITULO", QStringLiteral("PIMACO %1").arg(code)}, {"ALT_PAG", 279.4},
                                     {"LAR_PAG", 215.9}, {"MAR_ESQ", 4.76}, {"MAR_SUP", 12.7}, {"DIS_HOR", 69.85},
                                     {"DIS_VER", 25.4}, {"NUM_COL", 3}, {"NUM_LIN", 10}, {"LAR_ETQ", 66.675}, {"ALT_ETQ", 25.4}});
    }

    void cleanup()
    {
        // Screens go first, then the messages and the fixture they were built on; the variable is
        // cleared so no later test prints to this test's PDF.
        m_gondola.reset();
        m_preco.reset();
        m_messages.reset();
        m_fixture.reset();
        qunsetenv("CONSULTA_IMPRESSORA");
    }

    void gondolaEntry()
    {
        openGondola();
        QCOMPARE(m_gondola->findChild<QPushButton *>(QStringLiteral("btEtq"))->text(), QStringLiteral("3 - &PIMACO 3"));
        QVERIFY(!m_gondola->findChild<QCheckBox *>(QStringLiteral("cbBox"))->isChecked());

        // Product code 123, quantity 3: three identical rows.
        enter(QStringLiteral("123"), QStringLiteral("3"));
        // QTRY_COMPARE polls until the rows appear or its timeout passes.
        QTRY_COMPARE(list()->labelCount(), 3);
        // Gondola rows hold barcode, description, price, unit and product code.
        const QStringList arroz{"7891234567895", "ARROZ TIPO 1 PACOTE 5KG", "R$ 25,90", "UN", "123"};
        QCOMPARE(list()->labels(), (QList<QStringList>{arroz, arroz, arroz}));
        QCOMPARE(counter(m_gondola.get()), QStringLiteral("3"));
        // After each entry focus returns to the code field, ready for the next one.
        QTRY_COMPARE(QApplication::focusWidget(), edIni(m_gondola.get()));

        // 13 digits: a barcode (the quantity stays 3); 6 digits: a product code; a product
        // with two linked barcodes; a promotion running on the terminal's day.
        enter(QStringLiteral("7890000123457"), QStringLiteral("1"));
        enter(QStringLiteral("123456"), QStringLiteral("1"));
        enter(QStringLiteral("31"), QStringLiteral("1"));
        enter(QStringLiteral("555"), QStringLiteral("1"));
        QTRY_COMPARE(list()->labelCount(), 7);
        // The barcode and the product code of the same product each give a row for 123456.
        QCOMPARE(list()->labels().at(3).at(4), QStringLiteral("123456"));
        QCOMPARE(list()->labels().at(4).at(4), QStringLiteral("123456"));
        // The product's own barcode is shown, not either of the linked ones.
        QCOMPARE(list()->labels().at(5), (QStringList{"7896543210982", "LEITE INTEGRAL 1L", "R$ 4,79", "UN", "31"}));
        // CAFE shows its promotional 4,99 rather than 6,49.
        QCOMPARE(list()->labels().at(6).at(2), QStringLiteral("R$ 4,99"));
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join(u'|')));

        // Unknown product: the message, nothing added.
        enter(QStringLiteral("4242"), QString());
        QTRY_COMPARE(m_messages->texts(), QStringList{QStringLiteral("Produto Não Encontrado !")});
        QCOMPARE(list()->labelCount(), 7);

        // Delete in the middle: the question without a blank, the rows below move up.
        m_messages->answerNext(true);
        // Removing row 1 moves the row added by the barcode entry from index 3 to 2.
        list()->setCurrentCell(1, 0);
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(m_messages->shown().last().text, QStringLiteral("Excluir a etiqueta selecionada?"));
        QCOMPARE(list()->labelCount(), 6);
        QCOMPARE(counter(m_gondola.get()), QStringLiteral("6"));
        QCOMPARE(list()->labels().at(2).at(0), QStringLiteral("7890000123457"));
    }

    void gondolaKeysAndReleasedLabels()
    {
        for (const int code : {123, 123456, 77, 555, 31})
            m_fixture->released(code);
        openGondola();
        // The tooltip counts the five released products.
        QCOMPARE(button(m_gondola.get(), "btPrdEnt")->toolTip(),
                 QStringLiteral("Existem 5 produtos com os preços alterados.\nClique para gerar as etiquetas."));
        QTest::keyClicks(edIni(m_gondola.get()), QStringLiteral("12a.b-m3 X"));
        // Of the typed text, only the digits and the m remain.
        QCOMPARE(edIni(m_gondola.get())->text(), QStringLiteral("12m3"));

        // Adds one label per released product; the list starts with code 31, the lowest of the
        // five.
        button(m_gondola.get(), "btPrdEnt")->click();
        QCOMPARE(list()->labelCount(), 5);
        QCOMPARE(counter(m_gondola.get()), QStringLiteral("5"));
        QVERIFY(button(m_gondola.get(), "btImp")->isEnabled());
        QCOMPARE(list()->labels().first(), (QStringList{"7896543210982", "LEITE INTEGRAL 1L", "R$ 4,79", "UN", "31"}));
    }

    void gondolaChangedPrices()
    {
        // Marks only 77 and 555 as having changed price.
        m_fixture->store.exec(QStringLiteral("UPDATE PRODUTO SET DATA_MUDANCA_PRECO = '2024-05-03' WHERE COD_PROD IN (77, 555)"));
        openGondola();
        // The filter dialog is modal, so its confirmation is queued to run once the dialog's event
        // loop is up; rejecting it when it is still open keeps the test from hanging.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<TfrmFiltraProdutoPrecoAlterado *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->btConfirmarClick();
            if (dialog->isVisible())
                dialog->reject();
        });
        button(m_gondola.get(), "btProdAlterado")->click();
        // These rows have no space after R$, unlike typed entries, and CAFE shows its regular
        // price.
        QCOMPARE(list()->labels(), (QList<QStringList>{{"78912342", "SABONETE 90G", "R$2,49", "UN", "77"},
                                                       {"7890000005555", "CAFE 500G", "R$6,49", "UN", "555"}}));
        QCOMPARE(counter(m_gondola.get()), QStringLiteral("2"));
        QVERIFY(button(m_gondola.get(), "btImp")->isEnabled());
    }

    void priceEntry()
    {
        openPreco();
        // The price screen starts with cbBox checked, the gondola screen with it unchecked.
        QVERIFY(m_preco->findChild<QCheckBox *>(QStringLiteral("cbBox"))->isChecked());
        QCOMPARE(m_preco->findChild<QRadioButton *>()->text(), QStringLiteral("Preço por Kg"));

        // Per 100 g by default for a KG product; a scanned barcode takes the quantity at once.
        QTest::keyClicks(edIni(m_preco.get()), QStringLiteral("2000900000009"));
        QTest::keyClick(edIni(m_preco.get()), Qt::Key_Return);
        QTRY_COMPARE(list(m_preco.get())->labelCount(), 1);
        // Price rows hold code, description, price and unit; 25,90 a kilogram becomes 2,59 per 100
        // g.
        QCOMPARE(list(m_preco.get())->labels().first(), (QStringList{"900", "QUEIJO MUSSARELA", "R$ 2,59", "100 g"}));

        // Per kilogram when asked; other units ignore the choice; the regular price only.
        m_preco->findChild<QRadioButton *>()->setChecked(true);
        enter(QStringLiteral("900"), QStringLiteral("1"), m_preco.get());
        enter(QStringLiteral("555"), QStringLiteral("1"), m_preco.get());
        QTRY_COMPARE(list(m_preco.get())->labelCount(), 3);
        QCOMPARE(list(m_preco.get())->labels().at(0).at(3), QStringLiteral("100 g"));
        QCOMPARE(list(m_preco.get())->labels().at(1), (QStringList{"900", "QUEIJO MUSSARELA", "R$ 25,90", "KG"}));
        // CAFE gets its regular 6,49 here, not the promotional price.
        QCOMPARE(list(m_preco.get())->labels().at(2), (QStringList{"555", "CAFE 500G", "R$ 6,49", "UN"}));

        // 99999999 labels are refused like 0, and so is anything past the list's ceiling.
        for (const QString &quantity : {QStringLiteral("99999999"), QString::number(LabelListGrid::kMostLabelsAtOnce + 1)}) {
            enter(QStringLiteral("77"), quantity, m_preco.get());
            // A refused quantity resets the spin box to 0 and adds no row.
            QTRY_COMPARE(spin(m_preco.get(), "edQtd")->value(), 0);
            QCOMPARE(list(m_preco.get())->labelCount(), 3);
        }

        m_messages->answerNext(true);
        list(m_preco.get())->setCurrentCell(0, 0);
        QTest::keyClick(list(m_preco.get()), Qt::Key_Delete);
        // The price screen's question has a space before the question mark.
        QCOMPARE(m_messages->shown().last().text, QStringLiteral("Excluir a etiqueta selecionada ?"));
        QCOMPARE(counter(m_preco.get()), QStringLiteral("2"));
    }

    void gondolaSheetPrinted_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }

    void gondolaSheetPrinted()
    {
        QFETCH(int, dpi);
        // Four released products, giving four labels on one sheet.
        for (const int code : {123, 123456, 77, 31})
            m_fixture->released(code);
        openGondola();
        button(m_gondola.get(), "btPrdEnt")->click();
        const QString pdf = printTo(dpi, m_gondola.get());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida!")});
        // A finished gondola print empties the list and marks each product F.
        QCOMPARE(list()->labelCount(), 0);
        QCOMPARE(m_fixture->printControl(), (QStringList{"31 F", "77 F", "123 F", "123456 F"}));

        // With -singlefile, pdftoppm appends .png to this base name.
        const QString png = pdf.chopped(4);
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, png});
        // zbarimg prints one raw code per line; sorting makes the check independent of label
        // order.
        QStringList decoded = runTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")})
                                  .split(u'\n', Qt::SkipEmptyParts);
        decoded.sort();
        QCOMPARE(decoded, (QStringList{"7890000123457", "78912342", "7891234567895", "7896543210982"}));
        const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        for (const char *expected : {"ARROZ TIPO 1 PACOTE 5KG", "R$ 25,90", "FEIJAO CARIOCA 1KG", "R$ 8,50", "SABONETE 90G",
                                        "R$ 2,49", "LEITE INTEGRAL 1L", "R$ 4,79", "UN"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
    }

    // A database failure on the second label: the first stays marked, the error is shown, the
    // list stays, and the next print starts cleanly.
    void interruptedGondolaJob()
    {
        // Aborts any update of 77's print-control row, the second label in code order.
        m_fixture->store.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON IMP_CONTROL_GONDOLA WHEN OLD.COD_PROD = 77 "
                                             "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        for (const int code : {31, 77, 123})
            m_fixture->released(code);
        openGondola();
        button(m_gondola.get(), "btPrdEnt")->click();
        printTo(300, m_gondola.get());
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->texts().first().contains(QStringLiteral("disco cheio")), qPrintable(m_messages->texts().first()));
        // 31 was marked before the failure, while 77 and 123 keep A, so the job stopped at the
        // first failed update.
        QCOMPARE(m_fixture->printControl(), (QStringList{"31 F", "77 A", "123 A"}));
        QCOMPARE(list()->labelCount(), 3);

        m_fixture->store.exec(QStringLiteral("DROP TRIGGER falha"));
        m_messages->clear();
        // The same list is printed again without reopening the screen.
        printTo(300, m_gondola.get());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida!")});
        QCOMPARE(m_fixture->printControl(), (QStringList{"31 F", "77 F", "123 F"}));
    }

    void priceSheetPrinted()
    {
        openPreco();
        enter(QStringLiteral("900"), QStringLiteral("2"), m_preco.get());
        QTRY_COMPARE(list(m_preco.get())->labelCount(), 2);
        const QString pdf = printTo(600, m_preco.get());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        // Unlike the gondola screen, the price screen keeps its list after printing.
        QCOMPARE(list(m_preco.get())->labelCount(), 2);
        const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        // Two labels, so each text appears twice.
        for (const char *expected : {"LOJA CENTRO", "QUEIJO MUSSARELA", "( Codigo: 900 )", "R$ 2,59", "100 g"})
            QCOMPARE(text.count(expected), 2);
    }

    // "Iniciar na etiqueta" 5 on 3 columns: the first label in row 2, column 2.
    void startOnAPartlyUsedSheet()
    {
        openPreco();
        enter(QStringLiteral("123"), QStringLiteral("1"), m_preco.get());
        QTRY_COMPARE(list(m_preco.get())->labelCount(), 1);
        // Square 5, counted from one.
        spin(m_preco.get(), "edEtqInicial")->setValue(5);
        const QString pdf = printTo(300, m_preco.get());
        const QString boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>ARROZ<"));
        const auto match = word.match(boxes);
        QVERIFY2(match.hasMatch(), qPrintable(boxes));
        // Squares in points: left edges 4.76 + 69.85 k mm, tops 12.7 + 25.4 k mm.
        const double mm = 72 / 25.4;
        const double x = match.captured(1).toDouble() / mm;
        const double y = match.captured(2).toDouble() / mm;
        QVERIFY2(x > 4.76 + 69.85 && x < 4.76 + 2 * 69.85 && y > 12.7 + 25.4 && y < 12.7 + 2 * 25.4,
                 qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
        // The single label fits on the first sheet, so there is only one page.
        QCOMPARE(boxes.count(QStringLiteral("<page ")), 1);
    }

private:
    void openGondola()
    {
        m_gondola = std::make_unique<TfmGondola>(m_fixture->context);
        QVERIFY(m_gondola->opened());
        show(m_gondola.get());
    }

    void openPreco()
    {
        m_preco = std::make_unique<TfmPreco>(m_fixture->context);
        show(m_preco.get());
    }

    void show(QDialog *screen)
    {
        screen->show();
        // Key events need an active window, and entries start with focus on edIni.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QTRY_COMPARE(QApplication::focusWidget(), edIni(screen));
    }

    // A code, Enter, then a quantity (left as it is when empty) and Enter.
    void enter(const QString &code, const QString &quantity, QDialog *screen = nullptr)
    {
        // Without a screen the gondola screen is used.
        screen = screen ? screen : m_gondola.get();
        QTRY_COMPARE(QApplication::focusWidget(), edIni(screen));
        edIni(screen)->clear();
        QTest::keyClicks(edIni(screen), code);
        QTest::keyClick(edIni(screen), Qt::Key_Return);
        if (quantity.isEmpty())
            return;
        // Return on the code moves focus to the quantity; keys typed before that would go to the
        // code field.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(spin(screen, "edQtd")));
        QTest::qWait(20);
        // Selecting all makes the typed quantity replace the current value.
        spin(screen, "edQtd")->selectAll();
        QTest::keyClicks(spin(screen, "edQtd"), quantity);
        QTest::keyClick(spin(screen, "edQtd"), Qt::Key_Return);
        // Focus coming back to the code field marks the entry as handled.
        QTRY_COMPARE(QApplication::focusWidget(), edIni(screen));
    }

    QString printTo(int dpi, QDialog *screen)
    {
        // A running count gives each print its own file, so two prints in one test don't overwrite
        // each other.
        const QString pdf = m_pdfs.filePath(QStringLiteral("folha-%1-%2.pdf").arg(dpi).arg(++m_printed));
        qputenv("CONSULTA_IMPRESSORA", QStringLiteral("PDF:%1:%2").arg(dpi).arg(pdf).toUtf8());
        // The printer singleton reads the variable again only after a reset.
        platform::TerminalPrinter::instance().reset();
        button(screen, "btImp")->click();
        return pdf;
    }

    LabelListGrid *list(QDialog *screen = nullptr) const
    {
        return (screen ? screen : static_cast<QDialog *>(m_gondola.get()))->findChild<LabelListGrid *>(QStringLiteral("sgProd"));
    }
    static QLineEdit *edIni(QDialog *screen) { return screen->findChild<QLineEdit *>(QStringLiteral("edIni")); }
    static QSpinBox *spin(QDialog *screen, const char *name) { return screen->findChild<QSpinBox *>(QLatin1String(name)); }
    static QPushButton *button(QDialog *screen, const char *name) { return screen->findChild<QPushButton *>(QLatin1String(name)); }
    static QString counter(QDialog *screen) { return screen->findChild<QLabel *>(QStringLiteral("lbQtd"))->text(); }

    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
    std::unique_ptr<TfmGondola> m_gondola;
    std::unique_ptr<TfmPreco> m_preco;
    QTemporaryDir m_pdfs;
    int m_printed = 0;
};

QTEST_MAIN(TestSheetScreens)
#include "tst_sheet_screens.moc"
