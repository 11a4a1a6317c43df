/*
 * Measures search-as-you-type on the real lookup screen. After "*" is pressed in the code field,
 * the search field edDesc and the grid grProd are looked up. Each word is then typed letter by
 * letter, timing only the delivery of each key event and checking the grid's first row. For the
 * first few repetitions, each prefix is also scanned with a bare LIKE on a separate read-only
 * connection. After each word, "+" is timed along with the wait for its ordered list, and Esc in
 * the grid returns to the search. Samples are grouped by kind of word and letters typed, then
 * printed as a table and figures.
 */
#include "BenchFigures.h"
#include "ScreenBench.h"

#include "core/EmbeddedStore.h"
#include "core/TDMSqls.h"
#include "core/TfmConsProd.h"
#include "platform/Messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <sqlite3.h>

#include <map>

// bench-search FOLDER [REPETITIONS]: search-as-you-type on the real lookup screen over the
// store in FOLDER. Words are typed into the search panel a letter at a time; each
// keystroke's work (the search and the first rows in the grid's model; painting comes
// after and is not counted) is measured, next to a bare LIKE '%...%' scan of the same text
// through SQLite's own LIKE on the same file.
namespace {

// Common goods hit tens of thousands of products in a large store, rare ones a few hundred
// or fewer, and a text that no product has makes every scan go to the end.
enum class Kind { Common, Rare, Absent };

// Every word in kWords has exactly six characters, which the report loop over 1 to 6 letters
// relies on.
struct Word {
    QString text;
    Kind kind;
};

// Each prefix of each word becomes a sample. TILÁPI's fifth letter is outside A–Z, so it is sent
// as Qt::Key_unknown carrying only its text.
const QList<Word> kWords = {
    {QStringLiteral("QUEIJO"), Kind::Common}, {QStringLiteral("SABONE"), Kind::Common},
    {QStringLiteral("BISCOI"), Kind::Common}, {QStringLiteral("CHOCOL"), Kind::Common},
    {QStringLiteral("ESFIHA"), Kind::Rare},   {QStringLiteral("ORLOFF"), Kind::Rare},
    {QStringLiteral("PONKAN"), Kind::Rare},   {QStringLiteral("TILÁPI"), Kind::Rare}, // accent inside the text
    {QStringLiteral("XWYKZQ"), Kind::Absent},
};

// A full scan with SQLite's built-in LIKE on a connection of its own, to the last match.
class BareScan {
public:
    // The LIKE statement is prepared once and reused for every scan. A failure to open or to
    // prepare ends the benchmark.
    explicit BareScan(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(m_db, "SELECT COD_PROD FROM PRODUTO WHERE DESCRICAO LIKE ?1 AND CHK_ATIVO = 'T'", -1,
                                  &m_statement, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
    }
    // The statement is finalized before the connection it belongs to is closed.
    ~BareScan()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close_v2(m_db);
    }
    // Returns the highest product code, or 0 for an empty table. It only labels the figures.
    qint64 products()
    {
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT max(COD_PROD) FROM PRODUTO", -1, &count, nullptr);
        const qint64 value = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
        sqlite3_finalize(count);
        return value;
    }
    int run(const QString &text)
    {
        // A prefix "QUE" becomes "%QUE%". SQLite's built-in LIKE ignores case only for ASCII
        // letters, so "TILÁ" matches that Á as written.
        const QByteArray pattern = ('%' + text + '%').toUtf8();
        // SQLITE_STATIC means SQLite does not copy the bytes, so pattern must live until the reset
        // below, as it does in this scope.
        sqlite3_bind_text(m_statement, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        int rows = 0;
        // Rows are stepped to the last match, so the scan covers the whole table even when matches
        // are few.
        while (sqlite3_step(m_statement) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(m_statement);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

// sendEvent delivers synchronously, so a timer around this call covers the widget's whole handling
// of the key.
void press(QWidget *widget, int key, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &event);
}

void typeLetter(QWidget *widget, QChar letter)
{
    // Qt's codes for letter keys run in alphabetical order from Qt::Key_A, so 'Q' becomes
    // Qt::Key_A + 16.
    const bool ascii = letter >= QLatin1Char('A') && letter <= QLatin1Char('Z');
    press(widget, ascii ? Qt::Key_A + (letter.unicode() - 'A') : Qt::Key_unknown, QString(letter));
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Common: return QStringLiteral("common");
    case Kind::Rare: return QStringLiteral("rare");
    case Kind::Absent: return QStringLiteral("absent");
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    embedded_store::configureLibrary();
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        qCritical("usage: bench-search FOLDER [REPETITIONS]");
        return 2;
    }
    const QString folder = QDir(args.at(1)).absolutePath();
    // Bare scans run only in the first five repetitions. With 20 repetitions, each common prefix
    // length gets 4 words × 5 = 20 scan samples and 4 × 20 = 80 keystroke samples.
    const int repetitions = args.size() > 2 ? args.at(2).toInt() : 20;
    const int bareRepetitions = std::min(repetitions, 5);
    bench::QuietMessages messages;

    BareScan bare(QDir(folder).filePath(QStringLiteral("consulta.db")));
    const qint64 products = bare.products();
    const auto dm = TDMSqls::create(folder);
    if (!dm)
        return 1;
    TfmConsProd screen(*dm, folder);
    screen.show();
    QCoreApplication::processEvents();
    // Events are processed before edDesc and grProd are looked up.
    press(screen.codeField(), Qt::Key_Asterisk, QStringLiteral("*"));
    auto *edDesc = screen.findChild<QLineEdit *>(QStringLiteral("edDesc"));
    auto *grProd = screen.findChild<QTableView *>(QStringLiteral("grProd"));
    QCoreApplication::processEvents();

    // Per class of word and letters typed.
    std::map<std::pair<Kind, int>, bench::Samples> keystrokes, scans;
    // Samples of the "+" step, by kind of word: the keystroke itself, and the time until its list
    // is shown.
    std::map<Kind, bench::Samples> nextOccurrence, orderedListShown;
    int wrongRows = 0;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (const Word &word : kWords) {
            // Events are processed before the first letter, so work queued by clearing and
            // focusing is not timed with it.
            edDesc->clear();
            edDesc->setFocus();
            QCoreApplication::processEvents();
            for (int letters = 1; letters <= word.text.size(); ++letters) {
                const QString typed = word.text.left(letters);
                const qint64 start = bench::now();
                typeLetter(edDesc, word.text.at(letters - 1));
                keystrokes[{word.kind, letters}].add(bench::millisecondsSince(start));
                // The first row must contain what was typed, whatever its case.
                const QAbstractItemModel *list = grProd->model();
                // Only column 1 of the first row is checked, against the prefix typed so far. An
                // empty grid, as for the absent word, is never counted as wrong.
                if (list->rowCount() > 0 && !list->index(0, 1).data().toString().contains(typed, Qt::CaseInsensitive))
                    ++wrongRows;
                QCoreApplication::processEvents(); // the grid paints here, between keystrokes
                // The scan runs after the grid has painted, so the two never overlap.
                if (repetition < bareRepetitions) {
                    const qint64 scanStart = bench::now();
                    bare.run(typed);
                    scans[{word.kind, letters}].add(bench::millisecondsSince(scanStart));
                }
            }
            // "+": the ordered list of the whole word; Esc in the grid comes back.
            const qint64 start = bench::now();
            press(edDesc, Qt::Key_Plus, QStringLiteral("+"));
            nextOccurrence[word.kind].add(bench::millisecondsSince(start));
            // The list may come after the keystroke: until its first screenfuls (or its end).
            const QAbstractItemModel *ordered = grProd->model();
            // The loop waits while the model has under 100 rows and can fetch more, capped at 10 s
            // from the "+" press. So the shown time includes the keystroke time.
            while ((ordered->rowCount() < 100 && ordered->canFetchMore({})) && bench::millisecondsSince(start) < 10000)
                QCoreApplication::processEvents();
            orderedListShown[word.kind].add(bench::millisecondsSince(start));
            // Esc goes to the grid, not the search field.
            press(grProd, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
    }

    bench::tableLine(QStringLiteral("search as you type, %1 products, %2 words typed %3 times (ms per keystroke)")
                         .arg(products)
                         .arg(kWords.size())
                         .arg(repetitions));
    bench::tableLine(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(QStringLiteral("typed"), -12)
                         .arg(QStringLiteral("p50"), 8)
                         .arg(QStringLiteral("p95"), 8)
                         .arg(QStringLiteral("scan p50"), 9)
                         .arg(QStringLiteral("scan p95"), 9)
                         .arg(QStringLiteral("x p50"), 7)
                         .arg(QStringLiteral("x p95"), 7));
    for (const Kind kind : {Kind::Common, Kind::Rare, Kind::Absent}) {
        // The loop over 1 to 6 letters matches the six-character words.
        for (int letters = 1; letters <= 6; ++letters) {
            const bench::Samples &typed = keystrokes[{kind, letters}];
            const bench::Samples &scan = scans[{kind, letters}];
            const double p50 = typed.percentile(50), p95 = typed.percentile(95);
            const double scan50 = scan.percentile(50), scan95 = scan.percentile(95);
            bench::tableLine(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                 .arg(QStringLiteral("%1, %2").arg(kindName(kind)).arg(letters), -12)
                                 .arg(p50, 8, 'f', 2)
                                 .arg(p95, 8, 'f', 2)
                                 .arg(scan50, 9, 'f', 2)
                                 .arg(scan95, 9, 'f', 2)
                                 .arg(scan50 / p50, 7, 'f', 1)
                                 .arg(scan95 / p95, 7, 'f', 1));
            const QString name = QStringLiteral("search.%1.%2.%3").arg(products).arg(kindName(kind)).arg(letters);
            bench::figure(name + QStringLiteral(".p50"), p50, QStringLiteral("ms"));
            bench::figure(name + QStringLiteral(".p95"), p95, QStringLiteral("ms"));
            bench::figure(name + QStringLiteral(".scan_p50"), scan50, QStringLiteral("ms"));
            bench::figure(name + QStringLiteral(".scan_p95"), scan95, QStringLiteral("ms"));
            bench::figure(name + QStringLiteral(".ratio_p50"), scan50 / p50, QStringLiteral("x"));
            bench::figure(name + QStringLiteral(".ratio_p95"), scan95 / p95, QStringLiteral("x"));
        }
    }
    for (const Kind kind : {Kind::Common, Kind::Rare, Kind::Absent}) {
        const bench::Samples &plus = nextOccurrence[kind];
        bench::tableLine(QStringLiteral("%1 %2 %3   (\"+\": the list ordered by description)")
                             .arg(QStringLiteral("%1, +").arg(kindName(kind)), -12)
                             .arg(plus.percentile(50), 8, 'f', 2)
                             .arg(plus.percentile(95), 8, 'f', 2));
        const QString name = QStringLiteral("search.%1.%2.next_occurrence").arg(products).arg(kindName(kind));
        bench::figure(name + QStringLiteral(".p50"), plus.percentile(50), QStringLiteral("ms"));
        bench::figure(name + QStringLiteral(".p95"), plus.percentile(95), QStringLiteral("ms"));
        const bench::Samples &shown = orderedListShown[kind];
        // The second line of each kind leaves its label column blank, under the "+" line it
        // belongs to.
        bench::tableLine(QStringLiteral("%1 %2 %3   (until its first 100 rows or its end, the screen free meanwhile)")
                             .arg(QString(), -12)
                             .arg(shown.percentile(50), 8, 'f', 2)
                             .arg(shown.percentile(95), 8, 'f', 2));
        bench::figure(name + QStringLiteral(".shown_p50"), shown.percentile(50), QStringLiteral("ms"));
        bench::figure(name + QStringLiteral(".shown_p95"), shown.percentile(95), QStringLiteral("ms"));
    }
    // The wrong-rows figure is printed only when at least one keystroke showed a non-matching
    // first row.
    if (wrongRows > 0)
        bench::figure(QStringLiteral("search.%1.wrong_first_rows").arg(products), wrongRows, QStringLiteral("keystrokes"));
    // Resident memory is read once, after all repetitions.
    bench::figure(QStringLiteral("search.%1.rss").arg(products), bench::residentMegabytes(), QStringLiteral("MB"));
    return 0;
}
