#pragma once

#include "PromotionWidgets.h"
#include "PromotionStore.h"

#include <QDialog>

class QLineEdit;
class TDMSqls;

// The batch change of promotions: every active product of the range whose promotion lies
// within the current period gets the new period.
class TfmManPromo : public QDialog {
    Q_OBJECT

public:
    struct Filter {
        QString dateFrom;
        QString dateTo;
        QString productFrom;
        QString productTo;
    };

    TfmManPromo(TDMSqls &dm, const Filter &filter, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btAlterarClick();

    PromotionStore m_store;
    PromotionFilterFields m_fields;
    QLineEdit *dtPromIni = nullptr;
    QLineEdit *dtPromFin = nullptr;
};
