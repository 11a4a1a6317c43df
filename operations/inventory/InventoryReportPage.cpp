/*
 * Builds the inventory reports page: one sub-page compares or tracks a chosen inventory lot, and
 * the other shows the stock position on a day. Each filter action reads rows through m_reports,
 * keeps them in m_comparison or m_position, and shows them in read-only trees grouped by
 * department and sub-department. The print and preview actions reuse the kept rows. If nothing has
 * been filtered yet, they run the filter first. They then build an A4 report through
 * inventory_reports::build and either preview it or print it to the terminal printer after a
 * yes/no question. Tab indices, combo indices and radio button order are cast directly to enums,
 * so their order carries meaning.
 */
#include "InventoryReportPage.h"

#include "InventoryPrintedReports.h"
#include "core/SqlValues.h"
#include "core/TDMSqls.h"
#include "operations/reports/ReportPreview.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"
#include "platform/TerminalPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Shown as a plain message by print whenever the chosen rows are empty, in both preview and print
// mode.
const QString kNoResult = QStringLiteral("Nenhum resultado encontrado.");

// The validator only accepts digits in 0..99999999, but it still lets the field be cleared. An
// empty field reads as 0 through QString::toInt, which the filters then bind as a department
// bound.
QLineEdit *wholeNumber(const QString &name, int value, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(name);
    edit->setValidator(new QIntValidator(0, 99999999, edit));
    return edit;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Read-only tree used as a grid. Uniform row heights are possible because every row, group or
// product, is a single line of text.
QTreeView *groupedGrid(const QString &name, QStandardItemModel *model, QWidget *parent)
{
    auto *view = new QTreeView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setUniformRowHeights(true);
    return view;
}

// Quantities "#,0.000" for the grids.
QString quantityText(const QVariant &value)
{
    return platform::RegionalSettings::current().formatFixed(value.toDouble(), 3);
}

} // namespace

// The tab order matters: index 0 is the inventories sub-page and index 1 is the stock position
// sub-page. switchSubPage, filterFromKey and letterKey all rely on these indices.
InventoryReportPage::InventoryReportPage(TDMSqls &dm, int codFunc, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_reports(dm)
    , m_codFunc(codFunc)
{
    m_subPages = new QTabWidget(this);
    m_subPages->setObjectName(QStringLiteral("pgRelatorio"));
    m_subPages->addTab(buildInventoriesPage(), QStringLiteral("Inventários (F5)"));
    m_subPages->addTab(buildPositionPage(), QStringLiteral("Posição de Estoque (F5)"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_subPages);
}

QWidget *InventoryReportPage::buildInventoriesPage()
{
    auto *page = new QWidget(this);
    auto *filter = new QGroupBox(QStringLiteral(" Filtro "), page);
    m_cbDataComp = new QComboBox(filter);
    m_cbDataComp->setObjectName(QStringLiteral("cbDataComp"));
    m_cbListar = new QComboBox(filter);
    m_cbListar->setObjectName(QStringLiteral("cbListar"));
    m_cbListar->addItems({QStringLiteral("Somente Contados"), QStringLiteral("Não Contados"), QStringLiteral("Todos")});
    m_edDepIni = wholeNumber(QStringLiteral("edDepIni"), 1, filter);
    m_edDepFim = wholeNumber(QStringLiteral("edDepFim"), 9999, filter);
    m_chkApenasDiferenca = new QCheckBox(QStringLiteral("Apenas com &Diferença"), filter);
    m_chkApenasDiferenca->setObjectName(QStringLiteral("chkApenasDiferenca"));
    m_cbTipoRel = new QComboBox(filter);
    m_cbTipoRel->setObjectName(QStringLiteral("cbTipoRel"));
    // Index 0 is the comparison and index 1 is the tracking, matching the result tab indices they
    // are linked to below.
    m_cbTipoRel->addItems({QStringLiteral("Comparativo"), QStringLiteral("Rastreamento")});
    auto *btFiltrar = button(QStringLiteral("btFiltrarComp"), QStringLiteral("Filtrar"), filter);
    auto *btRel = button(QStringLiteral("btRelComp"), QStringLiteral("Visualizar"), filter);
    auto *btImprimir = button(QStringLiteral("btImprimirInv"), QStringLiteral("Imprimir"), filter);
    connect(btFiltrar, &QPushButton::clicked, this, &InventoryReportPage::filterComparison);
    connect(btRel, &QPushButton::clicked, this, [this] { printComparison(true); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { printComparison(false); });

    auto *grid = new QGridLayout(filter);
    // Each caption goes in row 0 above its widget in row 1. An empty caption leaves a blank label
    // so the checkbox and the kind combo line up with the other fields. The buttons then continue
    // along row 1 after the last field.
    const QList<std::pair<QString, QWidget *>> fields{{QStringLiteral("Data"), m_cbDataComp},
                                                      {QStringLiteral("Listar"), m_cbListar},
                                                      {QStringLiteral("Dep. Inicial"), m_edDepIni},
                                                      {QStringLiteral("Dep. Final"), m_edDepFim},
                                                      {QString(), m_chkApenasDiferenca},
                                                      {QString(), m_cbTipoRel}};
    int column = 0;
    for (const auto &[caption, widget] : fields) {
        grid->addWidget(new QLabel(caption, filter), 0, column);
        grid->addWidget(widget, 1, column++);
    }
    for (QPushButton *b : {btFiltrar, btRel, btImprimir})
        grid->addWidget(b, 1, column++);

    const QStringList comparisonTitles{QStringLiteral(" Código"), QStringLiteral(" Descrição"), QStringLiteral(" Est. Invent."),
                                       QStringLiteral("Est. Antes Dig."), QStringLiteral(" Diferença")};
    const QStringList trackingTitles{QStringLiteral(" Código"),    QStringLiteral(" Descrição"),  QStringLiteral(" Inv. Anterior"),
                                     QStringLiteral(" Vendas"),    QStringLiteral(" Reposição"),  QStringLiteral(" Retirada"),
                                     QStringLiteral(" Apurado"),   QStringLiteral(" Inv. Atual"), QStringLiteral(" Diferença")};
    // Both models are filled from the same comparison rows. They differ only in which columns they
    // show, so one filter refreshes both tabs.
    m_comparisonModel = new QStandardItemModel(this);
    m_comparisonModel->setHorizontalHeaderLabels(comparisonTitles);
    m_trackingModel = new QStandardItemModel(this);
    m_trackingModel->setHorizontalHeaderLabels(trackingTitles);
    m_comparisonView = groupedGrid(QStringLiteral("dbgComparativo"), m_comparisonModel, page);
    m_trackingView = groupedGrid(QStringLiteral("dbgRastreamento"), m_trackingModel, page);
    m_resultTabs = new QTabWidget(page);
    m_resultTabs->setObjectName(QStringLiteral("pgResultado"));
    m_resultTabs->addTab(m_comparisonView, QStringLiteral("&Comparativo"));
    m_resultTabs->addTab(m_trackingView, QStringLiteral("&Rastreamento"));
    // The report kind and the tab shown follow each other.
    connect(m_cbTipoRel, &QComboBox::currentIndexChanged, m_resultTabs, &QTabWidget::setCurrentIndex);
    // The two signals feed each other, but the cycle ends because setting the index already
    // current emits no further change signal.
    connect(m_resultTabs, &QTabWidget::currentChanged, m_cbTipoRel, &QComboBox::setCurrentIndex);

    auto *status = new QStatusBar(page);
    status->setSizeGripEnabled(false);
    // The hints describe the letters handled by letterKey on this sub-page.
    for (const QString &text : {QStringLiteral(" [C] para filtrar Comparativo "), QStringLiteral(" [R] para filtrar Rastreamento "),
                                QStringLiteral(" [M] para mostrar Relatório"), QStringLiteral(" [I] para imprimir Relatório")})
        status->addWidget(new QLabel(text, status), 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(filter);
    layout->addWidget(m_resultTabs, 1);
    layout->addWidget(status);
    return page;
}

QWidget *InventoryReportPage::buildPositionPage()
{
    auto *page = new QWidget(this);
    auto *filter = new QGroupBox(QStringLiteral(" Filtro "), page);
    // Starts on the terminal's current day and shows the regional short date format, which
    // printPosition copies into the report heading.
    m_edDataPos = new QDateEdit(platform::terminalToday(), filter);
    m_edDataPos->setObjectName(QStringLiteral("edDataPos"));
    m_edDataPos->setDisplayFormat(platform::RegionalSettings::current().shortDateFormat);
    m_edDepIniPos = wholeNumber(QStringLiteral("edDepIniPos"), 1, filter);
    m_edDepFimPos = wholeNumber(QStringLiteral("edDepFimPos"), 9999, filter);
    auto *options = new QGroupBox(filter);
    options->setObjectName(QStringLiteral("rgFiltroPos"));
    auto *optionsLayout = new QGridLayout(options);
    int index = 0;
    for (const QString &text : {QStringLiteral("&Todos"), QStringLiteral("&Positivo"), QStringLiteral("&Negativo"), QStringLiteral("&Zero")}) {
        auto *option = new QRadioButton(text, options);
        m_rgFiltroPos.append(option);
        optionsLayout->addWidget(option, index % 2, index / 2);
        ++index;
    }
    m_rgFiltroPos.first()->setChecked(true);
    auto *btFiltrar = button(QStringLiteral("btFiltrarPos"), QStringLiteral("Filtrar"), filter);
    auto *btRel = button(QStringLiteral("btRelPosEst"), QStringLiteral("Visualizar"), filter);
    auto *btImprimir = button(QStringLiteral("btImpPosEst"), QStringLiteral("Imprimir"), filter);
    connect(btFiltrar, &QPushButton::clicked, this, &InventoryReportPage::filterPosition);
    connect(btRel, &QPushButton::clicked, this, [this] { printPosition(true); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { printPosition(false); });

    auto *grid = new QGridLayout(filter);
    const QList<std::pair<QString, QWidget *>> fields{
        {QStringLiteral("Data"), m_edDataPos}, {QStringLiteral("Dep. Inicial"), m_edDepIniPos}, {QStringLiteral("Dep. Final"), m_edDepFimPos}};
    int column = 0;
    for (const auto &[caption, widget] : fields) {
        grid->addWidget(new QLabel(caption, filter), 0, column);
        grid->addWidget(widget, 1, column++);
    }
    // The options box spans both grid rows in its own column, so the buttons after it stay on row
    // 1.
    grid->addWidget(options, 0, column++, 2, 1);
    for (QPushButton *b : {btFiltrar, btRel, btImprimir})
        grid->addWidget(b, 1, column++);

    m_positionModel = new QStandardItemModel(this);
    m_positionModel->setHorizontalHeaderLabels(
        {QStringLiteral(" Código"), QStringLiteral(" Descrição"), QStringLiteral(" Total"), QStringLiteral(" Últ. Saída")});
    m_positionView = groupedGrid(QStringLiteral("dbgPosicao"), m_positionModel, page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(filter);
    layout->addWidget(m_positionView, 1);
    return page;
}

void InventoryReportPage::reloadInventories()
{
    // The list comes newest lot first, because the statement orders by lot descending. Index 0 is
    // therefore the latest inventory. On failure the combo keeps its previous entries.
    QStringList entries;
    if (!m_reports.inventories(entries)) {
        platform::showMessage(m_reports.lastError(), platform::MessageIcon::Error);
        return;
    }
    m_cbDataComp->clear();
    m_cbDataComp->addItems(entries);
    // With no entries the index is -1, so currentText is empty and filterComparison returns
    // without querying.
    m_cbDataComp->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void InventoryReportPage::switchSubPage()
{
    // There are exactly two sub-pages, so 1 - index toggles between 0 and 1. The focus then goes
    // to the first field of the page now shown.
    m_subPages->setCurrentIndex(1 - m_subPages->currentIndex());
    if (m_subPages->currentIndex() == 0)
        m_cbDataComp->setFocus();
    else
        m_edDataPos->setFocus();
}

void InventoryReportPage::filterFromKey(bool tracking)
{
    m_subPages->setCurrentIndex(0);
    m_cbListar->setCurrentIndex(2);
    m_chkApenasDiferenca->setChecked(true);
    m_cbTipoRel->setCurrentIndex(tracking ? 1 : 0);
    filterComparison();
}

void InventoryReportPage::filterComparison()
{
    const QString entry = m_cbDataComp->currentText();
    if (entry.isEmpty())
        return;
    // "dd/mm/yyyy - lot": the lot is what follows the separator.
    InventoryReports::ComparisonFilter filter;
    // Example: an entry ending in " - 17". The ten-character date and " -" fill positions 0 to 11,
    // so mid(12, 10) gives " 17", and trimmed().toInt() gives lot 17.
    filter.lot = entry.mid(12, 10).trimmed().toInt();
    filter.departmentFrom = m_edDepIni->text().toInt();
    filter.departmentTo = m_edDepFim->text().toInt();
    // Relies on the Listar combo order matching the Listing enum, as set in buildInventoriesPage.
    filter.listing = static_cast<InventoryReports::Listing>(m_cbListar->currentIndex());
    filter.onlyDifferences = m_chkApenasDiferenca->isChecked();
    QList<QSqlRecord> rows;
    // On failure the grids and m_comparison keep their previous contents, so a later print still
    // uses the last successful rows.
    if (!m_reports.comparison(filter, rows)) {
        platform::showMessage(m_reports.lastError(), platform::MessageIcon::Error);
        return;
    }
    // Kept for printComparison, so the printed report matches the grids without querying again.
    m_comparison = rows;
    // Each list adds to the code and description columns: 3 for the comparison header's 5 titles,
    // and 7 for the tracking header's 9 titles. The order must follow the header labels.
    showGrouped(m_comparisonModel, m_comparisonView, rows,
                {QStringLiteral("EST_INVENTARIO_ATUAL"), QStringLiteral("EST_ANTES_DIG"), QStringLiteral("DIF")}, false);
    showGrouped(m_trackingModel, m_trackingView, rows,
                {QStringLiteral("EST_INVENTARIO_ANTERIOR"), QStringLiteral("SAIDA_VENDA"), QStringLiteral("ENTRADA_REPOSICAO"),
                 QStringLiteral("SAIDA_RETIRADA"), QStringLiteral("EST_ANTES_DIG"), QStringLiteral("EST_INVENTARIO_ATUAL"),
                 QStringLiteral("DIF")},
                false);
    // Focus goes back to the inventory choice when nothing matched. Otherwise it goes to the
    // preview button, found by its object name.
    if (rows.isEmpty())
        m_cbDataComp->setFocus();
    else
        findChild<QPushButton *>(QStringLiteral("btRelComp"))->setFocus();
}

void InventoryReportPage::filterPosition()
{
    InventoryReports::PositionFilter filter;
    filter.day = m_edDataPos->date();
    filter.departmentFrom = m_edDepIniPos->text().toInt();
    filter.departmentTo = m_edDepFimPos->text().toInt();
    // The radio buttons share one parent and are auto-exclusive, so at most one is checked. Its
    // index becomes the StockSign.
    for (int i = 0; i < m_rgFiltroPos.size(); ++i)
        if (m_rgFiltroPos.at(i)->isChecked())
            filter.sign = static_cast<InventoryReports::StockSign>(i);
    QList<QSqlRecord> rows;
    if (!m_reports.position(filter, rows)) {
        platform::showMessage(m_reports.lastError(), platform::MessageIcon::Error);
        return;
    }
    m_position = rows;
    // Adds one quantity column and, because position is true, the last exit date. That gives the
    // header's 4 columns.
    showGrouped(m_positionModel, m_positionView, rows, {QStringLiteral("TotEstoq")}, true);
    if (rows.isEmpty())
        m_edDataPos->setFocus();
    else
        m_positionView->setFocus();
}

// Rows under their department and sub-department, every group expanded.
void InventoryReportPage::showGrouped(QStandardItemModel *model, QTreeView *view, const QList<QSqlRecord> &rows,
                                      const QStringList &columns, bool position)
{
    // Clearing all rows first means an empty result leaves an empty grid, not stale rows.
    model->removeRows(0, model->rowCount());
    const QString departmentName = position ? QStringLiteral("DESC_DEP") : QStringLiteral("DESC_DEPART");
    const QString subName = position ? QStringLiteral("DESC_SUBDEP") : QStringLiteral("DESC_SUBDEPART");
    QStandardItem *department = nullptr;
    QStandardItem *sub = nullptr;
    // Grouping only compares each row with the previous one. It relies on the rows being ordered
    // by department and then sub-department description, which both statements do. Unsorted rows
    // would repeat group headers.
    for (const QSqlRecord &row : rows) {
        const QString departmentText = QStringLiteral(" Departamento: ") + row.value(departmentName).toString();
        const QString subText = QStringLiteral(" Sub-Departamento: ") + row.value(subName).toString();
        if (!department || department->text() != departmentText) {
            department = new QStandardItem(departmentText);
            model->appendRow(department);
            // Resetting sub makes a sub-department with the same name under a new department start
            // its own group, instead of continuing the previous department's one.
            sub = nullptr;
        }
        if (!sub || sub->text() != subText) {
            sub = new QStandardItem(subText);
            department->appendRow(sub);
        }
        QList<QStandardItem *> line{new QStandardItem(row.value(QStringLiteral("COD_PROD")).toString()),
                                    new QStandardItem(row.value(QStringLiteral("DESCRICAO")).toString())};
        for (const QString &column : columns) {
            auto *item = new QStandardItem(quantityText(row.value(column)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line.append(item);
        }
        if (position) {
            // An empty or unparsable date gives an invalid QDateTime, which shows as an empty cell
            // instead of a formatted date.
            const QDateTime day = sqlDateTime(row.value(QStringLiteral("DATA_ULT_SAIDA")));
            line.append(new QStandardItem(day.isValid() ? platform::RegionalSettings::current().formatDate(day.date()) : QString()));
        }
        sub->appendRow(line);
    }
    view->expandAll();
}

QString InventoryReportPage::employeeText() const
{
    // When no employee row is loaded, the heading's employee line is empty. The code shown is
    // m_codFunc as passed to the constructor, not a value read from the row.
    const auto &fun = m_dm.employeeRows().adFun;
    if (!fun)
        return {};
    return QStringLiteral("Func: %1 - %2").arg(m_codFunc).arg(fun->value(QStringLiteral("nome")).toString().trimmed());
}

void InventoryReportPage::print(int kind, const QString &headerLine, const QList<QSqlRecord> &rows, bool preview,
                                const QString &question)
{
    // This check also covers a lazy filter that returned early or failed, because the callers pass
    // an empty list when no rows are kept.
    if (rows.isEmpty()) {
        platform::showMessage(kNoResult);
        return;
    }
    // kind must hold an inventory_reports::Kind value; the callers pass one cast to int.
    const auto reportKind = static_cast<inventory_reports::Kind>(kind);
    const reports::Report report =
        inventory_reports::build(reportKind, {headerLine, employeeText(), platform::terminalNow()}, rows);
    if (preview) {
        ReportPreview window(report, inventory_reports::title(reportKind), this);
        if (!window.ready()) {
            platform::showMessage(QStringLiteral("Não foi possível gerar o relatório."), platform::MessageIcon::Error);
            return;
        }
        window.exec();
        return;
    }
    // Only the print path asks for confirmation; the preview path opens without asking.
    if (!platform::askYesNo(question, QStringLiteral("Confirmação"), platform::MessageIcon::Question))
        return;
    if (!reports::render(report, platform::TerminalPrinter::instance().printer()))
        platform::showMessage(QStringLiteral("Não foi possível imprimir o relatório."), platform::MessageIcon::Error);
}

void InventoryReportPage::printComparison(bool preview)
{
    // Filters lazily only when nothing has been kept yet. Once kept, the rows are reused as they
    // are, even if the filter fields have changed since.
    if (!m_comparison)
        filterComparison();
    // The report kind follows the result tab shown, not the combo. The two stay linked anyway.
    const bool tracking = m_resultTabs->currentIndex() == 1;
    print(static_cast<int>(tracking ? inventory_reports::Kind::Tracking : inventory_reports::Kind::Comparison),
          QStringLiteral("Data Inventário: ") + m_cbDataComp->currentText(), m_comparison.value_or(QList<QSqlRecord>()), preview,
          tracking ? QStringLiteral("Deseja imprimir o Relatório de Rastreamento?")
                   : QStringLiteral("Deseja imprimir o Relatório Comparativo?"));
    m_cbDataComp->setFocus();
}

void InventoryReportPage::printPosition(bool preview)
{
    // Same lazy filtering as printComparison. The heading uses the date edit's text, which may
    // differ from the day of the kept rows if it changed after filtering.
    if (!m_position)
        filterPosition();
    print(static_cast<int>(inventory_reports::Kind::Position), QStringLiteral("Data: ") + m_edDataPos->text(),
          m_position.value_or(QList<QSqlRecord>()), preview, QStringLiteral("Deseja imprimir o Relatório de Posição de Estoque?"));
    m_edDataPos->setFocus();
}

bool InventoryReportPage::letterKey(QKeyEvent *event)
{
    const int key = event->key();
    // On the position sub-page, T, P, N and Z check the matching radio button in its list order.
    // The key is still reported as not consumed.
    if (m_subPages->currentIndex() == 1) {
        const QList<int> keys{Qt::Key_T, Qt::Key_P, Qt::Key_N, Qt::Key_Z};
        if (keys.contains(key))
            m_rgFiltroPos.at(keys.indexOf(key))->setChecked(true);
        return false;
    }
    switch (key) {
    case Qt::Key_D:
        // D is the only letter reported as consumed.
        m_chkApenasDiferenca->toggle();
        return true;
    case Qt::Key_C:
    case Qt::Key_R:
        // Switching the tab also switches the kind combo through the linked signals, so the filter
        // and a later print agree on the kind.
        m_resultTabs->setCurrentIndex(key == Qt::Key_R ? 1 : 0);
        filterComparison();
        return false;
    case Qt::Key_M:
    case Qt::Key_I:
        printComparison(key == Qt::Key_M);
        return false;
    default:
        return false;
    }
}
