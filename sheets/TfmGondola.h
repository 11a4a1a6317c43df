#pragma once

#include "SheetLabelScreen.h"
#include "core/SqlStatement.h"
#include "labels/TfrmFiltraProdutoPrecoAlterado.h"

class TABarra;

extern const SqlStatement adPrdGond;

// "Etiquetas de Gôndolas" on sheets: shelf labels with description, price, barcode, unit
// and barcode number, each marked printed in the print control as it is drawn.
class TfmGondola : public SheetLabelScreen, public ChangedPricesTarget {
    Q_OBJECT

public:
    explicit TfmGondola(const ScreenContext &context, QWidget *parent = nullptr);

    // False when the print control could not be purged: the screen must not be shown.
    bool opened() const { return m_opened; }

    void btSeekClick();
    void btPrdEntClick();
    void btProdAlteradoClick();

    product_query::Filter changedPricesFilter() const override { return product_query::Filter::All; }
    void appendChangedPrice(const QSqlRecord &product) override;
    void changedPricesAppended() override;

protected:
    std::optional<QStringList> findLabel(const QString &code) override;
    bool acceptsCharacter(QChar typed) const override;
    void codeFieldEnter() override;
    bool drawLabel(QPainter &canvas, const QStringList &cells, const SheetLayout &layout, const SheetGeometry &geometry,
                   const PlacedLabel &label, QString *error) override;
    void printed() override;
    void FormShow() override;

private:
    bool m_opened = false;
    QList<QStringList> m_changed;
    QPushButton *m_btPrdEnt = nullptr;
    QPushButton *m_btProdAlterado = nullptr;
    TABarra *m_brCod = nullptr;
};
