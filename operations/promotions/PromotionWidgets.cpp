/*
 * Builds the input widgets that the promotion screens share: a pair of dates and a pair of product
 * codes, each shown in a titled group, plus helpers for code fields, icon buttons and refusing a
 * date. PromotionFilterFields first creates its four fields with the given parent. It then moves
 * each pair into a group whose form layout holds them, and callers place dateGroup and
 * productGroup in their own layouts. period() and range() read the typed values back when a screen
 * acts on them.
 */
#include "PromotionWidgets.h"

#include "core/DateEntry.h"
#include "platform/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Each field becomes a labelled row of a new form layout, and the layout reparents the field into
// the group.
QGroupBox *pairGroup(const QString &title, QLineEdit *first, QLineEdit *last, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QFormLayout(group);
    layout->addRow(QStringLiteral("Inicial"), first);
    layout->addRow(QStringLiteral("Final"), last);
    return group;
}

} // namespace

QLineEdit *newProductEntry(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAlignment(Qt::AlignRight);
    // Whole numbers up to the widest product code.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), field));
    return field;
}

QPushButton *newPictureButton(const QString &objectName, QStyle::StandardPixmap picture, const QString &hint, QWidget *parent)
{
    // The icon comes from the parent's style, so parent must be a real widget. The button has no
    // text, only the icon and its tooltip.
    auto *button = new QPushButton(parent->style()->standardIcon(picture), QString(), parent);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setIconSize(QSize(32, 32));
    // With autoDefault off, Enter in the dialog does not press this button; a screen that wants
    // Enter to reach it turns the flag back on.
    button->setAutoDefault(false);
    return button;
}

void refuseDate(QLineEdit *field, const QString &message)
{
    platform::showMessage(message);
    field->setFocus();
    field->selectAll();
}

PromotionFilterFields::PromotionFilterFields(QWidget *parent)
    : edDataIni(newDateEntry(QStringLiteral("edDataIni"), parent))
    , edDataFim(newDateEntry(QStringLiteral("edDataFim"), parent))
    , edProdIni(newProductEntry(QStringLiteral("edProdIni"), parent))
    , edProdFim(newProductEntry(QStringLiteral("edProdFim"), parent))
{
    // The groups are built here rather than in the initializer list because they are declared
    // before the fields and so would be created before the fields exist; by the time the body
    // runs, all four fields do.
    dateGroup = pairGroup(QStringLiteral("Data Promoção"), edDataIni, edDataFim, parent);
    productGroup = pairGroup(QStringLiteral("Produto"), edProdIni, edProdFim, parent);
}

QList<QWidget *> PromotionFilterFields::fields() const { return {edDataIni, edDataFim, edProdIni, edProdFim}; }

std::optional<PromotionStore::Period> PromotionFilterFields::period() const
{
    // The start date is checked before the end date, so when both are bad only the start field is
    // refused and selected.
    for (QLineEdit *field : {edDataIni, edDataFim}) {
        if (!typedDate(field).isValid()) {
            refuseDate(field, QStringLiteral("Data inválida!"));
            return std::nullopt;
        }
    }
    return PromotionStore::Period{typedDate(edDataIni), typedDate(edDataFim)};
}

PromotionStore::ProductRange PromotionFilterFields::range() const
{
    return {edProdIni->text().toLongLong(), edProdFim->text().toLongLong()};
}
