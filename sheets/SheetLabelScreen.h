#pragma once

#include "SheetPlacement.h"
#include "core/ScreenContext.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class CodeQuantityFields;
class LabelListGrid;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class SheetLayoutPicker;

// What the two sheet label screens share: a code field and a quantity, a label list with
// its counter, the sheet layout picker, the frame switch, the first square of a partly
// used sheet, and printing the list onto sheets.
class SheetLabelScreen : public QDialog {
    Q_OBJECT

public:
    LabelListGrid *labelList() const { return m_list; }

    void btImpClick();
    void BitBtn1Click();

protected:
    SheetLabelScreen(const ScreenContext &context, const QString &objectName, const QString &caption,
                     const QList<int> &columnWidths, const QString &deleteQuestion, QWidget *parent);

    // The product the code field names: the label row it gives (the description is shown
    // under the code), or nullopt after telling the user.
    virtual std::optional<QStringList> findLabel(const QString &code) = 0;
    // A character typed into the code field is kept.
    virtual bool acceptsCharacter(QChar typed) const = 0;
    virtual void codeFieldEnter() = 0;
    // Draws one label of the list; false with a message stops the job.
    virtual bool drawLabel(QPainter &canvas, const QStringList &cells, const SheetLayout &layout,
                           const SheetGeometry &geometry, const PlacedLabel &label, QString *error) = 0;
    // After a job that ran to its end.
    virtual void printed() = 0;

    void showEvent(QShowEvent *event) override;
    virtual void FormShow();

    // The labels of a whole import, the list cleared first.
    void setLabels(const QList<QStringList> &labels);

    const ScreenContext m_context;
    QLineEdit *m_edIni = nullptr;
    QPushButton *m_btSeek = nullptr;
    QLineEdit *m_description = nullptr;
    QSpinBox *m_edQtd = nullptr;
    QCheckBox *m_cbBox = nullptr;
    QSpinBox *m_edEtqInicial = nullptr;
    QLabel *m_lbQtd = nullptr;
    QPushButton *m_btImp = nullptr;
    QPushButton *m_BitBtn1 = nullptr;
    QPushButton *m_btSai = nullptr;
    // The screen's own rows of controls go here, above the list.
    QGridLayout *m_entry = nullptr;
    // The screen's own buttons go here, left of the print button.
    QHBoxLayout *m_buttons = nullptr;
    SheetLayoutPicker *m_picker = nullptr;

private:
    void edIniExit();
    void edQtdEnter();
    void edQtdExit();

    CodeQuantityFields *m_fields = nullptr;
    LabelListGrid *m_list = nullptr;
    std::optional<QStringList> m_label;
    bool m_shown = false;
};
