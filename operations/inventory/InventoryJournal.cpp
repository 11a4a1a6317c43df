/*
 * Reads and writes the local stock journal of counts, replenishments and withdrawals on the
 * Comandas connection. Every statement carries a SQL Server text and an embedded SQLite text.
 * Counts are grouped in numbered lots, and each lot's opening ('A') and finalization ('F') are
 * rows of the lot status table. openLot and finalizeLot read and write inside one
 * WriteTransaction, so terminals sharing the database agree on the lot. Each method returns false
 * when the database fails and keeps the message in m_lastError, passing its result through
 * out-parameters. The other statements rely on the tables and columns that createStructure adds.
 */
#include "InventoryJournal.h"

#include "WriteTransaction.h"
#include "core/DatabaseFailure.h"
#include "core/EmbeddedStore.h"
#include "core/QueryColumnsModel.h"
#include "core/TDMSqls.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// What the journal lacks: its tables, its unique rules (one count row per lot and product,
// one journal row per sale item and kind, one status row per lot and status) and the two
// participation columns. A rule is 1 when present, 0 when it can be made and -1 when rows
// already break it (journals of older terminals): it is then left out, and the locks of
// the statements keep new rows right all the same.
const SqlStatement adCriaEstruturaInv{
    QStringLiteral("adCriaEstruturaInv"), DbConnection::Comandas,
    QStringLiteral(
        "SELECT CASE WHEN OBJECT_ID('PRODUTO_MOVIMENTACAO_LOCAL') IS NULL THEN 0 ELSE 1 END AS JOURNAL,\n"
        "       CASE WHEN OBJECT_ID('[PRODUTO_MOVIMENTACAO_LOTE]') IS NULL THEN 0 ELSE 1 END AS LOTS,\n"
        "       CASE WHEN COL_LENGTH('DEPARTAMENTO', 'CHK_ESTOQUE_LOCAL') IS NULL THEN 0 ELSE 1 END AS DEPARTMENT_COLUMN,\n"
        "       CASE WHEN COL_LENGTH('VND_ITEM', 'CHK_ESTOQUE_LOCAL') IS NULL THEN 0 ELSE 1 END AS SALE_COLUMN,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'UX_MOV_LOCAL_CONTAGEM') THEN 1\n"
        "            WHEN OBJECT_ID('PRODUTO_MOVIMENTACAO_LOCAL') IS NOT NULL AND EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL\n"
        "                 WHERE FLG_TIPO_MOV = 'I' AND LOTE_INV IS NOT NULL GROUP BY LOTE_INV, COD_PROD HAVING COUNT(*) > 1) THEN -1\n"
        "            ELSE 0 END AS COUNT_RULE,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'UX_MOV_LOCAL_VENDA') THEN 1\n"
        "            WHEN OBJECT_ID('PRODUTO_MOVIMENTACAO_LOCAL') IS NOT NULL AND EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL\n"
        "                 WHERE ORIGEM_TABELA = 2 GROUP BY DOCUMENTO_ITEM, FLG_TIPO_MOV HAVING COUNT(*) > 1) THEN -1\n"
        "            ELSE 0 END AS SALE_RULE,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'UX_MOV_LOTE_STATUS') THEN 1\n"
        "            WHEN OBJECT_ID('[PRODUTO_MOVIMENTACAO_LOTE]') IS NOT NULL AND EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOTE\n"
        "                 GROUP BY LOTE_INV, FLG_STATUS HAVING COUNT(*) > 1) THEN -1\n"
        "            ELSE 0 END AS LOT_RULE"),
    // The embedded store has these tables and rules in its schema; a store made by an
    // earlier version has its tables without the rules.
    QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'PRODUTO_MOVIMENTACAO_LOCAL') AS JOURNAL,\n"
        "       (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'PRODUTO_MOVIMENTACAO_LOTE') AS LOTS,\n"
        "       (SELECT COUNT(*) FROM pragma_table_info('DEPARTAMENTO') WHERE name = 'CHK_ESTOQUE_LOCAL') AS DEPARTMENT_COLUMN,\n"
        "       (SELECT COUNT(*) FROM pragma_table_info('VND_ITEM') WHERE name = 'CHK_ESTOQUE_LOCAL') AS SALE_COLUMN,\n"
        "       (SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'UX_MOV_LOCAL_CONTAGEM') AS COUNT_RULE,\n"
        "       (SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'UX_MOV_LOCAL_VENDA') AS SALE_RULE,\n"
        "       (SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'UX_MOV_LOTE_STATUS') AS LOT_RULE")};

// The journal as the stores have it (owner dbo, clustered keys with the stores' options).
const QString kCreateJournal = QStringLiteral(
    "CREATE TABLE [dbo].[PRODUTO_MOVIMENTACAO_LOCAL] (\n"
    "  [ID] int IDENTITY(1,1) NOT NULL,\n"
    "  [DATA_SERVER] datetime NOT NULL DEFAULT (getdate()),\n"
    "  [DATA] datetime NULL,\n"
    "  [COD_ESTOQUE] int NOT NULL DEFAULT ((1)),\n"
    "  [COD_PROD] int NOT NULL,\n"
    "  [QUANTIDADE] float NULL,\n"
    "  [FLG_TIPO_MOV] varchar(1) NOT NULL,\n"
    "  [ORIGEM_TABELA] int NULL,\n"
    "  [ORIGEM_TELA] varchar(20) NULL,\n"
    "  [DOCUMENTO_NOTA] int NULL,\n"
    "  [DOCUMENTO_ITEM] int NULL,\n"
    "  [CHK_PROD_ESTOQUE] varchar(1) NULL,\n"
    "  [CHK_MOV_EST] varchar(1) NULL,\n"
    "  [COD_FUNC] int NULL,\n"
    "  [LOTE_INV] int NULL,\n"
    "  CONSTRAINT [PK_PRODUTO_MOVIMENTACAO] PRIMARY KEY CLUSTERED ([ID] ASC) WITH (PAD_INDEX = OFF, "
    "STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]\n"
    ") ON [PRIMARY]");
// One row per lot event. openLot writes FLG_STATUS 'A' and finalizeLot writes 'F', each with the
// employee and the moment.
const QString kCreateLots = QStringLiteral(
    "CREATE TABLE [dbo].[PRODUTO_MOVIMENTACAO_LOTE] (\n"
    "  [ID] int IDENTITY(1,1) NOT NULL,\n"
    "  [LOTE_INV] int NULL,\n"
    "  [COD_FUNC] int NULL,\n"
    "  [DATA] datetime NULL,\n"
    "  [FLG_STATUS] varchar(1) NULL,\n"
    "  CONSTRAINT [PK_PRODUTO_MOVIMENTACAO_LOTE] PRIMARY KEY CLUSTERED ([ID] ASC) WITH (PAD_INDEX = OFF, "
    "STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]\n"
    ") ON [PRIMARY]");
// The filter keeps only counts that carry a lot. The SQLite count statement names the same columns
// and filter in its ON CONFLICT target, and SQLite accepts that target only when a unique index
// matches it.
const QString kCountRule = QStringLiteral(
    "CREATE UNIQUE INDEX UX_MOV_LOCAL_CONTAGEM ON PRODUTO_MOVIMENTACAO_LOCAL (LOTE_INV, COD_PROD)\n"
    " WHERE FLG_TIPO_MOV = 'I' AND LOTE_INV IS NOT NULL");
// The filter fixes ORIGEM_TABELA at 2, so uniqueness here comes down to one row per DOCUMENTO_ITEM
// and FLG_TIPO_MOV, the grouping the probe checks for duplicates.
const QString kSaleRule = QStringLiteral(
    "CREATE UNIQUE INDEX UX_MOV_LOCAL_VENDA ON PRODUTO_MOVIMENTACAO_LOCAL (DOCUMENTO_ITEM, ORIGEM_TABELA, FLG_TIPO_MOV)\n"
    " WHERE ORIGEM_TABELA = 2");
// At most one 'A' row and one 'F' row per lot, so two terminals cannot both open or both finalize
// the same lot number.
const QString kLotRule = QStringLiteral(
    "CREATE UNIQUE INDEX UX_MOV_LOTE_STATUS ON PRODUTO_MOVIMENTACAO_LOTE (LOTE_INV, FLG_STATUS) WHERE LOTE_INV IS NOT NULL");

// The newest lot (of the status table, or of the journal while the status table is empty)
// and the newest open lot. Read under update locks inside the opening of a lot.
const SqlStatement adVerificaLote{
    QStringLiteral("adVerificaLote"), DbConnection::Comandas,
    QStringLiteral("select isnull(max(LOTE_INV), (select isnull(max(lote_inv), 0) from PRODUTO_MOVIMENTACAO_LOCAL)) as max,\n"
                   " (select isnull(max(lote_inv), 0) from PRODUTO_MOVIMENTACAO_LOTE as l where l.flg_status = 'A'\n"
                   "   and not exists (select 1 from PRODUTO_MOVIMENTACAO_LOTE as t where t.lote_inv = l.lote_inv\n"
                   "                   and t.flg_status = 'F')) as ultimo_lote_aberto\n"
                   "from PRODUTO_MOVIMENTACAO_LOTE with (updlock, holdlock)"),
    QStringLiteral("select ifnull(max(LOTE_INV), (select ifnull(max(LOTE_INV), 0) from PRODUTO_MOVIMENTACAO_LOCAL)) as max,\n"
                   " (select ifnull(max(l.LOTE_INV), 0) from PRODUTO_MOVIMENTACAO_LOTE as l where l.FLG_STATUS = 'A'\n"
                   "   and not exists (select 1 from PRODUTO_MOVIMENTACAO_LOTE as t where t.LOTE_INV = l.LOTE_INV\n"
                   "                   and t.FLG_STATUS = 'F')) as ultimo_lote_aberto\n"
                   "from PRODUTO_MOVIMENTACAO_LOTE")};

// :p1 is the lot, :p2 the employee, :p3 the moment and :p4 the status letter.
const QString kLoteStatusText = QStringLiteral(
    "insert into PRODUTO_MOVIMENTACAO_LOTE (lote_inv, cod_func, data, flg_status) values (:p1, :p2, :p3, :p4)");
const SqlStatement adLoteStatus{QStringLiteral("adLoteStatus"), DbConnection::Comandas, kLoteStatusText, kLoteStatusText};

// The packaging barcode and the barcode match texts of any length, the product code only
// texts of up to 8 characters (-1 otherwise).
const SqlStatement adProdInv{
    QStringLiteral("adProdInv"), DbConnection::Comandas,
    QStringLiteral("declare @cod_prod integer = :piCod;\n"
                   "declare @cod_barras varchar(20) = :psBar;\n"
                   "select p.cod_prod, p.descricao, p.flg_unidade_venda, p.cod_depart from produto p\n"
                   "where (p.cod_prod = @cod_prod or p.codigo_barras = @cod_barras or p.barras_embalagem = @cod_barras)\n"
                   "  and (p.chk_ativo = 'T')"),
    QStringLiteral("select p.COD_PROD as cod_prod, p.DESCRICAO as descricao, p.FLG_UNIDADE_VENDA as flg_unidade_venda,\n"
                   "       p.COD_DEPART as cod_depart from PRODUTO p\n"
                   "where (p.COD_PROD = :piCod or p.CODIGO_BARRAS = :psBar or p.BARRAS_EMBALAGEM = :psBar)\n"
                   "  and p.CHK_ATIVO = 'T'")};

// Yields a row only when the department takes part in local stock (CHK_ESTOQUE_LOCAL 'T'). The
// caller tests whether a row exists and does not read its value.
const SqlStatement adDepInv{
    QStringLiteral("adDepInv"), DbConnection::Comandas,
    QStringLiteral("select top 1 1 from departamento where chk_estoque_local = 'T' and cod_depart = :piDep"),
    QStringLiteral("select 1 from DEPARTAMENTO where CHK_ESTOQUE_LOCAL = 'T' and COD_DEPART = :piDep limit 1")};

// A count: the lot's row of the product is updated, or inserted when there is none. On SQL
// Server the update holds a key-range lock until the commit, so a count of the same product
// from another terminal waits and then updates the row this one inserted.
const SqlStatement adLancarInv{
    QStringLiteral("adLancarInv"), DbConnection::Comandas,
    QStringLiteral("SET NOCOUNT ON;\n"
                   "SET XACT_ABORT ON;\n"
                   "BEGIN TRANSACTION;\n"
                   "UPDATE PRODUTO_MOVIMENTACAO_LOCAL WITH (UPDLOCK, HOLDLOCK) SET data = :pData, quantidade = :pQtde, cod_func = :pFunc\n"
                   " WHERE lote_inv = :pLote AND flg_tipo_mov = 'I' AND cod_prod = :pCodProd;\n"
                   "INSERT INTO produto_movimentacao_local (data, cod_estoque, cod_prod, quantidade, flg_tipo_mov, origem_tela, cod_func, lote_inv)\n"
                   " SELECT :pData, 1, :pCodProd, :pQtde, 'I', :ptela, :pFunc, :pLote\n"
                   " WHERE NOT EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL WITH (UPDLOCK, HOLDLOCK)\n"
                   "                   WHERE lote_inv = :pLote AND flg_tipo_mov = 'I' AND cod_prod = :pCodProd);\n"
                   "COMMIT TRANSACTION;"),
    QStringLiteral("INSERT INTO PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_ESTOQUE, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, ORIGEM_TELA, COD_FUNC, LOTE_INV)\n"
                   "VALUES (:pData, 1, :pCodProd, :pQtde, 'I', :ptela, :pFunc, :pLote)\n"
                   "ON CONFLICT (LOTE_INV, COD_PROD) WHERE FLG_TIPO_MOV = 'I' AND LOTE_INV IS NOT NULL\n"
                   "DO UPDATE SET DATA = excluded.DATA, QUANTIDADE = excluded.QUANTIDADE, COD_FUNC = excluded.COD_FUNC")};

// Replenishments and withdrawals carry no lot and always add a row.
const QString kLancarMovText = QStringLiteral(
    "insert into produto_movimentacao_local (data, cod_estoque, cod_prod, quantidade, flg_tipo_mov, origem_tela, cod_func, lote_inv)\n"
    "values (:pData, 1, :pCodProd, :pQtde, :pFlg, :ptela, :pFunc, NULL)");
// :pFlg receives 'E' or 'S' from kindCode. The lot is always written as NULL, so these rows never
// meet the count rule's filter.
const SqlStatement adLancarMov{QStringLiteral("adLancarMov"), DbConnection::Comandas, kLancarMovText, kLancarMovText};

// Whether the employee recorded any row in the lot on the database's current day, comparing only
// the date part of DATA.
const SqlStatement adVerificaLoteFunc{
    QStringLiteral("adVerificaLoteFunc"), DbConnection::Comandas,
    QStringLiteral("SELECT TOP 1 1 FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE COD_FUNC = :piFunc AND LOTE_INV = :piLote\n"
                   " AND CAST(DATA AS DATE) = CAST(GETDATE() AS DATE)"),
    QStringLiteral("SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE COD_FUNC = :piFunc AND LOTE_INV = :piLote\n"
                   " AND date(DATA) = date(GETDATE()) LIMIT 1")};

// Counts of the lot, newest row first. The inner join drops rows whose product is missing from
// PRODUTO.
const QString kInvContadosText = QStringLiteral(
    "select pm.id, p.cod_prod, p.descricao, pm.quantidade, pm.data, p.cod_depart\n"
    "from PRODUTO_MOVIMENTACAO_LOCAL as pm inner join PRODUTO as p on pm.cod_prod = p.cod_prod\n"
    "where lote_inv = :p1 and flg_tipo_mov = 'I' order by pm.id desc");
const SqlStatement adInvContados{QStringLiteral("adInvContados"), DbConnection::Comandas, kInvContadosText, kInvContadosText};

// Active products of participating departments with no count row in the lot. The condition on d
// turns the left join into an inner one, so products with no department are not listed.
const SqlStatement adInvNaoContados{
    QStringLiteral("adInvNaoContados"), DbConnection::Comandas,
    QStringLiteral("declare @lote int = :p1;\n"
                   "select p.cod_prod, p.descricao, p.cod_depart, d.descricao as depDesc\n"
                   "from produto as p left join departamento as d on p.cod_depart = d.cod_depart\n"
                   "where d.chk_estoque_local = 'T' and p.chk_ativo = 'T'\n"
                   "  and p.cod_prod not in (select pm.cod_prod from PRODUTO_MOVIMENTACAO_LOCAL as pm\n"
                   "                         where pm.lote_inv = @lote and pm.flg_tipo_mov = 'I')"),
    QStringLiteral("select p.COD_PROD as cod_prod, p.DESCRICAO as descricao, p.COD_DEPART as cod_depart, d.DESCRICAO as depDesc\n"
                   "from PRODUTO as p left join DEPARTAMENTO as d on p.COD_DEPART = d.COD_DEPART\n"
                   "where d.CHK_ESTOQUE_LOCAL = 'T' and p.CHK_ATIVO = 'T'\n"
                   "  and p.COD_PROD not in (select pm.COD_PROD from PRODUTO_MOVIMENTACAO_LOCAL as pm\n"
                   "                         where pm.LOTE_INV = :p1 and pm.FLG_TIPO_MOV = 'I')")};

// Rows of this screen of one kind ('T': any) recorded after the latest lot event.
const SqlStatement adMovUltInv{
    QStringLiteral("adMovUltInv"), DbConnection::Comandas,
    QStringLiteral("DECLARE @tipoMov VARCHAR(1) = :p1;\n"
                   "DECLARE @ultInv DATETIME = (select max(data) from PRODUTO_MOVIMENTACAO_LOTE);\n"
                   "SELECT pm.id, pm.data, p.cod_prod, p.descricao, pm.quantidade, pm.cod_func\n"
                   "FROM PRODUTO_MOVIMENTACAO_LOCAL AS pm INNER JOIN PRODUTO AS p ON pm.cod_prod = p.cod_prod\n"
                   "WHERE (flg_tipo_mov = @tipoMov OR 'T' = @tipoMov) AND origem_tela = 'DIG_INV_CXA' AND data > @ultInv\n"
                   "ORDER BY pm.id desc"),
    QStringLiteral("SELECT pm.ID as id, pm.DATA as data, p.COD_PROD as cod_prod, p.DESCRICAO as descricao,\n"
                   "       pm.QUANTIDADE as quantidade, pm.COD_FUNC as cod_func\n"
                   "FROM PRODUTO_MOVIMENTACAO_LOCAL AS pm INNER JOIN PRODUTO AS p ON pm.COD_PROD = p.COD_PROD\n"
                   "WHERE (pm.FLG_TIPO_MOV = :p1 OR 'T' = :p1) AND pm.ORIGEM_TELA = 'DIG_INV_CXA'\n"
                   "  AND pm.DATA > (select max(DATA) from PRODUTO_MOVIMENTACAO_LOTE)\n"
                   "ORDER BY pm.ID desc")};

// Yields a row only when the lot has an 'F' status row.
const SqlStatement adLoteFinalizado{
    QStringLiteral("adLoteFinalizado"), DbConnection::Comandas,
    QStringLiteral("select top 1 1 from PRODUTO_MOVIMENTACAO_LOTE where lote_inv = :pLote and flg_status = 'F'"),
    QStringLiteral("select 1 from PRODUTO_MOVIMENTACAO_LOTE where LOTE_INV = :pLote and FLG_STATUS = 'F' limit 1")};

// min returns a single row even when no count matches, with NULL in that case. finalizeLot reads
// that NULL as nothing counted.
const QString kLoteMinDataText = QStringLiteral(
    "select min(data) as minData from PRODUTO_MOVIMENTACAO_LOCAL where lote_inv = :pLote and flg_tipo_mov = 'I'");
const SqlStatement adLoteMinData{QStringLiteral("adLoteMinData"), DbConnection::Comandas, kLoteMinDataText, kLoteMinDataText};

// A zero count for every product of the not-counted list of the lot.
const SqlStatement adLancaInventarioZero{
    QStringLiteral("adLancaInventarioZero"), DbConnection::Comandas,
    QStringLiteral("insert into PRODUTO_MOVIMENTACAO_LOCAL (data, cod_estoque, cod_prod, quantidade, flg_tipo_mov, origem_tela,\n"
                   "                                        cod_func, lote_inv)\n"
                   "select :pData, 1, p.cod_prod, 0, 'I', 'DIG_INV_CXA', :pFunc, :pLote\n"
                   "from produto as p left join departamento as d on p.cod_depart = d.cod_depart\n"
                   "where d.chk_estoque_local = 'T' and p.chk_ativo = 'T'\n"
                   "  and p.cod_prod not in (select pm.cod_prod from PRODUTO_MOVIMENTACAO_LOCAL as pm with (updlock, holdlock)\n"
                   "                         where pm.lote_inv = :pLote and pm.flg_tipo_mov = 'I')"),
    QStringLiteral("INSERT INTO PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_ESTOQUE, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, ORIGEM_TELA,\n"
                   "                                        COD_FUNC, LOTE_INV)\n"
                   "SELECT :pData, 1, p.COD_PROD, 0, 'I', 'DIG_INV_CXA', :pFunc, :pLote\n"
                   "FROM PRODUTO AS p LEFT JOIN DEPARTAMENTO AS d ON p.COD_DEPART = d.COD_DEPART\n"
                   "WHERE d.CHK_ESTOQUE_LOCAL = 'T' AND p.CHK_ATIVO = 'T'\n"
                   "  AND p.COD_PROD NOT IN (SELECT pm.COD_PROD FROM PRODUTO_MOVIMENTACAO_LOCAL AS pm\n"
                   "                         WHERE pm.LOTE_INV = :pLote AND pm.FLG_TIPO_MOV = 'I')")};

// The distinct days that have movements, newest first. Column 0 is the day as dd/mm/yyyy text
// (style 103 and '%d/%m/%Y'), and data2 only sets the order.
const SqlStatement adDataProdMov{
    QStringLiteral("adDataProdMov"), DbConnection::Comandas,
    QStringLiteral("select convert(varchar(10), data, 103) as data, convert(date, data, 103) as data2\n"
                   "from PRODUTO_MOVIMENTACAO_LOCAL group by convert(varchar(10), data, 103), convert(date, data, 103)\n"
                   "order by data2 desc"),
    QStringLiteral("select strftime('%d/%m/%Y', DATA) as data, date(DATA) as data2 from PRODUTO_MOVIMENTACAO_LOCAL\n"
                   "where DATA is not null group by date(DATA) order by data2 desc")};

// Movements entered on this screen (never synchronised sales) on one day, with their ID so
// that a correction reaches exactly that row.
const SqlStatement adProdMov{
    QStringLiteral("adProdMov"), DbConnection::Comandas,
    QStringLiteral("DECLARE @tipoMov VARCHAR(1) = :p1;\n"
                   "DECLARE @dataMov DATETIME = :p2;\n"
                   "DECLARE @prodIni INTEGER = :p3;\n"
                   "DECLARE @prodFin INTEGER = :p4;\n"
                   "DECLARE @codBarras VARCHAR(20) = :p5;\n"
                   "SELECT pm.id, pm.data, p.cod_prod, p.descricao, pm.quantidade, pm.cod_func, pm.lote_inv,\n"
                   " CASE WHEN flg_tipo_mov = 'I' THEN 'Digitação' WHEN flg_tipo_mov = 'E' THEN 'Reposição'\n"
                   "      WHEN flg_tipo_mov = 'S' THEN 'Retirada' END AS Operacao\n"
                   "FROM PRODUTO_MOVIMENTACAO_LOCAL AS pm INNER JOIN PRODUTO AS p ON pm.cod_prod = p.cod_prod\n"
                   "WHERE (flg_tipo_mov = @tipoMov OR 'T' = @tipoMov)\n"
                   "  AND convert(DATE, data, 103) = convert(DATE, @dataMov, 103)\n"
                   "  AND origem_tela = 'DIG_INV_CXA'\n"
                   "  AND ((p.cod_prod BETWEEN @prodIni AND @prodFin AND @codBarras = '') OR (p.codigo_barras = @codBarras))\n"
                   "ORDER BY pm.data DESC"),
    QStringLiteral("SELECT pm.ID as id, pm.DATA as data, p.COD_PROD as cod_prod, p.DESCRICAO as descricao,\n"
                   " pm.QUANTIDADE as quantidade, pm.COD_FUNC as cod_func, pm.LOTE_INV as lote_inv,\n"
                   " CASE pm.FLG_TIPO_MOV WHEN 'I' THEN 'Digitação' WHEN 'E' THEN 'Reposição' WHEN 'S' THEN 'Retirada' END AS Operacao\n"
                   "FROM PRODUTO_MOVIMENTACAO_LOCAL AS pm INNER JOIN PRODUTO AS p ON pm.COD_PROD = p.COD_PROD\n"
                   "WHERE (pm.FLG_TIPO_MOV = :p1 OR 'T' = :p1)\n"
                   "  AND date(pm.DATA) = date(:p2)\n"
                   "  AND pm.ORIGEM_TELA = 'DIG_INV_CXA'\n"
                   "  AND ((p.COD_PROD BETWEEN :p3 AND :p4 AND :p5 = '') OR (p.CODIGO_BARRAS = :p5))\n"
                   "ORDER BY pm.DATA DESC")};

// Changes one row, chosen by its ID, as listed by adProdMov.
const QString kAlteraQtdeText = QStringLiteral("update PRODUTO_MOVIMENTACAO_LOCAL set QUANTIDADE = :pQtde where ID = :pId");
const SqlStatement adAlteraQtde{QStringLiteral("adAlteraQtde"), DbConnection::Comandas, kAlteraQtdeText, kAlteraQtdeText};

// Every department with its participation flag, in code order.
const QString kDepText = QStringLiteral("select cod_depart, descricao, chk_estoque_local from departamento order by cod_depart");
const SqlStatement adDep{QStringLiteral("adDep"), DbConnection::Comandas, kDepText, kDepText};

// :piDep NULL: every department.
const QString kDepContaText = QStringLiteral(
    "update departamento set chk_estoque_local = :psConta where cod_depart = :piDep or :piDep is null");
const SqlStatement adDepConta{QStringLiteral("adDepConta"), DbConnection::Comandas, kDepContaText, kDepContaText};

// Written on every row this class records. The listing and zero-count statements filter on the
// same literal inside their SQL, so a change here must be made there as well.
const QString kScreenOrigin = QStringLiteral("DIG_INV_CXA");

// Count gives "I" and Entry gives "E". Exit, and any value outside the enum, falls through to "S".
// The result is never "T", the all-kinds value the listing statements accept.
QString kindCode(InventoryJournal::Movement movement)
{
    switch (movement) {
    case InventoryJournal::Movement::Count:
        return QStringLiteral("I");
    case InventoryJournal::Movement::Entry:
        return QStringLiteral("E");
    case InventoryJournal::Movement::Exit:
        break;
    }
    return QStringLiteral("S");
}

} // namespace

// On failure the message goes to m_lastError and the caller returns false at once. On success the
// query keeps its result set, so the caller can go on with next().
bool InventoryJournal::run(QSqlQuery &query)
{
    if (query.exec())
        return true;
    m_lastError = databaseFailureMessage(query);
    return false;
}

// Probes what exists, returns early when nothing is missing, then collects the DDL steps that are
// still needed. The participation columns come first, then the tables, and the rules last, because
// each index needs its table.
bool InventoryJournal::createStructure()
{
    QSqlQuery probe = m_dm.prepare(adCriaEstruturaInv);
    // An empty result counts as a failure too, since the probe always returns one row.
    if (!probe.exec() || !probe.next()) {
        m_lastError = databaseFailureMessage(probe);
        return false;
    }
    // Reads a probe column by name, so the order of the columns in either text does not matter.
    const auto state = [&](const char *part) { return probe.value(QString::fromLatin1(part)).toInt(); };
    const bool journal = state("JOURNAL") > 0;
    const bool lots = state("LOTS") > 0;
    // The participation columns come only together with the journal table.
    const bool departmentColumn = journal || state("DEPARTMENT_COLUMN") > 0;
    const bool saleColumn = journal || state("SALE_COLUMN") > 0;
    // A state of -1 is nonzero and counts as present. For example, COUNT_RULE -1 makes countRule
    // true, so no CREATE UNIQUE INDEX is tried on rows that already hold duplicates, which would
    // fail.
    const bool countRule = state("COUNT_RULE") != 0;
    const bool saleRule = state("SALE_RULE") != 0;
    const bool lotRule = state("LOT_RULE") != 0;
    // Releases the probe's result set before any DDL runs on the same connection.
    probe.finish();
    if (journal && lots && countRule && saleRule && lotRule)
        return true;

    // The column additions are the only steps that differ by dialect, so they are built before the
    // branch.
    const bool sqlite = m_dm.isSqlite(DbConnection::Comandas);
    QStringList steps;
    if (!departmentColumn)
        steps.append(sqlite ? QStringLiteral("ALTER TABLE DEPARTAMENTO ADD COLUMN CHK_ESTOQUE_LOCAL TEXT")
                            : QStringLiteral("ALTER TABLE [dbo].[DEPARTAMENTO] ADD [CHK_ESTOQUE_LOCAL] VARCHAR(1)"));
    if (!saleColumn)
        steps.append(sqlite ? QStringLiteral("ALTER TABLE VND_ITEM ADD COLUMN CHK_ESTOQUE_LOCAL TEXT")
                            : QStringLiteral("ALTER TABLE [dbo].[VND_ITEM] ADD [CHK_ESTOQUE_LOCAL] VARCHAR(1)"));
    QSqlDatabase db = m_dm.database(DbConnection::Comandas);
    // On SQLite the missing columns run as one script, for example two steps become "A;\nB;", and
    // then createSchema is run. An empty step list skips the script, and the short-circuit stops
    // at the first failure.
    if (sqlite) {
        // The schema script creates whatever of the store is missing.
        return (steps.isEmpty() || embedded_store::runScript(db, steps.join(QStringLiteral(";\n")) + QLatin1Char(';'), &m_lastError))
            && embedded_store::createSchema(db, &m_lastError);
    }
    // SQL Server only. The tables come before the rules because the CREATE INDEX steps refer to
    // them.
    if (!journal)
        steps.append(kCreateJournal);
    if (!lots)
        steps.append(kCreateLots);
    if (!countRule)
        steps.append(kCountRule);
    if (!saleRule)
        steps.append(kSaleRule);
    if (!lotRule)
        steps.append(kLotRule);
    // All DDL runs in one transaction. A failing step returns before commit, with its message
    // already kept by run.
    WriteTransaction transaction(m_dm, DbConnection::Comandas);
    if (!transaction.begin()) {
        m_lastError = transaction.lastError();
        return false;
    }
    for (const QString &step : std::as_const(steps)) {
        QSqlQuery query = m_dm.prepareText(DbConnection::Comandas, step);
        if (!run(query))
            return false;
    }
    if (!transaction.commit()) {
        m_lastError = transaction.lastError();
        return false;
    }
    return true;
}

// Column 0 is the newest lot and column 1 the newest open lot. isnull/ifnull make both 0 when the
// tables are empty, so a fresh journal reads as 0 and 0.
bool InventoryJournal::readLotState(LotState &state)
{
    QSqlQuery query = m_dm.prepare(adVerificaLote);
    if (!query.exec() || !query.next()) {
        m_lastError = databaseFailureMessage(query);
        return false;
    }
    state.newest = query.value(0).toInt();
    state.newestOpen = query.value(1).toInt();
    return true;
}

// seenNewest is the newest lot the caller saw. The lot state is read after begin, so on SQL Server
// the update locks of adVerificaLote hold the status table until commit, and a second terminal's
// read waits instead of choosing the same new number. lot is set only when the commit succeeds.
bool InventoryJournal::openLot(int seenNewest, int codFunc, const QDateTime &moment, int &lot)
{
    WriteTransaction transaction(m_dm, DbConnection::Comandas);
    LotState state;
    if (!transaction.begin()) {
        m_lastError = transaction.lastError();
        return false;
    }
    if (!readLotState(state))
        return false;
    // Another terminal opened a lot after the one the user saw: count into it with them.
    const bool join = state.newest > seenNewest && state.newestIsOpen();
    // Worked cases: seenNewest 4 while lot 5 is open gives a join into 5. With seenNewest 5 and
    // newest 5, no join happens and lot 6 is opened. When newest is 0, lot 1 is opened.
    const int chosen = join ? state.newest : state.newest + 1;
    // Joining writes nothing. Only a new lot gets an 'A' status row.
    if (!join) {
        QSqlQuery insert = m_dm.prepare(adLoteStatus);
        insert.bindValue(QStringLiteral(":p1"), chosen);
        insert.bindValue(QStringLiteral(":p2"), codFunc);
        insert.bindValue(QStringLiteral(":p3"), m_dm.dateValue(DbConnection::Comandas, moment));
        insert.bindValue(QStringLiteral(":p4"), QStringLiteral("A"));
        if (!run(insert))
            return false;
    }
    if (!transaction.commit()) {
        m_lastError = transaction.lastError();
        return false;
    }
    lot = chosen;
    return true;
}

// product is reset first, so a search that runs but finds nothing returns true with nullopt. The
// statement has no ORDER BY, so when several active products match (one by code and another by
// barcode), which row comes first is up to the database.
bool InventoryJournal::findProduct(const QString &typed, std::optional<Product> &product)
{
    product.reset();
    bool isNumber = false;
    const int code = typed.toInt(&isNumber);
    QSqlQuery query = m_dm.prepare(adProdInv);
    // Text longer than 8 characters, or text that is not a number, binds -1 so that only the
    // barcode columns can match. For example "123" matches code 123 or barcode "123". An empty
    // text fails toInt, so it also binds -1.
    query.bindValue(QStringLiteral(":piCod"), typed.size() > 8 || !isNumber ? -1 : code);
    query.bindValue(QStringLiteral(":psBar"), typed);
    if (!run(query))
        return false;
    if (query.next()) {
        product = Product{query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed(),
                          query.value(3).toInt()};
    }
    return true;
}

// takesPart is true exactly when adDepInv returns a row.
bool InventoryJournal::departmentTakesPart(int department, bool &takesPart)
{
    QSqlQuery query = m_dm.prepare(adDepInv);
    query.bindValue(QStringLiteral(":piDep"), department);
    if (!run(query))
        return false;
    takesPart = query.next();
    return true;
}

// A count goes through the upsert, which leaves one row per lot and product with the newest
// quantity. A replenishment or withdrawal always adds a row, and for those the lot argument is
// ignored. On SQL Server the count text opens and commits its own transaction.
bool InventoryJournal::record(Movement movement, int product, double quantity, int codFunc, int lot, const QDateTime &moment)
{
    const bool count = movement == Movement::Count;
    QSqlQuery query = m_dm.prepare(count ? adLancarInv : adLancarMov);
    query.bindValue(QStringLiteral(":pData"), m_dm.dateValue(DbConnection::Comandas, moment));
    query.bindValue(QStringLiteral(":pCodProd"), product);
    query.bindValue(QStringLiteral(":pQtde"), quantity);
    if (!count)
        query.bindValue(QStringLiteral(":pFlg"), kindCode(movement));
    query.bindValue(QStringLiteral(":ptela"), kScreenOrigin);
    query.bindValue(QStringLiteral(":pFunc"), codFunc);
    // Only the count statement has a :pLote placeholder; the movement text writes NULL for the
    // lot.
    if (count)
        query.bindValue(QStringLiteral(":pLote"), lot);
    if (!run(query))
        return false;
    return true;
}

// finalized is true exactly when an 'F' status row exists for the lot.
bool InventoryJournal::isFinalized(int lot, bool &finalized)
{
    QSqlQuery query = m_dm.prepare(adLoteFinalizado);
    query.bindValue(QStringLiteral(":pLote"), lot);
    if (!run(query))
        return false;
    finalized = query.next();
    return true;
}

// Returns true with AlreadyFinalized, NothingCounted or Finalized, and false only when the
// database fails. For a Finalized lot, every product that was not counted gets a zero count, and
// then the 'F' status row is written with the given moment, all in one commit.
bool InventoryJournal::finalizeLot(int lot, int codFunc, const QDateTime &moment, Finalization &result)
{
    WriteTransaction transaction(m_dm, DbConnection::Comandas);
    if (!transaction.begin()) {
        m_lastError = transaction.lastError();
        return false;
    }
    // Read again under the write lock: another terminal may have finalized it meanwhile.
    bool finalized = false;
    if (!isFinalized(lot, finalized))
        return false;
    if (finalized) {
        result = Finalization::AlreadyFinalized;
        return true;
    }
    // min always yields one row, so a missing row means the statement failed.
    QSqlQuery first = m_dm.prepare(adLoteMinData);
    first.bindValue(QStringLiteral(":pLote"), lot);
    if (!first.exec() || !first.next()) {
        m_lastError = databaseFailureMessage(first);
        return false;
    }
    const QVariant firstCount = first.value(0);
    // Releases this result set before the next statements run on the same connection.
    first.finish();
    // A NULL minimum means the lot has no count row. Nothing is written, so no 'F' row exists and
    // the lot stays open.
    if (firstCount.isNull()) {
        result = Finalization::NothingCounted;
        return true;
    }
    // The zero counts take the date of the lot's first count, not the finalization moment. On SQL
    // Server the NOT IN subquery holds update locks on the lot's count rows until the commit.
    QSqlQuery zero = m_dm.prepare(adLancaInventarioZero);
    zero.bindValue(QStringLiteral(":pData"), firstCount);
    zero.bindValue(QStringLiteral(":pFunc"), codFunc);
    zero.bindValue(QStringLiteral(":pLote"), lot);
    QSqlQuery status = m_dm.prepare(adLoteStatus);
    status.bindValue(QStringLiteral(":p1"), lot);
    status.bindValue(QStringLiteral(":p2"), codFunc);
    status.bindValue(QStringLiteral(":p3"), m_dm.dateValue(DbConnection::Comandas, moment));
    status.bindValue(QStringLiteral(":p4"), QStringLiteral("F"));
    // The zero counts go first and the 'F' row second. A failure in either returns before commit,
    // so no 'F' row is committed without the zeros.
    for (QSqlQuery *query : {&zero, &status}) {
        if (!run(*query))
            return false;
    }
    if (!transaction.commit()) {
        m_lastError = transaction.lastError();
        return false;
    }
    result = Finalization::Finalized;
    return true;
}

// used is true exactly when adVerificaLoteFunc returns a row.
bool InventoryJournal::employeeUsedLotToday(int codFunc, int lot, bool &used)
{
    QSqlQuery query = m_dm.prepare(adVerificaLoteFunc);
    query.bindValue(QStringLiteral(":piFunc"), codFunc);
    query.bindValue(QStringLiteral(":piLote"), lot);
    if (!run(query))
        return false;
    used = query.next();
    return true;
}

// The days come as dd/mm/yyyy text, newest first, in the order the statement returns them.
bool InventoryJournal::movementDays(QStringList &days)
{
    days.clear();
    QSqlQuery query = m_dm.prepare(adDataProdMov);
    if (!run(query))
        return false;
    while (query.next())
        days.append(query.value(0).toString());
    return true;
}

// filter.kind is 'I', 'E', 'S' or 'T' for every kind. The day is bound as its start, and the
// statement compares only the date part. An empty barcode selects the product code range, and a
// non-empty barcode ignores the range: kind 'T', barcode "" and range 1 to 999 list all of that
// day's rows for products 1 to 999.
bool InventoryJournal::movements(const MovementFilter &filter, QList<QSqlRecord> &rows)
{
    rows.clear();
    QSqlQuery query = m_dm.prepare(adProdMov);
    query.bindValue(QStringLiteral(":p1"), filter.kind);
    query.bindValue(QStringLiteral(":p2"), m_dm.dateValue(DbConnection::Comandas, filter.day.startOfDay()));
    query.bindValue(QStringLiteral(":p3"), filter.productFrom);
    query.bindValue(QStringLiteral(":p4"), filter.productTo);
    query.bindValue(QStringLiteral(":p5"), filter.barcode);
    if (!run(query))
        return false;
    while (query.next())
        rows.append(query.record());
    return true;
}

namespace {

// Same as run, but writes the message into the given string. The methods below pass m_lastError.
bool execute(QSqlQuery &query, QString &error)
{
    if (query.exec())
        return true;
    error = databaseFailureMessage(query);
    return false;
}

} // namespace

// An ID that matches no row changes nothing, and the call still returns true because the statement
// runs without error.
bool InventoryJournal::setQuantity(int id, double quantity)
{
    QSqlQuery query = m_dm.prepare(adAlteraQtde);
    query.bindValue(QStringLiteral(":pQtde"), quantity);
    query.bindValue(QStringLiteral(":pId"), id);
    return execute(query, m_lastError);
}

// Each row keeps its record, which holds cod_depart, descricao and chk_estoque_local.
bool InventoryJournal::departments(QList<QSqlRecord> &rows)
{
    rows.clear();
    QSqlQuery query = m_dm.prepare(adDep);
    if (!execute(query, m_lastError))
        return false;
    while (query.next())
        rows.append(query.record());
    return true;
}

// Stores 'T' when the department takes part and 'F' when it does not.
bool InventoryJournal::setDepartmentCounts(int department, bool counts)
{
    QSqlQuery query = m_dm.prepare(adDepConta);
    query.bindValue(QStringLiteral(":psConta"), counts ? QStringLiteral("T") : QStringLiteral("F"));
    query.bindValue(QStringLiteral(":piDep"), department);
    return execute(query, m_lastError);
}

// A null of int type makes ":piDep is null" true for every row, so every department gets the same
// flag in one statement.
bool InventoryJournal::setEveryDepartmentCounts(bool counts)
{
    QSqlQuery query = m_dm.prepare(adDepConta);
    query.bindValue(QStringLiteral(":psConta"), counts ? QStringLiteral("T") : QStringLiteral("F"));
    query.bindValue(QStringLiteral(":piDep"), QVariant(QMetaType(QMetaType::Int)));
    return execute(query, m_lastError);
}

namespace {

// Binds :p1, runs the statement and hands the active query to model.load. error is written only
// when the statement fails.
bool loadList(TDMSqls &dm, const SqlStatement &statement, const QVariant &p1, QueryColumnsModel &model, QString &error)
{
    QSqlQuery query = dm.prepare(statement);
    query.bindValue(QStringLiteral(":p1"), p1);
    if (!query.exec()) {
        error = databaseFailureMessage(query);
        return false;
    }
    model.load(query);
    return true;
}

} // namespace

// Counts of the lot, newest first, for the counted grid.
bool InventoryJournal::loadCounted(int lot, QueryColumnsModel &model)
{
    return loadList(m_dm, adInvContados, lot, model, m_lastError);
}

// Products still to be counted in the lot.
bool InventoryJournal::loadNotCounted(int lot, QueryColumnsModel &model)
{
    return loadList(m_dm, adInvNaoContados, lot, model, m_lastError);
}

// kindCode never gives 'T', so this lists a single kind of this screen's rows recorded after the
// latest lot event.
bool InventoryJournal::loadSinceLastInventory(Movement movement, QueryColumnsModel &model)
{
    return loadList(m_dm, adMovUltInv, kindCode(movement), model, m_lastError);
}
