#pragma once

#include "StorageLabelData.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

class TDMSqls;

// What the storage label screen reads from the store: production orders and their items,
// products, and the recipe rules (validity, observation, units and kilograms). Every value
// is bound. Each reading returns nullopt on failure, with lastError() telling why.
class StorageStore {
public:
    StorageStore(TDMSqls &dm, int codLoja);

    // Every order produced between the two days, newest first.
    std::optional<QList<storage::Order>> orders(const QDate &from, const QDate &to);
    std::optional<QList<storage::Item>> orderItems(int order);

    // The active product of this store whose code, as text, is `text`; 0 when none.
    std::optional<int> productByCode(const QString &text);
    // The active product of this store with that barcode; 0 when none.
    std::optional<int> productByBarcode(const QString &barcode);
    // The product row; an empty record when there is none.
    std::optional<QSqlRecord> product(int code);

    // Today plus the recipe's validity days when above 0, else today.
    std::optional<QDate> validity(int code, const QDate &today);
    // The recipe's observation, empty without one.
    std::optional<QString> recipeObservation(int code);
    // Kilograms of `units` by the recipe (three decimals); 0 without a recipe.
    std::optional<double> kilogramsFromUnits(int code, int units);
    // Units of `kilograms` by the recipe, at least 1, for the product types that have
    // units; 0 for the others.
    std::optional<int> unitsFromKilograms(int code, double kilograms);

    QString lastError() const { return m_lastError; }

private:
    bool run(class QSqlQuery &query);

    TDMSqls &m_dm;
    int m_codLoja;
    QString m_lastError;
};
