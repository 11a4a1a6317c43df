/*
 * Checks the barcode encoder against published patterns and against the zint library, module for
 * module. CodificaBarras turns a type and a code into a string of "0"/"1" modules, or the marker
 * "[[]]" when it rejects the code, and leaves the check digit it used in UltimoDigito.
 * eanCheckDigit and isValidEan are checked on their own. The screen control TABarra and the
 * printer component TABarraPrinter are checked by reading back the pixels they paint. The random
 * codes come from fixed seeds, so every run checks the same codes.
 */
#include "core/barcode/CodificaBarras.h"
#include "core/barcode/TABarra.h"
#include "core/barcode/TABarraPrinter.h"
#include "support/BarcodePixels.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <zint.h>

#include <memory>

namespace {

// The modules Debian's zint draws for the code, as "0"/"1", without quiet zones; empty
// when zint refuses the code.
QString zintModules(int symbology, const QString &code)
{
    // The deleter frees the symbol on every return, the early return for a refused code included.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology;
    const QByteArray data = code.toLatin1();
    // zint returns warnings below ZINT_ERROR, and those still give modules; only an error gives
    // the empty string, which the callers treat as a refusal. The codes are digits and Code 39
    // characters, so Latin-1 keeps them byte for byte.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) >= ZINT_ERROR)
        return {};
    // EAN and UPC symbols carry their add-on gap row; the bars are the last row.
    const int row = symbol->rows - 1;
    QString modules;
    for (int x = 0; x < symbol->width; ++x)
        modules += ((symbol->encoded_data[row][x >> 3] >> (x & 7)) & 1) ? u'1' : u'0';
    return modules;
}

// "N" and "W" for each bar, in order: the information of an industrial 2 of 5 symbol
// whatever the width of its wide bars and of its spaces.
QString barWidths(const QString &modules, int wideBar)
{
    QString widths;
    // Walks the string in runs of equal characters. Runs of "1" become letters and runs of "0" are
    // dropped, so "1101001" with wideBar 2 gives "WNN". A bar of any other width gives "?", which
    // the 2 of 5 test rejects.
    for (qsizetype i = 0; i < modules.size();) {
        qsizetype run = 1;
        while (i + run < modules.size() && modules.at(i + run) == modules.at(i))
            ++run;
        if (modules.at(i) == u'1')
            widths += run == wideBar ? u'W' : run == 1 ? u'N' : u'?';
        i += run;
    }
    return widths;
}

// bounded(n) returns 0 to n - 1, so every draw is a valid index into the alphabet; a length of 0
// gives an empty code.
QString randomCode(QRandomGenerator &random, const QString &alphabet, int length)
{
    QString code;
    for (int i = 0; i < length; ++i)
        code += alphabet.at(random.bounded(int(alphabet.size())));
    return code;
}

const QString kDigits = QStringLiteral("0123456789");
// The 43 Code 39 data characters; "*" is left out because zint takes it only as the start and stop
// character.
const QString kCode39Set = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

} // namespace

class TestBarcodeEncoder : public QObject {
    Q_OBJECT

private slots:
    // The digits are weighted 3, 1, 3, … from the right. For "789100031550" the sum is
    // 0+5+15+1+9+0+0+0+3+9+24+7 = 73, which gives 10 − 3 = 7. Any input that is not all digits
    // gives -1.
    void checkDigit_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("expected");

        QTest::newRow("EAN-13") << "789100031550" << 7;
        QTest::newRow("EAN-13 check digit 5") << "789600400085" << 5;
        QTest::newRow("EAN-13 foreign prefix") << "400638133393" << 1;
        QTest::newRow("EAN-8") << "9638507" << 4;
        QTest::newRow("UPC-A") << "03600029145" << 2;
        QTest::newRow("check digit 0") << "000000000000" << 0;
        // Thirteen digits take the same weighting: the sum is 76, which gives 4.
        QTest::newRow("DUN-14 of a box") << "1789100031550" << 4;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letter") << "78910003155A" << -1;
        QTest::newRow("blank") << "7891000 1550" << -1;
    }

    void checkDigit()
    {
        QFETCH(QString, digits);
        QFETCH(int, expected);
        QCOMPARE(eanCheckDigit(digits), expected);
    }

    // Only 8-, 12- and 13-digit codes whose last digit matches are valid. The fourteen-digit row
    // is rejected even though its last digit 4 is the right check digit for its first thirteen.
    void validCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");

        QTest::newRow("EAN-13") << "7891000315507" << true;
        QTest::newRow("EAN-13 wrong digit") << "7891000315508" << false;
        QTest::newRow("EAN-8") << "96385074" << true;
        QTest::newRow("EAN-8 wrong digit") << "96385075" << false;
        QTest::newRow("UPC-A") << "036000291452" << true;
        QTest::newRow("seven digits") << "9638507" << false;
        QTest::newRow("fourteen digits") << "17891000315504" << false;
        QTest::newRow("letter as check digit") << "789100031550X" << false;
    }

    void validCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(isValidEan(code), valid);
    }

    // An EAN-13 is 3+42+5+42+3 = 95 modules and an EAN-8 is 3+28+5+28+3 = 67. A 2 of 5 code is a
    // 9-module start, then 15 modules and a 2-module gap per digit, then a 9-module stop, up to 13
    // digits. A Code 39 code is 12 modules and a 1-module gap per character, the start and stop
    // included, up to 17 characters.
    void encodingRules_data()
    {
        QTest::addColumn<TTipo>("tipo");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("modules"); // 0: rejected
        QTest::addColumn<QString>("digito");

        // The check digit of a rejected EAN or UPC code is the last accepted one.
        QTest::newRow("EAN-13") << TTipo::cdEAN13 << "123456789012" << 95 << "8";
        // Only the data digits are taken: a code that already carries its check digit is rejected,
        // and UltimoDigito keeps the "8" of the row before.
        QTest::newRow("EAN-13 with its check digit") << TTipo::cdEAN13 << "1234567890128" << 0 << "8";
        QTest::newRow("EAN-13 other") << TTipo::cdEAN13 << "123456789123" << 95 << "1";
        QTest::newRow("EAN-13 letter") << TTipo::cdEAN13 << "12345678912A" << 0 << "1";
        QTest::newRow("EAN-8") << TTipo::cdEAN8 << "0000001" << 67 << "7";
        QTest::newRow("EAN-8 eight digits") << TTipo::cdEAN8 << "00000017" << 0 << "7";
        QTest::newRow("UPC-A") << TTipo::cdUPC << "03600029145" << 95 << "2";
        QTest::newRow("UPC-A twelve digits") << TTipo::cdUPC << "036000291452" << 0 << "2";
        // 2 of 5 and Code 39 leave a blank in UltimoDigito, even for an empty code.
        QTest::newRow("2 of 5 empty") << TTipo::cd2de5 << "" << 9 + 2 + 9 << " ";
        QTest::newRow("2 of 5 thirteen digits") << TTipo::cd2de5 << "1234567890123" << 20 + 13 * 17 << " ";
        QTest::newRow("2 of 5 fourteen digits") << TTipo::cd2de5 << "12345678901234" << 0 << " ";
        QTest::newRow("2 of 5 letter") << TTipo::cd2de5 << "12A" << 0 << " ";
        QTest::newRow("Code 39") << TTipo::cd3x9 << "AB-1" << 13 + 4 * 13 + 12 << " ";
        QTest::newRow("Code 39 empty") << TTipo::cd3x9 << "" << 25 << " ";
        QTest::newRow("Code 39 seventeen") << TTipo::cd3x9 << "ABCDEFGHIJ1234567" << 13 + 17 * 13 + 12 << " ";
        QTest::newRow("Code 39 eighteen") << TTipo::cd3x9 << "ABCDEFGHIJ12345678" << 0 << " ";
        QTest::newRow("Code 39 small letters") << TTipo::cd3x9 << "ab" << 0 << " ";
        // The rejected EAN-13 keeps the blank that the Code 39 row before left.
        QTest::newRow("EAN-13 after Code 39") << TTipo::cdEAN13 << "12345678901" << 0 << " ";
    }

    // Rows run in order: UltimoDigito carries over from one row to the next.
    void encodingRules()
    {
        QFETCH(TTipo, tipo);
        QFETCH(QString, code);
        QFETCH(int, modules);
        QFETCH(QString, digito);

        // The result is either the module string or "[[]]"; the row's modules column says which to
        // expect.
        const QString encoded = CodificaBarras(tipo, code);
        if (modules == 0)
            QCOMPARE(encoded, QStringLiteral("[[]]"));
        else
            QCOMPARE(encoded.size(), modules);
        QCOMPARE(UltimoDigito(), digito);
    }

    void publishedPatterns()
    {
        // Code 39 and 2 of 5 characters as the standards draw them.
        QVERIFY(CodificaBarras(TTipo::cd3x9, QStringLiteral("1")).startsWith(QStringLiteral("100101101101" "0" "110100101011" "0")));
        // The bars carry the digits, one module when narrow and two when wide: the "0" here reads
        // N N W W N. Every space inside a character is two modules.
        QCOMPARE(CodificaBarras(TTipo::cd2de5, QStringLiteral("01")),
                 QStringLiteral("110011001" "00" "100100110011001" "00" "110010010010011" "00" "110010011"));
        // UPC-A: the first six digits all in the odd (L) patterns.
        QCOMPARE(CodificaBarras(TTipo::cdUPC, QStringLiteral("00000000000")).mid(3, 42), QString(QStringLiteral("0001101")).repeated(6));
    }

    void sameModulesAsZint_data()
    {
        QTest::addColumn<TTipo>("tipo");
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<QStringList>("fixedCodes");

        QTest::newRow("EAN-13") << TTipo::cdEAN13 << int(BARCODE_EANX) << kDigits << 12 << 12
                                << QStringList{"123456789012", "123456789123", "789100031550", "000000000000"};
        // BARCODE_EANX makes zint draw an EAN-8 from seven digits, as it does an EAN-13 from
        // twelve.
        QTest::newRow("EAN-8") << TTipo::cdEAN8 << int(BARCODE_EANX) << kDigits << 7 << 7 << QStringList{"0000001", "9638507"};
        QTest::newRow("UPC-A") << TTipo::cdUPC << int(BARCODE_UPCA) << kDigits << 11 << 11 << QStringList{"03600029145"};
        // zint takes no "*" inside the data: it is the start and stop character.
        QTest::newRow("Code 39") << TTipo::cd3x9 << int(BARCODE_CODE39) << kCode39Set << 1 << 17
                                 << QStringList{"AB-1", "ABCDEFGHIJ1234567", " ", "$/+%.-"};
    }

    void sameModulesAsZint()
    {
        QFETCH(TTipo, tipo);
        QFETCH(int, symbology);
        QFETCH(QString, alphabet);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(QStringList, fixedCodes);

        // The fixed seed gives the same 1000 codes on every run. Their lengths run from shortest
        // to longest inclusive, because bounded takes longest − shortest + 1.
        QRandomGenerator random(1234);
        QStringList codes = fixedCodes;
        for (int i = 0; i < 1000; ++i)
            codes.append(randomCode(random, alphabet, shortest + random.bounded(longest - shortest + 1)));
        for (const QString &code : codes) {
            const QString theirs = zintModules(symbology, code);
            // An empty result means zint refused the code; the code is printed so the failing one
            // can be found.
            QVERIFY2(!theirs.isEmpty(), qPrintable(code));
            QCOMPARE(CodificaBarras(tipo, code), theirs);
            // Code 39 has no check digit; every other type must leave in UltimoDigito the digit
            // that eanCheckDigit computes.
            if (tipo != TTipo::cd3x9)
                QCOMPARE(UltimoDigito(), QString::number(eanCheckDigit(code)));
        }
    }

    // zint draws the wide bars of industrial 2 of 5 three modules wide and its spaces one
    // module wide; the bars, wide or narrow, must come in the same order.
    void industrial2of5BarsAsZint()
    {
        QRandomGenerator random(5678);
        QStringList codes{"0", "1", "1234567890123"};
        // Lengths 1 to 13, the range that encodingRules shows CodificaBarras accepts for 2 of 5.
        for (int i = 0; i < 1000; ++i)
            codes.append(randomCode(random, kDigits, 1 + random.bounded(13)));
        for (const QString &code : codes) {
            const QString ours = barWidths(CodificaBarras(TTipo::cd2de5, code), 2);
            // Three start bars, five bars per digit and three stop bars: "12" gives 3 + 10 + 3 =
            // 16.
            QCOMPARE(ours.size(), 3 + 5 * code.size() + 3);
            QVERIFY2(!ours.contains(u'?'), qPrintable(code));
            QCOMPARE(ours, barWidths(zintModules(BARCODE_C25IND, code), 3));
        }
    }

    void screenControl()
    {
        // A new control starts with this EAN-13 code.
        TABarra barra;
        QCOMPARE(barra.Codigo(), QStringLiteral("123456789123"));
        QCOMPARE(barra.Tipo(), TTipo::cdEAN13);
        barra.setCodigo(QStringLiteral("123456789012"));
        QCOMPARE(barra.Digito(), QStringLiteral("8"));
        barra.setLargura(2);
        // The 95 modules at 2 columns each, plus one column: 95 × 2 + 1 = 191.
        QCOMPARE(barra.width(), 191);
        barra.setFixedHeight(20);

        // Each module is Largura pixel columns in the bar or space colour.
        barra.setCorEspaco(Qt::yellow);
        const QImage image = barra.grab().toImage();
        // Row 10 falls inside the 20-pixel height; widen doubles each module to match Largura 2.
        QCOMPARE(scanline(image, 10, 0, 190, QColor(Qt::yellow).rgb()),
                 widen(CodificaBarras(TTipo::cdEAN13, QStringLiteral("123456789012")), 2));

        barra.setCodigo(QStringLiteral("1234567890128"));
        // The rejected code is drawn at a different width, while Digito keeps the "8" of the last
        // accepted code.
        QCOMPARE(barra.width(), 30);
        QCOMPARE(barra.Digito(), QStringLiteral("8"));

        barra.setCodigo(QStringLiteral("123456789012"));
        barra.setLargura(0);
        // A Largura of 0 is raised to 1, giving 95 + 1 = 96 columns.
        QCOMPARE(barra.Largura(), 1);
        QCOMPARE(barra.width(), 96);
    }

    void printerComponent()
    {
        QImage page(400, 200, QImage::Format_RGB32);
        // On the green background, any pixel painted outside the bars and spaces shows up.
        page.fill(Qt::green);
        TABarraPrinter barras;
        barras.CorBarra = Qt::black;
        barras.CorEspaco = Qt::white;
        barras.Tipo = TTipo::cdEAN8;
        barras.Codigo = QStringLiteral("0000001");
        barras.ColunaPrinter = 30;
        barras.LinhaPrinter = 50;
        barras.Largura = 0;
        barras.Comprimento = 5;
        {
            QPainter canvas(&page);
            canvas.setPen(QPen(Qt::black, 4)); // a wide pen must not change the modules
            barras.ImprimeBarras(canvas);
        }
        // Printing raised the Largura of 0 to 1, as the screen control does.
        QCOMPARE(barras.Largura, 1);
        QCOMPARE(barras.Digito, QStringLiteral("7"));
        const QString modules = CodificaBarras(TTipo::cdEAN8, QStringLiteral("0000001"));
        // Rows 50 and 89 are the first and last rows of bars: 8 × Comprimento = 40 dots from
        // LinhaPrinter 50. Columns 30 to 96 hold the 67 modules at one dot each.
        QCOMPARE(scanline(page, 50, 30, 67, QColor(Qt::white).rgb()), modules);
        QCOMPARE(scanline(page, 89, 30, 67, QColor(Qt::white).rgb()), modules);
        // 8 × Comprimento dots tall, nothing left or right of the modules.
        QCOMPARE(page.pixel(30, 90), QColor(Qt::green).rgb());
        // Columns 29 and 97 lie just outside the bars.
        QCOMPARE(page.pixel(29, 60), QColor(Qt::green).rgb());
        QCOMPARE(page.pixel(97, 60), QColor(Qt::green).rgb());

        // A rejected code writes its marker where the bars would start.
        page.fill(Qt::white);
        // Eight digits carry the check digit, so EAN-8 rejects the code, and Digito keeps the "7"
        // of the code before.
        barras.Codigo = QStringLiteral("00000017");
        {
            QPainter canvas(&page);
            barras.ImprimeBarras(canvas);
        }
        QCOMPARE(barras.Digito, QStringLiteral("7"));
        bool written = false;
        // Any non-white pixel in the 30 × 20 area where the bars would start counts as the marker;
        // its shape is not checked.
        for (int x = 30; x < 60 && !written; ++x)
            for (int y = 50; y < 70 && !written; ++y)
                written = page.pixel(x, y) != QColor(Qt::white).rgb();
        QVERIFY(written);
    }
};

QTEST_MAIN(TestBarcodeEncoder)
#include "tst_barcode_encoder.moc"
