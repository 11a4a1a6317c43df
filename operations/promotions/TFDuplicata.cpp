/*
 * Shows in a grid the products that the store finds within a given promotion period, and writes a
 * new promotion end date for the rows the user selects. The constructor builds the screen first
 * and then asks the store for the products. When that read fails or finds nothing, it says so and
 * leaves opened() false. The grid is filled in list order and never sorted, so grid row n is
 * m_products[n], which is how saving maps selected rows back to product codes. An event filter on
 * the grid and the date field enables the save button only while the grid holds the focus, and
 * checks the date when the field is left.
 */
#include "TFDuplicata.h"

#include "PromotionWidgets.h"
#include "core/DateEntry.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// ColumnCount stays last so that it equals the number of columns, five, which is used to size the
// grid.
enum Column { DataPromocao, Codigo, Descricao, Preco, PrecoPromocao, ColumnCount };

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    // Vertical centring is always added to the requested horizontal alignment.
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

TFDuplicata::TFDuplicata(TDMSqls &dm, const PromotionStore::Period &period, QWidget *parent)
    : QDialog(parent)
    , m_store(dm)
{
    setObjectName(QStringLiteral("TFDuplicata"));
    setWindowTitle(QStringLiteral("Altera Data Promoção"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    buildScreen(period);
    setFixedSize(760, 520);

    // On a failed read or an empty list, the grid stays empty and m_opened stays false.
    if (!m_store.productsWithin(period, m_products)) {
        platform::showMessage(m_store.lastError(), platform::MessageIcon::Error);
        return;
    }
    if (m_products.isEmpty()) {
        platform::showMessage(QStringLiteral("Produtos não encontrado!"));
        return;
    }
    showProducts();
    m_opened = true;
}

void TFDuplicata::buildScreen(const PromotionStore::Period &period)
{
    auto *hint = new QLabel(QStringLiteral("Segure a tecla [CTRL] e click com o mouse para selecionar vários registros !"), this);

    dbgProdutos = new QTableWidget(0, ColumnCount, this);
    dbgProdutos->setObjectName(QStringLiteral("dbgProdutos"));
    dbgProdutos->setHorizontalHeaderLabels({QStringLiteral("Data Promoção"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                                            QStringLiteral("Preço"), QStringLiteral("Prc Promoção")});
    dbgProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgProdutos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgProdutos->verticalHeader()->hide();
    dbgProdutos->horizontalHeader()->setSectionResizeMode(Descricao, QHeaderView::Stretch);
    // The filter watches the grid's focus changes, and these drive whether btGravar is enabled.
    dbgProdutos->installEventFilter(this);

    EditData = newDateEntry(QStringLiteral("EditData"), this);
    EditData->installEventFilter(this);
    auto *novaData = new QGroupBox(QStringLiteral("Nova Data"), this);
    auto *novaLayout = new QFormLayout(novaData);
    auto *btCalendario = new QToolButton(novaData);
    btCalendario->setObjectName(QStringLiteral("btCalendario"));
    btCalendario->setText(QStringLiteral("..."));
    btCalendario->setPopupMode(QToolButton::InstantPopup);
    auto *calendar = new QCalendarWidget(btCalendario);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    auto *calendarAction = new QWidgetAction(btCalendario);
    calendarAction->setDefaultWidget(calendar);
    auto *calendarMenu = new QMenu(btCalendario);
    calendarMenu->addAction(calendarAction);
    btCalendario->setMenu(calendarMenu);
    // When the calendar opens, it shows the typed date, or today when the field cannot be read as
    // a date.
    connect(calendarMenu, &QMenu::aboutToShow, this, [this, calendar] {
        const QDate typed = typedDate(EditData);
        calendar->setSelectedDate(typed.isValid() ? typed : platform::terminalToday());
    });
    // A clicked day replaces the field's text in the regional date format, and the popup closes.
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendarMenu](const QDate &date) {
        EditData->setText(platform::RegionalSettings::current().formatDate(date));
        calendarMenu->close();
    });
    auto *vencimento = new QHBoxLayout;
    vencimento->addWidget(EditData);
    vencimento->addWidget(btCalendario);
    novaLayout->addRow(QStringLiteral("Vencimento:"), vencimento);

    const auto &regional = platform::RegionalSettings::current();
    auto *periodo = new QGroupBox(QStringLiteral("Périodo da Promoção"), this);
    auto *periodoLayout = new QFormLayout(periodo);
    auto *edPerIni = newDateEntry(QStringLiteral("edPerIni"), periodo);
    edPerIni->setText(regional.formatDate(period.start));
    auto *edPerFim = newDateEntry(QStringLiteral("edPerFim"), periodo);
    edPerFim->setText(regional.formatDate(period.end));
    periodoLayout->addRow(QStringLiteral("Inicial"), edPerIni);
    periodoLayout->addRow(QStringLiteral("Final"), edPerFim);
    // The period is shown for reference only; disabling the group keeps its dates from being
    // edited.
    periodo->setEnabled(false);

    btGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btGravar->setObjectName(QStringLiteral("btGravar"));
    btGravar->setAutoDefault(false);
    // Starts disabled; the event filter enables it once the grid has the focus.
    btGravar->setEnabled(false);
    connect(btGravar, &QPushButton::clicked, this, &TFDuplicata::btGravarClick);
    auto *btVoltar = newPictureButton(QStringLiteral("btVoltar"), QStyle::SP_ArrowBack, QStringLiteral("Voltar para Caixa Central"), this);
    connect(btVoltar, &QPushButton::clicked, this, &QDialog::reject);

    pbGravacao = new QProgressBar(this);
    pbGravacao->setObjectName(QStringLiteral("pbGravacao"));
    pbGravacao->setValue(0);
    // &Gravar waits until the grid is reached.
    EditData->setFocus();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(novaData);
    bottom->addWidget(periodo);
    bottom->addWidget(btGravar);
    bottom->addWidget(btVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(dbgProdutos, 1);
    layout->addLayout(bottom);
    layout->addWidget(pbGravacao);
}

void TFDuplicata::showProducts()
{
    const auto &regional = platform::RegionalSettings::current();
    // All rows are created up front, one per product, and filled in list order, which keeps the
    // row index equal to the list index.
    dbgProdutos->setRowCount(int(m_products.size()));
    for (int row = 0; row < m_products.size(); ++row) {
        const auto &product = m_products.at(row);
        dbgProdutos->setItem(row, DataPromocao, cell(regional.formatDate(product.promotionStart)));
        dbgProdutos->setItem(row, Codigo, cell(QString::number(product.code), Qt::AlignRight));
        dbgProdutos->setItem(row, Descricao, cell(product.description));
        dbgProdutos->setItem(row, Preco, cell(regional.formatAmount(product.price), Qt::AlignHCenter));
        dbgProdutos->setItem(row, PrecoPromocao, cell(regional.formatAmount(product.promotionPrice), Qt::AlignHCenter));
    }
}

void TFDuplicata::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Each time the dialog becomes the active window, the new date is reset to the terminal's
    // today, replacing whatever was typed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        EditData->setText(platform::RegionalSettings::current().formatDate(platform::terminalToday()));
    }
}

bool TFDuplicata::eventFilter(QObject *watched, QEvent *event)
{
    // Only the grid and the date field are filtered, so a FocusIn here comes from one of them: the
    // button turns on for the grid and off for the date field. Clicking btGravar itself sends no
    // filtered FocusIn, so the button stays on for the click.
    if (event->type() == QEvent::FocusIn)
        btGravar->setEnabled(watched == dbgProdutos);
    // The date is checked when left; a message box or the calendar taking the focus is not leaving it.
    if (watched == EditData && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // An empty field is let go without a message; a filled field that is not a valid date is
        // refused and selected again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !isDateEntryEmpty(EditData)
            && !typedDate(EditData).isValid())
            refuseDate(EditData, QStringLiteral("Data inavlida"));
    }
    if (watched == EditData && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter in the date field moves the focus to the grid and is consumed here.
        // Moving the focus also leaves the field, which runs the date check above.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            dbgProdutos->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFDuplicata::btGravarClick()
{
    // The date is checked again here because the focus check lets an empty field through.
    const QDate end = typedDate(EditData);
    if (!end.isValid()) {
        refuseDate(EditData, QStringLiteral("Data inavlida"));
        return;
    }
    // The current cell is kept so that it can be put back after the loop without touching the
    // selection.
    const QModelIndex current = dbgProdutos->currentIndex();
    const QModelIndexList selected = dbgProdutos->selectionModel()->selectedRows();
    // The bar counts the selected rows: with three rows its range is 0 to 3, and it gains one for
    // each row written.
    pbGravacao->setRange(0, int(selected.size()));
    pbGravacao->setValue(0);
    for (const QModelIndex &row : selected) {
        // Rows are written one at a time. On the first failure the loop stops and the error is
        // shown, and rows already written are not undone here.
        if (!m_store.changeEnd(m_products.at(row.row()).code, end)) {
            platform::showMessage(m_store.lastError(), platform::MessageIcon::Error);
            pbGravacao->setValue(0);
            return;
        }
        pbGravacao->setValue(pbGravacao->value() + 1);
    }
    // NoUpdate restores the current index without changing which rows are selected.
    dbgProdutos->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    pbGravacao->setValue(0);
    platform::showMessage(QStringLiteral("Operação Realizada com Sucesso"));
}
