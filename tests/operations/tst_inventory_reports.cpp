#include "operations/inventory/InventoryPrintedReports.h"
#include "operations/inventory/InventoryReports.h"
#include "support/FixtureStore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSqlField>
#include <QTest>

// A small journal around lot 2, counted on 11/03/2025 (lot 1 on 10/03/2025).
class TestInventoryReports : public QObject {
    Q_OBJECT

    struct Store {
        FixtureStore store;
        InventoryReports reports{store.dm()};

        Store()
        {
            store.insert(QStringLiteral("DEPARTAMENTO"), {{"COD_DEPART", 1}, {"DESCRICAO", "MERCEARIA"}, {"CHK_ESTOQUE_LOCAL", "T"}});
            store.insert(QStringLiteral("DEPARTAMENTO"), {{"COD_DEPART", 2}, {"DESCRICAO", "BEBIDAS"}, {"CHK_ESTOQUE_LOCAL", "T"}});
            store.insert(QStringLiteral("DEPARTAMENTO"), {{"COD_DEPART", 3}, {"DESCRICAO", "BAZAR"}});
            store.insert(QStringLiteral("SUB_DEPARTAMENTO"), {{"cod_depart", 1}, {"cod_subdepart", 1}, {"DSC_SUBDEPART", "GRAOS"}});
            store.insert(QStringLiteral("SUB_DEPARTAMENTO"), {{"cod_depart", 2}, {"cod_subdepart", 1}, {"DSC_SUBDEPART", "SUCOS"}});
            product(101, "ARROZ", 1, 2.5);
            product(102, "FEIJAO", 1, 8);
            product(103, "LENTILHA", 1, 1);
            product(104, "SUCO UVA", 2, 4);
            product(105, "AGUA", 2, 1);
            product(106, "SAL", 1, 1, QVariant());       // CHK_ATIVO NULL
            product(107, "OUTRA LOJA", 1, 1, "T", 2);    // another store
            product(201, "PANELA", 3, 30);               // department not counting
            // ARROZ: counted 10 in lot 1; entries 5 and a cancelled sale 1.5, a withdrawal 2 and
            // a sale 1.5 before its count of 11 in lot 2; an entry after that count.
            move(101, "I", 10, "2025-03-10 08:00:00", 1);
            move(101, "E", 5, "2025-03-10 12:00:00");
            move(101, "S", 2, "2025-03-10 13:00:00");
            move(101, "S", 1.5, "2025-03-10 14:00:00", QVariant(), 2);
            move(101, "E", 1.5, "2025-03-10 14:00:00", QVariant(), 2);
            move(101, "I", 11, "2025-03-11 09:00:00", 2);
            move(101, "E", 100, "2025-03-11 10:00:00");
            // FEIJAO: never counted before lot 2; an entry long ago.
            move(102, "E", 1, "1990-01-01 00:00:00");
            move(102, "I", 3.333, "2025-03-11 09:05:00", 2);
            // LENTILHA: counted 0.1 in lot 1, entry 0.2, counted 0.3 in lot 2: no difference.
            move(103, "I", 0.1, "2025-03-10 08:00:00", 1);
            move(103, "E", 0.2, "2025-03-10 09:00:00");
            move(103, "I", 0.3, "2025-03-11 09:00:00", 2);
            // SUCO UVA: counted 7 in lot 1 only; entries and an exit later.
            move(104, "I", 7, "2025-03-10 08:00:00", 1);
            move(104, "E", 4, "2025-03-10 23:59:59");
            move(104, "S", 1, "2025-03-11 00:00:00");
            // AGUA: counted 0 in lot 1 only.
            move(105, "I", 0, "2025-03-10 08:00:00", 1);
            move(106, "I", 5, "2025-03-10 08:00:00", 1);
            move(107, "I", 5, "2025-03-10 08:00:00", 2);
            move(201, "I", 5, "2025-03-10 08:00:00", 2);
        }

        void product(int code, const char *description, int department, double cost, const QVariant &active = "T", int loja = 1)
        {
            store.insert(QStringLiteral("PRODUTO"), {{"COD_PROD", code}, {"DESCRICAO", description}, {"COD_DEPART", department},
                                                     {"COD_SUBDEPART", 1}, {"VLR_ULTIMO_CUSTO", cost}, {"CHK_ATIVO", active},
                                                     {"COD_LOJA", loja}, {"DATA_ULT_SAIDA", "2025-03-09"}});
        }

        void move(int product, const char *kind, double quantity, const char *moment, const QVariant &lot = {},
                  const QVariant &origin = {})
        {
            store.insert(QStringLiteral("PRODUTO_MOVIMENTACAO_LOCAL"),
                         {{"COD_PROD", product}, {"FLG_TIPO_MOV", kind}, {"QUANTIDADE", quantity}, {"DATA", moment},
                          {"LOTE_INV", lot}, {"ORIGEM_TABELA", origin}});
        }

        // "code:column=value ..." of every row, in the statement's order.
        QStringList comparison(InventoryReports::Listing listing, bool differences, const QStringList &columns)
        {
            QList<QSqlRecord> rows;
            if (!reports.comparison({2, 1, 9999, listing, differences}, rows))
                qFatal("%s", qPrintable(reports.lastError()));
            return describe(rows, columns);
        }

        QStringList position(InventoryReports::StockSign sign, const QDate &day = QDate(2025, 3, 10))
        {
            QList<QSqlRecord> rows;
            if (!reports.position({day, 1, 9999, sign}, rows))
                qFatal("%s", qPrintable(reports.lastError()));
            return describe(rows, {QStringLiteral("TotEstoq")});
        }

        static QStringList describe(const QList<QSqlRecord> &rows, const QStringList &columns)
        {
            QStringList out;
            for (const QSqlRecord &row : rows) {
                QStringList values;
                for (const QString &column : columns)
                    values.append(QString::number(row.value(column).toDouble(), 'f', 3));
                out.append(row.value(QStringLiteral("COD_PROD")).toString() + QLatin1Char(':') + values.join(QLatin1Char(' ')));
            }
            return out;
        }
    };

    // The text of the report's PDF (poppler's pdftotext), page by page.
    static QStringList pdfPages(const reports::Report &report)
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("r.pdf"));
        if (!reports::writePdf(report, pdf))
            qFatal("no pdf");
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!text.waitForFinished(30000))
            qFatal("pdftotext did not finish");
        QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
        pages.removeAll(QString());
        return pages;
    }

    static const inventory_reports::Heading &heading()
    {
        static const inventory_reports::Heading h{QStringLiteral("Data Inventário: 11/03/2025 - 2"),
                                                  QStringLiteral("Func: 7 - MARIA DA SILVA"),
                                                  QDateTime(QDate(2025, 3, 12), QTime(18, 30, 5))};
        return h;
    }

private slots:
    void comparisonFigures()
    {
        Store s;
        const QStringList tracking{"EST_INVENTARIO_ANTERIOR", "SAIDA_VENDA", "ENTRADA_REPOSICAO", "SAIDA_RETIRADA", "EST_ANTES_DIG",
                                   "EST_INVENTARIO_ATUAL", "DIF", "VAL_DIF"};
        // Ordered by department (BEBIDAS before MERCEARIA), sub-department, description.
        QCOMPARE(s.comparison(InventoryReports::Listing::All, false, tracking),
                 (QStringList{"105:0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000",
                              // not counted in lot 2 nor later: empty window, minus the previous count
                              "104:7.000 0.000 0.000 0.000 7.000 0.000 -7.000 -28.000",
                              // 10 + (5 + 1.5 cancelled sale) - (2 + 1.5 sale)
                              "101:10.000 1.500 6.500 2.000 13.000 11.000 -2.000 -5.000",
                              // never counted before: previous count 0, window from 1900
                              "102:0.000 0.000 1.000 0.000 1.000 3.333 2.333 18.660",
                              "103:0.100 0.000 0.200 0.000 0.300 0.300 0.000 0.000",
                              // the comparison does not look at the active flag
                              "106:5.000 0.000 0.000 0.000 5.000 0.000 -5.000 -5.000"}));
        QCOMPARE(s.comparison(InventoryReports::Listing::Counted, false, {}), (QStringList{"101:", "102:", "103:"}));
        QCOMPARE(s.comparison(InventoryReports::Listing::Counted, true, {}), (QStringList{"101:", "102:"}));
        // Not counted, with a difference: those whose previous count is not zero.
        QCOMPARE(s.comparison(InventoryReports::Listing::NotCounted, true, {}), (QStringList{"104:", "106:"}));
        QCOMPARE(s.comparison(InventoryReports::Listing::NotCounted, false, {}), (QStringList{"105:", "104:", "106:"}));
    }

    // The window's bounds and the previous count read apart from the window start.
    void comparisonWindowEdges()
    {
        Store s;
        const QStringList tracking{"EST_INVENTARIO_ANTERIOR", "SAIDA_RETIRADA", "ENTRADA_REPOSICAO", "EST_ANTES_DIG", "DIF"};
        // MILHO: a movement at the previous count's moment is inside, one at the moment of its
        // count in a later lot (the window end) is not.
        s.product(108, "MILHO", 1, 1);
        s.move(108, "I", 10, "2025-03-10 08:00:00", 1);
        s.move(108, "E", 2, "2025-03-10 08:00:00");
        s.move(108, "S", 1, "2025-03-11 10:00:00");
        s.move(108, "E", 5, "2025-03-12 09:00:00");
        s.move(108, "I", 12, "2025-03-12 09:00:00", 3);
        // SOJA: the count entered last (highest ID) is the previous one although it is dated
        // earlier; the window still starts at the latest count.
        s.product(109, "SOJA", 1, 1);
        s.move(109, "I", 3, "2025-03-10 08:00:00", 1);
        s.move(109, "I", 9, "2025-03-09 08:00:00", 0);
        s.move(109, "E", 1, "2025-03-09 12:00:00");
        const QStringList rows = s.comparison(InventoryReports::Listing::NotCounted, false, tracking);
        QVERIFY(rows.contains(QStringLiteral("108:10.000 1.000 2.000 11.000 -11.000")));
        QVERIFY(rows.contains(QStringLiteral("109:9.000 0.000 0.000 9.000 -9.000")));
    }

    void comparisonGroupsAndBounds()
    {
        Store s;
        QList<QSqlRecord> rows;
        QVERIFY(s.reports.comparison({2, 2, 2, InventoryReports::Listing::All, false}, rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first().value(QStringLiteral("DESC_DEPART")).toString(), QStringLiteral("BEBIDAS"));
        QCOMPARE(rows.first().value(QStringLiteral("DESC_SUBDEPART")).toString(), QStringLiteral("SUCOS"));
        QCOMPARE(rows.first().value(QStringLiteral("cod_subDepart")).toInt(), 1);
    }

    void positionOnADay()
    {
        Store s;
        // 10/03: counts of the day included, the entry at 23:59:59 too, the exit at 00:00 of the
        // next day not; SAL (active flag NULL), another store's and a non-counting department's
        // products never.
        QCOMPARE(s.position(InventoryReports::StockSign::All),
                 (QStringList{"105:0.000", "104:11.000", "101:13.000", "102:1.000", "103:0.300"}));
        QCOMPARE(s.position(InventoryReports::StockSign::Zero), QStringList{"105:0.000"});
        QCOMPARE(s.position(InventoryReports::StockSign::Positive).size(), 4);
        // 11/03: the later counts replace; SUCO UVA's exit at midnight counts now.
        QCOMPARE(s.position(InventoryReports::StockSign::All, QDate(2025, 3, 11)),
                 (QStringList{"105:0.000", "104:10.000", "101:111.000", "102:3.333", "103:0.300"}));
        s.move(105, "S", 2, "2025-03-11 10:00:00");
        QCOMPARE(s.position(InventoryReports::StockSign::Negative, QDate(2025, 3, 11)), QStringList{"105:-2.000"});
        // A product without any movement has stock 0.
        s.product(108, "NOVO", 1, 1);
        QVERIFY(s.position(InventoryReports::StockSign::Zero).contains(QStringLiteral("108:0.000")));
    }

    void printedReports()
    {
        Store s;
        QList<QSqlRecord> rows;
        QVERIFY(s.reports.comparison({2, 1, 9999, InventoryReports::Listing::All, false}, rows));
        const QString comparison = pdfPages(inventory_reports::build(inventory_reports::Kind::Comparison, heading(), rows)).join(QString());
        for (const char *expected : {"Relatório Comparativo de Inventário", "Data Inventário: 11/03/2025 - 2", "Pág. 1",
                                     "Departamento: 2 - BEBIDAS", "Sub-Departamento: 1 - SUCOS", "Departamento: 1 - MERCEARIA",
                                     "Sub-Departamento: 1 - GRAOS", "Produto", "Custo", "Inventário", "Antes Dig.", "Diferença",
                                     "Valor Dif.", "101 - ARROZ", "R$ 2,50", "11,000", "13,000", "-2,000", "-R$ 5,00", "3,333",
                                     "R$ 18,66", "12/03/2025 18:30:05", "Func: 7 - MARIA DA SILVA"})
            QVERIFY2(comparison.contains(QString::fromUtf8(expected)), expected);

        const QString tracking = pdfPages(inventory_reports::build(inventory_reports::Kind::Tracking, heading(), rows)).join(QString());
        QVERIFY(tracking.contains(QStringLiteral("Relatório de Rastreamento de Inventário")));
        // The column titles with their signs, in one line.
        QVERIFY2(tracking.contains(QRegularExpression(QStringLiteral(
                     "Inv\\. Anterior\\s+-\\s+Vendas\\s+\\+\\s+Reposição\\s+-\\s+Retiradas\\s+=\\s+Est\\. Apurado\\s+-\\s+"
                     "Inv\\. Atual\\s+=\\s+Diferença"))),
                 qPrintable(tracking.left(800)));
        QVERIFY(tracking.contains(QRegularExpression(QStringLiteral("101 - ARROZ\\s+10,000\\s+1,500\\s+6,500\\s+2,000\\s+13,000\\s+"
                                                                    "11,000\\s+-2,000"))));

        QVERIFY(s.reports.position({QDate(2025, 3, 10), 1, 9999, InventoryReports::StockSign::All}, rows));
        const QString position =
            pdfPages(inventory_reports::build(inventory_reports::Kind::Position,
                                              {QStringLiteral("Data: 10/03/2025"), QString(), heading().printedAt}, rows))
                .join(QString());
        for (const char *expected : {"Relatório de Posição de Estoque", "Data: 10/03/2025", "Estoque Atual", "Última Saída",
                                     "104 - SUCO UVA", "11,000", "09/03/2025"})
            QVERIFY2(position.contains(QString::fromUtf8(expected)), expected);
    }

    // A group that does not fit in the rest of a page starts the next page with its header.
    void aGroupThatDoesNotFitStartsANewPage()
    {
        QList<QSqlRecord> rows;
        for (int i = 0; i < 70; ++i) {
            QSqlRecord row;
            for (const char *name : {"COD_PROD", "DESCRICAO", "TotEstoq", "DATA_ULT_SAIDA", "cod_Depart", "DESC_DEP", "cod_subDepart",
                                     "DESC_SUBDEP"})
                row.append(QSqlField(QLatin1String(name)));
            row.setValue(QStringLiteral("COD_PROD"), 1000 + i);
            row.setValue(QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO %1").arg(i));
            row.setValue(QStringLiteral("TotEstoq"), 1234.5);
            row.setValue(QStringLiteral("cod_Depart"), 1);
            row.setValue(QStringLiteral("DESC_DEP"), QStringLiteral("MERCEARIA"));
            // 40 rows in sub-department 1, then 30 in sub-department 2: the second does not fit.
            row.setValue(QStringLiteral("cod_subDepart"), i < 40 ? 1 : 2);
            row.setValue(QStringLiteral("DESC_SUBDEP"), i < 40 ? QStringLiteral("GRAOS") : QStringLiteral("MASSAS"));
            rows.append(row);
        }
        const QStringList pages =
            pdfPages(inventory_reports::build(inventory_reports::Kind::Position, heading(), rows));
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("1039 - PRODUTO 39")));
        QVERIFY(!pages.at(0).contains(QStringLiteral("MASSAS")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Pág. 2")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Sub-Departamento: 2 - MASSAS")));
        QVERIFY(pages.at(1).indexOf(QStringLiteral("MASSAS")) < pages.at(1).indexOf(QStringLiteral("1040 - PRODUTO 40")));
        QVERIFY(pages.at(1).contains(QStringLiteral("1.234,500")));
    }

    void inventoryList()
    {
        Store s;
        QStringList entries;
        QVERIFY(s.reports.inventories(entries));
        QCOMPARE(entries, (QStringList{"11/03/2025 - 2", "10/03/2025 - 2", "10/03/2025 - 1"}));
    }
};

QTEST_MAIN(TestInventoryReports)
#include "tst_inventory_reports.moc"
