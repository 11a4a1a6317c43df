#pragma once

#include "core/ScreenContext.h"

#include <QDialog>
#include <QSqlRecord>

#include <optional>

class CodeQuantityFields;
class LabelListGrid;
struct PrinterJob;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The frame of the thermal product and production label screens: a product typed, scanned
// or picked, a number of labels of it added to the label list, the list printed by the
// output of the printer model. What a label holds, what is checked when a product is read
// and how it is printed belong to each screen.
class LabelEntryScreen : public QDialog {
    Q_OBJECT

public:
    // False when the settings file is missing: the screen must not be shown.
    bool opened() const { return m_opened; }
    LabelListGrid *labelList() const { return m_list; }

    void btSeekClick();
    void btImpClick();
    void BitBtn1Click();

protected:
    LabelEntryScreen(const ScreenContext &context, const QString &labelKind, const QList<int> &shownWidths,
                     int columnCount, QWidget *parent);

    // Enter in the code field.
    virtual void codeEntered() = 0;
    // A product was read for the typed code; false when the screen refuses it.
    virtual bool productRead(const QSqlRecord &product, const QString &typed) = 0;
    // The list row of one label of the product.
    virtual QStringList labelOf(const QSqlRecord &product) const = 0;
    virtual void print() = 0;
    // The screen is shown for the first time.
    virtual void activated() {}

    void showEvent(QShowEvent *event) override;

    // Where a screen puts its own controls, between the entry and the list.
    QBoxLayout *extrasLayout() const { return m_extras; }
    const ScreenContext &context() const { return m_context; }
    QString storeName() const;
    QLineEdit *edIni() const { return m_edIni; }
    QSpinBox *edQtd() const { return m_edQtd; }
    // The code field emptied and focused; the product read is forgotten.
    void refuseProduct();
    // Runs a job on the serial printer of the setting Porta: "Impressão Concluida !" when it
    // ran to its end; a port that cannot be opened closes the screen. Nothing is marked.
    void printOnSerialPrinter(const PrinterJob &job);
    // Runs a job through the EPL2 job file copied to LPT1: "Impressão Concluida !" once the
    // port took it. Nothing is marked.
    void printOnParallelPrinter(const PrinterJob &job);

private:
    void buildScreen(const QList<int> &shownWidths, int columnCount);
    void edIniExit();
    void edQtdEnter();
    void edQtdExit();
    qlonglong codeValue() const;

    const ScreenContext m_context;
    bool m_opened = false;
    bool m_shown = false;
    std::optional<QSqlRecord> m_product;

    CodeQuantityFields *m_fields = nullptr;
    QLineEdit *m_edIni = nullptr;
    QPushButton *m_btSeek = nullptr;
    QLabel *m_dbDescricao = nullptr;
    QSpinBox *m_edQtd = nullptr;
    QLineEdit *m_edEmp = nullptr;
    QBoxLayout *m_extras = nullptr;
    LabelListGrid *m_list = nullptr;
    QPushButton *m_btImp = nullptr;
    QPushButton *m_BitBtn1 = nullptr;
    QPushButton *m_btSai = nullptr;
};
