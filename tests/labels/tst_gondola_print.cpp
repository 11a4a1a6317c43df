/*
 * Runs TfmGondolaAlegro against a pseudo-terminal that plays a DPL serial printer. init writes an
 * INI with Porta=COM1, and each test points CONSULTA_PORTA_COM1 at the pty's write end. The bytes
 * read from the other end are compared in Windows-1252. The tests cover scanning codes into the
 * list, printing with btImp, F3 (which prints kilogram prices per 100 g) and failure paths: a
 * missing port, a non-numeric position, a printer lost mid-job, a store locked by another
 * connection and a blank port. After each run they check the messages, the A/F status of each
 * product in the print-control table and the labels still listed, since only labels marked F leave
 * the list.
 */
#include "LabelFixture.h"
#include "labels/GondolaPrint.h"
#include "labels/LabelListGrid.h"
#include "labels/TfmGondolaAlegro.h"
#include "platform/Windows1252.h"
#include "support/PtyPair.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <thread>

// Gondola labels printed from the real screen to a DPL printer standing on a pty.
class TestGondolaPrint : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<LabelFixture>();
        m_messages = std::make_unique<RecordingMessages>();
        // The layout places description, price, unit, barcode and store name, all on COM1.
        m_fixture->store.writeIni(QStringLiteral(
            "[CONSULTA]\nModelo=ALLEGRO\n[ALLEGRO GONDOLA]\nPorta=COM1\n"
            "FonteDes=9\nLinhaDes=35\nColunaDes=15\nFontePre=4\nLinhaPre=60\nColunaPre=200\n"
            "FonteUnidade=3\nLinhaUnidade=40\nColunaUnidade=300\nFonteBar=50\nLinhaBar=100\nColunaBar=30\n"
            "FonteEmp=1\nLinhaEmp=5\nColunaEmp=250\n"));
        // Three released products: 1234 by unit, 77 by KG, and 88, which twoLabelsReachThePrinter
        // never scans and so stays A.
        m_fixture->product(1234, QStringLiteral("7891234567895"), QStringLiteral("PÃO DE FORMA"), 7.9);
        m_fixture->product(77, QStringLiteral("78912346"), QStringLiteral("QUEIJO PRATO"), 45.9, QStringLiteral("KG"));
        m_fixture->product(88, QStringLiteral("7890000000888"), QStringLiteral("OUTRO"), 1.0);
        m_fixture->released(1234);
        m_fixture->released(77);
        m_fixture->released(88);
    }

    void cleanup()
    {
        m_messages.reset();
        m_fixture.reset();
        qunsetenv("CONSULTA_PORTA_COM1");
    }

    void twoLabelsReachThePrinter()
    {
        PtyPair printer;
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        // The full barcode adds a label at once. Typing the product code "77" instead moves focus
        // to edQtd, and Return there adds the label.
        scan(screen, QStringLiteral("7891234567895"));
        QTRY_COMPARE(screen.labelList()->labelCount(), 1);
        scan(screen, QStringLiteral("77"));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edQtd"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(screen.labelList()->labelCount(), 2);
        // Drains whatever arrived while the screen opened, so the later comparison sees only the
        // print job.
        printer.readAll(100); // the port tried on opening sends nothing

        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        // One header, then one block per label from "\x02L\r" to "E". The accented description
        // travels as Windows-1252. The unit product's price carries a leading space where the KG
        // one does not.
        const QByteArray expected = platform::toWindows1252(QStringLiteral(
            "\x02" "f340\r"
            "\x02L\r" "D11\r"
            "191100800350015PÃO DE FORMA\r" "131100800400300UN\r" "141100800600200 R$ 7,90\r"
            "1F6205001000030" "7891234567895\r" "111100000050250LOJA CENTRO\r" "E"
            "\x02L\r" "D11\r"
            "191100800350015QUEIJO PRATO\r" "131100800400300KG\r" "141100800600200R$ 45,90\r"
            "1G6205001000030" "78912346\r" "111100000050250LOJA CENTRO\r" "E"));
        QCOMPARE(printer.readAll(), expected);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "88 A", "1234 F"}));
        QCOMPARE(screen.labelList()->labelCount(), 0);
        // The lbQtd counter follows the list back to zero, and the screen stays open after a
        // successful print.
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("lbQtd"))->text(), QStringLiteral("0"));
        QVERIFY(screen.isVisible());
    }

    void f3PricesKilogramsPer100Grams()
    {
        PtyPair printer;
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        QCOMPARE(screen.labelList()->labelCount(), 3);
        printer.readAll(100);

        // F3 prints the three listed labels, converting only the KG product: 45,90 / 10 = R$ 4,59
        // under the unit " 100g ". The UN product is unchanged, and all three are marked F.
        QTest::keyClick(screen.findChild<QLineEdit *>(QStringLiteral("edIni")), Qt::Key_F3);
        const QByteArray bytes = printer.readAll();
        QVERIFY2(bytes.contains("131100800400300 100g \r141100800600200 R$ 4,59\r"), bytes.constData());
        QVERIFY2(bytes.contains("131100800400300UN\r141100800600200 R$ 7,90\r"), bytes.constData());
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "88 F", "1234 F"}));

        // Per 100 g only while F3 runs.
        m_fixture->released(77);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        QCOMPARE(screen.labelList()->labelCount(), 1);
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        QVERIFY(printer.readAll().contains("131100800400300KG\r141100800600200R$ 45,90\r"));
    }

    void f3WithAnEmptyListSendsNothing()
    {
        PtyPair printer;
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        printer.readAll(100);
        // With nothing listed, F3 writes no bytes yet still reports success.
        QTest::keyClick(screen.findChild<QLineEdit *>(QStringLiteral("edIni")), Qt::Key_F3);
        QCOMPARE(printer.readAll(), QByteArray());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
    }

    void portThatDoesNotExistClosesTheScreen()
    {
        // The screen opens with this path, but printing shows the port error, closes the dialog as
        // Rejected and marks nothing.
        qputenv("CONSULTA_PORTA_COM1", "/dev/no-such-printer");
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Porta de comunicação com problemas")});
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Rejected));
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 A", "88 A", "1234 A"}));
    }

    void positionThatIsNotANumberSendsNothing()
    {
        PtyPair printer;
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        // LinhaDes=3A makes the print send no bytes at all, not even the header. It shows an error
        // naming the value and keeps every label listed and pending.
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=RABBIT\n[RABBIT GONDOLA]\nPorta=COM1\nFonteDes=9\nLinhaDes=3A\nColunaDes=15\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        loadReleasedLabels(screen, printer);
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        QCOMPARE(printer.readAll(), QByteArray());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("'3A' não é um valor válido.")});
        QCOMPARE(m_messages->shown().first().icon, platform::MessageIcon::Error);
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 A", "88 A", "1234 A"}));
        QCOMPARE(screen.labelList()->labelCount(), 3);
    }

    void printerLostMidJob_data()
    {
        QTest::addColumn<bool>("unplugged");
        QTest::newRow("cable pulled") << true;
        QTest::newRow("printer stops taking bytes") << false;
    }

    // 1,000 released labels; the printer goes away after 20 of them. A product is marked only
    // for a label the port took whole, and the rest stay pending and in the list.
    void printerLostMidJob()
    {
        QFETCH(bool, unplugged);
        constexpr int kLabels = 1000;
        // Clears the control table so only the generated products are pending.
        m_fixture->store.exec(QStringLiteral("DELETE FROM IMP_CONTROL_GONDOLA"));
        // The recursive query makes codes 10001…11000. For i = 1 it gives code 10001 and barcode
        // 7890000100001, all UN at 3.49.
        m_fixture->store.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO PRODUTO (COD_PROD, CODIGO_BARRAS, DESCRICAO, VLR_PRECO, FLG_UNIDADE_VENDA) "
            "SELECT 10000 + i, '7890000' || (100000 + i), 'BISCOITO RECHEADO SABOR CHOCOLATE ' || i, 3.49, 'UN' FROM n").arg(kLabels));
        m_fixture->store.exec(QStringLiteral(
            "INSERT INTO IMP_CONTROL_GONDOLA (COD_PROD, DATA, FLG_STATUS) SELECT COD_PROD, '2024-05-10', 'A' FROM PRODUTO WHERE COD_PROD > 10000"));
        PtyPair printer;
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        loadReleasedLabels(screen, printer);
        QCOMPARE(screen.labelList()->labelCount(), kLabels);

        QByteArray received;
        // The click runs the job on this thread, so a second thread has to drain the pty
        // meanwhile. In the false row the reader simply stops reading, so the job meets a port
        // that no longer takes bytes. The 20 s deadline bounds the loop if labels never complete.
        std::thread reader([&] {
            const QDeadlineTimer deadline(20000);
            // One read at a time, so the reader really stops near the 20th label however
            // fast the job runs.
            while (wholeLabels(received) < 20 && !deadline.hasExpired())
                received += printer.readSome(20);
            if (unplugged)
                printer.unplug();
        });
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        reader.join();
        // Picks up the bytes that reached the pty after the reader stopped, so they count toward
        // the whole labels compared below.
        received += printer.readAll();

        QCOMPARE(m_messages->texts().last(), QStringLiteral("Porta de comunicação com problemas"));
        QVERIFY(!m_messages->texts().contains(QStringLiteral("Impressão Concluida !")));
        // Counts the products marked F, one print-control entry each.
        const qsizetype marked = m_fixture->printControl().filter(QStringLiteral(" F")).size();
        const qsizetype printed = wholeLabels(received);
        QVERIFY2(marked >= 20 && marked < kLabels, qPrintable(QString::number(marked)));
        // Pulling the cable loses what the relay still held after the port took it: never
        // more than its buffers (socat's 8 KiB and the far end's 4 KiB), a few labels.
        const qsizetype labelBytes = received.size() / std::max<qsizetype>(printed, 1);
        const qsizetype inFlight = unplugged ? (8192 + 4096) / labelBytes + 1 : 0;
        QVERIFY2(marked - printed >= 0 && marked - printed <= inFlight,
                 qPrintable(QStringLiteral("marked %1, printed %2").arg(marked).arg(printed)));
        // Marked labels leave the list and the first one left is code 10000 + marked + 1, so
        // labels were marked strictly in order with none skipped.
        QCOMPARE(screen.labelList()->labelCount(), kLabels - marked);
        QCOMPARE(screen.labelList()->labels().first().at(GondolaPrint::ProductCode), QString::number(10000 + marked + 1));
    }

    // A second connection holds the store's write lock while the job marks: the first label
    // is printed whole, its mark fails, and no label is left open in the printer.
    void lockedStoreStopsAfterAWholeLabel()
    {
        PtyPair printer;
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_COM1", printer.writeEnd().toLocal8Bit());
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=ALLEGRO\n[ALLEGRO GONDOLA]\nPorta=COM1\nFonteDes=9\nLinhaDes=35\nColunaDes=15\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        loadReleasedLabels(screen, printer);
        {
            // A second named connection to the same SQLite file. BEGIN IMMEDIATE takes the write
            // lock, so the job's mark fails. The inner scope destroys the query and connection
            // before removeDatabase, which Qt requires to remove it cleanly.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(m_fixture->store.databasePath());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));

        // Only the header and the first label, whose single element comes from the
        // description-only INI, are on the wire.
        QCOMPARE(printer.readAll(), platform::toWindows1252(QStringLiteral("\x02" "f340\r" "\x02L\r" "D11\r" "191100800350015QUEIJO PRATO\r" "E")));
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().icon, platform::MessageIcon::Error);
        // Not marked, so still pending and still in the list.
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 A", "88 A", "1234 A"}));
        QCOMPARE(screen.labelList()->labelCount(), 3);

        // Everything prints once the store is free again.
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        QCOMPARE(m_messages->texts().last(), QStringLiteral("Impressão Concluida !"));
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "88 F", "1234 F"}));
    }

    void blankPortPrintsNothing()
    {
        // Without a Porta key, printing shows nothing, keeps the list and marks nothing.
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=ALLEGRO\n[ALLEGRO GONDOLA]\nLinhaDes=35\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        QVERIFY(m_messages->texts().isEmpty());
        QCOMPARE(screen.labelList()->labelCount(), 3);
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 A", "88 A", "1234 A"}));
    }

private:
    // Labels the printer has received to their end.
    static qsizetype wholeLabels(const QByteArray &bytes)
    {
        // Splits on STX. A part counts only if it starts with "L\r" and ends with 'E', so the
        // header and a label cut off mid-stream are not counted.
        const QList<QByteArray> parts = bytes.split('\x02');
        return std::count_if(parts.cbegin(), parts.cend(),
                             [](const QByteArray &part) { return part.startsWith("L\r") && part.endsWith('E'); });
    }

    // "Etiquetas Liberadas"; the port tried on opening the screen sent nothing.
    static void loadReleasedLabels(TfmGondolaAlegro &screen, PtyPair &printer)
    {
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        // Drains the bytes sent while the screen opened, so later reads see only the print job.
        printer.readAll(100);
    }

    static void open(TfmGondolaAlegro &screen)
    {
        QVERIFY(screen.opened());
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }

    static void scan(TfmGondolaAlegro &screen, const QString &code)
    {
        auto *edIni = screen.findChild<QLineEdit *>(QStringLiteral("edIni"));
        // Waits until the screen has given edIni the focus before typing, since keys sent earlier
        // would go elsewhere.
        QTRY_COMPARE(QApplication::focusWidget(), edIni);
        QTest::keyClicks(edIni, code);
        QTest::keyClick(edIni, Qt::Key_Return);
    }

    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
};

QTEST_MAIN(TestGondolaPrint)
#include "tst_gondola_print.moc"
