/*
 * A small frameless popup that lists every row of a source, ordered by its search column. Typing
 * jumps to the first row whose search column starts with the typed text, and Enter or a double
 * click returns the key of the current row. The first show runs FormActivate once, which loads the
 * rows through the Server connection; key presses on the search field and grid are filtered to
 * move the grid, choose or cancel. PosicaoPopup turns a search button's position into an anchor,
 * place keeps the popup below that anchor and on the screen, and MostraConsulta runs the popup
 * modally and returns its key.
 */
#include "TfmCons.h"

#include "DatabaseFailure.h"
#include "QueryColumnsModel.h"
#include "TDMSqls.h"
#include "platform/Messages.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The popup's fixed size; place and PosicaoPopup use it to keep the popup inside the screen.
constexpr QSize kPopupSize(342, 138);

// Geometry of the screen holding the point, or of the primary screen when the point is on no
// screen.
QRect screenGeometryAt(const QPoint &point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->geometry();
}

} // namespace

TfmCons::TfmCons(TDMSqls &dm, const Parameters &parameters, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dm(dm)
    , m_parameters(parameters)
    , edProcura(new QLineEdit(this))
    , grCons(new QTableView(this))
    , m_rows(new QueryColumnsModel({parameters.keyField, parameters.displayField, parameters.searchField}, this))
{
    setObjectName(QStringLiteral("fmCons"));
    setFixedSize(kPopupSize);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *label = new QLabel(QStringLiteral("Procura:"), this);
    edProcura->setObjectName(QStringLiteral("edProcura"));
    QPalette face = edProcura->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edProcura->setPalette(face);

    grCons->setObjectName(QStringLiteral("grCons"));
    grCons->setModel(m_rows);
    grCons->setColumnHidden(2, true); // the search column only serves the search
    grCons->setSelectionBehavior(QAbstractItemView::SelectRows);
    grCons->setSelectionMode(QAbstractItemView::SingleSelection);
    grCons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grCons->setShowGrid(true);
    grCons->verticalHeader()->hide();
    grCons->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: navy; color: white; }"));

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(label);
    searchRow->addWidget(edProcura, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(searchRow);
    layout->addWidget(grCons, 1);

    edProcura->installEventFilter(this);
    // Installed on both widgets: Enter and Escape act from either one, the arrow keys only from
    // the search field.
    grCons->installEventFilter(this);
    connect(edProcura, &QLineEdit::textChanged, this, &TfmCons::edProcuraChange);
    connect(grCons, &QTableView::doubleClicked, this, &TfmCons::choose);
    // Placed at construction and again at activation, after the columns are sized.
    place();
}

void TfmCons::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads the rows; later shows keep the list and its position.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

QString TfmCons::statementText(const QString &source, const QString &searchField)
{
    // Example: source PRODUTOS and field DESCRICAO give "select * from PRODUTOS order by
    // DESCRICAO".
    return QStringLiteral("select * from ") + source + QStringLiteral(" order by ") + searchField;
}

void TfmCons::FormActivate()
{
    grCons->setColumnWidth(0, 40);
    grCons->setColumnWidth(1, 280);
    place();
    QSqlQuery query = m_dm.prepareText(DbConnection::Server, statementText(m_parameters.source, m_parameters.searchField));
    // A failed run empties the grid and shows the database message; the popup still opens.
    if (query.exec()) {
        m_rows->load(query);
    } else {
        m_rows->clear();
        platform::showMessage(databaseFailureMessage(query), platform::MessageIcon::Error);
    }
    // The second row, so that the first stays visible above the cursor.
    const int start = m_rows->rowCount() > 1 ? 1 : 0;
    if (m_rows->rowCount() > 0)
        goToRow(start);
    edProcura->setFocus();
}

void TfmCons::edProcuraChange(const QString &text)
{
    // Walks the rows in order and stops at the first whose search column starts with the text,
    // compared case-sensitively. No match leaves the current row unchanged, and an empty text
    // matches row 0.
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        if (m_rows->value(row, 2).toString().startsWith(text)) {
            goToRow(row);
            return;
        }
    }
}

void TfmCons::moveBy(int rows)
{
    // Moves relative to the current row and ignores a step past either end. With no current row
    // (-1), only Down succeeds, landing on row 0.
    const int row = grCons->currentIndex().row() + rows;
    if (row >= 0 && row < m_rows->rowCount())
        goToRow(row);
}

void TfmCons::goToRow(int row)
{
    grCons->selectRow(row);
    // Scrolls as well as selects, since a jump from the search field can land far outside the
    // visible rows.
    grCons->scrollTo(m_rows->index(row, 0));
}

void TfmCons::choose()
{
    bool ok = false;
    // Trimmed and converted: " 7" gives 7, and text that is not a whole number gives 0.
    const int key = m_rows->value(grCons->currentIndex().row(), 0).toString().trimmed().toInt(&ok);
    m_result = ok ? key : 0;
    accept();
}

void TfmCons::place()
{
    // Kept whole on the screen even when the anchor sits at the bottom edge.
    const QRect screen = screenGeometryAt(QPoint(m_parameters.left, m_parameters.top));
    // 25 below the anchor, but no lower than the screen's bottom minus the popup's height. With a
    // 768-high screen at y 0 and an anchor top of 700, top is min(725, 630) = 630.
    const int top = std::min(m_parameters.top + 25, screen.y() + screen.height() - kPopupSize.height());
    move(m_parameters.left, top);
}

bool TfmCons::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; everything else, including the grid's mouse events, goes
    // on to the base class.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        choose();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape clears any result before rejecting, so the caller reads 0.
        m_result = 0;
        reject();
        return true;
    }
    // Up and Down are taken only from the search field; the grid moves its own cursor.
    if (watched == edProcura && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        moveBy(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QPoint PosicaoPopup(const QWidget *button)
{
    // The form's frame corner plus the button's place inside it, as the caller's window
    // reports them; the popup adds the title bar height when it places itself.
    const QWidget *form = button->window();
    const QPoint corner = form->frameGeometry().topLeft() + button->mapTo(form, QPoint(0, 0));
    // 22 points left of the button and just under it.
    int x = corner.x() - 22;
    int y = corner.y() + button->height();
    const QRect screen = screenGeometryAt(corner);
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    // 347 and 143 are the popup's width and height plus 5. On a 1024-wide screen at x 0, an x of
    // 800 gives 800 + 342 >= 1024, so x moves to 677.
    if (x + kPopupSize.width() >= right)
        x = right - 347;
    if (y + kPopupSize.height() >= bottom)
        y = bottom - 143;
    return {x, y};
}

int MostraConsulta(TDMSqls &dm, const QString &source, const QString &searchField, const QString &keyField,
                   const QString &displayField, int top, int left, QWidget *parent)
{
    // The popup lives on the stack for the modal run. A popup closed by Escape, or in any other
    // way without a choice, returns 0.
    TfmCons popup(dm, {source, searchField, keyField, displayField, top, left}, parent);
    popup.exec();
    return popup.chosenKey();
}
