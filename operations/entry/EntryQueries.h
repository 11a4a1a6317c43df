#pragma once

#include <QSqlRecord>

#include <optional>

class TDMSqls;

// The store's reads shared by the withdrawal and the supplier exchange screens.
namespace entry_queries {

struct Configuration {
    bool withdrawWithoutStockCheck = false; // CHK_RET_SEM_CONSULTA
    int codBal = 0;
};

// The first configuration row; the defaults when it cannot be read.
Configuration readConfiguration(TDMSqls &dm);
// The product row of this store; nullopt when there is none or the database failed.
std::optional<QSqlRecord> productRow(TDMSqls &dm, int codLoja, int codProd);
// Whether the employee may delete entries (CHK_EXCLUIR_REGISTROS 'T'); false on failure.
bool mayDeleteEntries(TDMSqls &dm, int codFunc, int codLoja);

} // namespace entry_queries
