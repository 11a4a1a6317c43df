/*
 * Pages through active products whose description contains a typed text, for a plain list in code
 * order and a next-occurrence list ordered by description, then code. The constructor picks the
 * plain statement or, on SQLite when the text has a run the trigram index can serve, the indexed
 * one. plainList and nextOccurrenceList may then switch a SQLite search to stretches of codes or
 * of description-index entries. Each next(count) resumes from m_read, m_after or m_afterEntry,
 * returns a page of FoundProduct rows built by read(), and sets m_atEnd; nullopt means a statement
 * failed, which also ends the search.
 */
#include "DescriptionSearch.h"

#include "ProductQuery.h"
#include "TDMSqls.h"
#include "platform/Clock.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>

namespace description_search {
namespace {

// :psDesc always gets m_pattern, the typed text between two '%', so the LIKE finds the text
// anywhere in the description.
const QString kProdDesc = QStringLiteral("select * from produto where descricao like :psDesc and chk_ativo='T'");
// The trigram index yields candidates in code order, the order of the plain scan; the
// store's LIKE then decides on each.
const QString kProdDescIndexed = QStringLiteral(
    "select p.* from PRODUTO_DESCRICAO_TRIGRAMA t cross join produto p on p.cod_prod = t.rowid\n"
    "where t.DESCRICAO like :psIndex and p.descricao like :psDesc and p.chk_ativo='T'");

// These aliases are the names nextOccurrenceList hands to read(), which finds columns by name;
// data_prom_final keeps its own name.
const QString kBuscaColumns = QStringLiteral("SELECT\n"
                                             "cod_prod as Codigo,\n"
                                             "Descricao,\n"
                                             "codigo_barras as [Codigo Barras],\n"
                                             "flg_unidade_venda as Unidade,\n"
                                             "vlr_preco as Preco,\n"
                                             "vlr_preco_promocao as [Preco Promocao],\n"
                                             "data_prom_inicial as [Data Promocao],\n"
                                             "data_prom_final\n");
// The condition line binds the pattern instead of carrying the typed text.
const QString kBusca = kBuscaColumns + QStringLiteral("FROM Produto\n"
                                                      "WHERE chk_ativo='T' and Descricao Like :psDesc\n"
                                                      "ORDER BY Descricao");
// Products of the same description in code order, whichever way the rows were found.
const QString kBuscaSqlite = kBusca + QStringLiteral(", cod_prod");
const QString kBuscaIndexed = QStringLiteral("SELECT\n"
                                             "p.cod_prod as Codigo,\n"
                                             "p.Descricao,\n"
                                             "p.codigo_barras as [Codigo Barras],\n"
                                             "p.flg_unidade_venda as Unidade,\n"
                                             "p.vlr_preco as Preco,\n"
                                             "p.vlr_preco_promocao as [Preco Promocao],\n"
                                             "p.data_prom_inicial as [Data Promocao],\n"
                                             "p.data_prom_final\n"
                                             "FROM PRODUTO_DESCRICAO_TRIGRAMA t CROSS JOIN Produto p ON p.cod_prod = t.rowid\n"
                                             "WHERE t.DESCRICAO Like :psIndex and p.chk_ativo='T' and p.Descricao Like :psDesc\n"
                                             "ORDER BY p.Descricao, p.cod_prod");

// The range (psAfter, psUntil] is half open, so consecutive stretches meet without overlap or gap.
const QString kProdDescStretch = QStringLiteral(
    "select * from produto where cod_prod > :psAfter and cod_prod <= :psUntil and descricao like :psDesc and chk_ativo='T'");
// Entries of the description index (description, then code) after :psFrom..., up to and
// with :psTo...; row values keep the walk on the index, in its order.
const QString kBuscaAlongIndex = kBuscaColumns + QStringLiteral(
    "FROM Produto INDEXED BY IX_PRODUTO_DESCRICAO\n"
    "WHERE (Descricao, cod_prod) > (:psFromDesc, :psFromCode)\n"
    "and (Descricao, cod_prod) <= (:psToDesc, :psToCode)\n"
    "and chk_ativo='T' and Descricao Like :psDesc\n"
    "ORDER BY Descricao, cod_prod");
// The same two bounds as kBuscaAlongIndex, written out with OR in the server text.
const QString kBuscaAlongIndexServer = kBuscaColumns + QStringLiteral(
    "FROM Produto\n"
    "WHERE (Descricao > :psFromDesc or (Descricao = :psFromDesc and cod_prod > :psFromCode))\n"
    "and (Descricao < :psToDesc or (Descricao = :psToDesc and cod_prod <= :psToCode))\n"
    "and chk_ativo='T' and Descricao Like :psDesc\n"
    "ORDER BY Descricao, cod_prod");
// OFFSET counts entries past the start: with kStretchEntries - 1 bound, the row is the
// kStretchEntries-th entry, the stretch's last; there is no row when fewer entries remain.
const QString kBuscaStretchEnd = QStringLiteral(
    "SELECT Descricao, cod_prod FROM Produto INDEXED BY IX_PRODUTO_DESCRICAO\n"
    "WHERE (Descricao, cod_prod) > (:psFromDesc, :psFromCode)\n"
    "ORDER BY Descricao, cod_prod LIMIT 1 OFFSET :psEntries");
// entry = :psEntries + 1 picks the same entry as OFFSET :psEntries, since ROW_NUMBER counts from
// 1.
const QString kBuscaStretchEndServer = QStringLiteral(
    "SELECT Descricao, cod_prod FROM (\n"
    "SELECT Descricao, cod_prod, ROW_NUMBER() OVER (ORDER BY Descricao, cod_prod) AS entry FROM Produto\n"
    "WHERE Descricao > :psFromDesc or (Descricao = :psFromDesc and cod_prod > :psFromCode)) e\n"
    "WHERE entry = :psEntries + 1");
// The highest (description, code) pair that has a description, where the walk along the index
// stops.
const QString kBuscaLastEntry = QStringLiteral(
    "SELECT Descricao, cod_prod FROM Produto WHERE Descricao IS NOT NULL ORDER BY Descricao DESC, cod_prod DESC LIMIT 1");
const QString kBuscaLastEntryServer = QStringLiteral(
    "SELECT TOP 1 Descricao, cod_prod FROM Produto WHERE Descricao IS NOT NULL ORDER BY Descricao DESC, cod_prod DESC");
// LIMIT stops the count at :psAtMost, so a common text costs at most that many index rows.
const QString kBuscaCandidates = QStringLiteral(
    "SELECT count(*) FROM (SELECT rowid FROM PRODUTO_DESCRICAO_TRIGRAMA WHERE DESCRICAO LIKE :psIndex LIMIT :psAtMost)");
const QString kBuscaCandidatesServer = QStringLiteral(
    "SELECT count(*) FROM (SELECT TOP (:psAtMost) cod_prod FROM Produto WHERE Descricao LIKE :psIndex) c");

// Up to here the index and the store's LIKE fold case alike; further on (IPA letters,
// Greek, Cyrillic...) their Unicode tables differ.
constexpr char16_t kFoldedAlike = 0x250;

// An empty description bound as text: a null string would be bound as NULL.
QString notNull(const QString &description)
{
    return description.isNull() ? QStringLiteral("") : description;
}

} // namespace

// The third argument is the server text and the fourth the SQLite text, as the kBusca and
// kBuscaSqlite pair shows.
const SqlStatement adProdDesc{QStringLiteral("adProdDesc"), DbConnection::Server, kProdDesc, kProdDesc};
const SqlStatement adBusca{QStringLiteral("adBusca"), DbConnection::Server, kBusca, kBuscaSqlite};
const SqlStatement adProdDescIndexed{QStringLiteral("adProdDescIndexed"), DbConnection::Server, kProdDesc,
                                     kProdDescIndexed};
const SqlStatement adBuscaIndexed{QStringLiteral("adBuscaIndexed"), DbConnection::Server, kBusca, kBuscaIndexed};
const SqlStatement adProdDescStretch{QStringLiteral("adProdDescStretch"), DbConnection::Server, kProdDescStretch,
                                     kProdDescStretch};
const SqlStatement adProdCodeRange{QStringLiteral("adProdCodeRange"), DbConnection::Server,
                                   QStringLiteral("select (select min(cod_prod) from produto), (select max(cod_prod) from produto)"),
                                   QStringLiteral("select (select min(cod_prod) from produto), (select max(cod_prod) from produto)")};

const SqlStatement adBuscaAlongIndex{QStringLiteral("adBuscaAlongIndex"), DbConnection::Server,
                                     kBuscaAlongIndexServer, kBuscaAlongIndex};
const SqlStatement adBuscaStretchEnd{QStringLiteral("adBuscaStretchEnd"), DbConnection::Server, kBuscaStretchEndServer,
                                     kBuscaStretchEnd};
const SqlStatement adBuscaLastEntry{QStringLiteral("adBuscaLastEntry"), DbConnection::Server, kBuscaLastEntryServer,
                                    kBuscaLastEntry};
const SqlStatement adBuscaCandidates{QStringLiteral("adBuscaCandidates"), DbConnection::Server, kBuscaCandidatesServer,
                                     kBuscaCandidates};

// A '%' is a wildcard and so is left out of the length: "ab%cd" counts 4. A longer text cannot fit
// any description, so it can match none.
bool fitsInADescription(const QString &text)
{
    return text.size() - text.count(QLatin1Char('%')) <= kDescriptionLength;
}

// For example, "ab_cdef%ghi" splits into "ab", "cdef" and "ghi"; "ab" is too short, so the pattern
// is "%cdef%ghi%". A text with no run of three characters gives an empty string, which keeps the
// plain statement.
QString indexPattern(const QString &text)
{
    QStringList runs;
    QString run;
    const auto endRun = [&] {
        if (run.size() >= 3)
            runs.append(run);
        run.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c.isNull() || c.unicode() >= kFoldedAlike)
            endRun();
        else
            run.append(c);
    }
    endRun();
    return runs.isEmpty() ? QString() : QLatin1Char('%') + runs.join(QLatin1Char('%')) + QLatin1Char('%');
}

// m_pattern holds the text between '%' signs, so "milk" is searched as "%milk%".
ProductSearch::ProductSearch(TDMSqls &dm, const SqlStatement &plain, const SqlStatement &indexed, const QString &text,
                             const ColumnNames &names)
    : m_dm(&dm)
    , m_statement(&plain)
    , m_pattern(QLatin1Char('%') + text + QLatin1Char('%'))
    , m_names(names)
{
    // A text too long for any description ends the search before any query runs; next then returns
    // an empty list.
    if (!fitsInADescription(text)) {
        m_atEnd = true;
        return;
    }
    // The indexed statement is taken only on SQLite, and only when the text yields a pattern.
    if (dm.isSqlite(indexed.connection))
        m_indexPattern = indexPattern(text);
    if (!m_indexPattern.isEmpty())
        m_statement = &indexed;
}

std::optional<QList<FoundProduct>> ProductSearch::next(int count)
{
    // An ended search answers with an empty list, not nullopt.
    if (m_atEnd)
        return QList<FoundProduct>();
    // Only the factory functions set m_after or m_afterEntry, and each sets at most one of them.
    if (m_after)
        return nextInStretch(count);
    if (m_afterEntry)
        return nextAlongIndex(count);
    const bool embedded = m_dm->isSqlite(m_statement->connection);
    QSqlQuery query = m_dm->prepare(*m_statement);
    query.bindValue(QStringLiteral(":psDesc"), m_pattern);
    if (!m_indexPattern.isEmpty())
        query.bindValue(QStringLiteral(":psIndex"), m_indexPattern);
    if (!query.exec()) {
        m_atEnd = true;
        return std::nullopt;
    }
    // On SQLite each page runs the statement again and seeks to the last row already handed out,
    // so read's first next() lands on the first new row: with m_read at 50, seek(49) makes the
    // page start at row 50. If that row is gone, the search ends with an empty page.
    if (embedded && m_read > 0 && !query.seek(m_read - 1)) {
        m_atEnd = true;
        return QList<FoundProduct>();
    }
    // On the server the whole result is read as one page, so that first page ends the search.
    const int wanted = embedded ? count : std::numeric_limits<int>::max();
    QList<FoundProduct> products = read(query, wanted);
    m_read += int(products.size());
    // read stops at wanted without fetching further, so this next() only peeks: with 50 rows
    // wanted, 50 read and one more present, the search stays open.
    m_atEnd = products.size() < wanted || !query.next();
    return products;
}

std::optional<QList<FoundProduct>> ProductSearch::nextInStretch(int count)
{
    // The stretch is (after, until] and never passes the highest code: with m_after 0 and a last
    // code of 3 000, until is min(kStretchCodes, 3 000).
    const qint64 until = std::min(*m_after + kStretchCodes, m_lastCode);
    QSqlQuery query = m_dm->prepare(*m_statement);
    query.bindValue(QStringLiteral(":psAfter"), *m_after);
    query.bindValue(QStringLiteral(":psUntil"), until);
    bool stretchDone = false;
    auto products = readStretch(query, count, stretchDone);
    if (!products)
        return std::nullopt;
    // A stretch that is not used up runs again from the last code returned; a used-up one moves
    // the start to until.
    m_after = stretchDone ? until : products->constLast().code.toLongLong();
    // A stretch can match nothing, so a page may be empty while m_atEnd stays false, and the
    // caller has to ask again.
    m_atEnd = stretchDone && until >= m_lastCode;
    return products;
}

std::optional<QList<FoundProduct>> ProductSearch::readStretch(QSqlQuery &query, int count, bool &stretchDone)
{
    query.bindValue(QStringLiteral(":psDesc"), m_pattern);
    if (!query.exec()) {
        m_atEnd = true;
        return std::nullopt;
    }
    QList<FoundProduct> products = read(query, count);
    // The same peek as in next().
    stretchDone = products.size() < count || !query.next();
    return products;
}

std::optional<QList<FoundProduct>> ProductSearch::nextAlongIndex(int count)
{
    const auto bindFrom = [this](QSqlQuery &query) {
        // notNull binds the starting entry's null description as empty text, not as NULL.
        query.bindValue(QStringLiteral(":psFromDesc"), notNull(m_afterEntry->description));
        query.bindValue(QStringLiteral(":psFromCode"), m_afterEntry->code);
    };
    QSqlQuery end = m_dm->prepare(adBuscaStretchEnd);
    bindFrom(end);
    // Entries are counted along the whole index before LIKE and chk_ativo filter them, so a
    // stretch costs the same however few of its rows match.
    end.bindValue(QStringLiteral(":psEntries"), kStretchEntries - 1);
    if (!end.exec()) {
        m_atEnd = true;
        return std::nullopt;
    }
    // When fewer than kStretchEntries entries are left, the stretch reaches the last entry.
    const IndexEntry until = end.next() ? IndexEntry{end.value(0).toString(), end.value(1).toLongLong()} : m_lastEntry;
    // The end query is finished before the stretch runs on the same connection.
    end.finish();

    QSqlQuery query = m_dm->prepare(*m_statement);
    bindFrom(query);
    query.bindValue(QStringLiteral(":psToDesc"), notNull(until.description));
    query.bindValue(QStringLiteral(":psToCode"), until.code);
    bool stretchDone = false;
    auto products = readStretch(query, count, stretchDone);
    if (!products)
        return std::nullopt;
    // An unfinished stretch resumes after the last row returned, by its description and code, the
    // pair the index is ordered by.
    m_afterEntry = stretchDone ? until : IndexEntry{products->constLast().description, products->constLast().code.toLongLong()};
    // The search ends only once a used-up stretch has reached the last entry.
    m_atEnd = stretchDone && until == m_lastEntry;
    return products;
}

QList<FoundProduct> ProductSearch::read(QSqlQuery &query, int count) const
{
    const QSqlRecord record = query.record();
    // Columns are looked up once per page, by the names the list supplied.
    const auto position = [&](const QString &column) { return record.indexOf(column); };
    const int code = position(m_names.code), description = position(m_names.description),
              unit = position(m_names.unit), barcode = position(m_names.barcode),
              promotionStart = position(m_names.promotionStart), promotionEnd = position(m_names.promotionEnd),
              promotionPrice = position(m_names.promotionPrice), price = position(m_names.price);
    // Today is read once, so every row of a page is priced against the same day.
    const QDate today = platform::terminalToday();
    QList<FoundProduct> products;
    while (products.size() < count && query.next()) {
        products.append({query.value(code).toString(), query.value(description).toString(),
                         query.value(unit).toString(),
                         PrecoReal(query.value(promotionStart), query.value(promotionEnd),
                                   query.value(promotionPrice), query.value(price), today),
                         query.value(barcode).toString()});
    }
    return products;
}

ProductSearch plainList(TDMSqls &dm, const QString &text)
{
    ProductSearch search{dm, adProdDesc, adProdDescIndexed, text,
                         {QStringLiteral("COD_PROD"), QStringLiteral("DESCRICAO"), QStringLiteral("FLG_UNIDADE_VENDA"),
                          QStringLiteral("CODIGO_BARRAS"), QStringLiteral("DATA_PROM_INICIAL"),
                          QStringLiteral("DATA_PROM_FINAL"), QStringLiteral("VLR_PRECO_PROMOCAO"), QStringLiteral("VLR_PRECO")}};
    // Without the index, a scan of the whole table would hold the keystroke; the list is
    // read by stretches instead, the same rows in the same order.
    if (search.m_atEnd || !search.m_indexPattern.isEmpty() || !dm.isSqlite(adProdDescStretch.connection))
        return search;
    // With codes 1 to 5 000, m_after becomes 0, so the first stretch (0, until] includes code 1.
    // An empty table gives a null minimum, and the search ends at once.
    QSqlQuery codes = dm.prepare(adProdCodeRange);
    if (!codes.exec() || !codes.next())
        return search; // its own statement fails the same way, and says so
    search.m_statement = &adProdDescStretch;
    search.m_atEnd = codes.value(0).isNull();
    search.m_after = codes.value(0).toLongLong() - 1;
    search.m_lastCode = codes.value(1).toLongLong();
    return search;
}

ProductSearch nextOccurrenceList(TDMSqls &dm, const QString &text)
{
    ProductSearch search{dm, adBusca, adBuscaIndexed, text,
                         {QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Unidade"),
                          QStringLiteral("Codigo Barras"), QStringLiteral("Data Promocao"), QStringLiteral("data_prom_final"),
                          QStringLiteral("Preco Promocao"), QStringLiteral("Preco")}};
    // Only SQLite searches switch here; on other connections the constructor's choice stands.
    if (search.m_atEnd || !dm.isSqlite(adBuscaAlongIndex.connection))
        return search;
    // A few candidates are sorted at once; many (a common word, or a text the trigram index
    // cannot serve) would hold the keystroke while every match is sorted, so the list is
    // read along the index of descriptions instead, the same rows in the same order.
    if (!search.m_indexPattern.isEmpty()) {
        QSqlQuery candidates = dm.prepare(adBuscaCandidates);
        candidates.bindValue(QStringLiteral(":psIndex"), search.m_indexPattern);
        candidates.bindValue(QStringLiteral(":psAtMost"), kSortedAtMost);
        // Fewer candidates than kSortedAtMost keeps the indexed statement, which sorts them all in
        // one go.
        if (!candidates.exec() || !candidates.next() || candidates.value(0).toInt() < kSortedAtMost)
            return search; // a failure: its own statement fails the same way, and says so
    }
    // The last entry bounds the walk; if it cannot be read, the plain or indexed statement stays.
    QSqlQuery last = dm.prepare(adBuscaLastEntry);
    if (!last.exec())
        return search;
    search.m_statement = &adBuscaAlongIndex;
    // With no product that has a description, nothing can match, so the search ends.
    search.m_atEnd = !last.next();
    search.m_lastEntry = {last.value(0).toString(), last.value(1).toLongLong()};
    // Before every description: entries with no description never match.
    search.m_afterEntry = ProductSearch::IndexEntry{QString(), std::numeric_limits<qint64>::min()};
    return search;
}

} // namespace description_search
