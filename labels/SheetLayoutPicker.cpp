/*
 * Lets the user pick a sheet layout from a grid that opens over another widget. takeDefault copies
 * the cached etq_cfg rows into m_rows and a seven-column model in the same order, so a grid row
 * number is also an m_rows index. It has to run before the grid is opened or chosen() is read.
 * btEtqClick shows the grid. choose records the row, captions the button and closes the grid,
 * which hands the focus to the code field. The event filter maps Enter, Esc and the loss of focus
 * onto choose and close.
 */
#include "SheetLayoutPicker.h"

#include "platform/Messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Default layout: the cursor goes to the first row and moves forward twice.
constexpr int kDefaultRow = 2;

// With accelerator, the '&' makes the title's first letter the button's Alt shortcut, e.g. code 3
// titled Carta gives "3 - &Carta", shown as "3 - Carta". A double click chooses without it.
QString caption(const SheetLayout &layout, bool accelerator)
{
    return QString::number(layout.Codigo) + QStringLiteral(" - ") + (accelerator ? QStringLiteral("&") : QString())
        + layout.TITULO;
}

// Always three decimals, e.g. 21.2 shows as 21.200.
QString decimal(double value) { return QString::number(value, 'f', 3); }

} // namespace

SheetLayoutPicker::SheetLayoutPicker(TDMSqls &dm, QWidget *screen, QWidget *covered, QWidget *codeField)
    : QObject(screen)
    , m_dm(dm)
    , m_covered(covered)
    , m_codeField(codeField)
    , m_btEtq(new QPushButton(screen))
    , m_dbgEtq(new QTableView(screen))
    , m_model(new QStandardItemModel(0, 7, this))
{
    m_btEtq->setObjectName(QStringLiteral("btEtq"));
    // Keeps the button from becoming an auto-default button, so Enter pressed elsewhere on the
    // screen does not open the grid.
    m_btEtq->setAutoDefault(false);
    connect(m_btEtq, &QPushButton::clicked, this, &SheetLayoutPicker::btEtqClick);

    m_model->setHorizontalHeaderLabels({QStringLiteral("Cod"), QStringLiteral("TITULO"), QStringLiteral("Alt"),
                                        QStringLiteral("Lar"), QStringLiteral("Col"), QStringLiteral("Lin"),
                                        QStringLiteral("Fte")});
    m_dbgEtq->setObjectName(QStringLiteral("dbgEtq"));
    m_dbgEtq->setModel(m_model);
    m_dbgEtq->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgEtq->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgEtq->verticalHeader()->hide();
    m_dbgEtq->horizontalHeader()->setStretchLastSection(true);
    m_dbgEtq->hide();
    // The filter sees the grid's key presses and focus losses before the view handles them.
    m_dbgEtq->installEventFilter(this);
    connect(m_dbgEtq, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            choose(index.row(), false);
    });
}

void SheetLayoutPicker::takeDefault()
{
    QString error;
    const auto rows = sheet_layouts::rows(m_dm, &error);
    if (!rows)
        platform::showMessage(error, platform::MessageIcon::Error);
    // A failed query leaves m_rows and the model empty, and no layout is chosen.
    m_rows = rows.value_or(QList<QSqlRecord>());
    m_model->setRowCount(0);
    for (const QSqlRecord &row : std::as_const(m_rows)) {
        const SheetLayout layout = SheetLayout::fromRecord(row);
        QList<QStandardItem *> cells;
        for (const QString &text : {QString::number(layout.Codigo), layout.TITULO, decimal(layout.ALTPAG),
                                    decimal(layout.LARPAG), decimal(layout.NUMCOL), decimal(layout.NUMLIN),
                                    QString::number(layout.FONTE)})
            cells.append(new QStandardItem(text));
        m_model->appendRow(cells);
    }
    m_dbgEtq->resizeColumnsToContents();
    // Reset before choosing, so with no rows chosen() gives an all-zero layout and the button
    // stays blank.
    m_chosen = -1;
    m_btEtq->setText(QString());
    // Five rows choose index 2, the third row; two rows choose index 1; one row chooses index 0.
    if (!m_rows.isEmpty())
        choose(std::min(kDefaultRow, static_cast<int>(m_rows.size()) - 1), true);
}

SheetLayout SheetLayoutPicker::chosen() const
{
    return m_chosen >= 0 ? SheetLayout::fromRecord(m_rows.at(m_chosen)) : SheetLayout();
}

void SheetLayoutPicker::btEtqClick()
{
    m_dbgEtq->setGeometry(m_covered->geometry());
    // The grid always opens on its first row, not on the layout already chosen.
    if (m_model->rowCount() > 0)
        m_dbgEtq->selectRow(0);
    m_dbgEtq->show();
    m_dbgEtq->raise();
    m_dbgEtq->setFocus();
}

void SheetLayoutPicker::choose(int row, bool accelerator)
{
    m_chosen = row;
    m_btEtq->setText(caption(SheetLayout::fromRecord(m_rows.at(row)), accelerator));
    close();
}

void SheetLayoutPicker::close()
{
    // Focus goes to the code field only when the grid was showing, so the choice made by
    // takeDefault leaves the focus alone.
    if (!m_dbgEtq->isVisible())
        return;
    m_dbgEtq->hide();
    m_codeField->setFocus();
}

bool SheetLayoutPicker::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes Enter and Esc, so the view does not act on them as well.
    if (watched == m_dbgEtq && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_dbgEtq->currentIndex().isValid())
                choose(m_dbgEtq->currentIndex().row(), true);
            else
                close();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    if (watched == m_dbgEtq && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost to another window or to a popup keeps the grid open. Any other loss, such as
        // a click elsewhere or Tab, closes it and keeps the current choice.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            close();
    }
    return QObject::eventFilter(watched, event);
}
