/*
 * Builds and drives the shared label entry dialog: a code field with its lookup button, the
 * product description, a quantity field and a store title above the label list, with print, clear
 * and exit buttons below. CodeQuantityFields turns events on the code and quantity fields into
 * signals. Leaving the code reads the product, and leaving the quantity appends that many rows
 * built by labelOf. The product read is kept in m_product between those two steps. Subclasses
 * decide what a label holds, whether a product is accepted and how the list is printed, using the
 * two print helpers here.
 */
#include "LabelEntryScreen.h"

#include "CodeQuantityFields.h"
#include "JobFilePrinter.h"
#include "LabelEntry.h"
#include "LabelListGrid.h"
#include "SerialLabelPrinter.h"
#include "core/ProductQuery.h"
#include "core/TDMSqls.h"
#include "core/TerminalSettings.h"
#include "platform/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

using label_entry::button;

LabelEntryScreen::LabelEntryScreen(const ScreenContext &context, const QString &labelKind, const QList<int> &shownWidths,
                                   int columnCount, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    // The screen is built before the settings are loaded. Only a missing settings file leaves
    // m_opened false; any other load result counts as opened.
    buildScreen(shownWidths, columnCount);
    m_opened = m_context.settings.IniVar(labelKind, m_context.dm) != TerminalSettings::LoadResult::MissingFile;
}

void LabelEntryScreen::buildScreen(const QList<int> &shownWidths, int columnCount)
{
    auto *products = new QGroupBox(QStringLiteral(" Produtos "), this);
    m_edIni = new QLineEdit(products);
    m_edIni->setObjectName(QStringLiteral("edIni"));
    // The validator allows up to 14 digits and nothing else; an empty field is allowed.
    m_edIni->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,14}")), m_edIni));
    m_btSeek = button(products, QStringLiteral("btSeek"), QStringLiteral("..."), QStringLiteral("Pesquisar produtos"));
    m_btSeek->setFixedWidth(32);
    connect(m_btSeek, &QPushButton::clicked, this, &LabelEntryScreen::btSeekClick);
    m_dbDescricao = new QLabel(products);
    m_dbDescricao->setObjectName(QStringLiteral("dbDescricao"));
    m_dbDescricao->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_dbDescricao->setMinimumWidth(320);
    m_edQtd = label_entry::quantityField(products);
    // With ClickFocus, Tab skips the quantity field. It gets the focus only by a click or by
    // setFocus.
    m_edQtd->setFocusPolicy(Qt::ClickFocus);
    m_edEmp = new QLineEdit(products);
    m_edEmp->setObjectName(QStringLiteral("edEmp"));

    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Código:"), products), 0, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(m_edIni);
    code->addWidget(m_btSeek);
    entry->addLayout(code, 0, 1);
    entry->addWidget(m_dbDescricao, 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("Quantidade"), products), 0, 3);
    entry->addWidget(m_edQtd, 0, 4);
    entry->addWidget(new QLabel(QStringLiteral("Título:"), products), 1, 0);
    entry->addWidget(m_edEmp, 1, 1, 1, 2);
    entry->setColumnStretch(2, 1);

    m_extras = new QHBoxLayout;
    m_list = new LabelListGrid(shownWidths, columnCount, products);
    m_list->setObjectName(QStringLiteral("sgEtiquetas"));
    // The minimum width is the sum of the shown column widths plus 24. For widths 60, 300 and 80
    // that gives 464.
    int width = 24;
    for (int w : shownWidths)
        width += w;
    m_list->setMinimumSize(width, 200);

    m_btImp = button(products, QStringLiteral("btImp"), QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"));
    // Print stays disabled until a label has been added.
    m_btImp->setEnabled(false);
    m_BitBtn1 = button(products, QStringLiteral("BitBtn1"), QStringLiteral("&Limpar"), QStringLiteral("Limpar"));
    m_btSai = button(products, QStringLiteral("btSai"), QStringLiteral("&Sair"), QStringLiteral("Sair"));
    connect(m_btImp, &QPushButton::clicked, this, &LabelEntryScreen::btImpClick);
    connect(m_BitBtn1, &QPushButton::clicked, this, &LabelEntryScreen::BitBtn1Click);
    connect(m_btSai, &QPushButton::clicked, this, &QDialog::reject);
    // This comes after the buttons because it takes m_btSai.
    m_fields = new CodeQuantityFields(m_edIni, m_edQtd, m_btSai, this);
    connect(m_fields, &CodeQuantityFields::codeReturnPressed, this, &LabelEntryScreen::codeEntered);
    connect(m_fields, &CodeQuantityFields::codeLeft, this, &LabelEntryScreen::edIniExit);
    connect(m_fields, &CodeQuantityFields::quantityEntered, this, &LabelEntryScreen::edQtdEnter);
    connect(m_fields, &CodeQuantityFields::quantityLeft, this, &LabelEntryScreen::edQtdExit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_list->createCounter(products));
    buttons->addStretch();
    for (QPushButton *b : {m_btImp, m_BitBtn1, m_btSai})
        buttons->addWidget(b);

    auto *productsLayout = new QVBoxLayout(products);
    productsLayout->addLayout(entry);
    productsLayout->addLayout(m_extras);
    productsLayout->addWidget(m_list, 1);
    productsLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(products);
}

QString LabelEntryScreen::storeName() const { return m_edEmp->text(); }

void LabelEntryScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show. The guard lets only the first show call activated, start the
    // code entry, empty the list and fill the title with the store's short name.
    if (m_shown)
        return;
    m_shown = true;
    activated();
    m_fields->startCode();
    m_list->clearLabels();
    m_edEmp->setText(m_context.dm.storeShortName());
}

qlonglong LabelEntryScreen::codeValue() const { return m_edIni->text().toLongLong(); }

void LabelEntryScreen::edIniExit()
{
    // An empty field or a zero code does nothing, so leaving the field empty runs no query.
    if (codeValue() <= 0)
        return;
    const QString typed = m_edIni->text();
    // The previous product and description are dropped first, so a failed lookup leaves no product
    // for the quantity step to append.
    m_product.reset();
    m_dbDescricao->clear();
    const auto rows = product_query::findProducts(m_context.dm, typed);
    // nullopt means the query itself failed. This is distinct from an empty result, which means no
    // product has that code.
    if (!rows) {
        platform::showMessage(QStringLiteral("Não foi possível consultar o produto \"%1\".").arg(typed),
                              platform::MessageIcon::Error);
        m_edIni->setFocus();
        return;
    }
    if (rows->isEmpty()) {
        platform::showMessage(QStringLiteral("Produto Não Encontrado !"));
        m_edIni->setFocus();
        return;
    }
    // When the code matches several products, only the first row is used.
    m_product = rows->first();
    m_dbDescricao->setText(m_product->value(QStringLiteral("DESCRICAO")).toString());
    // A refusal clears the code field, but the description stays shown.
    if (!productRead(*m_product, typed))
        refuseProduct();
}

void LabelEntryScreen::refuseProduct()
{
    m_product.reset();
    m_edIni->clear();
    m_edIni->setFocus();
}

void LabelEntryScreen::edQtdEnter()
{
    // Focus goes back to the code only while the quantity field really has focus and no code is
    // typed.
    if (m_edQtd->hasFocus() && codeValue() <= 0)
        m_edIni->setFocus();
}

void LabelEntryScreen::edQtdExit()
{
    // Nothing is appended without a code above 0, a product read and a quantity the list accepts.
    // appendLabels is not even called otherwise. Either way, the result goes to finishQuantity.
    const bool taken = codeValue() > 0 && m_product && m_list->appendLabels(labelOf(*m_product), m_edQtd->value());
    if (taken)
        m_btImp->setEnabled(true);
    m_fields->finishQuantity(taken);
}

void LabelEntryScreen::btSeekClick()
{
    label_entry::pickProduct(m_context.dm, QStringLiteral("Produto"), m_btSeek, m_edIni, this);
}

void LabelEntryScreen::BitBtn1Click()
{
    m_list->clearLabels();
    m_edIni->setFocus();
}

void LabelEntryScreen::btImpClick()
{
    // print() may close the dialog, since a serial port failure rejects it. A hidden dialog gets
    // no further changes.
    print();
    if (!isVisible())
        return;
    m_btImp->setEnabled(true);
    m_edIni->setFocus();
}

void LabelEntryScreen::printOnSerialPrinter(const PrinterJob &job)
{
    // The port name is read from the layout setting Porta. Stopped has already shown its own
    // failure, so only Printed is reported here, and PortFailed closes the dialog.
    switch (printOnSerialPort(job, m_context.settings.layout(QStringLiteral("Porta")), m_context.dm).outcome) {
    case PrintOutcome::Printed:
        platform::showMessage(QStringLiteral("Impressão Concluida !"));
        break;
    case PrintOutcome::PortFailed:
        reject();
        break;
    case PrintOutcome::Stopped:
        break;
    }
}

void LabelEntryScreen::printOnParallelPrinter(const PrinterJob &job)
{
    // The parallel path always uses LPT1 and passes no database, so printThroughJobFile marks
    // nothing. Its failures show their own messages, so only success is reported here.
    if (printThroughJobFile(job, m_context.settings.ExeDir, QStringLiteral("LPT1"), nullptr) == PrintOutcome::Printed)
        platform::showMessage(QStringLiteral("Impressão Concluida !"));
}
