#pragma once

#include "PromotionWidgets.h"
#include "PromotionStore.h"

#include <QDialog>

class EmployeeAuthorization;
class QPushButton;
class TDMSqls;

// The promotion screen (F5): a promotion period and a product range, the list of the
// products whose promotion lies within it, and, for an authorized employee, the changes
// of those promotions in batch or one by one.
class TfmEmRelPromo : public QDialog {
    Q_OBJECT

public:
    TfmEmRelPromo(TDMSqls &dm, EmployeeAuthorization &authorization, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildScreen();
    void FormActivate();
    void btVisualizarClick();
    void btAltLoteClick();
    void btAltIndividualClick();
    bool authorized();

    EmployeeAuthorization &m_authorization;
    PromotionStore m_store;
    PromotionFilterFields m_fields;
    QPushButton *btVisualizar = nullptr;
};
