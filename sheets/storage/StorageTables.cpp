/*
 * Implements the three Qt table models behind the storage label grids, each over its own QList of
 * rows. OrderTable reports each "Incluir Itens" tick through includeChanged. ItemTable keeps items
 * unique by product and order, and hands the selected ones over through takeSelected. LabelTable
 * can show only the rows marked "T", mapping shown rows to list positions through sourceIndex. It
 * also tracks one row under insertion or editing: insertLabel or beginEdit must come before
 * editedLabel, and post or cancel end the edit. Check flags live in the rows as "T"/"F" strings.
 */
#include "StorageTables.h"

#include "platform/RegionalSettings.h"

#include <algorithm>

namespace storage {

namespace {

const platform::RegionalSettings &regional() { return platform::RegionalSettings::current(); }

// Any flag other than "T", empty included, shows as unchecked.
QVariant checkState(const QString &flag) { return flag == QLatin1String("T") ? Qt::Checked : Qt::Unchecked; }

// Whatever check state arrives is stored as "T" only when Checked, and as "F" otherwise.
QString flagOf(const QVariant &checkState)
{
    return checkState.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("F");
}

// Items are the same when product code and order number match, whatever their other fields hold.
bool samePair(const Item &a, const Item &b) { return a.COD_PROD == b.COD_PROD && a.NUM_PEDIDO == b.NUM_PEDIDO; }

QVariant header(const QStringList &titles, int section, Qt::Orientation orientation, int role)
{
    // Only horizontal display headers get a title, and sections past the list get none.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= titles.size())
        return {};
    return titles.at(section);
}

// The text is trimmed first, so " 12 " gives 12. Both "1.5" and "" give nullopt.
std::optional<int> wholeNumber(const QVariant &value)
{
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

// Orders

void OrderTable::setOrders(const QList<Order> &orders)
{
    beginResetModel();
    m_orders = orders;
    endResetModel();
}

int OrderTable::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_orders.size()); }
int OrderTable::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The IncluirItens column answers only the check state role. Every other column that is not Numero
// shows the date part of DATA_LANCAMENTO.
QVariant OrderTable::data(const QModelIndex &index, int role) const
{
    const Order &order = m_orders.at(index.row());
    if (index.column() == IncluirItens)
        return role == Qt::CheckStateRole ? checkState(order.CHK_PEDIDO_CONCLUIDO) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    return index.column() == Numero ? QVariant(order.NUMERO) : QVariant(regional().formatDate(order.DATA_LANCAMENTO.date()));
}

QVariant OrderTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    return header({QStringLiteral("Núm."), QStringLiteral(" Data"), QStringLiteral("Incluir Itens")}, section, orientation, role);
}

Qt::ItemFlags OrderTable::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() == IncluirItens ? flags | Qt::ItemIsUserCheckable : flags;
}

bool OrderTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.column() != IncluirItens || role != Qt::CheckStateRole)
        return false;
    // The new flag is written to the row first, so includeChanged reports the state now held.
    m_orders[index.row()].CHK_PEDIDO_CONCLUIDO = flagOf(value);
    emit dataChanged(index, index);
    emit includeChanged(index.row(), m_orders.at(index.row()).CHK_PEDIDO_CONCLUIDO == QLatin1String("T"));
    return true;
}

// Items

void ItemTable::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

void ItemTable::include(const QList<Item> &items)
{
    for (const Item &item : items) {
        // The check runs against the list as it grows, so a pair repeated inside the argument is
        // also added only once.
        if (std::any_of(m_items.cbegin(), m_items.cend(), [&item](const Item &listed) { return samePair(listed, item); }))
            continue;
        // Rows are announced one at a time, so attached views stay in step with each append.
        beginInsertRows({}, int(m_items.size()), int(m_items.size()));
        m_items.append(item);
        endInsertRows();
    }
}

void ItemTable::exclude(const QList<Item> &items)
{
    for (const Item &item : items) {
        // Walking from the end keeps earlier rows in place while later ones are removed.
        for (qsizetype row = m_items.size() - 1; row >= 0; --row)
            if (samePair(m_items.at(row), item))
                removeItem(int(row));
    }
}

void ItemTable::setAllSelected(bool selected)
{
    for (Item &item : m_items)
        item.CHK_SELECT = selected ? QStringLiteral("T") : QStringLiteral("F");
    // With no items there is no valid range to report, so no signal is sent.
    if (!m_items.isEmpty())
        emit dataChanged(index(0, Selecionar), index(int(m_items.size()) - 1, Selecionar));
}

QList<Item> ItemTable::takeSelected()
{
    QList<Item> taken;
    // The row advances only when it is kept, because a removal shifts the next row into the
    // current position.
    for (qsizetype row = 0; row < m_items.size();) {
        if (m_items.at(row).CHK_SELECT == QLatin1String("T")) {
            taken.append(m_items.at(row));
            removeItem(int(row));
        } else {
            ++row;
        }
    }
    return taken;
}

void ItemTable::removeItem(int row)
{
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
}

int ItemTable::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_items.size()); }
int ItemTable::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ItemTable::data(const QModelIndex &index, int role) const
{
    const Item &item = m_items.at(index.row());
    if (index.column() == Selecionar)
        return role == Qt::CheckStateRole ? checkState(item.CHK_SELECT) : QVariant();
    // Only the Un column is centred.
    if (role == Qt::TextAlignmentRole && index.column() == Un)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Numero: return item.NUM_PEDIDO;
    case Codigo: return item.COD_PROD;
    case Descricao: return item.DESCRICAO;
    // Every column past Descricao that reaches this switch is Un, because Selecionar returned
    // earlier.
    default: return item.FLG_UNIDADE;
    }
}

QVariant ItemTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    return header({QStringLiteral("Número"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un"),
                   QStringLiteral("Selecionar")},
                  section, orientation, role);
}

Qt::ItemFlags ItemTable::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() == Selecionar ? flags | Qt::ItemIsUserCheckable : flags;
}

bool ItemTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.column() != Selecionar || role != Qt::CheckStateRole)
        return false;
    m_items[index.row()].CHK_SELECT = flagOf(value);
    emit dataChanged(index, index);
    return true;
}

// Labels

qsizetype LabelTable::sourceIndex(int row) const
{
    if (!m_restricted)
        return row;
    // With restriction on, row n is the n-th label marked "T". For example, flags T, F, T map row
    // 1 to index 2. A row past the last shown one gives -1.
    for (qsizetype i = 0, shown = 0; i < m_labels.size(); ++i) {
        if (m_labels.at(i).CHK_SELECT == QLatin1String("T") && shown++ == row)
            return i;
    }
    return -1;
}

const Label &LabelTable::label(int row) const { return m_labels.at(sourceIndex(row)); }

QList<Label> LabelTable::labels() const
{
    QList<Label> shown;
    for (int row = 0; row < rowCount(); ++row)
        shown.append(label(row));
    return shown;
}

void LabelTable::setState(State state)
{
    m_state = state;
    emit stateChanged(state);
}

int LabelTable::insertLabel()
{
    // The new row goes after the last shown row.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_labels.append(Label{});
    endInsertRows();
    // m_before is cleared so that cancel removes the row instead of restoring it.
    m_edited = m_labels.size() - 1;
    m_before.reset();
    setState(State::Inserting);
    return row;
}

void LabelTable::appendLabel(const Label &label)
{
    // A full reset is used because under restriction the new label may or may not be shown.
    beginResetModel();
    m_labels.append(label);
    endResetModel();
}

void LabelTable::beginEdit(int row)
{
    m_edited = sourceIndex(row);
    // The snapshot is what cancel restores.
    m_before = m_labels.at(m_edited);
    setState(State::Editing);
}

Label &LabelTable::editedLabel() { return m_labels[m_edited]; }

int LabelTable::editedRow() const
{
    // Returns -1 when the edited label is hidden by the restriction.
    for (int row = 0; row < rowCount(); ++row)
        if (sourceIndex(row) == m_edited)
            return row;
    return -1;
}

void LabelTable::post()
{
    // The shown row is found before m_edited is cleared, because editedRow depends on it.
    const int row = editedRow();
    m_edited = -1;
    m_before.reset();
    // Saving marks the row selected, which changes what a restricted list shows.
    if (m_restricted) {
        beginResetModel();
        endResetModel();
    } else if (row >= 0) {
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
    setState(State::Browsing);
}

void LabelTable::cancel()
{
    // Insertion is undone by removing the new label, and editing by restoring the snapshot. Either
    // way the whole model resets.
    beginResetModel();
    if (m_state == State::Inserting)
        m_labels.removeAt(m_edited);
    else if (m_before)
        m_labels[m_edited] = *m_before;
    endResetModel();
    m_edited = -1;
    m_before.reset();
    setState(State::Browsing);
}

void LabelTable::removeLabel(int row)
{
    beginRemoveRows({}, row, row);
    // The shown row is mapped to its list position before removing.
    m_labels.removeAt(sourceIndex(row));
    endRemoveRows();
}

void LabelTable::setAllSelected(bool selected)
{
    // A reset is used because under restriction the number of shown rows can change.
    beginResetModel();
    for (Label &label : m_labels)
        label.CHK_SELECT = selected ? QStringLiteral("T") : QStringLiteral("F");
    endResetModel();
}

void LabelTable::restrictToSelected(bool restricted)
{
    beginResetModel();
    m_restricted = restricted;
    endResetModel();
}

int LabelTable::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_restricted)
        return int(m_labels.size());
    // Under restriction, the count is the number of labels marked "T".
    return int(std::count_if(m_labels.cbegin(), m_labels.cend(),
                             [](const Label &label) { return label.CHK_SELECT == QLatin1String("T"); }));
}

int LabelTable::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant LabelTable::data(const QModelIndex &index, int role) const
{
    const Label &l = label(index.row());
    if (index.column() == X)
        return role == Qt::CheckStateRole ? checkState(l.CHK_SELECT) : QVariant();
    // EditRole returns the same texts as display, so editors start from the formatted kilograms
    // and date.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Numero: return l.NUM_PEDIDO;
    case Codigo: return l.COD_PROD;
    case Descricao: return l.DESCRICAO;
    case Un: return l.FLG_UNIDADE;
    case QtdeUn: return l.QTDE_UN ? QVariant(*l.QTDE_UN) : QVariant();
    case QtdeKg: return l.QTDE_KG ? QVariant(regional().formatFixed(*l.QTDE_KG, 3)) : QVariant();
    case Lote: return l.LOTE;
    case Validade: return regional().formatDate(l.VALIDADE);
    case QtdeEtq: return l.QTDE_IMP ? QVariant(*l.QTDE_IMP) : QVariant();
    default: return l.OBS_ETQ;
    }
}

QVariant LabelTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    return header({QStringLiteral("X"), QStringLiteral("Número"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                   QStringLiteral("Un"), QStringLiteral("Qtde UN"), QStringLiteral("Qtde KG"), QStringLiteral("Lote"),
                   QStringLiteral("Validade"), QStringLiteral("Qtde Etq"), QStringLiteral("OBS")},
                  section, orientation, role);
}

Qt::ItemFlags LabelTable::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Every column from QtdeUn through Obs is editable.
    return index.column() >= QtdeUn ? flags | Qt::ItemIsEditable : flags;
}

// Grid edits change the row as typed, with no recalculation; what does not read is refused.
bool LabelTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // setData writes straight into the list and does not touch the editing state.
    if (role != Qt::EditRole || index.column() < QtdeUn)
        return false;
    Label &l = m_labels[sourceIndex(index.row())];
    const bool blank = value.toString().trimmed().isEmpty();
    switch (index.column()) {
    case QtdeUn:
    case Lote:
    case QtdeEtq: {
        const auto number = wholeNumber(value);
        // A blank entry clears the value. For example, "" sets QTDE_UN to nullopt and Lote to 0,
        // while "abc" is refused and the row is left unchanged.
        if (!number && !blank)
            return false;
        if (index.column() == QtdeUn)
            l.QTDE_UN = number;
        else if (index.column() == QtdeEtq)
            l.QTDE_IMP = number;
        else
            l.LOTE = number.value_or(0);
        break;
    }
    case QtdeKg: {
        const auto number = regional().parseNumber(value.toString());
        if (!number && !blank)
            return false;
        l.QTDE_KG = number;
        break;
    }
    case Validade: {
        // The date must match the regional short date format. A blank entry stores an invalid
        // QDate.
        const QDate date = QDate::fromString(value.toString().trimmed(), regional().shortDateFormat);
        if (!date.isValid() && !blank)
            return false;
        l.VALIDADE = date;
        break;
    }
    default:
        // The observation is cut to 300 characters.
        l.OBS_ETQ = value.toString().left(kLabelObservationLength);
    }
    emit dataChanged(index, index);
    return true;
}

} // namespace storage
