/*
 * A gondola label screen. A typed or scanned code is looked up through product_query with a
 * promotion filter, and each entered quantity adds that product's labels to the list grid. The
 * list can also be filled from released price changes or from the changed-price filter dialog. The
 * constructor loads the GONDOLA settings and purges the print control rows; m_opened is set only
 * when these steps, and for the Elgin model the driver connection, succeed. On the first show
 * FormShow picks the filter and driver panels, then FormActivate resets the entry. printLabels
 * sends the list to one output per printer model, four of which mark each product printed through
 * marking().
 */
#include "TfmGondolaAlegro.h"

#include "DplOutput.h"
#include "Epl2Output.h"
#include "JobFilePrinter.h"
#include "ArgoxOutput.h"
#include "BematechOutput.h"
#include "CodeQuantityFields.h"
#include "ElginOutput.h"
#include "ZplGondolaOutput.h"
#include "DriverPanels.h"
#include "LabelEntry.h"
#include "LabelLayout.h"
#include "LabelListGrid.h"
#include "PrintControl.h"
#include "PrinterModels.h"
#include "SerialLabelPrinter.h"
#include "ShelfPrice.h"
#include "core/TDMSqls.h"
#include "core/TerminalSettings.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/PortResolver.h"
#include "platform/RegionalSettings.h"
#include "platform/TerminalPrinter.h"
#include "platform/ElginLabelControl.h"
#include "platform/PplaLabelPrinter.h"
#include "platform/TsplLabelPrinter.h"
#include "platform/ZplLabelPrinter.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The settings section that IniVar loads for this screen.
const QString kKind = QStringLiteral("GONDOLA");
// A longer code in the code field came from a barcode reader.
constexpr int kLongestTypedCode = 6;

QString text(const QSqlRecord &row, const char *column) { return row.value(QLatin1String(column)).toString(); }

QString money(const QVariant &value) { return platform::RegionalSettings::current().formatMoney(value.toDouble()); }

// Blue bold captions at least 320 pixels wide, used for the product's description and rotulo.
QLabel *productCaption(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    label->setMinimumWidth(320);
    return label;
}

} // namespace

using label_entry::button;

TfmGondolaAlegro::TfmGondolaAlegro(const ScreenContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfmGondolaAlegro"));
    setWindowTitle(QStringLiteral("Etiquetas de Gôndolas"));
    buildScreen();

    // A missing settings file stops the constructor at once, leaving m_opened false; any other
    // load result goes on.
    if (m_context.settings.IniVar(kKind, m_context.dm) == TerminalSettings::LoadResult::MissingFile)
        return;
    platform::TerminalPrinter::instance().widenPenForLabels();
    QString error;
    // A failed purge shows the database text and leaves the screen unopened.
    if (!print_control::purge(m_context.dm, &error)) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    // The Elgin driver is connected while the screen opens; without it the screen does not open.
    if (m_context.settings.Modelo == printer_model::ElginL42) {
        // m_elgin is created only for the Elgin model, and printElgin is the only user of it.
        m_elgin = std::make_unique<platform::ElginLabelControl>();
        error = connectElginDriver(*m_elgin, m_context.settings.layout(QStringLiteral("Driver_Name")));
        if (!error.isEmpty()) {
            platform::showMessage(error, platform::MessageIcon::Error);
            return;
        }
    }
    m_opened = true;
}

void TfmGondolaAlegro::buildScreen()
{
    auto *products = new QGroupBox(QStringLiteral(" Produtos "), this);
    m_edIni = new QLineEdit(products);
    m_edIni->setObjectName(QStringLiteral("edIni"));
    m_btSeek = button(products, QStringLiteral("btSeek"), QStringLiteral("..."), QStringLiteral("Pesquisar produtos"));
    m_btSeek->setFixedWidth(32);
    m_dbDescricao = productCaption(products, QStringLiteral("dbDescricao"));
    m_dbRotulo = productCaption(products, QStringLiteral("dbRotulo"));
    m_edQtd = label_entry::quantityField(products);
    m_edEmp = new QLineEdit(products);
    m_edEmp->setObjectName(QStringLiteral("edEmp"));
    m_ckExibeDescPreco = new QCheckBox(QStringLiteral("Valor total por unidade de medida"), products);
    m_ckExibeDescPreco->setObjectName(QStringLiteral("ckExibeDescPreco"));
    // Checked by default; its state goes into every print as GondolaPrint's fourth field.
    m_ckExibeDescPreco->setChecked(true);

    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Código"), products), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Descrição"), products), 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("Quantidade"), products), 0, 3);
    auto *code = new QHBoxLayout;
    code->addWidget(m_edIni);
    code->addWidget(m_btSeek);
    entry->addLayout(code, 1, 0, 1, 2);
    entry->addWidget(m_dbDescricao, 1, 2);
    entry->addWidget(m_edQtd, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("Rotulo"), products), 2, 2);
    entry->addWidget(m_dbRotulo, 3, 2);
    entry->addWidget(new QLabel(QStringLiteral("Título:"), products), 4, 0);
    entry->addWidget(m_edEmp, 4, 1, 1, 2);
    entry->addWidget(m_ckExibeDescPreco, 4, 3);
    entry->setColumnStretch(2, 1);

    // labelOf fills eight fields per label. The released-label and changed-price lists fill seven,
    // with the supplier reference left blank.
    m_list = new LabelListGrid({89, 280, 66, 26, 64, 64, 64, 64, 64}, 9, products);
    m_list->setObjectName(QStringLiteral("sgEtiquetas"));
    m_list->setMinimumSize(800, 220);

    m_btProdAlterado = button(products, QStringLiteral("btProdAlterado"), QStringLiteral("Produtos Alterados"));
    m_btPrdEnt = button(products, QStringLiteral("btPrdEnt"), QStringLiteral("Etiquetas Liberadas"));
    m_btImp = button(products, QStringLiteral("btImp"), QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"));
    // Print starts disabled and is enabled whenever labels are added. F3 prints even while the
    // button is disabled.
    m_btImp->setEnabled(false);
    m_BitBtn1 = button(products, QStringLiteral("BitBtn1"), QStringLiteral("&Limpar"));
    m_btSai = button(products, QStringLiteral("btSai"), QStringLiteral("&Sair"), QStringLiteral("Sair"));
    connect(m_btSeek, &QPushButton::clicked, this, &TfmGondolaAlegro::btSeekClick);
    connect(m_btProdAlterado, &QPushButton::clicked, this, &TfmGondolaAlegro::btProdAlteradoClick);
    connect(m_btPrdEnt, &QPushButton::clicked, this, &TfmGondolaAlegro::btPrdEntClick);
    connect(m_btImp, &QPushButton::clicked, this, &TfmGondolaAlegro::btImpClick);
    connect(m_BitBtn1, &QPushButton::clicked, this, &TfmGondolaAlegro::BitBtn1Click);
    connect(m_btSai, &QPushButton::clicked, this, &QDialog::reject);
    // CodeQuantityFields runs the code-then-quantity flow and uses isGondolaCodeCharacter to
    // decide which characters the code field takes. Its four signals feed the edIni and edQtd
    // handlers.
    m_fields = new CodeQuantityFields(m_edIni, m_edQtd, m_btSai, this, label_entry::isGondolaCodeCharacter);
    connect(m_fields, &CodeQuantityFields::codeReturnPressed, this, &TfmGondolaAlegro::edIniEnter);
    connect(m_fields, &CodeQuantityFields::codeLeft, this, &TfmGondolaAlegro::edIniExit);
    connect(m_fields, &CodeQuantityFields::quantityEntered, this, &TfmGondolaAlegro::edQtdEnter);
    connect(m_fields, &CodeQuantityFields::quantityLeft, this, &TfmGondolaAlegro::edQtdExit);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_btProdAlterado, m_btPrdEnt, m_btImp, m_BitBtn1, m_btSai})
        buttons->addWidget(b);

    auto *productsLayout = new QVBoxLayout(products);
    productsLayout->addLayout(entry);
    productsLayout->addWidget(m_list, 1);
    productsLayout->addWidget(m_list->createCounter(products));
    productsLayout->addLayout(buttons);

    // Both panels get the path of Consulta.INI in the executable's directory.
    const QString iniPath = QDir(m_context.settings.ExeDir).filePath(QStringLiteral("Consulta.INI"));
    m_zebraPanel = new ZebraUsbPortPanel(iniPath, this);
    m_elginPanel = new ElginPrinterPanel(iniPath, this);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->showMessage(QStringLiteral("        [F3 - Impressão por 100 gramas]"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(products, 1);
    layout->addWidget(m_zebraPanel);
    layout->addWidget(m_elginPanel);
    layout->addWidget(status);

    // F3 anywhere on the screen, also with the print button disabled.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] { printLabels(true); });
}

void TfmGondolaAlegro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow and FormActivate run only on the first show, so a later show keeps the list and the
    // filter.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
    FormActivate();
}

void TfmGondolaAlegro::FormShow()
{
    // Only the exact text SIM selects All; "sim" or a blank setting keeps promoted products out.
    const TerminalSettings &settings = m_context.settings;
    // Products in promotion stay off gondola labels unless configured otherwise, on this
    // screen only.
    m_filter = settings.ProdutoPromocaoGondola == QStringLiteral("SIM") ? product_query::Filter::All
                                                                        : product_query::Filter::NotInPromotion;
    const QString driverName = settings.layout(QStringLiteral("Driver_Name"));
    // The Zebra port panel appears only for the ZD220 USB model with no driver name configured.
    if (settings.Modelo == printer_model::ZebraZd220Usb && driverName.isEmpty())
        m_zebraPanel->show();
    if (settings.Modelo == printer_model::ElginL42) {
        m_elginPanel->fillPrinters(QPrinterInfo::availablePrinterNames());
        // The Elgin panel appears when the configured driver name is not among the installed
        // printers.
        if (!m_elginPanel->hasPrinter(driverName))
            m_elginPanel->show();
    }
}

void TfmGondolaAlegro::FormActivate()
{
    m_zebraPanel->fillPorts(platform::usbPrinterPorts(), platform::rawPrinterPorts());
    // The serial printer's port is tried whatever the model; the DPL output reports it.
    m_port.open(m_context.settings.layout(QStringLiteral("Porta")));
    m_port.close();
    // Restarts entry in the code field, empties the list, sets the title to the store's short name
    // and refreshes the released-labels button.
    m_fields->startCode();
    m_list->clearLabels();
    m_edEmp->setText(m_context.dm.storeShortName());
    refreshReleasedLabelsButton();
}

void TfmGondolaAlegro::refreshReleasedLabelsButton()
{
    QString error;
    // When the query fails, the button keeps its earlier state and tooltip.
    const auto released = print_control::releasedLabels(m_context.dm, m_filter, &error);
    if (!released) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    m_btPrdEnt->setEnabled(!released->isEmpty());
    // For example, 12 released products give the tooltip "Existem 12 produtos com os preços
    // alterados.".
    m_btPrdEnt->setToolTip(released->isEmpty()
                               ? QStringLiteral("Gerar etiquetas dos produtos com preços para alterar.")
                               : QStringLiteral("Existem %1 produtos com os preços alterados.\nClique para gerar as etiquetas.")
                                     .arg(released->size()));
}

void TfmGondolaAlegro::edIniEnter()
{
    // "0" sends the focus to the search button. An empty code goes to Print when labels are
    // waiting. Anything else, including an empty code with Print disabled, presets quantity 1 and
    // moves to the quantity field.
    const QString code = m_edIni->text();
    if (code == QStringLiteral("0")) {
        m_btSeek->setFocus();
    } else if (code.isEmpty() && m_btImp->isEnabled()) {
        m_btImp->setFocus();
    } else {
        m_edQtd->setValue(1);
        m_edQtd->setFocus();
    }
}

void TfmGondolaAlegro::edIniExit()
{
    const QString code = m_edIni->text();
    // Empty and "0" skip the lookup and leave m_product as it was; edQtdExit refuses both codes
    // anyway.
    if (code.isEmpty() || code == QStringLiteral("0"))
        return;
    // Cleared before the lookup, so a failed or empty lookup leaves no product for edQtdExit to
    // use.
    showProduct(std::nullopt);
    const auto rows = product_query::findProducts(m_context.dm, code, m_filter);
    if (!rows) {
        platform::showMessage(QStringLiteral("Não foi possível consultar o produto \"%1\".").arg(code),
                              platform::MessageIcon::Error);
        m_edIni->setFocus();
        return;
    }
    if (rows->isEmpty()) {
        QString message = QStringLiteral("Produto Não Encontrado ! ");
        if (m_filter == product_query::Filter::NotInPromotion)
            message += QStringLiteral("\nVerifique se o produto está em promoção.");
        platform::showMessage(message);
        m_edIni->setFocus();
        return;
    }
    // Only the first matching row is used. A code longer than six characters, such as a scanned
    // 13-digit EAN, then confirms the quantity field at once; a code typed by hand waits for the
    // user.
    showProduct(rows->first());
    // A scanned barcode: the quantity field takes its preset 1 at once.
    if (code.size() > kLongestTypedCode)
        label_entry::simulateEnter();
}

void TfmGondolaAlegro::edQtdEnter()
{
    // Acts only while the quantity field has the focus. A "0" code sends the focus back to the
    // code field.
    if (!m_edQtd->hasFocus())
        return;
    if (m_edIni->text() == QStringLiteral("0"))
        m_edIni->setFocus();
}

void TfmGondolaAlegro::edQtdExit()
{
    const QString code = m_edIni->text();
    // A label is taken only for a real code, a found product and a successful appendLabels.
    // Short-circuiting skips appendLabels otherwise, and finishQuantity learns whether anything
    // was taken.
    const bool taken = !code.isEmpty() && code != QStringLiteral("0") && m_product
                    && m_list->appendLabels(labelOf(*m_product), m_edQtd->value());
    if (taken)
        m_btImp->setEnabled(true);
    m_fields->finishQuantity(taken);
}

void TfmGondolaAlegro::showProduct(const std::optional<QSqlRecord> &product)
{
    m_product = product;
    m_dbDescricao->setText(product ? text(*product, "DESCRICAO") : QString());
    m_dbRotulo->setText(product ? text(*product, "ROTULO") : QString());
}

QStringList TfmGondolaAlegro::labelOf(const QSqlRecord &product) const
{
    // A blank or whitespace-only ROTULO falls back to DESCRICAO.
    const QString rotulo = text(product, "ROTULO");
    // The price is the shelf price for the terminal's current date. The last field carries
    // promotion text only when that price is a promotion, built from the TextoPromocao setting and
    // DATA_PROM_FINAL.
    const ShelfPrice price = shelfPrice(product, platform::terminalToday());
    return {text(product, "CODIGO_BARRAS"),
            rotulo.trimmed().isEmpty() ? text(product, "DESCRICAO") : rotulo,
            platform::RegionalSettings::current().formatMoney(price.price),
            text(product, "FLG_UNIDADE_VENDA"),
            text(product, "REFERENCIA_FORN"),
            text(product, "COD_PROD"),
            text(product, "PCO"),
            price.inPromotion ? promotionText(m_context.settings.layout(QStringLiteral("TextoPromocao")),
                                              product.value(QStringLiteral("DATA_PROM_FINAL")))
                              : QString()};
}

void TfmGondolaAlegro::btSeekClick()
{
    // The appended where clause limits the search to active products.
    label_entry::pickProduct(m_context.dm, QStringLiteral("Produto  where chk_ativo='T' "), m_btSeek, m_edIni, this);
}

void TfmGondolaAlegro::btPrdEntClick()
{
    // The list is cleared before the query, so a failure leaves it empty.
    m_list->clearLabels();
    QString error;
    const auto released = print_control::releasedLabels(m_context.dm, m_filter, &error);
    if (!released) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    for (const QSqlRecord &row : *released) {
        // Released rows have their own column names, with NovoPco as the price, and no supplier
        // reference.
        m_list->appendLabel({text(row, "Codigo Barras"), text(row, "Descricao"), money(row.value(QStringLiteral("NovoPco"))),
                             text(row, "Unidade"), QString(), text(row, "Codigo"), text(row, "PCO")});
    }
    // Print is enabled even when no product was released.
    m_btImp->setEnabled(true);
}

void TfmGondolaAlegro::btProdAlteradoClick()
{
    m_list->clearLabels();
    // The list is emptied before the modal dialog runs, and the dialog is given this screen.
    TfrmFiltraProdutoPrecoAlterado dialog(m_context.dm, *this, this);
    dialog.exec();
}

void TfmGondolaAlegro::appendChangedPrice(const QSqlRecord &product)
{
    // The price text comes from the dialog class's priceText, not from shelfPrice.
    m_list->appendLabel({text(product, "CODIGO_BARRAS"), text(product, "DESCRICAO"),
                         TfrmFiltraProdutoPrecoAlterado::priceText(product), text(product, "FLG_UNIDADE_VENDA"), QString(),
                         text(product, "COD_PROD"), text(product, "PCO")});
}

void TfmGondolaAlegro::changedPricesAppended() { m_btImp->setEnabled(true); }

void TfmGondolaAlegro::BitBtn1Click()
{
    m_list->clearLabels();
    m_edIni->setFocus();
}

void TfmGondolaAlegro::btImpClick() { printLabels(false); }

void TfmGondolaAlegro::printLabels(bool per100g)
{
    const QString &model = m_context.settings.Modelo;
    // per100g is true only for F3.
    const GondolaPrint print{m_list->labels(), per100g, m_edEmp->text(), m_ckExibeDescPreco->isChecked()};
    // An unknown model prints nothing but still reaches the focus handling below.
    if (printer_model::isDpl(model))
        printDpl(print);
    else if (model == printer_model::ZebraTlp2844)
        printEpl2(print);
    else if (model == printer_model::ZebraZd220Usb)
        printZpl(print);
    else if (model == printer_model::ElginL42)
        printElgin(print);
    else if (model == printer_model::BematechLb1000)
        printBematech(print);
    else if (model == printer_model::ArgoxOs214Plus)
        printArgox(print);
    // A print that closed the dialog, such as a DPL port failure, ends here so nothing is
    // refocused on a hidden screen.
    if (!isVisible())
        return;
    // Print is enabled again even after a successful print has cleared the list.
    m_btImp->setEnabled(true);
    m_edIni->setFocus();
}

void TfmGondolaAlegro::printDpl(const GondolaPrint &print)
{
    const QString porta = m_context.settings.layout(QStringLiteral("Porta"));
    // A blank Porta prints nothing and shows no message.
    if (porta.trimmed().isEmpty())
        return;
    const PrintResult result = printOnSerialPort(dplGondolaLabels(print, labelLayout(m_context.settings)), porta, m_context.dm);
    switch (result.outcome) {
    case PrintOutcome::Printed:
        platform::showMessage(QStringLiteral("Impressão Concluida !"));
        BitBtn1Click();
        break;
    case PrintOutcome::PortFailed:
        // The port could not be opened: after printOnSerialPort's message, reject closes the
        // screen.
        reject();
        break;
    case PrintOutcome::Stopped:
        // The labels marked printed leave the list; the rest stay, as they stay pending.
        m_list->removeFirstLabels(result.productsMarked);
        break;
    }
}

void TfmGondolaAlegro::printEpl2(const GondolaPrint &print)
{
    const LabelLayout layout = labelLayout(m_context.settings);
    // Only Printed shows the message and clears the list; any other outcome keeps the list without
    // a message here.
    if (printThroughJobFile(epl2GondolaLabels(print, layout), m_context.settings.ExeDir, epl2GondolaPort(layout), &m_context.dm)
        == PrintOutcome::Printed) {
        platform::showMessage(QStringLiteral("Impressão Concluida !"));
        BitBtn1Click();
    }
}

MarkPrinted TfmGondolaAlegro::marking()
{
    // Marks one product through print_control with the screen's data module. It captures this, so
    // it must not outlive the screen.
    return [this](const QString &product, QString *error) { return print_control::markPrinted(m_context.dm, product, error); };
}

// Completion as most outputs end: the message, then the list cleared. A failure keeps the list.
void TfmGondolaAlegro::finishPrint(const QString &error, bool clearsList)
{
    // An error always wins: it is shown and the list is kept, whatever clearsList says.
    if (!error.isEmpty()) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    // With clearsList false, as for ZPL and Argox, a success shows no message and keeps the list.
    if (clearsList) {
        platform::showMessage(QStringLiteral("Impressão Concluida !"));
        BitBtn1Click();
    }
}

void TfmGondolaAlegro::printZpl(const GondolaPrint &print)
{
    platform::ZplLabelPrinter printer;
    // The printer object exists only for this call.
    finishPrint(printZd220GondolaLabels(printer, print, labelLayout(m_context.settings), marking()), false);
}

void TfmGondolaAlegro::printElgin(const GondolaPrint &print)
{
    finishPrint(printElginGondolaLabels(*m_elgin, print, labelLayout(m_context.settings), marking()), true);
}

void TfmGondolaAlegro::printBematech(const GondolaPrint &print)
{
    platform::TsplLabelPrinter library;
    finishPrint(printBematechGondolaLabels(library, print, labelLayout(m_context.settings), marking()), true);
}

void TfmGondolaAlegro::printArgox(const GondolaPrint &print)
{
    platform::PplaLabelPrinter library;
    finishPrint(printArgoxGondolaLabels(library, print, labelLayout(m_context.settings), marking()), false);
}
