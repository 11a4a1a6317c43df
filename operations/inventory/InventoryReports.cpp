/*
 * Builds the SQL behind the inventory reports for two backends, SQL Server and the embedded SQLite
 * store, from a shared dialect description. Every filter variant is assembled once into a fixed
 * array of SqlStatement. Each statement carries a name, the connection and one text per backend.
 * The InventoryReports methods pick the variant by index, bind the store, department range, lot or
 * day, and collect the rows with any failure text kept in m_lastError. Each comparison and
 * position query is a chain of CTEs: the chosen products, each product's count window, the
 * movement sums in that window, and the derived quantities.
 */
#include "InventoryReports.h"

#include "core/DatabaseFailure.h"
#include "core/SqlStatement.h"
#include "core/TDMSqls.h"

#include <QSqlQuery>

#include <array>

namespace {

// The store's products are those of store 1.
constexpr int kStore = 1;

// Selects which dialect texts and which window CTEs a statement is built with.
enum class Backend { SqlServer, Sqlite };

// The texts of one backend's dialect that the statements share.
struct Dialect {
    QString isNull;     // ISNULL / ifnull
    QString quantity;   // a quantity as DECIMAL(18, 3), %1 the value
    QString money;      // a cost as DECIMAL(18, 2)
    QString firstDay;   // 01/01/1900
    QString top1;       // before the column of a single-row sub-query
    QString limit1;     // after its ORDER BY
};

// SQL Server leaves limit1 empty and SQLite leaves top1 empty. Both can therefore be placed in
// every statement, and only the backend's own form has any effect.
Dialect dialect(Backend backend)
{
    if (backend == Backend::SqlServer)
        return {QStringLiteral("ISNULL"), QStringLiteral("CONVERT(DECIMAL(18, 3), %1)"), QStringLiteral("CONVERT(DECIMAL(18, 2), %1)"),
                QStringLiteral("CONVERT(DATETIME, '19000101', 112)"), QStringLiteral("TOP 1 "), QString()};
    return {QStringLiteral("ifnull"), QStringLiteral("round(%1, 3)"), QStringLiteral("round(%1, 2)"),
            QStringLiteral("'1900-01-01 00:00:00'"), QString(), QStringLiteral(" LIMIT 1")};
}

// The movement journal: count rows have FLG_TIPO_MOV 'I', entries 'E' and exits 'S'.
const QString kJournal = QStringLiteral("PRODUTO_MOVIMENTACAO_LOCAL");

// Sum of one kind of movement of the product in [T0, T1) or [T0, end of day].
QString windowSum(const QString &kind, const QString &owner, const QString &end, const QString &extra = {})
{
    // When no movement matches, SUM gives NULL, and the callers wrap it in isNull(…, 0). A NULL
    // end bound, such as a missing T1, makes the comparison unknown, so no row matches and the sum
    // is also NULL.
    return QStringLiteral("(SELECT SUM(M.QUANTIDADE) FROM %1 M WHERE M.COD_PROD = %2.COD_PROD AND M.FLG_TIPO_MOV = '%3'"
                          " AND M.DATA >= %2.T0 AND %4%5)")
        .arg(kJournal, owner, kind, end, extra);
}

// Per product: window start, window end, previous count (highest ID before the lot) and the
// lot's count. SQL Server reads them through correlated sub-queries.
QString sqlServerWindows(const Dialect &d)
{
    // The text starts with "), janela AS (" because it is spliced in right after the prod CTE's
    // WHERE. A product with no count in the lot or a later one has a NULL T1. Its entries and
    // exits are then NULL, so its before-count stock is just its previous count. T0 falls back to
    // the first day when there is no earlier count.
    return QStringLiteral(
               "), janela AS (\n"
               " SELECT prod.*,\n"
               "  %1((SELECT MAX(M.DATA) FROM %2 M WHERE M.COD_PROD = prod.COD_PROD AND M.FLG_TIPO_MOV = 'I'"
               " AND M.LOTE_INV < :piLote), %3) AS T0,\n"
               "  (SELECT MIN(M.DATA) FROM %2 M WHERE M.COD_PROD = prod.COD_PROD AND M.FLG_TIPO_MOV = 'I'"
               " AND M.LOTE_INV >= :piLote) AS T1,\n"
               "  (SELECT %4M.QUANTIDADE FROM %2 M WHERE M.COD_PROD = prod.COD_PROD AND M.FLG_TIPO_MOV = 'I'"
               " AND M.LOTE_INV < :piLote ORDER BY M.ID DESC) AS I,\n"
               "  (SELECT SUM(M.QUANTIDADE) FROM %2 M WHERE M.COD_PROD = prod.COD_PROD AND M.FLG_TIPO_MOV = 'I'"
               " AND M.LOTE_INV = :piLote) AS INV\n"
               " FROM prod\n"
               "), somas AS (\n"
               " SELECT janela.*, %5 AS E, %6 AS S, %7 AS SV FROM janela\n")
        .arg(d.isNull, kJournal, d.firstDay, d.top1,
             windowSum(QStringLiteral("E"), QStringLiteral("janela"), QStringLiteral("M.DATA < janela.T1")),
             windowSum(QStringLiteral("S"), QStringLiteral("janela"), QStringLiteral("M.DATA < janela.T1")),
             windowSum(QStringLiteral("S"), QStringLiteral("janela"), QStringLiteral("M.DATA < janela.T1"),
                       QStringLiteral(" AND M.ORIGEM_TABELA = 2")));
}

// The same figures on the embedded store in two grouped passes: one over the count rows, one
// over each product's movements inside its window. Correlated sub-queries per product read
// every movement several times and take three times as long on a large journal. CROSS JOIN
// keeps the products outside, so each product's movements are read through its index range.
QString sqliteWindows(const Dialect &d)
{
    // contagens is one grouped pass over the count rows. The CASE expressions pick the earlier
    // counts for T0 and ID_ANTERIOR, and the lot or later counts for T1 and INV. The LEFT JOIN
    // keeps products that were never counted, with NULL windows. MATERIALIZED computes janela once
    // before movimentos reads it.
    return QStringLiteral(
               "), contagens AS (\n"
               " SELECT M.COD_PROD, MAX(CASE WHEN M.LOTE_INV < :piLote THEN M.DATA END) AS T0,\n"
               "  MIN(CASE WHEN M.LOTE_INV >= :piLote THEN M.DATA END) AS T1,\n"
               "  MAX(CASE WHEN M.LOTE_INV < :piLote THEN M.ID END) AS ID_ANTERIOR,\n"
               "  SUM(CASE WHEN M.LOTE_INV = :piLote THEN M.QUANTIDADE END) AS INV\n"
               " FROM %1 M WHERE M.FLG_TIPO_MOV = 'I' GROUP BY M.COD_PROD\n"
               "), janela AS MATERIALIZED (\n"
               " SELECT prod.*, %2(C.T0, %3) AS T0, C.T1, C.INV,\n"
               "  (SELECT A.QUANTIDADE FROM %1 A WHERE A.ID = C.ID_ANTERIOR) AS I\n"
               " FROM prod LEFT JOIN contagens C ON C.COD_PROD = prod.COD_PROD\n"
               "), movimentos AS (\n"
               " SELECT J.COD_PROD, SUM(CASE WHEN M.FLG_TIPO_MOV = 'E' THEN M.QUANTIDADE END) AS E,\n"
               "  SUM(CASE WHEN M.FLG_TIPO_MOV = 'S' THEN M.QUANTIDADE END) AS S,\n"
               "  SUM(CASE WHEN M.FLG_TIPO_MOV = 'S' AND M.ORIGEM_TABELA = 2 THEN M.QUANTIDADE END) AS SV\n"
               " FROM janela J CROSS JOIN %1 M ON M.COD_PROD = J.COD_PROD AND M.FLG_TIPO_MOV IN ('E', 'S')"
               " AND M.DATA >= J.T0 AND M.DATA < J.T1\n"
               " GROUP BY J.COD_PROD\n"
               "), somas AS (\n"
               " SELECT janela.*, V.E, V.S, V.SV FROM janela LEFT JOIN movimentos V ON V.COD_PROD = janela.COD_PROD\n")
        .arg(kJournal, d.isNull, d.firstDay);
}

// Comparison of lot :piLote: previous count (highest ID before the lot), entries and exits
// from the previous count up to the product's first count in the lot or later, the lot's count.
QString comparisonText(Backend backend, InventoryReports::Listing listing, bool onlyDifferences)
{
    const Dialect d = dialect(backend);
    const auto q = [&](const QString &value) { return d.quantity.arg(value); };
    // The conditions test the derived columns of r, so they apply after DIF has been computed.
    QString filter;
    if (onlyDifferences)
        filter += QStringLiteral(" AND DIF <> 0");
    // Counted or not is decided by the raw INV, which is NULL without a count row in the lot, not
    // by INV3, where isNull has already turned that into 0.
    if (listing == InventoryReports::Listing::Counted)
        filter += QStringLiteral(" AND INV IS NOT NULL");
    else if (listing == InventoryReports::Listing::NotCounted)
        filter += QStringLiteral(" AND INV IS NULL");
    // Each quantity is rounded to three decimals before the arithmetic. Example: I 10, E 5, S 3
    // give ANTES 12. A count of 11 then gives DIF -1, and at a cost of 2.50, VAL_DIF -2.50.
    // SAIDA_RETIRADA is all exits minus those with ORIGEM_TABELA 2.
    return QStringLiteral(
               "WITH prod AS (\n"
               " SELECT P.COD_PROD, P.DESCRICAO, P.COD_DEPART, P.COD_SUBDEPART, P.VLR_ULTIMO_CUSTO FROM PRODUTO P\n"
               " WHERE P.COD_LOJA = :piLoja AND P.COD_DEPART BETWEEN :pnDepIni AND :pnDepFin\n"
               "   AND P.COD_DEPART IN (SELECT COD_DEPART FROM DEPARTAMENTO WHERE CHK_ESTOQUE_LOCAL = 'T')\n"
               "%1"
               "), valores AS (\n"
               " SELECT COD_PROD, DESCRICAO, COD_DEPART, COD_SUBDEPART, INV, %2 AS CUSTO, %3 AS I3, %4 AS E3, %5 AS S3,"
               " %6 AS SV3, %7 AS INV3 FROM somas\n"
               "), r AS (\n"
               " SELECT valores.*, %8 AS ANTES, %9 AS DIF FROM valores\n"
               ")\n"
               "SELECT COD_PROD, DESCRICAO, COD_DEPART,\n"
               " (SELECT DESCRICAO FROM DEPARTAMENTO WHERE COD_DEPART = r.COD_DEPART) AS DESC_DEPART,\n"
               " COD_SUBDEPART AS cod_subDepart,\n"
               " (SELECT DSC_SUBDEPART FROM SUB_DEPARTAMENTO WHERE cod_depart = r.COD_DEPART AND cod_subdepart = r.COD_SUBDEPART)"
               " AS DESC_SUBDEPART,\n"
               " CUSTO AS VLR_ULTIMO_CUSTO, INV3 AS EST_INVENTARIO_ATUAL, ANTES AS EST_ANTES_DIG, DIF, %10 AS VAL_DIF,\n"
               " I3 AS EST_INVENTARIO_ANTERIOR, SV3 AS SAIDA_VENDA, %11 AS SAIDA_RETIRADA, E3 AS ENTRADA_REPOSICAO\n"
               "FROM r WHERE 1 = 1%12\n"
               "ORDER BY DESC_DEPART, DESC_SUBDEPART, DESCRICAO")
        .arg(backend == Backend::SqlServer ? sqlServerWindows(d) : sqliteWindows(d), d.money.arg(QStringLiteral("VLR_ULTIMO_CUSTO")),
             q(d.isNull + QStringLiteral("(I, 0)")), q(d.isNull + QStringLiteral("(E, 0)")), q(d.isNull + QStringLiteral("(S, 0)")),
             q(d.isNull + QStringLiteral("(SV, 0)")), q(d.isNull + QStringLiteral("(INV, 0)")), q(QStringLiteral("I3 + E3 - S3")),
             q(QStringLiteral("INV3 - (I3 + E3 - S3)")))
        .arg(d.money.arg(QStringLiteral("DIF * CUSTO")), q(QStringLiteral("S3 - SV3")), filter);
}

// Stock on a day: the day's latest count or earlier (highest ID), plus entries and minus exits
// from that count to the end of the day.
QString positionText(Backend backend, InventoryReports::StockSign sign)
{
    const Dialect d = dialect(backend);
    const auto q = [&](const QString &value) { return d.quantity.arg(value); };
    // Indexed by StockSign, so the order is All, Positive, Negative, Zero, as in adRelPosicao and
    // the radio buttons.
    static const std::array<QString, 4> filters{QString(), QStringLiteral(" AND TotEstoq > 0"), QStringLiteral(" AND TotEstoq < 0"),
                                                QStringLiteral(" AND TotEstoq = 0")};
    // The count taken is the latest one before :pdDiaSeguinte, so it falls on the chosen day or
    // earlier. Movements are summed from that count up to :pdFimDia. Example: a count of 8,
    // entries of 2 and exits of 5 give TotEstoq 5, kept only under All or Positive.
    return QStringLiteral(
               "WITH prod AS (\n"
               " SELECT P.COD_PROD, P.DESCRICAO, P.COD_DEPART, P.COD_SUBDEPART, P.DATA_ULT_SAIDA FROM PRODUTO P\n"
               " WHERE P.COD_LOJA = :piLoja AND P.COD_PROD BETWEEN :pnProdIni AND :pnProdFin\n"
               "   AND P.COD_DEPART BETWEEN :pnDepIni AND :pnDepFin\n"
               "   AND P.COD_DEPART IN (SELECT COD_DEPART FROM DEPARTAMENTO WHERE CHK_ESTOQUE_LOCAL = 'T')\n"
               "   AND P.CHK_ATIVO <> :psAtivo\n"
               "), janela AS (\n"
               " SELECT prod.*,\n"
               "  %1((SELECT MAX(M.DATA) FROM %2 M WHERE M.COD_PROD = prod.COD_PROD AND M.FLG_TIPO_MOV = 'I'"
               " AND M.COD_ESTOQUE = 1 AND M.DATA < :pdDiaSeguinte), %3) AS T0,\n"
               "  (SELECT %4M.QUANTIDADE FROM %2 M WHERE M.COD_PROD = prod.COD_PROD AND M.FLG_TIPO_MOV = 'I'"
               " AND M.DATA < :pdDiaSeguinte ORDER BY M.ID DESC%5) AS I\n"
               " FROM prod\n"
               "), somas AS (\n"
               " SELECT janela.*, %6 AS E, %7 AS S FROM janela\n"
               "), r AS (\n"
               " SELECT somas.*, %8 AS TotEstoq FROM somas\n"
               ")\n"
               "SELECT COD_PROD, DESCRICAO, TotEstoq, DATA_ULT_SAIDA, COD_DEPART AS cod_Depart,\n"
               " (SELECT DESCRICAO FROM DEPARTAMENTO WHERE COD_DEPART = r.COD_DEPART) AS DESC_DEP,\n"
               " COD_SUBDEPART AS cod_subDepart,\n"
               " (SELECT DSC_SUBDEPART FROM SUB_DEPARTAMENTO WHERE cod_depart = r.COD_DEPART AND cod_subdepart = r.COD_SUBDEPART)"
               " AS DESC_SUBDEP\n"
               "FROM r WHERE 1 = 1%9\n"
               "ORDER BY DESC_DEP, DESC_SUBDEP, DESCRICAO")
        .arg(d.isNull, kJournal, d.firstDay, d.top1, d.limit1,
             windowSum(QStringLiteral("E"), QStringLiteral("janela"), QStringLiteral("M.DATA <= :pdFimDia")),
             windowSum(QStringLiteral("S"), QStringLiteral("janela"), QStringLiteral("M.DATA <= :pdFimDia")),
             q(QStringLiteral("(%1 + %2) - %3")
                   .arg(q(d.isNull + QStringLiteral("(I, 0)")), q(d.isNull + QStringLiteral("(E, 0)")),
                        q(d.isNull + QStringLiteral("(S, 0)")))))
        .arg(filters.at(static_cast<std::size_t>(sign)));
}

using Listing = InventoryReports::Listing;
using Sign = InventoryReports::StockSign;

// The name joins the base name and the variant, so each of the six statements has its own name.
SqlStatement comparison(const char *name, Listing listing, bool differences)
{
    return {QStringLiteral("adRelComparativo ") + QLatin1String(name), DbConnection::Comandas,
            comparisonText(Backend::SqlServer, listing, differences), comparisonText(Backend::Sqlite, listing, differences)};
}

SqlStatement position(const char *name, Sign sign)
{
    return {QStringLiteral("adRelPosicao ") + QLatin1String(name), DbConnection::Comandas, positionText(Backend::SqlServer, sign),
            positionText(Backend::Sqlite, sign)};
}

// Every statement the filters can choose: by listing, then without and with "only differences".
const std::array<SqlStatement, 6> adRelComparativo{
    comparison("Somente Contados", Listing::Counted, false),   comparison("Somente Contados com Diferença", Listing::Counted, true),
    comparison("Não Contados", Listing::NotCounted, false),    comparison("Não Contados com Diferença", Listing::NotCounted, true),
    comparison("Todos", Listing::All, false),                  comparison("Todos com Diferença", Listing::All, true)};

const std::array<SqlStatement, 4> adRelPosicao{position("Todos", Sign::All), position("Positivo", Sign::Positive),
                                               position("Negativo", Sign::Negative), position("Zero", Sign::Zero)};

// Each entry reads "dd/mm/yyyy - lot", the format filterComparison parses. There is one entry per
// day and lot, highest lot first, so a lot counted on two days appears twice. SQL Server style 103
// produces the dd/mm/yyyy date.
const SqlStatement adDataProdInv{
    QStringLiteral("adDataProdInv"), DbConnection::Comandas,
    QStringLiteral("select convert(varchar(10), DATA, 103) + ' - ' + CAST(LOTE_INV as VARCHAR(10)) as INVENTARIO\n"
                   "from PRODUTO_MOVIMENTACAO_LOCAL where FLG_TIPO_MOV = 'I' and LOTE_INV is not null\n"
                   "group by convert(varchar(10), DATA, 103), LOTE_INV order by LOTE_INV desc"),
    QStringLiteral("select strftime('%d/%m/%Y', DATA) || ' - ' || LOTE_INV as INVENTARIO\n"
                   "from PRODUTO_MOVIMENTACAO_LOCAL where FLG_TIPO_MOV = 'I' and LOTE_INV is not null\n"
                   "group by date(DATA), LOTE_INV order by LOTE_INV desc, date(DATA) desc")};

// rows is cleared before executing, so a failed run leaves it empty, with the failure text in
// error.
bool readRows(QSqlQuery &query, QList<QSqlRecord> &rows, QString &error)
{
    rows.clear();
    if (!query.exec()) {
        error = databaseFailureMessage(query);
        return false;
    }
    while (query.next())
        rows.append(query.record());
    return true;
}

} // namespace

bool InventoryReports::comparison(const ComparisonFilter &filter, QList<QSqlRecord> &rows)
{
    // Selects the precomputed statement. The text varies with the listing and the differences
    // filter, while the store, departments and lot are bound as values.
    const std::size_t index = static_cast<std::size_t>(filter.listing) * 2 + (filter.onlyDifferences ? 1 : 0);
    QSqlQuery query = m_dm.prepare(adRelComparativo.at(index));
    query.bindValue(QStringLiteral(":piLoja"), kStore);
    query.bindValue(QStringLiteral(":pnDepIni"), filter.departmentFrom);
    query.bindValue(QStringLiteral(":pnDepFin"), filter.departmentTo);
    query.bindValue(QStringLiteral(":piLote"), filter.lot);
    return readRows(query, rows, m_lastError);
}

bool InventoryReports::position(const PositionFilter &filter, QList<QSqlRecord> &rows)
{
    QSqlQuery query = m_dm.prepare(adRelPosicao.at(static_cast<std::size_t>(filter.sign)));
    query.bindValue(QStringLiteral(":piLoja"), kStore);
    // The product range is fixed to cover every code the page's fields accept, and :psAtivo 'X'
    // leaves out products whose CHK_ATIVO is 'X'.
    query.bindValue(QStringLiteral(":pnProdIni"), 1);
    query.bindValue(QStringLiteral(":pnProdFin"), 99999999);
    query.bindValue(QStringLiteral(":pnDepIni"), filter.departmentFrom);
    query.bindValue(QStringLiteral(":pnDepFin"), filter.departmentTo);
    query.bindValue(QStringLiteral(":psAtivo"), QStringLiteral("X"));
    // Both bounds are converted for the connection. The next day's start makes counts on the whole
    // chosen day qualify, and 23:59:59 ends the movement sums on that day.
    query.bindValue(QStringLiteral(":pdDiaSeguinte"), m_dm.dateValue(DbConnection::Comandas, filter.day.addDays(1).startOfDay()));
    query.bindValue(QStringLiteral(":pdFimDia"),
                    m_dm.dateValue(DbConnection::Comandas, QDateTime(filter.day, QTime(23, 59, 59))));
    return readRows(query, rows, m_lastError);
}

bool InventoryReports::inventories(QStringList &entries)
{
    // Cleared first, so a failed query returns no entries, and the page then keeps its previous
    // list.
    entries.clear();
    QSqlQuery query = m_dm.prepare(adDataProdInv);
    if (!query.exec()) {
        m_lastError = databaseFailureMessage(query);
        return false;
    }
    while (query.next())
        entries.append(query.value(0).toString());
    return true;
}
