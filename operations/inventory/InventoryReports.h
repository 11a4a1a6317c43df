#pragma once

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>

class TDMSqls;

// The statements of the reports page: the comparison of a lot's counts with the stock the
// journal expected, and the stock position on a day. Each filter chooses one of a fixed set
// of statements; every value is bound.
class InventoryReports {
public:
    enum class Listing { Counted, NotCounted, All };
    enum class StockSign { All, Positive, Negative, Zero };

    struct ComparisonFilter {
        int lot = 0;
        int departmentFrom = 1;
        int departmentTo = 9999;
        Listing listing = Listing::Counted;
        bool onlyDifferences = false;
    };

    struct PositionFilter {
        QDate day;
        int departmentFrom = 1;
        int departmentTo = 9999;
        StockSign sign = StockSign::All;
    };

    explicit InventoryReports(TDMSqls &dm) : m_dm(dm) {}

    // One row per product, ordered by department, sub-department and description: COD_PROD,
    // DESCRICAO, COD_DEPART, DESC_DEPART, cod_subDepart, DESC_SUBDEPART, VLR_ULTIMO_CUSTO,
    // EST_INVENTARIO_ATUAL, EST_ANTES_DIG, DIF, VAL_DIF, EST_INVENTARIO_ANTERIOR, SAIDA_VENDA,
    // SAIDA_RETIRADA, ENTRADA_REPOSICAO.
    bool comparison(const ComparisonFilter &filter, QList<QSqlRecord> &rows);
    // COD_PROD, DESCRICAO, TotEstoq, DATA_ULT_SAIDA, cod_Depart, DESC_DEP, cod_subDepart,
    // DESC_SUBDEP.
    bool position(const PositionFilter &filter, QList<QSqlRecord> &rows);
    // The entries of the inventory list: "dd/mm/yyyy - lot", newest lot first.
    bool inventories(QStringList &entries);

    QString lastError() const { return m_lastError; }

private:
    TDMSqls &m_dm;
    QString m_lastError;
};
