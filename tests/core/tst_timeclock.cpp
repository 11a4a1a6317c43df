#include "core/EmployeeAuthorization.h"
#include "core/PunchTrack.h"
#include "core/TfmRelog.h"
#include "core/TimeClockStore.h"
#include "platform/Clock.h"
#include "support/FixtureStore.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Answers for the employee on the password form and lists what was asked.
class ScriptedAuthorization final : public EmployeeAuthorization {
public:
    // Answer returned for every permission asked; tests set it to No to check a refused
    // authorization.
    platform::DialogAnswer answer = platform::DialogAnswer::Yes;
    // Each permission name passed to authorize, in call order, so a test can check that none was
    // asked or exactly which one was.
    QStringList asked;

    platform::DialogAnswer authorize(const QString &requiredPermission) override
    {
        asked.append(requiredPermission);
        return answer;
    }
    // Always reports employee 0; no test here depends on who authorized.
    int authorizedEmployee() const override { return 0; }
};

const QString kTuesday = QStringLiteral("2024-03-05");

// A Ponto row as pontoRows() lists it.
QString rowOf(const QStringList &values) { return values.join(QLatin1Char('|')); }

// Parses "yyyy-MM-dd HH:mm:ss" text in local time; used both to pin the clock and to pass punch
// times straight to TimeClockStore.
QDateTime at(const QString &text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace

class TestTimeClock : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so no employee, punch or message carries
    // over from the previous case.
    void init()
    {
        m_store = std::make_unique<FixtureStore>();
        m_messages = std::make_unique<RecordingMessages>();
        // The authorization is a plain member that outlives each test, so it is reassigned here to
        // drop the last test's answer and asked list.
        m_authorization = ScriptedAuthorization{};
        setNow(kTuesday + QStringLiteral(" 08:00:00"));
    }
    // The screen is destroyed first, before the message recorder and the store it was built
    // against, and the clock override is cleared last.
    void cleanup()
    {
        m_screen.reset();
        m_messages.reset();
        m_store.reset();
        platform::setTerminalClock({});
    }

    // The fixture employee is scheduled 08:00–12:00–13:00–17:00, and the clock reads 08:00, so
    // this punch is on time and no authorization is needed.
    void firstPunchOfTheDayIsTheEntry()
    {
        addEmployee(1, {{QStringLiteral("CHK_REGISTRA_INTERVALO"), QStringLiteral("T")}});
        openScreen();
        QCOMPARE(field("lbStatus")->property("text").toString(), QStringLiteral("Digite seu código ou passe o cartão!"));
        typeCode(QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), field("edSen"));
        QCOMPARE(label("lbStatus"), QStringLiteral("Digite sua senha!"));
        QCOMPARE(label("dbNome"), QStringLiteral("MARIA"));
        QCOMPARE(lineEdit("dbMovimento")->text(), QStringLiteral("05/03/2024"));
        // With no punch yet today, only step 1 (entry) is open, so both arrows leave the selector
        // at 1.
        QCOMPARE(selector(), 1);
        arrow(Qt::Key_Right);
        QCOMPARE(selector(), 1);
        arrow(Qt::Key_Left);
        QCOMPARE(selector(), 1);

        typePassword(QStringLiteral("4321"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Ponto Registrado !")});
        // Movimento and Data are the day at midnight, entry is the clock time, and Status becomes
        // "E" after an entry.
        QCOMPARE(pontoRows(), QStringList{rowOf({"1", "2024-03-05 00:00:00", "2024-03-05 00:00:00", "2024-03-05 08:00:00", "", "", "", "E", "1"})});
        QCOMPARE(label("dbHoraEntrada"), QStringLiteral("08:00"));
        // After a saved punch the code field is cleared and refocused, ready for the next
        // employee.
        QCOMPARE(lineEdit("edCod")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), field("edCod"));
        QCOMPARE(m_authorization.asked, QStringList{});
    }

    // With break punching on and an entry already stored, the selector starts at 2 and can move
    // right up to 4 but not back to the entry.
    void breakPunchesMoveWithinTheOpenSteps()
    {
        addEmployee(1, {{QStringLiteral("CHK_REGISTRA_INTERVALO"), QStringLiteral("T")}});
        addPunchDay(1, kTuesday, {{QStringLiteral("Hora_Entrada"), kTuesday + QStringLiteral(" 08:00:00")}});
        setNow(kTuesday + QStringLiteral(" 12:00:00"));
        openScreen();
        typeCode(QStringLiteral("1"));
        QCOMPARE(selector(), 2);
        QCOMPARE(label("dbHoraEntrada"), QStringLiteral("08:00"));
        // The caption of the selected step turns red while the other captions stay black.
        QCOMPARE(captionColor("lbIntervaloSaida"), QColor(Qt::red));
        QCOMPARE(captionColor("lbEntrada"), QColor(Qt::black));
        arrow(Qt::Key_Left);
        QCOMPARE(selector(), 2);
        // Expected selector after each key: Right 2→3, Right 3→4, Right stays 4 at the top, Left
        // 4→3.
        const QList<int> expected{3, 4, 4, 3};
        const QList<Qt::Key> keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left};
        for (int i = 0; i < keys.size(); ++i) {
            arrow(keys.at(i));
            QCOMPARE(selector(), expected.at(i));
        }
        QCOMPARE(captionColor("lbIntervaloVolta"), QColor(Qt::red));
        QCOMPARE(captionColor("lbIntervaloSaida"), QColor(Qt::black));

        // Selector 3: back from the break; the entry stays as it was.
        typePassword(QStringLiteral("4321"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Ponto Registrado !")});
        // Only the sixth column (Sai_Inter) is filled, and Status becomes "2" for this step.
        QCOMPARE(pontoRows(),
                 QStringList{rowOf({"1", "2024-03-05 00:00:00", "2024-03-05 00:00:00", "2024-03-05 08:00:00", "", "2024-03-05 12:00:00", "", "2", "1"})});
    }

    // Without CHK_REGISTRA_INTERVALO the break steps are skipped, so after an entry the only step
    // open is 4, the exit.
    void withoutBreakPunchingTheNextIsTheExit()
    {
        addEmployee(1);
        addPunchDay(1, kTuesday, {{QStringLiteral("Hora_Entrada"), kTuesday + QStringLiteral(" 08:00:00")}});
        setNow(kTuesday + QStringLiteral(" 17:00:00"));
        openScreen();
        typeCode(QStringLiteral("1"));
        QCOMPARE(selector(), 4);
        arrow(Qt::Key_Left);
        QCOMPARE(selector(), 4);
        typePassword(QStringLiteral("4321"));
        QCOMPARE(pontoRows(),
                 QStringList{rowOf({"1", "2024-03-05 00:00:00", "2024-03-05 00:00:00", "2024-03-05 08:00:00", "", "", "2024-03-05 17:00:00", "S", "1"})});
    }

    // With both entry and exit stored, typing the code is refused at once, so no password is asked
    // and focus stays on edCod.
    void aClosedDayCannotBePunched()
    {
        addEmployee(1);
        addPunchDay(1, kTuesday, {{QStringLiteral("Hora_Entrada"), kTuesday + QStringLiteral(" 08:00:00")},
                                  {QStringLiteral("Hora_Saida"), kTuesday + QStringLiteral(" 17:00:00")}});
        setNow(kTuesday + QStringLiteral(" 17:30:00"));
        openScreen();
        typeCode(QStringLiteral("1"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Já foi Registrado Entrada e Saida !")});
        QCOMPARE(QApplication::focusWidget(), field("edCod"));
        QCOMPARE(label("dbHoraSaida"), QStringLiteral("17:00"));
    }

    // Each row types one input that must be refused before the password step, with the message
    // expected.
    void identificationRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown code") << "77" << "Código não encontrado!";
        // No employee has this badge; employee 1's badge is blanked, so a padded code cannot match
        // it either.
        QTest::newRow("unknown badge") << "99999999" << "Código não encontrado!";
        QTest::newRow("not a number") << "abc" << "Código não encontrado!";
        // Employee 2's Sunday break-return field is NULL; the refusal happens on a Tuesday, so
        // fields for every day are checked.
        QTest::newRow("schedule not filled in") << "2" << "O horário de trabalho não esta preenchido corretamente!";
        // Employee 3's Saturday exit is text that does not parse as a time.
        QTest::newRow("schedule not a time") << "3" << "O horário de trabalho não esta preenchido corretamente!";
    }
    void identificationRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Employees with a blank badge must not answer for a typed code.
        addEmployee(1, {{QStringLiteral("Codigo_Barras"), QStringLiteral("")}});
        addEmployee(2, {{QStringLiteral("HORA_INTER_DOM2"), QVariant(QMetaType(QMetaType::QString))},
                        {QStringLiteral("Codigo_Barras"), QStringLiteral("")}});
        addEmployee(3, {{QStringLiteral("HORA_SAIDA_SAB"), QStringLiteral("meio-dia")},
                        {QStringLiteral("Codigo_Barras"), QStringLiteral("00000003")}});
        openScreen();
        typeCode(typed);
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), field("edCod"));
        QCOMPARE(label("dbNome"), QString());
    }

    // The status shows how the employee was identified: a typed code asks for the password, a
    // badge asks for the badge again, and either may be confirmed with the password or the badge.
    void password_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("code and password") << "1" << "4321" << "Digite sua senha!" << true;
        QTest::newRow("wrong password") << "1" << "1234" << "Digite sua senha!" << false;
        QTest::newRow("badge twice") << "00000001" << "00000001" << "Passe o cartão novamente!" << true;
        QTest::newRow("code then badge") << "1" << "00000001" << "Digite sua senha!" << true;
        QTest::newRow("badge then password") << "00000001" << "4321" << "Passe o cartão novamente!" << true;
        // Employee 2 has no Senha row, so no password can match.
        QTest::newRow("no password row") << "2" << "4321" << "Digite sua senha!" << false;
    }
    void password()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, status);
        QFETCH(bool, accepted);
        addEmployee(1);
        // Employee 2 has no password row and badge 00000002, so its code still identifies it while
        // any password fails.
        addEmployee(2, {{QStringLiteral("Codigo_Barras"), QStringLiteral("00000002")}}, false);
        openScreen();
        typeCode(code);
        QCOMPARE(label("lbStatus"), status);
        typePassword(password);
        if (accepted) {
            QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Ponto Registrado !")});
            QCOMPARE(pontoRows().size(), 1);
        } else {
            // A rejected password shows one message captioned "Senha", clears edSen and keeps
            // focus there for another try.
            QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Senha Inválida!!")});
            QCOMPARE(m_messages->shown().constFirst().caption, QStringLiteral("Senha"));
            QCOMPARE(QApplication::focusWidget(), field("edSen"));
            QCOMPARE(lineEdit("edSen")->text(), QString());
            QCOMPARE(pontoRows(), QStringList{});
        }
    }

    // The clock is set to 08:20 against an 08:00 scheduled entry, 20 minutes late: a tolerance of
    // 15 is exceeded and asks for authorization, while 20 is within it and saves straight away.
    void toleranceAsksForAuthorization_data()
    {
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::newRow("tolerance 15, authorized") << 15 << true << true << true;
        QTest::newRow("tolerance 15, refused") << 15 << false << true << false;
        QTest::newRow("tolerance 20") << 20 << false << false << true;
    }
    void toleranceAsksForAuthorization()
    {
        QFETCH(int, tolerance);
        QFETCH(bool, authorized);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        addEmployee(1, {{QStringLiteral("TOLERANCIA_MINUTOS"), tolerance}});
        setNow(kTuesday + QStringLiteral(" 08:20:00"));
        m_authorization.answer = authorized ? platform::DialogAnswer::Yes : platform::DialogAnswer::No;
        openScreen();
        typeCode(QStringLiteral("1"));
        typePassword(QStringLiteral("4321"));
        // The permission asked for an out-of-tolerance punch is "CHK_SANGRIAS".
        QCOMPARE(m_authorization.asked, asked ? QStringList{QStringLiteral("CHK_SANGRIAS")} : QStringList{});
        QStringList expected;
        if (asked)
            expected.append(QStringLiteral("Ponto fora do limite de tolerância !"));
        if (saved)
            expected.append(QStringLiteral("Ponto Registrado !"));
        QCOMPARE(m_messages->texts(), expected);
        QCOMPARE(pontoRows().size(), saved ? 1 : 0);
        // A refused authorization keeps focus on the password field instead of returning to the
        // code field.
        QCOMPARE(QApplication::focusWidget(), field(saved ? "edCod" : "edSen"));
    }

    // Schedule 22:00–06:00 with Monday's entry at 22:00; at 06:00 on Tuesday the punch belongs to
    // Monday's row, so the date shown is 04/03 and the step is the exit.
    void nightShiftPunchesForYesterday()
    {
        addEmployee(1, {{QStringLiteral("HORA_ENTRADA"), QStringLiteral("22:00")},
                        {QStringLiteral("HORA_SAIDA"), QStringLiteral("06:00")}});
        addPunchDay(1, QStringLiteral("2024-03-04"), {{QStringLiteral("Hora_Entrada"), QStringLiteral("2024-03-04 22:00:00")}});
        setNow(kTuesday + QStringLiteral(" 06:00:00"));
        openScreen();
        typeCode(QStringLiteral("1"));
        QCOMPARE(lineEdit("dbMovimento")->text(), QStringLiteral("04/03/2024"));
        QCOMPARE(selector(), 4);
        typePassword(QStringLiteral("4321"));
        QCOMPARE(pontoRows(),
                 QStringList{rowOf({"1", "2024-03-04 00:00:00", "2024-03-04 00:00:00", "2024-03-04 22:00:00", "", "", "2024-03-05 06:00:00", "S", "1"})});
    }

    // RAISE(FAIL) keeps the changes the statement made before the error, so the trigger's DELETE
    // stays and the second insert finds ocupado empty and succeeds.
    void aFailedSaveIsRetriedOnce()
    {
        addEmployee(1);
        // Another writer's trigger refuses the first insert only.
        m_store->exec(QStringLiteral("CREATE TABLE ocupado (n INTEGER)"));
        m_store->exec(QStringLiteral("INSERT INTO ocupado VALUES (1)"));
        m_store->exec(QStringLiteral("CREATE TRIGGER ponto_ocupado BEFORE INSERT ON Ponto WHEN EXISTS (SELECT 1 FROM ocupado) "
                                     "BEGIN DELETE FROM ocupado; SELECT RAISE(FAIL, 'database is locked'); END"));
        openScreen();
        typeCode(QStringLiteral("1"));
        QElapsedTimer elapsed;
        elapsed.start();
        typePassword(QStringLiteral("4321"));
        // The save waits at least 1333 ms before its second attempt.
        QVERIFY(elapsed.elapsed() >= 1333);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Ponto Registrado !")});
        QCOMPARE(pontoRows(), QStringList{rowOf({"1", "2024-03-05 00:00:00", "2024-03-05 00:00:00", "2024-03-05 08:00:00", "", "", "", "E", "1"})});
    }

    // RAISE(ABORT) rejects every insert, so the retry fails as well and a single error is shown.
    void aSaveThatFailsTwiceIsReported()
    {
        addEmployee(1);
        m_store->exec(QStringLiteral("CREATE TRIGGER ponto_recusado BEFORE INSERT ON Ponto "
                                     "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
        openScreen();
        typeCode(QStringLiteral("1"));
        typePassword(QStringLiteral("4321"));
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().constFirst().icon, platform::MessageIcon::Error);
        // The driver's error text is included in the message.
        QVERIFY(m_messages->texts().constFirst().contains(QStringLiteral("disk I/O error")));
        QCOMPARE(pontoRows(), QStringList{});
        // A failed save does not return focus to the code field as a saved punch does.
        QVERIFY(QApplication::focusWidget() != field("edCod"));
    }

    // The store fails in each way a store fails; the employee reads what happened in
    // Portuguese, the technician the driver's text, and the next badge is served.
    void databaseFailuresSpeakPortuguese_data()
    {
        // Each row names how the store is broken, the Portuguese opening of the message and the
        // driver detail that must follow "\nDetalhe: ".
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::newRow("locked") << "locked" << "O banco de dados está ocupado" << "database is locked";
        QTest::newRow("read-only") << "read-only" << "O banco de dados está somente para leitura" << "readonly database";
        QTest::newRow("not a database") << "damaged" << "O arquivo do banco de dados está danificado" << "file is not a database";
        // The missing file has no fixed driver text to check, so only the "\nDetalhe: " marker is
        // meaningful here.
        QTest::newRow("gone") << "gone" << "Não foi possível acessar o banco de dados" << "";
    }
    void databaseFailuresSpeakPortuguese()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        addEmployee(1);
        openScreen();
        // The database file is moved to a ".aside" copy so it can be put back after the failure.
        const QString path = m_store->databasePath();
        const QString aside = path + QStringLiteral(".aside");
        QSqlQuery pragma(m_store->dm().database(DbConnection::Server));
        if (failure == QStringLiteral("locked")) {
            // Readers pass a writer in a write-ahead-log store: the punch's save meets the
            // lock, after a short wait rather than the terminal's five seconds.
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA busy_timeout = 100")));
            m_store->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        } else if (failure == QStringLiteral("read-only")) {
            // query_only lets the code lookup succeed but makes the punch's write fail.
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA query_only = 1")));
        } else {
            // The connection is closed before the file is moved, so the next access has to reopen
            // it and meets the missing or replaced file.
            m_store->dm().close(DbConnection::Server);
            QVERIFY(QFile::rename(path, aside));
            if (failure == QStringLiteral("damaged"))
                writeFile(path, QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x7f'));
        }

        typeCode(QStringLiteral("1"));
        // Locked and read-only stores can still be read, so the failure only appears on save; a
        // missing or damaged file fails at the code lookup already.
        if (failure == QStringLiteral("read-only") || failure == QStringLiteral("locked"))
            typePassword(QStringLiteral("4321"));
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().constFirst().icon, platform::MessageIcon::Error);
        const QString shown = m_messages->texts().constFirst();
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("\nDetalhe: ")) && shown.contains(detail), qPrintable(shown));

        // Each failure is undone on the same connection or file it was caused on, and busy_timeout
        // goes back to 5000 ms.
        if (failure == QStringLiteral("locked")) {
            m_store->exec(QStringLiteral("ROLLBACK"));
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA busy_timeout = 5000")));
        } else if (failure == QStringLiteral("read-only")) {
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA query_only = 0")));
        } else {
            // The placeholder or empty path is removed so the rename back to the original path can
            // succeed.
            m_store->dm().close(DbConnection::Server);
            QFile::remove(path);
            QVERIFY(QFile::rename(aside, path));
        }
        // Nothing was written while the store was broken.
        QCOMPARE(pontoRows(), QStringList{});
        // The recorder and code field are cleared so the final check sees only the retried punch.
        m_messages->clear();
        lineEdit("edCod")->clear();
        typeCode(QStringLiteral("1"));
        typePassword(QStringLiteral("4321"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Ponto Registrado !")});
        QCOMPARE(pontoRows().size(), 1);
    }

    // Two stores each read the day before either saves, so both see no row; the second save must
    // update the row the first inserted rather than add another.
    void twoTerminalsPunchingTogetherLeaveOneRow()
    {
        addEmployee(1);
        const QString store = QStringLiteral("sqlite:") + m_store->databasePath();
        // A second TDMSqls opened on the same database file, standing for another terminal.
        TDMSqls otherTerminal({store, store}, m_store->folder());
        TimeClockStore first(m_store->dm());
        TimeClockStore second(otherTerminal);
        const QDate workDay(2024, 3, 5);
        PunchDay firstDay;
        PunchDay secondDay;
        QVERIFY(first.readPunchDay(1, workDay, firstDay));
        QVERIFY(second.readPunchDay(1, workDay, secondDay));
        QVERIFY(!firstDay.exists && !secondDay.exists);
        QVERIFY2(first.savePunch(1, workDay, at(kTuesday + QStringLiteral(" 08:00:00")), Punch::Entry), qPrintable(first.lastError()));
        QVERIFY2(second.savePunch(1, workDay, at(kTuesday + QStringLiteral(" 08:00:01")), Punch::Entry), qPrintable(second.lastError()));
        // One row remains, with the later entry time 08:00:01 from the second terminal.
        QCOMPARE(pontoRows(), QStringList{rowOf({"1", "2024-03-05 00:00:00", "2024-03-05 00:00:00", "2024-03-05 08:00:01", "", "", "", "E", "1"})});
    }

private:
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed open or short write fails the current test through QVERIFY.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    void setNow(const QString &text)
    {
        const QDateTime now = at(text);
        // The lambda captures a fixed time by value, so the screen sees the same instant for the
        // whole test until setNow is called again.
        platform::setTerminalClock([now] { return now; });
    }

    // Builds a complete Funcionario row with weekday, Saturday and Sunday schedules, and changes
    // replaces any of these keys or adds new ones.
    void addEmployee(int code, const QVariantMap &changes = {}, bool withPassword = true)
    {
        QVariantMap row{{QStringLiteral("Cod_func"), code},
                        {QStringLiteral("Codigo_Barras"), QStringLiteral("%1").arg(code, 8, 10, QLatin1Char('0'))},
                        {QStringLiteral("Nome"), QStringLiteral("MARIA")},
                        {QStringLiteral("HORA_ENTRADA"), QStringLiteral("08:00")},
                        {QStringLiteral("HORA_INTERVALO1"), QStringLiteral("12:00")},
                        {QStringLiteral("HORA_INTERVALO2"), QStringLiteral("13:00")},
                        {QStringLiteral("HORA_SAIDA"), QStringLiteral("17:00")},
                        {QStringLiteral("HORA_ENTRADA_SAB"), QStringLiteral("08:00")},
                        {QStringLiteral("HORA_INTER_SAB1"), QStringLiteral("10:00")},
                        {QStringLiteral("HORA_INTER_SAB2"), QStringLiteral("10:15")},
                        {QStringLiteral("HORA_SAIDA_SAB"), QStringLiteral("12:00")},
                        {QStringLiteral("HORA_ENTRADA_DOM"), QStringLiteral("08:00")},
                        {QStringLiteral("HORA_INTER_DOM1"), QStringLiteral("10:00")},
                        {QStringLiteral("HORA_INTER_DOM2"), QStringLiteral("10:15")},
                        {QStringLiteral("HORA_SAIDA_DOM"), QStringLiteral("12:00")},
                        {QStringLiteral("TOLERANCIA_MINUTOS"), 0},
                        {QStringLiteral("CHK_REGISTRA_INTERVALO"), QStringLiteral("F")}};
        // QVariantMap::insert overwrites existing keys, which is how changes replaces the
        // defaults.
        row.insert(changes);
        m_store->insert(QStringLiteral("Funcionario"), row);
        // Every employee gets the same password 4321 unless withPassword is false.
        if (withPassword)
            m_store->insert(QStringLiteral("Senha"), {{QStringLiteral("flg_origem"), QStringLiteral("F")},
                                                      {QStringLiteral("Codigo"), code},
                                                      {QStringLiteral("Senha"), QStringLiteral("4321")}});
    }

    // Seeds an existing Ponto row for day with Status "E"; punches fills the time columns.
    void addPunchDay(int code, const QString &day, const QVariantMap &punches)
    {
        QVariantMap row{{QStringLiteral("cod_func"), code},
                        {QStringLiteral("Movimento"), day + QStringLiteral(" 00:00:00")},
                        {QStringLiteral("Data"), day + QStringLiteral(" 00:00:00")},
                        {QStringLiteral("Status"), QStringLiteral("E")}};
        row.insert(punches);
        m_store->insert(QStringLiteral("Ponto"), row);
    }

    // Every Ponto row as "cod_func|Movimento|Data|entry|break start|break end|exit|Status|cod_loja".
    QStringList pontoRows()
    {
        // Reads through the server connection; NULL columns come back as empty strings through
        // QVariant::toString.
        QSqlQuery query(m_store->dm().database(DbConnection::Server));
        if (!query.exec(QStringLiteral("SELECT cod_func, Movimento, Data, Hora_Entrada, Ent_Inter, Sai_Inter, Hora_Saida, "
                                       "Status, cod_loja FROM Ponto ORDER BY cod_func, Movimento")))
            qFatal("Ponto cannot be read");
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values.append(query.value(i).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    }

    // Waiting for the window to become active makes the later focus checks reliable; the screen
    // must start with focus on the code field.
    void openScreen()
    {
        m_screen = std::make_unique<TfmRelog>(m_store->dm(), m_authorization);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
        QCOMPARE(QApplication::focusWidget(), field("edCod"));
    }

    QWidget *field(const char *name) const
    {
        auto *widget = m_screen->findChild<QWidget *>(QLatin1String(name));
        // A missing control name aborts the run instead of returning null.
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit *lineEdit(const char *name) const { return qobject_cast<QLineEdit *>(field(name)); }
    QString label(const char *name) const { return field(name)->property("text").toString(); }
    QColor captionColor(const char *name) const { return field(name)->palette().color(QPalette::WindowText); }
    // The selector's value is the step the next punch will record.
    int selector() const { return qobject_cast<PunchTrack *>(field("tbPonto"))->value(); }

    // Return submits the code, as a keyboard-wedge badge reader does after its digits.
    void typeCode(const QString &code)
    {
        QTest::keyClicks(field("edCod"), code);
        QTest::keyClick(field("edCod"), Qt::Key_Return);
    }
    void typePassword(const QString &password)
    {
        QTest::keyClicks(field("edSen"), password);
        QTest::keyClick(field("edSen"), Qt::Key_Return);
    }
    // Arrow keys go to the password field, since that field has focus while a step is chosen.
    void arrow(Qt::Key key) { QTest::keyClick(field("edSen"), key); }

    std::unique_ptr<FixtureStore> m_store;
    std::unique_ptr<RecordingMessages> m_messages;
    ScriptedAuthorization m_authorization;
    std::unique_ptr<TfmRelog> m_screen;
};

QTEST_MAIN(TestTimeClock)
#include "tst_timeclock.moc"
