/*
 * Runs printSheet against destinations read from the CONSULTA_IMPRESSORA environment variable,
 * using a drawing callback that only counts calls. The refused cases each check for a specific
 * error text, check that no label was drawn and check that no PDF exists afterwards. The accepted
 * case checks the printer's resolution and the page count of the written PDF.
 */
#include "platform/TerminalPrinter.h"
#include "sheets/SheetPrintJob.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Where sheets go, and the jobs refused before anything is printed.
class TestSheetPrinter : public QObject {
    Q_OBJECT

    static bool print(const QString &destination, const SheetJob &job, QString *error, int *drawn = nullptr)
    {
        qputenv("CONSULTA_IMPRESSORA", destination.toUtf8());
        // Reset after setting the variable so the singleton picks up the new destination.
        platform::TerminalPrinter::instance().reset();
        return printSheet(job, [drawn](QPainter &, const SheetGeometry &, const PlacedLabel &, QString *) {
            if (drawn)
                ++*drawn;
            return true;
        }, error);
    }

    // Two rows of the given number of columns; with 2 columns a sheet holds 4 squares, the range
    // named in the second refused case.
    static SheetLayout layout(double columns)
    {
        SheetLayout l;
        l.NUMCOL = columns;
        l.NUMLIN = 2;
        l.LARETQ = 50;
        l.ALTETQ = 20;
        l.DISHOR = 52;
        l.DISVER = 22;
        return l;
    }

private slots:
    void cleanupTestCase() { qunsetenv("CONSULTA_IMPRESSORA"); }

    void refusedJobs_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<double>("columns");
        QTest::addColumn<int>("firstSquare");
        QTest::addColumn<QString>("message");

        // 0.4 columns rounds to none.
        QTest::newRow("no column") << "PDF:300:%1" << 0.4 << 1 << "não tem colunas";
        QTest::newRow("first square past the sheet") << "PDF:300:%1" << 2.0 << 5 << "entre 1 e 4";
        QTest::newRow("unknown queue") << "Nao_Existe_%1" << 2.0 << 1 << "não foi encontrada";
        QTest::newRow("PDF without resolution") << "PDF:%1" << 2.0 << 1 << "PDF:<dpi>:<arquivo>";
        QTest::newRow("PDF in a missing folder") << "PDF:300:%1/nao/existe.pdf" << 2.0 << 1 << "Não foi possível gravar";
    }

    void refusedJobs()
    {
        QFETCH(QString, destination);
        QFETCH(double, columns);
        QFETCH(int, firstSquare);
        QFETCH(QString, message);

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("folha.pdf"));
        QString error;
        int drawn = 0;
        // Only the missing-folder case gets the folder path; the others get the PDF path, so a
        // file written despite the refusal would fail the last check.
        QVERIFY(!print(destination.arg(destination.contains(QStringLiteral("nao/")) ? folder.path() : pdf),
                       {layout(columns), 3, firstSquare, true}, &error, &drawn));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(drawn, 0);
        QVERIFY(!QFile::exists(pdf));
    }

    void pdfAtTheAskedResolution()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("folha.pdf"));
        QString error;
        int drawn = 0;
        // Four labels from square 1 on a sheet of two columns.
        QVERIFY2(print(QStringLiteral("PDF:203:") + pdf, {layout(2), 4, 1, true}, &error, &drawn), qPrintable(error));
        QCOMPARE(drawn, 4);
        QCOMPARE(platform::TerminalPrinter::instance().printer().logicalDpiX(), 203);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Four labels fill the first sheet of two by two; the job ends on a started, empty page.
        QCOMPARE(file.readAll().count("/Type /Page\n"), 2);
    }
};

QTEST_MAIN(TestSheetPrinter)
#include "tst_sheet_printer.moc"
