/*
 * A modal search over one table of the store. Prepara stores the table, its key column and its
 * shown column, and swaps in a two-column model. Enter in the search field runs search(), which
 * fills that model from the Server connection, and a double click runs choose(), which records the
 * row's key and text and accepts. Prepara must be called before the dialog is used, because the
 * statement is built from the names it stores; until then the model has empty column names.
 */
#include "TFrmPesquisa.h"

#include "DatabaseFailure.h"
#include "QueryColumnsModel.h"
#include "TDMSqls.h"
#include "UpperCaseValidator.h"
#include "platform/Messages.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Distance in pixels from the top of the screen to the dialog's top edge; showEvent places the
// dialog there.
constexpr int kTop = 100;

} // namespace

// The model built here has empty column names and only fills the view until Prepara replaces it.
TFrmPesquisa::TFrmPesquisa(TDMSqls &dm, int codLoja, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_codLoja(codLoja)
    , edPesquisa(new QLineEdit(this))
    , dbgPesquisa(new QTableView(this))
    , m_rows(new QueryColumnsModel({QString(), QString()}, this))
{
    setObjectName(QStringLiteral("FrmPesquisa"));
    resize(600, 420);

    auto *toolBar = new QToolBar(this);
    toolBar->addWidget(new QLabel(QStringLiteral("Pesquisar por "), toolBar));
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setValidator(new UpperCaseValidator(edPesquisa));
    toolBar->addWidget(edPesquisa);
    QAction *exit = toolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair"));
    exit->setObjectName(QStringLiteral("btSair"));
    exit->setToolTip(QStringLiteral("Sair"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    dbgPesquisa->setObjectName(QStringLiteral("dbgPesquisa"));
    dbgPesquisa->setModel(m_rows);
    dbgPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPesquisa->verticalHeader()->hide();
    dbgPesquisa->horizontalHeader()->setStretchLastSection(true);

    auto *status = new QLabel(QStringLiteral("[ Duplo Clik no Registro Para Concluir ]"), this);
    status->setFrameShape(QFrame::StyledPanel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(dbgPesquisa, 1);
    layout->addWidget(status);

    // The filter sees the search field's keys and the grid's double clicks. Mouse events reach the
    // viewport, not the view itself, so the filter is installed on the viewport.
    edPesquisa->installEventFilter(this);
    dbgPesquisa->viewport()->installEventFilter(this);
}

void TFrmPesquisa::Prepara(const QString &table, const QString &keyField, const QString &shownField)
{
    m_table = table.toUpper();
    m_keyField = keyField.toUpper();
    m_shownField = shownField.toUpper();
    setWindowTitle(QStringLiteral("Pesquisa em ") + m_table);
    // The new model is set on the view before the old one is deleted, so the view never holds a
    // deleted model.
    auto *rows = new QueryColumnsModel({m_keyField, m_shownField}, this);
    rows->setTitles({QStringLiteral("Código"), m_shownField});
    dbgPesquisa->setModel(rows);
    delete m_rows;
    m_rows = rows;
}

void TFrmPesquisa::setColumnTitles(const QString &keyTitle, const QString &shownTitle)
{
    m_rows->setTitles({keyTitle, shownTitle});
}

void TFrmPesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Centred horizontally on the screen the dialog is on (or on the primary screen), with its top
    // at kTop whatever the screen's height.
    move(screen->geometry().center().x() - width() / 2, kTop);
}

QString TFrmPesquisa::statementText(const QString &table, const QString &shownField, bool withText)
{
    // With text, the shown column is upper-cased and compared with LIKE. An upper-case bound value
    // such as ARR% then matches every row whose column starts with ARR, whatever case is stored.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE COD_LOJA = :piCodLoja").arg(table);
    if (withText)
        sql += QStringLiteral(" AND UPPER(%1) like :psTexto").arg(shownField);
    return sql;
}

void TFrmPesquisa::search()
{
    const QString text = edPesquisa->text();
    // An empty field leaves out the text condition, so every row of the store is listed and no
    // "not found" message appears.
    QSqlQuery query = m_dm.prepareText(DbConnection::Server, statementText(m_table, m_shownField, !text.isEmpty()));
    query.bindValue(QStringLiteral(":piCodLoja"), m_codLoja);
    if (!text.isEmpty())
        query.bindValue(QStringLiteral(":psTexto"), text + QLatin1Char('%'));
    if (!query.exec()) {
        // On a failed run the grid is emptied, so no rows from an earlier search can be chosen.
        m_rows->clear();
        platform::showMessage(databaseFailureMessage(query), platform::MessageIcon::Error);
        return;
    }
    m_rows->load(query);
    if (m_rows->rowCount() > 0) {
        // The first row is selected so that the grid starts with a current row.
        dbgPesquisa->selectRow(0);
    } else if (!text.isEmpty()) {
        platform::showMessage(QStringLiteral("Informação.!\nNenhum registro encontrado com [ %1 ]").arg(text));
        edPesquisa->setFocus();
    }
}

void TFrmPesquisa::choose()
{
    // The row is -1 when the grid has no current index.
    const int row = dbgPesquisa->currentIndex().row();
    if (m_rows->rowCount() == 0 || row < 0) {
        // Nothing chosen: key 0 and empty text, and the dialog still accepts.
        m_codigo = 0;
        m_texto.clear();
    } else {
        bool ok = false;
        // The key is read as text, trimmed and converted: " 42" gives 42, and a key that is not a
        // whole number gives 0.
        m_codigo = m_rows->value(row, 0).toString().trimmed().toInt(&ok);
        if (!ok)
            m_codigo = 0;
        m_texto = m_rows->value(row, 1).toString();
    }
    accept();
}

bool TFrmPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edPesquisa && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter runs the search and is consumed, so it never reaches the dialog's own Enter
        // handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
        // Down hands the focus to the grid, so the result rows can be walked with the arrow keys.
        if (key == Qt::Key_Down) {
            dbgPesquisa->setFocus();
            return true;
        }
    }
    if (watched == dbgPesquisa->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        choose();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
