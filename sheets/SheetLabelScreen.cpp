/*
 * Builds the dialog both sheet label screens share and runs its entry flow, with subclasses
 * supplying lookup, key filtering, drawing and the after-print step through the pure virtual
 * hooks. CodeQuantityFields drives entry. Leaving the code field looks the product up into
 * m_label. Leaving the quantity asks the list to append that row, after which m_label is emptied.
 * Printing takes the list's rows and places them with printSheet from the chosen layout, start
 * square and frame switch, and drawLabel draws each one. The first showing resets the picker, list
 * and fields; later showings leave them.
 */
#include "SheetLabelScreen.h"

#include "SheetPrintJob.h"
#include "labels/CodeQuantityFields.h"
#include "labels/LabelEntry.h"
#include "labels/LabelListGrid.h"
#include "labels/SheetLayoutPicker.h"
#include "platform/Messages.h"
#include "platform/TerminalPrinter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Empty or zero: no product named.
bool namesNoProduct(const QString &code)
{
    // An empty code skips the loop and counts as no product, as do "0" and "000"; "0012" names
    // one.
    for (const QChar c : code) {
        if (c != u'0')
            return false;
    }
    return true;
}

} // namespace

using label_entry::button;

SheetLabelScreen::SheetLabelScreen(const ScreenContext &context, const QString &objectName, const QString &caption,
                                   const QList<int> &columnWidths, const QString &deleteQuestion, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    auto *products = new QGroupBox(QStringLiteral(" Produtos "), this);
    // The field starts at "0", which names no product.
    m_edIni = new QLineEdit(QStringLiteral("0"), products);
    m_edIni->setObjectName(QStringLiteral("edIni"));
    m_btSeek = button(products, QStringLiteral("btSeek"), QStringLiteral("..."), QStringLiteral("Pesquisar produtos"));
    m_btSeek->setFixedWidth(32);
    m_btSeek->setFocusPolicy(Qt::ClickFocus);
    m_description = new QLineEdit(products);
    m_description->setObjectName(QStringLiteral("DBEdit1"));
    m_description->setReadOnly(true);
    m_description->setFocusPolicy(Qt::NoFocus);
    m_description->setStyleSheet(QStringLiteral("color: red; background: #c0c0c0; font-weight: bold;"));
    m_description->setMinimumWidth(320);
    m_edQtd = label_entry::quantityField(products);

    m_entry = new QGridLayout;
    m_entry->addWidget(new QLabel(QStringLiteral("Código"), products), 0, 0);
    m_entry->addWidget(new QLabel(QStringLiteral("Descrição"), products), 0, 1);
    m_entry->addWidget(new QLabel(QStringLiteral("Quantidade"), products), 0, 2);
    auto *code = new QHBoxLayout;
    code->addWidget(m_edIni);
    code->addWidget(m_btSeek);
    m_entry->addLayout(code, 1, 0);
    m_entry->addWidget(m_description, 1, 1);
    m_entry->addWidget(m_edQtd, 1, 2);
    m_entry->setColumnStretch(1, 1);

    // The grid gets as many columns as widths.
    m_list = new LabelListGrid(columnWidths, int(columnWidths.size()), products);
    m_list->setObjectName(QStringLiteral("sgProd"));
    m_list->setDeleteQuestion(deleteQuestion);
    m_list->setMinimumSize(640, 220);
    m_lbQtd = new QLabel(QStringLiteral("0"), products);
    m_lbQtd->setObjectName(QStringLiteral("lbQtd"));
    // The counter shows the count the list reports each time it changes.
    connect(m_list, &LabelListGrid::labelCountChanged, this, [this](int count) { m_lbQtd->setNum(count); });

    m_picker = new SheetLayoutPicker(context.dm, this, m_list, m_edIni);
    m_cbBox = new QCheckBox(QStringLiteral("Imprimir &Borda"), products);
    m_cbBox->setObjectName(QStringLiteral("cbBox"));
    // A half-used sheet: the first label goes to this square, the ones before stay blank.
    m_edEtqInicial = new QSpinBox(products);
    m_edEtqInicial->setObjectName(QStringLiteral("edEtqInicial"));
    m_edEtqInicial->setRange(1, 9999);
    m_edEtqInicial->setValue(1);

    auto *sheet = new QHBoxLayout;
    sheet->addWidget(new QLabel(QStringLiteral("Etiqueta:"), products));
    sheet->addWidget(m_picker->button(), 1);
    sheet->addWidget(m_cbBox);
    sheet->addWidget(new QLabel(QStringLiteral("Iniciar na etiqueta"), products));
    sheet->addWidget(m_edEtqInicial);

    m_btImp = button(products, QStringLiteral("btImp"), QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"));
    // Print stays off until a quantity or an import adds labels.
    m_btImp->setEnabled(false);
    m_BitBtn1 = button(products, QStringLiteral("BitBtn1"), QStringLiteral("&Limpar"));
    m_btSai = button(products, QStringLiteral("btSai"), QStringLiteral("&Sair"), QStringLiteral("Sair"));
    connect(m_btImp, &QPushButton::clicked, this, &SheetLabelScreen::btImpClick);
    connect(m_BitBtn1, &QPushButton::clicked, this, &SheetLabelScreen::BitBtn1Click);
    connect(m_btSai, &QPushButton::clicked, this, &QDialog::reject);
    // The filter reaches the pure virtual acceptsCharacter only when a key is typed, after the
    // subclass is built. A virtual call made from this constructor would not reach the override.
    m_fields = new CodeQuantityFields(m_edIni, m_edQtd, m_btSai, this, [this](QChar typed) { return acceptsCharacter(typed); });
    connect(m_fields, &CodeQuantityFields::codeReturnPressed, this, &SheetLabelScreen::codeFieldEnter);
    connect(m_fields, &CodeQuantityFields::codeLeft, this, &SheetLabelScreen::edIniExit);
    connect(m_fields, &CodeQuantityFields::quantityEntered, this, &SheetLabelScreen::edQtdEnter);
    connect(m_fields, &CodeQuantityFields::quantityLeft, this, &SheetLabelScreen::edQtdExit);

    auto *counter = new QHBoxLayout;
    counter->addWidget(m_lbQtd);
    counter->addWidget(new QLabel(QStringLiteral("Etiquetas"), products));
    counter->addStretch();
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    for (QPushButton *b : {m_btImp, m_BitBtn1, m_btSai})
        m_buttons->addWidget(b);

    auto *productsLayout = new QVBoxLayout(products);
    productsLayout->addLayout(m_entry);
    productsLayout->addWidget(m_list, 1);
    productsLayout->addLayout(counter);
    productsLayout->addLayout(sheet);
    productsLayout->addLayout(m_buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(products);

    platform::TerminalPrinter::instance().widenPenForLabels();
}

void SheetLabelScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Message boxes closing show the screen again: the list must survive them.
    if (m_shown)
        return;
    // This flag is set before FormShow, so a show event raised during it does not run it again.
    m_shown = true;
    FormShow();
}

void SheetLabelScreen::FormShow()
{
    // The default layout is taken before the list is emptied and the code field started.
    m_picker->takeDefault();
    m_list->clearLabels();
    m_fields->startCode();
}

void SheetLabelScreen::setLabels(const QList<QStringList> &labels)
{
    m_list->clearLabels();
    // Rows go in one by one through appendLabel, in the given order.
    for (const QStringList &cells : labels)
        m_list->appendLabel(cells);
    m_btImp->setEnabled(true);
    m_edIni->setFocus();
}

void SheetLabelScreen::edIniExit()
{
    const QString code = m_edIni->text();
    // A zero or empty code leaves the previous lookup and description as they are.
    if (namesNoProduct(code))
        return;
    // Both are emptied before the lookup, so a nullopt from findLabel leaves neither the old row
    // nor the old description.
    m_label.reset();
    m_description->clear();
    m_label = findLabel(code);
    // Focus stays on the code after a failed lookup.
    if (!m_label)
        m_edIni->setFocus();
}

void SheetLabelScreen::edQtdEnter()
{
    // Enter in the quantity with the code still "0" sends focus back to the code.
    if (m_edQtd->hasFocus() && m_edIni->text() == QStringLiteral("0"))
        m_edIni->setFocus();
}

void SheetLabelScreen::edQtdExit()
{
    // After "not found" no label can be added from the previous product; the list refuses
    // a quantity it does not take (0, or more labels than any shelf needs).
    const bool taken = !namesNoProduct(m_edIni->text()) && m_label && m_list->appendLabels(*m_label, m_edQtd->value());
    if (taken) {
        m_btImp->setEnabled(true);
        // The row is emptied once added, so leaving the quantity again cannot add it a second time
        // without a new lookup.
        m_label.reset();
    }
    m_fields->finishQuantity(taken);
}

void SheetLabelScreen::BitBtn1Click()
{
    // The print button keeps its state.
    m_list->clearLabels();
    m_edIni->setFocus();
}

void SheetLabelScreen::btImpClick()
{
    const QList<QStringList> labels = m_list->labels();
    const SheetLayout layout = m_picker->chosen();
    // The job holds the layout, the label count, the first square and the frame switch.
    const SheetJob job{layout, int(labels.size()), m_edEtqInicial->value(), m_cbBox->isChecked()};
    QString error;
    const bool completed = printSheet(
        job,
        [&](QPainter &canvas, const SheetGeometry &geometry, const PlacedLabel &label, QString *labelError) {
            // label.index picks the row from the rows taken at the click. The lambda refers to
            // these locals, so printSheet may use it only during the call.
            return drawLabel(canvas, labels.at(label.index), layout, geometry, label, labelError);
        },
        &error);
    if (!completed) {
        platform::showMessage(error, platform::MessageIcon::Error);
        m_edIni->setFocus();
        return;
    }
    // Only a job that ran to its end reaches printed().
    printed();
    m_btImp->setEnabled(true);
    m_edIni->setFocus();
}
