/*
 * Sets up the generic product entry screen for products to be exchanged with their supplier.
 * exchangeFrame gathers the screen's name and title, how a scale label is read, two flags, the
 * insert, load, delete and history statements, and the history grid's columns, and the constructor
 * passes that frame to ProductEntryScreen. The insert finds the supplier inside the same
 * statement, and bindEntry adds only the product's price and last cost to it.
 */
#include "TfrmEstTrocaForn.h"

#include "core/SqlStatement.h"
#include "core/TDMSqls.h"

#include <QSqlQuery>

namespace {

const QString kLoadText = QStringLiteral(
    "SELECT ID, COD_LOJA, COD_FUNC, COD_PROD, COD_FORN, QTDE_TROCADA, DATA_LANCAMENTO, VLR_PRECO, VLR_CUSTO "
    "FROM EST_TROCA_FORNECEDOR WHERE COD_LOJA = :pcod_loja and ID = :pcod");
// The load text has nothing dialect-specific, so both texts of the statement are the same string,
// as with the delete below.
const SqlStatement SqlEstTrocaForn{QStringLiteral("SqlEstTrocaForn"), DbConnection::Server, kLoadText, kLoadText};

const QString kDeleteText = QStringLiteral("DELETE FROM EST_TROCA_FORNECEDOR WHERE COD_LOJA = :pcod_loja and ID = :pcod");
const SqlStatement SqlEstTrocaFornDelete{QStringLiteral("SqlEstTrocaForn delete"), DbConnection::Server, kDeleteText,
                                         kDeleteText};

// The supplier of the product's most recent stock entry in this store is read in the same
// statement that records the entry, so the row is written whole or not at all.
const QString kSupplier = QStringLiteral(
    "from items_entrada i inner join ENTRADA_ESTOQUE e on i.COD_ENTRADA = e.COD_ENTRADA "
    "where i.cod_prod = :iprod and i.COD_LOJA = :pcod_loja order by e.DATA_ENTRADA desc, i.COD_ENTRADA desc");
// %1 receives the supplier query. The parentheses make it a scalar subquery, so a product with no
// stock entry in this store gets a NULL COD_FORN rather than failing the insert.
const QString kInsertText = QStringLiteral(
    "INSERT INTO EST_TROCA_FORNECEDOR (COD_LOJA, COD_FUNC, COD_PROD, COD_FORN, QTDE_TROCADA, DATA_LANCAMENTO, VLR_PRECO, "
    "VLR_CUSTO) VALUES (:pcod_loja, :ifunc, :iprod, (%1), :nqtde, :ddata, :nvlrpreco, :nvlrcusto)");
// The two texts differ only in how the supplier query keeps a single row: "top 1" placed after
// select, or "limit 1" appended after the order by.
const SqlStatement SqlEstTrocaFornInsert{
    QStringLiteral("SqlEstTrocaForn insert"), DbConnection::Server,
    kInsertText.arg(QStringLiteral("select top 1 e.COD_FORN ") + kSupplier),
    kInsertText.arg(QStringLiteral("select e.COD_FORN ") + kSupplier + QStringLiteral(" limit 1"))};

// The product's description comes from a correlated subquery, so the history holds one day's rows
// for one employee, sorted by that description.
const QString kHistoryText = QStringLiteral(
    "select et.id, et.cod_prod, (select descricao from produto where COD_PROD=et.COD_PROD) as DescProd, "
    "et.DATA_LANCAMENTO, et.QTDE_TROCADA from EST_TROCA_FORNECEDOR et where et.DATA_LANCAMENTO = :ddata and "
    "et.COD_FUNC= :ifunc ORDER BY DescProd");
const SqlStatement sqlHistoricoTroca{QStringLiteral("sqlHistoricoTroca"), DbConnection::Server, kHistoryText,
                                     kHistoryText};

using Kind = ProductEntryScreen::HistoryColumn::Kind;

// The fields are positional. ScaleLabelValue::Quantity makes the amount on a scale label the
// quantity exchanged rather than money. Each history column pairs a result column of
// sqlHistoricoTroca with its heading and kind; "id" matches the id selected by that query.
ProductEntryScreen::Frame exchangeFrame()
{
    return {QStringLiteral("TfrmEstTrocaForn"),
            QStringLiteral("Troca Produto Fornecedor"),
            ScaleLabelValue::Quantity,
            false,
            true,
            SqlEstTrocaFornInsert,
            SqlEstTrocaForn,
            SqlEstTrocaFornDelete,
            sqlHistoricoTroca,
            QStringLiteral("QTDE_TROCADA"),
            QStringLiteral("id"),
            {{QStringLiteral("cod_prod"), QStringLiteral("Cód. Produto"), Kind::Text},
             {QStringLiteral("DescProd"), QStringLiteral("Descrição do Produto"), Kind::Text},
             {QStringLiteral("QTDE_TROCADA"), QStringLiteral("Quantidade"), Kind::Number},
             {QStringLiteral("DATA_LANCAMENTO"), QStringLiteral("Data."), Kind::Date}}};
}

} // namespace

TfrmEstTrocaForn::TfrmEstTrocaForn(const ScreenContext &context, int codFunc, QWidget *parent)
    : ProductEntryScreen(context, codFunc, exchangeFrame(), parent)
{
}

// product() is the record of the resolved product. Its last cost, VLR_ULTIMO_CUSTO, is stored in
// the VLR_CUSTO column of the new row.
void TfrmEstTrocaForn::bindEntry(QSqlQuery &insert) const
{
    insert.bindValue(QStringLiteral(":nvlrpreco"), product()->value(QStringLiteral("VLR_PRECO")));
    insert.bindValue(QStringLiteral(":nvlrcusto"), product()->value(QStringLiteral("VLR_ULTIMO_CUSTO")));
}
