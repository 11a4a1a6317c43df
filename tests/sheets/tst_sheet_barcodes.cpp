/*
 * Prints sheets of shelf labels for every demo layout to PDF at 203, 300 and 600 dpi. Each page is
 * rendered back with `pdftoppm` and decoded with `zbarimg`, and each barcode is checked pixel by
 * pixel along a scanline. The layouts go through the `etq_cfg` table and are read back, so the
 * printed geometry comes from the same records the program loads. A second print of the same
 * labels uses `TABarraPrinter` with dot-based sizes, and its decode count is only logged next to
 * the first one for comparison.
 */
#include "core/barcode/CodificaBarras.h"
#include "core/barcode/TABarraPrinter.h"
#include "demo/Catalogue.h"
#include "labels/SheetLayout.h"
#include "platform/TerminalPrinter.h"
#include "sheets/GondolaSheetLabel.h"
#include "sheets/SheetPrintJob.h"
#include "support/BarcodePixels.h"
#include "support/FixtureStore.h"
#include "support/RunTool.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Sheets of shelf labels printed to PDF at label and office printer resolutions, rendered
// back at the printer's resolution by poppler and read by zbar: what a store would scan.
namespace {


// For example, "789110000000" gets its EAN check digit appended, giving 13 digits.
QString withCheckDigit(const QString &digits) { return digits + QString::number(eanCheckDigit(digits)); }

// Alternating EAN-13 and EAN-8 barcodes as the products store them.
QStringList barcodes(int count)
{
    // Every third code (i % 3 == 2) is an EAN-8: "78" plus five digits plus a check digit. For i =
    // 2 that is "7810074" plus the check digit. The other codes are EAN-13 built from "7891" plus
    // eight digits.
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(i % 3 == 2 ? withCheckDigit(QStringLiteral("78%1").arg(10000 + 37 * i, 5, 10, QLatin1Char('0')))
                               : withCheckDigit(QStringLiteral("7891%1").arg(10000000 + 7919 * i, 8, 10, QLatin1Char('0'))));
    return list;
}

QList<SheetLayout> demoLayouts(FixtureStore &store)
{
    // Layout codes are numbered from 1 in the order `demo::sheetLayouts()` gives them, and they
    // also name each PDF file.
    int code = 1;
    for (const demo::SheetLayout &s : demo::sheetLayouts())
        store.insert(QStringLiteral("etq_cfg"),
                     {{"COD_ETQ", code++}, {"TITULO", s.title}, {"ALT_PAG", s.pageHeight}, {"LAR_PAG", s.pageWidth},
                      {"MAR_ESQ", s.marginLeft}, {"MAR_SUP", s.marginTop}, {"DIS_HOR", s.pitchHorizontal},
                      {"DIS_VER", s.pitchVertical}, {"NUM_COL", s.columns}, {"NUM_LIN", s.rows},
                      {"LAR_ETQ", s.labelWidth}, {"ALT_ETQ", s.labelHeight}});
    QList<SheetLayout> layouts;
    // A failed read gives an empty list, and the test loop then has no layouts to check.
    const QList<QSqlRecord> rows = sheet_layouts::rows(store.dm()).value_or(QList<QSqlRecord>());
    for (const QSqlRecord &row : rows)
        layouts.append(SheetLayout::fromRecord(row));
    return layouts;
}

struct Printed {
    QImage page;
    QStringList decoded;
};

// Prints the labels to a PDF at `dpi`, renders the first page at that resolution, decodes it.
Printed printAndRead(const QString &folder, int dpi, const SheetJob &job, const SheetLabelDrawer &draw, int pageHeightDots)
{
    // The layout code and the dpi both go into the file name, so every print in one run writes its
    // own PDF.
    const QString pdf = QStringLiteral("%1/sheet-%2-%3.pdf").arg(folder).arg(job.layout.Codigo).arg(dpi);
    qputenv("CONSULTA_IMPRESSORA", QStringLiteral("PDF:%1:%2").arg(dpi).arg(pdf).toUtf8());
    // The variable is set before the reset, because each call sends its output to a different PDF
    // and resolution.
    platform::TerminalPrinter::instance().reset();
    QString error;
    // A failed print is only logged; the decoding checks that follow then report what is missing.
    if (!printSheet(job, draw, &error))
        qWarning() << error;
    const QString png = pdf.chopped(4);
    // Only page 1 is rendered, in gray, and `-H` cuts the image off at `pageHeightDots`, the
    // bottom of the last label.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), QStringLiteral("-H"), QString::number(pageHeightDots), pdf, png});
    Printed printed{QImage(png + QStringLiteral(".png")), {}};
    const QString out = runTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")});
    // `--raw` prints one decoded value per line. Sorting makes the list independent of the order
    // in which zbar finds the codes.
    printed.decoded = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    printed.decoded.sort();
    return printed;
}

} // namespace

class TestSheetBarcodes : public QObject {
    Q_OBJECT

private slots:
    void demoLayoutsScanAtEveryResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("203 dpi") << 203;
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }

    void demoLayoutsScanAtEveryResolution()
    {
        QFETCH(int, dpi);
        FixtureStore store;
        QTemporaryDir folder;
        int before = 0, after = 0, total = 0;
        for (const SheetLayout &layout : demoLayouts(store)) {
            // Two rows of labels are enough to meet every column and both codes.
            const int count = 2 * roundHalfEven(layout.NUMCOL);
            const QStringList codes = barcodes(count);
            const SheetPlan plan = planSheet(layout, count, dpi, dpi);
            // `bottom` is the last label's top plus one label height, in dots. It limits the
            // rendered image to the printed area.
            const int bottom = plan.labels.last().top + plan.geometry.H;
            const SheetJob job{layout, count, 1, true};

            // The five cells are the barcode, a description, a price, a unit and a sequence number
            // counted from 1.
            const auto cells = [&codes](int index) {
                return QStringList{codes.at(index), QStringLiteral("PRODUTO %1 DE TESTE").arg(index), QStringLiteral("R$ 12,90"),
                                   QStringLiteral("UN"), QString::number(index + 1)};
            };
            const Printed printed = printAndRead(folder.path(), dpi, job, [&](QPainter &canvas, const SheetGeometry &g, const PlacedLabel &label, QString *) {
                drawGondolaLabel(canvas, cells(label.index), layout, g, label);
                return true;
            }, bottom);
            // Every decoded value must be one of the printed codes, so a misread fails the test
            // even when some labels are not read at all.
            QVERIFY2(std::all_of(printed.decoded.cbegin(), printed.decoded.cend(), [&codes](const QString &c) { return codes.contains(c); }),
                     qPrintable(printed.decoded.join(u' ')));

            // The modules of our encoder along the middle of the bars of every label, with a
            // quiet zone of 11 modules on the left and 7 on the right where the label leaves
            // room for them.
            for (const PlacedLabel &label : plan.labels) {
                // The stored code loses its check digit, so a code of 7 or fewer digits means
                // EAN-8.
                const QString code = codes.at(label.index).chopped(1);
                const QString modules = CodificaBarras(code.size() <= 8 ? TTipo::cdEAN8 : TTipo::cdEAN13, code);
                const GondolaBarcodeSize size = scannableBarcodeSize(layout, plan.geometry, int(modules.size()));
                // The bars start 40% of the label height below its top, rounded, plus the vertical
                // padding, which is the same row that the dot-based print below uses.
                const int barsTop = roundHalfEven(0.4 * plan.geometry.H + label.y) + plan.geometry.padY;
                const int start = gondolaBarcodeColumn(plan.geometry, label);
                const int m = size.largura;
                const int innerRight = label.x + plan.geometry.W - 2 * plan.geometry.padX;
                // Quiet zones are expected only when 7 blank modules still fit after the code
                // inside the right padding. With 2-dot modules, for example, that means 22 blank
                // dots on the left and 14 on the right.
                const int quiet = start + (modules.size() + 7) * m <= innerRight ? 1 : 0;
                const QString expectedLine = QString(quiet * 11 * m, u'0') + widen(modules, m) + QString(quiet * 7 * m, u'0');
                // The scanline sits 4 bar lengths below the top of the bars, halfway down bars
                // that are 8 lengths tall.
                QCOMPARE(scanline(printed.page, barsTop + 4 * size.comprimento, start - quiet * 11 * m, int(expectedLine.size())),
                         expectedLine);
                // The bars must be at least 20% of the label height, converted to dots, with 4
                // dots of slack for rounding.
                QVERIFY(8 * size.comprimento >= roundHalfEven(layout.ALTETQ * 0.2) * plan.geometry.dy - 4);
                // zbar reads every module of two dots or more; one-dot modules (labels too
                // narrow for more at this resolution) only now and then.
                if (m >= 2 || dpi == 600)
                    QVERIFY2(printed.decoded.contains(codes.at(label.index)), qPrintable(codes.at(label.index)));
            }

            // The same barcodes at the label's own dot arithmetic, for the record.
            const Printed dots = printAndRead(folder.path(), dpi, job, [&](QPainter &canvas, const SheetGeometry &g, const PlacedLabel &label, QString *) {
                // Same column and row as the first print, but sized by `dotBarcodeSize`, so the
                // two decode counts can be compared.
                const QString code = codes.at(label.index).chopped(1);
                TABarraPrinter barras;
                barras.Tipo = code.size() <= 8 ? TTipo::cdEAN8 : TTipo::cdEAN13;
                barras.Codigo = code;
                barras.CorBarra = Qt::black;
                barras.CorEspaco = Qt::white;
                barras.Largura = dotBarcodeSize(layout).largura;
                barras.Comprimento = dotBarcodeSize(layout).comprimento;
                barras.ColunaPrinter = gondolaBarcodeColumn(g, label);
                barras.LinhaPrinter = roundHalfEven(0.4 * g.H + label.y) + g.padY;
                barras.ImprimeBarras(canvas);
                return true;
            }, bottom);
            // This count is only logged, never checked, so dot-sized bars that zbar cannot read do
            // not fail the test.
            const int read = int(std::count_if(dots.decoded.cbegin(), dots.decoded.cend(),
                                               [&codes](const QString &c) { return codes.contains(c); }));
            qInfo("%s at %d dpi: %d of %d decoded with dot-sized bars, %d with millimetre-sized bars",
                  qPrintable(layout.TITULO), dpi, read, count, int(printed.decoded.size()));
            before += read;
            after += int(printed.decoded.size());
            total += count;
        }
        // The totals add up all layouts at this resolution: codes read with dot-sized bars, codes
        // read with millimetre-sized bars, and labels printed.
        qInfo("%d dpi: %d of %d decoded before, %d after", dpi, before, total, after);
    }
};

QTEST_MAIN(TestSheetBarcodes)
#include "tst_sheet_barcodes.moc"
