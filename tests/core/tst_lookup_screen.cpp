/*
 * Drives the lookup screen TfmConsProd as an operator would: it types into the edCod field,
 * presses Return and reads the ShadowLabel displays by object name. Each test starts on a fresh
 * FixtureStore with the same products, one linked barcode and one customer card. Both clocks are
 * pinned to one instant, so the promotion windows are judged against a known time. The CONSULTA
 * section of the INI chooses which cost, points and balance displays show. openScreen builds the
 * screen from the store's connection and folder, so the INI must be written before it. cleanup
 * destroys the screen before the store and unpins the clocks.
 */
#include "core/DescriptionSearchPanel.h"
#include "core/ShadowLabel.h"
#include "core/TfmConsProd.h"
#include "platform/Clock.h"
#include "support/FixtureStore.h"
#include "support/RecordingMessages.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>

namespace {
// The promotions below are placed around this instant: one runs through it, one ends on its day,
// and one starts later the same day.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));
}

class TestLookupScreen : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The server clock and the terminal clock are both pinned, so no promotion result depends
        // on the real time.
        platform::setServerClock([] { return kNow; });
        platform::setTerminalClock([] { return kNow; });
        m_store = std::make_unique<FixtureStore>();
        // The store code matches the Lojas=1 that writeIni puts in the INI.
        m_store->insert(QStringLiteral("loja"), {{QStringLiteral("cod_loja"), 1}, {QStringLiteral("NOME_REDUZIDO"), QStringLiteral("BOM PREÇO")}});
        addProduct(12, QStringLiteral("7891000315507"), QStringLiteral("ARROZ TIPO 1 5KG"), 24.9);
        addProduct(20, QStringLiteral("7896004000855"), QStringLiteral("CAFÉ TORRADO 500G"), 18.5,
                   {{QStringLiteral("VLR_PRECO_PROMOCAO"), 15.99}, {QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2026-03-01")},
                    {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2026-03-31")}});
        // This promotion's last day is the current day, and it still gives 4,99.
        addProduct(21, QStringLiteral("7896004000862"), QStringLiteral("LEITE INTEGRAL 1L"), 5.49,
                   {{QStringLiteral("VLR_PRECO_PROMOCAO"), 4.99}, {QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2026-03-01")},
                    {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2026-03-10")}});
        // This promotion starts in the afternoon of the current day, so at the pinned morning the
        // regular 4,79 applies.
        addProduct(22, QStringLiteral("7896004000879"), QStringLiteral("AÇÚCAR REFINADO 1KG"), 4.79,
                   {{QStringLiteral("VLR_PRECO_PROMOCAO"), 3.99}, {QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2026-03-10 15:00:00")},
                    {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2026-03-20")}});
        // A one-cent promotion price is still taken as a promotion and shown as 0,01.
        addProduct(23, QStringLiteral("7896004000886"), QStringLiteral("SAL REFINADO 1KG"), 2.19,
                   {{QStringLiteral("VLR_PRECO_PROMOCAO"), 0.01}, {QStringLiteral("DATA_PROM_INICIAL"), QStringLiteral("2026-03-01")},
                    {QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("2026-03-20")}});
        // A second barcode that leads to product 12 through the linked table.
        m_store->insert(QStringLiteral("BARRAS_VINCULADA"), {{QStringLiteral("COD_PROD"), 12}, {QStringLiteral("CODIGO_BARRAS"), QStringLiteral("17891000315504")}});
        // The customer card is eight characters, the length that codesThatMatchNothing shows is
        // answered in silence when nothing matches.
        m_store->insert(QStringLiteral("Cliente"), {{QStringLiteral("COD_CLI"), 7}, {QStringLiteral("COD_PROD"), 7},
                                                    {QStringLiteral("Codigo_Barras"), QStringLiteral("00012345")},
                                                    {QStringLiteral("Nome"), QStringLiteral("MARIA DA CONCEIÇÃO")},
                                                    {QStringLiteral("Pontos"), 150}, {QStringLiteral("vlr_Saldo"), 25.5}});
        // Every test starts with cost, points and balance all on; a test that needs otherwise
        // writes the INI again before openScreen.
        writeIni(QStringLiteral("SIM"), QStringLiteral("SIM"), QStringLiteral("SIM"));
    }
    void cleanup()
    {
        // The screen goes first, so it never outlives the database it reads.
        m_screen.reset();
        m_store.reset();
        platform::setServerClock({});
        platform::setTerminalClock({});
    }

    void captionsBeforeAndAfterTheFirstEnter()
    {
        openScreen();
        // The captions have no cedilla until the first lookup rewrites them.
        QCOMPARE(text("lbCusto"), QStringLiteral("Preco Custo"));
        QCOMPARE(text("lbVenda"), QStringLiteral("Preco Venda"));
        enter(QStringLiteral("12"));
        QCOMPARE(text("lbCusto"), QStringLiteral("Preço Custo"));
        QCOMPARE(text("lbVenda"), QStringLiteral("Preço Venda"));
    }

    void productLookups_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("fieldAfter");
        // Prices show with a decimal comma and two places. The field is emptied after a found
        // code, except for a linked barcode, which stays in the field fully selected.
        QTest::newRow("scanned barcode") << "7891000315507" << "12" << "24,90" << "";
        // Leading zeros in a short code are ignored: "0012" finds product 12.
        QTest::newRow("short code") << "0012" << "12" << "24,90" << "";
        QTest::newRow("linked barcode keeps the code") << "17891000315504" << "12" << "24,90" << "17891000315504";
        QTest::newRow("promotion price") << "20" << "20" << "15,99" << "";
        QTest::newRow("promotion ending today") << "21" << "21" << "4,99" << "";
        QTest::newRow("promotion starting later today") << "22" << "22" << "4,79" << "";
        QTest::newRow("promotion price 0.01") << "23" << "23" << "0,01" << "";
    }
    void productLookups()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, price);
        QFETCH(QString, fieldAfter);
        RecordingMessages messages;
        openScreen();
        enter(typed);
        QCOMPARE(text("dbCodigo"), code);
        QCOMPARE(text("dbPreco"), price);
        QVERIFY(!text("dbDescricao").isEmpty());
        QCOMPARE(text("dbUnidade"), QStringLiteral("UN"));
        QCOMPARE(field()->text(), fieldAfter);
        QCOMPARE(field()->selectedText(), fieldAfter);
        QVERIFY(messages.shown().isEmpty());
    }

    void costDisplayFollowsCusto()
    {
        writeIni(QStringLiteral("SIM"), QStringLiteral("NAO"), QStringLiteral("NAO"));
        openScreen();
        enter(QStringLiteral("12"));
        // Every product's last cost is 19.5, shown as "19,50".
        QCOMPARE(text("dbCusto"), QStringLiteral("19,50"));
        QVERIFY(!label("dbCusto")->isHidden());
        // The left caption follows Pontos, not Custo.
        QVERIFY(label("lbCusto")->isHidden());
        QVERIFY(label("dbSaldo")->isHidden());
    }

    void customerCard_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("leftCaption");
        QTest::addColumn<QString>("middleCaption");
        QTest::newRow("points and balance") << "SIM" << "Pontos" << "Saldo";
        QTest::newRow("neither") << "NAO" << "" << "";
    }
    void customerCard()
    {
        QFETCH(QString, flags);
        QFETCH(QString, leftCaption);
        QFETCH(QString, middleCaption);
        // Cost is off, while Pontos and Saldo both follow the row's flags.
        writeIni(QStringLiteral("NAO"), flags, flags);
        RecordingMessages messages;
        openScreen();
        enter(QStringLiteral("00012345"));
        QCOMPARE(text("lbTitulo"), QStringLiteral("Consulta de Clientes"));
        QCOMPARE(text("lbDescricao"), QStringLiteral("Nome"));
        QCOMPARE(text("dbDescricao"), QStringLiteral("MARIA DA CONCEIÇÃO"));
        QCOMPARE(text("dbCodigo"), QStringLiteral("7"));
        QCOMPARE(text("lbCusto"), leftCaption);
        QCOMPARE(text("lbVenda"), middleCaption);
        QCOMPARE(text("dbPontos"), QStringLiteral("150"));
        // The balance shows as "25,5", unlike the two places of prices.
        QCOMPARE(text("dbSaldo"), QStringLiteral("25,5"));
        QCOMPARE(text("dbPreco"), QString());
        // The points are written even when Pontos=NAO; only their visibility follows the flag.
        QCOMPARE(label("dbPontos")->isHidden(), flags != QStringLiteral("SIM"));
        QVERIFY(label("dbUnidade")->isHidden());
        QVERIFY(label("lbUnidade")->isHidden());
        QCOMPARE(field()->text(), QString());
        QVERIFY(messages.shown().isEmpty());

        // The next scan returns to product mode.
        enter(QStringLiteral("12"));
        QCOMPARE(text("lbTitulo"), QStringLiteral("Consulta de Produtos"));
        QVERIFY(!label("dbUnidade")->isHidden());
        QCOMPARE(text("dbDescricao"), QStringLiteral("ARROZ TIPO 1 5KG"));
    }

    void codesThatMatchNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expectedMessages");
        // Eight characters, the length of a customer card, clear the screen without a message.
        // Other lengths of digits give one message, and letters another.
        QTest::newRow("8 characters: blank, no message") << "99999999" << QStringList();
        QTest::newRow("7 characters") << "9999999" << QStringList{QStringLiteral("Registro não encontrado !")};
        QTest::newRow("9 characters") << "999999999" << QStringList{QStringLiteral("Registro não encontrado !")};
        QTest::newRow("empty") << "" << QStringList{QStringLiteral("Registro não encontrado !")};
        QTest::newRow("letters in a short code") << "ABC" << QStringList{QStringLiteral("Produto não encontrado!")};
    }
    void codesThatMatchNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expectedMessages);
        openScreen();
        // A product is shown first, so the test also proves a failed lookup clears it.
        enter(QStringLiteral("12"));
        RecordingMessages messages;
        enter(typed);
        QCOMPARE(messages.texts(), expectedMessages);
        QCOMPARE(text("lbTitulo"), QStringLiteral("Consulta de Produtos"));
        QCOMPARE(text("dbCodigo"), QString());
        QCOMPARE(text("dbPreco"), QString());
        QCOMPARE(field()->text(), QString());
        // The focus goes back to the field; the check is skipped when the window is not active,
        // since focus then cannot be given.
        QVERIFY(field()->hasFocus() || !m_screen->isActiveWindow());
    }

    void unreachableDatabaseKeepsRunning()
    {
        openScreen();
        enter(QStringLiteral("12"));
        // The connection is closed and the file overwritten with bytes that are not a database, so
        // the next lookup cannot open it; the screen reports "not found" and clears.
        m_store->dm().close(DbConnection::Server);
        QFile file(m_store->databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("gone");
        file.close();
        RecordingMessages messages;
        enter(QStringLiteral("7891000315507"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Produto não encontrado!")});
        QCOMPARE(field()->text(), QString());
        QCOMPARE(text("dbCodigo"), QString());
    }

    // A long write on another connection (the sales synchronization works on its own) never
    // keeps a scan waiting: the scan is answered from what was committed before it.
    void scanAnsweredWhileAnotherConnectionWrites()
    {
        openScreen();
        // The exclusive transaction holds an uncommitted price of 99 while the scan runs; the
        // ROLLBACK comes only after the scan.
        m_store->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        m_store->exec(QStringLiteral("UPDATE PRODUTO SET VLR_PRECO = 99 WHERE COD_PROD = 12"));
        RecordingMessages messages;
        enter(QStringLiteral("7891000315507"));
        m_store->exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(messages.texts(), QStringList{});
        QCOMPARE(text("dbCodigo"), QStringLiteral("12"));
        QCOMPARE(text("dbPreco"), QStringLiteral("24,90"));
    }

    // What assistive technology reads from each painted display is what the screen shows.
    void displaysSpeakTheirText()
    {
        writeIni(QStringLiteral("SIM"), QStringLiteral("SIM"), QStringLiteral("SIM"));
        openScreen();
        // Anything that is not a static-text interface reads as a placeholder, so a wrong role
        // fails the comparison visibly.
        const auto spoken = [this](const char *name) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label(name));
            return accessible && accessible->role() == QAccessible::StaticText ? accessible->text(QAccessible::Name)
                                                                                : QStringLiteral("<no static text>");
        };
        const auto everyDisplaySpeaks = [this, &spoken] {
            // Every ShadowLabel on the screen is checked, hidden ones included, not only those
            // named above.
            for (ShadowLabel *display : m_screen->findChildren<ShadowLabel *>())
                QCOMPARE(spoken(display->objectName().toLatin1().constData()), display->text());
        };
        enter(QStringLiteral("7891000315507"));
        QCOMPARE(spoken("dbCodigo"), QStringLiteral("12"));
        QCOMPARE(spoken("dbDescricao"), QStringLiteral("ARROZ TIPO 1 5KG"));
        QCOMPARE(spoken("dbPreco"), QStringLiteral("24,90"));
        QCOMPARE(spoken("dbCusto"), QStringLiteral("19,50"));
        QCOMPARE(spoken("dbUnidade"), QStringLiteral("UN"));
        everyDisplaySpeaks();

        enter(QStringLiteral("00012345"));
        QCOMPARE(spoken("lbTitulo"), QStringLiteral("Consulta de Clientes"));
        QCOMPARE(spoken("dbDescricao"), QStringLiteral("MARIA DA CONCEIÇÃO"));
        QCOMPARE(spoken("dbPontos"), QStringLiteral("150"));
        QCOMPARE(spoken("dbSaldo"), QStringLiteral("25,5"));
        everyDisplaySpeaks();
    }

    void escapeAsksBeforeLeaving()
    {
        openScreen();
        QSignalSpy quit(m_screen.get(), &TfmConsProd::quitRequested);
        RecordingMessages messages;
        // RecordingMessages answers the next question No and then Yes: only the second Escape
        // quits, and both questions are recorded.
        messages.answerNext(false);
        QTest::keyClick(field(), Qt::Key_Escape);
        QCOMPARE(quit.count(), 0);
        messages.answerNext(true);
        QTest::keyClick(field(), Qt::Key_Escape);
        QCOMPARE(quit.count(), 1);
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().first().caption, QStringLiteral("Consulta"));
        QCOMPARE(messages.shown().first().text, QStringLiteral("Abandonar o Sistema ?"));
        QVERIFY(messages.shown().first().question);
    }

    // The real question box: Enter (or a scan ending with one) after Esc keeps the terminal.
    void escapeThenEnterKeepsTheTerminal()
    {
        openScreen();
        QSignalSpy quit(m_screen.get(), &TfmConsProd::quitRequested);
        // The timer is armed before Escape because keyClick does not return until the modal box
        // closes. The zero-delay call runs inside the box's own event loop, where the box is the
        // active modal widget.
        const auto answerBox = [](const std::function<void(QMessageBox *)> &answer) {
            QTimer::singleShot(0, [answer] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("Abandonar o Sistema ?"));
                answer(box);
            });
        };
        // Return alone picks the answer that keeps the terminal.
        answerBox([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        QTest::keyClick(field(), Qt::Key_Escape);
        QCOMPARE(quit.count(), 0);

        // A scan that lands in the box, with its trailing carriage return, also keeps the
        // terminal.
        answerBox([](QMessageBox *box) { QTest::keyClicks(box, QStringLiteral("7891000315507\r")); });
        QTest::keyClick(field(), Qt::Key_Escape);
        QCOMPARE(quit.count(), 0);

        // Only pressing Yes itself emits quitRequested.
        answerBox([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
        QTest::keyClick(field(), Qt::Key_Escape);
        QCOMPARE(quit.count(), 1);
    }

    void activationReappliesTheSettings()
    {
        openScreen();
        // The panel is shown by hand so FormActivate has something to hide. The timer must come
        // back with a 30-second interval and stopped.
        m_screen->searchPanel()->show();
        m_screen->FormActivate();
        QVERIFY(m_screen->searchPanel()->isHidden());
        QCOMPARE(m_screen->tmInv()->interval(), 30000);
        QVERIFY(!m_screen->tmInv()->isActive());
    }

    void logoFromCaminho_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("messages");
        // The bytes written are in the format column, under the file name in the file column. A
        // .gif name holding PNG data is not loaded and is reported once. A file of junk bytes is
        // reported once. A missing file is neither loaded nor reported.
        QTest::newRow("png, any case") << "logo.png" << QByteArray("PNG") << true << 0;
        QTest::newRow("jpeg") << "logo.jpg" << QByteArray("JPEG") << true << 0;
        QTest::newRow("bmp") << "logo.bmp" << QByteArray("BMP") << true << 0;
        QTest::newRow("other extension") << "logo.gif" << QByteArray("PNG") << false << 1;
        QTest::newRow("unreadable picture") << "logo.png" << QByteArray() << false << 1;
        QTest::newRow("missing file") << "" << QByteArray() << false << 0;
    }
    void logoFromCaminho()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        QFETCH(bool, loaded);
        QFETCH(int, messages);
        const QString path = m_store->folder() + QLatin1Char('/') + file;
        if (!format.isEmpty()) {
            QImage image(64, 32, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path, format.constData()));
        } else if (!file.isEmpty()) {
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("not a picture");
        }
        // The INI holds only Caminho here; a missing file points to nada.png, which is never
        // created.
        m_store->writeIni(QStringLiteral("[CONSULTA]\nCaminho=%1\n").arg(file.isEmpty() ? QStringLiteral("nada.png") : file));
        RecordingMessages shown;
        openScreen();
        const auto *logo = m_screen->findChild<QLabel *>(QStringLiteral("imgLogo"));
        QCOMPARE(!logo->pixmap().isNull(), loaded);
        // Activated again (a message box closing): the picture is not reported twice.
        m_screen->FormActivate();
        QCOMPARE(shown.shown().size(), messages);
    }

private:
    void addProduct(int code, const QString &barcode, const QString &description, double price, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("COD_PROD"), code);
        extra.insert(QStringLiteral("CODIGO_BARRAS"), barcode);
        extra.insert(QStringLiteral("DESCRICAO"), description);
        extra.insert(QStringLiteral("VLR_PRECO"), price);
        // The same last cost for every product, so the cost display always reads 19,50.
        extra.insert(QStringLiteral("VLR_ULTIMO_CUSTO"), 19.5);
        m_store->insert(QStringLiteral("PRODUTO"), extra);
    }
    void writeIni(const QString &custo, const QString &pontos, const QString &saldo)
    {
        m_store->writeIni(QStringLiteral("[CONSULTA]\nLojas=1\nCusto=%1\nPontos=%2\nSaldo=%3\n").arg(custo, pontos, saldo));
    }
    void openScreen()
    {
        // The screen reads its INI and picture from the store's folder, so writeIni and the
        // picture files must come before this call.
        m_screen = std::make_unique<TfmConsProd>(m_store->dm(), m_store->folder());
        // Without the INI the screen reports no configuration, and nothing after this line would
        // be meaningful.
        QVERIFY(m_screen->configurationFound());
        m_screen->show();
        // FormActivate is called by hand after show, as the tests do later to imitate the window
        // becoming active again.
        m_screen->FormActivate();
    }
    QLineEdit *field() const { return m_screen->findChild<QLineEdit *>(QStringLiteral("edCod")); }
    ShadowLabel *label(const char *name) const { return m_screen->findChild<ShadowLabel *>(QLatin1String(name)); }
    QString text(const char *name) const { return label(name)->text(); }
    void enter(const QString &typed)
    {
        // The field is cleared first, so each typed code stands alone even when the last lookup
        // left text selected.
        field()->clear();
        QTest::keyClicks(field(), typed);
        QTest::keyClick(field(), Qt::Key_Return);
    }

    std::unique_ptr<FixtureStore> m_store;
    std::unique_ptr<TfmConsProd> m_screen;
};

QTEST_MAIN(TestLookupScreen)
#include "tst_lookup_screen.moc"
