/*
 * Prints gondola labels from TfmGondolaAlegro end to end for three printer setups, chosen by
 * Modelo in the store's INI. The first sends to a queue on a private print server. The second
 * writes to a USB port that CONSULTA_PORTA_USB redirects to a file. The third writes a job file
 * whose path comes from a variable derived from argoxJobFile(). Each test writes the INI, opens
 * the screen, loads released labels with btPrdEnt and prints with btImp. It then decodes the
 * captured bytes in the printer's language and checks the messages, the print-control marks and
 * the labels left in the list.
 */
#include "support/LabelTestHelpers.h"
#include "LabelFixture.h"
#include "labels/ArgoxOutput.h"
#include "labels/ElginOutput.h"
#include "labels/LabelListGrid.h"
#include "labels/TfmGondolaAlegro.h"
#include "platform/PortResolver.h"
#include "support/LabelStreamReader.h"
#include "support/PrivateCups.h"
#include "support/RecordingMessages.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Gondola labels printed from the real screen through the makers' components: the Elgin
// control to a printer queue of a private print server, GenericLIB to the USB port,
// WINPPLA to its job file.
class TestGondolaMakerPrint : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The connection record is read and written by the screen outside the fixture, so it is
        // reset before each test to stop a port from an earlier test leaking in.
        elginConnection() = {};
        m_fixture = std::make_unique<LabelFixture>();
        m_messages = std::make_unique<RecordingMessages>();
        // Product 1234 sells by unit and 77 by KG. Releasing both makes btPrdEnt load two labels,
        // and the outputs show 77 printed first.
        m_fixture->product(1234, QStringLiteral("7891234567895"), QStringLiteral("PÃO DE FORMA"), 7.9);
        m_fixture->product(77, QStringLiteral("78912346"), QStringLiteral("QUEIJO PRATO"), 45.9, QStringLiteral("KG"));
        m_fixture->released(1234);
        m_fixture->released(77);
    }

    void cleanup()
    {
        m_messages.reset();
        m_fixture.reset();
        // Unset so the next test's screen falls back to its default ports.
        qunsetenv("CONSULTA_PORTA_USB");
        qunsetenv(argoxVariable().constData());
    }

    void elginToAPrinterQueue()
    {
        PrivateCups cups;
        QVERIFY2(cups.isReady(), qPrintable(cups.error()));
        // The queue must exist before the screen is built, since opening connects to it and
        // records the port as "RAW:" plus the queue name.
        QVERIFY2(cups.addQueue(QStringLiteral("ELGIN")), qPrintable(cups.error()));
        // Two columns with DistanciaV=400 still arrive as two jobs, the second shifted right by
        // 400: 10→410, 200→600, 30→430.
        writeIni(QStringLiteral("ELGINL42"), QStringLiteral("Driver_Name=ELGIN\nLarguraBar=3\nTamanhoBar=50\nColunas=2\nDistanciaV=400\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        QCOMPARE(elginConnection().port, QStringLiteral("RAW:ELGIN"));
        print(screen, "btImp");

        // Waits for two jobs on that queue before decoding them.
        const QList<QByteArray> jobs = cups.jobs(QStringLiteral("ELGIN"), 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(described(readPplb(jobs.at(0))), (QStringList{"T 10,20 3 2x2 [QUEIJO PRATO]", "T 200,60 4 2x5 [R$ 45,90]",
                                                             "B 30,100 E80 [78912346]"}));
        QCOMPARE(described(readPplb(jobs.at(1))), (QStringList{"T 410,20 3 2x2 [PAO DE FORMA]", "T 600,60 4 2x5 [R$ 7,90]",
                                                             "B 430,100 E30 [7891234567895]"}));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        // Both products are marked F and the list is emptied after a successful print.
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "1234 F"}));
        QCOMPARE(screen.labelList()->labelCount(), 0);
    }

    void elginThatCannotConnectDoesNotOpen()
    {
        PrivateCups cups;
        QVERIFY2(cups.isReady(), qPrintable(cups.error()));
        // The port names a queue never added to this server. With no usable driver either, the
        // screen does not open and shows exactly one error message.
        elginConnection().port = QStringLiteral("RAW:RETIRADA"); // a queue gone since the last connection
        writeIni(QStringLiteral("ELGINL42"), QStringLiteral("Driver_Name=NENHUMA\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        QVERIFY(!screen.opened());
        QCOMPARE(m_messages->texts().size(), 1);
        QVERIFY(m_messages->texts().first().startsWith(
            QStringLiteral("Erro comunicar com Drive da impressora ELGIN, verifique se o driver foi instalado ou se a impressora "
                           "foi devidamente instalada!\n ")));
    }

    void bematechToTheUsbPort()
    {
        const QString usb = m_folder.filePath(QStringLiteral("usb"));
        // USB writes land in a file inside the temporary folder, which receivedBytes() then reads.
        qputenv("CONSULTA_PORTA_USB", usb.toLocal8Bit());
        writeIni(QStringLiteral("BEMATECH LB1000"), QStringLiteral("EtiquetaLargura=60\nEtiquetaAltura=40\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        print(screen, "btImp");

        // Three elements per label: a bitmap first, then the price text at 200,60, then the
        // barcode. Both barcodes decode as EAN13, the 8-digit one included.
        const QList<ReadElement> elements = readTspl(receivedBytes(usb));
        QCOMPARE(elements.size(), 6);
        QCOMPARE(elements.at(2).describe(), QStringLiteral("B 30,100 EAN13 [78912346]"));
        QCOMPARE(elements.at(5).describe(), QStringLiteral("B 30,100 EAN13 [7891234567895]"));
        QCOMPARE(elements.at(0).kind, ReadElement::Kind::Bitmap);
        QCOMPARE(QPoint(elements.at(1).x, elements.at(1).y), QPoint(200, 60));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "1234 F"}));
        QCOMPARE(screen.labelList()->labelCount(), 0);
    }

    void argoxToItsJobFile()
    {
        const QString file = m_folder.filePath(QStringLiteral("Argox/PPLA_Example.Prn"));
        qputenv(argoxVariable().constData(), file.toLocal8Bit());
        // Written here instead of through writeIni, with FonteBar=50. The output keeps accents
        // ("PÃO DE FORMA"), pads the price (" R$ 7,90") and uses barcode type A.
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=ARGOX OS214PLUS\n[ARGOX OS214PLUS GONDOLA]\n"
                                                 "LinhaDes=20\nColunaDes=10\nFonteDes=3\nLinhaPre=60\nColunaPre=200\nFontePre=4\n"
                                                 "LinhaBar=100\nColunaBar=30\nFonteBar=50\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        print(screen, "btImp");

        QCOMPARE(described(readPpla(receivedBytes(file))),
                 (QStringList{"T 10,20 3 1x1 [QUEIJO PRATO]", "T 200,60 4 1x1 [R$ 45,90]", "B 30,100 A [78912346]",
                              "T 10,20 3 1x1 [PÃO DE FORMA]", "T 200,60 4 1x1 [ R$ 7,90]", "B 30,100 A [7891234567895]"}));
        // This output shows two success messages, and unlike the other two setups it leaves both
        // labels in the list even though both are marked F.
        QCOMPARE(m_messages->texts(), QStringList(2, QStringLiteral("Operação concluída com sucesso!")));
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "1234 F"}));
        QCOMPARE(screen.labelList()->labelCount(), 2);
    }

private:
    // The variable's name comes from portOverrideVariable for the job-file path. It is converted
    // to Latin-1 for qputenv and qunsetenv.
    static QByteArray argoxVariable() { return platform::portOverrideVariable(argoxJobFile()).toLatin1(); }

    // The model's gondola section: description, price and barcode switched on by their columns.
    void writeIni(const QString &model, const QString &more)
    {
        // Both %1 are filled by arg(model). The extra keys are appended after the section header,
        // so they join the GONDOLA section.
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=%1\n[%1 GONDOLA]\n"
                                                 "LinhaDes=20\nColunaDes=10\nFonteDes=3\nLinhaPre=60\nColunaPre=200\nFontePre=4\n"
                                                 "LinhaBar=100\nColunaBar=30\nFonteBar=5\n")
                                      .arg(model)
                                  + more);
    }

    static void open(TfmGondolaAlegro &screen)
    {
        QVERIFY(screen.opened());
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }

    static void print(TfmGondolaAlegro &screen, const char *button)
    {
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        // Confirms the click loaded both released labels before the print button is pressed.
        QCOMPARE(screen.labelList()->labelCount(), 2);
        screen.findChild<QPushButton *>(QLatin1String(button))->click();
    }



    // Created once for the test object, so each test uses its own file name inside it.
    QTemporaryDir m_folder;
    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
};

QTEST_MAIN(TestGondolaMakerPrint)
#include "tst_gondola_maker_print.moc"
