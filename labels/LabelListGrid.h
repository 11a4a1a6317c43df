#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

// The label list of the thermal label screens: one label per row in print order, always
// one empty row at the end into which the next label is written, no title row. Cells can
// be edited and are printed as they stand. Columns beyond the shown widths are kept with
// each row but not shown.
class LabelListGrid : public QTableWidget {
    Q_OBJECT

public:
    LabelListGrid(const QList<int> &shownWidths, int columnCount, QWidget *parent = nullptr);

    // The most labels of one product a screen adds at once. No shelf or production run
    // needs more; a barcode scanned into a quantity field by mistake gives millions.
    static constexpr int kMostLabelsAtOnce = 9999;
    // A quantity a label screen accepts: above 0 and at most kMostLabelsAtOnce.
    static bool acceptsQuantity(qint64 quantity) { return quantity > 0 && quantity <= kMostLabelsAtOnce; }

    int labelCount() const { return rowCount() - 1; }
    QList<QStringList> labels() const;

    // Writes the cells into the empty last row and appends a new empty row.
    void appendLabel(const QStringList &cells);
    // The same, `quantity` times; a quantity it does not accept adds nothing and gives false.
    bool appendLabels(const QStringList &cells, qint64 quantity);
    // Back to the single empty row.
    void clearLabels();
    // Removes the first labels, as many as given (at most every label).
    void removeFirstLabels(qsizetype count);
    // Asks, then removes the current row; the empty last row always stays.
    void deleteCurrentLabel();
    // The question Delete asks (screens differ by a blank before the question mark).
    void setDeleteQuestion(const QString &question) { m_deleteQuestion = question; }
    // The counter "N Etiquetas" beside the list, kept in step with it; lbQtd holds N.
    QWidget *createCounter(QWidget *parent);

signals:
    void labelCountChanged(int count);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addEmptyRow();

    QString m_deleteQuestion = QStringLiteral("Excluir a etiqueta selecionada ?");
};
