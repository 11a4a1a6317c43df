/*
 * Runs printZd220GondolaLabels in two ways. Against RecordingEtq, which logs each driver call as a
 * line of text, the tests compare whole call sequences, error strings and which codes got marked.
 * Against ZplLabelPrinter writing to a file, they check the exact ZPL bytes and code page 850
 * text. The last test renders that file with an external node script and scans the image with
 * zbarimg. Layouts are "key=value;" strings in millimetres read by layoutOf, and Driver_Name picks
 * the port.
 */
#include "support/LabelTestHelpers.h"
#include "labels/ZplGondolaOutput.h"
#include "platform/ZplLabelPrinter.h"
#include "support/RecordingEtq.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Registers LabelLayout with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(LabelLayout)

namespace {


// Millimetres; every element on.
const QString kEveryElement = QStringLiteral(
    "LinhaCodProduto=2;ColunaCodProduto=70;FonteCodProduto=1;"
    "LinhaDes=4;ColunaDes=0;FonteDes=1;"
    "LinhaUnidade=16;ColunaUnidade=60;FonteUnidade=1;"
    "LinhaPre=14;ColunaPre=0;FontePre=2;"
    "LinhaBar=30;ColunaBar=0;FonteBar=2;"
    "LinhaDescPrecoCheio=26;ColunaDescPrecoCheio=40;FonteDescPrecoCheio=1;"
    "LinhaTextoPromocao=44;ColunaTextoPromocao=40;FonteTextoPromocao=1;"
    "LinhaEmp=50;ColunaEmp=50;FonteEmp=1;Driver_Name=USB:lp0");

// barcode, description, price, unit, reference, code, unit-price text, promotion text
QStringList label(const QString &barcode, const QString &code, const QString &price = QStringLiteral("R$ 25,90"),
                  const QString &unit = QStringLiteral("UN"), const QString &unitPriceText = QStringLiteral("PRECO KG R$ 5,18"))
{
    // The promotion text carries ^ and _, which ZPL treats as control characters; zplBytes shows
    // them escaped under ^FH as _5E and _5F.
    return {barcode, QStringLiteral("ARROZ TIPO 1"), price, unit, QString(), code, unitPriceText, QStringLiteral("50% ^OFF_")};
}

// What RecordingEtq records for the Ativar call: 203 dpi, ZPL II, the USB:lp0 port from
// Driver_Name, millimetre units and code page 850.
const QString kActivate = RecordingEtq::describe({platform::TACBrETQ::Dpi::dpi203, platform::TACBrETQ::Modelo::etqZPLII,
                                                  QStringLiteral("USB:lp0"), true, 10, -1, 255,
                                                  platform::TACBrETQ::Unidade::etqMilimetros, 10, 255,
                                                  platform::TACBrETQ::PaginaDeCodigo::pce850});

QStringList labelCalls(const QString &code, const QString &barcode, const QString &price, const QString &unit)
{
    // Each position is the Linha and Coluna of kEveryElement in millimetres, such as the code at
    // v2 h70 and the barcode at v30 h0; the barcode is sent after the four texts.
    return {QStringLiteral("ImprimirTexto S 5x5 v2 h70 [%1] sub1").arg(code),
            "ImprimirTexto S 1x1 v4 h0 [ARROZ TIPO 1] sub0",
            QStringLiteral("ImprimirTexto S 1x1 v16 h60 [%1] sub0").arg(unit),
            QStringLiteral("ImprimirTexto S 2x2 v14 h0 [%1] sub0").arg(price),
            QStringLiteral("ImprimirBarras EAN13 2/2 v30 h0 [%1] altura10 SIM").arg(barcode)};
}
// Sent only when showUnitPriceText is on, at LinhaDescPrecoCheio 26 and ColunaDescPrecoCheio 40.
const QStringList kUnitPriceCall = {"ImprimirTexto S 1x1 v26 h40 [PRECO KG R$ 5,18] sub0"};
// The store name reaches the driver with its accents removed.
const QStringList kPromotionAndStore = {"ImprimirTexto S 1x1 v44 h40 [50% ^OFF_] sub0",
                                        "ImprimirTexto S 1x1 v50 h50 [LOJA SAO JOAO] sub0"};

QStringList printedAndMarked(const QString &code)
{
    // One copy is printed, the driver is closed, and then the mark callback's entry follows, so a
    // code is marked only after its label was printed.
    return {QStringLiteral("Imprimir 1 0"), QStringLiteral("Desativar"), QStringLiteral("mark ") + code};
}

} // namespace

class TestZplOutput : public QObject {
    Q_OBJECT

private slots:
    void calls_data()
    {
        QTest::addColumn<QList<QStringList>>("labels");
        QTest::addColumn<bool>("per100g");
        QTest::addColumn<bool>("showUnitPriceText");
        QTest::addColumn<int>("failingImprimir");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("error");

        const QStringList settings = {"Desativar", kActivate};
        // The first label opens the driver once, after a Desativar; the second reopens it with
        // kActivate after its elements are sent and just before Imprimir.
        QTest::newRow("two labels: settings once, then each label printed and closed; the second reopens")
            << QList<QStringList>{label("7891234567895", "123"), label("78912346", "77")} << false << true << 0
            << settings + labelCalls("123", "7891234567895", "R$ 25,90", "UN") + kUnitPriceCall + kPromotionAndStore
                   + printedAndMarked("123")
                   + labelCalls("77", "78912346", "R$ 25,90", "UN") + kUnitPriceCall + kPromotionAndStore
                   + QStringList{kActivate} + printedAndMarked("77")
            << QString();
        QTest::newRow("unit-price text hidden: no call for it")
            << QList<QStringList>{label("7891234567895", "123")} << false << false << 0
            << settings + labelCalls("123", "7891234567895", "R$ 25,90", "UN") + kPromotionAndStore + printedAndMarked("123")
            << QString();
        // A KG row priced R$ 12,90 becomes R$ 1,29 for 100 g (12,90 / 10), and its unit becomes
        // 100g; the spaces around both are part of the expected text.
        QTest::newRow("per 100 g: unit and price of a kilogram row")
            << QList<QStringList>{label("7891234567895", "123", "R$ 12,90", "KG")} << true << true << 0
            << settings + labelCalls("123", "7891234567895", " R$ 1,29", " 100g ") + kUnitPriceCall + kPromotionAndStore
                   + printedAndMarked("123")
            << QString();
        // The second Imprimir fails: the driver is still closed, 77 is not marked, and the error
        // carries the recorder's failure text.
        QTest::newRow("the second label not taken: the first stays marked, the second is not")
            << QList<QStringList>{label("7891234567895", "123"), label("78912346", "77")} << false << true << 2
            << settings + labelCalls("123", "7891234567895", "R$ 25,90", "UN") + kUnitPriceCall + kPromotionAndStore
                   + printedAndMarked("123")
                   + labelCalls("77", "78912346", "R$ 25,90", "UN") + kUnitPriceCall + kPromotionAndStore
                   + QStringList{kActivate, "Imprimir 1 0", "Desativar"}
            << QStringLiteral("Erro ao imprimir na ZEBRAUsb porta fora");
        // A price that is not a number fails before its label's first element, so only the
        // settings and a closing Desativar are recorded.
        QTest::newRow("an unreadable price stops before any call of its label")
            << QList<QStringList>{label("7891234567895", "123", "vinte")} << false << true << 0
            << settings + QStringList{"Desativar"} << QStringLiteral("Erro ao imprimir na ZEBRAUsb 'vinte' não é um valor válido.");
    }

    void calls()
    {
        QFETCH(QList<QStringList>, labels);
        QFETCH(bool, per100g);
        QFETCH(bool, showUnitPriceText);
        QFETCH(int, failingImprimir);
        QFETCH(QStringList, calls);
        QFETCH(QString, error);
        RecordingEtq etq;
        // Which Imprimir call the recorder fails, counted from 1; rows where every print succeeds
        // pass 0.
        etq.failingImprimir = failingImprimir;
        const QString result = printZd220GondolaLabels(etq, {labels, per100g, QStringLiteral("LOJA SÃO JOÃO"), showUnitPriceText},
                                                       layoutOf(kEveryElement), [&etq](const QString &code, QString *) {
                                                           etq.calls.append(QStringLiteral("mark ") + code);
                                                           return true;
                                                       });
        QCOMPARE(etq.calls, calls);
        QCOMPARE(result, error);
    }

    void aSettingThatIsNotAWholeNumber()
    {
        RecordingEtq etq;
        // The appended FontePre=X comes after FontePre=2 and is the one read, as the error naming
        // 'X' shows; the bad value stops the job before any Imprimir.
        const QString result = printZd220GondolaLabels(etq, {{label("7891234567895", "123")}, false, QString(), true},
                                                       layoutOf(kEveryElement + ";FontePre=X"),
                                                       [](const QString &, QString *) { return true; });
        QCOMPARE(result, QStringLiteral("Erro ao imprimir na ZEBRAUsb 'X' não é um valor válido."));
        QVERIFY(!etq.calls.contains(QStringLiteral("Imprimir 1 0")));
    }

    void zplBytes()
    {
        QTemporaryDir folder;
        const QString port = folder.filePath(QStringLiteral("zd220"));
        platform::ZplLabelPrinter printer;
        const QString result = printZd220GondolaLabels(printer, {{label("7891234567895", "123")}, false, QStringLiteral("LOJA SÃO JOÃO"), true},
                                                       layoutOf(kEveryElement + ";Driver_Name=" + port),
                                                       [](const QString &, QString *) { return true; });
        QCOMPARE(result, QString());
        QFile file(port);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // At about 8 dots a millimetre with a 10 mm left margin, ColunaDes 0 lands at x 80 and
        // ColunaCodProduto 70 at 639. Rows have no margin, so LinhaDes 4 lands at y 32. Font 1
        // becomes ^ASN,40,35 and font 2 ^ASN,80,70. ^BE gets only the first twelve digits,
        // 789123456789, because ZPL computes the EAN-13 check digit itself. ^CI13 selects code
        // page 850.
        QCOMPARE(file.readAll(), QByteArray("~SD10\r\n^XA\r\n^CI13\r\n"
                                            "^FO639,16^ASN,200,175^FH^FD123^FS\r\n"
                                            "^FO80,32^ASN,40,35^FH^FDARROZ TIPO 1^FS\r\n"
                                            "^FO559,128^ASN,40,35^FH^FDUN^FS\r\n"
                                            "^FO80,112^ASN,80,70^FH^FDR$ 25,90^FS\r\n"
                                            "^FO80,240^BY2,2.0,80^BEN,80,Y,N^FH^FD789123456789^FS\r\n"
                                            "^FO400,208^ASN,40,35^FH^FDPRECO KG R$ 5,18^FS\r\n"
                                            "^FO400,352^ASN,40,35^FH^FD50% _5EOFF_5F^FS\r\n"
                                            "^FO480,400^ASN,40,35^FH^FDLOJA SAO JOAO^FS\r\n"
                                            "^PQ1\r\n^MCY\r\n^XZ\r\n"));
    }

    void textInCodePage850()
    {
        QTemporaryDir folder;
        platform::ZplLabelPrinter printer;
        printer.settings.Porta = folder.filePath(QStringLiteral("zd220"));
        // With dots as the unit the text is placed at 0,0 without conversion.
        printer.settings.unidade = platform::TACBrETQ::Unidade::etqDots;
        // The printer must be activated before any element is sent.
        QVERIFY(printer.Ativar());
        printer.ImprimirTexto(platform::TACBrETQ::Orientacao::orNormal, QStringLiteral("S"), 1, 1, 0, 0, QStringLiteral("PÃO ç"));
        // In code page 850, Ã is byte 0xC7 and ç is 0x87.
        QVERIFY(printer.labelBytes(1, 0).contains("^FH^FDP\xc7O \x87^FS"));
    }

    void anIndependentRendererFindsTheElements()
    {
        QTemporaryDir folder;
        const QString port = folder.filePath(QStringLiteral("label.zpl"));
        platform::ZplLabelPrinter printer;
        // Only the description, price and barcode are laid out, so the rest of the label must stay
        // blank.
        const LabelLayout layout = layoutOf(QStringLiteral("LinhaDes=4;ColunaDes=0;FonteDes=1;LinhaPre=14;ColunaPre=0;FontePre=2;"
                                                           "LinhaBar=30;ColunaBar=0;FonteBar=2;Driver_Name=")
                                            + port);
        QCOMPARE(printZd220GondolaLabels(printer, {{label("7891234567895", "123")}, false, QString(), true}, layout,
                                         [](const QString &, QString *) { return true; }),
                 QString());

        // Needs CONSULTA_SOURCE_DIR, node with the render script's dependencies in tests/tools,
        // and zbarimg on the path.
        const QString tools = qEnvironmentVariable("CONSULTA_SOURCE_DIR") + QStringLiteral("/tests/tools");
        const QString png = folder.filePath(QStringLiteral("label.png"));
        QProcess render;
        render.setWorkingDirectory(tools);
        // Writes the rendered PNG next to the ZPL file; the process gets 60 seconds to finish.
        render.start(QStringLiteral("node"), {tools + QStringLiteral("/render-zpl.js"), port, png, QStringLiteral("100"), QStringLiteral("60")});
        QVERIFY(render.waitForFinished(60000));
        QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());

        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png});
        QVERIFY(zbar.waitForFinished(30000));
        // zbarimg decodes all 13 digits, check digit included, from the rendered bars.
        QCOMPARE(zbar.readAllStandardOutput().trimmed(), QByteArray("7891234567895"));

        // 8 dots a millimetre, 10 mm of left margin: the description from (80, 32), 40 dots
        // high; the price from (80, 112), 80 dots high; nothing left of the margin above the
        // barcode, whose first digit is printed left of its bars.
        const QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(darkIn(image, QRect(80, 32, 300, 40)));
        QVERIFY(darkIn(image, QRect(80, 112, 300, 80)));
        // This strip, 76 dots wide, stops at y 230, above the barcode at 240, whose first digit is
        // printed left of its bars.
        QVERIFY(!darkIn(image, QRect(0, 0, 76, 230)));
        // Above the description, which starts at y 32.
        QVERIFY(!darkIn(image, QRect(80, 0, 600, 28)));
        // The gap between the description's bottom at 72 and the price at 112.
        QVERIFY(!darkIn(image, QRect(80, 76, 600, 32)));
        // Where the unit-price and promotion texts would be; this layout has neither.
        QVERIFY(!darkIn(image, QRect(420, 200, 300, 150)));
    }

private:
    static bool darkIn(const QImage &image, const QRect &area)
    {
        // QRect's right and bottom edges are inclusive; the area is clipped to the image, so an
        // area wholly outside it returns false.
        for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
            for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }
};

QTEST_GUILESS_MAIN(TestZplOutput)
#include "tst_zpl_output.moc"
