#pragma once

#include "StorageLabelConfig.h"
#include "StorageStore.h"
#include "StorageTables.h"

#include <QDialog>
#include <QSqlRecord>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;
struct ScreenContext;
class TDMSqls;
class TerminalSettings;
namespace platform {
class TACBrETQ;
class TBPLBOCX;
}

// The storage labels ("Armazenamento"): production orders and hand-entered products become
// labels with units and kilograms, lot, validity and observation, printed on the storage
// label printer of EtiquetaArmazena.INI.
class TfrmEtiquetaArmazenaFrio : public QDialog {
    Q_OBJECT

public:
    TfrmEtiquetaArmazenaFrio(const ScreenContext &context, QWidget *parent = nullptr);
    ~TfrmEtiquetaArmazenaFrio() override;

    // The ZPL label printer component (the ZPL II writer unless replaced).
    void useLabelPrinter(std::unique_ptr<platform::TACBrETQ> printer);
    // The Elgin label driver control of this screen (the one connected at opening unless replaced).
    void useElginControl(std::unique_ptr<platform::TBPLBOCX> control);

    const StorageLabelConfig &config() const { return m_config; }
    storage::LabelTable &labelTable() { return m_labels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen();
    QWidget *buildOrderArea();
    QWidget *buildItemsPage();
    QWidget *buildLabelsPage();
    QFrame *buildPortPanel();
    void fillPortBox();
    void configure();

    void btSeekClick();
    void orderIncludeChanged(int row, bool included);
    void TBSalvarPedClick();
    void tooNovoEtqClick();
    bool TooGravarEtqClick();
    void tooCancelarEtqClick();
    void TooExcluirEtqClick();
    void ToolButton6Click();
    // The selected labels on the model's output.
    void printSelected();
    void btPesquisaClick();
    void BitBtn2Click();

    void edCOD_PRODExit();
    void unitsEntered();
    void kilogramsEntered();
    void quantityToPrintEntered();
    void stateChanged();
    void currentLabelChanged();
    // The bound fields from and into the label being edited.
    void showFields();
    bool writeFields();
    void clearEntry();
    void fail(const QString &message);

    TDMSqls &m_dm;
    TerminalSettings &m_settings;
    StorageStore m_store;
    StorageLabelConfig m_config;
    storage::OrderTable m_orders;
    storage::ItemTable m_items;
    storage::LabelTable m_labels;
    std::unique_ptr<platform::TACBrETQ> m_zpl;
    std::unique_ptr<platform::TBPLBOCX> m_elgin;
    // The product row of the label being entered; nullopt while closed.
    std::optional<QSqlRecord> m_product;

    QLineEdit *edDataIni = nullptr;
    QLineEdit *edDataFin = nullptr;
    QTableView *dbgPedidos = nullptr;
    QTabWidget *pcEtiquetas = nullptr;
    QCheckBox *chk = nullptr;
    QTableView *dbgItens = nullptr;
    QGroupBox *gbProduto = nullptr;
    QLineEdit *edCOD_PROD = nullptr;
    QLineEdit *edDescricao = nullptr;
    QLineEdit *dbeqtdeUn = nullptr;
    QLineEdit *dbeqtdeKG = nullptr;
    QLineEdit *dbeLote = nullptr;
    QLineEdit *dbeQTDE_IMP = nullptr;
    QLineEdit *dbeValidade = nullptr;
    QTableView *dbgEtiquetas = nullptr;
    QToolButton *tooNovoEtq = nullptr;
    QToolButton *TooGravarEtq = nullptr;
    QToolButton *tooCancelarEtq = nullptr;
    QToolButton *TooExcluirEtq = nullptr;
    QCheckBox *CHKEtq = nullptr;
    QFrame *pnDriverZebraUsb = nullptr;
    QComboBox *cbPorta = nullptr;
};
