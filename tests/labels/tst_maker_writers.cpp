/*
 * Prints one fixed gondola label through the Elgin, Bematech and Argox writers, each into a file
 * in a temporary folder, and compares the exact bytes with the expected PPLB, TSPL or PPLA text.
 * It then parses each stream back with a reader to check positions, fonts and content. Elgin's
 * file is set through the connection record, Bematech's through CONSULTA_PORTA_USB and Argox's
 * through the variable named by portOverrideVariable. The barcode data read back goes through
 * zintThenZbar, whose result must name the expected symbology and digits. cleanup clears
 * CONSULTA_PORTA_USB after every test so no later test writes to Bematech's file.
 */
#include "support/LabelTestHelpers.h"
#include "labels/ArgoxOutput.h"
#include "labels/BematechOutput.h"
#include "labels/ElginOutput.h"
#include "platform/ElginLabelControl.h"
#include "platform/PplaLabelPrinter.h"
#include "platform/TsplLabelPrinter.h"
#include "platform/Windows1252.h"
#include "support/LabelStreamReader.h"
#include "support/RecordingMessages.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {


// barcode, description, price, unit, reference, code, unit-price text, promotion text
const QStringList kLabel = {QStringLiteral("7891234567895"), QStringLiteral("FEIJÃO CARIOCA"), QStringLiteral("R$ 12,90"),
                            QStringLiteral("UN"), QString(), QStringLiteral("12É"), QStringLiteral("PREÇO KG R$ 12,90"),
                            QStringLiteral("OFERTA")};
// One label, per-100 g pricing off, a store name with accents, and the unit-price text shown;
// every test prints this same job.
const GondolaPrint kPrint{{kLabel}, false, QStringLiteral("LOJA SÃO JOÃO"), true};


MarkPrinted noMarks()
{
    // Accepts every printed code and reports success without recording it, so only the printer
    // output is checked.
    return [](const QString &, QString *) { return true; };
}



} // namespace

class TestMakerWriters : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("CONSULTA_PORTA_USB"); }

    void elginWritesPplb()
    {
        const QString port = m_folder.filePath(QStringLiteral("elgin"));
        // Points the Elgin connection at a file in the temporary folder, so the bytes can be read
        // back from it.
        elginConnection() = {QString(), port, -1};
        platform::ElginLabelControl control;
        // An empty string from connect and print means no error.
        QCOMPARE(connectElginDriver(control, QStringLiteral("SEM IMPRESSORA")), QString());
        QCOMPARE(printElginGondolaLabels(control, kPrint, layoutOf(kMakerColumnKeys), noMarks()), QString());

        const QByteArray stream = receivedBytes(port);
        // The Elgin stream has its accents stripped (FEIJÃO becomes FEIJAO, SÃO becomes SAO) and
        // carries no promotion text; the expected text is converted to Windows-1252 so the
        // comparison is byte for byte.
        QCOMPARE(stream, platform::toWindows1252(QStringLiteral(
                             "q832\r\nQ480,24\r\nD15\r\nS1\r\nN\r\n"
                             "A15,20,0,3,2,2,N,\"FEIJAO CARIOCA\"\r\nA200,60,0,4,2,5,N,\"R$ 12,90\"\r\nA380,60,0,2,2,2,N,\"UN\"\r\n"
                             "A250,5,0,1,1,1,N,\"LOJA SAO JOAO\"\r\nB30,100,0,E30,2,3,50,B,\"7891234567895\"\r\n"
                             "A15,170,0,1,1,1,N,\"12E\"\r\nA15,190,0,1,1,1,N,\"PRECO KG R$ 12,90\"\r\nP1\r\n")));

        const QList<ReadElement> elements = readPplb(stream);
        QCOMPARE(described(elements), (QStringList{"T 15,20 3 2x2 [FEIJAO CARIOCA]", "T 200,60 4 2x5 [R$ 12,90]", "T 380,60 2 2x2 [UN]",
                                                   "T 250,5 1 1x1 [LOJA SAO JOAO]", "B 30,100 E30 [7891234567895]",
                                                   "T 15,170 1 1x1 [12E]", "T 15,190 1 1x1 [PRECO KG R$ 12,90]"}));
        // Element 4 is the barcode, the fifth element in stream order.
        QCOMPARE(zintThenZbar(13, elements.at(4).data), QStringLiteral("EAN-13:7891234567895"));
    }

    void bematechWritesTsplWithTextAsBitmaps()
    {
        const QString port = m_folder.filePath(QStringLiteral("bematech"));
        // The TSPL library takes its output file from this variable, which cleanup clears.
        qputenv("CONSULTA_PORTA_USB", port.toLocal8Bit());
        platform::TsplLabelPrinter library;
        QCOMPARE(printBematechGondolaLabels(library, kPrint, layoutOf(kMakerColumnKeys), noMarks()), QString());

        const QByteArray stream = receivedBytes(port);
        QByteArray commands = stream;
        static const QRegularExpression bitmap(QStringLiteral("^BITMAP (\\d+),(\\d+),(\\d+),(\\d+),0,"));
        // The bitmaps' bytes are checked through the reader; here they are cut out.
        for (qsizetype at = commands.indexOf("BITMAP "); at >= 0; at = commands.indexOf("BITMAP ", at + 1)) {
            const auto head = bitmap.match(QString::fromLatin1(commands.mid(at, 64)));
            QVERIFY(head.hasMatch());
            commands.remove(at + head.capturedLength(), qsizetype(head.captured(3).toInt()) * head.captured(4).toInt());
            commands.insert(at + head.capturedLength(), "<dots>");
        }
        // Width and height depend on font rendering, so they are dropped and only the positions
        // are compared.
        static const QRegularExpression sizes(QStringLiteral("BITMAP (\\d+),(\\d+),\\d+,\\d+,0,"));
        QCOMPARE(QString::fromLatin1(commands).replace(sizes, QStringLiteral("BITMAP \\1,\\2,")),
                 QStringLiteral("SIZE 110 mm, 21 mm\r\nSPEED 3.0\r\nDENSITY 12\r\nBLINE 1 mm, 0 mm\r\n"
                                "SET TEAR ON\r\nDIRECTION 1\r\nSIZE 60 mm,40 mm \r\nCLS\r\n"
                                "BITMAP 15,20,<dots>\r\nBITMAP 250,5,<dots>\r\nBITMAP 15,170,<dots>\r\nBITMAP 200,60,<dots>\r\n"
                                "BITMAP 380,60,<dots>\r\nBARCODE 30,100,\"EAN13\",50,1,0,2,2,\"7891234567895\"\r\nPRINT 1,1\r\n"));

        const QList<ReadElement> elements = readTspl(stream);
        // Five text bitmaps plus the barcode, with the bitmaps first in the stream.
        QCOMPARE(elements.size(), 6);
        // Font key x 10 dots high, Liberation Sans: each bitmap at least that tall, inked,
        // and wider for the longer text.
        const QList<std::pair<int, QString>> texts = {{30, QStringLiteral("FEIJAO CARIOCA")}, {10, QStringLiteral("LOJA SAO JOAO")},
                                                      {10, QStringLiteral("12E")}, {40, QStringLiteral("R$ 12,90")},
                                                      {20, QStringLiteral("UN")}};
        for (int i = 0; i < texts.size(); ++i) {
            const ReadElement &element = elements.at(i);
            QCOMPARE(element.kind, ReadElement::Kind::Bitmap);
            // For FEIJAO CARIOCA at key 3 the height must lie between 30 and 45 dots, and the
            // width must reach 14 × 30 / 4 = 105 dots.
            QVERIFY2(element.bitmap.height() >= texts.at(i).first && element.bitmap.height() <= texts.at(i).first * 3 / 2,
                     qPrintable(element.describe()));
            QVERIFY(inked(element.bitmap));
            QVERIFY(element.bitmap.width() >= texts.at(i).second.size() * texts.at(i).first / 4);
        }
        QCOMPARE(elements.at(5).describe(), QStringLiteral("B 30,100 EAN13 [7891234567895]"));
        QCOMPARE(zintThenZbar(13, elements.at(5).data), QStringLiteral("EAN-13:7891234567895"));
    }

    void argoxWritesPpla()
    {
        RecordingMessages messages;
        const QString file = m_folder.filePath(QStringLiteral("Argox/PPLA_Example.Prn"));
        // The variable name is derived from the Argox job file; it is unset right after printing
        // because cleanup only clears CONSULTA_PORTA_USB.
        const QByteArray variable = platform::portOverrideVariable(argoxJobFile()).toLatin1();
        qputenv(variable.constData(), file.toLocal8Bit());
        platform::PplaLabelPrinter library;
        QCOMPARE(printArgoxGondolaLabels(library, kPrint, layoutOf(kArgoxRowKeys), noMarks()), QString());
        qunsetenv(variable.constData());

        const QByteArray stream = receivedBytes(file);
        // Unlike Elgin's, the PPLA stream keeps accented letters (12É, FEIJÃO) and prints the
        // promotion text OFERTA.
        QCOMPARE(stream, platform::toWindows1252(QStringLiteral(
                             "nop_front\r\n\x02n\r\x02xAG*\r\x02Q\r\x02L\rD11\rH08\rnop_middle\r\n"
                             "12110000010002012É\r" "13110000035001" "5FEIJÃO CARIOCA\r" "12110000040030" "0UN\r"
                             "14110000060020" "0R$ 12,90\r" "1A000500100003" "07891234567895\r"
                             "11110000080001" "5PREÇO KG R$ 12,90\r" "11110000095001" "5OFERTA\r" "Q0001\rE\r")));

        const QList<ReadElement> elements = readPpla(stream);
        QCOMPARE(described(elements), (QStringList{"T 20,10 2 1x1 [12É]", "T 15,35 3 1x1 [FEIJÃO CARIOCA]", "T 300,40 2 1x1 [UN]",
                                                   "T 200,60 4 1x1 [R$ 12,90]", "B 30,100 A [7891234567895]",
                                                   "T 15,80 1 1x1 [PREÇO KG R$ 12,90]", "T 15,95 1 1x1 [OFERTA]"}));
        // Type A is Code 39 in PPLA.
        QCOMPARE(zintThenZbar(8, elements.at(4).data), QStringLiteral("CODE-39:7891234567895"));
        // RecordingMessages, created before printing, captures the single success message the
        // Argox path shows.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Operação concluída com sucesso!")});
    }

private:
    // Any pixel darker than mid grey counts as ink; an empty image returns false.
    static bool inked(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }

    // One folder for the whole test object, removed with it; each test writes under its own file
    // name inside it.
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestMakerWriters)
#include "tst_maker_writers.moc"
