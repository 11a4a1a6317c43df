/*
 * Price label screen built on SheetLabelScreen. A typed or scanned code is looked up through
 * product_query. Each row holds code, description, regular price and unit, with kilogram products
 * shown per 100 g when that choice is checked. Drawing adds the store's short name and never
 * fails, and the list is left in place after printing.
 */
#include "TfmPreco.h"

#include "PriceSheetLabel.h"
#include "core/ProductQuery.h"
#include "core/SqlValues.h"
#include "core/TDMSqls.h"
#include "labels/LabelEntry.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A longer code in the code field came from a barcode reader.
constexpr int kLongestTypedCode = 6;

QString text(const QSqlRecord &row, const char *column) { return row.value(QLatin1String(column)).toString(); }

} // namespace

TfmPreco::TfmPreco(const ScreenContext &context, QWidget *parent)
    : SheetLabelScreen(context, QStringLiteral("TfmPreco"), QStringLiteral("Etiquetas de Preços"), {70, 320, 90, 50},
                       QStringLiteral("Excluir a etiqueta selecionada ?"), parent)
{
    m_description->setObjectName(QStringLiteral("DBText1"));
    // Click focus only: Tab does not reach the quantity field, while Enter in the code field moves
    // focus there.
    m_edQtd->setFocusPolicy(Qt::ClickFocus);
    // Frames are drawn by default on these labels.
    m_cbBox->setChecked(true);

    auto *rgPreco = new QGroupBox(this);
    rgPreco->setObjectName(QStringLiteral("rgPreco"));
    m_perKg = new QRadioButton(QStringLiteral("Preço por Kg"), rgPreco);
    m_per100g = new QRadioButton(QStringLiteral("Preço por 100g"), rgPreco);
    m_per100g->setChecked(true);
    auto *choices = new QVBoxLayout(rgPreco);
    choices->addWidget(m_perKg);
    choices->addWidget(m_per100g);
    m_entry->addWidget(rgPreco, 0, 3, 2, 1);

    connect(m_btSeek, &QPushButton::clicked, this, &TfmPreco::btSeekClick);
}

// Only ASCII digits are accepted, since isDigit alone would also let digits from other scripts
// through.
bool TfmPreco::acceptsCharacter(QChar typed) const { return typed.isDigit() && typed.unicode() < 128; }

void TfmPreco::codeFieldEnter() { m_edQtd->setFocus(); }

std::optional<QStringList> TfmPreco::findLabel(const QString &code)
{
    const auto rows = product_query::findProducts(m_context.dm, code);
    if (!rows) {
        platform::showMessage(QStringLiteral("Não foi possível consultar o produto \"%1\".").arg(code), platform::MessageIcon::Error);
        return std::nullopt;
    }
    if (rows->isEmpty()) {
        platform::showMessage(QStringLiteral("Produto Não Encontrado !"));
        return std::nullopt;
    }
    const QSqlRecord &product = rows->first();
    m_description->setText(text(product, "DESCRICAO"));
    // The regular price: promotions are not shown on these labels.
    const double price = sqlNumber(product.value(QStringLiteral("VLR_PRECO"))).value_or(0);
    const QString unit = text(product, "FLG_UNIDADE_VENDA");
    // Per 100 g applies only to unit "KG": 25.90 per kg prints as 2.59 with unit "100 g", while
    // other units keep their price and unit.
    const bool per100g = unit == QStringLiteral("KG") && m_per100g->isChecked();
    const auto &regional = platform::RegionalSettings::current();
    const QStringList label{text(product, "COD_PROD"), text(product, "DESCRICAO"),
                            regional.formatMoney(per100g ? price / 10 : price), per100g ? QStringLiteral("100 g") : unit};

    // A scanned barcode: the quantity field takes its quantity at once.
    if (code.size() > kLongestTypedCode)
        label_entry::simulateEnter();
    return label;
}

void TfmPreco::btSeekClick()
{
    label_entry::pickProduct(m_context.dm, QStringLiteral("Produto"), m_btSeek, m_edIni, this);
}

bool TfmPreco::drawLabel(QPainter &canvas, const QStringList &cells, const SheetLayout &layout, const SheetGeometry &geometry,
                         const PlacedLabel &label, QString *)
{
    // The store's short name comes from the data module and goes on every label.
    drawPriceLabel(canvas, cells, m_context.dm.storeShortName(), layout, geometry, label);
    return true;
}

void TfmPreco::printed() { platform::showMessage(QStringLiteral("Impressão Concluida !")); }
