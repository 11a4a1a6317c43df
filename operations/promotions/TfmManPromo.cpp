/*
 * Applies a new promotion period in one batch. The shared filter fields, prefilled from the
 * calling screen's text, choose the current period and product range, and two more date fields
 * give the new period. The change button validates in a fixed order and then hands the current
 * period, the range and the new period to the store in a single changePeriods call, reporting
 * either the store's error or completion.
 */
#include "TfmManPromo.h"

#include "core/DateEntry.h"
#include "core/EnterOrder.h"
#include "platform/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfmManPromo::TfmManPromo(TDMSqls &dm, const Filter &filter, QWidget *parent)
    : QDialog(parent)
    , m_store(dm)
    , m_fields(this)
{
    setObjectName(QStringLiteral("TfmManPromo"));
    setWindowTitle(QStringLiteral("Manutenção de Promoção"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The filter texts are copied as received; they are first validated when the change is made.
    m_fields.edDataIni->setText(filter.dateFrom);
    m_fields.edDataFim->setText(filter.dateTo);
    m_fields.edProdIni->setText(filter.productFrom);
    m_fields.edProdFim->setText(filter.productTo);

    dtPromIni = newDateEntry(QStringLiteral("dtPromIni"), this);
    dtPromFin = newDateEntry(QStringLiteral("dtPromFin"), this);
    auto *novaPromocao = new QGroupBox(QStringLiteral("Nova Promoção"), this);
    auto *novaLayout = new QFormLayout(novaPromocao);
    novaLayout->addRow(QStringLiteral("Inicial"), dtPromIni);
    novaLayout->addRow(QStringLiteral("Final"), dtPromFin);

    auto *btAlterar = newPictureButton(QStringLiteral("btAlterar"), QStyle::SP_DialogApplyButton, QStringLiteral("Alterar Promoção"), this);
    // Enter on the change button, the end of the Enter order, makes the change.
    btAlterar->setAutoDefault(true);
    auto *btSair = newPictureButton(QStringLiteral("btSair"), QStyle::SP_DialogCloseButton, QStringLiteral("Sair"), this);
    connect(btAlterar, &QPushButton::clicked, this, &TfmManPromo::btAlterarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);

    // The Enter order runs through the filter fields, then the new start and end dates, and ends
    // on the change button.
    new EnterOrder(m_fields.fields() << dtPromIni << dtPromFin << btAlterar, this);

    auto *groups = new QHBoxLayout;
    groups->addWidget(m_fields.dateGroup);
    groups->addWidget(m_fields.productGroup);
    groups->addWidget(novaPromocao);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btAlterar);
    buttons->addWidget(btSair);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

void TfmManPromo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus goes to the current start date each time the dialog is shown.
    m_fields.edDataIni->setFocus();
}

void TfmManPromo::btAlterarClick()
{
    // An empty current start, current end or new end returns without a message; only an empty new
    // start is reported and selected.
    if (isDateEntryEmpty(m_fields.edDataIni) || isDateEntryEmpty(m_fields.edDataFim) || isDateEntryEmpty(dtPromFin))
        return;
    if (isDateEntryEmpty(dtPromIni)) {
        refuseDate(dtPromIni, QStringLiteral("Informe a data inicial da nova promoção!"));
        return;
    }
    // period() itself reports and selects an unreadable current date, so this return needs no
    // message.
    const auto current = m_fields.period();
    if (!current)
        return;
    for (QLineEdit *field : {dtPromIni, dtPromFin}) {
        if (!typedDate(field).isValid()) {
            refuseDate(field, QStringLiteral("Data inválida!"));
            return;
        }
    }
    if (!m_store.changePeriods(*current, m_fields.range(), {typedDate(dtPromIni), typedDate(dtPromFin)})) {
        platform::showMessage(m_store.lastError(), platform::MessageIcon::Error);
        return;
    }
    platform::showMessage(QStringLiteral("Atualização concluída !!!"));
}
