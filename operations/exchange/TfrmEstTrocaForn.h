#pragma once

#include "operations/entry/ProductEntryScreen.h"

// Products set aside to be exchanged with their supplier: one row of EST_TROCA_FORNECEDOR
// per entry, stamped with the product's last supplier, its price and its last cost.
class TfrmEstTrocaForn final : public ProductEntryScreen {
    Q_OBJECT

public:
    TfrmEstTrocaForn(const ScreenContext &context, int codFunc, QWidget *parent = nullptr);

protected:
    void bindEntry(QSqlQuery &insert) const override;
};
