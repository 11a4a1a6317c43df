/*
 * Tests the promotion screens. TfmEmRelPromo takes a date and product range, prints the report of
 * promotions in it and, once authorized, requests the two maintenance screens. TfmManPromo sets
 * new dates on every matching promotion at once, and TFDuplicata lists a period's promotions so
 * chosen rows get a new end date. init fixes the terminal clock at 15/01/2026 09:00 and seeds six
 * products whose dates, active flag and code each fall just inside or outside the period
 * 01/01–31/01/2026 and the range 1–100. ScreenNavigator records the screens requested,
 * ScriptedAuthorization answers permissions and RecordingMessages captures messages, so results
 * are checked on widgets, requests and stored PRODUTO rows.
 */
#include "core/EmployeeAuthorization.h"
#include "core/FunctionKeys.h"
#include "operations/promotions/TFDuplicata.h"
#include "operations/promotions/TfmEmRelPromo.h"
#include "operations/promotions/TfmManPromo.h"
#include "operations/reports/ReportPreview.h"
#include "platform/Clock.h"
#include "platform/ScreenNavigator.h"
#include "support/FixtureStore.h"
#include "support/PdfText.h"
#include "support/RecordingMessages.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::DialogAnswer;

namespace {

// Answers for the employee and lists the permissions asked for.
class ScriptedAuthorization final : public EmployeeAuthorization {
public:
    // The reply given to every authorize call; init resets it to Yes through m_authorization = {}.
    DialogAnswer answer = DialogAnswer::Yes;
    // Every permission asked for, in order, including an empty one.
    QStringList asked;

    DialogAnswer authorize(const QString &requiredPermission) override
    {
        asked << requiredPermission;
        return answer;
    }
    // The employee reported as authorized is fixed at 10.
    int authorizedEmployee() const override { return 10; }
};

// The fixed day of every test. today() puts the clock at 09:00 on that day, 9 × 3600 s past
// midnight.
const QDate kToday(2026, 1, 15);
QDateTime today() { return kToday.startOfDay().addSecs(9 * 3600); }

// Finds a named descendant of type T. qFatal ends the whole run when the widget is missing,
// instead of continuing with a null pointer.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    auto *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Sets a line edit's text directly without key presses, so a field's Return handling runs only
// when the test presses Return.
void setText(QWidget *parent, const char *name, const QString &text)
{
    auto *field = child<QLineEdit>(parent, name);
    field->clear();
    field->setText(text);
}

// Activates a window and waits until it is reported active, since the screens fill in their
// defaults on activation. A QVERIFY failure here returns from this helper only, though QTest still
// records it.
void activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class TestPromotions : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureStore> m_store;
    std::unique_ptr<RecordingMessages> m_messages;
    // Held by value and passed by reference to each screen, so a test can change the answer
    // between clicks.
    ScriptedAuthorization m_authorization;

    // Inserts a product, active by default, priced 1234.5 + code with a promotional price of 999.9
    // + code. Product 1 thus holds 1235.5 and 1000.9, and only product 2 is sold by KG.
    void product(int code, const char *description, const char *start, const char *end, const char *active = "T")
    {
        m_store->insert(QStringLiteral("PRODUTO"),
                        {{"COD_PROD", code}, {"DESCRICAO", description}, {"FLG_UNIDADE_VENDA", code == 2 ? "KG" : "UN"},
                         {"CHK_ATIVO", active}, {"VLR_PRECO", 1234.5 + code}, {"VLR_PRECO_PROMOCAO", 999.9 + code},
                         {"DATA_PROM_INICIAL", start}, {"DATA_PROM_FINAL", end}});
    }

    // Start, end, prices and active flag of a product as stored.
    QString stored(int code) const
    {
        QSqlQuery query(m_store->dm().database(DbConnection::Server));
        query.exec(QStringLiteral("SELECT DATA_PROM_INICIAL, DATA_PROM_FINAL, VLR_PRECO, VLR_PRECO_PROMOCAO FROM PRODUTO "
                                  "WHERE COD_PROD = %1").arg(code));
        // Returns an empty string when no such product exists.
        if (!query.next())
            return {};
        // Values come back in SQLite's text form, so dates read 2026-01-05 00:00:00 and prices
        // 1235.5, joined by |.
        return QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()}
            .join(QLatin1Char('|'));
    }

    // Builds the report screen, shows it and waits for activation, so its defaults are filled in
    // before the test reads them.
    std::unique_ptr<TfmEmRelPromo> promotionScreen()
    {
        auto screen = std::make_unique<TfmEmRelPromo>(m_store->dm(), m_authorization);
        screen->show();
        activate(screen.get());
        return screen;
    }

private slots:
    void init()
    {
        // setTerminalClock receives the today function, so every screen sees 15/01/2026 09:00 as
        // now; cleanup passes {} back.
        platform::setTerminalClock(today);
        m_store = std::make_unique<FixtureStore>();
        m_messages = std::make_unique<RecordingMessages>();
        // The test object lives for the whole run, so this resets the answer and the asked list
        // left by the previous test.
        m_authorization = {};
        product(1, "ARROZ TIPO 1", "2026-01-01 00:00:00", "2026-01-10 00:00:00");
        product(2, "ALCATRA", "2026-01-01 00:00:00", "2026-02-10 00:00:00");           // runs into February
        product(3, "FEIJAO PRETO", "2026-01-05 00:00:00", "2026-01-20 00:00:00", "F"); // inactive
        product(4, "OLEO DE SOJA", "2026-01-02 00:00:00", "2026-01-31 00:00:00");
        product(5000, "CAFE TORRADO", "2026-01-03 00:00:00", "2026-01-15 00:00:00"); // outside the range 1-100
        product(6, "SAL REFINADO", "2025-12-20 00:00:00", "2026-01-10 00:00:00");    // started before
        // Screen requests are recorded from here on. cleanup stops recording before the store is
        // destroyed.
        platform::ScreenNavigator::instance().startRecording();
    }

    void cleanup()
    {
        platform::ScreenNavigator::instance().stopRecording();
        m_messages.reset();
        m_store.reset();
        platform::setTerminalClock({});
    }

    // On activation both dates default to today and the product range to 1–999999999. Return then
    // walks through the four fields to the Visualizar button.
    void activationDefaultsAndEnterOrder()
    {
        const auto screen = promotionScreen();
        QCOMPARE(child<QLineEdit>(screen.get(), "edDataIni")->text(), QStringLiteral("15/01/2026"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edDataFim")->text(), QStringLiteral("15/01/2026"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edProdIni")->text(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edProdFim")->text(), QStringLiteral("999999999"));

        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"edDataIni", "edDataFim", "edProdIni", "edProdFim", "btVisualizar"}));

        // The next activation mends what was typed meanwhile.
        setText(screen.get(), "edDataFim", QString());
        setText(screen.get(), "edProdIni", QStringLiteral("0"));
        setText(screen.get(), "edProdFim", QStringLiteral("1"));
        setText(screen.get(), "edDataIni", QStringLiteral("01/01/2026"));
        // Activating another window and coming back triggers the screen's activation again. The
        // empty end date returns to today and both product bounds return to their defaults. The
        // valid start date typed is kept, and the focus goes back to edDataIni.
        QWidget other;
        other.show();
        activate(&other);
        activate(screen.get());
        QCOMPARE(child<QLineEdit>(screen.get(), "edDataIni")->text(), QStringLiteral("01/01/2026"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edDataFim")->text(), QStringLiteral("15/01/2026"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edProdIni")->text(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edProdFim")->text(), QStringLiteral("999999999"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edDataIni"));
    }

    // The report from the screen to the preview's PDF, read back by poppler.
    void reportOfThePeriod()
    {
        const auto screen = promotionScreen();
        // Period 01/01–31/01 and products 1–5000. Product 2 ends in February, 3 is inactive and 6
        // started in December, so only 1, 4 and 5000 are expected.
        setText(screen.get(), "edDataIni", QStringLiteral("01/01/2026"));
        setText(screen.get(), "edDataFim", QStringLiteral("31/01/2026"));
        setText(screen.get(), "edProdIni", QStringLiteral("1"));
        setText(screen.get(), "edProdFim", QStringLiteral("5000"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("promocao.pdf"));
        bool shown = false;
        // The click returns only after the modal preview closes, so the check is queued on a zero
        // timer that runs inside the preview's event loop. It confirms the preview is maximized,
        // saves it as PDF and rejects it.
        QTimer::singleShot(0, screen.get(), [&] {
            auto *preview = screen->findChild<ReportPreview *>();
            QVERIFY(preview && preview->isModal() && preview->isVisible());
            shown = preview->windowState().testFlag(Qt::WindowMaximized) && preview->saveAs(pdf);
            preview->reject();
        });
        QTest::mouseClick(child<QPushButton>(screen.get(), "btVisualizar"), Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(m_messages->texts(), QStringList{});

        // 612 x 792 points is the Letter page size.
        QCOMPARE(pdfPageSize(pdf), QStringLiteral("612 x 792"));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QStringList lines;
        // Empty lines are skipped and runs of spaces collapsed, so each line compares as words
        // separated by single spaces.
        for (const QString &line : pages[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line.simplified();
        // Prices follow 1234.5 + code and 999.9 + code in Brazilian number format, and the last
        // column is the promotion's end date.
        const QStringList expected{
            QStringLiteral("Data Promoção: 01/01/2026 a 31/01/2026"),
            QStringLiteral("Produto : 1 a 5000"),
            QStringLiteral("Promoção"),
            QStringLiteral("Cód. Descrição Unid. Preço Preço Data"),
            QStringLiteral("1 ARROZ TIPO 1 UN 1.235,50 1.000,90 10/01/2026"),
            QStringLiteral("4 OLEO DE SOJA UN 1.238,50 1.003,90 31/01/2026"),
            QStringLiteral("5000 CAFE TORRADO UN 6.234,50 5.999,90 15/01/2026"),
        };
        QCOMPARE(lines, expected);
    }

    // An empty start puts the focus on edDataIni, and a day that does not exist, 31/02, puts it on
    // edDataFim. A valid period with no promotion leaves the focus on the button.
    void reportRefusals_data()
    {
        QTest::addColumn<QString>("dataIni");
        QTest::addColumn<QString>("dataFim");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty start") << "" << "31/01/2026" << "Data inválida!" << "edDataIni";
        QTest::newRow("no such day") << "01/01/2026" << "31/02/2026" << "Data inválida!" << "edDataFim";
        QTest::newRow("nothing in the period") << "01/03/2026" << "31/03/2026" << "Nenhum produto em promoção neste período."
                                               << "btVisualizar";
    }

    void reportRefusals()
    {
        QFETCH(QString, dataIni);
        QFETCH(QString, dataFim);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const auto screen = promotionScreen();
        setText(screen.get(), "edDataIni", dataIni);
        setText(screen.get(), "edDataFim", dataFim);
        // The focus starts on the button, so the test can tell whether the screen moved it.
        child<QPushButton>(screen.get(), "btVisualizar")->setFocus();
        bool previewShown = false;
        // Queued the same way as in the report test, but here the preview must never appear.
        QTimer::singleShot(0, screen.get(), [&] {
            if (auto *preview = screen->findChild<ReportPreview *>()) {
                previewShown = true;
                preview->reject();
            }
        });
        QTest::mouseClick(child<QPushButton>(screen.get(), "btVisualizar"), Qt::LeftButton);
        QVERIFY(!previewShown);
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void maintenanceNeedsTheAuthorization()
    {
        const auto screen = promotionScreen();
        setText(screen.get(), "edDataIni", QStringLiteral("01/01/2026"));
        setText(screen.get(), "edDataFim", QStringLiteral("31/01/2026"));
        const auto &requests = platform::ScreenNavigator::instance().requests();
        // No and Cancel both refuse. Each button tried with each answer asks for CHK_SANGRIAS
        // once, requests no screen and returns the focus to edDataIni, which makes four asks in
        // all.
        for (DialogAnswer refusal : {DialogAnswer::No, DialogAnswer::Cancel}) {
            m_authorization.answer = refusal;
            for (const char *button : {"btAltLote", "btAltIndividual"}) {
                child<QLineEdit>(screen.get(), "edProdFim")->setFocus();
                QTest::mouseClick(child<QPushButton>(screen.get(), button), Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edDataIni"));
            }
        }
        QVERIFY(requests.isEmpty());
        QCOMPARE(m_authorization.asked, QStringList(4, QStringLiteral("CHK_SANGRIAS")));

        // With Yes, btAltLote requests TfmManPromo with the four fields as strings, the product
        // range at its defaults. btAltIndividual requests TFDuplicata with only the two dates, as
        // QDate values.
        m_authorization.answer = DialogAnswer::Yes;
        QTest::mouseClick(child<QPushButton>(screen.get(), "btAltLote"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(screen.get(), "btAltIndividual"), Qt::LeftButton);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].screen, QStringLiteral("TfmManPromo"));
        QCOMPARE(requests[0].args, (QVariantMap{{"DataIni", "01/01/2026"}, {"DataFim", "31/01/2026"}, {"ProdIni", "1"},
                                                {"ProdFim", "999999999"}}));
        QCOMPARE(requests[1].screen, QStringLiteral("TFDuplicata"));
        QCOMPARE(requests[1].args, (QVariantMap{{"DataIni", QDate(2026, 1, 1)}, {"DataFim", QDate(2026, 1, 31)}}));

        // The permission belonged to those requests only.
        FunctionKeys keys(platform::ScreenNavigator::instance(), m_authorization, m_store->dm());
        // FunctionKeys shares the same navigator and authorization. F7 asks with an empty
        // permission and requests TfrmRetiradaProduto.
        QVERIFY(keys.keyPressed(Qt::Key_F7, screen.get()));
        QCOMPARE(m_authorization.asked.last(), QString());
        QCOMPARE(requests.last().screen, QStringLiteral("TfrmRetiradaProduto"));
    }

    void batchChange()
    {
        // Opened directly with the period 01/01–31/01 and products 1–100, the four values the
        // report screen passes in its request. Return walks through the four filter fields, the
        // new start and end, then btAltera.
        TfmManPromo screen(m_store->dm(), {QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"), QStringLiteral("1"),
                                           QStringLiteral("100")});
        screen.show();
        activate(&screen);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edDataIni"));
        QStringList order{QStringLiteral("edDataIni")};
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"edDataIni", "edDataFim", "edProdIni", "edProdFim", "dtPromIni", "dtPromFin", "btAlterar"}));

        // A snapshot of all six products, used to show that the refused attempts below write
        // nothing.
        const QStringList before{stored(1), stored(2), stored(3), stored(4), stored(5000), stored(6)};
        auto *alterar = child<QPushButton>(&screen, "btAlterar");
        // Without the new end nothing happens; without the new start the employee is told.
        setText(&screen, "dtPromIni", QStringLiteral("05/01/2026"));
        QTest::mouseClick(alterar, Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{});
        setText(&screen, "dtPromIni", QString());
        setText(&screen, "dtPromFin", QStringLiteral("20/01/2026"));
        QTest::mouseClick(alterar, Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Informe a data inicial da nova promoção!")});
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dtPromIni"));
        QCOMPARE((QStringList{stored(1), stored(2), stored(3), stored(4), stored(5000), stored(6)}), before);

        m_messages->clear();
        setText(&screen, "dtPromIni", QStringLiteral("05/01/2026"));
        // Return on the button runs the change just as a click does. Products 1 and 4 start and
        // end inside the period, are active and lie within 1–100, so both move to 05/01–20/01 with
        // their prices kept.
        QTest::keyClick(alterar, Qt::Key_Return);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Atualização concluída !!!")});
        QCOMPARE(stored(1), QStringLiteral("2026-01-05 00:00:00|2026-01-20 00:00:00|1235.5|1000.9"));
        QCOMPARE(stored(4), QStringLiteral("2026-01-05 00:00:00|2026-01-20 00:00:00|1238.5|1003.9"));
        QCOMPARE(stored(2), before[1]);    // outside the period
        QCOMPARE(stored(3), before[2]);    // inactive
        QCOMPARE(stored(5000), before[4]); // outside the range
        QCOMPARE(stored(6), before[5]);    // started before the period
    }

    void batchChangeFailureChangesNothing()
    {
        // The screen is not shown; the fields are filled and the button clicked directly.
        TfmManPromo screen(m_store->dm(), {QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"), QStringLiteral("1"),
                                           QStringLiteral("100")});
        setText(&screen, "dtPromIni", QStringLiteral("05/01/2026"));
        setText(&screen, "dtPromFin", QStringLiteral("20/01/2026"));
        // A product that refuses the change after the first one took it.
        m_store->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON PRODUTO WHEN OLD.COD_PROD = 4 "
                                     "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        // Product 1 comes before 4, so it has already been updated when the trigger aborts.
        // Finding it unchanged shows the whole batch was undone.
        const QString before = stored(1);
        QTest::mouseClick(child<QPushButton>(&screen, "btAlterar"), Qt::LeftButton);
        // Exactly one message is shown, carrying the error text the trigger raised.
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(m_messages->shown()[0].text.contains(QStringLiteral("recusado")));
        QCOMPARE(stored(1), before);
    }

    void individualChange()
    {
        TFDuplicata screen(m_store->dm(), {QDate(2026, 1, 1), QDate(2026, 1, 31)});
        // opened() tells whether the period listed anything; it is false for the empty period in
        // the last test.
        QVERIFY(screen.opened());
        screen.show();
        activate(&screen);
        auto *grid = child<QTableWidget>(&screen, "dbgProdutos");
        QStringList rows;
        // Reads every cell as shown into one |-joined string per row.
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << grid->item(row, column)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        // Inactive products and products of any code are listed too.
        QCOMPARE(rows, (QStringList{"01/01/2026|1|ARROZ TIPO 1|1.235,50|1.000,90", "02/01/2026|4|OLEO DE SOJA|1.238,50|1.003,90",
                                    "03/01/2026|5000|CAFE TORRADO|6.234,50|5.999,90",
                                    "05/01/2026|3|FEIJAO PRETO|1.237,50|1.002,90"}));
        auto *date = child<QLineEdit>(&screen, "EditData");
        auto *gravar = child<QPushButton>(&screen, "btGravar");
        // The date defaults to today and has the focus. Gravar stays disabled until Return moves
        // the focus to the grid.
        QCOMPARE(date->text(), QStringLiteral("15/01/2026"));
        QCOMPARE(QApplication::focusWidget(), date);
        QVERIFY(!gravar->isEnabled());

        // Ctrl-click picks the inactive product and the one outside the range; row 2 stays current.
        setText(&screen, "EditData", QStringLiteral("28/02/2026"));
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), grid);
        QVERIFY(gravar->isEnabled());
        // Clicks the centre of a row's description cell through the viewport, with the given
        // modifiers, as a user would.
        const auto click = [grid](int row, Qt::KeyboardModifiers modifiers) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        // Row 3 is FEIJAO PRETO (code 3) and row 2 is CAFE TORRADO (code 5000). The Ctrl-click
        // adds row 2 to the selection and makes it current.
        click(3, Qt::NoModifier);
        click(2, Qt::ControlModifier);
        QCOMPARE(grid->currentRow(), 2);
        // Gravar follows the focus: it is disabled while the date field has it and enabled again
        // back in the grid.
        date->setFocus();
        QVERIFY(!gravar->isEnabled());
        grid->setFocus();

        const QString untouched = stored(1);
        // Only the two selected rows get the new end, 28/02/2026, while start dates and prices
        // stay and product 1 is untouched. Afterwards the selection and current row remain and the
        // progress bar is back at 0.
        QTest::mouseClick(gravar, Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Operação Realizada com Sucesso")});
        QCOMPARE(stored(3), QStringLiteral("2026-01-05 00:00:00|2026-02-28 00:00:00|1237.5|1002.9"));
        QCOMPARE(stored(5000), QStringLiteral("2026-01-03 00:00:00|2026-02-28 00:00:00|6234.5|5999.9"));
        QCOMPARE(stored(1), untouched);
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 2);
        QCOMPARE(child<QProgressBar>(&screen, "pbGravacao")->value(), 0);

        m_messages->clear();
        date->setFocus();
        setText(&screen, "EditData", QStringLiteral("31/02/2026"));
        // Leaving the field checks the date: the grid is not reached.
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Data inavlida")});
        QCOMPARE(QApplication::focusWidget(), date);
        QVERIFY(!gravar->isEnabled());

        // An empty date reaches the grid and is refused by "&Gravar".
        m_messages->clear();
        setText(&screen, "EditData", QString());
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::mouseClick(gravar, Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Data inavlida")});
        QCOMPARE(QApplication::focusWidget(), date);
        // After the refusal the date field's whole text is selected, ready to be typed over.
        QCOMPARE(date->selectedText(), date->displayText());
        // Product 3 keeps the end saved earlier, so the refused save wrote nothing.
        QCOMPARE(stored(3), QStringLiteral("2026-01-05 00:00:00|2026-02-28 00:00:00|1237.5|1002.9"));
    }

    // A period with no promotion in it leaves the screen unopened and shows a message instead.
    void individualChangeWithNothingListed()
    {
        TFDuplicata screen(m_store->dm(), {QDate(2026, 3, 1), QDate(2026, 3, 31)});
        QVERIFY(!screen.opened());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Produtos não encontrado!")});
    }
};

QTEST_MAIN(TestPromotions)
#include "tst_promotions.moc"
