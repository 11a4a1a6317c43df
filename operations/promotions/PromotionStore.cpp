/*
 * Reads and rewrites promotion dates on Produto rows through named statements, each carrying two
 * SQL texts; the second compares dates through the embedded store's datetime(). Dates are bound
 * through dateValue as the start of their day. Every method returns false on failure and leaves
 * the message in m_lastError. The output lists are cleared only after the query has run, so a
 * failed read leaves the caller's list as it was.
 */
#include "PromotionStore.h"

#include "core/DatabaseFailure.h"
#include "core/SqlStatement.h"
#include "core/SqlValues.h"
#include "core/TDMSqls.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The embedded store keeps dates as text; datetime() compares them as moments.
const SqlStatement TquRelPromo{
    QStringLiteral("TquRelPromo"), DbConnection::Server,
    QStringLiteral("SELECT * FROM Produto WHERE   cod_prod>=:nCodIni And   cod_prod<=:nCodFim AND   "
                   "DATA_PROM_INICIAL>=:dDataIni And   DATA_PROM_FINAL<=:dDataFim AND   CHK_ATIVO<>'F' ORDER BY cod_prod"),
    QStringLiteral("SELECT * FROM Produto WHERE cod_prod>=:nCodIni AND cod_prod<=:nCodFim AND "
                   "datetime(DATA_PROM_INICIAL)>=datetime(:dDataIni) AND datetime(DATA_PROM_FINAL)<=datetime(:dDataFim) "
                   "AND CHK_ATIVO<>'F' ORDER BY cod_prod")};

// Moves every matching promotion to the new dates in one UPDATE. It selects the same products as
// TquRelPromo, because BETWEEN includes both ends just as the report's >= and <= do.
const SqlStatement sqlManPromo{
    QStringLiteral("sqlManPromo"), DbConnection::Server,
    QStringLiteral("UPDATE Produto SET  DATA_PROM_INICIAL=:dNovaIni, Data_Prom_final=:dNovaFim "
                   "WHERE cod_prod between :nCodIni And :nCodFim AND Data_Prom_inicial>=:dDataIni "
                   "And Data_Prom_final<=:dDataFim AND chk_Ativo<>'F'"),
    QStringLiteral("UPDATE Produto SET DATA_PROM_INICIAL=:dNovaIni, DATA_PROM_FINAL=:dNovaFim "
                   "WHERE cod_prod BETWEEN :nCodIni AND :nCodFim AND datetime(DATA_PROM_INICIAL)>=datetime(:dDataIni) "
                   "AND datetime(DATA_PROM_FINAL)<=datetime(:dDataFim) AND CHK_ATIVO<>'F'")};

// Unlike the report query, this one has no product range and no CHK_ATIVO test, so inactive
// products are listed too. Its aliased column names are the names productsWithin reads back.
const SqlStatement qrDuplicata{
    QStringLiteral("qrDuplicata"), DbConnection::Server,
    QStringLiteral("SELECT   DATA_PROM_INICIAL as [Data Promocao],   cod_prod as Codigo,   Descricao,   "
                   "vlr_preco as Preco,   vlr_preco_promocao as [Preco Promocao] FROM Produto WHERE   "
                   "DATA_PROM_INICIAL>=:DataIn And   DATA_PROM_final<=:DataFin ORDER BY   DATA_PROM_INICIAL"),
    QStringLiteral("SELECT DATA_PROM_INICIAL as [Data Promocao], cod_prod as Codigo, Descricao, "
                   "vlr_preco as Preco, vlr_preco_promocao as [Preco Promocao] FROM Produto WHERE "
                   "datetime(DATA_PROM_INICIAL)>=datetime(:DataIn) AND datetime(DATA_PROM_FINAL)<=datetime(:DataFin) "
                   "ORDER BY datetime(DATA_PROM_INICIAL)")};

// Setting one product's end date compares no dates, so both connections share one text.
const QString kChangeEndText = QStringLiteral("UPDATE Produto SET Data_Prom_final=:dDataFim WHERE Cod_prod=:auxProd");
const SqlStatement qrAltDataProm{QStringLiteral("qrAltDataProm"), DbConnection::Server, kChangeEndText, kChangeEndText};

} // namespace

PromotionStore::PromotionStore(TDMSqls &dm)
    : m_dm(dm)
{
}

QVariant PromotionStore::dateValue(const QDate &date) const
{
    // A period ending on day D binds D at 00:00. A promotion end stored with a later time on that
    // same day therefore falls outside the period.
    return m_dm.dateValue(DbConnection::Server, date.startOfDay());
}

// A range whose first code is above its last matches no rows, and the call still returns true with
// an empty list.
bool PromotionStore::reportLines(const Period &period, const ProductRange &range, QList<ReportLine> &lines)
{
    QSqlQuery query = m_dm.prepare(TquRelPromo);
    query.bindValue(QStringLiteral(":nCodIni"), range.first);
    query.bindValue(QStringLiteral(":nCodFim"), range.last);
    query.bindValue(QStringLiteral(":dDataIni"), dateValue(period.start));
    query.bindValue(QStringLiteral(":dDataFim"), dateValue(period.end));
    if (!query.exec()) {
        m_lastError = databaseFailureMessage(query);
        return false;
    }
    lines.clear();
    while (query.next()) {
        // Reads upper-case column names from SELECT *. When sqlNumber gives no value, the price
        // becomes 0. Only the day of the promotion end is kept.
        lines.append({query.value(QStringLiteral("COD_PROD")).toLongLong(), query.value(QStringLiteral("DESCRICAO")).toString(),
                      query.value(QStringLiteral("FLG_UNIDADE_VENDA")).toString(),
                      sqlNumber(query.value(QStringLiteral("VLR_PRECO"))).value_or(0),
                      sqlNumber(query.value(QStringLiteral("VLR_PRECO_PROMOCAO"))).value_or(0),
                      sqlDateTime(query.value(QStringLiteral("DATA_PROM_FINAL"))).date()});
    }
    return true;
}

bool PromotionStore::changePeriods(const Period &current, const ProductRange &range, const Period &next)
{
    QSqlDatabase db = m_dm.database(sqlManPromo.connection);
    // The transaction is begun on the connection the statement names, so the UPDATE prepared below
    // runs inside it.
    if (!db.transaction()) {
        m_lastError = databaseFailureMessage(db);
        return false;
    }
    QSqlQuery query = m_dm.prepare(sqlManPromo);
    query.bindValue(QStringLiteral(":dNovaIni"), dateValue(next.start));
    query.bindValue(QStringLiteral(":dNovaFim"), dateValue(next.end));
    query.bindValue(QStringLiteral(":nCodIni"), range.first);
    query.bindValue(QStringLiteral(":nCodFim"), range.last);
    query.bindValue(QStringLiteral(":dDataIni"), dateValue(current.start));
    query.bindValue(QStringLiteral(":dDataFim"), dateValue(current.end));
    if (!query.exec()) {
        m_lastError = databaseFailureMessage(query);
        db.rollback();
        return false;
    }
    // The message kept is the commit's own error, taken before the rollback is tried.
    if (!db.commit()) {
        m_lastError = databaseFailureMessage(db);
        db.rollback();
        return false;
    }
    return true;
}

bool PromotionStore::productsWithin(const Period &period, QList<ListedProduct> &products)
{
    QSqlQuery query = m_dm.prepare(qrDuplicata);
    query.bindValue(QStringLiteral(":DataIn"), dateValue(period.start));
    query.bindValue(QStringLiteral(":DataFin"), dateValue(period.end));
    if (!query.exec()) {
        m_lastError = databaseFailureMessage(query);
        return false;
    }
    products.clear();
    while (query.next()) {
        // The values fill ListedProduct in member order: promotion start, code, description,
        // price, promotion price.
        products.append({sqlDateTime(query.value(QStringLiteral("Data Promocao"))).date(),
                         query.value(QStringLiteral("Codigo")).toLongLong(), query.value(QStringLiteral("Descricao")).toString(),
                         sqlNumber(query.value(QStringLiteral("Preco"))).value_or(0),
                         sqlNumber(query.value(QStringLiteral("Preco Promocao"))).value_or(0)});
    }
    return true;
}

// Only the end date of one product changes, with no transaction, no period check and no active
// test. An unknown code updates no row, and the call still returns true.
bool PromotionStore::changeEnd(qint64 code, const QDate &end)
{
    QSqlQuery query = m_dm.prepare(qrAltDataProm);
    query.bindValue(QStringLiteral(":dDataFim"), dateValue(end));
    query.bindValue(QStringLiteral(":auxProd"), code);
    if (!query.exec()) {
        m_lastError = databaseFailureMessage(query);
        return false;
    }
    return true;
}
