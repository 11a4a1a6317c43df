/*
 * Checks the SQL statement catalogue in four ways. It checks that the catalogue is linked in, that
 * each statement prepares on the embedded fixture store, and that the SQL Server texts pass an
 * external T-SQL checker. It also scans the sources for queries made outside the data module.
 * checkTransactSql is the shared step: it turns named parameters into @variables with
 * withVariables and writes the named texts as a JSON array to a temporary file. It then runs
 * tests/tools/check-tsql.js under node and returns whether it exited cleanly, together with its
 * combined output. The checker run and the source scan both need CONSULTA_SOURCE_DIR to point at
 * the source tree.
 */
#include "core/SqlStatement.h"
#include "core/TFrmPesquisa.h"
#include "core/TfmCons.h"
#include "support/FixtureStore.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Named parameters become T-SQL variables for the parser; text inside quotes is left alone.
QString withVariables(const QString &sql)
{
    // Copies the text one character at a time. A colon that opens a parameter is swapped for '@'.
    // For example "cod_prod = :piCod and hora = '10:30'" becomes "cod_prod = @piCod and hora =
    // '10:30'".
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Each single quote flips the state. A doubled quote inside a literal flips it twice, so
        // the state after it is unchanged.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // The colon must be followed by a letter or underscore. A colon before a digit, a space,
        // another colon or the end of the text is copied as it is.
        const bool parameter = !quoted && c == QLatin1Char(':') && i + 1 < sql.size()
                            && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'));
        out.append(parameter ? QChar(QLatin1Char('@')) : c);
    }
    return out;
}

} // namespace

class TestSqlCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Fails if either known statement is missing, and lists every name found. Without this check,
    // an empty catalogue would let the loops in the other tests pass without checking anything.
    void catalogueIsLinkedIn()
    {
        QStringList names;
        for (const SqlStatement *s : sqlCatalogue())
            names.append(s->name);
        QVERIFY2(names.contains(QStringLiteral("adProd")) && names.contains(QStringLiteral("adEmp")),
                 qPrintable(names.join(QLatin1Char(' '))));
    }

    // Each statement is prepared through the fixture store's data module, and every failure is
    // collected so that one run reports them all.
    void everyStatementPreparesOnTheEmbeddedStore()
    {
        FixtureStore store;
        QStringList failures;
        for (const SqlStatement *statement : sqlCatalogue()) {
            QSqlQuery query = store.dm().prepare(*statement);
            // An error text that is only whitespace counts as no error. An empty lastQuery means
            // no text reached the query.
            if (!query.lastError().text().trimmed().isEmpty() || query.lastQuery().isEmpty())
                failures.append(statement->name + QStringLiteral(": ") + query.lastError().text());
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void everyStatementPassesTheTransactSqlCheck()
    {
        // The name is kept with each text because the checker's report prefixes each problem with
        // "name: ", as the checker test below relies on.
        QList<std::pair<QString, QString>> statements;
        for (const SqlStatement *statement : sqlCatalogue())
            statements.append({statement->name, statement->sqlServer});
        // Texts that screens build at run time, with their callers' names.
        statements.append({QStringLiteral("TfmCons"),
                           TfmCons::statementText(QStringLiteral("Produto  where chk_ativo='T' "), QStringLiteral("Descricao"))});
        // Both variants of the search screen's text are checked, with and without the text
        // condition.
        for (const bool withText : {false, true})
            statements.append({QStringLiteral("TFrmPesquisa"),
                               TFrmPesquisa::statementText(QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"), withText)});
        // One node run covers the whole list, and its report becomes the failure message.
        const auto [passed, output] = checkTransactSql(statements);
        QVERIFY2(passed, qPrintable(output));
    }

    // The check itself: what the parser lets through must still be caught, and T-SQL that
    // merely mentions such words in a text must pass.
    void checkRejectsWhatOnlyTheEmbeddedStoreRuns()
    {
        // Each entry runs on the embedded store but is not valid T-SQL for the server. Every one
        // of these names must show up in the report.
        const QList<std::pair<QString, QString>> rejected{
            {QStringLiteral("limit"), QStringLiteral("SELECT * FROM produto LIMIT 1")},
            {QStringLiteral("concat"), QStringLiteral("SELECT 'R$ ' || descricao FROM produto")},
            {QStringLiteral("upsert"), QStringLiteral("INSERT INTO loja (cod_loja) VALUES (1) ON CONFLICT DO NOTHING")},
            {QStringLiteral("printf"), QStringLiteral("SELECT printf('%.2f', vlr_preco) FROM produto")},
            {QStringLiteral("datetime"), QStringLiteral("SELECT * FROM produto WHERE datetime(data_prom_final) > GETDATE()")},
            {QStringLiteral("substr"), QStringLiteral("SELECT substr(descricao, 1, 3) FROM produto")},
            {QStringLiteral("helper"), QStringLiteral("SELECT * FROM produto WHERE cod_prod = SQLSERVER_INT(@p1)")},
            {QStringLiteral("styleless"), QStringLiteral("SELECT * FROM produto WHERE data_prom_final >= "
                                                         "CONVERT(DATETIME, CONVERT(VARCHAR, GETDATE(), 103))")},
            {QStringLiteral("castdate"), QStringLiteral("SELECT CAST('13/05/2024' AS DATETIME)")},
            {QStringLiteral("datetext"), QStringLiteral("SELECT * FROM produto WHERE data_prom_final > '2024-05-13'")},
            {QStringLiteral("unparsable"), QStringLiteral("SELEC * FROM produto")},
        };
        // The same words appear here only inside a string, a bracketed name or a -- comment, or as
        // a dated CONVERT with style 103 or an unseparated yyyymmdd literal. None of these may be
        // reported.
        const QList<std::pair<QString, QString>> accepted{
            {QStringLiteral("quoted"), QStringLiteral("SELECT 'a || b LIMIT 1 printf(' AS [x || y] FROM produto -- LIMIT")},
            {QStringLiteral("styled"), QStringLiteral("SELECT * FROM produto WHERE data_prom_final >= "
                                                      "CONVERT(DATETIME, CONVERT(VARCHAR, GETDATE(), 103), 103)")},
            {QStringLiteral("basic"), QStringLiteral("SELECT * FROM produto WHERE data_prom_final > '20240513'")},
        };
        // Both lists go through one run. It must fail as a whole because the rejected texts are
        // present, so each name is then looked up on its own.
        const auto [passed, output] = checkTransactSql(rejected + accepted);
        QVERIFY(!passed);
        for (const auto &[name, sql] : rejected)
            QVERIFY2(output.contains(name + QStringLiteral(": ")), qPrintable(name + QStringLiteral(" let through:\n") + output));
        for (const auto &[name, sql] : accepted)
            QVERIFY2(!output.contains(name + QStringLiteral(": ")), qPrintable(output));
    }

    // A query made anywhere else would escape what the data module sets on every query
    // (forward-only on ODBC, the command time-out): a scrollable one becomes a server cursor.
    void onlyTheDataModuleMakesQueries()
    {
        // Matches a QSqlQuery declared by name and ended with ';' or '{', or with one simple
        // parenthesised argument such as "QSqlQuery q(db);". It also matches a temporary built
        // with '(' or '{', new QSqlQuery, the model classes and db.exec(. "QSqlQuery query =
        // dm.prepare(...)" does not match, because '=' follows the name.
        static const QRegularExpression ownQuery(QStringLiteral(
            R"(QSqlQuery\s+\w+\s*(;|\{|\(\s*[\w.:>()-]*\s*\)\s*;)|QSqlQuery\s*[({]\s*\w|new\s+QSqlQuery\b|QSql(Query|Table|RelationalTable)Model\b|\bdb\.exec\()"));
        const QString source = qEnvironmentVariable("CONSULTA_SOURCE_DIR");
        // When the variable is unset, source is empty and this checks "/core/TDMSqls.cpp", so the
        // test stops here instead of passing with nothing scanned.
        QVERIFY2(QFileInfo::exists(source + QStringLiteral("/core/TDMSqls.cpp")), "source folder not found");
        // Compared against paths relative to the source folder, always with forward slashes.
        const QStringList allowed{QStringLiteral("core/TDMSqls.cpp"), QStringLiteral("core/OdbcSession.cpp")};
        QStringList offenders;
        for (const QString folder : {"app", "core", "labels", "sheets", "operations", "platform"}) {
            QDirIterator files(source + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                // Drops the source folder and the slash after it, so the path can be compared with
                // the allowed list.
                const QString relative = path.mid(source.size() + 1);
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                // The report shows the first matching text of each offending file.
                if (!allowed.contains(relative) && text.contains(ownQuery))
                    offenders.append(relative + QStringLiteral(": ") + ownQuery.match(text).captured(0));
            }
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }

private:
    // Runs the T-SQL check over named SQL Server texts: whether all passed, and its report.
    static std::pair<bool, QString> checkTransactSql(const QList<std::pair<QString, QString>> &texts)
    {
        // Each entry becomes {"name", "sql"}, with the parameters already written as @variables.
        QJsonArray statements;
        for (const auto &[name, sql] : texts)
            statements.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("sql"), withVariables(sql)}});
        QTemporaryFile file;
        if (!file.open())
            return {false, QStringLiteral("no temporary file")};
        // The file stays open and is removed when it goes out of scope, so the contents are
        // flushed for node to read while it still exists.
        file.write(QJsonDocument(statements).toJson());
        file.flush();

        const QString tools = qEnvironmentVariable("CONSULTA_SOURCE_DIR") + QStringLiteral("/tests/tools");
        QProcess node;
        node.setWorkingDirectory(tools);
        // node gets the checker script and the temporary file's name as its two arguments.
        node.start(QStringLiteral("node"), {tools + QStringLiteral("/check-tsql.js"), file.fileName()});
        // Waits up to 60 seconds. On timeout the process is killed and waited on again before the
        // test reports failure.
        if (!node.waitForFinished(60000)) {
            node.kill();
            node.waitForFinished();
            return {false, QStringLiteral("node did not finish")};
        }
        // Standard output comes first, then standard error, as one report.
        const QString output = QString::fromUtf8(node.readAllStandardOutput() + node.readAllStandardError());
        // A crash or any non-zero exit code counts as failure, whatever the report says.
        return {node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0, output};
    }
};

// Creates the application object and runs every private slot above as a test.
QTEST_MAIN(TestSqlCatalogue)
#include "tst_sql_catalogue.moc"
