/*
 * Drives the inventory counting screen through InventoryFixture and checks both its widgets and
 * the rows it writes to the store. Each test builds its own fixture and opens a screen for an
 * employee; the default opening records employee 7. Most tests then open lot 1, type codes and
 * quantities, and read back the journal table PRODUTO_MOVIMENTACAO_LOCAL and the lot table
 * PRODUTO_MOVIMENTACAO_LOTE with plain SQL. Message boxes are answered and recorded by f.messages,
 * so a test scripts the next answer and then compares the texts shown. Grids are read through the
 * two helpers below, which return text as displayed rather than raw model data.
 */
#include "InventoryFixture.h"

#include <QLabel>
#include <QTabWidget>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Number of rows the named grid's model holds; the tests use it to see what a list contains after
// each step.
int rows(InventoryFixture &f, const char *grid) { return f.child<QTableView>(grid)->model()->rowCount(); }

// Returns a cell as the grid shows it. The view's delegate formats the raw value with the default
// QLocale, so a stored 12.0 comes back as 12,000 and a timestamp as 10/03/2025 09:10:00 in the
// tests below.
QString cell(InventoryFixture &f, const char *grid, int row, int column)
{
    QTableView *view = f.child<QTableView>(grid);
    const QModelIndex index = view->model()->index(row, column);
    const auto *format = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForIndex(index));
    return format->displayText(index.data(), QLocale());
}

} // namespace

class TestInventoryScreen : public QObject {
    Q_OBJECT

private slots:
    // Removes both journal tables, the IX_VND_ITEM_PENDENTE index and the CHK_ESTOQUE_LOCAL column
    // on DEPARTAMENTO and VND_ITEM. A single opening is then expected to recreate the tables, the
    // three unique indexes and both columns.
    void firstOpeningCreatesTheJournalOnAStoreWithoutIt()
    {
        InventoryFixture f;
        f.store.exec(QStringLiteral("DROP TABLE PRODUTO_MOVIMENTACAO_LOCAL"));
        f.store.exec(QStringLiteral("DROP TABLE PRODUTO_MOVIMENTACAO_LOTE"));
        f.store.exec(QStringLiteral("ALTER TABLE DEPARTAMENTO DROP COLUMN CHK_ESTOQUE_LOCAL"));
        f.store.exec(QStringLiteral("DROP INDEX IX_VND_ITEM_PENDENTE"));
        f.store.exec(QStringLiteral("ALTER TABLE VND_ITEM DROP COLUMN CHK_ESTOQUE_LOCAL"));
        f.open();
        // sqlite_master lists tables and indexes by name, so a count of 1 per name means each
        // object exists exactly once.
        for (const char *name : {"PRODUTO_MOVIMENTACAO_LOCAL", "PRODUTO_MOVIMENTACAO_LOTE", "UX_MOV_LOCAL_CONTAGEM",
                                 "UX_MOV_LOCAL_VENDA", "UX_MOV_LOTE_STATUS"})
            QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(name))).toInt(), 1);
        for (const char *table : {"DEPARTAMENTO", "VND_ITEM"})
            QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name = 'CHK_ESTOQUE_LOCAL'")
                                  .arg(QLatin1String(table)))
                         .toInt(),
                     1);
        // Creating the missing objects must not show any message.
        QVERIFY(f.messages.texts().isEmpty());

        // A second opening leaves the tables and what they hold.
        f.store.exec(QStringLiteral("UPDATE DEPARTAMENTO SET CHK_ESTOQUE_LOCAL = 'T' WHERE COD_DEPART = 1"));
        f.openLotOne(*f.screen);
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("4"));
        // Reopening must neither clear the 4 counted nor move the screen off lot 1.
        f.open();
        QCOMPARE(f.scalar(QStringLiteral("SELECT QUANTIDADE FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE LOTE_INV = 1")).toDouble(), 4.0);
        QCOMPARE(f.screen->loteAtual(), 1);
    }

    // With no lot at all the screen opens locked; N asks to start and opens lot 1.
    void storeWithoutLotOpensLocked()
    {
        InventoryFixture f;
        TFrmInventario &form = f.open();
        // With no lot row the screen starts locked at lot 0. Typing a code then neither fills the
        // description nor writes a count.
        QVERIFY(form.contagemBloqueada());
        QCOMPARE(form.loteAtual(), 0);
        f.type("edCodigo", QStringLiteral("101"));
        QVERIFY(f.child("edDesc")->text().isEmpty());
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL")).toInt(), 0);

        // answerNext scripts the reply to the next question, so it is set before the key that asks
        // it.
        f.messages.answerNext(true);
        f.pressKey(Qt::Key_N);
        QCOMPARE(f.messages.shown().last().text, QStringLiteral("Deseja iniciar a contagem de um novo inventário?"));
        QCOMPARE(f.messages.shown().last().caption, QStringLiteral("Confirmação"));
        QCOMPARE(form.loteAtual(), 1);
        QVERIFY(!form.contagemBloqueada());
        QCOMPARE(f.child("edLote")->text(), QStringLiteral("1"));
        // The three lot columns are joined by SQLite's || operator, giving lot 1, status A and
        // employee 7.
        QCOMPARE(f.scalar(QStringLiteral("SELECT LOTE_INV || FLG_STATUS || COD_FUNC FROM PRODUTO_MOVIMENTACAO_LOTE")).toString(),
                 QStringLiteral("1A7"));

        // N again: the open lot is named; No keeps counting into it.
        f.messages.answerNext(false);
        f.pressKey(Qt::Key_N);
        QCOMPARE(f.messages.shown().last().text,
                 QStringLiteral("O inventário anterior ainda está aberto! Deseja iniciar um novo inventário mesmo assim?"));
        // Answering No leaves lot 1 current and counting open.
        QCOMPARE(form.loteAtual(), 1);
        QVERIFY(!form.contagemBloqueada());

        // A later opening joins the open lot.
        f.open();
        QCOMPARE(f.screen->loteAtual(), 1);
        QVERIFY(!f.screen->contagemBloqueada());
    }

    void countingAProductTwiceKeepsOneRowWithTheLastCount()
    {
        InventoryFixture f;
        // Employee 7 opens lot 1 and counts the barcode of product 101 as 5. Ten minutes (600 s)
        // later employee 8 counts the code 101 as 12 on a new screen.
        f.openLotOne(f.open(7));
        f.enter(QString(), QStringLiteral("7891000100103"), QStringLiteral("5"));
        f.now = f.now.addSecs(600);
        f.open(8);
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("12"));
        // Both entries end up in one row for the product, holding the quantity, employee and time
        // of the last count. 09:10:00 is the fixture's start time, 09:00:00, plus 600 s. LOTE_INV
        // 1 and ORIGEM_TELA DIG_INV_CXA are concatenated without a separator.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL")).toInt(), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT QUANTIDADE || ' ' || COD_FUNC || ' ' || DATA || ' ' || LOTE_INV || ORIGEM_TELA "
                                         "FROM PRODUTO_MOVIMENTACAO_LOCAL"))
                     .toString(),
                 QStringLiteral("12.0 8 2025-03-10 09:10:00 1DIG_INV_CXA"));
        QCOMPARE(rows(f, "dbgContados"), 1);
        QCOMPARE(cell(f, "dbgContados", 0, 3), QStringLiteral("12,000"));
        QCOMPARE(cell(f, "dbgContados", 0, 0), QStringLiteral("10/03/2025 09:10:00"));
        // Products of counting departments still to count: 102 and 123456789.
        QCOMPARE(rows(f, "dbgNaoContados"), 2);
    }

    // Each row gives the text typed in edCodigo, the code the field should end with, the unit and
    // quantity text shown, and the message expected; an empty code means the product is refused. A
    // KG product shows its quantity with three decimals, a UN product as a whole number.
    void productLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("quantityShown");
        QTest::addColumn<QString>("message");
        QTest::newRow("product code") << "101" << "101" << "UN" << "0" << "";
        QTest::newRow("barcode replaced by the code") << "7891000100103" << "101" << "UN" << "0" << "";
        // Nine characters are looked up only as a barcode. Eight characters, even zero-padded, are
        // read as a product code, so 00000102 resolves to 102.
        QTest::newRow("9 characters: barcode only") << "123456789" << "102" << "KG" << "0,000" << "";
        QTest::newRow("8 characters: code") << "00000102" << "102" << "KG" << "0,000" << "";
        // Inactive and unknown products share one message and leave the typed text in the field.
        QTest::newRow("inactive") << "103" << "" << "" << "0,000" << "Produto não encontrado.";
        QTest::newRow("unknown") << "999" << "" << "" << "0,000" << "Produto não encontrado.";
        // A department that is not counting gets its own message and, unlike a missing product,
        // empties the code field.
        QTest::newRow("department not counting") << "201" << "" << "" << "0,000"
                                                 << "Sem permissão para movimentar produtos deste departamento.";
    }

    void productLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        InventoryFixture f;
        f.openLotOne(f.open());
        f.messages.clear();
        f.type("edCodigo", typed);
        QTEST(f.messages.texts().join(QLatin1Char('|')), "message");
        // The expected field text is empty after the department message (it starts with Sem), the
        // typed text after a product is not found, and the resolved code otherwise.
        QCOMPARE(f.child("edCodigo")->text(), code.isEmpty() && !f.messages.texts().isEmpty()
                                                  && f.messages.texts().first().startsWith(QLatin1String("Sem"))
                                                  ? QString()
                                                  : code.isEmpty() ? typed : code);
        QTEST(f.child("edUnid")->text(), "unit");
        QTEST(f.child("edQtde")->text(), "quantityShown");
        QCOMPARE(f.child("edDesc")->text().isEmpty(), code.isEmpty());
        // Only a product that is found moves the focus on to the quantity field.
        QCOMPARE(QApplication::focusWidget() == f.child("edQtde"), !code.isEmpty());
    }

    void quantities_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        // 99999999 is the largest quantity accepted, so 100000000 is refused like a negative
        // value. A refusal writes nothing and shows Quantidade inválida.
        QTest::addColumn<double>("stored"); // -1: refused
        QTest::newRow("zero") << "102" << "0" << 0.0;
        QTest::newRow("largest") << "102" << "99999999" << 99999999.0;
        QTest::newRow("three decimals") << "102" << "1,255" << 1.255;
        QTest::newRow("above the largest") << "102" << "100000000" << -1.0;
        QTest::newRow("negative") << "102" << "-1" << -1.0;
        // For product 101, sold by the unit, the comma is dropped, so 2,5 is stored as 25.
        QTest::newRow("whole units: no separator") << "101" << "2,5" << 25.0;
    }

    void quantities()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        InventoryFixture f;
        f.openLotOne(f.open());
        f.messages.clear();
        f.enter(QString(), code, typed);
        // Reads QUANTIDADE of the only journal row. An invalid QVariant means no row was written
        // and maps to -1 to match the data column.
        const QVariant quantity = f.scalar(QStringLiteral("SELECT QUANTIDADE FROM PRODUTO_MOVIMENTACAO_LOCAL"));
        QCOMPARE(quantity.isValid() ? quantity.toDouble() : -1.0, stored);
        QCOMPARE(f.messages.texts(), stored < 0 ? QStringList{QStringLiteral("Quantidade inválida.")} : QStringList());
        // The fields are emptied and the code field has the focus again.
        QVERIFY(f.child("edCodigo")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.child("edCodigo"));
    }

    // A quantity typed with no product resolved writes nothing and shows no message.
    void enterWithoutProductDoesNothing()
    {
        InventoryFixture f;
        f.openLotOne(f.open());
        f.messages.clear();
        f.type("edQtde", QStringLiteral("5"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL")).toInt(), 0);
        QVERIFY(f.messages.texts().isEmpty());
    }

    void replenishmentsAndWithdrawalsOnlyBetweenCounts()
    {
        InventoryFixture f;
        TFrmInventario &form = f.open();
        // No lot event yet: the lists since the last inventory are empty.
        f.enter(QStringLiteral("Repo"), QStringLiteral("101"), QStringLiteral("3"));
        // Even with no lot event, the replenishment is stored as an entry, FLG_TIPO_MOV E.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE FLG_TIPO_MOV = 'E'")).toInt(), 1);
        QCOMPARE(rows(f, "dbgReposicao"), 0);

        f.openLotOne(form);
        f.now = f.now.addSecs(60);
        f.messages.clear();
        // While lot 1 is open and unlocked, a withdrawal is refused, its fields are emptied and no
        // S row is written.
        f.enter(QStringLiteral("Reti"), QStringLiteral("101"), QStringLiteral("2"));
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Favor finalizar o inventário antes de lançar uma reposição ou retirada!")});
        QVERIFY(f.child("edCodigoReti")->text().isEmpty());
        QVERIFY(f.child("edDescReti")->text().isEmpty());
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE FLG_TIPO_MOV = 'S'")).toInt(), 0);

        // Locked again (another lot chosen): recorded, without lot, and listed after the lot event.
        form.BloqueiaContagem(true);
        f.enter(QStringLiteral("Reti"), QStringLiteral("102"), QStringLiteral("1,5"));
        // The expected text is 1.5, then '-' from ifnull because LOTE_INV is null, then employee
        // 7.
        QCOMPARE(f.scalar(QStringLiteral("SELECT QUANTIDADE || ifnull(LOTE_INV, '-') || COD_FUNC FROM PRODUTO_MOVIMENTACAO_LOCAL "
                                         "WHERE FLG_TIPO_MOV = 'S'"))
                     .toString(),
                 QStringLiteral("1.5-7"));
        // F3 switches to the third page, index 2, where the withdrawal appears with three
        // decimals.
        f.pressKey(Qt::Key_F3);
        QCOMPARE(f.child<QTabWidget>("pgInventario")->currentIndex(), 2);
        QCOMPARE(rows(f, "dbgRetirada"), 1);
        QCOMPARE(cell(f, "dbgRetirada", 0, 3), QStringLiteral("1,500"));
    }

    void lotFieldAcceptsOnlyALotOfThisEmployeeToday()
    {
        InventoryFixture f;
        // Employee 7 counts 101 into lot 1; employee 8 then opens the next lot, 2, and counts 102
        // into it.
        f.openLotOne(f.open(7));
        f.enter(QString(), QStringLiteral("101"), QStringLiteral("4"));
        // Lot 2 by another employee.
        f.openLotOne(f.open(8));
        QCOMPARE(f.screen->loteAtual(), 2);
        f.enter(QString(), QStringLiteral("102"), QStringLiteral("1"));

        // Reopening as employee 7 starts on the newest lot, 2.
        TFrmInventario &form = f.open(7);
        QCOMPARE(form.loteAtual(), 2);
        f.messages.clear();
        // The leading backspace erases the 2 shown before 3 is typed. An unknown lot is refused,
        // and both the field and the current lot go back to 2.
        f.type("edLote", QStringLiteral("\b3"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Lote inválido.")});
        QCOMPARE(f.child("edLote")->text(), QStringLiteral("2"));
        QCOMPARE(form.loteAtual(), 2);

        f.messages.clear();
        f.child("edLote")->setText(QString());
        // Lot 1 belongs to this employee and is accepted. Choosing it locks counting, and the
        // counted grid shows lot 1's row for 101.
        f.type("edLote", QStringLiteral("1"));
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(form.loteAtual(), 1);
        QVERIFY(form.contagemBloqueada());
        QCOMPARE(rows(f, "dbgContados"), 1);
        QCOMPARE(cell(f, "dbgContados", 0, 1), QStringLiteral("101"));
    }

    void keysChangePagesAndFiltersCharacters()
    {
        InventoryFixture f;
        f.openLotOne(f.open());
        auto *pages = f.child<QTabWidget>("pgInventario");
        QStringList captions;
        for (int i = 0; i < pages->count(); ++i)
            captions.append(pages->tabText(i));
        QCOMPARE(captions, (QStringList{"Digitação (F1)", "Reposição (F2)", "Retirada (F3)", "Manutenção (F4)", "Relatório (F5)",
                                        "Config. (F6)"}));
        // With the focus in edCodigo on the counting page, F1 switches the inner pgContagem tabs
        // to index 1 instead of changing the outer page.
        f.child("edCodigo")->setFocus();
        f.pressKey(Qt::Key_F1);
        QCOMPARE(f.child<QTabWidget>("pgContagem")->currentIndex(), 1);
        f.pressKey(Qt::Key_F2);
        QCOMPARE(pages->currentIndex(), 1);
        f.pressKey(Qt::Key_F6);
        QCOMPARE(pages->currentIndex(), 5);
        // Coming back to page 0 from another page, F1 changes only the outer page, and pgContagem
        // keeps index 1.
        f.pressKey(Qt::Key_F1);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(f.child<QTabWidget>("pgContagem")->currentIndex(), 1);
        // Letters and the dot are filtered out, while digits and the comma are kept.
        f.type("edCodigo", QStringLiteral("1a2.b,"), false);
        QCOMPARE(f.child("edCodigo")->text(), QStringLiteral("12,"));
    }
};

// QTEST_MAIN supplies main with the QApplication these widget tests need. The .moc include
// compiles the meta-object code of this Q_OBJECT class, which is declared in a .cpp.
QTEST_MAIN(TestInventoryScreen)
#include "tst_inventory_screen.moc"
