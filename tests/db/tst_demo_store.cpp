/*
 * Tests the demo-store generator end to end: initTestCase runs the consulta-demo program once into
 * a temporary folder and opens its SQLite store under one named connection, which the query
 * helpers then share. Data-driven slots count rows with SQL, checking minimum counts and rules
 * that must have zero violations. Other slots check barcodes, schedule times, the shipped INI
 * files and the terminal settings reader against that same folder. Label layouts are checked by
 * writing ZPL to files, drawing each field with an external renderer and measuring where the ink
 * lands. The last slots rerun the program into the same, another, a missing or a read-only folder
 * to check that it keeps, reproduces or refuses to write files.
 */
#include "core/barcode/CodificaBarras.h"
#include "core/IniFile.h"
#include "core/TerminalSettings.h"
#include "labels/LabelLayout.h"
#include "labels/ZplGondolaOutput.h"
#include "platform/Windows1252.h"
#include "platform/ZplLabelPrinter.h"
#include "sheets/storage/StorageZplOutput.h"
#include "support/FixtureStore.h"
#include "support/RunTool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The exact set of files one run writes. initTestCase, secondRunKeepsEveryFile and the folder
// listings compare against its size, so it must hold every file and nothing else.
const QStringList kFiles = {QStringLiteral("Consulta.INI"), QStringLiteral("EtiquetaArmazena.INI"), QStringLiteral("consulta.db"),
                            QStringLiteral("logo.png")};

// Outcome of one consulta-demo run, with both output streams decoded as UTF-8.
struct Run {
    // The process exit code, or -1 when it did not exit normally, for example after a crash. This
    // makes a crash fail the same checks as an error exit.
    int exitCode;
    QString out;
    QString err;
};

// Starts consulta-demo with the folder as its only argument and blocks until it ends.
Run runDemo(const QString &folder)
{
    // CONSULTA_BIN_DIR overrides where the binary is looked for; otherwise it must sit next to
    // this test executable.
    const QString binDir = qEnvironmentVariable("CONSULTA_BIN_DIR", QCoreApplication::applicationDirPath());
    QProcess process;
    process.start(QDir(binDir).filePath(QStringLiteral("consulta-demo")), {folder});
    // After 120 seconds qFatal aborts the whole test binary instead of failing one slot, so a hung
    // generator cannot leave later slots working on a half-written folder.
    if (!process.waitForFinished(120000))
        qFatal("consulta-demo did not finish: %s", qPrintable(process.errorString()));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Reads a whole file. An unopenable or missing file gives an empty array, so the callers'
// comparisons fail instead of crashing.
QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Local time as fixed-width text. Zero padding lets SQL compare it as text against the store's
// date strings; for example "2024-05-10 09:05:00" sorts before "2024-05-10 14:30:00".
QString isoNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Midnight of the given day in the same text form as isoNow, so ":today" is the first moment of
// the day.
QString isoDay(const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

// Printer resolution used to turn millimetres into renderer pixels. A 100 mm label is 800 dots
// wide.
constexpr int kDotsPerMm = 8;

// Where one element of a label printed, as drawn by the independent renderer.
struct DrawnElement {
    QByteArray field;
    QRect box;
};

// The dark pixels' bounding box.
QRect inkBox(const QImage &image)
{
    // An empty QRect united with a 1x1 rect yields that rect, so the box grows pixel by pixel. A
    // blank or unloadable image leaves it empty, which verifyFits rejects.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Draws the label and each of its fields alone on a canvas twice the label's size, so that
// what would run off the label still shows. Returns the fields and what the barcode reader
// read on the whole label.
QList<DrawnElement> drawFields(const QByteArray &label, const QSize &labelMm, const QString &folder, QString *barcode)
{
    const QList<QByteArray> lines = label.split('\n');
    // The whole label comes first in the file, and one extra single-field label follows for each
    // field origin line.
    QByteArray labels = label;
    QList<DrawnElement> elements;
    for (const QByteArray &line : lines) {
        if (line.startsWith("^FO")) {
            // Fields are kept in the order they appear in the label, which is also the order of
            // their standalone labels in the file.
            elements.append({line.trimmed(), {}});
            // Each field is wrapped in its own start and end commands with the same encoding
            // command, so it draws with nothing around it and its ink box belongs to it alone.
            labels += "^XA\r\n^CI13\r\n" + line + "\n^XZ\r\n";
        }
    }
    const QString zpl = QDir(folder).filePath(QStringLiteral("labels.zpl"));
    QFile file(zpl);
    // A failed or short write returns no elements, and verifyFits then fails on the empty list.
    if (!file.open(QIODevice::WriteOnly) || file.write(labels) != labels.size())
        return {};
    file.close();
    const QString tools = qEnvironmentVariable("CONSULTA_SOURCE_DIR") + QStringLiteral("/tests/tools/render-zpl.js");
    const QString png = QDir(folder).filePath(QStringLiteral("label.png"));
    // CONSULTA_SOURCE_DIR must point at the source tree for the renderer script. The canvas size
    // is passed as twice the label's millimetres in each direction.
    runTool(QStringLiteral("node"), {tools, zpl, png, QString::number(2 * labelMm.width()), QString::number(2 * labelMm.height())});
    *barcode = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png}).trimmed();
    for (int i = 0; i < elements.size(); ++i)
        elements[i].box = inkBox(QImage(QDir(folder).filePath(QStringLiteral("label-%1.png").arg(i + 2))));
    return elements;
}

// Every element of a label printed whole inside it, 0.5 mm clear of the edges and of the
// other elements. A text too long for any place on the label may only run off the right
// edge: then it is at the smallest size from the left margin.
void verifyFits(const QList<DrawnElement> &elements, const QSize &labelMm)
{
    // Half a millimetre: 8 / 2 = 4 dots.
    constexpr int clear = kDotsPerMm / 2;
    // Ten millimetres (80 dots) from the left edge, the start point required of a text that runs
    // off the right.
    constexpr int leftMargin = 10 * kDotsPerMm;
    // The allowed area is the label shrunk by the clearance on every side. For 100 x 60 mm it runs
    // from (4,4) to (795,475).
    const QRect label(QPoint(clear, clear), QPoint(labelMm.width() * kDotsPerMm - 1 - clear, labelMm.height() * kDotsPerMm - 1 - clear));
    QVERIFY(!elements.isEmpty());
    for (int i = 0; i < elements.size(); ++i) {
        const DrawnElement &element = elements.at(i);
        const QRect &box = element.box;
        QVERIFY2(!box.isEmpty(), element.field.constData());
        const QByteArray where = element.field + " at " + QByteArray::number(box.left()) + "," + QByteArray::number(box.top())
                                 + " to " + QByteArray::number(box.right()) + "," + QByteArray::number(box.bottom());
        // Top, bottom and left are strict for every element. Only the right edge has an exception.
        QVERIFY2(box.top() >= label.top() && box.bottom() <= label.bottom() && box.left() >= label.left(), where.constData());
        if (box.right() > label.right()) {
            // Overrunning the right edge is allowed only for a field drawn with this exact font
            // command.
            QVERIFY2(element.field.contains("^ASN,40,35^"), where.constData());
            // Such a text must start within 11 mm of the left (left < 88) and be wider than the
            // space from the margin to the limit. For 100 mm that is 795 - 80 = 715 dots, so it
            // could not have fit anywhere by moving.
            QVERIFY2(box.left() < leftMargin + kDotsPerMm && box.width() > label.right() - leftMargin, where.constData());
        }
        // Each pair is checked once, against earlier elements only. Growing one box by 4 dots on
        // each side enforces the half-millimetre gap between the two.
        for (int j = 0; j < i; ++j)
            QVERIFY2(!box.adjusted(-clear, -clear, clear, clear).intersects(elements.at(j).box),
                     (where + " overlaps " + elements.at(j).field).constData());
    }
}

} // namespace

class TestDemoStore : public QObject {
    Q_OBJECT

private:
    // Folder that receives the first demo run. Every slot reads it, and it is deleted when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    // Connection name used by db() and removed in cleanupTestCase. It keeps this store apart from
    // the default connection and from the temporary catalogue connection.
    QString m_connection = QStringLiteral("demo-store");

    // Looks up the connection opened in initTestCase, so it must not be called before that slot.
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection); }

    // Runs a query with :now, :today and :tomorrow bound when it names them.
    QSqlQuery query(const QString &sql) const
    {
        // Prepare and exec failures end the whole run with qFatal, so a wrong SQL text in a data
        // row shows its query and error at once.
        QSqlQuery q(db());
        if (!q.prepare(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        // The date and time are read on each call, so :now is later than the demo run and the
        // rules against future rows have the real creation time as a lower bound.
        const QDate today = QDate::currentDate();
        if (sql.contains(QLatin1String(":now")))
            q.bindValue(QStringLiteral(":now"), isoNow());
        if (sql.contains(QLatin1String(":today")))
            q.bindValue(QStringLiteral(":today"), isoDay(today));
        if (sql.contains(QLatin1String(":tomorrow")))
            q.bindValue(QStringLiteral(":tomorrow"), isoDay(today.addDays(1)));
        if (!q.exec())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q;
    }

    qint64 count(const QString &sql) const
    {
        QSqlQuery q = query(sql);
        // -1 when no row comes back. This fails every minimum in storeHolds, since all of them are
        // at least 1, and it fails the zero check in storeIsConsistent.
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Products, linked barcodes and customers as text, to compare two stores.
    QString catalogueOf(const QString &databasePath) const
    {
        // A separate connection name, so comparing another store never disturbs the shared
        // m_connection.
        const QString name = QStringLiteral("catalogue");
        QString text;
        {
            // Inner scope: the QSqlDatabase and QSqlQuery handles must be destroyed before
            // removeDatabase, or Qt still sees the connection in use.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(databasePath);
            other.open();
            // Columns are chosen to cover identity, prices, units and departments. Linked barcodes
            // are ordered by ROWID, so their insertion order must match too.
            for (const char *sql : {"SELECT COD_PROD, DESCRICAO, CODIGO_BARRAS, FLG_UNIDADE_VENDA, CHK_ATIVO, VLR_PRECO, "
                                    "VLR_PRECO_PROMOCAO, CONTEUDO, CONTEUDO_UN, COD_DEPART FROM PRODUTO ORDER BY COD_PROD",
                                    "SELECT COD_PROD, CODIGO_BARRAS FROM BARRAS_VINCULADA ORDER BY ROWID",
                                    "SELECT COD_CLI, Codigo_Barras, Nome, Pontos, vlr_Saldo FROM Cliente ORDER BY COD_CLI"}) {
                QSqlQuery q(other);
                q.exec(QString::fromLatin1(sql));
                while (q.next())
                    for (int c = 0; c < q.record().count(); ++c)
                        text += q.value(c).toString() + QLatin1Char(c + 1 < q.record().count() ? '|' : '\n');
            }
        }
        QSqlDatabase::removeDatabase(name);
        return text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Runs once for the whole class; every later slot except the rerun tests reads what this
        // run wrote.
        const Run run = runDemo(m_dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // One "Gravado: " marker per file written on a fresh folder.
        QCOMPARE(run.out.count(QStringLiteral("Gravado: ")), kFiles.size());
        // Hidden files are listed too, so stray temporary files fail the check. The name sort is
        // case-sensitive, which puts the two upper-case names before "consulta.db".
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"Consulta.INI", "EtiquetaArmazena.INI", "consulta.db", "logo.png"}));
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        database.setDatabaseName(QDir(m_dir.path()).filePath(QStringLiteral("consulta.db")));
        QVERIFY(database.open());
    }

    void cleanupTestCase()
    {
        // open=false looks the connection up without reopening it just to close it.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    void storeHolds_data()
    {
        QTest::addColumn<QString>("sql");
        // Lower bound for the single value the query returns.
        QTest::addColumn<qint64>("minimum");

        QTest::newRow("2000 active products") << "SELECT COUNT(*) FROM PRODUTO WHERE CHK_ATIVO = 'T'" << qint64(2000);
        QTest::newRow("some inactive products") << "SELECT COUNT(*) FROM PRODUTO WHERE CHK_ATIVO = 'F'" << qint64(1);
        QTest::newRow("12 departments") << "SELECT COUNT(*) FROM DEPARTAMENTO" << qint64(12);
        QTest::newRow("products in 12 departments") << "SELECT COUNT(DISTINCT COD_DEPART) FROM PRODUTO" << qint64(12);
        QTest::newRow("departments in the local stock")
            << "SELECT COUNT(*) FROM DEPARTAMENTO WHERE CHK_ESTOQUE_LOCAL = 'T'" << qint64(1);
        // Department and sub-department are joined as text, so the same sub-department code under
        // two departments counts twice. Reaching 24 therefore needs at least 24 distinct pairs.
        QTest::newRow("sub-departments") << "SELECT COUNT(DISTINCT COD_DEPART || '/' || COD_SUBDEPART) FROM PRODUTO" << qint64(24);
        QTest::newRow("sold by kilogram")
            << "SELECT COUNT(*) FROM PRODUTO WHERE FLG_UNIDADE_VENDA = 'KG' AND CHK_ATIVO = 'T' AND CONTEUDO = 0" << qint64(20);
        for (const char *unit : {"G", "ML", "KG", "L", "CM", "M"})
            QTest::addRow("content in %s", unit)
                << QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE CONTEUDO > 0 AND CONTEUDO_UN = '%1'").arg(QLatin1String(unit))
                << qint64(1);
        QTest::newRow("accented descriptions") << "SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO LIKE '%ÃO%'" << qint64(10);
        // In C++ the backslashes become a single one in SQL. ESCAPE makes "\%" match a literal
        // percent sign between two wildcards.
        QTest::newRow("percent in descriptions") << "SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO LIKE '%\\%%' ESCAPE '\\'" << qint64(3);
        // The doubled quote is an SQL literal apostrophe, so this matches descriptions containing
        // D'ÁGUA.
        QTest::newRow("apostrophe in descriptions") << "SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO LIKE '%D''ÁGUA%'" << qint64(2);
        QTest::newRow("short gondola texts") << "SELECT COUNT(*) FROM PRODUTO WHERE ROTULO <> ''" << qint64(1);
        QTest::newRow("supplier references") << "SELECT COUNT(*) FROM PRODUTO WHERE REFERENCIA_FORN LIKE 'R%'" << qint64(1);
        QTest::newRow("packaging barcodes")
            << "SELECT COUNT(*) FROM PRODUTO WHERE LENGTH(BARRAS_EMBALAGEM) = 14 AND VLR_FATOR_CONV_COMPRA > 1" << qint64(1);
        QTest::newRow("linked barcodes") << "SELECT COUNT(*) FROM BARRAS_VINCULADA" << qint64(100);
        QTest::newRow("product with two linked barcodes")
            << "SELECT COUNT(*) FROM (SELECT COD_PROD FROM BARRAS_VINCULADA GROUP BY COD_PROD HAVING COUNT(*) > 1)" << qint64(1);
        QTest::newRow("customer cards")
            << "SELECT COUNT(*) FROM Cliente WHERE LENGTH(Codigo_Barras) = 8 AND COD_PROD = COD_CLI AND Pontos > 0 AND vlr_Saldo > 0"
            << qint64(10);
        QTest::newRow("employees with badge and password")
            << "SELECT COUNT(*) FROM Funcionario f JOIN Senha s ON s.Codigo = f.Cod_func AND s.flg_origem = 'F' "
               "WHERE LENGTH(f.Codigo_Barras) = 8 AND s.Senha <> ''" << qint64(10);
        QTest::newRow("employees who authorize") << "SELECT COUNT(*) FROM Senha WHERE flg_origem = 'F' AND CHK_SANGRIAS = 'T'" << qint64(1);
        QTest::newRow("employees who do not") << "SELECT COUNT(*) FROM Senha WHERE flg_origem = 'F' AND CHK_SANGRIAS = 'F'" << qint64(1);
        QTest::newRow("night shift")
            << "SELECT COUNT(*) FROM Funcionario WHERE HORA_ENTRADA = '22:00' AND HORA_SAIDA = '06:00'" << qint64(1);
        QTest::newRow("tolerance") << "SELECT COUNT(*) FROM Funcionario WHERE TOLERANCIA_MINUTOS > 0" << qint64(1);
        QTest::newRow("break punched") << "SELECT COUNT(*) FROM Funcionario WHERE CHK_REGISTRA_INTERVALO = 'T'" << qint64(1);
        QTest::newRow("break not punched") << "SELECT COUNT(*) FROM Funcionario WHERE CHK_REGISTRA_INTERVALO = 'F'" << qint64(1);
        QTest::newRow("fingerprints") << "SELECT COUNT(*) FROM Enroll WHERE COD_FUN > 0" << qint64(1);
        // Movimento is compared as text with today's midnight, so only punches dated before today
        // count.
        QTest::newRow("punches of the last days") << "SELECT COUNT(*) FROM Ponto WHERE Movimento < :today" << qint64(10);
        QTest::newRow("open tabs with items")
            << "SELECT COUNT(DISTINCT n.NUM_COMANDA) FROM CMD_NOTA n JOIN CMD_ITEM i ON i.DOCUMENTO = n.DOCUMENTO "
               "WHERE n.CHK_Baixa = 'F' AND i.CHK_BAIXA = 'F' AND (i.CHK_CANCELADO = 'F' OR i.CHK_CANCELADO IS NULL)" << qint64(5);
        QTest::newRow("settled tabs") << "SELECT COUNT(*) FROM CMD_NOTA WHERE CHK_Baixa = 'T'" << qint64(1);
        // The tab number is cast to text because it is joined against a text card code.
        QTest::newRow("blocked tab with open items")
            << "SELECT COUNT(*) FROM CART_BLOQUEIO b JOIN CMD_NOTA n ON CAST(n.NUM_COMANDA AS TEXT) = b.COD_CARTELA "
               "WHERE n.CHK_Baixa = 'F'" << qint64(1);
        QTest::newRow("pending shelf labels of today")
            << "SELECT COUNT(*) FROM IMP_CONTROL_GONDOLA g JOIN PRODUTO p ON p.COD_PROD = g.COD_PROD "
               "WHERE g.FLG_STATUS = 'A' AND g.DATA >= :today AND g.DATA < :tomorrow AND p.VLR_NOVO_PRECO > 0" << qint64(1);
        QTest::newRow("3 sheet layouts") << "SELECT COUNT(*) FROM etq_cfg WHERE NUM_COL >= 1 AND LAR_ETQ > 0" << qint64(3);
        QTest::newRow("recipes") << "SELECT COUNT(*) FROM RECEITA WHERE VALIDADE > 0 AND OBS_ETIQUETA <> ''" << qint64(1);
        QTest::newRow("production orders with items")
            << "SELECT COUNT(DISTINCT n.NUMERO) FROM producao_pedido_nota n JOIN PRODUCAO_PEDIDO_ITEM i ON i.NUMERO = n.NUMERO "
               "JOIN Funcionario f ON f.Cod_func = n.COD_RESPONSAVEL" << qint64(1);
        QTest::newRow("production takes from stock") << "SELECT COUNT(*) FROM TRANSF_PROD_PRODUCAO" << qint64(1);
        QTest::newRow("configuration row") << "SELECT COUNT(*) FROM CONFIGURACAO WHERE COD_BAL > 0" << qint64(1);
        // :today carries a time part, which SQLite's date() accepts. It yields the day six days
        // earlier, so the window covers seven calendar days, and at least six of them must have
        // sales.
        QTest::newRow("a week of sales") << "SELECT COUNT(DISTINCT DATA_SAIDA) FROM VND_ITEM WHERE DATA_SAIDA >= date(:today, '-6 days')"
                                         << qint64(6);
        QTest::newRow("cancelled sales") << "SELECT COUNT(*) FROM VND_ITEM WHERE CHK_EXCLUIDO = 'T'" << qint64(1);
        QTest::newRow("stock entries")
            << "SELECT COUNT(DISTINCT e.COD_ENTRADA) FROM ENTRADA_ESTOQUE e JOIN items_entrada i ON i.COD_ENTRADA = e.COD_ENTRADA"
            << qint64(1);
        QTest::newRow("store row") << "SELECT COUNT(*) FROM loja WHERE cod_loja = 1 AND NOME_REDUZIDO = 'SUPERMERCADO BOM PREÇO'"
                                   << qint64(1);
    }

    void storeHolds()
    {
        QFETCH(QString, sql);
        QFETCH(qint64, minimum);
        const qint64 found = count(sql);
        // The message shows both numbers, so a shortfall is visible without rerunning the query.
        QVERIFY2(found >= minimum, qPrintable(QStringLiteral("%1 rows, at least %2 expected").arg(found).arg(minimum)));
    }

    void storeIsConsistent_data()
    {
        // Each query counts rows that break a rule, and storeIsConsistent expects zero.
        QTest::addColumn<QString>("sql");

        QTest::newRow("descriptions fit 50 characters") << "SELECT COUNT(*) FROM PRODUTO WHERE LENGTH(DESCRICAO) > 50";
        // GLOB is case-sensitive in SQLite, so any lower-case ASCII letter is caught. Accented
        // lower-case letters are outside [a-z] and are not caught.
        QTest::newRow("descriptions in upper case") << "SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO GLOB '*[a-z]*'";
        // Total minus distinct over both tables together is the number of extra copies. For
        // example, three rows sharing one code add 2.
        QTest::newRow("one product per barcode")
            << "SELECT COUNT(*) - COUNT(DISTINCT CODIGO_BARRAS) FROM (SELECT CODIGO_BARRAS FROM PRODUTO "
               "UNION ALL SELECT CODIGO_BARRAS FROM BARRAS_VINCULADA)";
        // The LEFT JOIN leaves CHK_ATIVO NULL for a missing product. IS NOT 'T' counts those as
        // well as inactive ones, where != would skip NULLs.
        QTest::newRow("linked barcodes of active products")
            << "SELECT COUNT(*) FROM BARRAS_VINCULADA b LEFT JOIN PRODUTO p ON p.COD_PROD = b.COD_PROD "
               "WHERE p.CHK_ATIVO IS NOT 'T'";
        QTest::newRow("products in known sub-departments")
            << "SELECT COUNT(*) FROM PRODUTO p WHERE NOT EXISTS (SELECT 1 FROM SUB_DEPARTAMENTO s "
               "WHERE s.cod_depart = p.COD_DEPART AND s.cod_subdepart = p.COD_SUBDEPART)";
        // Only products with a promotion start date are checked. Their promotion price must lie
        // between 0.02 and the regular price, inclusive.
        QTest::newRow("promotion prices below the price")
            << "SELECT COUNT(*) FROM PRODUTO WHERE DATA_PROM_INICIAL IS NOT NULL AND NOT (VLR_PRECO_PROMOCAO BETWEEN 0.02 AND VLR_PRECO)";
        QTest::newRow("customer cards of eight characters") << "SELECT COUNT(*) FROM Cliente WHERE LENGTH(Codigo_Barras) <> 8";
        // A card fails if, read as a number, it equals a product code, or if it equals a product
        // barcode as text.
        QTest::newRow("cards are not product codes")
            << "SELECT COUNT(*) FROM Cliente c JOIN PRODUTO p ON p.COD_PROD = CAST(c.Codigo_Barras AS INTEGER) "
               "OR p.CODIGO_BARRAS = c.Codigo_Barras";
        QTest::newRow("tab items have a quantity") << "SELECT COUNT(*) FROM CMD_ITEM WHERE VLR_QTDE <= 0";
        // The date's first ten characters and the sale time form one text timestamp, which is
        // compared with the moment of this check.
        QTest::newRow("no sale after the moment of creation")
            << "SELECT COUNT(*) FROM VND_ITEM WHERE substr(DATA_SAIDA, 1, 10) || ' ' || HORA_SAIDA > :now";
        // SQLite's multi-argument MAX returns NULL if any argument is NULL, so the optional times
        // become '' and only the latest real time is compared.
        QTest::newRow("no punch after the moment of creation")
            << "SELECT COUNT(*) FROM Ponto WHERE MAX(Hora_Entrada, IFNULL(Ent_Inter, ''), IFNULL(Sai_Inter, ''), "
               "IFNULL(Hora_Saida, '')) > :now";
    }

    void storeIsConsistent()
    {
        QFETCH(QString, sql);
        QCOMPARE(count(sql), 0);
    }

    void promotionsAroundToday_data()
    {
        QTest::addColumn<QString>("condition");

        // "running" also requires a promotion price above 0.01.
        QTest::newRow("running") << "DATA_PROM_INICIAL <= :now AND DATA_PROM_FINAL >= :today AND VLR_PRECO_PROMOCAO > 0.01";
        QTest::newRow("ending today") << "DATA_PROM_INICIAL <= :now AND DATA_PROM_FINAL = :today";
        QTest::newRow("starting later today") << "DATA_PROM_INICIAL > :now AND DATA_PROM_INICIAL < :tomorrow";
        QTest::newRow("starting another day") << "DATA_PROM_INICIAL >= :tomorrow AND DATA_PROM_FINAL > DATA_PROM_INICIAL";
        QTest::newRow("ended") << "DATA_PROM_FINAL < :today AND DATA_PROM_INICIAL < DATA_PROM_FINAL";
    }

    void promotionsAroundToday()
    {
        QFETCH(QString, condition);
        // Each condition is appended to an active-product filter; at least one active product must
        // fall in every time bucket.
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE CHK_ATIVO = 'T' AND ") + condition) >= 1);
    }

    void everyBarcodeHasItsCheckDigit()
    {
        // UNION ALL keeps duplicates, so every stored barcode is validated and counted.
        QSqlQuery q = query(QStringLiteral("SELECT CODIGO_BARRAS FROM PRODUTO UNION ALL SELECT CODIGO_BARRAS FROM BARRAS_VINCULADA"));
        QHash<int, int> lengths;
        while (q.next()) {
            const QString code = q.value(0).toString();
            QVERIFY2(isValidEan(code), qPrintable(code));
            ++lengths[int(code.size())];
        }
        QVERIFY(lengths.value(13) > 2000);
        QVERIFY(lengths.value(8) > 10);
        // Exactly two lengths occur, 13 and 8. Any other length, such as 12, adds a key and fails
        // here.
        QCOMPARE(lengths.size(), 2);

        QSqlQuery boxes = query(QStringLiteral("SELECT BARRAS_EMBALAGEM FROM PRODUTO WHERE BARRAS_EMBALAGEM IS NOT NULL"));
        while (boxes.next()) {
            const QString code = boxes.value(0).toString();
            // The packaging code's check digit is computed over its first 13 characters and
            // compared with its last digit. Each row must have at least 13 characters.
            QCOMPARE(eanCheckDigit(QStringView(code).first(13)), code.back().digitValue());
        }
    }

    void scheduleTimesAreReadable()
    {
        QSqlQuery q = query(QStringLiteral(
            "SELECT HORA_ENTRADA, HORA_INTERVALO1, HORA_INTERVALO2, HORA_SAIDA, HORA_ENTRADA_SAB, HORA_INTER_SAB1, "
            "HORA_INTER_SAB2, HORA_SAIDA_SAB, HORA_ENTRADA_DOM, HORA_INTER_DOM1, HORA_INTER_DOM2, HORA_SAIDA_DOM FROM Funcionario"));
        int employees = 0;
        // The counter grows once per employee row. All twelve columns must parse as HH:mm, so an
        // empty or NULL column fails too.
        for (; q.next(); ++employees)
            for (int c = 0; c < 12; ++c)
                QVERIFY2(QTime::fromString(q.value(c).toString(), QStringLiteral("HH:mm")).isValid(), qPrintable(q.value(c).toString()));
        QVERIFY(employees >= 10);
    }

    // The folder works as a terminal folder: the settings reader finds the store and decodes
    // the Windows-1252 text.
    void terminalReadsTheDemoFolder()
    {
        // The store is named relative to the folder given to TDMSqls.
        const QString store = QStringLiteral("sqlite:consulta.db");
        TDMSqls dm({store, store}, m_dir.path());
        TerminalSettings settings(m_dir.path());
        // Loading succeeds only when the settings find the store and read the section for this
        // label kind.
        QCOMPARE(settings.IniVar(QStringLiteral("PRODUCAO"), dm), TerminalSettings::LoadResult::Loaded);
        QCOMPARE(dm.storeShortName(), QStringLiteral("SUPERMERCADO BOM PREÇO"));
        QCOMPARE(settings.Modelo, QStringLiteral("ALLEGRO"));
        QCOMPARE(settings.CodLoja, 1);
        QCOMPARE(settings.Custo, QStringLiteral("SIM"));
        QCOMPARE(settings.layout(QStringLiteral("Porta")), QStringLiteral("COM1"));
        // The trailing space is part of the expected value.
        QCOMPARE(settings.layout(QStringLiteral("Obs1")), QStringLiteral("PREÇO "));
        QCOMPARE(settings.layout(QStringLiteral("Obs3")), QStringLiteral("FABRICAÇÃO:"));
        QCOMPARE(settings.TamDes, 40);
    }

    void configurationFilesShipAsStored()
    {
        // Files in the source tree's db folder, which the demo must copy byte for byte.
        const QDir source(QDir(qEnvironmentVariable("CONSULTA_SOURCE_DIR")).filePath(QStringLiteral("db")));
        for (const QString &name : {QStringLiteral("Consulta.INI"), QStringLiteral("EtiquetaArmazena.INI")}) {
            const QByteArray bytes = contents(source.filePath(name));
            QVERIFY2(!bytes.isEmpty(), qPrintable(name));
            QCOMPARE(contents(QDir(m_dir.path()).filePath(name)), bytes);
            // Each "\r\n" also contains one "\n", so equal counts mean there is no bare line feed.
            QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
            // Looks for the accented text after a Windows-1252 decode; the check fails if the file
            // was written in another encoding.
            QVERIFY2(platform::fromWindows1252(bytes).contains(QStringLiteral("ção")), qPrintable(name));
        }

        // One layout section for every printer model and label kind the label screens read.
        static const QRegularExpression section(QStringLiteral("^\\[(.+)\\]\r$"), QRegularExpression::MultilineOption);
        QStringList sections;
        // Latin-1 maps bytes one to one, so section names with non-ASCII bytes still match.
        for (auto it = section.globalMatch(QString::fromLatin1(contents(source.filePath(QStringLiteral("Consulta.INI"))))); it.hasNext();)
            sections << it.next().captured(1);
        // Expected order as in the file: CONSULTA, then three models times three kinds, then four
        // gondola-only models, for 14 sections.
        QStringList expected{QStringLiteral("CONSULTA")};
        for (const char *model : {"ALLEGRO", "RABBIT", "ZEBRA TLP2844"})
            for (const char *kind : {"GONDOLA", "PRECO", "PRODUCAO"})
                expected << QStringLiteral("%1 %2").arg(QLatin1String(model), QLatin1String(kind));
        for (const char *model : {"ELGINL42", "BEMATECH LB1000", "ARGOX OS214PLUS", "ZEBRAZD220USB"})
            expected << QStringLiteral("%1 GONDOLA").arg(QLatin1String(model));
        QCOMPARE(sections, expected);

        const IniFile storage(source.filePath(QStringLiteral("EtiquetaArmazena.INI")));
        const QString model = storage.value(QStringLiteral("EtqArmazemento"), QStringLiteral("Modelo"));
        QCOMPARE(model, QStringLiteral("ZEBRAZD220USB"));
        QVERIFY(!storage.value(model + QStringLiteral(" GONDOLA"), QStringLiteral("ColunaDes")).isEmpty());
        // The storage INI must also hold a section for a model that Consulta.INI does not list.
        QVERIFY(!storage.value(QStringLiteral("ELGINL42DT GONDOLA"), QStringLiteral("ColunaDes")).isEmpty());
    }

    // The shipped Zebra ZD220 layouts, printed for a typical product and drawn by an
    // independent renderer: the storage label of 100 x 60 mm and the gondola label of
    // 100 x 40 mm.
    void sampleZplLabelsFit()
    {
        QTemporaryDir out;
        // Used as the printer's Driver_Name, so the ZPL ends up in this file and can be read back.
        const QString storagePort = out.filePath(QStringLiteral("storage.zpl"));

        StorageLabelConfig storage = StorageLabelConfig::read(m_dir.path());
        storage.Driver_Name = storagePort;
        storage::Label product;
        product.COD_PROD = 4321;
        product.DESCRICAO = QStringLiteral("PÃO DE QUEIJO RECHEADO COM GOIABADA");
        product.VLR_PRECO = 39.9;
        product.QTDE_UN = 12;
        product.QTDE_KG = 1.25;
        product.LOTE = 120;
        product.VALIDADE = QDate(2024, 5, 15);
        product.CODIGO_BARRAS = QStringLiteral("7891234567895");
        product.OBS_ETQ = QStringLiteral("INGREDIENTES: POLVILHO DOCE, QUEIJO MINAS, LEITE, OVOS, ÓLEO DE SOJA E SAL. "
                                         "NÃO CONTÉM GLÚTEN. ALÉRGICOS: CONTÉM LEITE E OVO.");
        platform::ZplLabelPrinter printer;
        // A fixed print date, rather than today, keeps the printed dates and the layout the same
        // on every run. An empty string means the print succeeded.
        QCOMPARE(printStorageLabelsZpl(printer, {product}, storage, QDate(2024, 5, 10)), QString());
        QString barcode;
        const QSize storageMm(100, 60);
        const auto storageLabel = drawFields(contents(storagePort), storageMm, out.path(), &barcode);
        QCOMPARE(barcode, QStringLiteral("7891234567895"));
        verifyFits(storageLabel, storageMm);
        // Stops before the gondola part, so one broken label does not bury the first failure under
        // later ones.
        if (QTest::currentTestFailed())
            return;

        // The demo terminal switched to the Zebra.
        const QString ini = out.filePath(QStringLiteral("Consulta.INI"));
        // The change is made on a copy, so the demo folder keeps its files as generated.
        QVERIFY(QFile::copy(QDir(m_dir.path()).filePath(QStringLiteral("Consulta.INI")), ini));
        QVERIFY(writeIniValue(ini, QStringLiteral("CONSULTA"), QStringLiteral("Modelo"), QStringLiteral("ZEBRAZD220USB")));
        // The absolute store path points back to the demo folder, because the settings folder is
        // now the temporary one.
        const QString store = QStringLiteral("sqlite:") + QDir(m_dir.path()).filePath(QStringLiteral("consulta.db"));
        TDMSqls dm({store, store}, out.path());
        TerminalSettings settings(out.path());
        QCOMPARE(settings.IniVar(QStringLiteral("GONDOLA"), dm), TerminalSettings::LoadResult::Loaded);
        LabelLayout gondola = labelLayout(settings);
        const QString gondolaPort = out.filePath(QStringLiteral("gondola.zpl"));
        gondola.insert(QStringLiteral("Driver_Name"), gondolaPort);
        const QStringList row{QStringLiteral("7891234567895"), QStringLiteral("BISCOITO RECHEADO CHOCOLATE NESTLE 140G"),
                              QStringLiteral("R$ 4,79"), QStringLiteral("UN"), QStringLiteral("4321"), QStringLiteral("4321"),
                              QStringLiteral("PRECO KG  R$ 34,21"), QStringLiteral("OFERTA VÁLIDA ATÉ 20/12/2026")};
        // The same printer object and the same barcode variable are reused, and the barcode is
        // overwritten by the second drawFields call.
        QCOMPARE(printZd220GondolaLabels(printer, {{row}, false, dm.storeShortName(), true}, gondola,
                                         [](const QString &, QString *) { return true; }),
                 QString());
        const QSize gondolaMm(100, 40);
        const auto gondolaLabel = drawFields(contents(gondolaPort), gondolaMm, out.path(), &barcode);
        QCOMPARE(barcode, QStringLiteral("7891234567895"));
        verifyFits(gondolaLabel, gondolaMm);
    }

    void secondRunKeepsEveryFile()
    {
        QHash<QString, QByteArray> before;
        // SHA-256 of each file before the rerun.
        for (const QString &name : kFiles)
            before[name] = QCryptographicHash::hash(contents(QDir(m_dir.path()).filePath(name)), QCryptographicHash::Sha256);
        const Run run = runDemo(m_dir.path());
        QCOMPARE(run.exitCode, 0);
        // A rerun over a complete folder reports "Mantido: " for each file and writes none.
        QCOMPARE(run.out.count(QStringLiteral("Mantido: ")), kFiles.size());
        QVERIFY(!run.out.contains(QStringLiteral("Gravado")));
        QVERIFY2(run.err.contains(QStringLiteral("consulta.db já existe")), qPrintable(run.err));
        for (const QString &name : kFiles)
            QCOMPARE(QCryptographicHash::hash(contents(QDir(m_dir.path()).filePath(name)), QCryptographicHash::Sha256), before[name]);
        // No file was added beside the kept ones.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kFiles.size());
    }

    void sameCatalogueEveryTime()
    {
        QTemporaryDir other;
        // Only the shipped INI is placed in the folder, so the demo must keep it and generate the
        // rest.
        QFile::copy(QDir(qEnvironmentVariable("CONSULTA_SOURCE_DIR")).filePath(QStringLiteral("db/Consulta.INI")),
                    other.filePath(QStringLiteral("Consulta.INI")));
        const Run run = runDemo(other.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("Mantido: ") + other.filePath(QStringLiteral("Consulta.INI"))));
        const QString first = catalogueOf(QDir(m_dir.path()).filePath(QStringLiteral("consulta.db")));
        // Over 3000 rows, so two empty or failed reads cannot pass as equal catalogues.
        QVERIFY(first.count(QLatin1Char('\n')) > 3000);
        QCOMPARE(catalogueOf(other.filePath(QStringLiteral("consulta.db"))), first);
    }

    void missingFolderWritesNothing()
    {
        // A folder that is never created.
        const QString missing = QDir(m_dir.path()).filePath(QStringLiteral("nao-existe"));
        const Run run = runDemo(missing);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(QStringLiteral("não existe")), qPrintable(run.err));
        // The program must fail without creating the folder.
        QVERIFY(!QFileInfo::exists(missing));
    }

    void readOnlyFolderWritesNothing()
    {
        QTemporaryDir dir;
        // Read and execute only, so the program cannot create files in the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // Some users, such as root, can still write there. Permissions are restored before
        // skipping so QTemporaryDir can delete the folder.
        if (QFileInfo(dir.path()).isWritable()) {
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user can write into a read-only folder");
        }
        const Run run = runDemo(dir.path());
        // Write permission is restored before any check, because a failed QVERIFY returns early
        // and would otherwise leave the folder undeletable.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(QStringLiteral("não permite gravação")), qPrintable(run.err));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDemoStore)
#include "tst_demo_store.moc"
