/*
 * Drives the withdrawal screen (TfrmRetiradaProduto) and the supplier exchange screen
 * (TfrmEstTrocaForn) through their widgets, found by object name, as a user or barcode reader
 * would. It checks the rows they write to the fixture's SQL store and the messages recorded by
 * m_messages. init builds a fresh LabelFixture before every test, with one configuration row,
 * three products and stock for two of them, and cleanup tears it down again, so no test sees
 * another's rows. Each test opens a screen through show(), which waits until the code field has
 * the focus. enterCode, history, rows, withdrawals and exchanges then feed input in and read
 * results back as plain strings that are compared exactly.
 */
#include "labels/LabelFixture.h"
#include "operations/exchange/TfrmEstTrocaForn.h"
#include "operations/withdrawal/TfrmRetiradaProduto.h"
#include "support/RecordingMessages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Employee code handed to each screen. history() is expected to list only this employee's rows,
// and the Senha permission row is keyed on it.
constexpr int kEmployee = 7;
// Midnight stamp of the test day in the store's text form. Saved rows are expected to carry it in
// DATA or DATA_LANCAMENTO, and rows from the day before are expected to stay out of the history
// grid.
const QString kToday = QStringLiteral("2024-05-10 00:00:00");

} // namespace

class TestEntryScreens : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. It sets store 1 and a configuration with CHK_RET_SEM_CONSULTA = F,
    // so withdrawals check stock. It adds three products whose values the tests trace: 123 at
    // 10,00 per KG with a last cost of 6,5, 200 at 20,00 with no stock, and 129 with a packaging
    // barcode.
    void init()
    {
        m_fixture = std::make_unique<LabelFixture>();
        m_fixture->settings.CodLoja = 1;
        m_fixture->store.insert(QStringLiteral("CONFIGURACAO"), {{QStringLiteral("ID"), 1},
                                                                  {QStringLiteral("CHK_RET_SEM_CONSULTA"), QStringLiteral("F")},
                                                                  {QStringLiteral("COD_BAL"), 4}});
        m_fixture->product(123, QStringLiteral("7891234567895"), QStringLiteral("QUEIJO MUSSARELA KG"), 10.0, QStringLiteral("KG"),
                           {{QStringLiteral("VLR_ULTIMO_CUSTO"), 6.5}});
        m_fixture->product(200, QStringLiteral("7890000000208"), QStringLiteral("FARINHA DE TRIGO 5KG"), 20.0);
        // Scanning 1789123456789 is expected to record 12 units of product 129 on both screens,
        // taken from VLR_FATOR_CONV_COMPRA.
        m_fixture->product(129, QStringLiteral("7890000000130"), QStringLiteral("REFRIGERANTE LATA"), 3.0, QStringLiteral("UN"),
                           {{QStringLiteral("BARRAS_EMBALAGEM"), QStringLiteral("1789123456789")},
                            {QStringLiteral("VLR_FATOR_CONV_COMPRA"), 12}});
        // Product 123 gets 5 in stock and 129 gets 48. Product 200 gets none, which is the case
        // stockCheck refuses.
        stock(123, 5);
        stock(129, 48);
        m_messages = std::make_unique<RecordingMessages>();
    }

    // Resets in reverse order of creation, so the screen, built on the fixture's context, is
    // destroyed before that context.
    void cleanup()
    {
        m_screen.reset();
        m_messages.reset();
        m_fixture.reset();
    }

    // A typed code is not saved on Enter. The screen fills in the description and moves to the
    // quantity, and only Enter there saves. The quantity is typed with a decimal comma, 2,5, and
    // stored as 2.5.
    void typedCodeAndQuantityRecordAWithdrawal()
    {
        openWithdrawal();
        // A new screen starts ready for entry, with Save enabled and New disabled.
        QVERIFY(action("btSalvar")->isEnabled() && !action("btNovo")->isEnabled());
        enterCode(QStringLiteral("123"));
        QTRY_COMPARE(QApplication::focusWidget(), field("EditQuantidade"));
        QCOMPARE(field("dbDescricao")->text(), QStringLiteral("QUEIJO MUSSARELA KG"));
        QTest::keyClicks(field("EditQuantidade"), QStringLiteral("2,5"));
        QTest::keyClick(field("EditQuantidade"), Qt::Key_Return);

        // Columns in withdrawals() order: store 1, employee 7, product 123, quantity 2.5, the
        // day's stamp, CHK_LIBERADO F and no production product. The history line shows F as
        // Aguardando, the quantity with a comma and the date as day/month/year.
        QCOMPARE(withdrawals(), QStringList{QStringLiteral("1 7 123 2.5 %1 F NULL").arg(kToday)});
        QCOMPARE(history(), QStringList{QStringLiteral("123|QUEIJO MUSSARELA KG|2,5|10/05/2024|Aguardando")});
        // The next withdrawal is waiting for its code.
        QCOMPARE(QApplication::focusWidget(), field("dbProduto"));
        QCOMPARE(field("dbProduto")->text(), QString());
        QVERIFY(m_messages->texts().isEmpty());
    }

    // A scanned code is saved with no quantity step. A plain barcode counts as 1. On a withdrawal
    // the scale label 12,50 is divided by product 123's price of 10,00, giving 1,25, but on an
    // exchange it is kept as 12,5. A packaging code counts as its factor, 12.
    void scannedCodesAreSavedAtOnce_data()
    {
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("product");
        QTest::addColumn<double>("quantity");
        QTest::newRow("withdrawal, barcode") << false << "7891234567895" << 123 << 1.0;
        QTest::newRow("withdrawal, scale label 12,50 at 10,00") << false << "2012300012501" << 123 << 1.25;
        QTest::newRow("withdrawal, packaging of 12") << false << "1789123456789" << 129 << 12.0;
        QTest::newRow("exchange, scale label 12,50") << true << "2012300012501" << 123 << 12.5;
        QTest::newRow("exchange, packaging of 12") << true << "1789123456789" << 129 << 12.0;
    }

    void scannedCodesAreSavedAtOnce()
    {
        QFETCH(bool, exchange);
        QFETCH(QString, code);
        QFETCH(int, product);
        QFETCH(double, quantity);
        exchange ? openExchange() : openWithdrawal();
        enterCode(code);
        const QString table = exchange ? QStringLiteral("EST_TROCA_FORNECEDOR") : QStringLiteral("TRANSF_PROD_RETIRADO");
        const QString column = exchange ? QStringLiteral("QTDE_TROCADA") : QStringLiteral("QTDE_PRODUTO");
        // QString::arg(double) drops trailing zeros, so the expected lines read as 123 1, 123 1.25
        // or 129 12, matching how rows() prints the stored values.
        QTRY_COMPARE(rows(QStringLiteral("SELECT COD_PROD, %1 FROM %2").arg(column, table)),
                     QStringList{QStringLiteral("%1 %2").arg(product).arg(quantity)});
        QTRY_COMPARE(QApplication::focusWidget(), field("dbProduto"));
        QCOMPARE(field("dbProduto")->text(), QString());
        // After an immediate save the screen is back in the entering state, not Saved.
        QCOMPARE(m_screen->state(), ProductEntryScreen::EntryState::Entering);
        QVERIFY(m_messages->texts().isEmpty());
    }

    // CHK_RET_SEM_CONSULTA = F turns the check on. The check only refuses a product with no stock:
    // product 200 is refused, while 123, with 5 in stock, still saves a withdrawal of 100.
    void stockCheck_data()
    {
        QTest::addColumn<QString>("withoutCheck");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("saved");
        QTest::newRow("no stock, checked") << "F" << 200 << "1" << false;
        QTest::newRow("no stock, configuration without check") << "T" << 200 << "1" << true;
        QTest::newRow("stock 5, asking for 100") << "F" << 123 << "100" << true;
    }

    void stockCheck()
    {
        QFETCH(QString, withoutCheck);
        QFETCH(int, product);
        QFETCH(QString, quantity);
        QFETCH(bool, saved);
        // Set before the screen opens, so the flag is already in the store whenever the screen
        // reads it.
        m_fixture->store.exec(QStringLiteral("UPDATE CONFIGURACAO SET CHK_RET_SEM_CONSULTA = :flag"), {{QStringLiteral("flag"), withoutCheck}});
        openWithdrawal();
        enterCode(QString::number(product));
        QTRY_COMPARE(QApplication::focusWidget(), field("EditQuantidade"));
        QTest::keyClicks(field("EditQuantidade"), quantity);
        QTest::keyClick(field("EditQuantidade"), Qt::Key_Return);
        QCOMPARE(withdrawals().size(), saved ? 1 : 0);
        QCOMPARE(m_messages->texts(),
                 saved ? QStringList{}
                       : QStringList{QStringLiteral("O Produto 200-FARINHA DE TRIGO 5KG não possue estoque suficiente para a realizar a retirada.")});
        // A refused entry stays on the screen as it was.
        if (!saved)
            QCOMPARE(field("dbProduto")->text(), QStringLiteral("200"));
    }

    // Products are linked in TRANSF_PROD_PRODUCAO: 129 has one link, 900, and 123 has two, 900 and
    // 901. The production product is saved in COD_PRODUCAO.
    void linkedProductionProducts()
    {
        const auto link = [this](int product, int production) {
            m_fixture->store.insert(QStringLiteral("TRANSF_PROD_PRODUCAO"),
                                    {{QStringLiteral("COD_PROD"), product}, {QStringLiteral("COD_PROD_PRODUCAO"), production}});
        };
        m_fixture->product(900, QStringLiteral("7890000009003"), QStringLiteral("PIZZA MUSSARELA"), 30.0);
        m_fixture->product(901, QStringLiteral("7890000009010"), QStringLiteral("LASANHA"), 25.0);
        link(123, 900);
        link(123, 901);
        link(129, 900);
        openWithdrawal();
        auto *list = m_screen->findChild<QComboBox *>(QStringLiteral("cbProVinc"));

        // One linked product is named without asking.
        enterCode(QStringLiteral("1789123456789"));
        QTRY_COMPARE(withdrawals().size(), 1);
        QVERIFY(withdrawals().constFirst().endsWith(QStringLiteral(" 900")));

        // Two: a scan waits for the choice, with the focus on the list.
        enterCode(QStringLiteral("7891234567895"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        QVERIFY(list->isEnabled());
        QCOMPARE(list->count(), 2);
        QCOMPARE(withdrawals().size(), 1);
        list->setCurrentIndex(1);
        // QComboBox::setCurrentIndex does not emit activated, so the signal is sent by hand, as a
        // user's pick would send it.
        emit list->activated(1);
        // Return on the list saves the waiting scan: quantity 1 of product 123 with production
        // product 901, the second item in the list.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(withdrawals().size(), 2);
        QVERIFY(withdrawals().constLast().startsWith(QStringLiteral("1 7 123 1 ")));
        QVERIFY(withdrawals().constLast().endsWith(QStringLiteral(" 901")));
        QCOMPARE(QApplication::focusWidget(), field("dbProduto"));
        // Once the entry is saved, the list is disabled again until another product with several
        // links is scanned.
        QVERIFY(!list->isEnabled());
    }

    // Four withdrawals of product 123 and three exchanges of product 200 differ in employee, date
    // and release flag. Only this employee's rows from today are expected on each screen. A null
    // CHK_LIBERADO reads Aguardando and T reads Liberado, while employee 8's row and yesterday's
    // row are left out. The exchange history has no status column.
    void historyShowsThisEmployeesEntriesOfToday()
    {
        const auto withdrawal = [this](int employee, const QString &date, const QVariant &released) {
            m_fixture->store.insert(QStringLiteral("TRANSF_PROD_RETIRADO"),
                                    {{QStringLiteral("COD_LOJA"), 1}, {QStringLiteral("COD_FUNC"), employee},
                                     {QStringLiteral("COD_PROD"), 123}, {QStringLiteral("QTDE_PRODUTO"), 1.5},
                                     {QStringLiteral("DATA"), date}, {QStringLiteral("CHK_LIBERADO"), released}});
        };
        withdrawal(kEmployee, kToday, QVariant());
        withdrawal(kEmployee, kToday, QStringLiteral("T"));
        withdrawal(8, kToday, QStringLiteral("F"));
        withdrawal(kEmployee, QStringLiteral("2024-05-09 00:00:00"), QStringLiteral("F"));
        const auto exchange = [this](int employee, const QString &date) {
            m_fixture->store.insert(QStringLiteral("EST_TROCA_FORNECEDOR"),
                                    {{QStringLiteral("COD_LOJA"), 1}, {QStringLiteral("COD_FUNC"), employee},
                                     {QStringLiteral("COD_PROD"), 200}, {QStringLiteral("QTDE_TROCADA"), 3},
                                     {QStringLiteral("DATA_LANCAMENTO"), date}});
        };
        exchange(kEmployee, kToday);
        exchange(8, kToday);
        exchange(kEmployee, QStringLiteral("2024-05-09 00:00:00"));

        openWithdrawal();
        QCOMPARE(history(), (QStringList{QStringLiteral("123|QUEIJO MUSSARELA KG|1,5|10/05/2024|Aguardando"),
                                         QStringLiteral("123|QUEIJO MUSSARELA KG|1,5|10/05/2024|Liberado")}));
        // Opening the exchange screen replaces the withdrawal screen, which show() destroys.
        openExchange();
        QCOMPARE(history(), QStringList{QStringLiteral("200|FARINHA DE TRIGO 5KG|3|10/05/2024")});
    }

    // Deleting needs CHK_EXCLUIR_REGISTROS = T in the employee's Senha row. Without it, whether
    // through F or no row at all, the notice is shown and the answer is never used. With it, the
    // answer to the confirmation decides.
    void deletingNeedsThePermission_data()
    {
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("withdrawal, no permission") << false << "F" << true << false;
        QTest::newRow("withdrawal, permission, No") << false << "T" << false << false;
        QTest::newRow("withdrawal, permission, Yes") << false << "T" << true << true;
        QTest::newRow("exchange, no permission row") << true << "" << true << false;
        QTest::newRow("exchange, permission, Yes") << true << "T" << true << true;
    }

    void deletingNeedsThePermission()
    {
        QFETCH(bool, exchange);
        QFETCH(QString, permission);
        QFETCH(bool, answer);
        QFETCH(bool, deleted);
        if (!permission.isEmpty())
            m_fixture->store.insert(QStringLiteral("Senha"), {{QStringLiteral("flg_origem"), QStringLiteral("F")},
                                                              {QStringLiteral("Codigo"), kEmployee},
                                                              {QStringLiteral("COD_LOJA"), 1},
                                                              {QStringLiteral("CHK_EXCLUIR_REGISTROS"), permission}});
        // Turns the stock check off so product 200, which has no stock, can be saved as a
        // withdrawal too.
        m_fixture->store.exec(QStringLiteral("UPDATE CONFIGURACAO SET CHK_RET_SEM_CONSULTA = 'T'"));
        exchange ? openExchange() : openWithdrawal();
        // The barcode of product 200 is saved at once with quantity 1, giving one history line to
        // click.
        enterCode(QStringLiteral("7890000000208"));
        QTRY_COMPARE(history().size(), 1);

        // Clicking a history line loads that saved entry back into the fields and puts the screen
        // in the Saved state, which is what makes Delete act on it.
        clickHistoryRow(0);
        QCOMPARE(m_screen->state(), ProductEntryScreen::EntryState::Saved);
        QCOMPARE(field("dbProduto")->text(), QStringLiteral("200"));
        QCOMPARE(field("dbDescricao")->text(), QStringLiteral("FARINHA DE TRIGO 5KG"));
        QCOMPARE(field("EditQuantidade")->text(), QStringLiteral("1"));
        // Queues the reply to the next question, if the screen asks one.
        m_messages->answerNext(answer);
        action("btDeletar")->trigger();

        const QString table = exchange ? QStringLiteral("EST_TROCA_FORNECEDOR") : QStringLiteral("TRANSF_PROD_RETIRADO");
        QCOMPARE(rows(QStringLiteral("SELECT COD_PROD FROM %1").arg(table)), deleted ? QStringList{} : QStringList{"200"});
        QCOMPARE(history().size(), deleted ? 0 : 1);
        QCOMPARE(m_messages->texts(), permission == QStringLiteral("T")
                                          ? QStringList{QStringLiteral("Atenção!\nDeseja realmente deletar o registro?")}
                                          : QStringList{QStringLiteral("Você não tem permissão para exluir registros!")});
        // The fields are cleared whether or not the row was deleted.
        QCOMPARE(field("dbProduto")->text(), QString());
    }

    // Saving with an empty quantity. The exchange screen with nothing entered does nothing at all,
    // while every other case reports an invalid quantity.
    void savingWithoutQuantityOrProduct_data()
    {
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("exchange, nothing: nothing happens") << true << "" << QStringList{};
        QTest::newRow("exchange, product, no quantity") << true << "123" << QStringList{"Quantidade inválida"};
        QTest::newRow("withdrawal, nothing") << false << "" << QStringList{"Quantidade inválida"};
        QTest::newRow("withdrawal, product, no quantity") << false << "123" << QStringList{"Quantidade inválida"};
    }

    void savingWithoutQuantityOrProduct()
    {
        QFETCH(bool, exchange);
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        exchange ? openExchange() : openWithdrawal();
        if (!code.isEmpty()) {
            enterCode(code);
            // A typed code waits for the quantity, so the description showing up is the sign that
            // the lookup finished.
            QTRY_COMPARE(field("dbDescricao")->text(), QStringLiteral("QUEIJO MUSSARELA KG"));
        }
        action("btSalvar")->trigger();
        QCOMPARE(m_messages->texts(), messages);
        QCOMPARE(m_screen->state(), ProductEntryScreen::EntryState::Entering);

        // A quantity with no product.
        m_messages->clear();
        // Cancel then New gives an empty entry. A quantity of 3 with no product must be refused
        // with the product message and leave both tables empty.
        action("btCancelar")->trigger();
        action("btNovo")->trigger();
        QTest::keyClicks(field("EditQuantidade"), QStringLiteral("3"));
        action("btSalvar")->trigger();
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Produto não encontrado!")});
        // UNION ALL returns one count per table, so the result is two lines.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM TRANSF_PROD_RETIRADO UNION ALL SELECT COUNT(*) FROM EST_TROCA_FORNECEDOR")),
                 (QStringList{"0", "0"}));
    }

    // A code that matches no product, including text with quote characters, shows the not-found
    // notice with the code upper-cased. It leaves the product table and the withdrawals untouched.
    void unknownAndHostileCodesFindNothing()
    {
        openWithdrawal();
        for (const QString &typed : {QStringLiteral("999"), QStringLiteral("'"), QStringLiteral("';DELETE FROM")}) {
            m_messages->clear();
            // The previous code stays in the field after the notice, so it is selected first and
            // the typed text replaces it.
            field("dbProduto")->selectAll();
            enterCode(typed);
            QTRY_COMPARE(m_messages->texts(), QStringList{QStringLiteral("Informação.!\nNenhum registro encontrado com [ %1 ]").arg(typed.toUpper())});
            QTRY_COMPARE(QApplication::focusWidget(), field("dbProduto"));
            QCOMPARE(field("dbDescricao")->text(), QString());
        }
        // All three products from init are still there.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM PRODUTO")), QStringList{"3"});
        QVERIFY(withdrawals().isEmpty());
    }

    // The exchange is expected to stamp the supplier of the product's latest stock entry. For
    // product 123, entries 12 and 11 share the latest day, and entry 12, supplier 503, is
    // expected. Entry 13 is newer but holds only product 129. Product 200 has no entry, so
    // COD_FORN stays NULL, and with no VLR_ULTIMO_CUSTO its cost is 0.
    void exchangeStampsSupplierPriceAndCost()
    {
        const auto entry = [this](int entrada, int supplier, const char *date, int product) {
            m_fixture->store.insert(QStringLiteral("ENTRADA_ESTOQUE"), {{QStringLiteral("COD_ENTRADA"), entrada},
                                                                        {QStringLiteral("COD_FORN"), supplier},
                                                                        {QStringLiteral("DATA_ENTRADA"), QLatin1String(date)}});
            m_fixture->store.insert(QStringLiteral("items_entrada"), {{QStringLiteral("COD_ENTRADA"), entrada},
                                                                      {QStringLiteral("cod_prod"), product},
                                                                      {QStringLiteral("COD_LOJA"), 1}});
        };
        entry(10, 501, "2024-05-08", 123);
        entry(12, 503, "2024-05-09", 123);
        entry(11, 502, "2024-05-09", 123);
        entry(13, 504, "2024-05-10", 129); // the same supplier of another product
        openExchange();
        enterCode(QStringLiteral("7891234567895"));
        enterCode(QStringLiteral("7890000000208"));
        QTRY_COMPARE(exchanges().size(), 2);
        // Price and cost are changed after saving. The rows still hold 10 and 6.5, or 20 and 0,
        // which shows the values were copied at save time.
        m_fixture->store.exec(QStringLiteral("UPDATE PRODUTO SET VLR_PRECO = 99, VLR_ULTIMO_CUSTO = 88"));
        QCOMPARE(exchanges(), (QStringList{QStringLiteral("1 7 123 503 1 %1 10 6.5").arg(kToday),
                                           QStringLiteral("1 7 200 NULL 1 %1 20 0").arg(kToday)}));
    }

    // Entering 0 opens a modal product search. The dialog is driven from a zero-delay timer, which
    // runs inside the event loop the modal dialog starts. The timer types fari, reads the column
    // titles and double-clicks the first result, which puts 200 into the code field.
    void zeroOpensTheProductSearch()
    {
        openExchange();
        QString caption;
        QStringList titles;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            caption = dialog->windowTitle();
            auto *grid = dialog->findChild<QTableView *>(QStringLiteral("dbgPesquisa"));
            auto *search = dialog->findChild<QLineEdit *>(QStringLiteral("edPesquisa"));
            QTest::keyClicks(search, QStringLiteral("fari"));
            QTest::keyClick(search, Qt::Key_Return);
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                titles.append(grid->model()->headerData(column, Qt::Horizontal).toString());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        });
        enterCode(QStringLiteral("0"));
        QCOMPARE(caption, QStringLiteral("Pesquisar Produtos "));
        // Both the caption and the second title end with a space, and the comparison is exact.
        QCOMPARE(titles, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição ")}));
        QCOMPARE(field("dbProduto")->text(), QStringLiteral("200"));
        QCOMPARE(m_screen->focusWidget(), field("dbProduto"));
        QVERIFY(m_messages->texts().isEmpty());
    }

    // A rejected insert is produced in two ways: a trigger that aborts with its own text, or a
    // connection made read-only. A null message makes startsWith always true, so the first case
    // only checks the detail.
    void failingInsertSavesNothingAndKeepsTheEntry_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::newRow("refused by the store") << false << QString() << "banco recusou";
        QTest::newRow("read-only store") << true << "O banco de dados está somente para leitura" << "readonly database";
    }
    void failingInsertSavesNothingAndKeepsTheEntry()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QSqlQuery pragma(m_fixture->store.dm().database(DbConnection::Server));
        if (readOnly)
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA query_only = 1")));
        else
            m_fixture->store.exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON TRANSF_PROD_RETIRADO "
                                                 "BEGIN SELECT RAISE(ABORT, 'banco recusou'); END"));
        openWithdrawal();
        enterCode(QStringLiteral("123"));
        QTRY_COMPARE(QApplication::focusWidget(), field("EditQuantidade"));
        QTest::keyClicks(field("EditQuantidade"), QStringLiteral("2"));
        QTest::keyClick(field("EditQuantidade"), Qt::Key_Return);
        // Exactly one message is shown, carrying the store's detail after Detalhe.
        QCOMPARE(m_messages->shown().size(), 1);
        const QString shown = m_messages->texts().constFirst();
        QVERIFY2(shown.startsWith(message) && shown.contains(QStringLiteral("\nDetalhe: ")) && shown.contains(detail),
                 qPrintable(shown));
        QVERIFY(withdrawals().isEmpty());
        QCOMPARE(m_screen->state(), ProductEntryScreen::EntryState::Entering);
        // The entry is kept, so once the store accepts writes again, Save alone inserts it.
        QCOMPARE(field("dbProduto")->text(), QStringLiteral("123"));

        if (readOnly)
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA query_only = 0")));
        else
            m_fixture->store.exec(QStringLiteral("DROP TRIGGER recusa"));
        // Save retries the kept entry without retyping. Exactly one row shows that the failed
        // attempt left nothing behind.
        action("btSalvar")->trigger();
        QCOMPARE(withdrawals().size(), 1);
    }

private:
    // Adds an 'I' movement of the given quantity, which the tests treat as the product's stock.
    void stock(int product, double quantity)
    {
        m_fixture->store.insert(QStringLiteral("PRODUTO_MOVIMENTACAO_LOCAL"),
                                {{QStringLiteral("COD_PROD"), product}, {QStringLiteral("QUANTIDADE"), quantity},
                                 {QStringLiteral("FLG_TIPO_MOV"), QStringLiteral("I")},
                                 {QStringLiteral("DATA"), QStringLiteral("2024-05-01 08:00:00")}});
    }

    // Takes ownership and replaces any open screen, destroying it. Input can only start once the
    // window is active and the code field has the focus.
    void show(std::unique_ptr<ProductEntryScreen> screen)
    {
        m_screen = std::move(screen);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
        QTRY_COMPARE(QApplication::focusWidget(), field("dbProduto"));
    }
    void openWithdrawal() { show(std::make_unique<TfrmRetiradaProduto>(m_fixture->context, kEmployee)); }
    void openExchange() { show(std::make_unique<TfrmEstTrocaForn>(m_fixture->context, kEmployee)); }

    // What a barcode reader or the keyboard does: the code, then Enter.
    void enterCode(const QString &code)
    {
        // Waits for the focus to return to the code field, since the previous save or dialog may
        // still be handing it back.
        QTRY_COMPARE(QApplication::focusWidget(), field("dbProduto"));
        QTest::keyClicks(field("dbProduto"), code);
        QTest::keyClick(field("dbProduto"), Qt::Key_Return);
        // A short pause lets work the screen queues after Enter run. Callers still use QTRY for
        // results that take longer.
        QTest::qWait(20);
    }

    // Clicks the centre of the cell in column 2, in viewport coordinates, which is where the grid
    // takes mouse input.
    void clickHistoryRow(int row)
    {
        auto *grid = m_screen->findChild<QTableView *>(QStringLiteral("dbgHistorico"));
        const QRect cell = grid->visualRect(grid->model()->index(row, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Reads the history grid's model as lines of cells joined by '|', starting from column 1, so
    // column 0 never appears in the expected lines.
    QStringList history() const
    {
        const QAbstractItemModel *model = m_screen->findChild<QTableView *>(QStringLiteral("dbgHistorico"))->model();
        QStringList lines;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 1; column < model->columnCount(); ++column)
                cells.append(model->index(row, column).data().toString());
            lines.append(cells.join(QLatin1Char('|')));
        }
        return lines;
    }

    // Runs raw SQL on the fixture's Server connection and returns one line per row, with cells
    // joined by a space and NULL written out. A failing statement aborts the whole run through
    // qFatal. QVariant prints 1.0 as 1 and 2.5 as 2.5.
    QStringList rows(const QString &sql) const
    {
        QSqlQuery query(m_fixture->store.dm().database(DbConnection::Server));
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
        QStringList lines;
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells.append(query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
            lines.append(cells.join(QLatin1Char(' ')));
        }
        return lines;
    }
    // Ordered by the key, so lines come in the order the rows were saved.
    QStringList withdrawals() const
    {
        return rows(QStringLiteral("SELECT COD_LOJA, COD_FUNC, COD_PROD, QTDE_PRODUTO, DATA, CHK_LIBERADO, COD_PRODUCAO "
                                   "FROM TRANSF_PROD_RETIRADO ORDER BY COD_TRANSF_RETIRADO"));
    }
    QStringList exchanges() const
    {
        return rows(QStringLiteral("SELECT COD_LOJA, COD_FUNC, COD_PROD, COD_FORN, QTDE_TROCADA, DATA_LANCAMENTO, VLR_PRECO, "
                                   "VLR_CUSTO FROM EST_TROCA_FORNECEDOR ORDER BY ID"));
    }

    // Both return null when no child has that name.
    QLineEdit *field(const char *name) const { return m_screen->findChild<QLineEdit *>(QLatin1String(name)); }
    QAction *action(const char *name) const { return m_screen->findChild<QAction *>(QLatin1String(name)); }

    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<RecordingMessages> m_messages;
    // The screen under test. show() replaces it and cleanup() destroys it first.
    std::unique_ptr<ProductEntryScreen> m_screen;
};

QTEST_MAIN(TestEntryScreens)
#include "tst_entry_screens.moc"
