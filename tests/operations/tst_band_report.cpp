/*
 * Checks the banded report engine in three ways. paginate's placement of title, page header and
 * footer, group headers, details and summary is written out as band names and tops in millimetres
 * and compared page by page. writePdf's output is read back as text. ReportPreview is driven
 * through its buttons, search, save and print. Bands are told apart by address, so the hash in
 * layoutOf maps each band of the report to a letter.
 */
#include "operations/reports/BandReport.h"
#include "operations/reports/ReportPreview.h"
#include "support/PdfText.h"

#include <QHash>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

// A band that writes its name at its left edge.
Band named(const QString &name, double height)
{
    // The name is drawn in a 5 mm box across the band in 9 pt Arial; the page number is ignored.
    return {height, [name](BandCanvas &canvas, const PageNumber &) {
                canvas.text({0, 0, canvas.width(), 5}, name, arial(9));
            }};
}

QPageLayout a4(QPageLayout::Orientation orientation)
{
    // With 10 mm margins an A4 portrait page has 297 − 20 = 277 mm inside.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// An A4 portrait report (277 mm inside the margins) with its page bands.
Report framedReport()
{
    Report report;
    report.pageLayout = a4(QPageLayout::Portrait);
    report.title = named(QStringLiteral("T"), 20);
    report.pageHeader = named(QStringLiteral("H"), 10);
    report.pageFooter = named(QStringLiteral("F"), 10);
    // Title 20, header 10 and footer 10 mm: the footer sits at 277 − 10 = 267, and first-page
    // content starts at 30.
    return report;
}

Group group(const QString &name, int details, double detailHeight)
{
    Group g;
    // An empty name leaves the group without a header and its details are called d1, d2 and so on;
    // otherwise they take the lowercased name plus an index, such as a1, a2.
    if (!name.isEmpty())
        g.header = named(name, 10);
    for (int i = 1; i <= details; ++i)
        g.details.append(named(QStringLiteral("%1%2").arg(name.isEmpty() ? QStringLiteral("d") : name.toLower()).arg(i), detailHeight));
    return g;
}

// Each page as the names of its bands and their tops: "T@0 H@20 a1@30 … F@267".
QStringList layoutOf(const Report &report)
{
    // A band whose address is not in the hash prints with an empty name, so the placed bands must
    // point into this same report.
    QHash<const Band *, QString> names;
    const auto name = [&](const Band &band, const QString &text) { names.insert(&band, text); };
    name(report.title, QStringLiteral("T"));
    name(report.pageHeader, QStringLiteral("H"));
    name(report.pageFooter, QStringLiteral("F"));
    name(report.summary, QStringLiteral("S"));
    for (const Group &g : report.groups) {
        // Every group header shows as G and every detail as d, whatever name it draws.
        name(g.header, QStringLiteral("G"));
        for (const Band &detail : g.details)
            name(detail, QStringLiteral("d"));
    }
    QStringList pages;
    for (const Page &page : paginate(report)) {
        QStringList bands;
        for (const PlacedBand &placed : page)
            bands << QStringLiteral("%1@%2").arg(names.value(placed.band)).arg(placed.top);
        pages << bands.join(QLatin1Char(' '));
    }
    return pages;
}

} // namespace

class TestBandReport : public QObject {
    Q_OBJECT

private slots:
    void pagination_data()
    {
        // In the first row, four 70 mm details start at 30, 100 and 170; the fourth would end at
        // 310, past 267, so it moves to page 2 at 10.
        QTest::addColumn<QList<Group>>("groups");
        QTest::addColumn<double>("summary");
        QTest::addColumn<QStringList>("pages");

        // The first page holds 237 mm of content (30..267), the others 257 mm (10..267).
        QTest::newRow("lines run on, title once, header and footer on every page")
            << QList<Group>{group({}, 4, 70)} << 0.0
            << QStringList{QStringLiteral("T@0 H@20 d@30 d@100 d@170 F@267"), QStringLiteral("H@0 d@10 F@267")};
        // Group A needs 10 + 200 mm and ends at 240; B needs 60 but only 27 remain, so it opens
        // page 2.
        QTest::newRow("a group that does not fit starts a new page")
            << QList<Group>{group(QStringLiteral("A"), 2, 100), group(QStringLiteral("B"), 1, 50)} << 0.0
            << QStringList{QStringLiteral("T@0 H@20 G@30 d@40 d@140 F@267"), QStringLiteral("H@0 G@10 d@20 F@267")};
        // A ends at 140, and B needs 10 + 117 = 127, reaching exactly 267, so it stays on the
        // page.
        QTest::newRow("a group that fits stays on the page")
            << QList<Group>{group(QStringLiteral("A"), 1, 100), group(QStringLiteral("B"), 1, 117)} << 0.0
            << QStringList{QStringLiteral("T@0 H@20 G@30 d@40 G@140 d@150 F@267")};
        // B needs 370 mm, more than a whole page, so it starts page 2; its third detail would end
        // at 380, so it goes to page 3 without the group header.
        QTest::newRow("a group longer than a page breaks inside itself")
            << QList<Group>{group(QStringLiteral("A"), 1, 10), group(QStringLiteral("B"), 3, 120)} << 0.0
            << QStringList{QStringLiteral("T@0 H@20 G@30 d@40 F@267"), QStringLiteral("H@0 G@10 d@20 d@140 F@267"),
                           QStringLiteral("H@0 d@10 F@267")};
        // The detail ends at 260; a 10 mm summary would end at 270, past 267, so it goes to page
        // 2.
        QTest::newRow("the summary goes where there is room for it")
            << QList<Group>{group({}, 1, 230)} << 10.0
            << QStringList{QStringLiteral("T@0 H@20 d@30 F@267"), QStringLiteral("H@0 S@10 F@267")};
        QTest::newRow("an empty report is one page") << QList<Group>{} << 0.0 << QStringList{QStringLiteral("T@0 H@20 F@267")};
    }

    void pagination()
    {
        QFETCH(QList<Group>, groups);
        QFETCH(double, summary);
        QFETCH(QStringList, pages);
        Report report = framedReport();
        report.groups = groups;
        // A summary of 0 in a row means the report has no summary band.
        if (summary > 0)
            report.summary = named(QStringLiteral("S"), summary);
        QCOMPARE(layoutOf(report), pages);
    }

    // Landscape A4 with page numbers in the footer, read back by poppler.
    void pdfPagesOnPaper()
    {
        Report report;
        // Landscape A4 is 842 × 595 points, as checked below.
        report.pageLayout = a4(QPageLayout::Landscape);
        report.pageHeader = named(QStringLiteral("ESTOQUE POR DEPARTAMENTO"), 8);
        report.pageFooter = {6, [](BandCanvas &canvas, const PageNumber &page) {
                                 canvas.line({0, 0}, {canvas.width(), 0});
                                 canvas.text({0, 1, canvas.width(), 5}, QStringLiteral("Func: ANA"), arial(8));
                                 canvas.text({0, 1, canvas.width(), 5}, QStringLiteral("Página %1 de %2").arg(page.number).arg(page.count),
                                             arial(8), Qt::AlignRight | Qt::AlignVCenter);
                             }};
        // Each group is 10 + 20 × 6 = 130 mm; after the 8 mm header AÇOUGUE ends at 138, and
        // PADARIA's 130 mm do not fit in what is left above the footer, so it starts page 2.
        report.groups = {group(QStringLiteral("AÇOUGUE"), 20, 6), group(QStringLiteral("PADARIA"), 20, 6)};

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(writePdf(report, path));
        QCOMPARE(pdfPageSize(path), QStringLiteral("842 x 595"));
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 2);
        // Detail names are lowercased, accents included, so AÇOUGUE's twentieth detail reads
        // açougue20.
        QVERIFY(pages[0].contains(QStringLiteral("AÇOUGUE")) && pages[0].contains(QStringLiteral("açougue20")));
        QVERIFY(!pages[0].contains(QStringLiteral("PADARIA")));
        QVERIFY(pages[1].contains(QStringLiteral("PADARIA")) && pages[1].contains(QStringLiteral("padaria20")));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(pages[i].contains(QStringLiteral("ESTOQUE POR DEPARTAMENTO")));
            QVERIFY(pages[i].contains(QStringLiteral("Func: ANA")));
            QVERIFY(pages[i].contains(QStringLiteral("Página %1 de 2").arg(i + 1)));
        }
        // Writing into a folder that does not exist makes writePdf return false.
        QVERIFY(!writePdf(report, dir.filePath(QStringLiteral("missing/r.pdf"))));
    }

    void previewPagesSearchPrintAndSave()
    {
        Report report = framedReport();
        // A needs 310 mm, so a3 spills onto page 2; B's 210 mm do not fit after it, and ZEBRA's 70
        // do not fit after B, which gives four pages.
        report.groups = {group(QStringLiteral("A"), 3, 100), group(QStringLiteral("B"), 2, 100), group(QStringLiteral("ZEBRA"), 1, 60)};
        ReportPreview preview(report, QStringLiteral("Relatório"));
        QVERIFY(preview.ready());
        QCOMPARE(preview.pageCount(), 4); // A: pages 1-2, B: page 3, ZEBRA: page 4
        preview.show();
        auto *label = preview.findChild<QLabel *>(QStringLiteral("lbPagina"));
        QCOMPARE(label->text(), QStringLiteral("Página 1 de 4"));
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("btProxima")), Qt::LeftButton);
        // currentPage counts from 0, while the label counts from 1.
        QCOMPARE(preview.currentPage(), 1);
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("btUltima")), Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 3);
        QCOMPARE(label->text(), QStringLiteral("Página 4 de 4"));
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("btPrimeira")), Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 0);

        preview.search(QStringLiteral("b2"));
        // QTRY_COMPARE retries until it passes or times out, so the search result may arrive after
        // search returns; b2 is on the third page, index 2.
        QTRY_COMPARE(preview.resultCount(), 1);
        QTRY_COMPARE(preview.currentPage(), 2);

        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("salvo.pdf"));
        QVERIFY(preview.saveAs(saved));
        QCOMPARE(pdfPages(saved).size(), 4);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
        printer.setOutputFileName(printed);
        QVERIFY(preview.printTo(printer));
        const QStringList pages = pdfPages(printed);
        QCOMPARE(pages.size(), 4);
        QVERIFY(pages[3].contains(QStringLiteral("zebra1")));
        // Printing keeps the report's portrait A4 size, 595 × 842 points.
        QCOMPARE(pdfPageSize(printed), QStringLiteral("595 x 842"));
    }
};

QTEST_MAIN(TestBandReport)
#include "tst_band_report.moc"
