#pragma once

#include <QWidget>

class InventoryJournal;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

// "Manutenção (F4)": the movements of this screen on one day, filtered by kind and product;
// an employee allowed to change them corrects a quantity in the grid.
class InventoryMaintenancePage : public QWidget {
    Q_OBJECT

public:
    InventoryMaintenancePage(InventoryJournal &journal, QWidget *parent);

    // The day list again, its newest day chosen (each showing of the page).
    void reloadDays();
    // F4 on this page: barcode or product range.
    void switchFilterMode();
    void filter();
    void setEditable(bool editable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void correctQuantity(int row, const QString &typed);
    // The refused text of a row, once, for its editor opened again.
    QString takeRefusedText(int row);

    struct RefusedQuantity {
        int row = -1;
        QString typed;
    };
    RefusedQuantity m_refused;

    InventoryJournal &m_journal;
    bool m_editable = false;
    bool m_barcodeMode = true;
    QComboBox *m_cbDataFiltro = nullptr;
    QComboBox *m_cbOperacao = nullptr;
    QLineEdit *m_edCodBarras = nullptr;
    QLineEdit *m_edProdIni = nullptr;
    QLineEdit *m_edProdFin = nullptr;
    QWidget *m_rangeFields = nullptr;
    QPushButton *m_btFiltrar = nullptr;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_grid = nullptr;

    friend class QuantityCorrection;
};

// "Config. (F6)": which departments take part in counting, and the last sales synchronization.
class InventoryConfigurationPage : public QWidget {
    Q_OBJECT

public:
    InventoryConfigurationPage(InventoryJournal &journal, QWidget *parent);

    QLabel *lblTimer() const { return m_lblTimer; }
    void reloadDepartments();
    void setEditable(bool editable);
    // "&Marcar Todos" (true) and "&Limpar Todos" (false); nothing while not editable.
    void markAll(bool counts);

private:
    InventoryJournal &m_journal;
    bool m_editable = false;
    bool m_loading = false;
    QLabel *m_lblTimer = nullptr;
    QPushButton *m_btMarcarTodos = nullptr;
    QPushButton *m_btLimparTodos = nullptr;
    QStandardItemModel *m_model = nullptr;
};
