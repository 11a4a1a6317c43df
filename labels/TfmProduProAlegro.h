#pragma once

#include "LabelEntryScreen.h"
#include "platform/SerialLine.h"

class QTextEdit;

// Labels for the goods the store makes itself: a product with four observation lines
// prefilled from the settings and from the product, printed as production labels.
class TfmProduProAlegro final : public LabelEntryScreen {
    Q_OBJECT

public:
    explicit TfmProduProAlegro(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void codeEntered() override;
    bool productRead(const QSqlRecord &product, const QString &typed) override;
    QStringList labelOf(const QSqlRecord &product) const override;
    void print() override;
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void printDpl();
    void showRecipeNote(const QString &productCode);

    platform::SerialLine m_port;
    QList<QLineEdit *> m_edObs;
    QTextEdit *m_dbObs = nullptr;
};
