#pragma once

#include "SheetLabelScreen.h"

class QRadioButton;

// "Etiquetas de Preços" on sheets: store name, description, code, price (per 100 g for
// products sold by the kilogram when asked) and unit. The list stays after printing so
// that it can be printed again.
class TfmPreco : public SheetLabelScreen {
    Q_OBJECT

public:
    explicit TfmPreco(const ScreenContext &context, QWidget *parent = nullptr);

    void btSeekClick();

protected:
    std::optional<QStringList> findLabel(const QString &code) override;
    bool acceptsCharacter(QChar typed) const override;
    void codeFieldEnter() override;
    bool drawLabel(QPainter &canvas, const QStringList &cells, const SheetLayout &layout, const SheetGeometry &geometry,
                   const PlacedLabel &label, QString *error) override;
    void printed() override;

private:
    QRadioButton *m_perKg = nullptr;
    QRadioButton *m_per100g = nullptr;
};
