#pragma once

#include "InventoryReports.h"

#include <QList>
#include <QSqlRecord>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTreeView;
class TDMSqls;

// The reports page of the inventory screen: the comparison and tracking of an inventory and
// the stock position on a day, on screen grouped by department and sub-department, and
// printed or previewed.
class InventoryReportPage : public QWidget {
    Q_OBJECT

public:
    InventoryReportPage(TDMSqls &dm, int codFunc, QWidget *parent);

    // The inventory list again, its newest entry chosen (each showing of the page).
    void reloadInventories();
    // F5 on this page: the other sub-page, and the focus on its first field.
    void switchSubPage();
    // The C and R keys (also of the count page): that tab and report kind, all products with
    // a difference, filtered.
    void filterFromKey(bool tracking);
    void filterComparison();
    void filterPosition();
    // Preview (true) or print after the confirmation (false) of the report of the tab shown.
    void printComparison(bool preview);
    void printPosition(bool preview);
    // The letter keys of this page; true when the key is consumed.
    bool letterKey(QKeyEvent *event);

private:
    QWidget *buildInventoriesPage();
    QWidget *buildPositionPage();
    void showGrouped(QStandardItemModel *model, QTreeView *view, const QList<QSqlRecord> &rows, const QStringList &columns,
                     bool position);
    QString employeeText() const;
    void print(int kind, const QString &headerLine, const QList<QSqlRecord> &rows, bool preview, const QString &question);

    TDMSqls &m_dm;
    InventoryReports m_reports;
    const int m_codFunc;
    std::optional<QList<QSqlRecord>> m_comparison;
    std::optional<QList<QSqlRecord>> m_position;

    QTabWidget *m_subPages = nullptr;
    QComboBox *m_cbDataComp = nullptr;
    QComboBox *m_cbListar = nullptr;
    QLineEdit *m_edDepIni = nullptr;
    QLineEdit *m_edDepFim = nullptr;
    QCheckBox *m_chkApenasDiferenca = nullptr;
    QComboBox *m_cbTipoRel = nullptr;
    QTabWidget *m_resultTabs = nullptr;
    QStandardItemModel *m_comparisonModel = nullptr;
    QStandardItemModel *m_trackingModel = nullptr;
    QTreeView *m_comparisonView = nullptr;
    QTreeView *m_trackingView = nullptr;
    QDateEdit *m_edDataPos = nullptr;
    QLineEdit *m_edDepIniPos = nullptr;
    QLineEdit *m_edDepFimPos = nullptr;
    QList<QRadioButton *> m_rgFiltroPos;
    QStandardItemModel *m_positionModel = nullptr;
    QTreeView *m_positionView = nullptr;
};
