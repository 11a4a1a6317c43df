/*
 * Runs three fixed server queries for the entry screens: the store configuration, one product row
 * of a store, and the employee's permission to delete entries. Each prepares its SqlStatement
 * through TDMSqls, binds the store and code parameters by name and reads only the first row. A
 * failed exec or an empty result gives the defaults, nullopt or false, and never an error to the
 * caller.
 */
#include "EntryQueries.h"

#include "core/SqlStatement.h"
#include "core/TDMSqls.h"

#include <QSqlQuery>

namespace {

const QString kConfigText = QStringLiteral("SELECT * FROM CONFIGURACAO");
const SqlStatement SqlConfig{QStringLiteral("SqlConfig"), DbConnection::Server, kConfigText, kConfigText};

const QString kProductText =
    QStringLiteral("select * from PRODUTO where  COD_LOJA  =  :PCOD_LOJA  AND  COD_PROD = :PCOD_PROD");
const SqlStatement SqlProdutos{QStringLiteral("SqlProdutos"), DbConnection::Server, kProductText, kProductText};

const QString kPermissionText = QStringLiteral("SELECT * FROM SENHA WHERE (SENHA.FLG_ORIGEM = 'F') AND "
                                               "(SENHA.CODIGO = :CODUSU) AND (SENHA.COD_LOJA = :CODLOJA)");
const SqlStatement SqlConsPermissao{QStringLiteral("SqlConsPermissao"), DbConnection::Server, kPermissionText,
                                    kPermissionText};

// Only the text "T", after trimming, counts as set; null, empty, "F" and lowercase "t" all read as
// false.
bool isTrue(const QVariant &flag) { return flag.toString().trimmed() == QLatin1String("T"); }

} // namespace

namespace entry_queries {

Configuration readConfiguration(TDMSqls &dm)
{
    QSqlQuery query = dm.prepare(SqlConfig);
    if (!query.exec() || !query.next())
        return {};
    // Only the first row is read; a null or non-numeric COD_BAL converts to 0 through toInt.
    return {isTrue(query.value(QStringLiteral("CHK_RET_SEM_CONSULTA"))), query.value(QStringLiteral("COD_BAL")).toInt()};
}

std::optional<QSqlRecord> productRow(TDMSqls &dm, int codLoja, int codProd)
{
    QSqlQuery query = dm.prepare(SqlProdutos);
    query.bindValue(QStringLiteral(":PCOD_LOJA"), codLoja);
    query.bindValue(QStringLiteral(":PCOD_PROD"), codProd);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.record();
}

bool mayDeleteEntries(TDMSqls &dm, int codFunc, int codLoja)
{
    QSqlQuery query = dm.prepare(SqlConsPermissao);
    query.bindValue(QStringLiteral(":CODUSU"), codFunc);
    query.bindValue(QStringLiteral(":CODLOJA"), codLoja);
    return query.exec() && query.next() && isTrue(query.value(QStringLiteral("CHK_EXCLUIR_REGISTROS")));
}

} // namespace entry_queries
