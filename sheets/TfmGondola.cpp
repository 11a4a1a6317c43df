/*
 * Shelf label screen built on SheetLabelScreen. The list fills from a typed code looked up by
 * adPrdGond, from the print control's released labels, or from the changed-price dialog. Each row
 * holds barcode, description, price, unit and product code, in that order. The constructor purges
 * the print control before the screen may open. While printing, each label is drawn and then
 * marked printed by its product code, and printed() empties the list.
 */
#include "TfmGondola.h"

#include "GondolaSheetLabel.h"
#include "core/DatabaseFailure.h"
#include "core/ProductQuery.h"
#include "core/TDMSqls.h"
#include "core/barcode/TABarra.h"
#include "labels/LabelEntry.h"
#include "labels/LabelListGrid.h"
#include "labels/PrintControl.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSpinBox>
#include <QSqlQuery>

namespace {

// A shorter code is a product code, a longer one a barcode.
constexpr int kShortestBarcode = 7;

// The unused column barras takes one of the product's linked barcodes: with the whole
// list the statement failed for every product with two of them.
QString productText()
{
    // Finds a product by its code or its main barcode; findLabel binds a value that cannot match
    // to whichever side is not in use.
    return QStringLiteral(
        "SELECT cod_prod as Codigo, codigo_barras as [Codigo Barras], "
        "(select min(codigo_barras) from barras_vinculada where cod_prod = p.cod_prod) as barras, Descricao, "
        "flg_unidade_venda as Unidade, vlr_preco as Preco, VLR_PRECO_PROMOCAO as [Preco Promocao], "
        "DATA_PROM_INICIAL as [Data Promocao], DATA_PROM_FINAL as data_promocao_final "
        "FROM Produto as p WHERE (Cod_prod = :piCod) or (codigo_barras = :pBarras) ");
}

QString text(const QSqlRecord &row, const char *column) { return row.value(QLatin1String(column)).toString(); }

// Prices are formatted with the regional settings' money format.
QString money(double value) { return platform::RegionalSettings::current().formatMoney(value); }

} // namespace

// Both query texts passed are the same statement.
const SqlStatement adPrdGond{QStringLiteral("adPrdGond"), DbConnection::Server, productText(), productText()};

TfmGondola::TfmGondola(const ScreenContext &context, QWidget *parent)
    : SheetLabelScreen(context, QStringLiteral("TfmGondola"), QStringLiteral("Etiquetas de Gôndolas"),
                       {110, 300, 80, 40, 60}, QStringLiteral("Excluir a etiqueta selecionada?"), parent)
{
    m_brCod = new TABarra(this);
    m_brCod->setObjectName(QStringLiteral("brCod"));
    m_brCod->setCodigo(QStringLiteral("123456789012"));
    m_brCod->setFixedHeight(40);
    // The barcode sits in the entry grid's fourth column, spanning both rows.
    m_entry->addWidget(m_brCod, 0, 3, 2, 1, Qt::AlignRight);

    m_btProdAlterado = new QPushButton(QStringLiteral("Produtos Alterados"), this);
    m_btProdAlterado->setObjectName(QStringLiteral("btProdAlterado"));
    m_btProdAlterado->setAutoDefault(false);
    m_btPrdEnt = new QPushButton(QStringLiteral("Etiquetas Liberadas"), this);
    m_btPrdEnt->setObjectName(QStringLiteral("btPrdEnt"));
    m_btPrdEnt->setAutoDefault(false);
    m_btPrdEnt->setToolTip(QStringLiteral("Gerar etiquetas dos produtos com preços para alterar."));
    m_buttons->insertWidget(0, m_btProdAlterado);
    m_buttons->insertWidget(1, m_btPrdEnt);
    connect(m_btSeek, &QPushButton::clicked, this, &TfmGondola::btSeekClick);
    connect(m_btPrdEnt, &QPushButton::clicked, this, &TfmGondola::btPrdEntClick);
    connect(m_btProdAlterado, &QPushButton::clicked, this, &TfmGondola::btProdAlteradoClick);

    QString error;
    // On failure m_opened stays false, and registerSheetScreens discards the screen.
    if (!print_control::purge(m_context.dm, &error)) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    m_opened = true;
}

void TfmGondola::FormShow()
{
    SheetLabelScreen::FormShow();
    QString error;
    // Here the released labels only decide the button's state and tooltip; btPrdEntClick fetches
    // them again when clicked.
    const auto released = print_control::releasedLabels(m_context.dm, product_query::Filter::All, &error);
    if (!released) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    m_btPrdEnt->setEnabled(!released->isEmpty());
    if (!released->isEmpty())
        m_btPrdEnt->setToolTip(QStringLiteral("Existem %1 produtos com os preços alterados.\nClique para gerar as etiquetas.")
                                   .arg(released->size()));
}

bool TfmGondola::acceptsCharacter(QChar typed) const { return label_entry::isGondolaCodeCharacter(typed); }

void TfmGondola::codeFieldEnter()
{
    // A code of "0" opens the product picker instead of moving on to the quantity.
    if (m_edIni->text() == QStringLiteral("0"))
        m_btSeek->click();
    else
        m_edQtd->setFocus();
}

std::optional<QStringList> TfmGondola::findLabel(const QString &code)
{
    QSqlQuery query = m_context.dm.prepare(adPrdGond);
    // A short code that is not a number names no product.
    bool isNumber = code.size() >= kShortestBarcode;
    // A code shorter than seven characters must parse as a product code: "123" binds 123 and "12A"
    // binds -1. A longer code binds 0 as the product code and is matched as a barcode.
    const int productCode = code.size() < kShortestBarcode ? code.toInt(&isNumber) : 0;
    query.bindValue(QStringLiteral(":piCod"), isNumber ? productCode : -1);
    // Short codes bind "-" as the barcode.
    query.bindValue(QStringLiteral(":pBarras"), code.size() < kShortestBarcode ? QStringLiteral("-") : code);
    if (!query.exec()) {
        platform::showMessage(databaseFailureMessage(query), platform::MessageIcon::Error);
        return std::nullopt;
    }
    // Only the first matching row is used.
    if (!query.next()) {
        platform::showMessage(QStringLiteral("Produto Não Encontrado !"));
        return std::nullopt;
    }
    const QSqlRecord row = query.record();
    m_description->setText(text(row, "Descricao"));
    // PrecoReal picks the price from the promotion dates, both prices and the terminal's date.
    const double price = PrecoReal(row.value(QStringLiteral("Data Promocao")), row.value(QStringLiteral("data_promocao_final")),
                                   row.value(QStringLiteral("Preco Promocao")), row.value(QStringLiteral("Preco")),
                                   platform::terminalToday());
    // The product code goes last, as cell 4, which drawLabel uses to mark the label printed.
    return QStringList{text(row, "Codigo Barras"), text(row, "Descricao"), money(price), text(row, "Unidade"), text(row, "Codigo")};
}

void TfmGondola::btSeekClick()
{
    // The picker lists only products with chk_ativo 'T'.
    label_entry::pickProduct(m_context.dm, QStringLiteral("Produto  where chk_ativo='T' "), m_btSeek, m_edIni, this);
}

void TfmGondola::btPrdEntClick()
{
    QString error;
    const auto released = print_control::releasedLabels(m_context.dm, product_query::Filter::All, &error);
    if (!released) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    QList<QStringList> labels;
    // Released labels take the NovoPco column as their price, not PrecoReal.
    for (const QSqlRecord &row : *released)
        labels.append({text(row, "Codigo Barras"), text(row, "Descricao"), money(row.value(QStringLiteral("NovoPco")).toDouble()),
                       text(row, "Unidade"), text(row, "Codigo")});
    setLabels(labels);
}

void TfmGondola::btProdAlteradoClick()
{
    // The list and the buffer are cleared first. The dialog gets this screen as its
    // ChangedPricesTarget and fills m_changed through appendChangedPrice, and
    // changedPricesAppended then moves the buffer into the list.
    labelList()->clearLabels();
    m_changed.clear();
    TfrmFiltraProdutoPrecoAlterado dialog(m_context.dm, *this, this);
    dialog.exec();
}

void TfmGondola::appendChangedPrice(const QSqlRecord &product)
{
    m_changed.append({text(product, "CODIGO_BARRAS"), text(product, "DESCRICAO"), TfrmFiltraProdutoPrecoAlterado::priceText(product),
                      text(product, "FLG_UNIDADE_VENDA"), text(product, "COD_PROD")});
}

void TfmGondola::changedPricesAppended() { setLabels(m_changed); }

bool TfmGondola::drawLabel(QPainter &canvas, const QStringList &cells, const SheetLayout &layout, const SheetGeometry &geometry,
                           const PlacedLabel &label, QString *error)
{
    // A failed mark returns false, which stops printSheet with that message.
    drawGondolaLabel(canvas, cells, layout, geometry, label);
    // Marked before the next label is drawn: an interrupted job leaves what it drew marked.
    return print_control::markPrinted(m_context.dm, cells.value(4), error);
}

void TfmGondola::printed()
{
    platform::showMessage(QStringLiteral("Impressão Concluida!"));
    // The list is emptied once the job is done.
    labelList()->clearLabels();
}
