/*
 * Checks the EPL2 output functions byte for byte against expected command streams. The data-driven
 * gondola test takes label rows, a per-100 g flag, a flag that shows the unit-price text and a
 * layout parsed from a key string. It then compares the job's bytes, the product codes it reports
 * as printed and its failed flag. label() builds the rows and lines() builds the expected bytes.
 * productAndProductionLabels runs two other entry points on one shared layout, and ports checks
 * how the output port is picked from the layout.
 */
#include "support/LabelTestHelpers.h"
#include "labels/Epl2Output.h"
#include "platform/Windows1252.h"

#include <QTest>

// Needed so LabelLayout can be a QTest data column and be read back with QFETCH in gondola().
Q_DECLARE_METATYPE(LabelLayout)

namespace {


// One command per line, CR LF after each, Windows-1252.
QByteArray lines(const QStringList &commands)
{
    QByteArray bytes;
    // Each command is converted on its own and followed by CR LF, so an empty list gives an empty
    // QByteArray, the value the empty-list and refused rows expect.
    for (const QString &command : commands)
        bytes += platform::toWindows1252(command) + "\r\n";
    return bytes;
}

// barcode, description, price, unit, reference, code, unit-price text, promotion text
QStringList label(const QString &barcode, const QString &description, const QString &price = QStringLiteral("R$ 12,90"),
                  const QString &unit = QStringLiteral("UN"))
{
    // The last four fields are the same for every row, so every printed row reports the code
    // "12É3", which comes back from printedProducts() as "12E3". The reference "REF-Ç1" appears,
    // as "REF-C1", only in product labels.
    return {barcode, description, price, unit, QStringLiteral("REF-Ç1"), QStringLiteral("12É3"),
            QStringLiteral("PREÇO KG R$ 12,90"), QStringLiteral("OFERTA")};
}

// Switches on every element. Each group gives row, column, font and expansions, and the command
// puts the column first: LinhaDes=20, ColunaDes=15, FonteDes=3, ExpandDesH=1, ExpandDesV=2 becomes
// "A15,20,0,3,1,2,N". The Emp element prints the store name passed to the call, not a row field.
const QString kEveryColumnKey = QStringLiteral(
    "LinhaDes=20;ColunaDes=15;FonteDes=3;ExpandDesH=1;ExpandDesV=2;"
    "LinhaPre=60;ColunaPre=200;FontePre=4;ExpandPreH=2;ExpandPreV=2;"
    "LinhaUn=60;ColunaUn=380;FonteUn=2;ExpandUnH=1;ExpandUnV=1;"
    "LinhaEmp=5;ColunaEmp=250;FonteEmp=1;ExpandEmpH=1;ExpandEmpV=1;"
    "LinhaBar=100;ColunaBar=30;FonteBar=2;TamanhoBar=50;"
    "LinhaCodProduto=170;ColunaCodProduto=15;FonteCodProduto=1;ExpandCodProdutoH=1;ExpandCodProdutoV=1;"
    "LinhaDescPrecoCheio=190;ColunaDescPrecoCheio=15;FonteDescPrecoCheio=1;ExpandDescPrecoCheioH=1;ExpandDescPrecoCheioV=1;"
    "LinhaReferencia=210;ColunaReferencia=300;FonteReferencia=1;ExpandReferenciaH=1;ExpandReferenciaV=1");

// Only the description is placed, so rows built on this key print a single "A10,20,0,3,1,1,N"
// command per label.
const QString kDescriptionOnly = QStringLiteral("LinhaDes=20;ColunaDes=10;FonteDes=3;ExpandDesH=1;ExpandDesV=1");

} // namespace

class TestEpl2Output : public QObject {
    Q_OBJECT

private slots:
    void gondola_data()
    {
        QTest::addColumn<QList<QStringList>>("labels");
        QTest::addColumn<bool>("per100g");
        QTest::addColumn<bool>("showUnitPriceText");
        QTest::addColumn<LabelLayout>("layout");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<bool>("failed");

        // The quotes in the description come out escaped with a backslash, and the accents are
        // stripped: "FEIJÃO \"TIPO 1\" AÇÃO" becomes "FEIJAO \"TIPO 1\" ACAO". The 13-digit
        // barcode selects E30.
        const QStringList feijao = label(QStringLiteral("7891234567895"), QStringLiteral("FEIJÃO \"TIPO 1\" AÇÃO"));
        QTest::newRow("every element, accents removed where the table says")
            << QList<QStringList>{feijao} << false << true << layoutOf(kEveryColumnKey)
            << lines({"N",
                      "A15,20,0,3,1,2,N,\"FEIJAO \\\"TIPO 1\\\" ACAO\"",
                      "A200,60,0,4,2,2,N,\"R$ 12,90\"",
                      "A380,60,0,2,1,1,N,\"UN\"",
                      "A250,5,0,1,1,1,N,\"LOJA SAO JOAO\"",
                      "B30,100,0,E30,2,7,50,B,\"7891234567895\"",
                      "A15,170,0,1,1,1,N,\"12E3\"",
                      "A15,190,0,1,1,1,N,\"PRECO KG R$ 12,90\"",
                      "P1"})
            << QStringList{"12E3"} << false;

        // With two columns, the second label in a block is shifted right by DistanciaV (10 becomes
        // 410). The third label starts a new N…P1 block back at column 10. All three are reported
        // as printed.
        QTest::newRow("Colunas 2, DistanciaV 400, three labels")
            << QList<QStringList>{label("1", "A"), label("2", "B"), label("3", "C")} << false << true
            << layoutOf(kDescriptionOnly + ";Colunas=2;DistanciaV=400")
            << lines({"N", "A10,20,0,3,1,1,N,\"A\"", "A410,20,0,3,1,1,N,\"B\"", "P1", "N", "A10,20,0,3,1,1,N,\"C\"", "P1"})
            << QStringList{"12E3", "12E3", "12E3"} << false;

        // No labels means no N or P1 at all, nothing is marked, and the job does not fail.
        QTest::newRow("empty list: an empty file") << QList<QStringList>{} << false << true << layoutOf(kEveryColumnKey)
                                                   << QByteArray() << QStringList{} << false;

        // QtdeLetras=10 keeps only the first ten characters, so "ARROZ AGULHINHA TIPO 1" prints as
        // "ARROZ AGUL".
        QTest::newRow("QtdeLetras 10 cuts 22 characters")
            << QList<QStringList>{label("1", "ARROZ AGULHINHA TIPO 1")} << false << true
            << layoutOf(kDescriptionOnly + ";QtdeLetras=10") << lines({"N", "A10,20,0,3,1,1,N,\"ARROZ AGUL\"", "P1"})
            << QStringList{"12E3"} << false;
        // Without QtdeLetras the description is cut to 25 characters.
        QTest::newRow("QtdeLetras blank cuts 30 characters to 25")
            << QList<QStringList>{label("1", "123456789012345678901234567890")} << false << true << layoutOf(kDescriptionOnly)
            << lines({"N", "A10,20,0,3,1,1,N,\"1234567890123456789012345\"", "P1"}) << QStringList{"12E3"} << false;

        const QString barOnly = QStringLiteral("LinhaBar=100;ColunaBar=30;FonteBar=2;TamanhoBar=50");
        // The code is sent as given, without a check digit added. The length alone picks the type:
        // 12 digits give E30 and 8 digits give E80.
        QTest::newRow("12 digits give EAN-13, 8 give EAN-8")
            << QList<QStringList>{label("789123456789", "A"), label("78912346", "B")} << false << true << layoutOf(barOnly)
            << lines({"N", "B30,100,0,E30,2,7,50,B,\"789123456789\"", "P1", "N", "B30,100,0,E80,2,7,50,B,\"78912346\"", "P1"})
            << QStringList{"12E3", "12E3"} << false;

        const QString priceAndUnit = QStringLiteral("LinhaPre=60;ColunaPre=200;FontePre=4;ExpandPreH=2;ExpandPreV=2;"
                                                    "LinhaUn=60;ColunaUn=380;FonteUn=2;ExpandUnH=1;ExpandUnV=1");
        // Only the row whose unit is "kg " is converted: R$ 12,90 / 10 = R$ 1,29, and the unit
        // becomes " g ". The UN row keeps its price and unit.
        QTest::newRow("per 100 g on a kilogram row only")
            << QList<QStringList>{label("1", "A", "R$ 12,90", "kg "), label("2", "B", "R$ 12,90", "UN")} << true << true
            << layoutOf(priceAndUnit)
            << lines({"N", "A200,60,0,4,2,2,N,\"R$ 1,29\"", "A380,60,0,2,1,1,N,\" g \"", "P1",
                      "N", "A200,60,0,4,2,2,N,\"R$ 12,90\"", "A380,60,0,2,1,1,N,\"UN\"", "P1"})
            << QStringList{"12E3", "12E3"} << false;

        // The unit-price element is still written but holds a single space.
        QTest::newRow("unit-price text hidden: a blank")
            << QList<QStringList>{label("1", "A")} << false << false
            << layoutOf("LinhaDescPrecoCheio=190;ColunaDescPrecoCheio=15;FonteDescPrecoCheio=1;"
                        "ExpandDescPrecoCheioH=1;ExpandDescPrecoCheioV=1")
            << lines({"N", "A15,190,0,1,1,1,N,\" \"", "P1"}) << QStringList{"12E3"} << false;

        // ColunaPre "2O0" has a letter O. The bytes hold only the opening N, so not even the first
        // label's description reaches the output, nothing is reported printed and the job fails.
        QTest::newRow("a column that is not a whole number stops after the lines written")
            << QList<QStringList>{label("1", "A"), label("2", "B", "R$ 1,00", "UN")} << false << true
            << layoutOf(kDescriptionOnly + ";LinhaPre=60;ColunaPre=2O0;FontePre=4")
            << lines({"N"}) << QStringList{} << true;
        // Colunas=0 fails with no bytes at all, not even N.
        QTest::newRow("Colunas 0 is refused before anything")
            << QList<QStringList>{label("1", "A")} << false << true << layoutOf(kDescriptionOnly + ";Colunas=0")
            << QByteArray() << QStringList{} << true;
    }

    void gondola()
    {
        QFETCH(QList<QStringList>, labels);
        QFETCH(bool, per100g);
        QFETCH(bool, showUnitPriceText);
        QFETCH(LabelLayout, layout);
        // Fields in order: rows, per-100 g flag, store name, show-unit-price-text flag. The store
        // name prints as "LOJA SAO JOAO" in the Emp element.
        const PrinterJob job = epl2GondolaLabels({labels, per100g, QStringLiteral("LOJA SÃO JOÃO"), showUnitPriceText}, layout);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, marked);
        QFETCH(bool, failed);
        QCOMPARE(job.bytes(), bytes);
        QCOMPARE(job.printedProducts(), marked);
        QCOMPARE(job.failed(), failed);
    }

    void productAndProductionLabels()
    {
        // Three columns hold both labels in one N…P1 block. Every element of the second label
        // moves by DistanciaV=100: 15→115, 200→300, 380→480, 250→350, 30→130.
        const LabelLayout layout = layoutOf(kEveryColumnKey + ";Colunas=3;DistanciaV=100");
        const QList<QStringList> labels = {label(QStringLiteral("7891234567895"), QStringLiteral("PÃO")),
                                           label(QStringLiteral("78912346"), QStringLiteral("BOLO"))};
        const QStringList first = {"A15,20,0,3,1,2,N,\"PAO\"", "A200,60,0,4,2,2,N,\"R$ 12,90\"", "A380,60,0,2,1,1,N,\"UN\"",
                                   "A250,5,0,1,1,1,N,\"LOJA SAO JOAO\"", "B30,100,0,E30,2,7,50,B,\"7891234567895\""};
        const QStringList second = {"A115,20,0,3,1,2,N,\"BOLO\"", "A300,60,0,4,2,2,N,\"R$ 12,90\"", "A480,60,0,2,1,1,N,\"UN\"",
                                    "A350,5,0,1,1,1,N,\"LOJA SAO JOAO\"", "B130,100,0,E80,2,7,50,B,\"78912346\""};

        const PrinterJob product = epl2ProductLabels(labels, QStringLiteral("LOJA SÃO JOÃO"), layout);
        // Product labels add the reference after each label's other commands (column 300, then
        // 400). Production labels leave it out, and neither prints the code or the unit-price
        // text. Neither reports printed products.
        QCOMPARE(product.bytes(), lines(QStringList{"N"} + first + QStringList{"A300,210,0,1,1,1,N,\"REF-C1\""} + second
                                        + QStringList{"A400,210,0,1,1,1,N,\"REF-C1\"", "P1"}));
        QVERIFY(product.printedProducts().isEmpty());

        const PrinterJob production = epl2ProductionLabels(labels, QStringLiteral("LOJA SÃO JOÃO"), layout);
        QCOMPARE(production.bytes(), lines(QStringList{"N"} + first + second + QStringList{"P1"}));
        QVERIFY(production.printedProducts().isEmpty());
    }

    void ports()
    {
        // Porta=LPT2 is kept, while COM2 and a blank layout both come back as LPT1.
        QCOMPARE(epl2GondolaPort(layoutOf("Porta=LPT2")), QStringLiteral("LPT2"));
        QCOMPARE(epl2GondolaPort(layoutOf("Porta=COM2")), QStringLiteral("LPT1"));
        QCOMPARE(epl2GondolaPort(layoutOf("")), QStringLiteral("LPT1"));
    }
};

QTEST_GUILESS_MAIN(TestEpl2Output)
#include "tst_epl2_output.moc"
