/*
 * Drives the production label screen (TfmProduProAlegro) and the product label screen
 * (TfmEtiqueta) with real key clicks and focus moves. It then checks the fields, the label grid
 * and the bytes that reach the printer. Each test writes an INI into the fixture's store before
 * building a screen, so the screen sees that model, port and observation setup. init seeds four
 * products for every test. cleanup unsets the port variables that send COM1 to a pseudo-terminal
 * and LPT1 to a file. The private helpers work in a fixed order: open, then typeCode, then a wait
 * for focus to move before the next keystroke.
 */
#include "LabelFixture.h"
#include "labels/LabelListGrid.h"
#include "labels/TfmEtiqueta.h"
#include "labels/TfmProduProAlegro.h"
#include "platform/Windows1252.h"
#include "support/PtyPair.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Production INI template where %1 becomes the Obs3 value, so a row can leave Obs3 empty. Obs1 is
// quoted to keep its trailing space, and productionObservationLines expects "PRECO " back
// verbatim.
const QString kProductionIni = QStringLiteral("[CONSULTA]\r\nLojas=1\r\nModelo=ALLEGRO\r\n[ALLEGRO PRODUCAO]\r\nPorta=COM1\r\n"
                                              "Obs1=\"PRECO \"\r\nObs2=LOTE 7\r\nObs3=%1\r\nObs4=CONSUMIR EM 3 DIAS\r\n");
// Product-label INI with just the model section and the COM1 port, and no observation keys.
const QString kProductIni = QStringLiteral("[CONSULTA]\r\nLojas=1\r\nModelo=ALLEGRO\r\n[ALLEGRO PRECO]\r\nPorta=COM1\r\n");

} // namespace

// The production and product label screens, typed into and printed from.
class TestLabelEntryScreens : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so every test gets a new fixture holding
    // the same four products. 321 is sold by KG, 77 has an 8-digit barcode, and 4321's barcode has
    // a wrong check digit; these feed the KG and refusal cases.
    void init()
    {
        m_fixture = std::make_unique<LabelFixture>();
        m_messages = std::make_unique<RecordingMessages>();
        m_fixture->product(321, QStringLiteral("2000321000005"), QStringLiteral("QUEIJO MINAS FRESCAL"), 12.5, QStringLiteral("KG"));
        // Only 1234 carries REFERENCIA_FORN. Its REF-9 shows up as the grid's reference column and
        // on the EPL label.
        m_fixture->product(1234, QStringLiteral("7891234567895"), QStringLiteral("PÃO DE FORMA INTEGRAL"), 7.9, QStringLiteral("UN"),
                           {{QStringLiteral("REFERENCIA_FORN"), QStringLiteral("REF-9")}});
        m_fixture->product(77, QStringLiteral("78912346"), QStringLiteral("BOLO DE FUBA"), 15.0, QStringLiteral("UN"));
        m_fixture->product(4321, QStringLiteral("7891234567890"), QStringLiteral("ROSCA DOCE"), 9.0, QStringLiteral("UN"));
    }

    // Both port variables are cleared even when a test did not set them, so no later test prints
    // into a pty or directory that no longer exists.
    void cleanup()
    {
        m_messages.reset();
        m_fixture.reset();
        qunsetenv("CONSULTA_PORTA_COM1");
        qunsetenv("CONSULTA_PORTA_LPT1");
    }

    // Each row gives the Obs3 value written to the INI, the code typed, and the four observation
    // lines expected once that product loads.
    void productionObservationLines_data()
    {
        QTest::addColumn<QString>("obs3");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("lines");
        // For the KG product the second line stays empty and Obs3 gains a date after it. For a UN
        // item the second line reads UNIDADES 1. The price is right-aligned, so "    12,50" and "
        // 7,90" end in the same column.
        QTest::newRow("KG at 12,50") << "VALIDADE" << "321"
                                     << QStringList{"PRECO KG.:    12,50", "", "VALIDADE 10/05/2024", "CONSUMIR EM 3 DIAS"};
        QTest::newRow("UN") << "VALIDADE" << "1234"
                            << QStringList{"PRECO UN.:     7,90", "UNIDADES 1", "VALIDADE 10/05/2024", "CONSUMIR EM 3 DIAS"};
        // With Obs3 empty, the text typed into edObs3 before the code survives the product load.
        QTest::newRow("Obs3 empty keeps Terceira") << "" << "1234"
                                                   << QStringList{"PRECO UN.:     7,90", "UNIDADES 1", "TYPED", "CONSUMIR EM 3 DIAS"};
    }

    void productionObservationLines()
    {
        QFETCH(QString, obs3);
        QFETCH(QString, code);
        QFETCH(QStringList, lines);
        m_fixture->store.writeIni(kProductionIni.arg(obs3));
        TfmProduProAlegro screen(m_fixture->context);
        open(screen);
        // Right after opening, the four fields hold the INI's Obs1–Obs4 as written, trailing space
        // included.
        QCOMPARE(observations(screen), (QStringList{"PRECO ", "LOTE 7", obs3, "CONSUMIR EM 3 DIAS"}));
        screen.findChild<QLineEdit *>(QStringLiteral("edObs3"))->setText(QStringLiteral("TYPED"));
        typeCode(screen, code);
        // Loading a product moves focus to edObs1. Waiting for that also makes sure the lines
        // below are read after the load.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edObs1"));
        QTRY_COMPARE(observations(screen), lines);
        // A known code must not raise any message.
        QVERIFY(m_messages->texts().isEmpty());
    }

    void productionQuantitiesAndDeleting()
    {
        m_fixture->store.writeIni(kProductionIni.arg(QString()));
        TfmProduProAlegro screen(m_fixture->context);
        open(screen);
        auto *quarta = screen.findChild<QLineEdit *>(QStringLiteral("edObs4"));
        // Four Returns walk focus from edObs1 through edObs4 to edQtd. After the quantity's
        // Return, focus goes back to edIni whether or not a label was added.
        const auto add = [&](const QString &code, const QString &fourth, const QString &quantity) {
            typeCode(screen, code);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edObs1"));
            quarta->setText(fourth);
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(quantityField(screen)));
            quantityField(screen)->selectAll();
            QTest::keyClicks(quantityField(screen), quantity);
            QTest::keyClick(quantityField(screen), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edIni"));
        };
        // An oversized quantity adds nothing: the grid stays empty, edQtd reads 0 and btImp stays
        // disabled.
        add(QStringLiteral("321"), QStringLiteral("A"), QStringLiteral("99999999"));
        QCOMPARE(screen.labelList()->labelCount(), 0);
        QCOMPARE(quantityField(screen)->value(), 0);
        QVERIFY(!screen.findChild<QPushButton *>(QStringLiteral("btImp"))->isEnabled());

        add(QStringLiteral("321"), QStringLiteral("A"), QStringLiteral("1"));
        add(QStringLiteral("1234"), QStringLiteral("B"), QStringLiteral("1"));
        add(QStringLiteral("77"), QStringLiteral("C"), QStringLiteral("1"));
        QCOMPARE(counter(screen), QStringLiteral("3"));
        // Grid rows hold barcode, description, formatted price, unit, Obs1–Obs4 and the product
        // code. Obs3 is empty because the INI's Obs3 is empty, and Obs4 is the letter typed for
        // each add.
        const QStringList first{"2000321000005", "QUEIJO MINAS FRESCAL", "R$ 12,50", "KG", "PRECO KG.:    12,50", "", "", "A", "321"};
        const QStringList third{"78912346", "BOLO DE FUBA", "R$ 15,00", "UN", "PRECO UN.:    15,00", "UNIDADES 1", "", "C", "77"};
        // Row 1 is the 1234 label. The queued yes answers the confirmation, so Delete removes it,
        // leaving the 321 and 77 rows and a counter of 2.
        screen.labelList()->setCurrentCell(1, 0);
        m_messages->answerNext(true);
        QTest::keyClick(screen.labelList(), Qt::Key_Delete);
        QCOMPARE(screen.labelList()->labels(), (QList<QStringList>{first, third}));
        QCOMPARE(counter(screen), QStringLiteral("2"));
    }

    void productionLabelsReachTheDplPrinter()
    {
        PtyPair printer;
        QVERIFY(printer.isReady());
        // Points COM1 at the pty's write end, so whatever the screen sends to COM1 can be read
        // back from printer.
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        m_fixture->store.writeIni(kProductionIni.arg(QString()));
        // These RECEITA rows give 321 and 77 an OBS_ETIQUETA text. dbObs ends up showing the text
        // of the last product loaded, 77.
        m_fixture->store.insert(QStringLiteral("RECEITA"), {{QStringLiteral("COD_PROD"), 321}, {QStringLiteral("OBS_ETIQUETA"), QStringLiteral("CONTÉM LACTOSE")}});
        m_fixture->store.insert(QStringLiteral("RECEITA"), {{QStringLiteral("COD_PROD"), 77}, {QStringLiteral("OBS_ETIQUETA"), QStringLiteral("CONTÉM GLÚTEN")}});
        TfmProduProAlegro screen(m_fixture->context);
        open(screen);
        // A scanned code takes the simulated Enter; the quantity 1 then adds the label.
        const QList<std::pair<QString, QString>> entries{{QStringLiteral("2000321000005"), QStringLiteral("edObs2")},
                                                         {QStringLiteral("77"), QStringLiteral("edObs1")}};
        // A full 13-digit scan leaves focus on edObs2, while a typed internal code leaves it on
        // edObs1. Either way, focus is then forced to edObs4 so a single Return reaches edQtd.
        for (const auto &[code, focused] : entries) {
            typeCode(screen, code);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
            screen.findChild<QWidget *>(QStringLiteral("edObs4"))->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(quantityField(screen)));
            QTest::keyClick(quantityField(screen), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edIni"));
        }
        QCOMPARE(screen.labelList()->labelCount(), 2);
        // Drains anything already on the pty so the comparison below sees only the print job.
        printer.readAll(100);

        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        // The same command block is expected once per label, so the two labels yield it twice back
        // to back.
        QByteArray label = "\x02" "f340\r" "\x02" "j\r" "\x02" "L\r" "D11\r";
        for (int i = 0; i < 6; ++i)
            label += "1X11000L\r";
        label += "1X1100000970187L001089\r" "1X1100000970127L001089\r" "121100802130079Pao Carioquinha\r"
                 "111100802030079Informacao Nutricional\r"
                 "101100800900020* Valores Diarios de referencia com base em uma dieta de calorias.\r"
                 "111100801900030Porcao de 100g 0 e 1/2 Bife(s)\r" "111100801770199VDR%\r" "111100801770150Qtde.\r"
                 "111100801770029Nutrientes\r" "E";
        QCOMPARE(printer.readAll(), label + label);
        QCOMPARE(screen.findChild<QTextEdit *>(QStringLiteral("dbObs"))->toPlainText(), QStringLiteral("CONTÉM GLÚTEN"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        // Printing keeps the list, and both labels stay in the grid.
        QCOMPARE(screen.labelList()->labelCount(), 2);
    }

    // The valid row shows lbBar as the first twelve digits, a dash and the check digit. Refused
    // rows raise two messages. The second suggests 789, the code zero-padded to nine digits, and
    // an EAN-13 check digit. For 77, 789000000077 weighs 7+24+9+7+21=68, so the digit is 2.
    void productBarcodeCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("lbBar");
        QTest::newRow("valid EAN-13") << "1234" << QStringList{} << "789123456789-5";
        QTest::newRow("8 digits") << "77"
                                  << QStringList{"78912346  Não é um Código de Barras Válido !",
                                                 "Sugestão de Código de Barras a Ser\n    Cadastrado Para Este Produto\n"
                                                 "              7890000000772"}
                                  << "789000000077-2";
        // 4321's stored barcode ends in 0 where its weighted sum of 135 calls for 5. It is
        // refused, and 7890000043212 is suggested.
        QTest::newRow("wrong check digit, four-digit code") << "4321"
                                                            << QStringList{"7891234567890  Não é um Código de Barras Válido !",
                                                                           "Sugestão de Código de Barras a Ser\n    Cadastrado Para Este Produto\n"
                                                                           "              7890000043212"}
                                                            << "789000004321-2";
    }

    void productBarcodeCheck()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        QFETCH(QString, lbBar);
        m_fixture->store.writeIni(kProductIni);
        TfmEtiqueta screen(m_fixture->context);
        open(screen);
        // Before any code is typed, lbBar shows an all-zero placeholder.
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("lbBar"))->text(), QStringLiteral("000000000000-0"));
        typeCode(screen, code);
        QTRY_COMPARE(screen.findChild<QLabel *>(QStringLiteral("lbBar"))->text(), lbBar);
        QCOMPARE(m_messages->texts(), messages);
        if (!messages.isEmpty()) {
            // Refused: nothing can be added from it.
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edIni"));
            QCOMPARE(screen.findChild<QLineEdit *>(QStringLiteral("edIni"))->text(), QString());
            quantityField(screen)->setFocus();
            QTest::keyClick(quantityField(screen), Qt::Key_Return);
            // Gives any queued handling of the Return time to run before checking that no label
            // was added.
            QTest::qWait(50);
            QCOMPARE(screen.labelList()->labelCount(), 0);
        }
    }

    void productLabelsKeepTheirHiddenColumnsAndReachTheDplPrinter()
    {
        PtyPair printer;
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        m_fixture->store.writeIni(kProductIni);
        // 5555 is added with no unit or reference argument. Its row reads UN and an empty
        // reference.
        m_fixture->product(5555, QStringLiteral("7890000055550"), QStringLiteral("BISCOITO"), 3.5);
        // Only 1234 is passed to released, and after printing printControl holds just "1234 A".
        m_fixture->released(1234);
        TfmEtiqueta screen(m_fixture->context);
        open(screen);
        const auto add = [&](const QString &code, const QString &quantity) {
            typeCode(screen, code);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(quantityField(screen)));
            quantityField(screen)->selectAll();
            QTest::keyClicks(quantityField(screen), quantity);
            QTest::keyClick(quantityField(screen), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edIni"));
        };
        // Adds 5555×1, 1234×2 and 5555×2, giving five rows. Deleting row 0 removes the first
        // BISCOITO and leaves PÃO, PÃO, BISCOITO, BISCOITO.
        add(QStringLiteral("5555"), QStringLiteral("1"));
        add(QStringLiteral("1234"), QStringLiteral("2"));
        add(QStringLiteral("5555"), QStringLiteral("2"));
        const QStringList pao{"7891234567895", "PÃO DE FORMA INTEGRAL", "R$ 7,90", "UN", "REF-9", "1234"};
        const QStringList biscoito{"7890000055550", "BISCOITO", "R$ 3,50", "UN", "", "5555"};
        screen.labelList()->setCurrentCell(0, 0);
        m_messages->answerNext(true);
        QTest::keyClick(screen.labelList(), Qt::Key_Delete);
        QCOMPARE(screen.labelList()->labels(), (QList<QStringList>{pao, pao, biscoito, biscoito}));
        m_messages->clear();
        printer.readAll(100);

        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        // Three labels fill the first form and the fourth opens a second one. Each description is
        // cut to 19 characters ("PÃO DE FORMA INTEGR"), and the whole stream is Windows-1252
        // encoded.
        const QByteArray expected = platform::toWindows1252(QStringLiteral(
            "\x02L\r" "D11\r"
            "12110000010" "0004LOJA CENTRO\r" "1F620400030" "00047891234567895\r" "12110000080" "0004PÃO DE FORMA INTEGR\r"
            "12110000010" "0134LOJA CENTRO\r" "1F620400030" "01347891234567895\r" "12110000080" "0134PÃO DE FORMA INTEGR\r"
            "12110000010" "0264LOJA CENTRO\r" "1F620400030" "02647890000055550\r" "12110000080" "0264BISCOITO\r"
            "E" "\x02L\r" "D11\r"
            "12110000010" "0004LOJA CENTRO\r" "1F620400030" "00047890000055550\r" "12110000080" "0004BISCOITO\r" "E"));
        QCOMPARE(printer.readAll(), expected);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        QCOMPARE(screen.labelList()->labelCount(), 4);
        QCOMPARE(m_fixture->printControl(), QStringList{QStringLiteral("1234 A")});
    }

    void productLabelsLandAtLpt1AsEpl2()
    {
        QTemporaryDir port;
        // LPT1 becomes a plain file inside a temporary directory, which is read back once printing
        // ends.
        const QString lpt1 = QDir(port.path()).filePath(QStringLiteral("lpt1"));
        qputenv("CONSULTA_PORTA_LPT1", lpt1.toLocal8Bit());
        // Porta names LPT2, but product labels always go to LPT1.
        m_fixture->store.writeIni(QStringLiteral(
            "[CONSULTA]\r\nLojas=1\r\nModelo=ZEBRA TLP2844\r\n[ZEBRA TLP2844 PRECO]\r\nPorta=LPT2\r\nColunas=2\r\n"
            "DistanciaV=400\r\nLinhaDes=20\r\nColunaDes=10\r\nFonteDes=3\r\nExpandDesH=1\r\nExpandDesV=1\r\n"
            "LinhaBar=60\r\nColunaBar=10\r\nFonteBar=2\r\nTamanhoBar=50\r\n"
            "LinhaReferencia=20\r\nColunaReferencia=250\r\nFonteReferencia=1\r\nExpandReferenciaH=1\r\nExpandReferenciaV=1\r\n"));
        TfmEtiqueta screen(m_fixture->context);
        open(screen);
        typeCode(screen, QStringLiteral("1234"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(quantityField(screen)));
        quantityField(screen)->selectAll();
        QTest::keyClicks(quantityField(screen), QStringLiteral("3"));
        QTest::keyClick(quantityField(screen), Qt::Key_Return);
        // A quantity of 3 adds three identical rows for 1234.
        QTRY_COMPARE(screen.labelList()->labelCount(), 3);

        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        // EPL2 lines for one label, with the description expected without its accent. %1 is the
        // label's column x and %2 is x+240, so ColunaDes 10 pairs with ColunaReferencia 250.
        const QByteArray label = "A%1,20,0,3,1,1,N,\"PAO DE FORMA INTEGRAL\"\r\nB%1,60,0,E30,2,7,50,B,\"7891234567895\"\r\n"
                                 "A%2,20,0,1,1,1,N,\"REF-9\"\r\n";
        const auto at = [&label](int x) { return QString::fromLatin1(label).arg(x).arg(x + 240).toLatin1(); };
        // Colunas=2 with DistanciaV=400 puts two labels on a form, at x 10 and 410, and each form
        // ends in P1. The third label starts a new form on its own.
        QCOMPARE(readFile(lpt1), "N\r\n" + at(10) + at(410) + "P1\r\n" + "N\r\n" + at(10) + "P1\r\n");
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        QCOMPARE(screen.labelList()->labelCount(), 3);
    }

private:
    // Returns an empty array when the file can't be opened, so a missing output file simply
    // compares as empty.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Requires opened() to succeed before showing the screen. It then waits for an active window
    // and for focus on edIni, where every typing helper starts, and checks that edEmp shows the
    // fixture's store.
    static void open(LabelEntryScreen &screen)
    {
        QVERIFY(screen.opened());
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edIni"));
        QCOMPARE(screen.findChild<QLineEdit *>(QStringLiteral("edEmp"))->text(), QStringLiteral("LOJA CENTRO"));
    }

    // Waits for edIni to hold focus and selects its old text so the code replaces it. The closing
    // Return submits the code.
    static void typeCode(LabelEntryScreen &screen, const QString &code)
    {
        auto *edIni = screen.findChild<QLineEdit *>(QStringLiteral("edIni"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edIni));
        edIni->selectAll();
        QTest::keyClicks(edIni, code);
        QTest::keyClick(edIni, Qt::Key_Return);
    }

    // Reads edObs1 through edObs4, in that order, into four lines.
    static QStringList observations(const TfmProduProAlegro &screen)
    {
        QStringList lines;
        for (int i = 1; i <= 4; ++i)
            lines.append(screen.findChild<QLineEdit *>(QStringLiteral("edObs%1").arg(i))->text());
        return lines;
    }

    // Both screen types share these names: edQtd is the quantity spin box and lbQtd the
    // label-count text.
    static QSpinBox *quantityField(const LabelEntryScreen &screen) { return screen.findChild<QSpinBox *>(QStringLiteral("edQtd")); }
    static QString counter(const LabelEntryScreen &screen) { return screen.findChild<QLabel *>(QStringLiteral("lbQtd"))->text(); }

    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
};

QTEST_MAIN(TestLabelEntryScreens)
#include "tst_label_entry_screens.moc"
