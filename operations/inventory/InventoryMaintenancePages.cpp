/*
 * The movement maintenance page and the department configuration page of the inventory screen;
 * both read and write through InventoryJournal and show its lastError() when a call fails. The
 * maintenance page fills its combo with the journal's days, builds a MovementFilter from the
 * fields and loads the rows into a QStandardItemModel. A quantity edit goes through
 * QuantityCorrection to correctQuantity, which writes by the row's movement id and keeps a refused
 * text in m_refused until the reopened editor takes it. The configuration page lists departments
 * with a tick column; each tick is written at once, except while reloadDepartments rebuilds the
 * rows.
 */
#include "InventoryMaintenancePages.h"

#include "GridFormat.h"
#include "InventoryJournal.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// The order matches the header labels and the field list in filter(), so each enumerator is also
// the model column number.
enum MaintenanceColumn { DataColumn, CodeColumn, DescriptionColumn, QuantityColumn, OperationColumn, EmployeeColumn, LotColumn };
// The quantity cell keeps the movement's id under this role; correctQuantity passes it to
// setQuantity.
constexpr int kIdRole = Qt::UserRole + 1;

void databaseFailed(const InventoryJournal &journal) { platform::showMessage(journal.lastError(), platform::MessageIcon::Error); }

QLineEdit *numberField(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    // Only digits from 0 to 99999999 are accepted, the same bounds as the filter's default range;
    // an emptied field still reads as 0 through toInt().
    edit->setValidator(new QIntValidator(0, 99999999, edit));
    return edit;
}

} // namespace

// The quantity editor of the maintenance grid: a negative or unreadable value is refused,
// nothing is written and the editor opens again holding it; any other is posted at once to
// that movement's row.
class QuantityCorrection final : public QStyledItemDelegate {
public:
    // The page is the delegate's QObject parent, so the delegate goes away with it.
    QuantityCorrection(InventoryMaintenancePage &page)
        : QStyledItemDelegate(&page)
        , m_page(page)
    {
    }

    // The view's locale is ignored; the grid's own quantity format decides the text.
    QString displayText(const QVariant &value, const QLocale &) const override { return GridFormat::quantity()(value); }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A refused text exists only for the row whose editor correctQuantity reopened; any other
        // edit gets a null string and starts from the model value.
        const QString refused = m_page.takeRefusedText(index.row());
        if (refused.isNull())
            QStyledItemDelegate::setEditorData(editor, index);
        else
            static_cast<QLineEdit *>(editor)->setText(refused);
    }

    // The model argument is not written here: correctQuantity updates the database and then the
    // cell itself, so a refused or failed value leaves the cell as it was.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        m_page.correctQuantity(index.row(), static_cast<QLineEdit *>(editor)->text());
    }

private:
    InventoryMaintenancePage &m_page;
};

InventoryMaintenancePage::InventoryMaintenancePage(InventoryJournal &journal, QWidget *parent)
    : QWidget(parent)
    , m_journal(journal)
{
    auto *filterBox = new QGroupBox(QStringLiteral(" Filtro "), this);
    m_cbDataFiltro = new QComboBox(filterBox);
    m_cbDataFiltro->setObjectName(QStringLiteral("cbDataFiltro"));
    m_cbOperacao = new QComboBox(filterBox);
    m_cbOperacao->setObjectName(QStringLiteral("cbOperacao"));
    m_cbOperacao->addItems({QStringLiteral("Todas"), QStringLiteral("Digitação"), QStringLiteral("Reposição"), QStringLiteral("Retirada")});
    m_btFiltrar = new QPushButton(QStringLiteral("Filtrar"), filterBox);
    m_btFiltrar->setObjectName(QStringLiteral("btFiltrar"));
    connect(m_btFiltrar, &QPushButton::clicked, this, &InventoryMaintenancePage::filter);

    auto *modeBox = new QGroupBox(QStringLiteral(" [F4] para alterar Filtro "), filterBox);
    m_edCodBarras = new QLineEdit(modeBox);
    m_edCodBarras->setObjectName(QStringLiteral("edCodBarras"));
    // The range fields start hidden because m_barcodeMode starts true; switchFilterMode swaps them
    // with the barcode field.
    m_rangeFields = new QWidget(modeBox);
    m_edProdIni = numberField(QStringLiteral("edProdIni"), QStringLiteral("1"), m_rangeFields);
    m_edProdFin = numberField(QStringLiteral("edProdFin"), QStringLiteral("99999999"), m_rangeFields);
    auto *rangeLayout = new QHBoxLayout(m_rangeFields);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Prod. Inicial"), m_rangeFields));
    rangeLayout->addWidget(m_edProdIni);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Prod. Final"), m_rangeFields));
    rangeLayout->addWidget(m_edProdFin);
    m_rangeFields->hide();
    auto *modeLayout = new QHBoxLayout(modeBox);
    modeLayout->addWidget(new QLabel(QStringLiteral("Código de Barras"), modeBox));
    modeLayout->addWidget(m_edCodBarras);
    modeLayout->addWidget(m_rangeFields);

    auto *filterLayout = new QGridLayout(filterBox);
    filterLayout->addWidget(new QLabel(QStringLiteral("Data"), filterBox), 0, 0);
    filterLayout->addWidget(m_cbDataFiltro, 1, 0);
    filterLayout->addWidget(new QLabel(QStringLiteral("Operação"), filterBox), 0, 1);
    filterLayout->addWidget(m_cbOperacao, 1, 1);
    filterLayout->addWidget(modeBox, 0, 2, 2, 1);
    filterLayout->addWidget(m_btFiltrar, 1, 3);
    // Each filter field passes its key presses through eventFilter, so Enter moves focus instead
    // of reaching the field.
    for (QWidget *field : {static_cast<QWidget *>(m_cbDataFiltro), static_cast<QWidget *>(m_cbOperacao),
                           static_cast<QWidget *>(m_edCodBarras), static_cast<QWidget *>(m_edProdIni),
                           static_cast<QWidget *>(m_edProdFin)})
        field->installEventFilter(this);

    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({QStringLiteral(" Data"), QStringLiteral(" Código"), QStringLiteral(" Descrição"),
                                        QStringLiteral(" Quantidade"), QStringLiteral(" Operação"), QStringLiteral(" Func."),
                                        QStringLiteral(" Lote")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("dbgMovimentos"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegateForColumn(DataColumn, new GridFormat(GridFormat::dateTime(), m_grid));
    m_grid->setItemDelegateForColumn(QuantityColumn, new QuantityCorrection(*this));
    // The grid starts read-only until the caller grants editing.
    setEditable(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filterBox);
    layout->addWidget(m_grid, 1);
}

void InventoryMaintenancePage::setEditable(bool editable)
{
    m_editable = editable;
    // Only quantity cells are marked editable in filter(), so these triggers open an editor in
    // that column alone.
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void InventoryMaintenancePage::reloadDays()
{
    QStringList days;
    // On failure the combo keeps the days it already showed.
    if (!m_journal.movementDays(days)) {
        databaseFailed(m_journal);
        return;
    }
    m_cbDataFiltro->clear();
    // After a clear, addItems makes the first entry current, which is the newest day in the
    // journal's order.
    m_cbDataFiltro->addItems(days);
}

void InventoryMaintenancePage::switchFilterMode()
{
    // Only visibility changes; the hidden fields keep their text, and filter() still reads the
    // range fields in barcode mode.
    m_barcodeMode = !m_barcodeMode;
    m_edCodBarras->setVisible(m_barcodeMode);
    m_rangeFields->setVisible(!m_barcodeMode);
}

void InventoryMaintenancePage::filter()
{
    // Indexed by the operation combo's position: "Todas" gives 'T', "Digitação" 'I', "Reposição"
    // 'E' and "Retirada" 'S'.
    static const QStringList kinds{QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("S")};
    // The combo holds "dd/mm/yyyy" days; with no days at all the text is empty, the date is
    // invalid and nothing is queried.
    const QDate day = QDate::fromString(m_cbDataFiltro->currentText(), QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid()) {
        platform::showMessage(QStringLiteral("Data inválida."), platform::MessageIcon::Information);
        return;
    }
    // Out of barcode mode the hidden barcode is cleared, so the journal filters by the product
    // range alone.
    if (!m_barcodeMode)
        m_edCodBarras->clear();
    const InventoryJournal::MovementFilter filter{day, kinds.at(m_cbOperacao->currentIndex()), m_edProdIni->text().toInt(),
                                                  m_edProdFin->text().toInt(), m_edCodBarras->text().trimmed()};
    QList<QSqlRecord> rows;
    if (!m_journal.movements(filter, rows)) {
        databaseFailed(m_journal);
        return;
    }
    // The old rows are dropped only after the query succeeded, so a failure keeps the previous
    // list on screen.
    m_model->removeRows(0, m_model->rowCount());
    for (const QSqlRecord &row : rows) {
        QList<QStandardItem *> line;
        // Field names in MaintenanceColumn order; every value is shown as its text.
        for (const char *column : {"data", "cod_prod", "descricao", "quantidade", "Operacao", "cod_func", "lote_inv"}) {
            auto *item = new QStandardItem(row.value(QLatin1String(column)).toString());
            item->setEditable(false);
            line.append(item);
        }
        // Only the quantity cell can be edited, and it carries the id that correctQuantity writes
        // by.
        line.at(QuantityColumn)->setEditable(true);
        line.at(QuantityColumn)->setData(row.value(QStringLiteral("id")), kIdRole);
        line.at(OperationColumn)->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow(line);
    }
    setEditable(m_editable);
    // With no rows the focus goes back to the day so another can be chosen; otherwise it goes to
    // the grid for editing.
    if (rows.isEmpty())
        m_cbDataFiltro->setFocus();
    else
        m_grid->setFocus();
}

void InventoryMaintenancePage::correctQuantity(int row, const QString &typed)
{
    QStandardItem *item = m_model->item(row, QuantityColumn);
    // The typed text is read in the regional number format; an unreadable text gives no value.
    const auto quantity = platform::RegionalSettings::current().parseNumber(typed);
    // Nothing happens once editing was withdrawn or when the row no longer exists.
    if (!m_editable || !item)
        return;
    // Zero is accepted; only a negative or unreadable value is refused, e.g. "-1" or "abc".
    if (!quantity || *quantity < 0) {
        platform::showMessage(QStringLiteral("Quantidade inválida!"), platform::MessageIcon::Error);
        // Opened again once the view has closed the editor that committed.
        m_refused = {row, typed};
        QTimer::singleShot(0, this, [this, row] {
            const QModelIndex index = m_model->index(row, QuantityColumn);
            m_grid->setCurrentIndex(index);
            m_grid->edit(index);
        });
        return;
    }
    // On a database failure the cell keeps its old text, so the grid and the journal still agree.
    if (!m_journal.setQuantity(item->data(kIdRole).toInt(), *quantity)) {
        databaseFailed(m_journal);
        return;
    }
    // The cell gets the stored number; the delegate's displayText formats it for the grid.
    item->setText(QString::number(*quantity));
}

QString InventoryMaintenancePage::takeRefusedText(int row)
{
    // A null string tells setEditorData to fall back to the model value.
    if (m_refused.row != row)
        return {};
    // The refused entry is reset to row -1 as it is handed over, so it is used by one reopened
    // editor only.
    return std::exchange(m_refused, {}).typed;
}

bool InventoryMaintenancePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter walks the fields in order: day, operation, then the barcode or first product by
        // mode, then last product; from the barcode or last product it goes to "Filtrar".
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *next = nullptr;
            if (watched == m_cbDataFiltro)
                next = m_cbOperacao;
            else if (watched == m_cbOperacao)
                next = m_barcodeMode ? m_edCodBarras : m_edProdIni;
            else if (watched == m_edProdIni)
                next = m_edProdFin;
            else
                next = m_btFiltrar;
            next->setFocus();
            // The Enter press is consumed so the focused field never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

InventoryConfigurationPage::InventoryConfigurationPage(InventoryJournal &journal, QWidget *parent)
    : QWidget(parent)
    , m_journal(journal)
{
    // The caller writes the synchronization time into this label through lblTimer().
    m_lblTimer = new QLabel(QStringLiteral("Última Sincronização de Vendas: - - -"), this);
    m_lblTimer->setObjectName(QStringLiteral("lblTimer"));
    m_btMarcarTodos = new QPushButton(QStringLiteral("&Marcar Todos"), this);
    m_btMarcarTodos->setObjectName(QStringLiteral("btMarcarTodos"));
    m_btLimparTodos = new QPushButton(QStringLiteral("&Limpar Todos"), this);
    m_btLimparTodos->setObjectName(QStringLiteral("btLimparTodos"));
    connect(m_btMarcarTodos, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(m_btLimparTodos, &QPushButton::clicked, this, [this] { markAll(false); });

    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({QStringLiteral(" Código"), QStringLiteral(" Departamento"), QStringLiteral(" Contar")});
    // A tick posts at once.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        // m_loading keeps the rebuild in reloadDepartments from posting writes; only column 2, the
        // tick, is posted.
        if (m_loading || item->column() != 2)
            return;
        // The department code comes from column 0 of the same row.
        if (!m_journal.setDepartmentCounts(m_model->item(item->row(), 0)->text().toInt(), item->checkState() == Qt::Checked))
            databaseFailed(m_journal);
    });
    auto *grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("dbgDepartamentos"));
    grid->setModel(m_model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblTimer, 1);
    buttons->addWidget(m_btMarcarTodos);
    buttons->addWidget(m_btLimparTodos);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
    setEditable(false);
}

void InventoryConfigurationPage::reloadDepartments()
{
    QList<QSqlRecord> rows;
    if (!m_journal.departments(rows)) {
        databaseFailed(m_journal);
        return;
    }
    // m_loading covers the whole rebuild so itemChanged posts nothing for rows being built.
    m_loading = true;
    m_model->removeRows(0, m_model->rowCount());
    for (const QSqlRecord &row : rows) {
        auto *code = new QStandardItem(row.value(0).toString());
        auto *name = new QStandardItem(row.value(1).toString());
        auto *counts = new QStandardItem;
        code->setEditable(false);
        name->setEditable(false);
        counts->setEditable(false);
        // The tick can be changed only while the page is editable; setEditable changes this flag
        // on rows already shown.
        counts->setCheckable(m_editable);
        // The third field counts as ticked only when it reads 'T' after trimming; any other value
        // shows unticked.
        counts->setCheckState(row.value(2).toString().trimmed() == QLatin1String("T") ? Qt::Checked : Qt::Unchecked);
        m_model->appendRow({code, name, counts});
    }
    m_loading = false;
}

void InventoryConfigurationPage::setEditable(bool editable)
{
    m_editable = editable;
    // The buttons follow the same flag; markAll also checks it, so a click while read-only writes
    // nothing.
    m_btMarcarTodos->setEnabled(editable);
    m_btLimparTodos->setEnabled(editable);
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row, 2)->setCheckable(editable);
}

void InventoryConfigurationPage::markAll(bool counts)
{
    if (!m_editable)
        return;
    if (!m_journal.setEveryDepartmentCounts(counts))
        databaseFailed(m_journal);
    // The list is reloaded even after a failure, so the ticks show what the journal holds.
    reloadDepartments();
}
