/*
 * Records product withdrawals in TRANSF_PROD_RETIRADO through the shared ProductEntryScreen, which
 * gets its insert, load, delete and history statements and its history columns from
 * withdrawalFrame. On top of that, the screen offers a combo box of the production products linked
 * to the current product, refilled in productShown. The chosen code is kept in m_codProducao,
 * which savedEntryRead restores and bindEntry writes to COD_PRODUCAO (NULL when none is named).
 * When a product has two or more linked products, Enter on the quantity opens the combo and Enter
 * in the combo saves; otherwise the base screen's flow is kept. Before recording, mayRecord
 * refuses a product with no total stock unless the configuration waives the check.
 */
#include "TfrmRetiradaProduto.h"

#include "core/SqlStatement.h"
#include "core/TDMSqls.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

namespace {

// Loads one saved withdrawal by store and key; the select includes COD_PRODUCAO, the column
// savedEntryRead reads back.
const QString kLoadText =
    QStringLiteral("SELECT COD_TRANSF_RETIRADO, COD_LOJA, COD_FUNC, COD_PROD, QTDE_PRODUTO, DATA, CHK_LIBERADO,COD_PRODUCAO  "
                   "FROM TRANSF_PROD_RETIRADO  WHERE COD_LOJA = :pcod_loja  and   COD_TRANSF_RETIRADO =:pcod");
const SqlStatement sqlTrnasfRetirada{QStringLiteral("sqlTrnasfRetirada"), DbConnection::Server, kLoadText, kLoadText};

// A new withdrawal always starts with CHK_LIBERADO 'F', which the history shows as 'Aguardando';
// COD_TRANSF_RETIRADO is not listed, so the database supplies the key.
const QString kInsertText = QStringLiteral(
    "INSERT INTO TRANSF_PROD_RETIRADO (COD_LOJA, COD_FUNC, COD_PROD, QTDE_PRODUTO, DATA, CHK_LIBERADO, COD_PRODUCAO) "
    "VALUES (:pcod_loja, :ifunc, :iprod, :nqtde, :ddata, 'F', :iproducao)");
const SqlStatement sqlTrnasfRetiradaInsert{QStringLiteral("sqlTrnasfRetirada insert"), DbConnection::Server, kInsertText,
                                           kInsertText};

const QString kDeleteText =
    QStringLiteral("DELETE FROM TRANSF_PROD_RETIRADO WHERE COD_LOJA = :pcod_loja and COD_TRANSF_RETIRADO = :pcod");
const SqlStatement sqlTrnasfRetiradaDelete{QStringLiteral("sqlTrnasfRetirada delete"), DbConnection::Server, kDeleteText,
                                           kDeleteText};

// One employee's withdrawals for one date, sorted by description; sts is 'Aguardando' for 'F' or
// NULL and 'Liberado' for any other value.
const QString kHistoryText = QStringLiteral(
    "SELECT f.COD_TRANSF_RETIRADO , f.COD_PROD,  (select descricao from produto where COD_PROD=f.COD_PROD) as DescProd,  "
    "CASE WHEN (CHK_LIBERADO='F' OR CHK_LIBERADO IS null  ) then 'Aguardando' else 'Liberado' end as sts,  data,  "
    "QTDE_PRODUTO FROM TRANSF_PROD_RETIRADO f where DATA=:ddata and COD_FUNC=:ifunc ORDER BY DescProd");
const SqlStatement sqlHistoricoRetirada{QStringLiteral("sqlHistoricoRetirada"), DbConnection::Server, kHistoryText,
                                        kHistoryText};

// Column 0 is the linked product's code and column 1 its description, the order in which
// productShown reads them.
const QString kLinkedText = QStringLiteral(
    "SELECT COD_PROD_PRODUCAO, DESCRICAO, QTDE, COD_ESTOQUE FROM TRANSF_PROD_PRODUCAO T INNER JOIN PRODUTO P  "
    "ON T.COD_PROD_PRODUCAO=P.COD_PROD WHERE T.COD_PROD =:iProd");
const SqlStatement sqlProdutoProducao{QStringLiteral("sqlProdutoProducao"), DbConnection::Server, kLinkedText, kLinkedText};

// The two texts differ in the null function and the schema prefix (ISNULL with dbo. against
// IFNULL), and both turn a missing total into 0.
const SqlStatement sqlTransfConsultaEstoque{
    QStringLiteral("sqlTransfConsultaEstoque"), DbConnection::Server,
    QStringLiteral("SELECT ISNULL(dbo.UDF_TARVO_ESTOQUE_TOTAL(:iPrd), 0) AS EstoqueTotal"),
    QStringLiteral("SELECT IFNULL(UDF_TARVO_ESTOQUE_TOTAL(:iPrd), 0) AS EstoqueTotal")};

using Kind = ProductEntryScreen::HistoryColumn::Kind;

// The five history columns name fields of the history query (COD_PROD, DescProd, QTDE_PRODUTO,
// data, sts), each with its heading and the kind of value it shows.
ProductEntryScreen::Frame withdrawalFrame()
{
    return {QStringLiteral("TfrmRetiradaProduto"),
            QStringLiteral("Retirada de Produtos"),
            ScaleLabelValue::PriceOfQuantity,
            true,
            false,
            sqlTrnasfRetiradaInsert,
            sqlTrnasfRetirada,
            sqlTrnasfRetiradaDelete,
            sqlHistoricoRetirada,
            QStringLiteral("QTDE_PRODUTO"),
            QStringLiteral("COD_TRANSF_RETIRADO"),
            {{QStringLiteral("COD_PROD"), QStringLiteral("Cód. Produto"), Kind::Text},
             {QStringLiteral("DescProd"), QStringLiteral("Descrição do Produto"), Kind::Text},
             {QStringLiteral("QTDE_PRODUTO"), QStringLiteral("Quantidade"), Kind::Number},
             {QStringLiteral("data"), QStringLiteral("Data."), Kind::Date},
             {QStringLiteral("sts"), QStringLiteral("Status"), Kind::Text}}};
}

} // namespace

TfrmRetiradaProduto::TfrmRetiradaProduto(const ScreenContext &context, int codFunc, QWidget *parent)
    : ProductEntryScreen(context, codFunc, withdrawalFrame(), parent)
{
    // The combo exists only from here on, which is why entryCleared returns early while the
    // pointer is null. activated fires only on a user's choice, so the setCurrentIndex calls in
    // productShown never change m_codProducao.
    m_cbProVinc = new QComboBox(this);
    m_cbProVinc->setObjectName(QStringLiteral("cbProVinc"));
    m_cbProVinc->installEventFilter(this);
    connect(m_cbProVinc, &QComboBox::activated, this,
            [this](int index) { m_codProducao = m_cbProVinc->itemData(index); });
    entryLayout()->addWidget(new QLabel(QStringLiteral("Produtos Relacionado"), m_cbProVinc->parentWidget()), 2, 0);
    // Row 3, spanning four columns, under the label placed on row 2.
    entryLayout()->addWidget(m_cbProVinc, 3, 0, 1, 4);
    setTabOrder(historyGrid(), m_cbProVinc);
    // Starts empty, disabled and with no production product named.
    entryCleared();
}

void TfrmRetiradaProduto::entryCleared()
{
    if (!m_cbProVinc)
        return;
    m_codProducao = QVariant();
    m_cbProVinc->clear();
    m_cbProVinc->setEnabled(false);
    m_cbProVinc->setFocusPolicy(Qt::NoFocus);
}

// The value is converted to int because addItem stores int item data and findData must match it.
// NULL stays NULL so that bindEntry binds a typed NULL.
void TfrmRetiradaProduto::savedEntryRead(const QSqlRecord &row)
{
    const QVariant producao = row.value(QStringLiteral("COD_PRODUCAO"));
    m_codProducao = producao.isNull() ? QVariant() : QVariant(producao.toInt());
}

// While entering, the previous choice is dropped. Otherwise the value restored by savedEntryRead
// is kept, so a saved withdrawal shows its linked product. For example, linked codes 10 and 12
// enable the combo with no selection until the user picks one. A single code 10 while entering is
// taken at once and shown in a disabled combo.
void TfrmRetiradaProduto::productShown()
{
    m_cbProVinc->clear();
    if (state() == EntryState::Entering)
        m_codProducao = QVariant();
    if (codProd() == 0)
        return;
    QSqlQuery query = dm().prepare(sqlProdutoProducao);
    query.bindValue(QStringLiteral(":iProd"), codProd());
    // A failed query leaves the combo empty, the same as a product with no linked products.
    if (query.exec()) {
        while (query.next()) {
            const int code = query.value(0).toInt();
            m_cbProVinc->addItem(QStringLiteral("%1 - %2").arg(code).arg(query.value(1).toString()), code);
        }
    }
    const bool choose = m_cbProVinc->count() >= 2;
    if (!choose && state() == EntryState::Entering && m_cbProVinc->count() == 1 && m_cbProVinc->itemData(0).toInt() > 0)
        m_codProducao = m_cbProVinc->itemData(0);
    // findData gives -1 when the remembered code is not among the items, which leaves the combo
    // blank.
    m_cbProVinc->setCurrentIndex(m_codProducao.isNull() ? -1 : m_cbProVinc->findData(m_codProducao));
    const bool editable = choose && state() == EntryState::Entering;
    m_cbProVinc->setEnabled(editable);
    m_cbProVinc->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}

// A choice is needed only with two or more linked products; with one, it was taken automatically.
bool TfrmRetiradaProduto::choosesLinkedProduct() const { return m_cbProVinc->count() >= 2; }

bool TfrmRetiradaProduto::savesScannedCodeAtOnce() const { return !choosesLinkedProduct(); }

// The combo gets focus only when a choice is pending and a quantity is already typed; otherwise
// the quantity comes first.
void TfrmRetiradaProduto::focusAfterProductLoaded()
{
    if (choosesLinkedProduct() && !quantityField()->text().isEmpty())
        m_cbProVinc->setFocus();
    else
        quantityField()->setFocus();
}

// When a choice is pending, the base confirmation is replaced by opening the combo's list, and
// saving then waits for Enter in the combo.
void TfrmRetiradaProduto::quantityConfirmed()
{
    if (!choosesLinkedProduct()) {
        ProductEntryScreen::quantityConfirmed();
        return;
    }
    m_cbProVinc->setFocus();
    m_cbProVinc->showPopup();
}

// Enter in the combo saves only when a quantity is present, and the event is consumed so the combo
// does not handle it too. Every other event goes to the base filter.
bool TfrmRetiradaProduto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cbProVinc && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !quantityField()->text().isEmpty()) {
            saveAndStartNew();
            return true;
        }
    }
    return ProductEntryScreen::eventFilter(watched, event);
}

// The stock is compared as a double, so a fractional total such as 0.5 counts as stock.
bool TfrmRetiradaProduto::TemEstoque(int codProd)
{
    QSqlQuery query = dm().prepare(sqlTransfConsultaEstoque);
    query.bindValue(QStringLiteral(":iPrd"), codProd);
    // A stock that cannot be read counts as none.
    return query.exec() && query.next() && query.value(0).toDouble() > 0;
}

// When the check runs and fails, the message names the product's code and DESCRICAO, and the entry
// is not recorded.
bool TfrmRetiradaProduto::mayRecord()
{
    if (configuration().withdrawWithoutStockCheck || TemEstoque(codProd()))
        return true;
    platform::showMessage(QStringLiteral("O Produto %1-%2 não possue estoque suficiente para a realizar a retirada.")
                              .arg(codProd())
                              .arg(product()->value(QStringLiteral("DESCRICAO")).toString()));
    return false;
}

// Only :iproducao is bound here; an empty choice becomes a NULL of type int rather than an untyped
// value.
void TfrmRetiradaProduto::bindEntry(QSqlQuery &insert) const
{
    insert.bindValue(QStringLiteral(":iproducao"), m_codProducao.isNull() ? QVariant(QMetaType(QMetaType::Int)) : m_codProducao);
}
