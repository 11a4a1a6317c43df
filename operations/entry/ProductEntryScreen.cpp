/*
 * Implements the entry dialog that the withdrawal and supplier exchange screens share. buildScreen
 * creates the toolbar, the entry fields and the history grid. Every action is gated by m_state,
 * which updateToolbar mirrors into enabled buttons and read-only fields. A code that is left or
 * scanned goes through LocalizaProduto and then showProduct, which reloads the product row. A save
 * runs the frame's insert and reloads today's history, and a clicked history row loads a saved
 * entry that can only be deleted. Subclasses hook in at fixed points: bindEntry inside save,
 * productShown after each product load, and entryCleared inside clearEntry.
 */
#include "ProductEntryScreen.h"

#include "core/DatabaseFailure.h"
#include "core/MyRound.h"
#include "core/QueryColumnsModel.h"
#include "core/SqlValues.h"
#include "core/TDMSqls.h"
#include "core/TFrmPesquisa.h"
#include "core/TerminalSettings.h"
#include "core/UpperCaseValidator.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A longer text in the code field came from a barcode reader.
constexpr int kLongestTypedCode = 6;

bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// Focus changes made by the user or the screen, not by another window coming and going.
bool ownFocusChange(const QEvent *event)
{
    // Called only for FocusOut events, so the cast matches the event; window and popup reasons are
    // dropped so a message box or the search dialog taking focus does not start a product lookup.
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QString quantityText(double quantity) { return platform::RegionalSettings::current().formatGeneral(quantity); }

// The history rows as the regional settings show dates and quantities.
class HistoryFormat final : public QIdentityProxyModel {
public:
    // kinds holds one entry per model column in model order, the first being the hidden key
    // column.
    HistoryFormat(QList<ProductEntryScreen::HistoryColumn::Kind> kinds, QObject *parent)
        : QIdentityProxyModel(parent)
        , m_kinds(std::move(kinds))
    {
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant value = QIdentityProxyModel::data(index, role);
        // Only non-empty display values are reformatted; other roles and empty cells pass through
        // unchanged.
        if (role != Qt::DisplayRole || value.toString().isEmpty())
            return value;
        const auto &settings = platform::RegionalSettings::current();
        // QList::value gives the first enumerator, Text, for a column past the list, so unlisted
        // columns pass through as they are.
        switch (m_kinds.value(index.column())) {
        case ProductEntryScreen::HistoryColumn::Kind::Date:
            return settings.formatDate(sqlDateTime(value).date());
        case ProductEntryScreen::HistoryColumn::Kind::Number:
            return settings.formatGeneral(value.toDouble());
        case ProductEntryScreen::HistoryColumn::Kind::Text:
            break;
        }
        return value;
    }

private:
    QList<ProductEntryScreen::HistoryColumn::Kind> m_kinds;
};

} // namespace

// m_frame is a copy, but its statement members are references, so the SqlStatements a frame names
// must outlive the screen; the configuration is read only here, once per screen.
ProductEntryScreen::ProductEntryScreen(const ScreenContext &context, int codFunc, const Frame &frame, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_codFunc(codFunc)
    , m_frame(frame)
    , m_configuration(entry_queries::readConfiguration(context.dm))
{
    setObjectName(frame.objectName);
    setWindowTitle(frame.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildScreen(frame);
}

int ProductEntryScreen::codLoja() const { return m_context.settings.CodLoja; }

void ProductEntryScreen::buildScreen(const Frame &frame)
{
    auto *toolBar = new QToolBar(this);
    // Each toolbar action gets an icon, object name and tooltip and is wired to the given member
    // slot.
    const auto action = [&](const char *name, QStyle::StandardPixmap icon, const QString &hint, void (ProductEntryScreen::*slot)()) {
        QAction *a = toolBar->addAction(style()->standardIcon(icon), hint);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_btNovo = action("btNovo", QStyle::SP_FileIcon, QStringLiteral("Novo registro"), &ProductEntryScreen::btNovoClick);
    m_btSalvar = action("btSalvar", QStyle::SP_DialogSaveButton, QStringLiteral("Salvar registro"),
                        &ProductEntryScreen::btSalvarClick);
    m_btCancelar = action("btCancelar", QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar registro"),
                          &ProductEntryScreen::btCancelarClick);
    // A hidden cancel action is still enabled and disabled by updateToolbar like the others.
    m_btCancelar->setVisible(frame.cancelButton);
    m_btDeletar = action("btDeletar", QStyle::SP_TrashIcon, QStringLiteral("Deletar registro"),
                         &ProductEntryScreen::btDeletarClick);

    auto *entry = new QGroupBox(QStringLiteral(" Informe abaixo os produtos que deseja transferir para a produção: "), this);
    m_dbProduto = new QLineEdit(entry);
    m_dbProduto->setObjectName(QStringLiteral("dbProduto"));
    // 13 characters fits the 13-character scale labels that LocalizaProduto decodes.
    m_dbProduto->setMaxLength(13);
    m_dbProduto->setValidator(new UpperCaseValidator(m_dbProduto));
    m_dbProduto->installEventFilter(this);
    // A code typed over the loaded one no longer names the loaded product.
    connect(m_dbProduto, &QLineEdit::textEdited, this, [this] {
        m_product.reset();
        m_dbDescricao->clear();
    });
    m_btPesquisa = new QToolButton(entry);
    m_btPesquisa->setObjectName(QStringLiteral("btPesquisa"));
    m_btPesquisa->setText(QStringLiteral("..."));
    m_btPesquisa->setToolTip(QStringLiteral("Pesquisar Produtos"));
    // A button that takes no focus keeps a click on it from moving focus off the code field, which
    // would otherwise trigger a lookup.
    m_btPesquisa->setFocusPolicy(Qt::NoFocus);
    connect(m_btPesquisa, &QToolButton::clicked, this, &ProductEntryScreen::openProductSearch);
    m_dbDescricao = new QLineEdit(entry);
    m_dbDescricao->setObjectName(QStringLiteral("dbDescricao"));
    m_dbDescricao->setReadOnly(true);
    // ClickFocus keeps the read-only description out of the tab chain.
    m_dbDescricao->setFocusPolicy(Qt::ClickFocus);
    m_dbDescricao->setMinimumWidth(360);
    m_EditQuantidade = new QLineEdit(entry);
    m_EditQuantidade->setObjectName(QStringLiteral("EditQuantidade"));
    // Accepts up to 9 integer digits and, after the regional decimal separator, up to 4 decimals;
    // with a comma separator "12,5" is accepted and "12.5" is not, and no sign is accepted.
    m_EditQuantidade->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}(%1\\d{0,4})?")
                               .arg(QRegularExpression::escape(platform::RegionalSettings::current().decimalSeparator))),
        m_EditQuantidade));
    m_EditQuantidade->installEventFilter(this);

    m_entryLayout = new QGridLayout(entry);
    m_entryLayout->addWidget(new QLabel(QStringLiteral("Código de Barras/ Código"), entry), 0, 0);
    m_entryLayout->addWidget(new QLabel(QStringLiteral("Descrição"), entry), 0, 2);
    m_entryLayout->addWidget(new QLabel(QStringLiteral("Quantidade"), entry), 0, 3);
    m_entryLayout->addWidget(m_dbProduto, 1, 0);
    m_entryLayout->addWidget(m_btPesquisa, 1, 1);
    m_entryLayout->addWidget(m_dbDescricao, 1, 2);
    m_entryLayout->addWidget(m_EditQuantidade, 1, 3);
    m_entryLayout->setColumnStretch(2, 1);

    auto *historyBox = new QGroupBox(QStringLiteral(" Histórico de itens retirados hoje "), this);
    // Model column 0 is always the key, so the frame's columns start at view column 1.
    QStringList columns{frame.historyKey};
    QStringList titles{frame.historyKey};
    QList<HistoryColumn::Kind> kinds{HistoryColumn::Kind::Text};
    for (const HistoryColumn &column : frame.historyColumns) {
        columns.append(column.name);
        titles.append(column.title);
        kinds.append(column.kind);
    }
    m_history = new QueryColumnsModel(columns, this);
    m_history->setTitles(titles);
    auto *format = new HistoryFormat(kinds, this);
    format->setSourceModel(m_history);
    m_dbgHistorico = new QTableView(historyBox);
    m_dbgHistorico->setObjectName(QStringLiteral("dbgHistorico"));
    m_dbgHistorico->setModel(format);
    m_dbgHistorico->setColumnHidden(0, true);
    m_dbgHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgHistorico->verticalHeader()->hide();
    m_dbgHistorico->horizontalHeader()->setStretchLastSection(true);
    // Column 0 is the hidden key, so these widths apply to the first four frame columns.
    for (const auto &[column, width] : {std::pair{1, 80}, {2, 300}, {3, 80}, {4, 90}})
        m_dbgHistorico->setColumnWidth(column, width);
    m_dbgHistorico->setMinimumSize(720, 220);
    connect(m_dbgHistorico, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The entry is found by the hidden key column of the clicked row; a key that does not
        // convert to int gives 0.
        loadSavedEntry(m_history->value(index.row(), 0).toInt());
    });
    auto *historyLayout = new QVBoxLayout(historyBox);
    historyLayout->addWidget(m_dbgHistorico);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("[ Esc = Sair ]"), status));
    status->addWidget(new QLabel(QStringLiteral(" [ Enter para mudar de campo ]"), status), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 4);
    body->addWidget(entry);
    body->addWidget(historyBox, 1);
    layout->addLayout(body, 1);
    layout->addWidget(status);

    setTabOrder(m_dbProduto, m_EditQuantidade);
    setTabOrder(m_EditQuantidade, m_dbgHistorico);
    // The screen starts with no entry so the toolbar is consistent before showEvent starts the
    // first one.
    clearEntry(EntryState::None);
}

void ProductEntryScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown makes the history load and the first entry happen on the first show only; event()
    // also checks it so activation before then does nothing.
    if (m_shown)
        return;
    m_shown = true;
    AtualizaHistorico();
    newEntry();
}

bool ProductEntryScreen::event(QEvent *event)
{
    // Coming back to the screen (from a dialog, a message) starts an entry when none is on it.
    if (event->type() == QEvent::WindowActivate && m_shown && m_state == EntryState::None)
        newEntry();
    return QDialog::event(event);
}

bool ProductEntryScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dbProduto) {
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
            // "0" opens the search; any other text, even empty, moves focus to the quantity, and
            // that focus-out runs the lookup through codeFieldLeft.
            if (m_dbProduto->text() == QStringLiteral("0"))
                openProductSearch();
            else
                m_EditQuantidade->setFocus();
            // Consuming Enter keeps QDialog from acting on it as a default-button press.
            return true;
        }
        // Handled once the focus has settled, as the user would see it.
        if (event->type() == QEvent::FocusOut && ownFocusChange(event))
            QMetaObject::invokeMethod(this, &ProductEntryScreen::codeFieldLeft, Qt::QueuedConnection);
    } else if (watched == m_EditQuantidade && event->type() == QEvent::KeyPress
               && isEnter(static_cast<QKeyEvent *>(event))) {
        quantityConfirmed();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ProductEntryScreen::updateToolbar()
{
    const bool entering = m_state == EntryState::Entering;
    m_btNovo->setEnabled(!entering);
    // Delete stays enabled when there is no entry; btDeletarClick itself acts only on a saved one.
    m_btDeletar->setEnabled(!entering);
    m_btSalvar->setEnabled(entering);
    m_btCancelar->setEnabled(entering);
    m_btPesquisa->setEnabled(entering);
    // Outside Entering a loaded saved entry can be viewed but not edited.
    m_dbProduto->setReadOnly(!entering);
    m_EditQuantidade->setReadOnly(!entering);
}

void ProductEntryScreen::clearEntry(EntryState state)
{
    m_state = state;
    // Every entry field is reset before entryCleared runs, so a subclass clears its own fields
    // after the shared ones, and updateToolbar sees the new state.
    m_entryId = 0;
    m_codProd = 0;
    m_qtdeLida = 0;
    m_product.reset();
    m_dbProduto->clear();
    m_dbDescricao->clear();
    m_EditQuantidade->clear();
    entryCleared();
    updateToolbar();
}

void ProductEntryScreen::newEntry()
{
    clearEntry(EntryState::Entering);
    m_dbProduto->setFocus();
}

void ProductEntryScreen::btNovoClick()
{
    // Novo is ignored while entering, so the data already typed is not lost.
    if (m_state != EntryState::Entering)
        newEntry();
}

void ProductEntryScreen::btCancelarClick()
{
    if (m_state == EntryState::Entering)
        clearEntry(EntryState::None);
}

void ProductEntryScreen::btSalvarClick() { save(); }

void ProductEntryScreen::openProductSearch()
{
    if (m_state != EntryState::Entering)
        return;
    TFrmPesquisa search(dm(), codLoja(), this);
    search.Prepara(QStringLiteral("PRODUTO"), QStringLiteral("COD_PROD"), QStringLiteral("DESCRICAO"));
    search.setWindowTitle(QStringLiteral("Pesquisar Produtos "));
    search.setColumnTitles(QStringLiteral("Código"), QStringLiteral("Descrição "));
    search.exec();
    // Only a chosen code replaces the text; m_product is reset so leaving the field looks the
    // product up again.
    if (search.CodigoEscolhido() > 0) {
        m_dbProduto->setText(QString::number(search.CodigoEscolhido()));
        m_product.reset();
        m_dbDescricao->clear();
    }
    m_dbProduto->setFocus();
}

void ProductEntryScreen::codeFieldLeft()
{
    // "0" asks for the search dialog; it names no product.
    if (m_state == EntryState::Entering && !m_product && m_dbProduto->text() != QStringLiteral("0"))
        CarregaProduto(m_dbProduto->text());
}

void ProductEntryScreen::CarregaProduto(const QString &text)
{
    if (text.isEmpty())
        return;
    // The read quantity is reset first, so a failed lookup leaves no quantity from an earlier
    // product.
    m_qtdeLida = 0;
    // The store comes from the settings, the scale code length from the configuration, and the
    // label meaning from the frame.
    const auto resolved = LocalizaProduto(dm(), {codLoja(), m_configuration.codBal, m_frame.scaleLabel}, text);
    // nullopt means a query failed; the text is selected so the next scan or typing replaces it.
    if (!resolved) {
        m_dbProduto->setFocus();
        m_dbProduto->selectAll();
        return;
    }
    m_codProd = resolved->codProd;
    m_qtdeLida = resolved->qtdeLida;
    showProduct();
    // Code 0 means nothing was found, and LocalizaProduto has already said so.
    if (m_codProd == 0) {
        m_dbProduto->setFocus();
        m_dbProduto->selectAll();
        return;
    }
    // A code longer than 6 characters counts as scanned: the quantity becomes the read quantity,
    // or 1 when none was read. For example, a package barcode with factor 12 fills in "12", and a
    // plain barcode fills in "1".
    if (text.size() > kLongestTypedCode) {
        const double read = MyRound(4, true, m_qtdeLida);
        m_EditQuantidade->setText(quantityText(read > 0 ? read : 1));
        if (savesScannedCodeAtOnce()) {
            // Refused: the next scan replaces the code.
            if (!saveAndStartNew()) {
                m_dbProduto->setFocus();
                m_dbProduto->selectAll();
            }
            return;
        }
    }
    focusAfterProductLoaded();
}

void ProductEntryScreen::showProduct()
{
    // The internal code replaces a scanned text; setText does not emit textEdited, so this does
    // not reset the product loaded next.
    m_dbProduto->setText(QString::number(m_codProd));
    m_product.reset();
    // With code 0, or with no row for this store, m_product stays empty and the description stays
    // blank, so save refuses the entry.
    if (m_codProd != 0)
        m_product = entry_queries::productRow(dm(), codLoja(), m_codProd);
    m_dbDescricao->setText(m_product ? m_product->value(QStringLiteral("DESCRICAO")).toString() : QString());
    m_dbDescricao->setCursorPosition(0);
    productShown();
}

void ProductEntryScreen::focusAfterProductLoaded() { m_EditQuantidade->setFocus(); }

void ProductEntryScreen::quantityConfirmed()
{
    // Enter on an empty quantity does nothing; a quantity that does not parse is reported by save.
    if (!m_EditQuantidade->text().isEmpty())
        saveAndStartNew();
}

std::optional<double> ProductEntryScreen::typedQuantity() const
{
    // Text that does not parse, zero and negative values all give nullopt.
    const auto value = platform::RegionalSettings::current().parseNumber(m_EditQuantidade->text());
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

bool ProductEntryScreen::save()
{
    if (m_state != EntryState::Entering)
        return false;
    // Enter on the quantity never reaches this with empty text, so only the save button meets this
    // silent case.
    if (m_frame.emptySaveIgnored && m_EditQuantidade->text().isEmpty() && !m_product)
        return false;
    const auto quantity = typedQuantity();
    // The quantity is checked before the product, so when both are wrong only the quantity message
    // shows.
    if (!quantity) {
        platform::showMessage(QStringLiteral("Quantidade inválida"));
        m_EditQuantidade->setFocus();
        return false;
    }
    if (!m_product) {
        platform::showMessage(QStringLiteral("Produto não encontrado!"));
        return false;
    }
    // mayRecord runs last, after the shared checks, and shows its own message when it refuses.
    if (!mayRecord())
        return false;
    QSqlQuery insert = dm().prepare(m_frame.insert);
    insert.bindValue(QStringLiteral(":pcod_loja"), codLoja());
    insert.bindValue(QStringLiteral(":ifunc"), m_codFunc);
    insert.bindValue(QStringLiteral(":iprod"), m_codProd);
    insert.bindValue(QStringLiteral(":nqtde"), *quantity);
    // :ddata is the start of the terminal's today, the same value AtualizaHistorico binds.
    insert.bindValue(QStringLiteral(":ddata"), dm().dateValue(DbConnection::Server, platform::terminalToday().startOfDay()));
    bindEntry(insert);
    if (!insert.exec()) {
        // Nothing was written; the entry stays on the screen to be saved again.
        platform::showMessage(databaseFailureMessage(insert), platform::MessageIcon::Error);
        return false;
    }
    // The saved values stay on the read-only fields until newEntry or another action clears them.
    m_state = EntryState::None;
    updateToolbar();
    AtualizaHistorico();
    return true;
}

bool ProductEntryScreen::saveAndStartNew()
{
    // A refused save leaves the entry in Entering with its fields as they were.
    if (!save())
        return false;
    newEntry();
    return true;
}

void ProductEntryScreen::AtualizaHistorico()
{
    QSqlQuery query = dm().prepare(m_frame.history);
    query.bindValue(QStringLiteral(":ddata"), dm().dateValue(DbConnection::Server, platform::terminalToday().startOfDay()));
    query.bindValue(QStringLiteral(":ifunc"), m_codFunc);
    // A history that cannot be read keeps what it showed.
    if (query.exec())
        m_history->load(query);
}

void ProductEntryScreen::loadSavedEntry(int id)
{
    // An unsaved entry is dropped without asking when a history row is clicked.
    if (m_state == EntryState::Entering)
        clearEntry(EntryState::None);
    QSqlQuery query = dm().prepare(m_frame.load);
    query.bindValue(QStringLiteral(":pcod_loja"), codLoja());
    query.bindValue(QStringLiteral(":pcod"), id);
    // When the row cannot be read, nothing else changes: an entry being entered has already been
    // cleared, and a saved entry already shown stays on the screen.
    if (!query.exec() || !query.next())
        return;
    const QSqlRecord row = query.record();
    // clearEntry zeroes the id and code, so they are set after it; savedEntryRead runs before
    // showProduct, so a subclass has its row before productShown.
    clearEntry(EntryState::Saved);
    m_entryId = id;
    m_codProd = row.value(QStringLiteral("COD_PROD")).toInt();
    m_EditQuantidade->setText(quantityText(row.value(m_frame.quantityColumn).toDouble()));
    savedEntryRead(row);
    showProduct();
}

void ProductEntryScreen::btDeletarClick()
{
    if (m_state != EntryState::Saved)
        return;
    // The permission is read from the server on each click, and a failed read counts as no
    // permission.
    if (!entry_queries::mayDeleteEntries(dm(), m_codFunc, codLoja())) {
        platform::showMessage(QStringLiteral("Você não tem permissão para exluir registros!"));
    } else if (platform::askYesNo(QStringLiteral("Atenção!\nDeseja realmente deletar o registro?"),
                                  QStringLiteral("Informação"), platform::MessageIcon::Warning)) {
        QSqlQuery query = dm().prepare(m_frame.remove);
        query.bindValue(QStringLiteral(":pcod_loja"), codLoja());
        query.bindValue(QStringLiteral(":pcod"), m_entryId);
        if (!query.exec())
            platform::showMessage(databaseFailureMessage(query), platform::MessageIcon::Error);
    }
    // The screen is cleared and the history reloaded whether the entry was deleted, refused,
    // declined or failed to delete.
    clearEntry(EntryState::None);
    AtualizaHistorico();
}
