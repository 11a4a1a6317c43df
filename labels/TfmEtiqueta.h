#pragma once

#include "LabelEntryScreen.h"

class QLabel;
class TABarra;

// Small barcode labels of products. A product is only accepted when the check digit of its
// stored EAN-13 code is right; otherwise a code to register for it is suggested.
class TfmEtiqueta final : public LabelEntryScreen {
    Q_OBJECT

public:
    explicit TfmEtiqueta(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void codeEntered() override;
    bool productRead(const QSqlRecord &product, const QString &typed) override;
    QStringList labelOf(const QSqlRecord &product) const override;
    void print() override;

private:
    // Shows the twelve digits with their check digit and returns the digit.
    QString showBarcode(const QString &twelveDigits);

    TABarra *m_brCod = nullptr;
    QLabel *m_lbBar = nullptr;
};
