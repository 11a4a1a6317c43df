#pragma once

#include "PromotionStore.h"

#include <QList>
#include <QStyle>

#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The "Data Promoção" and "Produto" groups that the promotion screens share: a promotion
// period and a range of product codes.
class PromotionFilterFields {
public:
    explicit PromotionFilterFields(QWidget *parent);

    QGroupBox *dateGroup = nullptr;
    QGroupBox *productGroup = nullptr;
    QLineEdit *edDataIni = nullptr;
    QLineEdit *edDataFim = nullptr;
    QLineEdit *edProdIni = nullptr;
    QLineEdit *edProdFim = nullptr;

    // In reading order.
    QList<QWidget *> fields() const;
    // The typed period; on an empty or invalid date says so and selects that field.
    std::optional<PromotionStore::Period> period() const;
    // An empty code field reads 0.
    PromotionStore::ProductRange range() const;
};

// The message for a date that cannot be read; the field is focused with its text selected.
void refuseDate(QLineEdit *field, const QString &message);
// A field for a whole-number product code.
QLineEdit *newProductEntry(const QString &objectName, QWidget *parent);
// A button that shows a picture and tells what it does in its hint.
QPushButton *newPictureButton(const QString &objectName, QStyle::StandardPixmap picture, const QString &hint, QWidget *parent);
