/*
 * Reads the etq_cfg sheet layouts and turns a row into a SheetLayout. The query aliases its
 * columns to the names fromRecord reads, and rows caches the result in the data module under the
 * statement's name. The first call runs the query and later calls return the kept list.
 * roundHalfEven is a separate rounding helper kept beside them.
 */
#include "SheetLayout.h"

#include "core/DatabaseFailure.h"
#include "core/SqlValues.h"
#include "core/TDMSqls.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

double number(const QSqlRecord &row, const char *column)
{
    // A value sqlNumber cannot read, such as NULL or an absent column, becomes 0.
    return sqlNumber(row.value(QLatin1String(column))).value_or(0);
}

QString layoutText()
{
    // The aliases drop the underscores so they match the SheetLayout fields, e.g. ALT_PAG is read
    // back as ALTPAG.
    return QStringLiteral("select COD_ETQ as Codigo, FONTE, TITULO, ALT_PAG as ALTPAG, LAR_PAG as LARPAG, MAR_ESQ as MARESQ, "
                          "MAR_DIR as MARDIR, MAR_SUP as MARSUP, MAR_INF as MARINF, DIS_HOR as DISHOR, DIS_VER as DISVER, "
                          "NUM_COL as NUMCOL, NUM_LIN as NUMLIN, LAR_ETQ as LARETQ, ALT_ETQ as ALTETQ from etq_cfg");
}

} // namespace

SheetLayout SheetLayout::fromRecord(const QSqlRecord &row)
{
    SheetLayout layout;
    // The casts truncate towards zero, so a stored 3.7 gives 3.
    layout.Codigo = static_cast<int>(number(row, "Codigo"));
    layout.TITULO = row.value(QStringLiteral("TITULO")).toString();
    layout.FONTE = static_cast<int>(number(row, "FONTE"));
    layout.ALTPAG = number(row, "ALTPAG");
    layout.LARPAG = number(row, "LARPAG");
    layout.MARESQ = number(row, "MARESQ");
    layout.MARDIR = number(row, "MARDIR");
    layout.MARSUP = number(row, "MARSUP");
    layout.MARINF = number(row, "MARINF");
    layout.DISHOR = number(row, "DISHOR");
    layout.DISVER = number(row, "DISVER");
    layout.NUMCOL = number(row, "NUMCOL");
    layout.NUMLIN = number(row, "NUMLIN");
    layout.LARETQ = number(row, "LARETQ");
    layout.ALTETQ = number(row, "ALTETQ");
    return layout;
}

// 2.5 gives 2 and 3.5 gives 4 under the default mode; another rounding mode set on the thread
// changes the result.
int roundHalfEven(double value)
{
    // The default rounding mode sends exact halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

namespace sheet_layouts {

const SqlStatement adEtqCfg{QStringLiteral("adEtqCfg"), DbConnection::Server, layoutText(), layoutText()};

std::optional<QList<QSqlRecord>> rows(TDMSqls &dm, QString *error)
{
    // kept refers to the data module's store, so the assignment below fills the cache. An empty
    // result is cached too, while a failed query caches nothing and the next call tries again.
    auto &kept = dm.keptRows(adEtqCfg.name);
    if (kept)
        return kept;
    QSqlQuery query = dm.prepare(adEtqCfg);
    if (!query.exec()) {
        if (error)
            *error = databaseFailureMessage(query);
        return std::nullopt;
    }
    QList<QSqlRecord> list;
    while (query.next())
        list.append(query.record());
    kept = list;
    return kept;
}

} // namespace sheet_layouts
