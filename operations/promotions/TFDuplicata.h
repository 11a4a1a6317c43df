#pragma once

#include "PromotionStore.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TDMSqls;

// The individual change of promotions: the products whose promotion lies within the
// period, active or not, of any code; the selected ones get a new promotion end date.
class TFDuplicata : public QDialog {
    Q_OBJECT

public:
    TFDuplicata(TDMSqls &dm, const PromotionStore::Period &period, QWidget *parent = nullptr);

    // False when the list could not be read or is empty (it has said so); not to be shown.
    bool opened() const { return m_opened; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen(const PromotionStore::Period &period);
    void showProducts();
    void btGravarClick();

    PromotionStore m_store;
    QList<PromotionStore::ListedProduct> m_products;
    bool m_opened = false;

    QTableWidget *dbgProdutos = nullptr;
    QLineEdit *EditData = nullptr;
    QPushButton *btGravar = nullptr;
    QProgressBar *pbGravacao = nullptr;
};
