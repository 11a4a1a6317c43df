/*
 * A product barcode label screen built on LabelEntryScreen. The constructor adds an EAN-13 picture
 * and its caption to the extras area. productRead checks each product's stored code against the
 * digit the picture computes. labelOf turns an accepted product into six label fields. print sends
 * the list as DPL to a serial printer or as EPL2 to a parallel one, depending on the configured
 * model.
 */
#include "TfmEtiqueta.h"

#include "DplOutput.h"
#include "Epl2Output.h"
#include "LabelLayout.h"
#include "LabelListGrid.h"
#include "PrinterModels.h"
#include "ShelfPrice.h"
#include "core/barcode/TABarra.h"
#include "core/TerminalSettings.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"
#include "platform/TerminalPrinter.h"

#include <QBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TfmEtiqueta::TfmEtiqueta(const ScreenContext &context, QWidget *parent)
    : LabelEntryScreen(context, QStringLiteral("PRECO"), {89, 246, 66, 26}, 6, parent)
{
    setObjectName(QStringLiteral("TfmEtiqueta"));
    setWindowTitle(QStringLiteral("Etiquetas de Código de Barras"));
    platform::TerminalPrinter::instance().widenPenForLabels();
    m_brCod = new TABarra(this);
    m_brCod->setObjectName(QStringLiteral("brCod"));
    m_brCod->setTipo(TTipo::cdEAN13);
    m_brCod->setLargura(2);
    m_brCod->setFixedHeight(48);
    m_lbBar = new QLabel(QStringLiteral("000000000000-0"), this);
    m_lbBar->setObjectName(QStringLiteral("lbBar"));
    auto *barcode = new QVBoxLayout;
    barcode->addWidget(m_brCod);
    barcode->addWidget(m_lbBar);
    extrasLayout()->addLayout(barcode);
    extrasLayout()->addStretch();
}

// After a code is entered, the focus goes straight to the quantity field.
void TfmEtiqueta::codeEntered() { edQtd()->setFocus(); }

QString TfmEtiqueta::showBarcode(const QString &twelveDigits)
{
    m_brCod->setCodigo(twelveDigits);
    // The caption shows the twelve digits, a dash, then the digit the picture computed.
    m_lbBar->setText(twelveDigits + QLatin1Char('-') + m_brCod->Digito());
    return m_brCod->Digito();
}

bool TfmEtiqueta::productRead(const QSqlRecord &product, const QString &)
{
    // The 13th character has to equal the digit computed from the first twelve; mid gives an empty
    // string for a shorter code.
    const QString barcode = product.value(QStringLiteral("CODIGO_BARRAS")).toString();
    // A code the picture refuses leaves the digit of the last code accepted, which never
    // matches a missing 13th character.
    if (showBarcode(barcode.left(12)) == barcode.mid(12, 1))
        return true;
    platform::showMessage(barcode + QStringLiteral("  Não é um Código de Barras Válido !"));
    QString suggestion = QStringLiteral("789") + product.value(QStringLiteral("COD_PROD")).toString();
    // Zeros go in after the 789 prefix until the code has twelve characters, e.g. COD_PROD 1234
    // gives 7891234, then 789000001234. A product code longer than nine digits gives more than
    // twelve characters and gets no zeros.
    while (suggestion.size() < 12)
        suggestion.insert(3, QLatin1Char('0'));
    // The suggestion replaces the rejected code in the picture. Returning false keeps the product
    // off the list.
    const QString suggestedDigit = showBarcode(suggestion);
    platform::showMessage(QStringLiteral("Sugestão de Código de Barras a Ser\n    Cadastrado Para Este Produto\n              ")
                          + suggestion + suggestedDigit);
    return false;
}

QStringList TfmEtiqueta::labelOf(const QSqlRecord &product) const
{
    // The fields are, in order: barcode, description, shelf price for the terminal's current date
    // formatted as money, sale unit, supplier reference and product code.
    return {product.value(QStringLiteral("CODIGO_BARRAS")).toString(),
            product.value(QStringLiteral("DESCRICAO")).toString(),
            platform::RegionalSettings::current().formatMoney(shelfPrice(product, platform::terminalToday()).price),
            product.value(QStringLiteral("FLG_UNIDADE_VENDA")).toString(),
            product.value(QStringLiteral("REFERENCIA_FORN")).toString(),
            product.value(QStringLiteral("COD_PROD")).toString()};
}

void TfmEtiqueta::print()
{
    // Any model other than a DPL one or the TLP 2844 prints nothing.
    const auto &settings = context().settings;
    if (printer_model::isDpl(settings.Modelo))
        printOnSerialPrinter(dplProductLabels(labelList()->labels(), storeName(), labelLayout(settings)));
    else if (settings.Modelo == printer_model::ZebraTlp2844)
        printOnParallelPrinter(epl2ProductLabels(labelList()->labels(), storeName(), labelLayout(settings)));
}
