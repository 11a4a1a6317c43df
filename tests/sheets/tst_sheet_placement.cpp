/*
 * Checks how label squares are placed on a sheet, along with the pieces around that placement.
 * planSheet is driven by a fixed three-by-eight layout at 254 and 508 dpi, where a millimetre is a
 * whole number of dots, and at 300 dpi, where rounding shows. roundHalfEven and squaresPerPage are
 * checked on the same layout, and ImprimeTextoAjustado draws into an image whose dark pixels are
 * then measured. etq_cfg rows are read from a FixtureStore through sheet_layouts::rows and
 * SheetLayout::fromRecord, and SheetLayoutPicker is driven with keys and the mouse. The
 * anonymous-namespace helpers turn a square number into the page, row, column and frame a plan
 * must report.
 */
#include "labels/SheetLayout.h"
#include "labels/SheetLayoutPicker.h"
#include "sheets/ImprimeTextoAjustado.h"
#include "sheets/SheetPlacement.h"
#include "support/FixtureStore.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QLineEdit>
#include <QTest>

namespace {

// MAR_ESQ 10.5 -> 10 mm, MAR_SUP 11.5 -> 12 mm, LAR_ETQ 70.5 -> 70 mm, DIS_VER 33.5 -> 34 mm.
SheetLayout threeByEight()
{
    SheetLayout layout;
    layout.MARESQ = 10.5;
    layout.MARSUP = 11.5;
    layout.LARETQ = 70.5;
    layout.ALTETQ = 30;
    // DISHOR and DISVER are the steps from one square to the next, so they are larger than LARETQ
    // and ALTETQ; with 3 columns and 8 rows a page holds 24 squares.
    layout.DISHOR = 72;
    layout.DISVER = 33.5;
    layout.NUMCOL = 3;
    layout.NUMLIN = 8;
    return layout;
}

// A square's place as the plan must report it: page and row are zero-based, and row counts from
// the top of its own page.
struct Square {
    int page, row, column;
};

} // namespace

// Registered so QList<Square> can serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Square)

namespace {

// At 254 dpi a millimetre is 10 dots, at 508 dpi 20: padX = 35, padY = 21, W = 700,
// H = 300, the first label's inner left edge 100 + 35, its row top 120, pitches 720 and 340
// (all doubled at 508 dpi).
QRect expectedFrame(const Square &square, int scale)
{
    const int x = scale * (135 + 720 * square.column);
    // 141 is the row top 120 plus padY 21; for column 2, row 1 at scale 1 this gives x = 135 +
    // 1440 = 1575 and top = 141 + 340 = 481.
    const int top = scale * (141 + 340 * square.row);
    // The frame is the label's width and height less one padding each, so 665 x 279 dots at 254
    // dpi.
    return QRect(x, top, scale * (700 - 35), scale * (300 - 21));
}

// Lists the squares of count labels from the zero-based square first, filling each row across
// before the next; a rowsPerPage of 0 keeps every label on page 0 with rows that grow without
// limit.
QList<Square> squares(int count, int columns, int rowsPerPage, int first = 0)
{
    QList<Square> list;
    for (int i = first; i < first + count; ++i) {
        const int row = i / columns;
        // For example, i = 25 with 3 columns and 8 rows a page gives row 8, so page 1, row 0,
        // column 1.
        list.append(rowsPerPage > 0 ? Square{row / rowsPerPage, row % rowsPerPage, i % columns} : Square{0, row, i % columns});
    }
    return list;
}

} // namespace

class TestSheetPlacement : public QObject {
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("numLin");
        QTest::addColumn<int>("firstSquare");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<Square>>("expected");

        QTest::newRow("30 labels: 24 on page 1, 6 on page 2") << 30 << 8.0 << 1 << 2 << squares(30, 3, 8);
        QTest::newRow("25 labels: the ninth row holds one") << 25 << 8.0 << 1 << 2 << squares(25, 3, 8);
        // A full page of 24 is reported as 2 pages, the second one empty.
        QTest::newRow("exactly full page, then an empty one") << 24 << 8.0 << 1 << 2 << squares(24, 3, 8);
        // With NUM_LIN 0 all 30 labels stay on one page, in rows 0 to 9.
        QTest::newRow("NUM_LIN 0 never starts a page") << 30 << 0.0 << 1 << 1 << squares(30, 3, 0);
        // 7.5 rounds half to even, giving 8 rows a page.
        QTest::newRow("NUM_LIN 7.5 gives 8 rows") << 30 << 7.5 << 1 << 2 << squares(30, 3, 8);
        // firstSquare is one-based while squares() takes a zero-based start, so square 5 pairs
        // with 4 here and square 24 with 23 below.
        QTest::newRow("start on the fifth square") << 4 << 8.0 << 5 << 1 << squares(4, 3, 8, 4);
        // Square 24 is the last on page 1, so the second label goes to page 2, row 0, column 0.
        QTest::newRow("start on the last square") << 2 << 8.0 << 24 << 2 << squares(2, 3, 8, 23);
        QTest::newRow("no labels") << 0 << 8.0 << 1 << 1 << QList<Square>();
    }

    void placement()
    {
        QFETCH(int, count);
        QFETCH(double, numLin);
        QFETCH(int, firstSquare);
        QFETCH(int, pages);
        QFETCH(QList<Square>, expected);

        SheetLayout layout = threeByEight();
        layout.NUMLIN = numLin;
        // Each case runs at 254 and 508 dpi, where every expected dot value simply doubles.
        for (const int scale : {1, 2}) {
            const SheetPlan plan = planSheet(layout, count, 254 * scale, 254 * scale, firstSquare);
            QCOMPARE(plan.pages, pages);
            QCOMPARE(plan.labels.size(), expected.size());
            QCOMPARE(plan.geometry.W, 700 * scale);
            for (int i = 0; i < expected.size(); ++i) {
                const PlacedLabel &label = plan.labels.at(i);
                // index numbers the labels from 0 in order, whatever square the job starts on.
                QCOMPARE(label.index, i);
                QCOMPARE(label.page, expected.at(i).page);
                QCOMPARE(label.frame, expectedFrame(expected.at(i), scale));
                // y is the outer top of the label's row on its own page, while frame.top adds padY
                // to it.
                QCOMPARE(label.y, scale * (120.0 + 340 * expected.at(i).row));
            }
        }
    }

    void placementAtAnUnevenResolution()
    {
        // 300 dpi: 11.81 dots a millimetre. padX = round(41.34) = 41, padY = round(24.80) = 25,
        // first edge round(118.11) + 41 = 159, then round(159 + 850.39) = 1009; second row
        // top round(25 + 141.73 + 401.57) = 568.
        const SheetPlan plan = planSheet(threeByEight(), 5, 300, 300);
        QCOMPARE(plan.labels.at(0).x, 159);
        // 167 is round(141.73 + 25), the first row top plus padY.
        QCOMPARE(plan.labels.at(0).top, 167);
        // Label 4 sits in row 1, column 1 of three columns.
        QCOMPARE(plan.labels.at(4).x, 1009);
        QCOMPARE(plan.labels.at(4).top, 568);
        // W is round(70 x 11.81) = 827 and H is round(30 x 11.81) = 354, with no padding taken
        // off.
        QCOMPARE(plan.geometry.W, 827);
        QCOMPARE(plan.geometry.H, 354);
    }

    void wholeMillimetresRoundHalfToEven()
    {
        QCOMPARE(roundHalfEven(10.5), 10);
        QCOMPARE(roundHalfEven(11.5), 12);
        QCOMPARE(roundHalfEven(33.5), 34);
        QCOMPARE(roundHalfEven(70.5), 70);
        // Only an exact half goes to the even neighbour; 70.51 rounds up as usual.
        QCOMPARE(roundHalfEven(70.51), 71);
        // 3 columns times 8 rows.
        QCOMPARE(squaresPerPage(threeByEight()), 24);
    }

    void fittedText()
    {
        QImage image(1000, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        QFont font(QStringLiteral("Arial"), 20);
        canvas.setFont(font);
        const QString text = QStringLiteral("FEIJAO CARIOCA TIPO 1");

        // A text that fits keeps its size and is centred in the box.
        const int width = canvas.fontMetrics().horizontalAdvance(text);
        // The fifth argument acts as the box's right edge: this box runs from 100 to 900, so it is
        // 800 dots wide.
        ImprimeTextoAjustado(canvas, 100, 10, text, 900, true);
        QCOMPARE(canvas.font().pointSize(), 20);
        // Scans the band from y 10 to 59 for dark pixels to find how far the drawn text reaches on
        // each side.
        int left = 1000, right = 0;
        for (int x = 0; x < 1000; ++x)
            for (int y = 10; y < 60; ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(std::abs((left - 100) - (900 - right)) <= 4, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        QVERIFY(left >= 100 + (800 - width) / 2 - 2);

        // Too wide: shrunk a point at a time until it fits 90 % of the box.
        ImprimeTextoAjustado(canvas, 0, 100, text, 200, true);
        // The helper leaves the painter on the size it chose, which is why the font is read back
        // from canvas and reset before the later calls.
        const int size = canvas.font().pointSize();
        QVERIFY(size < 20);
        QVERIFY(canvas.fontMetrics().horizontalAdvance(text) <= 180);
        // One point larger must overflow, so shrinking stopped at the largest size that fits, not
        // below it.
        canvas.setFont(QFont(QStringLiteral("Arial"), size + 1));
        QVERIFY(canvas.fontMetrics().horizontalAdvance(text) > 180);

        // Shrinking stops at the smallest size; an empty box writes as it is.
        canvas.setFont(font);
        ImprimeTextoAjustado(canvas, 0, 150, text, 10, false);
        // A 10-dot box holds the text at no size, so the loop ends on kMenorFonteAjustada.
        QCOMPARE(canvas.font().pointSize(), kMenorFonteAjustada);
        canvas.setFont(font);
        // Both edges at 500: a box of zero width leaves the size at 20.
        ImprimeTextoAjustado(canvas, 500, 150, text, 500, true);
        QCOMPARE(canvas.font().pointSize(), 20);
    }

    void layoutRecord()
    {
        FixtureStore store;
        // NUM_LIN is NULL and MAR_SUP is absent; both must come back as 0.
        store.exec(QStringLiteral("INSERT INTO etq_cfg (COD_ETQ, TITULO, FONTE, ALT_PAG, LAR_PAG, MAR_ESQ, NUM_COL, NUM_LIN, LAR_ETQ, ALT_ETQ) "
                                  "VALUES (7, 'PIMACO', 8, 297, 210, 10.5, 3, NULL, 70.5, 30.25)"));
        const auto rows = sheet_layouts::rows(store.dm());
        QVERIFY(rows);
        const SheetLayout layout = SheetLayout::fromRecord(rows->first());
        QCOMPARE(layout.Codigo, 7);
        QCOMPARE(layout.LARETQ, 70.5);
        QCOMPARE(layout.ALTETQ, 30.25);
        QCOMPARE(layout.NUMLIN, 0.0);
        QCOMPARE(layout.MARSUP, 0.0);

        // Read once for the run: later changes are seen only after a restart.
        store.exec(QStringLiteral("DELETE FROM etq_cfg"));
        QCOMPARE(sheet_layouts::rows(store.dm())->size(), 1);
    }

    void picker_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("caption");

        // The default is the third row, or the last row when there are fewer; the caption is the
        // code, a dash and the title with an & accelerator.
        QTest::newRow("third row") << 4 << "3 - &LAYOUT 3";
        QTest::newRow("two rows: the second") << 2 << "2 - &LAYOUT 2";
        QTest::newRow("one row") << 1 << "1 - &LAYOUT 1";
        QTest::newRow("none") << 0 << "";
    }

    void picker()
    {
        QFETCH(int, rows);
        QFETCH(QString, caption);

        FixtureStore store;
        // NUM_COL equals the code, so chosen().NUMCOL later shows which row was taken.
        for (int code = 1; code <= rows; ++code)
            store.insert(QStringLiteral("etq_cfg"), {{QStringLiteral("COD_ETQ"), code},
                                                     {QStringLiteral("TITULO"), QStringLiteral("LAYOUT %1").arg(code)},
                                                     {QStringLiteral("NUM_COL"), code}});
        QWidget screen;
        auto *list = new QWidget(&screen);
        list->setGeometry(0, 40, 300, 200);
        auto *code = new QLineEdit(&screen);
        // The picker gets the screen, a placeholder widget for the list area and the code field
        // that takes focus when the grid closes.
        SheetLayoutPicker picker(store.dm(), &screen, list, code);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        picker.takeDefault();
        QCOMPARE(picker.button()->text(), caption);
        // Taking the first character works because every code here is one digit.
        QCOMPARE(picker.chosen().Codigo, caption.isEmpty() ? 0 : caption.left(1).toInt());
        if (rows < 4)
            return;

        // Enter chooses the row under the cursor; the grid closes onto the code field.
        picker.button()->click();
        QVERIFY(picker.grid()->isVisible());
        // The grid opens on row 0, not on the chosen third row, so one Down lands on code 2.
        QCOMPARE(picker.grid()->currentIndex().row(), 0);
        QTest::keyClick(picker.grid(), Qt::Key_Down);
        QTest::keyClick(picker.grid(), Qt::Key_Return);
        QVERIFY(!picker.grid()->isVisible());
        QVERIFY(code->hasFocus());
        QCOMPARE(picker.button()->text(), QStringLiteral("2 - &LAYOUT 2"));
        QCOMPARE(picker.chosen().NUMCOL, 2.0);

        // Esc leaves the chosen layout as the button shows it.
        picker.button()->click();
        QTest::keyClick(picker.grid(), Qt::Key_Down);
        QTest::keyClick(picker.grid(), Qt::Key_Down);
        // Two Downs reach code 4 before Esc, yet code 2 stays chosen.
        QTest::keyClick(picker.grid(), Qt::Key_Escape);
        QVERIFY(!picker.grid()->isVisible());
        QVERIFY(code->hasFocus());
        QCOMPARE(picker.chosen().Codigo, 2);

        // Leaving the grid closes it the same way.
        picker.button()->click();
        // Moving focus away closes the grid and keeps the choice.
        code->setFocus(Qt::TabFocusReason);
        QVERIFY(!picker.grid()->isVisible());
        QCOMPARE(picker.chosen().Codigo, 2);

        // A double click chooses without the accelerator mark.
        picker.button()->click();
        const QRect cell = picker.grid()->visualRect(picker.grid()->model()->index(3, 1));
        // The single click makes row 3 current, then the double click on column 1 takes it; the
        // caption then has no &.
        QTest::mouseClick(picker.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(picker.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(picker.button()->text(), QStringLiteral("4 - LAYOUT 4"));
        QVERIFY(!picker.grid()->isVisible());
        QCOMPARE(picker.chosen().Codigo, 4);

        // Every opening starts from the third row again.
        picker.takeDefault();
        QCOMPARE(picker.chosen().Codigo, 3);
    }
};

QTEST_MAIN(TestSheetPlacement)
#include "tst_sheet_placement.moc"
