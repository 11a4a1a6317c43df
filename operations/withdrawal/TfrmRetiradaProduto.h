#pragma once

#include "operations/entry/ProductEntryScreen.h"

#include <QVariant>

class QComboBox;

// Products taken from the store's stock to the store's own production: one row of
// TRANSF_PROD_RETIRADO per withdrawal, waiting for a release made elsewhere, optionally
// naming the production product it is meant for.
class TfrmRetiradaProduto final : public ProductEntryScreen {
    Q_OBJECT

public:
    TfrmRetiradaProduto(const ScreenContext &context, int codFunc, QWidget *parent = nullptr);

    // Total stock of the product above zero.
    bool TemEstoque(int codProd);

protected:
    void bindEntry(QSqlQuery &insert) const override;
    bool mayRecord() override;
    void productShown() override;
    void savedEntryRead(const QSqlRecord &row) override;
    void entryCleared() override;
    bool savesScannedCodeAtOnce() const override;
    void focusAfterProductLoaded() override;
    void quantityConfirmed() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool choosesLinkedProduct() const;

    QComboBox *m_cbProVinc = nullptr;
    QVariant m_codProducao; // null: no production product named
};
