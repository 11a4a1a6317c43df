/*
 * A dialog for building and printing cold-storage labels. A date search fills m_orders, and
 * ticking an order adds or removes its items in m_items. Confirming the selected items turns them
 * into labels in m_labels. The labels page edits one label at a time: leaving the code field looks
 * up product, validity and observation, and Enter walks units, kilograms, lot, validity and
 * copies, converting units and kilograms through m_store. Printing narrows m_labels to its
 * selected rows and sends them to the Elgin control or as ZPL II, chosen by the configured model.
 */
#include "TfrmEtiquetaArmazenaFrio.h"

#include "StorageElginOutput.h"
#include "StorageZplOutput.h"

#include "core/DateEntry.h"
#include "core/ScreenContext.h"
#include "core/SqlValues.h"
#include "core/TFrmPesquisa.h"
#include "core/TerminalSettings.h"
#include "labels/ElginOutput.h"
#include "platform/ElginLabelControl.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/PortResolver.h"
#include "platform/RegionalSettings.h"
#include "platform/ZplLabelPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every number and date shown or parsed here follows these settings, so separators and date order
// come from the terminal's region.
const platform::RegionalSettings &regional() { return platform::RegionalSettings::current(); }

// The one model printed through the Elgin driver control; every other prints in ZPL II.
constexpr auto kElginDt = "ELGINL42DT";

// Both the main Return key and the keypad Enter count, so either advances through the entry
// fields.
bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

QLabel *title(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("background-color: #1f3a68; color: white; padding: 3px;"));
    return label;
}

// Rows are selected whole, one at a time. The view binds straight to the form's own model, so
// model changes show without copying.
QTableView *grid(const char *name, QAbstractItemModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// The validator is parented to the edit and freed with it. A pattern of "\\d{0,9}" admits at most
// nine digits, which always fits an int for toInt.
QLineEdit *field(const char *name, QWidget *parent, const QString &pattern = {})
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (!pattern.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

QToolButton *toolButton(const char *name, QStyle::StandardPixmap picture, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(hint);
    button->setIconSize(QSize(24, 24));
    return button;
}

// Kilograms as typed: the regional decimal comma, or a point when there is no comma.
std::optional<double> typedKilograms(const QString &text)
{
    QString number = text.trimmed();
    if (!number.contains(regional().decimalSeparator))
        number.replace(QLatin1Char('.'), regional().decimalSeparator);
    return regional().parseNumber(number);
}

// Empty or non-numeric text gives nullopt rather than 0, so callers can tell "nothing typed" from
// zero; " 12 " gives 12.
std::optional<int> typedWholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// Signals are connected after buildScreen, because dbgEtiquetas has a selection model only once
// grid has set its model. The fields are refreshed on a model reset as well as on a row change.
// stateChanged runs once to set the first enabled state, and configure runs last to read the ini
// file.
TfrmEtiquetaArmazenaFrio::TfrmEtiquetaArmazenaFrio(const ScreenContext &context, QWidget *parent)
    : QDialog(parent)
    , m_dm(context.dm)
    , m_settings(context.settings)
    , m_store(context.dm, context.settings.CodLoja)
    , m_zpl(std::make_unique<platform::ZplLabelPrinter>())
{
    setObjectName(QStringLiteral("TfrmEtiquetaArmazenaFrio"));
    setWindowTitle(QStringLiteral("Armazenamento"));
    buildScreen();
    setFixedSize(1180, 640);
    connect(&m_orders, &storage::OrderTable::includeChanged, this, &TfrmEtiquetaArmazenaFrio::orderIncludeChanged);
    connect(&m_labels, &storage::LabelTable::stateChanged, this, &TfrmEtiquetaArmazenaFrio::stateChanged);
    connect(dbgEtiquetas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmEtiquetaArmazenaFrio::currentLabelChanged);
    connect(&m_labels, &QAbstractItemModel::modelReset, this, &TfrmEtiquetaArmazenaFrio::currentLabelChanged);
    stateChanged();
    configure();
}

TfrmEtiquetaArmazenaFrio::~TfrmEtiquetaArmazenaFrio() = default;

// Replaces the ZPL printer component; printSelected uses whatever is held here at print time.
void TfrmEtiquetaArmazenaFrio::useLabelPrinter(std::unique_ptr<platform::TACBrETQ> printer) { m_zpl = std::move(printer); }

// Replaces the Elgin control. configure runs inside the constructor, so a control set here after
// construction is not overwritten by it.
void TfrmEtiquetaArmazenaFrio::useElginControl(std::unique_ptr<platform::TBPLBOCX> control) { m_elgin = std::move(control); }

// The labels tab, index 1, opens first. The port panel is a child of the dialog but in no layout,
// so it floats over the tabs at its own geometry.
void TfrmEtiquetaArmazenaFrio::buildScreen()
{
    pcEtiquetas = new QTabWidget(this);
    pcEtiquetas->setObjectName(QStringLiteral("pcEtiquetas"));
    pcEtiquetas->addTab(buildItemsPage(), QStringLiteral("Itens"));
    pcEtiquetas->addTab(buildLabelsPage(), QStringLiteral("Impressão Etiqueta"));
    pcEtiquetas->setCurrentIndex(1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildOrderArea());
    layout->addWidget(pcEtiquetas, 1);
    pnDriverZebraUsb = buildPortPanel();
}

QWidget *TfrmEtiquetaArmazenaFrio::buildOrderArea()
{
    auto *area = new QWidget(this);
    area->setFixedWidth(300);
    const QDate today = platform::terminalToday();
    const QDate firstDay(today.year(), today.month(), 1);
    edDataIni = newDateEntry(QStringLiteral("edDataIni"), area);
    edDataIni->setText(regional().formatDate(firstDay));
    edDataFin = newDateEntry(QStringLiteral("edDataFin"), area);
    // First and last day of the current month; addMonths(1).addDays(-1) lands on the last day
    // whether the month has 28 or 31 days.
    edDataFin->setText(regional().formatDate(firstDay.addMonths(1).addDays(-1)));
    auto *btSeek = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), area);
    btSeek->setObjectName(QStringLiteral("btSeek"));
    // Push buttons in a QDialog default to auto-default, so without this an Enter in a date field
    // would click Seek.
    btSeek->setAutoDefault(false);
    connect(btSeek, &QPushButton::clicked, this, &TfrmEtiquetaArmazenaFrio::btSeekClick);

    dbgPedidos = grid("dbgPedidos", &m_orders, area);
    dbgPedidos->setColumnWidth(storage::OrderTable::Numero, 70);
    dbgPedidos->setColumnWidth(storage::OrderTable::Data, 100);

    auto *dates = new QFormLayout;
    dates->addRow(QStringLiteral("Inicial"), edDataIni);
    dates->addRow(QStringLiteral("Final"), edDataFin);
    auto *search = new QHBoxLayout;
    search->addLayout(dates);
    search->addWidget(btSeek);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title(QStringLiteral(" Lista de Pedidos"), area));
    layout->addLayout(search);
    layout->addWidget(dbgPedidos, 1);
    return area;
}

QWidget *TfrmEtiquetaArmazenaFrio::buildItemsPage()
{
    auto *page = new QWidget(this);
    auto *TBSalvarPed = toolButton("TBSalvarPed", QStyle::SP_DialogApplyButton, QStringLiteral("Confirmar Itens"), page);
    connect(TBSalvarPed, &QToolButton::clicked, this, &TfrmEtiquetaArmazenaFrio::TBSalvarPedClick);
    chk = new QCheckBox(QStringLiteral("  Selecionar Todos"), page);
    chk->setObjectName(QStringLiteral("chk"));
    connect(chk, &QCheckBox::toggled, this, [this](bool checked) { m_items.setAllSelected(checked); });
    dbgItens = grid("dbgItens", &m_items, page);
    dbgItens->horizontalHeader()->setSectionResizeMode(storage::ItemTable::Descricao, QHeaderView::Stretch);
    dbgItens->horizontalHeader()->setStretchLastSection(false);
    // The filter catches Delete on this grid to remove the current item.
    dbgItens->installEventFilter(this);

    auto *tools = new QHBoxLayout;
    tools->addWidget(TBSalvarPed);
    tools->addWidget(chk);
    tools->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title(QStringLiteral("Listagem de Itens"), page));
    layout->addLayout(tools);
    layout->addWidget(dbgItens, 1);
    layout->addWidget(new QLabel(QStringLiteral("        Pressione [DEL] para excluir um Item"), page));
    return page;
}

QWidget *TfrmEtiquetaArmazenaFrio::buildLabelsPage()
{
    auto *page = new QWidget(this);
    gbProduto = new QGroupBox(QStringLiteral(" Produto "), page);
    gbProduto->setObjectName(QStringLiteral("gbProduto"));
    edCOD_PROD = field("edCOD_PROD", gbProduto);
    edCOD_PROD->setToolTip(QStringLiteral("Código Produto"));
    auto *btPesquisa = new QToolButton(gbProduto);
    btPesquisa->setObjectName(QStringLiteral("btPesquisa"));
    btPesquisa->setText(QStringLiteral("..."));
    connect(btPesquisa, &QToolButton::clicked, this, &TfrmEtiquetaArmazenaFrio::btPesquisaClick);
    edDescricao = field("edDescricao", gbProduto);
    edDescricao->setReadOnly(true);
    edDescricao->setToolTip(QStringLiteral("Descrição do Produto"));
    // Digits only; kilograms have no validator, because eventFilter screens their keystrokes
    // instead.
    dbeqtdeUn = field("dbeqtdeUn", gbProduto, QStringLiteral("\\d{0,9}"));
    dbeqtdeKG = field("dbeqtdeKG", gbProduto);
    dbeLote = field("dbeLote", gbProduto, QStringLiteral("\\d{0,9}"));
    // Up to four digits, so 0 to 9999 copies.
    dbeQTDE_IMP = field("dbeQTDE_IMP", gbProduto, QStringLiteral("\\d{0,4}"));
    dbeValidade = newDateEntry(QStringLiteral("dbeValidade"), gbProduto);
    // The filter drives the Enter chain between these fields and writes them to the edited label
    // on focus-out.
    for (QLineEdit *edit : {edCOD_PROD, dbeqtdeUn, dbeqtdeKG, dbeLote, dbeQTDE_IMP, dbeValidade})
        edit->installEventFilter(this);

    auto *code = new QHBoxLayout;
    code->addWidget(edCOD_PROD);
    code->addWidget(btPesquisa);
    auto *product = new QGridLayout(gbProduto);
    auto *lbCodigo = new QLabel(QStringLiteral("&Código"), gbProduto);
    lbCodigo->setBuddy(edCOD_PROD);
    auto *lbDescricao = new QLabel(QStringLiteral("&Descrição"), gbProduto);
    lbDescricao->setBuddy(edDescricao);
    product->addWidget(lbCodigo, 0, 0);
    product->addLayout(code, 1, 0);
    product->addWidget(lbDescricao, 0, 1, 1, 5);
    product->addWidget(edDescricao, 1, 1, 1, 5);
    // Grid columns run Un, Kg, Lote, Qtde Etq, Validade. The Enter chain instead goes Lote,
    // Validade, then Qtde Etq, so copies come last.
    const QList<std::pair<QString, QLineEdit *>> quantities{{QStringLiteral("Qtde Un"), dbeqtdeUn},
                                                            {QStringLiteral("Qtde Kg"), dbeqtdeKG},
                                                            {QStringLiteral("Lote"), dbeLote},
                                                            {QStringLiteral("Qtde. Etq"), dbeQTDE_IMP},
                                                            {QStringLiteral("Validade"), dbeValidade}};
    for (int i = 0; i < quantities.size(); ++i) {
        product->addWidget(new QLabel(quantities.at(i).first, gbProduto), 2, i);
        product->addWidget(quantities.at(i).second, 3, i);
    }

    dbgEtiquetas = grid("dbgEtiquetas", &m_labels, page);
    dbgEtiquetas->setColumnWidth(storage::LabelTable::X, 24);
    dbgEtiquetas->setColumnWidth(storage::LabelTable::Descricao, 220);
    tooNovoEtq = toolButton("tooNovoEtq", QStyle::SP_FileIcon, QStringLiteral("Nova Etiqueta"), page);
    TooGravarEtq = toolButton("TooGravarEtq", QStyle::SP_DialogSaveButton, QStringLiteral("Gravar"), page);
    tooCancelarEtq = toolButton("tooCancelarEtq", QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar"), page);
    TooExcluirEtq = toolButton("TooExcluirEtq", QStyle::SP_TrashIcon, QStringLiteral("Excluir"), page);
    auto *ToolButton6 = toolButton("ToolButton6", QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"), page);
    connect(tooNovoEtq, &QToolButton::clicked, this, &TfrmEtiquetaArmazenaFrio::tooNovoEtqClick);
    connect(TooGravarEtq, &QToolButton::clicked, this, &TfrmEtiquetaArmazenaFrio::TooGravarEtqClick);
    connect(tooCancelarEtq, &QToolButton::clicked, this, &TfrmEtiquetaArmazenaFrio::tooCancelarEtqClick);
    connect(TooExcluirEtq, &QToolButton::clicked, this, &TfrmEtiquetaArmazenaFrio::TooExcluirEtqClick);
    connect(ToolButton6, &QToolButton::clicked, this, &TfrmEtiquetaArmazenaFrio::ToolButton6Click);
    CHKEtq = new QCheckBox(QStringLiteral("  Selecionar Todos"), page);
    CHKEtq->setObjectName(QStringLiteral("CHKEtq"));
    connect(CHKEtq, &QCheckBox::toggled, this, [this](bool checked) { m_labels.setAllSelected(checked); });

    auto *tools = new QHBoxLayout;
    for (QToolButton *button : {tooNovoEtq, TooGravarEtq, tooCancelarEtq, TooExcluirEtq, ToolButton6})
        tools->addWidget(button);
    tools->addWidget(CHKEtq);
    tools->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(gbProduto);
    layout->addWidget(title(QStringLiteral(" Etiquetas"), page));
    layout->addLayout(tools);
    layout->addWidget(dbgEtiquetas, 1);
    return page;
}

QFrame *TfrmEtiquetaArmazenaFrio::buildPortPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnDriverZebraUsb"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    cbPorta = new QComboBox(panel);
    cbPorta->setObjectName(QStringLiteral("cbPorta"));
    cbPorta->setEditable(true);
    auto *BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto *BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), panel);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmEtiquetaArmazenaFrio::BitBtn2Click);
    // Cancel only hides the panel; nothing is written.
    connect(BitBtn3, &QPushButton::clicked, panel, &QWidget::hide);
    auto *layout = new QGridLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("Configurar Porta Zebra USB:"), panel), 0, 0, 1, 3);
    layout->addWidget(cbPorta, 1, 0);
    layout->addWidget(BitBtn2, 1, 1);
    layout->addWidget(BitBtn3, 1, 2);
    // The panel is in no layout, so it gets absolute geometry, and stays hidden until configure or
    // the user needs it.
    panel->setGeometry(400, 220, 420, 90);
    panel->hide();
    return panel;
}

// The current index is set to 0 before the raw ports are appended, so LPT1 stays selected. The box
// is editable, so any port can also be typed.
void TfrmEtiquetaArmazenaFrio::fillPortBox()
{
    cbPorta->addItems({QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                       QStringLiteral("COM3"), QStringLiteral("\\\\127.0.0.1\\ZEBRA"), QStringLiteral("\\\\127.0.0.1\\ARGOX"),
                       QStringLiteral("Digite a porta")});
    cbPorta->addItems(platform::usbPrinterPorts());
    cbPorta->setCurrentIndex(0);
    cbPorta->addItems(platform::rawPrinterPorts());
}

// The ports are filled before the config is read. The Zebra USB panel shows whenever that model
// has no driver name, even when the file was not found.
void TfrmEtiquetaArmazenaFrio::configure()
{
    fillPortBox();
    m_config = StorageLabelConfig::read(m_settings.ExeDir);
    if (m_config.Modelo == QLatin1String(StorageLabelConfig::kZebraUsb) && m_config.Driver_Name.isEmpty())
        pnDriverZebraUsb->show();
    if (!m_config.fileFound) {
        platform::showMessage(QStringLiteral("Arquivo de Configuração não encontrado !"));
        return;
    }
    // A reading stopped by a bad number ends the configuration before the connection.
    if (!m_config.complete)
        return;
    // The control is connected for both Elgin models. printSelected takes the Elgin path only for
    // kElginDt, so ELGINL42 still prints in ZPL II.
    if (m_config.Modelo == QLatin1String("ELGINL42") || m_config.Modelo == QLatin1String(kElginDt)) {
        m_elgin = std::make_unique<platform::ElginLabelControl>();
        // A failure here is silent; printing then says why.
        connectElginDriver(*m_elgin, m_config.Driver_Name);
    }
}

// On focus-out, leaving the code field runs the product lookup. Leaving any other watched field
// while editing writes all fields into the edited label. Keys are handled in order: Delete on the
// items grid, then the kilogram keystroke screen, then Enter.
bool TfrmEtiquetaArmazenaFrio::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or a popup taking the focus is not the user leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == edCOD_PROD)
                edCOD_PRODExit();
            else if (watched != dbgItens && m_labels.isEditing())
                writeFields();
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == dbgItens) {
        if (key->key() == Qt::Key_Delete && dbgItens->currentIndex().isValid()) {
            m_items.removeItem(dbgItens->currentIndex().row());
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Only digits, comma, point and space reach the kilogram field; other printable keys are
    // swallowed. Keys with empty text, such as arrows, pass through.
    if (watched == dbeqtdeKG && !key->text().isEmpty() && !isEnter(key) && key->key() != Qt::Key_Backspace) {
        const QChar c = key->text().at(0).toUpper();
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char(' '))
            return true;
    }
    if (!isEnter(key))
        return QDialog::eventFilter(watched, event);
    if (watched == edCOD_PROD) {
        dbeqtdeUn->setFocus();
    } else if (watched == dbeqtdeUn) {
        unitsEntered();
        dbeqtdeKG->setFocus();
    } else if (watched == dbeqtdeKG) {
        kilogramsEntered();
        dbeLote->setFocus();
    } else if (watched == dbeLote) {
        dbeValidade->setFocus();
    } else if (watched == dbeValidade) {
        dbeQTDE_IMP->setFocus();
    } else if (watched == dbeQTDE_IMP) {
        quantityToPrintEntered();
    }
    // Enter is consumed in every watched entry field, so it never reaches the dialog's own Enter
    // handling.
    return true;
}

void TfrmEtiquetaArmazenaFrio::fail(const QString &message) { platform::showMessage(message, platform::MessageIcon::Error); }

// Both dates are checked first, and focus goes to the first bad one. Items are cleared before the
// query. When the query fails, the previous orders stay listed with no items.
void TfrmEtiquetaArmazenaFrio::btSeekClick()
{
    for (QLineEdit *date : {edDataIni, edDataFin}) {
        if (!typedDate(date).isValid()) {
            platform::showMessage(QStringLiteral("Data Inválida!"));
            date->setFocus();
            return;
        }
    }
    m_items.clear();
    const auto orders = m_store.orders(typedDate(edDataIni), typedDate(edDataFin));
    if (!orders) {
        fail(QStringLiteral("Erro ao incluir o(s) item(ns). ") + m_store.lastError());
        return;
    }
    m_orders.setOrders(*orders);
    if (orders->isEmpty())
        platform::showMessage(QStringLiteral("Nenhum registro foi econtrado!"));
}

void TfrmEtiquetaArmazenaFrio::orderIncludeChanged(int row, bool included)
{
    const auto items = m_store.orderItems(m_orders.order(row).NUMERO);
    if (!items) {
        fail(QStringLiteral("Erro ao incluir itens"));
        return;
    }
    if (included)
        m_items.include(*items);
    else
        m_items.exclude(*items);
}

// row advances only when skipping, because removeItem moves later rows up. With A (T), B (F), C
// (T): A is converted and removed, B at row 0 is skipped, and C at row 1 is converted. item is a
// copy, so removing its row leaves it intact. A failed validity lookup stops the loop, keeping
// labels already made and items not yet reached.
void TfrmEtiquetaArmazenaFrio::TBSalvarPedClick()
{
    const QDate today = platform::terminalToday();
    for (int row = 0; row < m_items.rowCount();) {
        const storage::Item item = m_items.items().at(row);
        if (item.CHK_SELECT != QLatin1String("T")) {
            ++row;
            continue;
        }
        const auto validity = m_store.validity(item.COD_PROD, today);
        if (!validity) {
            fail(QStringLiteral("Erro ao incluir itens"));
            return;
        }
        storage::Label label;
        // The lot is the item's own order, whichever order is current in the grid.
        label.NUM_PEDIDO = item.NUM_PEDIDO;
        label.LOTE = item.NUM_PEDIDO;
        label.COD_PROD = item.COD_PROD;
        label.DESCRICAO = item.DESCRICAO;
        label.FLG_UNIDADE = item.FLG_UNIDADE;
        label.CODIGO_BARRAS = item.CODIGO_BARRAS;
        label.OBS_ETQ = item.OBS_ETQ;
        label.VALIDADE = *validity;
        m_labels.appendLabel(label);
        m_items.removeItem(row);
    }
}

// An edit in progress is saved first; when that save fails, no new label is started. showFields
// then shows the new label being edited.
void TfrmEtiquetaArmazenaFrio::tooNovoEtqClick()
{
    if (m_labels.isEditing() && !TooGravarEtqClick())
        return;
    const int row = m_labels.insertLabel();
    dbgEtiquetas->setCurrentIndex(m_labels.index(row, storage::LabelTable::Codigo));
    edCOD_PROD->clear();
    showFields();
    edCOD_PROD->setFocus();
}

// Succeeds only while editing, with a positive product code and a product found by the last
// lookup. The label is marked "T" so printing picks it up. A label with no order (NUM_PEDIDO below
// 1) takes its lot as the order number. The bool result lets tooNovoEtqClick and
// quantityToPrintEntered stop on failure.
bool TfrmEtiquetaArmazenaFrio::TooGravarEtqClick()
{
    if (m_labels.isEditing() && !writeFields())
        return false;
    const bool hasProduct = m_product && !m_product->isEmpty();
    if (!m_labels.isEditing() || m_labels.editedLabel().COD_PROD <= 0 || !hasProduct) {
        fail(QStringLiteral("Erro ao gravar o produto"));
        return false;
    }
    storage::Label &label = m_labels.editedLabel();
    label.CHK_SELECT = QStringLiteral("T");
    if (label.NUM_PEDIDO < 1)
        label.NUM_PEDIDO = label.LOTE;
    m_labels.post();
    return true;
}

// m_product is reset too, so a later save needs a fresh product lookup.
void TfrmEtiquetaArmazenaFrio::clearEntry()
{
    for (QLineEdit *edit : {edCOD_PROD, dbeqtdeUn, dbeqtdeKG, dbeLote, dbeValidade, dbeQTDE_IMP})
        edit->clear();
    m_product.reset();
}

void TfrmEtiquetaArmazenaFrio::tooCancelarEtqClick()
{
    if (!m_labels.isEditing())
        return;
    clearEntry();
    m_labels.cancel();
}

// Delete is disabled while editing (stateChanged), so only saved rows are removed here.
void TfrmEtiquetaArmazenaFrio::TooExcluirEtqClick()
{
    const QModelIndex current = dbgEtiquetas->currentIndex();
    if (m_labels.rowCount() == 0 || !current.isValid())
        return;
    m_labels.removeLabel(current.row());
    edCOD_PROD->clear();
}

// Only the code text is filled; the lookup runs when the code field loses focus. The search window
// taking focus is ActiveWindowFocusReason, which eventFilter ignores, so opening it does not
// trigger a lookup.
void TfrmEtiquetaArmazenaFrio::btPesquisaClick()
{
    TFrmPesquisa search(m_dm, m_settings.CodLoja, this);
    search.Prepara(QStringLiteral("PRODUTO"), QStringLiteral("COD_PROD"), QStringLiteral("DESCRICAO"));
    search.setWindowTitle(QStringLiteral("Pesquisar Produtos "));
    search.setColumnTitles(QStringLiteral("Código"), QStringLiteral("Descrição "));
    search.exec();
    if (search.CodigoEscolhido() > 0)
        edCOD_PROD->setText(QString::number(search.CodigoEscolhido()));
}

// Up to 7 characters not starting with R is looked up as a product code. When that finds nothing,
// text longer than 6 not starting with 2 or R is looked up as a barcode. "1234567" tries the code,
// then the barcode. A 13-digit text not starting with 2 tries only the barcode. A 13-digit text
// starting with 2, or "R12", tries neither and sets code 0 with no message. A nullopt result is a
// query error; 0 means not found.
void TfrmEtiquetaArmazenaFrio::edCOD_PRODExit()
{
    const QString text = edCOD_PROD->text().trimmed();
    // Nothing typed: nothing to look up (leaving for Cancel must stay possible).
    if (!m_labels.isEditing() || text.isEmpty())
        return;
    int code = 0;
    bool tried = false;
    const bool startsWithR = text.startsWith(QLatin1Char('R'), Qt::CaseInsensitive);
    if (text.size() <= 7 && !startsWithR) {
        tried = true;
        const auto found = m_store.productByCode(text);
        if (!found) {
            fail(m_store.lastError());
            edCOD_PROD->setFocus();
            return;
        }
        code = *found;
    }
    if (code == 0 && text.size() > 6 && !text.startsWith(QLatin1Char('2')) && !startsWithR) {
        tried = true;
        const auto found = m_store.productByBarcode(text);
        if (!found) {
            fail(m_store.lastError());
            edCOD_PROD->setFocus();
            return;
        }
        code = *found;
    }
    if (tried && code == 0)
        platform::showMessage(QStringLiteral("Informação.!\rNenhum registro encontrado com [ %1 ]").arg(text));
    storage::Label &label = m_labels.editedLabel();
    label.COD_PROD = code;
    // The field is rewritten with the numeric code, so a scanned barcode is replaced by the
    // product code.
    edCOD_PROD->setText(QString::number(code));
    if (code == 0) {
        m_product.reset();
        edCOD_PROD->setFocus();
        return;
    }
    // All three lookups must succeed before the label is filled; on any failure m_product keeps
    // its previous value.
    const auto product = m_store.product(code);
    const auto validity = m_store.validity(code, platform::terminalToday());
    const auto observation = m_store.recipeObservation(code);
    if (!product) {
        fail(m_store.lastError());
        edCOD_PROD->setFocus();
        return;
    }
    if (!validity || !observation) {
        fail(QStringLiteral("Erro ao consultar a validade receita ") + m_store.lastError());
        edCOD_PROD->setFocus();
        return;
    }
    m_product = product;
    label.DESCRICAO = product->value(QStringLiteral("descricao")).toString();
    label.VALIDADE = *validity;
    label.FLG_UNIDADE = product->value(QStringLiteral("FLG_UNIDADE_VENDA")).toString();
    label.CODIGO_BARRAS = product->value(QStringLiteral("CODIGO_BARRAS")).toString();
    // The observation is cut to the label's fixed length.
    label.OBS_ETQ = observation->left(storage::kLabelObservationLength);
    label.VLR_PRECO = sqlNumber(product->value(QStringLiteral("VLR_PRECO")));
    showFields();
}

// An empty field is ignored. The typed count goes to the store as kilograms. For products sold in
// KG, positive kilograms are converted back to units, replacing the typed count, and zero
// kilograms are stored as 0.
void TfrmEtiquetaArmazenaFrio::unitsEntered()
{
    if (!m_labels.isEditing() || dbeqtdeUn->text().trimmed().isEmpty())
        return;
    storage::Label &label = m_labels.editedLabel();
    const int units = typedWholeNumber(dbeqtdeUn->text()).value_or(1);
    label.QTDE_UN = typedWholeNumber(dbeqtdeUn->text());
    const auto kilograms = m_store.kilogramsFromUnits(label.COD_PROD, units);
    if (!kilograms) {
        fail(QStringLiteral("Erro ao Calcular hora"));
        return;
    }
    label.QTDE_KG = *kilograms;
    if (label.FLG_UNIDADE.toUpper() == QLatin1String("KG")) {
        if (*kilograms > 0) {
            const auto unitsBack = m_store.unitsFromKilograms(label.COD_PROD, *kilograms);
            if (!unitsBack) {
                fail(QStringLiteral("Erro ao transformar unidade em kilo! ") + QString::number(label.COD_PROD));
                return;
            }
            label.QTDE_UN = *unitsBack;
        } else {
            label.QTDE_KG = 0;
        }
    }
    showFields();
}

// Empty or unparsable text counts as 0 kg and is still converted into units.
void TfrmEtiquetaArmazenaFrio::kilogramsEntered()
{
    if (!m_labels.isEditing())
        return;
    storage::Label &label = m_labels.editedLabel();
    const double kilograms = typedKilograms(dbeqtdeKG->text()).value_or(0);
    label.QTDE_KG = kilograms;
    const auto units = m_store.unitsFromKilograms(label.COD_PROD, kilograms);
    if (!units) {
        fail(QStringLiteral("Erro ao transformar unidade em kilo! ") + QString::number(label.COD_PROD));
        return;
    }
    label.QTDE_UN = *units;
    showFields();
}

// Enter on the copies field saves and opens a fresh label at once, so entries can be chained from
// the keyboard; a failed save keeps the current label.
void TfrmEtiquetaArmazenaFrio::quantityToPrintEntered()
{
    if (!TooGravarEtqClick())
        return;
    edCOD_PROD->clear();
    m_product.reset();
    tooNovoEtqClick();
}

// Product fields, Save and Cancel work only while editing; New and Delete only when not.
void TfrmEtiquetaArmazenaFrio::stateChanged()
{
    const bool editing = m_labels.isEditing();
    gbProduto->setEnabled(editing);
    TooGravarEtq->setEnabled(editing);
    tooCancelarEtq->setEnabled(editing);
    tooNovoEtq->setEnabled(!editing);
    TooExcluirEtq->setEnabled(!editing);
}

// While editing, the fields hold the edited label, so moving in the grid must not overwrite them.
void TfrmEtiquetaArmazenaFrio::currentLabelChanged()
{
    if (!m_labels.isEditing())
        showFields();
}

// The edited label wins over the grid's current row. Absent quantities and a lot of 0 show blank.
// Kilograms show three decimals, so 1.5 appears as "1,500" with a comma separator.
void TfrmEtiquetaArmazenaFrio::showFields()
{
    const QModelIndex current = dbgEtiquetas->currentIndex();
    std::optional<storage::Label> label;
    if (m_labels.isEditing())
        label = m_labels.editedLabel();
    else if (current.isValid() && current.row() < m_labels.rowCount())
        label = m_labels.label(current.row());
    if (!label) {
        for (QLineEdit *edit : {edDescricao, dbeqtdeUn, dbeqtdeKG, dbeLote, dbeQTDE_IMP, dbeValidade})
            edit->clear();
        return;
    }
    edDescricao->setText(label->DESCRICAO);
    dbeqtdeUn->setText(label->QTDE_UN ? QString::number(*label->QTDE_UN) : QString());
    dbeqtdeKG->setText(label->QTDE_KG ? regional().formatFixed(*label->QTDE_KG, 3) : QString());
    dbeLote->setText(label->LOTE ? QString::number(label->LOTE) : QString());
    dbeQTDE_IMP->setText(label->QTDE_IMP ? QString::number(*label->QTDE_IMP) : QString());
    dbeValidade->setText(regional().formatDate(label->VALIDADE));
}

// Only a non-empty, invalid validity is refused. An empty lot is stored as 0, while empty units,
// kilograms and copies stay absent.
bool TfrmEtiquetaArmazenaFrio::writeFields()
{
    storage::Label &label = m_labels.editedLabel();
    if (!isDateEntryEmpty(dbeValidade) && !typedDate(dbeValidade).isValid()) {
        platform::showMessage(QStringLiteral("Data Inválida!"));
        dbeValidade->setFocus();
        return false;
    }
    label.VALIDADE = typedDate(dbeValidade);
    label.QTDE_UN = typedWholeNumber(dbeqtdeUn->text());
    label.QTDE_KG = typedKilograms(dbeqtdeKG->text());
    label.LOTE = typedWholeNumber(dbeLote->text()).value_or(0);
    label.QTDE_IMP = typedWholeNumber(dbeQTDE_IMP->text());
    return true;
}

// restrictToSelected narrows the list to selected rows. When none remain the restriction is
// lifted, with a message only if there were rows. Colunas below 1 would make the ZPL output send
// no elements for a row and still print it, so it is refused here.
void TfrmEtiquetaArmazenaFrio::ToolButton6Click()
{
    const bool hadLabels = m_labels.rowCount() > 0;
    m_labels.restrictToSelected(true);
    if (m_labels.rowCount() == 0) {
        if (hadLabels)
            platform::showMessage(QStringLiteral("Nenhum registro foi selecionado!"));
        m_labels.restrictToSelected(false);
        return;
    }
    if (m_config.Colunas < 1) {
        platform::showMessage(QStringLiteral("Nenhuma etiqueta foi enviada: \"Colunas\" de EtiquetaArmazena.INI deve ser 1 ou mais."));
        m_labels.restrictToSelected(false);
        return;
    }
    printSelected();
}

// On the ZPL path the list stays restricted after success or failure. On the Elgin path it is
// restored only after a successful print.
void TfrmEtiquetaArmazenaFrio::printSelected()
{
    const QDate today = platform::terminalToday();
    if (m_config.Modelo != QLatin1String(kElginDt)) {
        // ZPL II; the list keeps showing the selection.
        const QString error = printStorageLabelsZpl(*m_zpl, m_labels.labels(), m_config, today);
        if (!error.isEmpty())
            fail(error);
        return;
    }
    const QString error = m_elgin
        ? printStorageLabelsElgin(*m_elgin, elginConnection().handle, m_labels.labels(), m_config, today)
        : QStringLiteral("Erro ao imprimir etiquetas para ELGIN-L42 a impressora não foi conectada.");
    if (!error.isEmpty()) {
        fail(error);
        return;
    }
    platform::showMessage(QStringLiteral("Impressão Concluida !"));
    m_labels.restrictToSelected(false);
}

// Only the ini file changes; m_config keeps its old driver name until configure runs again.
void TfrmEtiquetaArmazenaFrio::BitBtn2Click()
{
    const QString port = cbPorta->currentText();
    if (port.trimmed().isEmpty()) {
        platform::showMessage(QStringLiteral("Nenhuma porta foi selecionada!"));
        return;
    }
    if (!StorageLabelConfig::writeZebraPort(m_settings.ExeDir, port)) {
        fail(QStringLiteral("Erro ao atualizar o arquivo ini. "));
        return;
    }
    pnDriverZebraUsb->hide();
    platform::showMessage(QStringLiteral("Porta configurada com sucesso é necessário reinicializar à aplicação.  "));
}
