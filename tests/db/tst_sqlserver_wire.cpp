// The data module on SQL Server's real road: Qt's ODBC driver, unixODBC and FreeTDS talking
// TDS to the recording stand-in server, in a process whose locale is plain C.
#include "core/ProductQuery.h"
#include "core/TDMSqls.h"
#include "core/TfmConsProd.h"
#include "core/ShadowLabel.h"
#include "support/RecordingMessages.h"
#include "support/TdsStandIn.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <langinfo.h>
#include <clocale>

namespace {

QJsonArray columns(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QJsonArray result;
    for (const auto &[name, type] : list)
        result.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(type)});
    return result;
}

// A product row as the product query returns it, accents included.
QJsonObject productRule(const QString &promotion, int times = -1)
{
    // Matched on "declare @cod", which appears in the product batch. The single row carries the
    // given promotion flag, accented text and nulls for both promotion dates.
    QJsonObject rule{{"match", "declare @cod"},
                     {"columns", columns({{"PROMOCAO", "varchar"}, {"PCO", "varchar"}, {"COD_PROD", "int"},
                                          {"DESCRICAO", "varchar"}, {"CODIGO_BARRAS", "varchar"},
                                          {"FLG_UNIDADE_VENDA", "varchar"}, {"VLR_PRECO", "float"},
                                          {"VLR_PRECO_PROMOCAO", "float"}, {"VLR_ULTIMO_CUSTO", "float"},
                                          {"DATA_PROM_INICIAL", "datetime"}, {"DATA_PROM_FINAL", "datetime"}})},
                     {"rows", QJsonArray{QJsonArray{promotion, "", 22, "AÇÚCAR REFINADO 1KG", "7896004000879", "UN", 4.79,
                                                    3.99, 3.5, QJsonValue(), QJsonValue()}}}};
    // With the default of -1 the key is left out. A count of zero or more is passed on to the
    // rule.
    if (times >= 0)
        rule.insert(QStringLiteral("times"), times);
    return rule;
}

// Answers any statement containing "from loja" with store 1.
const QJsonObject kStoreRule{{"match", "from loja"},
                             {"columns", columns({{"COD_LOJA", "int"}, {"NOME_REDUZIDO", "varchar"}})},
                             {"rows", QJsonArray{QJsonArray{1, "BOM PREÇO"}}}};

// The named parameters of a statement in the order they stand (text inside quotes skipped),
// and the text with each replaced by the positional name FreeTDS gives it.
struct Placeholders {
    // Every occurrence in order, so a name used twice appears twice.
    QStringList names;
    // The text with the n-th occurrence replaced by @Pn.
    QString positional;
};

// For "a=:piCod or b=:piCod and c=':x'" the names are [piCod, piCod] and the text becomes "a=@P1
// or b=@P2 and c=':x'". Quoted ':x' is skipped.
Placeholders placeholders(const QString &sql)
{
    static const QRegularExpression name(QStringLiteral("^:([A-Za-z_][A-Za-z0-9_]*)"));
    Placeholders result;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        // The pattern is anchored with '^' and applied to a view starting at i, so it only matches
        // a name that begins exactly here.
        const auto match = quoted ? QRegularExpressionMatch() : name.match(QStringView(sql).mid(i));
        if (match.hasMatch()) {
            result.names.append(match.captured(1));
            result.positional += QStringLiteral("@P%1").arg(result.names.size());
            // Skips the rest of the name. The minus one makes up for the loop's own increment.
            i += match.capturedLength() - 1;
        } else {
            result.positional += sql.at(i);
        }
    }
    return result;
}

// A value of the type the parameter's prefix gives (piCod integer, psBar text, pdData or dtIni date,
// nValor number), distinct per name; and the TDS type it must travel as.
struct Bound {
    // The value bound through Qt.
    QVariant value;
    // The TDS type the argument must carry on the wire.
    QString wireType;
    QJsonValue wireValue;
};

// Checks in order: integer, then number, then date, then text. "piCod" at index 0 gives int 100.
// "nValor" at index 2 gives float 14.5. "dtIni" or "Data..." gives 13+index May 2024 at 08:30.
// "psBar" at index 1 gives varchar "AÇÚCAR 1". The index keeps values distinct, so a value sent to
// the wrong place shows up.
Bound valueFor(const QString &parameter, int index, TDMSqls &dm, DbConnection connection)
{
    static const QRegularExpression integer(QStringLiteral("^p?i[A-Z]")), date(QStringLiteral("^(p?dt?[A-Z]|Data)")),
        number(QStringLiteral("^p?n[A-Z]"));
    if (integer.match(parameter).hasMatch())
        return {100 + index, QStringLiteral("int"), 100 + index};
    if (number.match(parameter).hasMatch())
        return {12.5 + index, QStringLiteral("float"), 12.5 + index};
    if (date.match(parameter).hasMatch()) {
        const QDateTime moment(QDate(2024, 5, 13 + index), QTime(8, 30));
        // The bound value is whatever the data module makes of the moment for this connection. The
        // wire value is its ISO text with milliseconds.
        return {dm.dateValue(connection, moment), QStringLiteral("datetime2"),
                moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))};
    }
    const QString text = QStringLiteral("AÇÚCAR %1").arg(index);
    return {text, QStringLiteral("varchar"), text};
}

// The last batch or statement call received (not the clean-up calls that follow it).
QJsonObject lastStatement(const TdsStandIn &server)
{
    // Walks from the newest request back, skipping requests with neither a batch text nor a
    // statement.
    const auto requests = server.requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->contains(QStringLiteral("sql")) || !it->value(QStringLiteral("statement")).toString().isEmpty())
            return *it;
    }
    // Returns an empty object when no statement was received.
    return {};
}

// One-line JSON, so it fits in a failure message.
QString compact(const QJsonObject &object) { return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)); }

} // namespace

class TestSqlServerWire : public QObject {
    Q_OBJECT

private slots:
    // main forces the C locale. This confirms the process really runs with the ASCII codeset
    // before any test relies on it.
    void initTestCase()
    {
        // The locale of a kiosk started without a session: ASCII.
        QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("ANSI_X3.4-1968"));
    }

    // Runs before each test: a fresh folder with a Consulta.INI naming store 1, with CRLF line
    // ends.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QFile ini(m_folder->filePath(QStringLiteral("Consulta.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[CONSULTA]\r\nLojas=1\r\n");
    }

    void sessionSettingsArePlainBatchesSentAtConnection()
    {
        TdsStandIn server({kStoreRule});
        QVERIFY(server.isRunning());
        TDMSqls dm({server.connectionString(), server.connectionString()}, m_folder->path());
        QVERIFY(dm.openStore(1));
        QVERIFY(dm.database(DbConnection::Comandas).isOpen());

        // Per connection: the settings as a batch of their own, before any statement of ours.
        QMap<int, QStringList> seen;
        for (const QJsonObject &request : server.requests()) {
            const QString kind = request.value(QStringLiteral("kind")).toString();
            const QString text = kind == QStringLiteral("batch") ? request.value(QStringLiteral("sql")).toString()
                                                                   : request.value(QStringLiteral("statement")).toString();
            // Keeps logins, batches and statements not sent through sp_cursoropen, grouped by
            // connection, in the order received.
            const bool ours = kind == QStringLiteral("login") || kind == QStringLiteral("batch")
                           || (!text.isEmpty() && request.value(QStringLiteral("procedure")) != QStringLiteral("sp_cursoropen"));
            if (ours)
                seen[request.value(QStringLiteral("connection")).toInt()].append(kind + QLatin1Char(' ') + text);
        }
        // The rest of the session's settings (ANSI_NULLS, QUOTED_IDENTIFIER...) come with an
        // ODBC login; the driver's own SET QUOTED_IDENTIFIER goes through a cursor.
        QVERIFY(server.requests().constFirst().value(QStringLiteral("odbc")).toBool());
        // Each connection logs in and sends SET DATEFORMAT dmy as its own batch. Only the first
        // then runs the store lookup, as an rpc with @P1.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.first(), (QStringList{"login ", "batch SET DATEFORMAT dmy", "rpc select * from loja where cod_loja=@P1"}));
        QCOMPARE(seen.last(), (QStringList{"login ", "batch SET DATEFORMAT dmy"}));
    }

    void aSessionSettingRefusedIsAConnectionFailure()
    {
        TdsStandIn server({QJsonObject{{"match", "^SET DATEFORMAT"}, {"error", QJsonObject{{"message", "Opção SET recusada"}}}},
                           kStoreRule});
        QVERIFY(server.isRunning());
        TDMSqls dm({server.connectionString(), server.connectionString()}, m_folder->path());
        QVERIFY(!dm.openStore(1));
        QVERIFY(!dm.database(DbConnection::Server).isOpen());
        for (const QString &statement : server.statements())
            QVERIFY2(!statement.contains(QStringLiteral("loja")), "a statement ran on a session without its settings");
    }

    // Every statement of the catalogue, as FreeTDS sends it: executed directly (never through
    // a server cursor), with each parameter typed and bound at every place its name stands.
    void everyStatementGoesOutForwardOnlyWithItsParameters()
    {
        TdsStandIn server({});
        QVERIFY(server.isRunning());
        TDMSqls dm({server.connectionString(), server.connectionString()}, m_folder->path());
        QStringList failures;
        for (const SqlStatement *statement : sqlCatalogue()) {
            const Placeholders expected = placeholders(statement->sqlServer);
            // Qt binds each name once, while the expected text and argument count keep every
            // occurrence.
            QStringList unique = expected.names;
            unique.removeDuplicates();
            QMap<QString, Bound> bound;
            QSqlQuery query = dm.prepare(*statement);
            // Each distinct name gets a value from its prefix and its index among the distinct
            // names.
            for (int i = 0; i < unique.size(); ++i) {
                bound.insert(unique.at(i), valueFor(unique.at(i), i, dm, statement->connection));
                query.bindValue(QLatin1Char(':') + unique.at(i), bound.value(unique.at(i)).value);
            }
            // A failed execution is recorded and the statement skipped, since there is nothing
            // sent to compare.
            if (!query.exec()) {
                failures.append(statement->name + QStringLiteral(": ") + query.lastError().text());
                continue;
            }
            const QJsonObject sent = lastStatement(server);
            // A batch carries its text under "sql", and an rpc carries it under "statement".
            const QString text = sent.value(sent.contains(QStringLiteral("sql")) ? QStringLiteral("sql") : QStringLiteral("statement")).toString();
            const QJsonArray arguments = sent.value(QStringLiteral("arguments")).toArray();
            if (sent.value(QStringLiteral("procedure")).toString().startsWith(QStringLiteral("sp_cursor")))
                failures.append(statement->name + QStringLiteral(": a server cursor"));
            if (text != expected.positional)
                failures.append(statement->name + QStringLiteral(": sent as ") + text);
            // One argument per occurrence: a name standing in two places must be sent twice.
            if (arguments.size() != expected.names.size())
                failures.append(statement->name + QStringLiteral(": %1 values for %2 places").arg(arguments.size()).arg(expected.names.size()));
            // The i-th argument must match the value bound for the name at the i-th place, in both
            // type and value.
            for (int i = 0; i < qMin<qsizetype>(arguments.size(), expected.names.size()); ++i) {
                const Bound &b = bound[expected.names.at(i)];
                const QJsonObject argument = arguments.at(i).toObject();
                if (argument.value(QStringLiteral("type")) != b.wireType || argument.value(QStringLiteral("value")) != b.wireValue)
                    failures.append(statement->name + QStringLiteral(" :") + expected.names.at(i) + QStringLiteral(" went as ")
                                    + compact(argument));
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // After all statements, any cursor request left must be the driver's own setting.
        for (const QJsonObject &request : server.requests()) {
            // Only the ODBC driver's own setting at connection goes through a cursor.
            if (request.value(QStringLiteral("procedure")).toString().startsWith(QStringLiteral("sp_cursor")))
                QCOMPARE(request.value(QStringLiteral("statement")).toString(), QStringLiteral("SET QUOTED_IDENTIFIER ON"));
        }
    }

    // The product statement is a DECLARE + SELECT batch: its row must come back, accents
    // intact both ways, and the gondola screen's filter must read its promotion flag.
    void productBatchRowRoundTripsUnderTheCLocale_data()
    {
        // The row's promotion flag, and whether the not-in-promotion search still returns it.
        QTest::addColumn<QString>("promotion");
        QTest::addColumn<bool>("passesGondolaFilter");
        QTest::newRow("not in promotion") << QStringLiteral("NÃO") << true;
        QTest::newRow("in promotion") << QStringLiteral("SIM") << false;
    }

    void productBatchRowRoundTripsUnderTheCLocale()
    {
        QFETCH(QString, promotion);
        QFETCH(bool, passesGondolaFilter);
        // Only the product rule is set, so every product search gets the same single row.
        TdsStandIn server({productRule(promotion)});
        QVERIFY(server.isRunning());
        TDMSqls dm({server.connectionString(), server.connectionString()}, m_folder->path());

        const auto rows = product_query::findProducts(dm, QStringLiteral("AÇÚCAR"));
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->first().value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("AÇÚCAR REFINADO 1KG"));
        QCOMPARE(rows->first().value(QStringLiteral("PROMOCAO")).toString(), promotion);
        // Both rows expect the full price 4.79, whichever promotion flag the row carries.
        QCOMPARE(rows->first().value(QStringLiteral("PrecoReal")).toDouble(), 4.79);
        const QJsonArray arguments = lastStatement(server).value(QStringLiteral("arguments")).toArray();
        // The first argument of the last statement is the searched text, and it must arrive with
        // its accents.
        QCOMPARE(arguments.at(0).toObject().value(QStringLiteral("value")).toString(), QStringLiteral("AÇÚCAR"));

        // A barcode search with the filter on. It returns the row only when its flag is "NÃO".
        const auto filtered = product_query::findProducts(dm, QStringLiteral("7896004000879"),
                                                          product_query::Filter::NotInPromotion);
        QVERIFY(filtered);
        QCOMPARE(filtered->size(), passesGondolaFilter ? 1 : 0);
    }

    // On the lookup screen: a server error and a reply that never comes each show the
    // screen's message, and the next scan works on the same connection.
    void serverFailuresReachTheUserAndTheScreenStaysUsable_data()
    {
        QTest::addColumn<QJsonObject>("failure");
        // Used once: the first product batch gets error 1205.
        QTest::newRow("server error") << QJsonObject{{"match", "declare @cod"}, {"times", 1},
                                                     {"error", QJsonObject{{"number", 1205}, {"message", "Deadlock de teste"}}}};
        // Used once: the first product batch gets no reply at all.
        QTest::newRow("no reply") << QJsonObject{{"match", "declare @cod"}, {"times", 1}, {"hang", true}};
    }

    void serverFailuresReachTheUserAndTheScreenStaysUsable()
    {
        QFETCH(QJsonObject, failure);
        // Each failure rule may be used once and is listed before the product rule, so a later
        // product batch can still get the row.
        TdsStandIn server({kStoreRule, failure, productRule(QStringLiteral("NÃO"))});
        QVERIFY(server.isRunning());
        TDMSqls dm({server.connectionString(), server.connectionString()}, m_folder->path());
        // A one-second command time-out on the server connection, so the hanging case gives up
        // quickly.
        dm.setCommandTimeout(DbConnection::Server, 1);
        RecordingMessages messages;
        TfmConsProd screen(dm, m_folder->path());
        QVERIFY(screen.configurationFound());
        screen.show();
        // Activates the screen before the first scan.
        screen.FormActivate();
        auto *edCod = screen.findChild<QLineEdit *>(QStringLiteral("edCod"));

        // Replaces whatever the code field held with the barcode and presses Return.
        const auto scan = [&] {
            edCod->clear();
            QTest::keyClicks(edCod, QStringLiteral("7896004000879"));
            QTest::keyClick(edCod, Qt::Key_Return);
        };
        scan();
        // Both kinds of failure reach the user as the same not-found message.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Produto não encontrado!")});
        // When there is no reply, the request must have been cancelled with a TDS attention.
        if (failure.value(QStringLiteral("hang")).toBool()) {
            const auto requests = server.requests();
            QVERIFY(std::any_of(requests.begin(), requests.end(), [](const QJsonObject &r) {
                return r.value(QStringLiteral("kind")) == QStringLiteral("attention");
            }));
        }

        // After the failure the same connection serves the product, with no message and the
        // accented description shown.
        messages.clear();
        scan();
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(screen.findChild<ShadowLabel *>(QStringLiteral("dbDescricao"))->text(), QStringLiteral("AÇÚCAR REFINADO 1KG"));
    }

private:
    // Replaced by init before every test.
    std::unique_ptr<QTemporaryDir> m_folder;
};

int main(int argc, char **argv)
{
    // Before anything reads the locale: FreeTDS takes its character set from it.
    qputenv("LC_ALL", "C");
    // LC_ALL already overrides LANG; with LANG unset, nothing else names a locale.
    qunsetenv("LANG");
    std::setlocale(LC_ALL, "C");
    // Lets the screen's widgets be created and shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSqlServerWire test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqlserver_wire.moc"
