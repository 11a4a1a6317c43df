/*
 * Tests the maintenance page (movement journal, opened with F4) and the configuration page
 * (departments, opened with F6). A one-field employee record decides whether the user may change
 * anything. The journal helper seeds four movements, and the filter helper drives the day and
 * operation combos before clicking the filter button. The checks read both the view's model and
 * the database.
 */
#include "InventoryFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QSqlField>
#include <QTabWidget>
#include <QTableView>

// The maintenance and configuration pages, with and without the permission to change.
class TestInventoryMaintenance : public QObject {
    Q_OBJECT

    static void allowChanges(InventoryFixture &f, bool allowed)
    {
        // The permission is a record with only CHK_EXCLUIR_NOTA, holding 'T' to allow changes and
        // 'F' to forbid them, stored as the fixture's adSenha row.
        QSqlRecord senha;
        senha.append(QSqlField(QStringLiteral("CHK_EXCLUIR_NOTA")));
        senha.setValue(0, allowed ? QStringLiteral("T") : QStringLiteral("F"));
        f.store.dm().employeeRows().adSenha = senha;
    }

    // Screen rows of 10/03 (a count of lot 1, a replenishment, a withdrawal) and a sale of 09/03.
    static void journal(InventoryFixture &f)
    {
        // Every movement is by employee 7. Only the typed count carries a lot, and the other rows
        // pass an empty QVariant for LOTE_INV.
        const auto move = [&](int product, const char *kind, double quantity, const char *moment, const char *origin, QVariant lot) {
            f.store.insert(QStringLiteral("PRODUTO_MOVIMENTACAO_LOCAL"),
                           {{"COD_PROD", product}, {"FLG_TIPO_MOV", kind}, {"QUANTIDADE", quantity}, {"DATA", moment},
                            {"ORIGEM_TELA", origin}, {"COD_FUNC", 7}, {"LOTE_INV", lot}});
        };
        move(101, "I", 4, "2025-03-10 08:00:00", "DIG_INV_CXA", 1);
        move(102, "E", 2.5, "2025-03-10 08:30:00", "DIG_INV_CXA", {});
        move(101, "S", 1, "2025-03-10 08:45:00", "DIG_INV_CXA", {});
        // A different ORIGEM_TELA, so it adds 09/03 to the day list but never shows in this
        // screen's listing.
        move(101, "S", 3, "2025-03-09 17:00:00", "CXA_VENDA", {});
    }

    static QStringList listed(InventoryFixture &f)
    {
        QStringList out;
        const QAbstractItemModel *model = f.child<QTableView>("dbgMovimentos")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row, 1).data().toString() + QLatin1Char(' ') + model->index(row, 4).data().toString());
        return out;
    }

    static void filterDay(InventoryFixture &f, const QString &day, int operation = 0)
    {
        f.child<QComboBox>("cbDataFiltro")->setCurrentText(day);
        // Index 0 lists every operation, and index 2 lists only replenishments, as the expected
        // lists below show.
        f.child<QComboBox>("cbOperacao")->setCurrentIndex(operation);
        f.child<QPushButton>("btFiltrar")->click();
    }

private slots:
    void movementsOfThisScreenOnADay()
    {
        InventoryFixture f;
        journal(f);
        f.open();
        f.pressKey(Qt::Key_F4);
        auto *days = f.child<QComboBox>("cbDataFiltro");
        // The two days come from all four rows, listed with the newest day first.
        QCOMPARE(days->count(), 2);
        QCOMPARE(days->itemText(0), QStringLiteral("10/03/2025"));
        filterDay(f, QStringLiteral("10/03/2025"));
        // Rows come newest first: 08:45 withdrawal, 08:30 replenishment, 08:00 count.
        QCOMPARE(listed(f), (QStringList{"101 Retirada", "102 Reposição", "101 Digitação"}));
        filterDay(f, QStringLiteral("10/03/2025"), 2);
        QCOMPARE(listed(f), QStringList{"102 Reposição"});
        // A day in the list only because of a sale lists nothing.
        filterDay(f, QStringLiteral("09/03/2025"));
        QVERIFY(listed(f).isEmpty());
        // Barcode, then the product range (F4 on this page switches).
        f.child("edCodBarras")->setText(QStringLiteral("123456789"));
        filterDay(f, QStringLiteral("10/03/2025"));
        // The barcode 123456789 selects product 102, so only its replenishment remains.
        QCOMPARE(listed(f), QStringList{"102 Reposição"});
        f.pressKey(Qt::Key_F4);
        f.child("edProdIni")->setText(QStringLiteral("101"));
        f.child("edProdFin")->setText(QStringLiteral("101"));
        filterDay(f, QStringLiteral("10/03/2025"));
        QCOMPARE(listed(f), (QStringList{"101 Retirada", "101 Digitação"}));
        // Switching to the product range clears the barcode, so the two filters never apply
        // together.
        QVERIFY(f.child("edCodBarras")->text().isEmpty());
    }

    void correctingAQuantity_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("editorAgain");
        QTest::newRow("zero") << true << "0" << 0.0 << "" << false;
        QTest::newRow("decimals") << true << "1,25" << 1.25 << "" << false;
        // A negative value is refused with a message, the stored 2.5 is kept, and the editor
        // reopens.
        QTest::newRow("negative") << true << "-1" << 2.5 << "Quantidade inválida!" << true;
        // Without permission the editor still opens through edit(), but the typed 9 is not stored
        // and no message is shown.
        QTest::newRow("not allowed") << false << "9" << 2.5 << "" << false;
    }

    void correctingAQuantity()
    {
        QFETCH(bool, allowed);
        QFETCH(QString, typed);
        InventoryFixture f;
        journal(f);
        allowChanges(f, allowed);
        f.open();
        f.pressKey(Qt::Key_F4);
        filterDay(f, QStringLiteral("10/03/2025"), 2);
        auto *view = f.child<QTableView>("dbgMovimentos");
        // Edit triggers are off exactly when changes are not allowed.
        QCOMPARE(view->editTriggers() == QAbstractItemView::NoEditTriggers, !allowed);
        // The replenishment filter leaves one row (product 102), and column 3 is its quantity.
        const QModelIndex quantity = view->model()->index(0, 3);
        view->setCurrentIndex(quantity);
        view->edit(quantity);
        auto *editor = view->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor's value queued
        QTEST(f.scalar(QStringLiteral("SELECT QUANTIDADE FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE COD_PROD = 102")).toDouble(), "stored");
        QTEST(f.messages.texts().join(QString()), "message");
        // A refused value comes back in its editor, to be corrected.
        QFETCH(bool, editorAgain);
        const auto editorOpen = [&] {
            // Editors that have closed are only deleted on DeferredDelete, so the posted deletions
            // are flushed before the remaining line edits are counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !view->findChildren<QLineEdit *>().isEmpty();
        };
        if (editorAgain) {
            // The editor reopens through queued events, so the check polls instead of testing
            // once.
            QTRY_VERIFY(editorOpen());
            QCOMPARE(view->currentIndex(), quantity);
            QCOMPARE(view->findChild<QLineEdit *>()->text(), typed);
        } else {
            QCoreApplication::processEvents();
            QVERIFY(!editorOpen());
        }
        // The other rows keep their quantities, dates and employees.
        QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(QUANTIDADE || COD_FUNC || DATA) FROM "
                                         "(SELECT * FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE COD_PROD = 101 ORDER BY ID)"))
                     .toString(),
                 QStringLiteral("4.072025-03-10 08:00:00,1.072025-03-10 08:45:00,3.072025-03-09 17:00:00"));
    }

    void departmentsChangeOnlyWithPermission()
    {
        for (const bool allowed : {false, true}) {
            InventoryFixture f;
            allowChanges(f, allowed);
            f.open();
            f.pressKey(Qt::Key_F6);
            QCOMPARE(f.child<QPushButton>("btMarcarTodos")->isEnabled(), allowed);
            f.pressKey(Qt::Key_M);
            // The fixture's two departments start as 'T' and NULL (shown '-'). M marks both 'T'
            // and L clears both to 'F', but only with permission.
            QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(ifnull(CHK_ESTOQUE_LOCAL, '-'), '') FROM DEPARTAMENTO")).toString(),
                     allowed ? QStringLiteral("TT") : QStringLiteral("T-"));
            f.pressKey(Qt::Key_L);
            QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(ifnull(CHK_ESTOQUE_LOCAL, '-'), '') FROM DEPARTAMENTO")).toString(),
                     allowed ? QStringLiteral("FF") : QStringLiteral("T-"));
            // The tick box of a department: by mouse only when allowed, and posted at once.
            auto *model = qobject_cast<QStandardItemModel *>(f.child<QTableView>("dbgDepartamentos")->model());
            QStandardItem *tick = model->item(0, 2);
            QCOMPARE(bool(tick->flags() & Qt::ItemIsUserCheckable), allowed);
            if (allowed) {
                // After L, department 1 holds 'F', so reading 'T' right after the tick proves the
                // check is written straight to the table.
                tick->setCheckState(Qt::Checked);
                QCOMPARE(f.scalar(QStringLiteral("SELECT CHK_ESTOQUE_LOCAL FROM DEPARTAMENTO WHERE COD_DEPART = 1")).toString(),
                         QStringLiteral("T"));
            }
        }
    }
};

QTEST_MAIN(TestInventoryMaintenance)
#include "tst_inventory_maintenance.moc"
