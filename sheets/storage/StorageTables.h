#pragma once

#include "StorageLabelData.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

// The three in-memory tables of the storage label screen, as the grids show them.
namespace storage {

class OrderTable : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Numero, Data, IncluirItens, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setOrders(const QList<Order> &orders);
    const Order &order(int row) const { return m_orders.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    // The user ticked or unticked "Incluir Itens" of an order.
    void includeChanged(int row, bool included);

private:
    QList<Order> m_orders;
};

class ItemTable : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Numero, Codigo, Descricao, Un, Selecionar, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    const QList<Item> &items() const { return m_items; }
    void clear();
    // Appends each item whose pair (COD_PROD, NUM_PEDIDO) is not listed yet.
    void include(const QList<Item> &items);
    // Removes every listed item with the pair of one of these.
    void exclude(const QList<Item> &items);
    void setAllSelected(bool selected);
    // Removes the selected items and returns them, in list order.
    QList<Item> takeSelected();
    void removeItem(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QList<Item> m_items;
};

// The labels, with the editing states of a data set: browsing, or one row being inserted or
// edited until it is saved or cancelled. While restricted to the selection, only the rows
// marked "T" show.
class LabelTable : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { X, Numero, Codigo, Descricao, Un, QtdeUn, QtdeKg, Lote, Validade, QtdeEtq, Obs, ColumnCount };
    enum class State { Browsing, Inserting, Editing };
    using QAbstractTableModel::QAbstractTableModel;

    State state() const { return m_state; }
    bool isEditing() const { return m_state != State::Browsing; }

    // Rows as shown (the restriction applied).
    const Label &label(int row) const;
    QList<Label> labels() const;
    // A new row at the end, being inserted; returns its row.
    int insertLabel();
    // Adds a finished row at the end.
    void appendLabel(const Label &label);
    void beginEdit(int row);
    // The row being inserted or edited; only while editing.
    Label &editedLabel();
    int editedRow() const;
    void post();
    void cancel();
    void removeLabel(int row);
    void setAllSelected(bool selected);
    void restrictToSelected(bool restricted);
    bool isRestricted() const { return m_restricted; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void stateChanged(State state);

private:
    // Index into m_labels of a shown row.
    qsizetype sourceIndex(int row) const;
    void setState(State state);

    QList<Label> m_labels;
    bool m_restricted = false;
    State m_state = State::Browsing;
    qsizetype m_edited = -1;
    std::optional<Label> m_before;
};

} // namespace storage
