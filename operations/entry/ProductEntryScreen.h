#pragma once

#include "EntryQueries.h"
#include "ProductResolution.h"
#include "core/ScreenContext.h"

#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

class QAction;
class QGridLayout;
class QLineEdit;
class QSqlQuery;
class QTableView;
class QToolButton;
class QueryColumnsModel;
struct SqlStatement;

// The frame shared by the withdrawal and the supplier exchange screens: a toolbar, the
// product code, description and quantity of the entry being edited, the employee's entries
// of today and a status line. One entry is edited at a time and written to the database in
// a single statement when saved (an insert), or removed (a delete), so a failing database
// never leaves half an entry behind.
class ProductEntryScreen : public QDialog {
    Q_OBJECT

public:
    enum class EntryState {
        None,     // no entry on the screen
        Entering, // a new entry, not saved yet
        Saved,    // a saved entry loaded from the history
    };

    struct HistoryColumn {
        enum class Kind { Text, Number, Date };
        QString name;
        QString title;
        Kind kind = Kind::Text;
    };

    // What a screen built on this frame is.
    struct Frame {
        QString objectName;
        QString caption;
        ScaleLabelValue scaleLabel;
        bool cancelButton;
        bool emptySaveIgnored; // saving without quantity and product does nothing, silently
        const SqlStatement &insert;  // the new entry: :pcod_loja, :ifunc, :iprod, :nqtde, :ddata and its own
        const SqlStatement &load;    // one saved entry by :pcod_loja and :pcod
        const SqlStatement &remove;  // deletes it, same parameters
        const SqlStatement &history; // today's entries (:ddata) of the employee (:ifunc)
        QString quantityColumn;      // of the loaded entry
        QString historyKey;          // the entry's key in the history rows
        QList<HistoryColumn> historyColumns;
    };

    int CodFunc() const { return m_codFunc; }
    EntryState state() const { return m_state; }

    void btNovoClick();
    void btSalvarClick();
    void btCancelarClick();
    void btDeletarClick();
    void AtualizaHistorico();

protected:
    ProductEntryScreen(const ScreenContext &context, int codFunc, const Frame &frame, QWidget *parent);

    // Binds the parameters of the insert that only this table has.
    virtual void bindEntry(QSqlQuery &insert) const = 0;
    // A further check before the entry is recorded; shows its own message when it refuses.
    virtual bool mayRecord() { return true; }
    // The product of the entry is being shown (a new one or a saved one).
    virtual void productShown() {}
    // A saved entry was read; its row before its product is shown.
    virtual void savedEntryRead(const QSqlRecord &) {}
    virtual void entryCleared() {}
    // Whether a scanned code is saved without waiting for more.
    virtual bool savesScannedCodeAtOnce() const { return true; }
    // Where the focus goes once a typed code found its product.
    virtual void focusAfterProductLoaded();
    // Enter in the quantity field.
    virtual void quantityConfirmed();

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    TDMSqls &dm() const { return m_context.dm; }
    int codLoja() const;
    const entry_queries::Configuration &configuration() const { return m_configuration; }
    int codProd() const { return m_codProd; }
    const std::optional<QSqlRecord> &product() const { return m_product; }
    QGridLayout *entryLayout() const { return m_entryLayout; }
    QLineEdit *codeField() const { return m_dbProduto; }
    QLineEdit *quantityField() const { return m_EditQuantidade; }
    QTableView *historyGrid() const { return m_dbgHistorico; }
    // Saves the entry being entered and starts the next one; false when the save refused.
    bool saveAndStartNew();

private:
    void buildScreen(const Frame &frame);
    void newEntry();
    void clearEntry(EntryState state);
    void codeFieldLeft();
    void CarregaProduto(const QString &text);
    void showProduct();
    bool save();
    void loadSavedEntry(int id);
    void openProductSearch();
    void updateToolbar();
    std::optional<double> typedQuantity() const;

    const ScreenContext m_context;
    const int m_codFunc;
    const Frame m_frame;
    entry_queries::Configuration m_configuration;
    EntryState m_state = EntryState::None;
    bool m_shown = false;
    int m_entryId = 0;
    int m_codProd = 0;
    double m_qtdeLida = 0;
    std::optional<QSqlRecord> m_product;

    QAction *m_btNovo = nullptr;
    QAction *m_btSalvar = nullptr;
    QAction *m_btCancelar = nullptr;
    QAction *m_btDeletar = nullptr;
    QGridLayout *m_entryLayout = nullptr;
    QLineEdit *m_dbProduto = nullptr;
    QToolButton *m_btPesquisa = nullptr;
    QLineEdit *m_dbDescricao = nullptr;
    QLineEdit *m_EditQuantidade = nullptr;
    QTableView *m_dbgHistorico = nullptr;
    QueryColumnsModel *m_history = nullptr;
};
