/*
 * Inventory dialog of the terminal, with a counting tab plus entry, exit, maintenance, report and
 * configuration tabs, driven almost entirely from the keyboard. The dialog filters every key of
 * the application. Keys that reach its focused control switch tabs or start commands. Pressing
 * Enter in, or leaving, the code, quantity and lot fields looks up a product, records a movement
 * through InventoryJournal, or changes the lot. The first show runs IniciaContagem, which creates
 * the journal structure, runs a sales synchronization, reads the lot state and decides whether
 * counting is open. The counted lot lives in m_loteAtual, the open or locked state lives in the
 * read-only flag of the count code field, and m_busy stops a lookup or a finalization from
 * starting while either is under way.
 */
#include "TFrmInventario.h"

#include "GridFormat.h"
#include "InventoryMaintenancePages.h"
#include "InventoryReportPage.h"
#include "SalesSynchronization.h"
#include "WorkInProgress.h"
#include "core/QueryColumnsModel.h"
#include "core/TDMSqls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Tab indexes, in the order buildScreen adds the tabs; the key handling and refreshPage compare
// them with currentIndex.
enum Page { CountPage, EntryPage, ExitPage, MaintenancePage, ReportPage, ConfigurationPage };

// Largest quantity LancaMovimento accepts; the bound is inclusive.
constexpr double kLargestQuantity = 99999999;
const QString kConfirmation = QStringLiteral("Confirmação");

void inform(const QString &text) { platform::showMessage(text, platform::MessageIcon::Information); }

// True when the user answers yes.
bool ask(const QString &text) { return platform::askYesNo(text, kConfirmation, platform::MessageIcon::Question); }

// Date and long time, formatted by the terminal's regional settings.
QString syncLabel(const QDateTime &moment)
{
    const auto &regional = platform::RegionalSettings::current();
    return QStringLiteral("Última Sincronização de Vendas: ") + regional.formatDate(moment.date()) + QLatin1Char(' ')
         + regional.formatLongTime(moment.time());
}

// Read-only fields also take no focus, so Tab skips them and they can never hold the focus.
QLineEdit *field(const QString &name, QWidget *parent, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TFrmInventario::TFrmInventario(TDMSqls &dm, SalesSynchronization &synchronization, int codFunc, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_synchronization(synchronization)
    , m_journal(dm)
    , m_codFunc(codFunc)
{
    setObjectName(QStringLiteral("TFrmInventario"));
    setWindowTitle(QStringLiteral("Inventário"));
    // Built before the runStarted connection below, because that handler writes to the
    // configuration page's label.
    buildScreen();
    // The screen sees every key before the focused control does.
    qApp->installEventFilter(this);
    // Every run start, whether from the timer or from IniciaContagem, refreshes the label for as
    // long as this dialog exists.
    connect(&m_synchronization, &SalesSynchronization::runStarted, this,
            [this](const QDateTime &moment) { m_configurationPage->lblTimer()->setText(syncLabel(moment)); });
}

// Removed so that the application stops calling the filter of a destroyed dialog.
TFrmInventario::~TFrmInventario() { qApp->removeEventFilter(this); }

void TFrmInventario::buildScreen()
{
    resize(900, 600);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgInventario"));
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    // The order of these addTab calls must match the Page enum.
    m_pages->addTab(buildCountPage(), QStringLiteral("Digitação (F1)"));
    m_pages->addTab(buildMovementPage(m_entry, QStringLiteral("Repo"), QStringLiteral(" Reposições desde o último Inventário"),
                                      QStringLiteral(" Reposição"), m_entries, QStringLiteral("dbgReposicao")),
                    QStringLiteral("Reposição (F2)"));
    m_pages->addTab(buildMovementPage(m_exit, QStringLiteral("Reti"), QStringLiteral(" Retiradas desde o último Inventário"),
                                      QStringLiteral(" Retirada"), m_exits, QStringLiteral("dbgRetirada")),
                    QStringLiteral("Retirada (F3)"));
    m_maintenancePage = new InventoryMaintenancePage(m_journal, this);
    m_pages->addTab(m_maintenancePage, QStringLiteral("Manutenção (F4)"));
    m_reportPage = new InventoryReportPage(m_dm, m_codFunc, this);
    m_pages->addTab(m_reportPage, QStringLiteral("Relatório (F5)"));

    m_configurationPage = new InventoryConfigurationPage(m_journal, this);
    m_pages->addTab(m_configurationPage, QStringLiteral("Config. (F6)"));

    // Connected only after all tabs exist. Adding the first tab already changes the current index,
    // and refreshPage must not run on half-built pages.
    connect(m_pages, &QTabWidget::currentChanged, this, &TFrmInventario::refreshPage);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

QWidget *TFrmInventario::buildCountPage()
{
    auto *page = new QWidget(this);
    m_edLote = field(QStringLiteral("edLote"), page);
    // Click focus only: Tab never lands on the lot field, which can be reached only by clicking.
    m_edLote->setFocusPolicy(Qt::ClickFocus);
    // Lot 0 means no lot; LancaMovimento refuses counts while the field still reads 0.
    m_edLote->setText(QStringLiteral("0"));
    // Watched directly as well as through the application filter, for Enter, character screening
    // and leaving the field.
    m_edLote->installEventFilter(this);

    m_counted = new QueryColumnsModel({QStringLiteral("data"), QStringLiteral("cod_prod"), QStringLiteral("descricao"),
                                       QStringLiteral("quantidade")},
                                      this);
    m_counted->setTitles({QStringLiteral(" Data"), QStringLiteral(" Código"), QStringLiteral(" Descrição"),
                          QStringLiteral(" Quantidade")});
    m_notCounted = new QueryColumnsModel({QStringLiteral("cod_prod"), QStringLiteral("descricao"), QStringLiteral("cod_depart"),
                                          QStringLiteral("depDesc")},
                                         this);
    m_notCounted->setTitles({QStringLiteral(" Código"), QStringLiteral(" Descrição"), QStringLiteral(" Cód. Depart"),
                             QStringLiteral(" Departamento")});
    m_countLists = new QTabWidget(page);
    m_countLists->setObjectName(QStringLiteral("pgContagem"));
    // Column 3 is the quantity and column 0 the date; the not-counted list has neither.
    m_countLists->addTab(grid(QStringLiteral("dbgContados"), m_counted, {3}, 0), QStringLiteral("Itens Contados (F1)"));
    m_countLists->addTab(grid(QStringLiteral("dbgNaoContados"), m_notCounted, {}, -1), QStringLiteral("Não Contados (F1)"));

    auto *status = new QStatusBar(page);
    status->setObjectName(QStringLiteral("stContagem"));
    status->setSizeGripEnabled(false);
    for (const QString &text : {QStringLiteral(" [N] para iniciar contagem"), QStringLiteral(" [F] para finalizar contagem"),
                                QStringLiteral(" [C] para emitir Rel. Comparativo"),
                                QStringLiteral(" [R] para emitir Rel. Rastreamento")})
        status->addWidget(new QLabel(text, status), 1);

    auto *layout = new QVBoxLayout(page);
    // Only the count page passes a lot field; the movement pages pass none.
    layout->addWidget(buildEntryGroup(m_count, QString(), m_edLote));
    layout->addWidget(m_countLists, 1);
    layout->addWidget(status);
    return page;
}

// Creates the model and stores it through the reference, so m_entries or m_exits is set before the
// grid and later loads use it. The suffix gives each page's fields distinct object names, such as
// edCodigoRepo.
QWidget *TFrmInventario::buildMovementPage(EntryGroup &group, const QString &suffix, const QString &title,
                                           const QString &quantityTitle, QueryColumnsModel *&model, const QString &gridName)
{
    auto *page = new QWidget(this);
    model = new QueryColumnsModel({QStringLiteral("data"), QStringLiteral("cod_prod"), QStringLiteral("descricao"),
                                   QStringLiteral("quantidade"), QStringLiteral("cod_func")},
                                  this);
    model->setTitles({QStringLiteral(" Data"), QStringLiteral(" Código"), QStringLiteral(" Descrição"), quantityTitle,
                      QStringLiteral(" Func.")});
    auto *caption = new QLabel(title, page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(buildEntryGroup(group, suffix, nullptr));
    layout->addWidget(caption);
    layout->addWidget(grid(gridName, model, {3}, 0), 1);
    return page;
}

QWidget *TFrmInventario::buildEntryGroup(EntryGroup &group, const QString &suffix, QLineEdit *lotField)
{
    auto *box = new QGroupBox(QStringLiteral(" Inventário "), this);
    group.code = field(QStringLiteral("edCodigo") + suffix, box);
    group.description = field(QStringLiteral("edDesc") + suffix, box, true);
    group.unit = field(QStringLiteral("edUnid") + suffix, box, true);
    group.quantity = field(QStringLiteral("edQtde") + suffix, box);
    group.quantity->setAlignment(Qt::AlignRight);
    // Starts at zero with three decimals, in the terminal's number format, until a product sets
    // its own precision.
    group.quantity->setText(platform::RegionalSettings::current().formatFixed(0, 3));
    // Both editable fields are filtered. Enter acts on them, typed characters are screened, and
    // leaving the code field looks the product up.
    group.code->installEventFilter(this);
    group.quantity->installEventFilter(this);

    auto *layout = new QGridLayout(box);
    int column = 0;
    // A null edit is skipped without taking a column, so the movement pages' fields start at
    // column 0. setParent moves the lot field, built on the page, into this box. The stretch
    // values set relative widths, for example six parts for the description against two for the
    // code.
    const auto add = [&](const QString &caption, QLineEdit *edit, int stretch) {
        if (!edit)
            return;
        edit->setParent(box);
        layout->addWidget(new QLabel(caption, box), 0, column);
        layout->addWidget(edit, 1, column);
        layout->setColumnStretch(column++, stretch);
    };
    add(QStringLiteral("Lote"), lotField, 1);
    add(QStringLiteral("Código"), group.code, 2);
    add(QStringLiteral("Descrição"), group.description, 6);
    add(QStringLiteral("Unidade"), group.unit, 1);
    add(QStringLiteral("Quantidade"), group.quantity, 2);
    return box;
}

QTableView *TFrmInventario::grid(const QString &name, QueryColumnsModel *model, const QList<int> &quantityColumns, int dateColumn)
{
    auto *view = new QTableView(this);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // Each listed column gets the quantity format; a negative dateColumn means there is no date
    // column.
    for (int column : quantityColumns)
        view->setItemDelegateForColumn(column, new GridFormat(GridFormat::quantity(), view));
    if (dateColumn >= 0)
        view->setItemDelegateForColumn(dateColumn, new GridFormat(GridFormat::dateTime(), view));
    return view;
}

// The lock is read back from the count code field rather than kept in a member; in this dialog it
// changes only through BloqueiaContagem.
bool TFrmInventario::contagemBloqueada() const { return m_count.code->isReadOnly(); }

// Touches only the count group. The entry and exit fields stay editable, and LancaMovimento
// instead refuses their movements while counting is open.
void TFrmInventario::BloqueiaContagem(bool bloqueado)
{
    m_count.code->setReadOnly(bloqueado);
    m_count.quantity->setReadOnly(bloqueado);
}

// Clears all three groups at once and resets each quantity to zero with three decimals; the whole
// property set by a lookup is left as it was.
void TFrmInventario::LimpaCampos()
{
    const QString zero = platform::RegionalSettings::current().formatFixed(0, 3);
    for (EntryGroup *group : {&m_count, &m_entry, &m_exit}) {
        group->code->clear();
        group->description->clear();
        group->unit->clear();
        group->quantity->setText(zero);
    }
}

void TFrmInventario::databaseFailed() { platform::showMessage(m_journal.lastError(), platform::MessageIcon::Error); }

// Runs IniciaContagem on the first show only, after the base class has shown the dialog, so hiding
// and showing it again does not restart the count.
void TFrmInventario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    IniciaContagem(false);
}

void TFrmInventario::IniciaContagem(bool novo)
{
    // Each step stops at the first failure and leaves the screen as it was.
    if (!m_journal.createStructure()) {
        databaseFailed();
        return;
    }
    QString error;
    // The synchronization runs synchronously here, so the sales up to this moment are in the
    // journal before the lot state is read.
    if (!m_synchronization.tmInvTimer(&error)) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    InventoryJournal::LotState state;
    if (!m_journal.readLotState(state)) {
        databaseFailed();
        return;
    }
    // Locked first; each case below unlocks only when there is a lot to count into. Example: if
    // the newest lot is open and no new lot was asked for, the newest lot becomes current and
    // counting opens.
    BloqueiaContagem(true);
    // With no lot at all there is nothing to count into: the screen stays locked until N
    // opens lot 1.
    if (!novo && state.newestIsOpen()) {
        m_loteAtual = state.newest;
        m_edLote->setText(QString::number(m_loteAtual));
        BloqueiaContagem(false);
    }
    if (novo) {
        if (state.newestIsOpen()) {
            // Declining keeps the current lot, or takes the newest when none is current yet,
            // reopens counting and returns without the refresh below.
            if (!ask(QStringLiteral("O inventário anterior ainda está aberto! Deseja iniciar um novo inventário mesmo assim?"))) {
                if (m_loteAtual == 0) {
                    m_loteAtual = state.newest;
                    m_edLote->setText(QString::number(m_loteAtual));
                }
                BloqueiaContagem(false);
                return;
            }
        } else if (!ask(QStringLiteral("Deseja iniciar a contagem de um novo inventário?"))) {
            // Declining here returns with counting still locked by the call above, and without
            // refreshing the lists.
            return;
        }
        int lot = 0;
        // openLot is given the newest lot number and returns the new lot's number in lot.
        if (!m_journal.openLot(state.newest, m_codFunc, platform::terminalNow(), lot)) {
            databaseFailed();
            return;
        }
        m_loteAtual = lot;
        m_edLote->setText(QString::number(m_loteAtual));
        BloqueiaContagem(false);
    }
    const auto &senha = m_dm.employeeRows().adSenha;
    // Only ever set here and never cleared in this dialog; without an employee row the permission
    // stays as it was.
    if (senha && senha->value(QStringLiteral("CHK_EXCLUIR_NOTA")).toString().trimmed() == QLatin1String("T"))
        m_podeAlterar = true;
    refreshCountLists();
    m_configurationPage->reloadDepartments();
    m_maintenancePage->setEditable(m_podeAlterar);
    m_configurationPage->setEditable(m_podeAlterar);
    // Back to the counted list on the count page, with the focus in the code field and every field
    // cleared.
    m_countLists->setCurrentIndex(0);
    showPage(CountPage);
    m_count.code->setFocus();
    LimpaCampos();
}

bool TFrmInventario::LancaMovimento(int codProd, InventoryJournal::Movement tipo, double quantidade, const QDateTime &data)
{
    // Zero is accepted, so a product can be counted as absent. Anything below 0 or above
    // kLargestQuantity is refused before the journal is touched.
    if (quantidade < 0 || quantidade > kLargestQuantity) {
        inform(QStringLiteral("Quantidade inválida."));
        return false;
    }
    const bool count = tipo == InventoryJournal::Movement::Count;
    // Entries and exits go in only while counting is locked.
    if (!count && !contagemBloqueada()) {
        inform(QStringLiteral("Favor finalizar o inventário antes de lançar uma reposição ou retirada!"));
        return false;
    }
    // Counts go to the lot shown in the lot field, and other movements to lot 0. A field still
    // reading 0, or holding text that is not a number, gives 0 and the count is refused.
    const int lot = count ? m_edLote->text().toInt() : 0;
    if (count && lot <= 0) {
        inform(QStringLiteral("Lote inválido."));
        return false;
    }
    // An invalid data, including the default, means the terminal's current time.
    const QDateTime moment = data.isValid() ? data : platform::terminalNow();
    if (!m_journal.record(tipo, codProd, quantidade, m_codFunc, lot, moment)) {
        databaseFailed();
        return false;
    }
    // An entry or exit also reloads its own page's list; the count lists are reloaded in every
    // case.
    if (!count)
        m_journal.loadSinceLastInventory(tipo, tipo == InventoryJournal::Movement::Entry ? *m_entries : *m_exits);
    refreshCountLists();
    return true;
}

void TFrmInventario::FinalizaInventario()
{
    // With no current lot, or with a lookup or an earlier finalization still under way, the key
    // does nothing.
    if (m_loteAtual == 0 || m_busy)
        return;
    bool finalized = false;
    // Checked before asking, so a finalized lot is reported without a question; finalizeLot can
    // still answer AlreadyFinalized, which is handled below.
    if (!m_journal.isFinalized(m_loteAtual, finalized)) {
        databaseFailed();
        return;
    }
    if (finalized) {
        inform(QStringLiteral("Inventário já finalizado."));
        return;
    }
    if (!ask(QStringLiteral("Deseja finalizar este inventário?\n"
                            "Todos os produtos não contados serão lançados com inventário zero!")))
        return;
    m_count.code->setFocus();
    // One statement does all the zero counts (seconds on a large store): it works on its own
    // connection while the progress window keeps every other command from starting.
    m_busy = true;
    InventoryJournal::Finalization result{};
    bool ok = false;
    QString error;
    // The lot, employee and time are copied when the work starts. ok, result and error are
    // captured by reference and read right after runWithProgress returns, so it must return only
    // after the work has finished. The work uses its own InventoryJournal on the connection it is
    // given, so the error is taken from that journal, not from m_journal.
    runWithProgress(m_dm, this, QStringLiteral("Finalizando o inventário: lançando inventário zero nos produtos não contados..."),
                    [&, lot = m_loteAtual, codFunc = m_codFunc, moment = platform::terminalNow()](TDMSqls &own) {
                        InventoryJournal journal(own);
                        ok = journal.finalizeLot(lot, codFunc, moment, result);
                        if (!ok)
                            error = journal.lastError();
                    });
    m_busy = false;
    if (!ok) {
        platform::showMessage(error, platform::MessageIcon::Error);
        return;
    }
    switch (result) {
    case InventoryJournal::Finalization::NothingCounted:
        inform(QStringLiteral("Nenhum item foi contado neste lote ainda!\n"
                              "Favor realizar uma contagem antes de lançar o inventário zero."));
        return;
    case InventoryJournal::Finalization::AlreadyFinalized:
        inform(QStringLiteral("Inventário já finalizado."));
        return;
    case InventoryJournal::Finalization::Finalized:
        break;
    }
    // A finalized lot switches to the not-counted list, reloads, informs and locks counting;
    // NothingCounted and AlreadyFinalized leave the screen as it was.
    m_countLists->setCurrentIndex(1);
    refreshCountLists();
    inform(QStringLiteral("Inventário finalizado."));
    BloqueiaContagem(true);
}

void TFrmInventario::refreshCountLists()
{
    // The || stops at the first failure, so when the counted list fails, the not-counted one is
    // left unloaded and only one message is shown.
    if (!m_journal.loadCounted(m_loteAtual, *m_counted) || !m_journal.loadNotCounted(m_loteAtual, *m_notCounted))
        databaseFailed();
}

void TFrmInventario::showPage(int page)
{
    // setCurrentIndex emits currentChanged only when the index changes, so the same page is
    // refreshed directly; either way refreshPage runs once.
    if (m_pages->currentIndex() != page)
        m_pages->setCurrentIndex(page); // refreshes through currentChanged
    else
        refreshPage();
}

void TFrmInventario::refreshPage()
{
    switch (m_pages->currentIndex()) {
    case CountPage:
        refreshCountLists();
        break;
    case EntryPage:
    case ExitPage: {
        const bool entry = m_pages->currentIndex() == EntryPage;
        if (!m_journal.loadSinceLastInventory(entry ? InventoryJournal::Movement::Entry : InventoryJournal::Movement::Exit,
                                              entry ? *m_entries : *m_exits))
            databaseFailed();
        break;
    }
    case MaintenancePage:
        m_maintenancePage->reloadDays();
        break;
    case ReportPage:
        m_reportPage->reloadInventories();
        break;
    // The configuration page has nothing to reload on a tab change.
    default:
        break;
    }
}

void TFrmInventario::filterComparison(bool tracking)
{
    // The page switch runs reloadInventories first, so the filter works on a fresh inventory list.
    showPage(ReportPage);
    m_reportPage->filterFromKey(tracking);
}

TFrmInventario::EntryGroup *TFrmInventario::groupOf(QObject *field)
{
    // Only the code and quantity fields belong to a group here; description and unit are never
    // matched.
    for (EntryGroup *group : {&m_count, &m_entry, &m_exit})
        if (field == group->code || field == group->quantity)
            return group;
    return nullptr;
}

void TFrmInventario::lookUpProduct(EntryGroup &group)
{
    // Cleared first, so every early return leaves the description empty. enterQuantity reads an
    // empty description as no product, and the focus-out check reads it as still to look up.
    group.description->clear();
    const QString typed = group.code->text().trimmed();
    // m_busy keeps a second lookup, or a finalization, from starting while this one still waits on
    // the database or on a message; the guard below clears it on every return.
    if (typed.isEmpty() || m_busy)
        return;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    std::optional<InventoryJournal::Product> product;
    if (!m_journal.findProduct(typed, product)) {
        databaseFailed();
        return;
    }
    if (!product) {
        inform(QStringLiteral("Produto não encontrado."));
        return;
    }
    bool takesPart = false;
    if (!m_journal.departmentTakesPart(product->department, takesPart)) {
        databaseFailed();
        return;
    }
    // A product outside the participating departments is refused and its code cleared, so nothing
    // can be recorded for it.
    if (!takesPart) {
        inform(QStringLiteral("Sem permissão para movimentar produtos deste departamento."));
        group.code->clear();
        group.unit->clear();
        return;
    }
    // The code is rewritten as the product's own number, whatever form was typed.
    group.code->setText(QString::number(product->code));
    group.description->setText(product->description);
    group.unit->setText(product->unit);
    // Products with unit UN get a whole-number quantity: no decimals are shown, and the whole
    // property makes filterCharacter refuse the decimal separator. Any other unit shows three
    // decimals.
    const bool whole = product->unit == QLatin1String("UN");
    group.quantity->setText(platform::RegionalSettings::current().formatFixed(0, whole ? 0 : 3));
    group.quantity->setProperty("whole", whole);
    group.quantity->setFocus();
    group.quantity->selectAll();
}

void TFrmInventario::enterQuantity(EntryGroup &group)
{
    if (group.description->text().isEmpty())
        return;
    // A quantity that does not parse in the regional format is refused. Either way, the focus
    // returns to the code field and every field is cleared for the next item.
    const auto quantity = platform::RegionalSettings::current().parseNumber(group.quantity->text());
    if (!quantity)
        inform(QStringLiteral("Quantidade inválida."));
    else
        LancaMovimento(group.code->text().toInt(), group.kind, *quantity);
    group.code->setFocus();
    LimpaCampos();
}

// Empty text restores the current lot, and the same number changes nothing. Any other text must be
// a lot this employee used today, and text that is not a number is refused. Example: with current
// lot 5, typing 3 when lot 3 was used today makes lot 3 current, loads its lists and locks
// counting.
void TFrmInventario::leaveLotField()
{
    const QString typed = m_edLote->text().trimmed();
    if (typed.isEmpty()) {
        m_edLote->setText(QString::number(m_loteAtual));
        return;
    }
    if (typed == QString::number(m_loteAtual))
        return;
    bool used = false;
    bool isNumber = false;
    const int lot = typed.toInt(&isNumber);
    if (isNumber && !m_journal.employeeUsedLotToday(m_codFunc, lot, used)) {
        databaseFailed();
        return;
    }
    if (!used) {
        inform(QStringLiteral("Lote inválido."));
        m_edLote->setText(QString::number(m_loteAtual));
        m_edLote->setFocus();
        return;
    }
    m_loteAtual = lot;
    refreshCountLists();
    // Counting is locked after switching to another lot.
    BloqueiaContagem(true);
}

// Returns true to swallow the key. Control keys, empty text and digits always pass. Quantity
// fields also take the minus sign, and the decimal separator unless the product is sold by the
// unit. Code and lot fields take only the separator besides digits; for example, 'A' typed in a
// code field is swallowed.
bool TFrmInventario::filterCharacter(QLineEdit *field, QKeyEvent *event) const
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    const QChar c = text.at(0);
    const QChar separator = platform::RegionalSettings::current().decimalSeparator;
    if (c.isDigit())
        return false;
    const bool quantity = field == m_count.quantity || field == m_entry.quantity || field == m_exit.quantity;
    if (quantity) {
        // A quantity sold by the unit takes whole numbers only.
        if (c == separator)
            return field->property("whole").toBool();
        return c != QLatin1Char('-');
    }
    return c != separator;
}

bool TFrmInventario::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys of the whole screen: once, when the key reaches the focused control.
        auto *widget = qobject_cast<QWidget *>(watched);
        // Both the application filter and the fields' own filters call this, and an ignored key
        // also travels up to the parents. So the screen keys act only when the event is at the
        // focused control, or at the dialog when nothing has focus, and only while the dialog is
        // the active window.
        const bool mine = widget && (widget == this || isAncestorOf(widget)) && isActiveWindow()
                       && (watched == QApplication::focusWidget() || (!QApplication::focusWidget() && watched == this));
        if (mine && handleKey(watched, key))
            return true;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // Enter moves from the lot field to the code field, looks up the product in a code field,
        // and records the movement in a quantity field; any other key is screened by
        // filterCharacter.
        if (edit && (edit == m_edLote || groupOf(edit))) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (edit == m_edLote) {
                    m_count.code->setFocus();
                } else if (EntryGroup *group = groupOf(edit); edit == group->code) {
                    lookUpProduct(*group);
                } else {
                    enterQuantity(*group);
                }
                return true;
            }
            return filterCharacter(edit, key);
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost to another window or to a popup, such as a message box, triggers nothing, so
        // showing a message does not re-validate the lot or repeat a lookup.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QDialog::eventFilter(watched, event);
        if (watched == m_edLote) {
            leaveLotField();
        } else if (EntryGroup *group = groupOf(watched); group && watched == group->code && !group->code->isReadOnly()
                                                          && group->description->text().isEmpty()) {
            lookUpProduct(*group);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The watched object is not used. Escape closes the dialog. F1 on the count page flips between the
// counted and not-counted lists (1 − 0 = 1, 1 − 1 = 0). A second F4 or F5 on its own page switches
// that page's mode instead of refreshing it.
bool TFrmInventario::handleKey(QObject *, QKeyEvent *event)
{
    const int page = m_pages->currentIndex();
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_F1:
        if (page == CountPage)
            m_countLists->setCurrentIndex(1 - m_countLists->currentIndex());
        showPage(CountPage);
        return true;
    case Qt::Key_F2:
        showPage(EntryPage);
        return true;
    case Qt::Key_F3:
        showPage(ExitPage);
        return true;
    case Qt::Key_F4:
        if (page == MaintenancePage)
            m_maintenancePage->switchFilterMode();
        else
            showPage(MaintenancePage);
        return true;
    case Qt::Key_F5:
        if (page == ReportPage)
            m_reportPage->switchSubPage();
        else
            showPage(ReportPage);
        return true;
    case Qt::Key_F6:
        showPage(ConfigurationPage);
        return true;
    default:
        break;
    }
    // Every other key on the report page goes to that page; on the configuration page, M marks all
    // and L unmarks all.
    if (page == ReportPage)
        return m_reportPage->letterKey(event);
    if (page == ConfigurationPage && (event->key() == Qt::Key_M || event->key() == Qt::Key_L)) {
        m_configurationPage->markAll(event->key() == Qt::Key_M);
        return true;
    }
    // On the remaining pages, keys are left to the focused control.
    if (page != CountPage)
        return false;
    // Letter keys act whatever control has the focus, and still reach it.
    switch (event->key()) {
    case Qt::Key_N:
        IniciaContagem(true);
        break;
    case Qt::Key_F:
        FinalizaInventario();
        break;
    case Qt::Key_C:
        filterComparison(false);
        break;
    case Qt::Key_R:
        filterComparison(true);
        break;
    default:
        break;
    }
    return false;
}
