/*
 * A table widget that keeps one label per row plus an empty last row, so labelCount is rowCount
 * minus one. Each method here that changes rows keeps or re-adds that last row and emits
 * labelCountChanged, which drives the counter. labels() reads the rows back cell by cell as text,
 * which is what gets printed.
 */
#include "LabelListGrid.h"

#include "platform/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

namespace {
// The list keeps its last rows in view once it is longer than this.
constexpr int kVisibleRows = 8;
}

LabelListGrid::LabelListGrid(const QList<int> &shownWidths, int columnCount, QWidget *parent)
    : QTableWidget(0, columnCount, parent)
{
    // The column widths are those of the stores' screens, made for 8-point Arial; text
    // too long for its cell is cut, not shortened with dots.
    setFont(QFont(QStringLiteral("Arial"), 8));
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key typed on a cell starts editing it, so labels can be corrected in place.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int column = 0; column < columnCount; ++column) {
        // Columns beyond the given widths are hidden, not dropped. They still hold cells, and
        // labels() reads them.
        if (column < shownWidths.size())
            setColumnWidth(column, shownWidths.at(column));
        else
            setColumnHidden(column, true);
    }
    addEmptyRow();
}

QList<QStringList> LabelListGrid::labels() const
{
    QList<QStringList> rows;
    // The loop stops at labelCount, so the empty last row never reaches the printed list.
    for (int row = 0; row < labelCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column) {
            const QTableWidgetItem *cell = item(row, column);
            // A missing item reads as an empty cell.
            cells.append(cell ? cell->text() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

void LabelListGrid::appendLabel(const QStringList &cells) { appendLabels(cells, 1); }

bool LabelListGrid::appendLabels(const QStringList &cells, qint64 quantity)
{
    // The quantity is checked first, so int(quantity) below never meets a value too large for an
    // int.
    if (!acceptsQuantity(quantity))
        return false;
    // first is the empty last row, which is written over. Example with 3 labels and quantity 2:
    // rowCount 4, first 3, setRowCount(5) fills rows 3 and 4, addEmptyRow adds row 5, and
    // labelCount becomes 5.
    const int first = rowCount() - 1;
    setRowCount(first + int(quantity));
    for (int row = first; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, new QTableWidgetItem(cells.value(column)));
    }
    addEmptyRow();
    // Once there are more than 8 rows, scrolling to the empty last row keeps the newest labels in
    // view.
    if (rowCount() > kVisibleRows)
        scrollToItem(item(rowCount() - 1, 0), QAbstractItemView::PositionAtBottom);
    emit labelCountChanged(labelCount());
    return true;
}

void LabelListGrid::clearLabels()
{
    setRowCount(0);
    addEmptyRow();
    emit labelCountChanged(0);
}

void LabelListGrid::removeFirstLabels(qsizetype count)
{
    // The labelCount check stops before the empty row when count exceeds the labels. A count of
    // zero or less removes nothing.
    for (qsizetype i = 0; i < count && labelCount() > 0; ++i)
        removeRow(0);
    emit labelCountChanged(labelCount());
}

void LabelListGrid::deleteCurrentLabel()
{
    // If the answer is no, the list stays as it was and no signal is sent.
    if (!platform::askYesNo(m_deleteQuestion, QStringLiteral("Exclusão"),
                            platform::MessageIcon::Error))
        return;
    const int row = currentRow();
    // The empty last row and no current row (-1) are skipped, yet the count is still emitted.
    if (row >= 0 && row < labelCount())
        removeRow(row);
    emit labelCountChanged(labelCount());
}

QWidget *LabelListGrid::createCounter(QWidget *parent)
{
    auto *counter = new QWidget(parent);
    auto *count = new QLabel(QString::number(labelCount()), counter);
    count->setObjectName(QStringLiteral("lbQtd"));
    // QLabel::setNum is overloaded; qOverload picks the int one to match the signal.
    connect(this, &LabelListGrid::labelCountChanged, count, qOverload<int>(&QLabel::setNum));
    auto *layout = new QHBoxLayout(counter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(count);
    layout->addWidget(new QLabel(QStringLiteral("Etiquetas"), counter));
    layout->addStretch();
    return counter;
}

void LabelListGrid::keyPressEvent(QKeyEvent *event)
{
    // Delete removes the row only outside cell editing. While a cell is being edited, the key goes
    // to the editor.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        deleteCurrentLabel();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LabelListGrid::addEmptyRow()
{
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column)
        setItem(row, column, new QTableWidgetItem);
}
