#include "InventoryFixture.h"
#include "platform/TerminalPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlField>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

// The reports page from the count page's keys to the printed report.
class TestInventoryReportPage : public QObject {
    Q_OBJECT

    QTemporaryDir m_printed;

    // The directory lives as long as the test object, so every test prints to the same path.
    QString printedPdf() const { return m_printed.filePath(QStringLiteral("impressora.pdf")); }

    // Lot 1 counted on 10/03 (ARROZ 10), lot 2 opened on 11/03 with ARROZ counted 7.
    static void twoLots(InventoryFixture &f)
    {
        f.store.insert(QStringLiteral("SUB_DEPARTAMENTO"), {{"cod_depart", 1}, {"cod_subdepart", 1}, {"DSC_SUBDEPART", "GRAOS"}});
        f.openLotOne(f.open());
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("10"));
        // Lot 2 opens a day later. answerNext(true) answers the question that IniciaContagem
        // raises, and 101 is then counted 7.
        f.now = f.now.addDays(1);
        f.messages.answerNext(true);
        f.screen->IniciaContagem(true);
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("7"));
    }

private slots:
    void initTestCase()
    {
        // The one printer object of the program prints to a PDF file in these tests.
        qputenv("CONSULTA_IMPRESSORA", QByteArray("PDF:300:") + printedPdf().toUtf8());
    }

    void countPageKeysFilterTheComparison()
    {
        InventoryFixture f;
        twoLots(f);
        f.child("edCodigo")->setFocus();
        // R is pressed with focus on the code field of the count page.
        f.pressKey(Qt::Key_R);
        QCOMPARE(f.child<QTabWidget>("pgInventario")->currentIndex(), 4);
        // The latest inventory is chosen, lot 2 of 11/03.
        QCOMPARE(f.child<QComboBox>("cbDataComp")->currentText(), QStringLiteral("11/03/2025 - 2"));
        QCOMPARE(f.child<QComboBox>("cbListar")->currentText(), QStringLiteral("Todos"));
        QVERIFY(f.child<QCheckBox>("chkApenasDiferenca")->isChecked());
        QCOMPARE(f.child<QComboBox>("cbTipoRel")->currentText(), QStringLiteral("Rastreamento"));
        QCOMPARE(f.child<QTabWidget>("pgResultado")->currentIndex(), 1);
        // Grouped by department and sub-department, expanded: ARROZ 10 -> 7, and the two others
        // never counted have no difference.
        auto *view = f.child<QTreeView>("dbgRastreamento");
        const QAbstractItemModel *model = view->model();
        QCOMPARE(model->rowCount(), 1);
        const QModelIndex department = model->index(0, 0);
        QCOMPARE(department.data().toString(), QStringLiteral(" Departamento: MERCEARIA"));
        const QModelIndex sub = model->index(0, 0, department);
        QCOMPARE(sub.data().toString(), QStringLiteral(" Sub-Departamento: GRAOS"));
        QVERIFY(view->isExpanded(department) && view->isExpanded(sub));
        QCOMPARE(model->rowCount(sub), 1);
        QStringList line;
        for (int column = 0; column < model->columnCount(sub); ++column)
            line.append(model->index(0, column, sub).data().toString());
        // The previous count is 10, with no sales, replenishments or withdrawals, so the stock
        // before counting is 10. The current count of 7 gives 7 - 10 = -3.
        QCOMPARE(line, (QStringList{"101", "ARROZ 5KG", "10,000", "0,000", "0,000", "0,000", "10,000", "7,000", "-3,000"}));

        // D unticks "only differences" on this page; C then lists all three on the comparison tab.
        f.pressKey(Qt::Key_D);
        QVERIFY(!f.child<QCheckBox>("chkApenasDiferenca")->isChecked());
        f.pressKey(Qt::Key_C);
        QCOMPARE(f.child<QComboBox>("cbTipoRel")->currentText(), QStringLiteral("Comparativo"));
        const QAbstractItemModel *comparison = f.child<QTreeView>("dbgComparativo")->model();
        // Without the differences filter, the first sub-department group of the comparison holds
        // four rows.
        QCOMPARE(comparison->rowCount(comparison->index(0, 0, comparison->index(0, 0))), 4);
    }

    void printingAskesAndPrintsTheReportOfTheTabShown()
    {
        InventoryFixture f;
        twoLots(f);
        QSqlRecord employee;
        employee.append(QSqlField(QStringLiteral("nome")));
        employee.setValue(0, QStringLiteral("MARIA DA SILVA"));
        f.store.dm().employeeRows().adFun = employee;
        f.pressKey(Qt::Key_C);
        f.messages.clear();
        f.messages.answerNext(false);
        f.pressKey(Qt::Key_I);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Deseja imprimir o Relatório Comparativo?")});
        QVERIFY(!QFile::exists(printedPdf()));
        f.pressKey(Qt::Key_I);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printedPdf(), QStringLiteral("-")});
        // The wait is capped at 30 seconds; a false return fails the test instead of reading
        // partial output.
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        // The expected strings cover the title, the chosen inventory, the grouping, the -3
        // difference, the employee from adFun and the clock time of the fixture.
        for (const char *expected : {"Relatório Comparativo de Inventário", "Data Inventário: 11/03/2025 - 2", "Departamento: 1 - MERCEARIA",
                                     "101 - ARROZ 5KG", "-3,000", "Func: 7 - MARIA DA SILVA", "11/03/2025 09:00:00"})
            QVERIFY2(printed.contains(QString::fromUtf8(expected)), qPrintable(printed));
    }

    void nothingToPrint()
    {
        InventoryFixture f;
        f.open();
        f.pressKey(Qt::Key_F5);
        // The second F5 moves to the stock position sub-page.
        f.pressKey(Qt::Key_F5); // the position sub-page
        // With no department counting stock, the position report has no rows, so printing reports
        // that nothing was found.
        f.store.exec(QStringLiteral("UPDATE DEPARTAMENTO SET CHK_ESTOQUE_LOCAL = 'F'"));
        f.messages.clear();
        f.child<QPushButton>("btImpPosEst")->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Nenhum resultado encontrado.")});
    }
};

QTEST_MAIN(TestInventoryReportPage)
#include "tst_inventory_report_page.moc"
