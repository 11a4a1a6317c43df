#pragma once

#include "SqlStatement.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

#include <optional>

class TDMSqls;

// A product as the description search lists it.
struct FoundProduct {
    QString code;
    QString description;
    QString unit;
    double price = 0; // PrecoReal on the terminal's day
    QString barcode;

    bool operator==(const FoundProduct &) const = default;
};

// The two searches of products by part of their description. Each list is built and run in
// one place, so that how substring search runs can change there alone. The text is bound
// inside "%...%"; "%" and "_" typed in it keep their pattern meaning.
namespace description_search {

extern const SqlStatement adProdDesc;
extern const SqlStatement adBusca;
// The same lists through the embedded store's trigram index of descriptions, for texts it
// can serve (see indexPattern); the server has no such index and runs the statements above.
extern const SqlStatement adProdDescIndexed;
extern const SqlStatement adBuscaIndexed;
// The plain list of a text the index cannot serve, on the embedded store: a stretch of codes
// at a time, in code order as the full scan gives it, so that no call scans the whole table;
// and the first and last codes of the table.
extern const SqlStatement adProdDescStretch;
extern const SqlStatement adProdCodeRange;
// Codes in a stretch.
constexpr qint64 kStretchCodes = 20000;
// The ordered list of a text with many candidates, on the embedded store: read along the
// index of descriptions a stretch of entries at a time, so that no call sorts every match;
// where a stretch ends, and the last entry of the index.
extern const SqlStatement adBuscaAlongIndex;
extern const SqlStatement adBuscaStretchEnd;
extern const SqlStatement adBuscaLastEntry;
// How many of the index's candidates the ordered list still sorts whole, and counts them.
extern const SqlStatement adBuscaCandidates;
constexpr int kStretchEntries = 10000;
constexpr int kSortedAtMost = 2000;

// The width of a product description: no product has a longer one.
constexpr int kDescriptionLength = 50;

// True when some description could contain the text: every character but "%" takes one
// character of the description. A text that cannot is answered empty without a statement.
bool fitsInADescription(const QString &text);

// The LIKE pattern that the trigram index answers for a search of `text`: the runs of three
// or more characters that the index folds exactly as the store's LIKE does, in their order,
// between "%"; empty when the text has no such run and only a full scan finds its rows.
QString indexPattern(const QString &text);

// One list of a search, read a batch at a time.
class ProductSearch {
public:
    // The next products of the list, up to `count`; nullopt when the statement fails, and
    // the list then ends. A list read by stretches may give fewer before its end: each call
    // reads at most one stretch of the table. On the embedded store each batch runs the statement again and
    // skips the rows already read, so that no read stays open between batches (it would keep
    // the terminal's other connection from writing to the store); the server's list comes
    // whole in the first batch, as its static cursor gives it.
    std::optional<QList<FoundProduct>> next(int count);
    bool atEnd() const { return m_atEnd; }

private:
    friend ProductSearch plainList(TDMSqls &dm, const QString &text);
    friend ProductSearch nextOccurrenceList(TDMSqls &dm, const QString &text);

    // The product columns a list reads, by the names its statement gives them.
    struct ColumnNames {
        QString code, description, unit, barcode;
        QString promotionStart, promotionEnd, promotionPrice, price;
    };

    ProductSearch(TDMSqls &dm, const SqlStatement &plain, const SqlStatement &indexed, const QString &text,
                  const ColumnNames &names);

    // A place in the index of descriptions: entries are in description, then code, order.
    struct IndexEntry {
        QString description;
        qint64 code = 0;
        bool operator==(const IndexEntry &) const = default;
    };

    std::optional<QList<FoundProduct>> nextInStretch(int count);
    std::optional<QList<FoundProduct>> nextAlongIndex(int count);
    // Runs a stretch's statement and reads up to `count` of its rows; nullopt when it fails,
    // and the list then ends. `stretchDone`: the stretch has no more rows.
    std::optional<QList<FoundProduct>> readStretch(QSqlQuery &query, int count, bool &stretchDone);
    QList<FoundProduct> read(QSqlQuery &query, int count) const;

    TDMSqls *m_dm;
    const SqlStatement *m_statement;
    QString m_pattern;
    QString m_indexPattern; // empty: the statement does not use the index
    ColumnNames m_names;
    int m_read = 0;
    std::optional<qint64> m_after; // read by stretches: the last code read
    qint64 m_lastCode = 0;         // read by stretches: the last code of the table
    std::optional<IndexEntry> m_afterEntry; // read along the index: the last entry read
    IndexEntry m_lastEntry;                 // read along the index: its last entry
    bool m_atEnd = false;
};

// Active products whose description contains the text, in the order the database returns
// them (adProdDesc).
ProductSearch plainList(TDMSqls &dm, const QString &text);
// The same products ordered by description (adBusca).
ProductSearch nextOccurrenceList(TDMSqls &dm, const QString &text);

} // namespace description_search
