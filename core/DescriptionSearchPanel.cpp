/*
 * Shows a raised frame over its parent in which the user types part of a product description,
 * lists the matching products in a table and emits the barcode of the row picked. Each change of
 * the text replaces the plain list's search; a trailing "+" is stripped and switches the table to
 * the ordered next-occurrence list. The table swaps between the two FoundProductsModel lists, and
 * each swap deletes the old selection model and sets the column widths again. An event filter on
 * the field and the table handles Escape and Enter. Leaving hides the panel and gives focus back
 * to the code field passed at construction.
 */
#include "DescriptionSearchPanel.h"

#include "DescriptionSearch.h"
#include "FoundProductsModel.h"
#include "platform/Colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// open() shrinks this to the parent's size: a 600x500 parent gives 600x420.
constexpr QSize kPanelSize(780, 420);
const QColor kTitleGrey = platform::colorFromBgr(6250335);
const QColor kPaleMenu(240, 240, 240);

} // namespace

DescriptionSearchPanel::DescriptionSearchPanel(TDMSqls &dm, QWidget *codeField, QWidget *parent)
    : QFrame(parent)
    , m_dm(dm)
    , m_codeField(codeField)
    , edDesc(new QLineEdit(this))
    , grProd(new QTableView(this))
    , m_plainList(new FoundProductsModel(this))
    , m_nextOccurrenceList(new FoundProductsModel(this))
{
    setObjectName(QStringLiteral("pnCons"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette face = palette();
    // The button colour only paints because autoFillBackground is set above.
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(face);
    resize(kPanelSize);

    // Each list carries the name of the statement its search runs.
    m_plainList->setObjectName(QStringLiteral("adProdDesc"));
    m_nextOccurrenceList->setObjectName(QStringLiteral("adBusca"));

    grProd->setObjectName(QStringLiteral("grProd"));
    grProd->setModel(m_plainList);
    grProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grProd->setSelectionMode(QAbstractItemView::SingleSelection);
    grProd->verticalHeader()->setFixedWidth(12); // the row indicator
    grProd->horizontalHeader()->setStretchLastSection(true);
    grProd->verticalHeader()->setDefaultSectionSize(22);
    grProd->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; font-weight: bold; }")
            .arg(kTitleGrey.name()));
    // Must run again after every setModel, as showList does, because a new model rebuilds the
    // header's sections and drops their widths.
    applyColumnWidths();

    auto *caption = new QLabel(QStringLiteral("Produto:"), this);
    QFont bold = edDesc->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    caption->setFont(bold);
    edDesc->setObjectName(QStringLiteral("edDesc"));
    // A description, a few "%" and the "+" that asks for the next-occurrence list; a pasted
    // page of text is cut here instead of being searched for.
    edDesc->setMaxLength(2 * description_search::kDescriptionLength);
    edDesc->setFont(bold);
    QPalette pale = edDesc->palette();
    pale.setColor(QPalette::Base, kPaleMenu);
    edDesc->setPalette(pale);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(caption);
    searchRow->addWidget(edDesc, 1);
    auto *helpRow = new QHBoxLayout;
    for (const QString &help : {QStringLiteral("Esc = Voltar"), QStringLiteral("+ = Pesquisa Ocorrencia"),
                                QStringLiteral("Enter = Selecionar")})
        helpRow->addWidget(new QLabel(help, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grProd, 1);
    layout->addLayout(searchRow);
    layout->addLayout(helpRow);

    // Stays hidden until open().
    hide();
    // Escape and Enter reach edDescKeyPress or grProdKeyPress before the widgets see them.
    edDesc->installEventFilter(this);
    grProd->installEventFilter(this);
    connect(edDesc, &QLineEdit::textChanged, this, &DescriptionSearchPanel::edDescChange);
    // A list read in stretches may get its first rows after the keystroke.
    for (FoundProductsModel *list : {m_plainList, m_nextOccurrenceList})
        connect(list, &QAbstractItemModel::rowsInserted, this, [this, list] {
            // Only the list on show, and only while no row is current, so rows arriving later
            // never move a row the user already picked.
            if (grProd->model() == list && !grProd->currentIndex().isValid())
                selectFirstRow();
        });
    // focusChanged fires for the whole application; pnConsExit keeps only moves out of this panel.
    connect(qApp, &QApplication::focusChanged, this, &DescriptionSearchPanel::pnConsExit);
}

void DescriptionSearchPanel::open()
{
    // Centred in the parent: a 1024x768 parent with a 780x420 panel puts it at (122, 174).
    if (QWidget *area = parentWidget()) {
        resize(kPanelSize.boundedTo(area->size()));
        move((area->width() - width()) / 2, (area->height() - height()) / 2);
    }
    show();
    raise();
    edDesc->setFocus();
}

void DescriptionSearchPanel::edDescChange(const QString &text)
{
    // Emptying the field runs no search and keeps the last list on show.
    if (text.isEmpty())
        return;
    if (!text.endsWith(QLatin1Char('+'))) {
        // An ordered list no longer shown stops being read: the new text supersedes it.
        if (grProd->model() != m_nextOccurrenceList)
            m_nextOccurrenceList->clear();
        // The first row is selected only when setSearch returns true and the plain list is the one
        // shown.
        if (m_plainList->setSearch(description_search::plainList(m_dm, text)) && grProd->model() == m_plainList)
            selectFirstRow();
        return;
    }
    // "arroz+" gives the word "arroz".
    const QString word = text.chopped(1);
    // setText emits textChanged at once, so the plain branch of this method runs for the word
    // before the next line.
    edDesc->setText(word); // searches the plain list anew for the word
    // A lone "+" or " +" opens no ordered list.
    if (word.isEmpty() || word == QStringLiteral(" "))
        return;
    showList(m_nextOccurrenceList);
    // When the search cannot be set, the list is emptied instead of keeping the previous word's
    // rows.
    if (!m_nextOccurrenceList->setSearch(description_search::nextOccurrenceList(m_dm, word)))
        m_nextOccurrenceList->clear();
    selectFirstRow();
    // In the table, Enter picks a row and Escape goes back to the field.
    grProd->setFocus();
}

bool DescriptionSearchPanel::edDescKeyPress(int key)
{
    if (key == Qt::Key_Escape) {
        leave();
        return true;
    }
    // Enter in the field only moves to the table; it picks no product.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        grProd->setFocus();
        return true;
    }
    return false;
}

bool DescriptionSearchPanel::grProdKeyPress(int key)
{
    if (key == Qt::Key_Escape) {
        // Escape in the table goes back to typing on the plain list and does not close the panel.
        edDesc->setFocus();
        showList(m_plainList);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The cast holds because the table only ever shows one of the two FoundProductsModel
        // lists.
        const auto *list = static_cast<const FoundProductsModel *>(grProd->model());
        const int row = grProd->currentIndex().row();
        // With no current row the barcode is empty, and it is still emitted.
        const QString barcode = row >= 0 && row < list->rowCount() ? list->products().at(row).barcode : QString();
        // The panel is hidden and focus is on the code field before receivers of productChosen
        // run.
        leave();
        emit productChosen(barcode);
        return true;
    }
    return false;
}

void DescriptionSearchPanel::pnConsExit(QWidget *old, QWidget *now)
{
    // Only a move to another control of the same window leaves the panel; switching to
    // another window does not.
    if (!isVisible() || !old || !isAncestorOf(old) || !now || isAncestorOf(now) || now->window() != window())
        return;
    leave();
}

void DescriptionSearchPanel::leave()
{
    hide();
    m_codeField->setFocus();
}

void DescriptionSearchPanel::showList(FoundProductsModel *list)
{
    if (grProd->model() == list)
        return;
    // setModel does not delete the old selection model, so it is deleted here.
    QItemSelectionModel *previous = grProd->selectionModel();
    grProd->setModel(list);
    delete previous;
    applyColumnWidths();
    selectFirstRow();
}

void DescriptionSearchPanel::applyColumnWidths()
{
    const int widths[] = {70, 340, 70, 100, 140};
    // The loop covers five columns, one for each entry of widths.
    for (int column = 0; column < 5; ++column)
        grProd->setColumnWidth(column, widths[column]);
}

void DescriptionSearchPanel::selectFirstRow()
{
    // selectRow is skipped on an empty list.
    if (grProd->model()->rowCount() > 0)
        grProd->selectRow(0);
}

bool DescriptionSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The handlers return false for other keys, so typing reaches the widgets as usual.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edDesc && edDescKeyPress(key))
            return true;
        if (watched == grProd && grProdKeyPress(key))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}
