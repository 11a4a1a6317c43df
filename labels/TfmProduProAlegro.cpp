/*
 * Builds the own-production label screen on top of LabelEntryScreen, which calls the overridden
 * hooks. Four observation fields start with the layout settings Obs1 to Obs4, and a read-only note
 * shows a recipe's label text. activated opens the serial port named by the Porta setting.
 * productRead rewrites the first three observations, and labelOf turns the product and the
 * observations into a nine-entry row ending with the product code, which printDpl reads back at
 * kCodeColumn. print picks the DPL output or the Zebra TLP2844 output from the configured model.
 * Enter walks the observation lines and then the quantity.
 */
#include "TfmProduProAlegro.h"

#include "DplOutput.h"
#include "Epl2Output.h"
#include "LabelEntry.h"
#include "LabelLayout.h"
#include "LabelListGrid.h"
#include "PrinterModels.h"
#include "core/SqlStatement.h"
#include "core/TDMSqls.h"
#include "core/TerminalSettings.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTextEdit>

namespace {

// The same query text is given as both of the statement's texts, so the server and SQLite
// connections run it unchanged.
const QString kRecipeText = QStringLiteral("SELECT COD_PROD, OBS_ETIQUETA FROM Receita WHERE COD_PROD=:CodRec");
const SqlStatement adReceita{QStringLiteral("adReceita"), DbConnection::Server, kRecipeText, kRecipeText};

// The product code travels hidden in the last column.
constexpr int kCodeColumn = 8;

} // namespace

TfmProduProAlegro::TfmProduProAlegro(const ScreenContext &context, QWidget *parent)
    : LabelEntryScreen(context, QStringLiteral("PRODUCAO"), {89, 229, 66, 31, 132, 145, 136, 135}, 9, parent)
{
    setObjectName(QStringLiteral("TfmProduProAlegro"));
    setWindowTitle(QStringLiteral("Etiquetas de Produção Própria"));

    // Each field gets this screen as its event filter, so eventFilter can move the focus on Enter.
    auto *observations = new QGroupBox(QStringLiteral("Observação"), this);
    auto *form = new QFormLayout(observations);
    const QStringList captions{QStringLiteral("Primeira"), QStringLiteral("Segunda"), QStringLiteral("Terceira"),
                               QStringLiteral("Quarta")};
    for (int i = 0; i < captions.size(); ++i) {
        // Setting keys count from one: the field at index 0 starts with the Obs1 setting.
        auto *field = new QLineEdit(context.settings.layout(QStringLiteral("Obs%1").arg(i + 1)), observations);
        field->setObjectName(QStringLiteral("edObs%1").arg(i + 1));
        field->installEventFilter(this);
        form->addRow(captions.at(i), field);
        m_edObs.append(field);
    }
    m_dbObs = new QTextEdit(this);
    m_dbObs->setObjectName(QStringLiteral("dbObs"));
    m_dbObs->setReadOnly(true);
    extrasLayout()->addWidget(observations, 1);
    extrasLayout()->addWidget(m_dbObs, 1);
    // Tab from the code field goes straight to the first observation line.
    setTabOrder(edIni(), m_edObs.first());
}

void TfmProduProAlegro::activated()
{
    // Tried whatever the model and kept open; the DPL output reports a port that failed.
    m_port.open(context().settings.layout(QStringLiteral("Porta")));
}

void TfmProduProAlegro::codeEntered()
{
    // With no code typed, focus jumps to the print button, looked up by its object name btImp;
    // otherwise the observations are filled in next.
    if (edIni()->text().trimmed().isEmpty())
        findChild<QWidget *>(QStringLiteral("btImp"))->setFocus();
    else
        m_edObs.first()->setFocus();
}

bool TfmProduProAlegro::eventFilter(QObject *watched, QEvent *event)
{
    // Objects other than the observation fields cast to null or are not in the list, so index is
    // -1 and they go straight to the base filter.
    const auto index = m_edObs.indexOf(qobject_cast<QLineEdit *>(watched));
    if (index >= 0) {
        const bool last = index == m_edObs.size() - 1;
        if (event->type() == QEvent::KeyPress && label_entry::isEnter(static_cast<QKeyEvent *>(event))) {
            // Enter on the first three lines moves to the next line, and on the last line to the
            // quantity. The key is consumed so it does nothing else.
            last ? static_cast<QWidget *>(edQtd())->setFocus() : m_edObs.at(index + 1)->setFocus();
            return true;
        }
        // The quantity is skipped by Tab, but leaving the last line goes there.
        if (last && event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason)
            QMetaObject::invokeMethod(edQtd(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return LabelEntryScreen::eventFilter(watched, event);
}

bool TfmProduProAlegro::productRead(const QSqlRecord &product, const QString &typed)
{
    // A scanned code: the field that has the focus takes its Enter at once.
    if (typed.size() > 6)
        label_entry::simulateEnter();
    // Sold-by unit of the product, used both on the first line and to choose the second.
    const QString unit = product.value(QStringLiteral("FLG_UNIDADE_VENDA")).toString();
    const auto &settings = context().settings;
    const double price = product.value(QStringLiteral("PrecoReal")).toDouble();
    // The first line is Obs1, the unit, ".: " and the price with two decimals right-justified to 8
    // characters. With a comma separator, 12.5 gives "   12,50".
    m_edObs.at(0)->setText(settings.layout(QStringLiteral("Obs1")) + unit + QStringLiteral(".: ")
                           + platform::RegionalSettings::current().formatFixed(price, 2).rightJustified(8));
    // A product sold by UN gets "UNIDADES 1"; any other unit clears the second line.
    m_edObs.at(1)->setText(unit == QStringLiteral("UN") ? QStringLiteral("UNIDADES 1") : QString());
    const QString obs3 = settings.layout(QStringLiteral("Obs3"));
    // With Obs3 blank, the third line keeps whatever it holds. The fourth line is never rewritten
    // here.
    if (!obs3.isEmpty())
        m_edObs.at(2)->setText(obs3 + QLatin1Char(' ')
                               + platform::RegionalSettings::current().formatDate(platform::terminalToday()));
    // The product is always accepted.
    return true;
}

QStringList TfmProduProAlegro::labelOf(const QSqlRecord &product) const
{
    // Column order is barcode, description, price as money, unit, the four observation texts as
    // typed, and product code last.
    QStringList row{product.value(QStringLiteral("CODIGO_BARRAS")).toString(),
                    product.value(QStringLiteral("DESCRICAO")).toString(),
                    platform::RegionalSettings::current().formatMoney(product.value(QStringLiteral("PrecoReal")).toDouble()),
                    product.value(QStringLiteral("FLG_UNIDADE_VENDA")).toString()};
    for (const QLineEdit *field : m_edObs)
        row.append(field->text());
    row.append(product.value(QStringLiteral("COD_PROD")).toString());
    return row;
}

void TfmProduProAlegro::print()
{
    const QString &model = context().settings.Modelo;
    // A model that is neither DPL nor ZebraTlp2844 prints nothing.
    if (printer_model::isDpl(model))
        printDpl();
    else if (model == printer_model::ZebraTlp2844)
        printOnParallelPrinter(epl2ProductionLabels(labelList()->labels(), storeName(), labelLayout(context().settings)));
}

void TfmProduProAlegro::showRecipeNote(const QString &productCode)
{
    QSqlQuery query = context().dm.prepare(adReceita);
    query.bindValue(QStringLiteral(":CodRec"), productCode.toInt());
    // A failed query or a missing recipe leaves the note empty. A code that is not a number is
    // bound as 0.
    m_dbObs->setPlainText(query.exec() && query.next() ? query.value(QStringLiteral("OBS_ETIQUETA")).toString() : QString());
}

void TfmProduProAlegro::printDpl()
{
    const QString porta = context().settings.layout(QStringLiteral("Porta"));
    // A blank port stops the print before anything is sent, and the list and the open port are
    // kept.
    if (porta.trimmed().isEmpty())
        return;
    // The port opened with the screen is handed to the print, which opens it again.
    m_port.close();
    const QList<QStringList> labels = labelList()->labels();
    // Each label's note is loaded in turn, so after the loop only the last label's recipe text
    // stays shown.
    for (const QStringList &label : labels)
        showRecipeNote(label.value(kCodeColumn));
    // The DPL output gets only the label count and the layout, not the rows.
    printOnSerialPrinter(dplProductionLabels(labels.size(), labelLayout(context().settings)));
}
