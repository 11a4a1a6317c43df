/*
 * Prints gondola labels from the real screen and checks what reaches the printer.
 * CONSULTA_PORTA_LPT1 and CONSULTA_PORTA_LPT2 point the parallel ports at files in a temporary
 * folder, so EPL2 output can be compared byte for byte in Windows-1252. ZPL goes through a private
 * print server, and its queue jobs are compared with what printZd220GondolaLabels writes to a file
 * for the same labels. Each test also checks the print-control marks, which change from A to F
 * only after a successful print, and whether the list is kept.
 */
#include "support/LabelTestHelpers.h"
#include "LabelFixture.h"
#include "labels/LabelListGrid.h"
#include "labels/TfmGondolaAlegro.h"
#include "labels/ZplGondolaOutput.h"
#include "platform/Windows1252.h"
#include "platform/ZplLabelPrinter.h"
#include "support/PrivateCups.h"
#include "support/RecordingMessages.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Gondola labels printed from the real screen to the Zebra printers: EPL2 through the job
// file copied to a parallel port, ZPL II to a printer queue of a private print server.
class TestGondolaZebraPrint : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<LabelFixture>();
        m_messages = std::make_unique<RecordingMessages>();
        // Two released products, one with an accented name and one sold by KG, so that btPrdEnt
        // loads both.
        m_fixture->product(1234, QStringLiteral("7891234567895"), QStringLiteral("PÃO DE FORMA"), 7.9);
        m_fixture->product(77, QStringLiteral("78912346"), QStringLiteral("QUEIJO PRATO"), 45.9, QStringLiteral("KG"));
        m_fixture->released(1234);
        m_fixture->released(77);
    }

    void cleanup()
    {
        m_messages.reset();
        m_fixture.reset();
        // The port variables are cleared so no test inherits another's ports.
        qunsetenv("CONSULTA_PORTA_LPT1");
        qunsetenv("CONSULTA_PORTA_LPT2");
    }

    void epl2LandsInTheFileOfLpt1()
    {
        writeEpl2Ini(QStringLiteral("LPT1"));
        // The job goes to this file instead of a parallel port.
        const QString lpt1 = m_folder.filePath(QStringLiteral("lpt1"));
        qputenv("CONSULTA_PORTA_LPT1", lpt1.toLocal8Bit());
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        // F3 prints the list.
        QTest::keyClick(&screen, Qt::Key_F3);

        // Both labels fill one row of Colunas=2, so a single N and a single P1 frame them. The
        // second column is offset by DistanciaV: 10+630=640, 200+630=830, 300+630=930. The accent
        // is dropped (PAO), and the KG product prints as R$ 4,59 with unit g.
        const QByteArray expected = platform::toWindows1252(QStringLiteral(
            "N\r\nA10,20,0,3,1,1,N,\"QUEIJO PRATO\"\r\nA200,60,0,4,1,1,N,\"R$ 4,59\"\r\nA300,60,0,2,1,1,N,\" g \"\r\n"
            "A640,20,0,3,1,1,N,\"PAO DE FORMA\"\r\nA830,60,0,4,1,1,N,\"R$ 7,90\"\r\nA930,60,0,2,1,1,N,\"UN\"\r\nP1\r\n"));
        QCOMPARE(receivedBytes(lpt1), expected);
        // The same bytes are kept in EtqZebra.txt in the store folder.
        QCOMPARE(receivedBytes(QDir(m_fixture->store.folder()).filePath(QStringLiteral("EtqZebra.txt"))), expected);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        // A successful print marks both products F and empties the list.
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "1234 F"}));
        QCOMPARE(screen.labelList()->labelCount(), 0);
    }

    void epl2EmptyListStillCopiedToLpt2()
    {
        writeEpl2Ini(QStringLiteral("LPT2"));
        const QString lpt2 = m_folder.filePath(QStringLiteral("lpt2"));
        qputenv("CONSULTA_PORTA_LPT2", lpt2.toLocal8Bit());
        // LPT1 points nowhere, so output can only have come through the LPT2 variable chosen by
        // Porta=LPT2.
        qputenv("CONSULTA_PORTA_LPT1", "/dev/no-such-printer");
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        // With nothing loaded, F3 still creates the empty port file and reports success.
        QTest::keyClick(&screen, Qt::Key_F3);
        QVERIFY(QFile::exists(lpt2));
        QCOMPARE(receivedBytes(lpt2), QByteArray());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Impressão Concluida !")});
    }

    void epl2PortFailureMarksNothing()
    {
        writeEpl2Ini(QStringLiteral("LPT1"));
        qputenv("CONSULTA_PORTA_LPT1", m_folder.path().toLocal8Bit()); // a folder takes no bytes
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        // The port error leaves the marks at A, both labels in the list and the screen open.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Porta de comunicação com problemas")});
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 A", "1234 A"}));
        QCOMPARE(screen.labelList()->labelCount(), 2);
        QVERIFY(screen.isVisible());
    }

    void zplReachesAPrinterQueueAsRawJobs()
    {
        PrivateCups cups;
        // Fails with the server's own error text when it cannot start or add the queue.
        QVERIFY2(cups.isReady(), qPrintable(cups.error()));
        QVERIFY2(cups.addQueue(QStringLiteral("ZD220")), qPrintable(cups.error()));
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=ZEBRAZD220USB\n[ZEBRAZD220USB GONDOLA]\n") + kZplLayout
                                  + QStringLiteral("Driver_Name=RAW:ZD220\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        // The labels are captured before printing, to build the expected ZPL.
        const QList<QStringList> labels = screen.labelList()->labels();
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();

        // Waits for two jobs, one per label.
        const QList<QByteArray> jobs = cups.jobs(QStringLiteral("ZD220"), 2);
        QCOMPARE(jobs.size(), 2);
        // Together the jobs equal the ZPL the component writes to a file for those labels.
        QCOMPARE(jobs.at(0) + jobs.at(1), zplOf(labels));
        QVERIFY(m_messages->texts().isEmpty());
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 F", "1234 F"}));
        // Unlike EPL2, ZPL printing keeps the labels in the list.
        QCOMPARE(screen.labelList()->labelCount(), 2);
    }

    void zplToAQueueThatDoesNotExist()
    {
        PrivateCups cups;
        QVERIFY2(cups.isReady(), qPrintable(cups.error()));
        m_fixture->store.writeIni(QStringLiteral("[CONSULTA]\nModelo=ZEBRAZD220USB\n[ZEBRAZD220USB GONDOLA]\n") + kZplLayout
                                  + QStringLiteral("Driver_Name=RAW:NAO EXISTE\n"));
        TfmGondolaAlegro screen(m_fixture->context);
        open(screen);
        screen.findChild<QPushButton *>(QStringLiteral("btPrdEnt"))->click();
        screen.findChild<QPushButton *>(QStringLiteral("btImp"))->click();
        QCOMPARE(m_messages->texts().size(), 1);
        // Only the start of the error is compared; the rest is printed if the check fails.
        QVERIFY2(m_messages->texts().first().startsWith(QStringLiteral("Erro ao imprimir na ZEBRAUsb ")), qPrintable(m_messages->texts().first()));
        QCOMPARE(m_fixture->printControl(), (QStringList{"77 A", "1234 A"}));
    }

private:
    // Layout keys, one per line, shared by the screen's INI and zplOf.
    inline static const QString kZplLayout = QStringLiteral("LinhaDes=4\nColunaDes=0\nFonteDes=1\nLinhaPre=14\nColunaPre=0\nFontePre=2\n"
                                                            "LinhaBar=30\nColunaBar=0\nFonteBar=2\nLinhaEmp=50\nColunaEmp=50\nFonteEmp=1\n");

    void writeEpl2Ini(const QString &porta)
    {
        // Porta picks the parallel port, and DistanciaV is the column offset traced in
        // epl2LandsInTheFileOfLpt1.
        m_fixture->store.writeIni(QStringLiteral(
            "[CONSULTA]\nModelo=ZEBRA TLP2844\n[ZEBRA TLP2844 GONDOLA]\nPorta=%1\nColunas=2\nDistanciaV=630\n"
            "LinhaDes=20\nColunaDes=10\nFonteDes=3\nExpandDesH=1\nExpandDesV=1\n"
            "LinhaPre=60\nColunaPre=200\nFontePre=4\nExpandPreH=1\nExpandPreV=1\n"
            "LinhaUn=60\nColunaUn=300\nFonteUn=2\nExpandUnH=1\nExpandUnV=1\n").arg(porta));
    }

    // The ZPL the component writes for the labels, each label a job of its own.
    QByteArray zplOf(const QList<QStringList> &labels)
    {
        const QString file = m_folder.filePath(QStringLiteral("expected.zpl"));
        // The newlines are swapped for ';' before layoutOf reads the keys.
        LabelLayout layout = layoutOf(QString(kZplLayout).replace(QLatin1Char('\n'), QLatin1Char(';')));
        // Setting Driver_Name to a file sends the ZPL there; the callback passed below always
        // returns true.
        layout.insert(QStringLiteral("Driver_Name"), file);
        platform::ZplLabelPrinter printer;
        printZd220GondolaLabels(printer, {labels, false, QStringLiteral("LOJA CENTRO"), true}, layout,
                                [](const QString &, QString *) { return true; });
        return receivedBytes(file);
    }

    static void open(TfmGondolaAlegro &screen)
    {
        // Waiting until the window is active makes the F3 key clicks reach the screen.
        QVERIFY(screen.opened());
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }


    // Holds the port files and the expected ZPL; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_folder;
    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
};

QTEST_MAIN(TestGondolaZebraPrint)
#include "tst_gondola_zebra_print.moc"
