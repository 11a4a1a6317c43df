/*
 * Reads the storage label screen's data through TDMSqls. Each SqlStatement carries a name, a
 * connection and two SQL texts, one in Transact-SQL and one in a second dialect using coalesce and
 * datetime(). Every reader prepares its statement through m_dm, binds its values and executes
 * through run(). It then turns the first row, or every row, into storage structs or a scalar. A
 * failed execution returns nullopt. A missing row returns a neutral value instead: 0, an empty
 * record, today or an empty string.
 */
#include "StorageStore.h"

#include "core/DatabaseFailure.h"
#include "core/SqlStatement.h"
#include "core/SqlValues.h"
#include "core/TDMSqls.h"

#include <QSqlQuery>

#include <cmath>

namespace {

// Orders whose CHK_CANCELADA is NULL were never cancelled and belong to the list too.
const SqlStatement sqlPedidoGerenciaProducao{
    QStringLiteral("sqlPedidoGerenciaProducao"), DbConnection::Server,
    QStringLiteral("select P.DATA_PRODUCAO, P.NUMERO, P.DATA_LANCAMENTO,CONVERT(VARCHAR(8),P.HORA,108) AS HORA,F.NOME,"
                   "P.COD_RESPONSAVEL, case when isnull(p.CHK_CANCELADA,'F') ='T' then 'S' else 'N' end FLG_STATUS, "
                   "isnull(P.CHK_PEDIDO_CONCLUIDO,'F') as CHK_PEDIDO_CONCLUIDO   from producao_pedido_nota P "
                   "INNER JOIN  FUNCIONARIO F ON F.COD_FUNC=P.COD_RESPONSAVEL "
                   "WHERE isnull(P.CHK_PEDIDO_CONCLUIDO,'F')<>:pCHK_PEDIDO_CONCLUIDO  and  "
                   "isnull(P.CHK_CANCELADA,'F')<>:pchkCancelada and  P.DATA_PRODUCAO BETWEEN :pDataIni and :pDataFim  "
                   "order by 1 desc"),
    QStringLiteral("select P.DATA_PRODUCAO, P.NUMERO, P.DATA_LANCAMENTO, substr(P.HORA, -8) AS HORA, F.NOME, "
                   "P.COD_RESPONSAVEL, case when coalesce(P.CHK_CANCELADA,'F') = 'T' then 'S' else 'N' end FLG_STATUS, "
                   "coalesce(P.CHK_PEDIDO_CONCLUIDO,'F') as CHK_PEDIDO_CONCLUIDO from producao_pedido_nota P "
                   "INNER JOIN FUNCIONARIO F ON F.COD_FUNC = P.COD_RESPONSAVEL "
                   "WHERE coalesce(P.CHK_PEDIDO_CONCLUIDO,'F') <> :pCHK_PEDIDO_CONCLUIDO and "
                   "coalesce(P.CHK_CANCELADA,'F') <> :pchkCancelada and "
                   "datetime(P.DATA_PRODUCAO) BETWEEN datetime(:pDataIni) and datetime(:pDataFim) "
                   "order by datetime(P.DATA_PRODUCAO) desc")};

// This statement runs on the Comandas connection, unlike the others. The OBS1 alias is the column
// that orderItems reads.
const SqlStatement sqlItensPedido{
    QStringLiteral("sqlItensPedido"), DbConnection::Comandas,
    QStringLiteral(" SELECT I.NUMERO, P.COD_PROD, P.DESCRICAO, P.FLG_UNIDADE_VENDA, P.CODIGO_BARRAS, "
                   "ISNULL(P.OBS_ETIQUETA,'') OBS1  FROM PRODUCAO_PEDIDO_ITEM I INNER JOIN PRODUTO P  ON  "
                   "I.COD_PROD = P.COD_PROD  LEFT JOIN RECEITA R ON R.COD_PROD =P.COD_PROD  WHERE NUMERO =:piNumero"),
    QStringLiteral("SELECT I.NUMERO, P.COD_PROD, P.DESCRICAO, P.FLG_UNIDADE_VENDA, P.CODIGO_BARRAS, "
                   "coalesce(P.OBS_ETIQUETA,'') OBS1 FROM PRODUCAO_PEDIDO_ITEM I INNER JOIN PRODUTO P ON "
                   "I.COD_PROD = P.COD_PROD WHERE I.NUMERO = :piNumero ORDER BY I.ID")};

// The first text compares UPPER(COD_PROD) and the second compares COD_PROD cast to text.
// productByCode therefore uppercases its input, so "12a" is sent as "12A".
const SqlStatement sqlProdutoPorCodigo{
    QStringLiteral("sqlProdutoPorCodigo"), DbConnection::Server,
    QStringLiteral("SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piCodLoja and UPPER(COD_PROD) = :psCodigo"),
    QStringLiteral("SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piCodLoja and CAST(COD_PROD AS TEXT) = :psCodigo")};

// The same text serves both dialects, so one constant fills both slots.
const QString kProdutoPorBarrasText =
    QStringLiteral("SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piCodLoja and CODIGO_BARRAS = :psBarras");
const SqlStatement sqlProdutoPorBarras{QStringLiteral("sqlProdutoPorBarras"), DbConnection::Server, kProdutoPorBarrasText,
                                       kProdutoPorBarrasText};

const QString kProdutoText =
    QStringLiteral("select * from PRODUTO where   COD_LOJA  =  :PCOD_LOJA  AND  COD_PROD = :PCOD_PROD");
const SqlStatement sqlProduto{QStringLiteral("sqlProdutoArmazena"), DbConnection::Server, kProdutoText, kProdutoText};

// A NULL validity reads as 0 days, and validity() turns that into today.
const SqlStatement sqlValidade{
    QStringLiteral("sqlValidadeReceita"), DbConnection::Server,
    QStringLiteral("SELECT ISNULL(VALIDADE,0) VALIDADE FROM RECEITA WHERE  COD_PROD = :piCodProd "),
    QStringLiteral("SELECT coalesce(VALIDADE,0) VALIDADE FROM RECEITA WHERE COD_PROD = :piCodProd")};

const SqlStatement sqlObsReceita{
    QStringLiteral("sqlObsReceita"), DbConnection::Server,
    QStringLiteral("SELECT ISNULL(OBS_ETIQUETA,'') OBS1 FROM RECEITA WHERE  COD_PROD = :piCodProd "),
    QStringLiteral("SELECT coalesce(OBS_ETIQUETA,'') OBS1 FROM RECEITA WHERE COD_PROD = :piCodProd")};

// The batches count no rows, so that the SELECT is the first result the driver sees.
const SqlStatement sqlUnidadeKilo{
    QStringLiteral("sqlUnidadeKilo"), DbConnection::Server,
    QStringLiteral("SET NOCOUNT ON; DECLARE @QUANTIDADE INT = :piQuantidade; DECLARE @COD_PROD INT = :piCodProd; SELECT CASE  "
                   "     WHEN QTDE_PRODUCAO_UND > 0 "
                   "       THEN CONVERT(DECIMAL(18, 3), (@QUANTIDADE * isnull(QTDE_PRODUCAO_KG, 0)) / isnull(QTDE_PRODUCAO_UND, 1)) "
                   "     ELSE 1 "
                   "     END QTDE_KG "
                   " FROM RECEITA "
                   " WHERE COD_PROD = @COD_PROD "),
    QStringLiteral("SELECT CASE WHEN QTDE_PRODUCAO_UND > 0 "
                   "THEN round((:piQuantidade * 1.0 * coalesce(QTDE_PRODUCAO_KG, 0)) / coalesce(QTDE_PRODUCAO_UND, 1), 3) "
                   "ELSE 1 END QTDE_KG FROM RECEITA WHERE COD_PROD = :piCodProd")};

// Only these product types are counted in units; a result of 0 or less counts as 1.
const SqlStatement sqlKiloUnidade{
    QStringLiteral("sqlKiloUnidade"), DbConnection::Server,
    QStringLiteral("SET NOCOUNT ON;"
                   " DECLARE @QTDE_PEDIDA DECIMAL(10,3) = :pnQtdeKg; DECLARE @COD_PROD INT = :piCodProd;"
                   " DECLARE @RESULT NUMERIC(18, 3);"
                   " DECLARE @QTDE_PRODUCAO_UND NUMERIC(18, 4);"
                   " DECLARE @QTDE_PRODUCAO_KG NUMERIC(18, 4);"
                   " DECLARE @COD_TIPO_PROD INT;"
                   " SELECT @COD_TIPO_PROD = COD_TIPO_PROD FROM PRODUTO WHERE COD_PROD = @COD_PROD;"
                   " SELECT @QTDE_PRODUCAO_UND = QTDE_PRODUCAO_UND, @QTDE_PRODUCAO_KG = QTDE_PRODUCAO_KG"
                   "   FROM RECEITA WHERE COD_PROD = @COD_PROD;"
                   " SELECT @RESULT = CASE WHEN @QTDE_PRODUCAO_KG>0"
                   "   THEN ROUND((@QTDE_PEDIDA * ISNULL(@QTDE_PRODUCAO_UND, 0)) / ISNULL(@QTDE_PRODUCAO_KG, 1), 0) ELSE 0 END;"
                   " SELECT CASE WHEN @COD_TIPO_PROD IN (4, 6, 0, 3, 5)"
                   "   THEN CASE WHEN @RESULT <= 0 THEN 1 ELSE @RESULT END ELSE 0 END QTDE_UND"),
    QStringLiteral("SELECT CASE WHEN P.COD_TIPO_PROD IN (0, 3, 4, 5, 6) THEN "
                   "max(1, CASE WHEN R.QTDE_PRODUCAO_KG > 0 "
                   "THEN round((:pnQtdeKg * 1.0 * coalesce(R.QTDE_PRODUCAO_UND, 0)) / coalesce(R.QTDE_PRODUCAO_KG, 1), 0) ELSE 0 END) "
                   "ELSE 0 END QTDE_UND "
                   "FROM (SELECT :piCodProd AS COD_PROD) K LEFT JOIN PRODUTO P ON P.COD_PROD = K.COD_PROD "
                   "LEFT JOIN RECEITA R ON R.COD_PROD = K.COD_PROD")};

} // namespace

// The store code is fixed at construction and bound into every product lookup.
StorageStore::StorageStore(TDMSqls &dm, int codLoja)
    : m_dm(dm)
    , m_codLoja(codLoja)
{
}

// Every reader executes through here. m_lastError is only written on failure, so it keeps the last
// failure message even after later successes.
bool StorageStore::run(QSqlQuery &query)
{
    if (query.exec())
        return true;
    m_lastError = databaseFailureMessage(query);
    return false;
}

std::optional<QList<storage::Order>> StorageStore::orders(const QDate &from, const QDate &to)
{
    QSqlQuery query = m_dm.prepare(sqlPedidoGerenciaProducao);
    // "Z" equals neither "T" nor "F", so these two filters keep completed and cancelled orders
    // alike. Only the date range narrows the list.
    query.bindValue(QStringLiteral(":pCHK_PEDIDO_CONCLUIDO"), QStringLiteral("Z"));
    query.bindValue(QStringLiteral(":pchkCancelada"), QStringLiteral("Z"));
    // Both bounds are the start of their day, converted by dateValue for the Server connection.
    query.bindValue(QStringLiteral(":pDataIni"), m_dm.dateValue(DbConnection::Server, from.startOfDay()));
    query.bindValue(QStringLiteral(":pDataFim"), m_dm.dateValue(DbConnection::Server, to.startOfDay()));
    if (!run(query))
        return std::nullopt;
    QList<storage::Order> orders;
    while (query.next()) {
        storage::Order order;
        order.NUMERO = query.value(QStringLiteral("NUMERO")).toInt();
        order.DATA_LANCAMENTO = sqlDateTime(query.value(QStringLiteral("DATA_LANCAMENTO")));
        order.HORA = query.value(QStringLiteral("HORA")).toString();
        order.NOME = query.value(QStringLiteral("NOME")).toString();
        order.FLG_STATUS = query.value(QStringLiteral("FLG_STATUS")).toString();
        order.CHK_PEDIDO_CONCLUIDO = query.value(QStringLiteral("CHK_PEDIDO_CONCLUIDO")).toString();
        // DATA_PRODUCAO is kept for the row even though the grid shows DATA_LANCAMENTO.
        order.DATA_PRODUCAO = sqlDateTime(query.value(QStringLiteral("DATA_PRODUCAO")));
        order.COD_RESPONSAVEL = query.value(QStringLiteral("COD_RESPONSAVEL")).toInt();
        orders.append(order);
    }
    return orders;
}

std::optional<QList<storage::Item>> StorageStore::orderItems(int order)
{
    QSqlQuery query = m_dm.prepare(sqlItensPedido);
    query.bindValue(QStringLiteral(":piNumero"), order);
    if (!run(query))
        return std::nullopt;
    QList<storage::Item> items;
    while (query.next()) {
        storage::Item item;
        // The item's lot starts as its order number. The label grid can change it later.
        item.NUM_PEDIDO = order;
        item.COD_PROD = query.value(QStringLiteral("COD_PROD")).toInt();
        item.DESCRICAO = query.value(QStringLiteral("DESCRICAO")).toString();
        item.FLG_UNIDADE = query.value(QStringLiteral("FLG_UNIDADE_VENDA")).toString();
        item.LOTE = order;
        item.CODIGO_BARRAS = query.value(QStringLiteral("CODIGO_BARRAS")).toString();
        // The product's label observation is cut to 30 characters.
        item.OBS_ETQ = query.value(QStringLiteral("OBS1")).toString().left(storage::kItemObservationLength);
        items.append(item);
    }
    return items;
}

std::optional<int> StorageStore::productByCode(const QString &text)
{
    QSqlQuery query = m_dm.prepare(sqlProdutoPorCodigo);
    query.bindValue(QStringLiteral(":piCodLoja"), m_codLoja);
    query.bindValue(QStringLiteral(":psCodigo"), text.toUpper());
    if (!run(query))
        return std::nullopt;
    // Only the first matching row is read. Returning 0 for no row lets callers tell "not found"
    // apart from a failed query (nullopt).
    return query.next() ? query.value(QStringLiteral("COD_PROD")).toInt() : 0;
}

std::optional<int> StorageStore::productByBarcode(const QString &barcode)
{
    QSqlQuery query = m_dm.prepare(sqlProdutoPorBarras);
    query.bindValue(QStringLiteral(":piCodLoja"), m_codLoja);
    query.bindValue(QStringLiteral(":psBarras"), barcode);
    if (!run(query))
        return std::nullopt;
    return query.next() ? query.value(QStringLiteral("COD_PROD")).toInt() : 0;
}

std::optional<QSqlRecord> StorageStore::product(int code)
{
    QSqlQuery query = m_dm.prepare(sqlProduto);
    query.bindValue(QStringLiteral(":PCOD_LOJA"), m_codLoja);
    query.bindValue(QStringLiteral(":PCOD_PROD"), code);
    if (!run(query))
        return std::nullopt;
    // With no row, an empty QSqlRecord is returned, which callers can detect through isEmpty().
    return query.next() ? query.record() : QSqlRecord();
}

std::optional<QDate> StorageStore::validity(int code, const QDate &today)
{
    QSqlQuery query = m_dm.prepare(sqlValidade);
    query.bindValue(QStringLiteral(":piCodProd"), code);
    if (!run(query))
        return std::nullopt;
    // For example, a recipe with 30 days gives today plus 30. No recipe row, or zero or negative
    // days, gives today.
    const int days = query.next() ? query.value(0).toInt() : 0;
    return days > 0 ? today.addDays(days) : today;
}

std::optional<QString> StorageStore::recipeObservation(int code)
{
    QSqlQuery query = m_dm.prepare(sqlObsReceita);
    query.bindValue(QStringLiteral(":piCodProd"), code);
    if (!run(query))
        return std::nullopt;
    return query.next() ? query.value(0).toString() : QString();
}

std::optional<double> StorageStore::kilogramsFromUnits(int code, int units)
{
    QSqlQuery query = m_dm.prepare(sqlUnidadeKilo);
    query.bindValue(QStringLiteral(":piQuantidade"), units);
    query.bindValue(QStringLiteral(":piCodProd"), code);
    if (!run(query))
        return std::nullopt;
    // A missing or unreadable number reads as 0 through value_or, just like a missing recipe row.
    return query.next() ? sqlNumber(query.value(0)).value_or(0) : 0.0;
}

std::optional<int> StorageStore::unitsFromKilograms(int code, double kilograms)
{
    QSqlQuery query = m_dm.prepare(sqlKiloUnidade);
    // DECIMAL(10,3): the kilograms as the batch reads them.
    query.bindValue(QStringLiteral(":pnQtdeKg"), std::round(kilograms * 1000) / 1000);
    query.bindValue(QStringLiteral(":piCodProd"), code);
    if (!run(query))
        return std::nullopt;
    // The numeric result is rounded to the nearest int, and an absent value gives 0.
    return query.next() ? int(std::lround(sqlNumber(query.value(0)).value_or(0))) : 0;
}
