/*
 * Holds the rows of one product search for a table view and fills them in batches. setSearch and
 * clear reset the model and bump m_generation. fetchMore, which the view calls as it scrolls
 * toward the end, appends a batch. goOn queues zero-delay timer callbacks that keep reading until
 * the batch reaches kBatch rows or the search ends. Each callback carries the generation it was
 * queued under, so one left from an earlier search does nothing.
 */
#include "FoundProductsModel.h"

#include "platform/RegionalSettings.h"

#include <QTimer>

namespace {
enum Column { Code, Description, Unit, Price, Barcode, ColumnCount };
// Rows read at a time: a few screenfuls of the grid.
constexpr int kBatch = 100;
} // namespace

bool FoundProductsModel::setSearch(description_search::ProductSearch search)
{
    // The first batch is read before the reset, so a failing search leaves both the shown list and
    // the previous search in place.
    auto first = search.next(kBatch);
    if (!first)
        return false;
    beginResetModel();
    ++m_generation;
    m_products = std::move(*first);
    m_search = std::move(search);
    endResetModel();
    // If next gave fewer rows than asked, for example 40 of 100, goOn keeps reading toward the
    // other 60 after the pending events. A full batch gives 0, and nothing more is scheduled.
    goOn(kBatch - int(m_products.size()));
    return true;
}

void FoundProductsModel::clear()
{
    beginResetModel();
    ++m_generation;
    m_products.clear();
    m_search.reset();
    endResetModel();
}

bool FoundProductsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_search && !m_search->atEnd();
}

void FoundProductsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // On a failed read nothing is scheduled, and canFetchMore stays true, so the view may ask
    // again.
    if (const auto added = appendNext(kBatch))
        goOn(kBatch - *added);
}

std::optional<int> FoundProductsModel::appendNext(int wanted)
{
    const auto more = m_search->next(wanted);
    if (!more)
        return std::nullopt;
    if (!more->isEmpty()) {
        const int first = int(m_products.size());
        // The new rows go after the current last one: with 100 rows shown and 30 more read, rows
        // 100 to 129 are inserted.
        beginInsertRows({}, first, first + int(more->size()) - 1);
        m_products.append(*more);
        endInsertRows();
    }
    return int(more->size());
}

void FoundProductsModel::goOn(int wanted)
{
    if (!m_search || m_search->atEnd() || wanted <= 0)
        return;
    QTimer::singleShot(0, this, [this, generation = m_generation, wanted] {
        if (generation != m_generation || !m_search)
            return;
        if (const auto added = appendNext(wanted))
            goOn(wanted - *added);
    });
}

int FoundProductsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_products.size());
}

int FoundProductsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FoundProductsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == Price)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const FoundProduct &product = m_products.at(index.row());
    switch (index.column()) {
    case Code: return product.code;
    case Description: return product.description;
    case Unit: return product.unit;
    // The price is formatted with the current regional settings at each call, so its text follows
    // them on repaint.
    case Price: return platform::RegionalSettings::current().formatAmount(product.price);
    case Barcode: return product.barcode;
    }
    return {};
}

QVariant FoundProductsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers show an empty text instead of row numbers.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Code: return QStringLiteral("Código");
    case Description: return QStringLiteral("DESCRICAO");
    case Unit: return QStringLiteral("Unidade");
    case Price: return QStringLiteral("Preço");
    case Barcode: return QStringLiteral("Código Barras");
    }
    return {};
}
