#pragma once

#include "InventoryJournal.h"

#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class InventoryConfigurationPage;
class InventoryMaintenancePage;
class InventoryReportPage;
class QueryColumnsModel;
class SalesSynchronization;
class TDMSqls;

// The inventory screen: counting by lots, replenishments and withdrawals, and the lists of
// what was counted and what is still to count. Opened by F9 for an identified employee.
class TFrmInventario : public QDialog {
    Q_OBJECT

public:
    TFrmInventario(TDMSqls &dm, SalesSynchronization &synchronization, int codFunc, QWidget *parent = nullptr);
    ~TFrmInventario() override;

    // Prepares the journal, carries the sales, finds the open lot; with `novo` asks whether
    // to start a new lot and opens it.
    void IniciaContagem(bool novo);
    // Records one movement; an invalid `data` means now. False when refused or failed.
    bool LancaMovimento(int codProd, InventoryJournal::Movement tipo, double quantidade, const QDateTime &data = {});
    void LimpaCampos();
    void BloqueiaContagem(bool bloqueado);
    // Finalizes the current lot: every product not counted gets a zero count, then the 'F' row.
    void FinalizaInventario();

    int loteAtual() const { return m_loteAtual; }
    bool podeAlterar() const { return m_podeAlterar; }
    bool contagemBloqueada() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One entry group: count, replenishment or withdrawal.
    struct EntryGroup {
        InventoryJournal::Movement kind;
        QLineEdit *code = nullptr;
        QLineEdit *description = nullptr;
        QLineEdit *unit = nullptr;
        QLineEdit *quantity = nullptr;
    };

    void buildScreen();
    QWidget *buildCountPage();
    QWidget *buildMovementPage(EntryGroup &group, const QString &suffix, const QString &title, const QString &quantityTitle,
                               QueryColumnsModel *&model, const QString &gridName);
    QWidget *buildEntryGroup(EntryGroup &group, const QString &suffix, QLineEdit *lotField);
    QTableView *grid(const QString &name, QueryColumnsModel *model, const QList<int> &quantityColumns, int dateColumn);

    bool handleKey(QObject *watched, QKeyEvent *event);
    bool filterCharacter(QLineEdit *field, QKeyEvent *event) const;
    void showPage(int page);
    void refreshPage();
    void refreshCountLists();
    void lookUpProduct(EntryGroup &group);
    void enterQuantity(EntryGroup &group);
    void leaveLotField();
    void databaseFailed();
    EntryGroup *groupOf(QObject *field);

    // The C and R keys of the count page.
    void filterComparison(bool tracking);

    TDMSqls &m_dm;
    SalesSynchronization &m_synchronization;
    InventoryJournal m_journal;
    const int m_codFunc;
    int m_loteAtual = 0;
    bool m_podeAlterar = false;
    bool m_shown = false;
    bool m_busy = false;

    QTabWidget *m_pages = nullptr;
    QTabWidget *m_countLists = nullptr;
    QLineEdit *m_edLote = nullptr;
    EntryGroup m_count{InventoryJournal::Movement::Count};
    EntryGroup m_entry{InventoryJournal::Movement::Entry};
    EntryGroup m_exit{InventoryJournal::Movement::Exit};
    QueryColumnsModel *m_counted = nullptr;
    QueryColumnsModel *m_notCounted = nullptr;
    QueryColumnsModel *m_entries = nullptr;
    QueryColumnsModel *m_exits = nullptr;
    InventoryMaintenancePage *m_maintenancePage = nullptr;
    InventoryReportPage *m_reportPage = nullptr;
    InventoryConfigurationPage *m_configurationPage = nullptr;
};
