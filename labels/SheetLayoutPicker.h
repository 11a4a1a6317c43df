#pragma once

#include "SheetLayout.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>

class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;
class TDMSqls;

// The sheet layout picker of the label screens: the button btEtq shows the chosen layout;
// pressing it opens the grid dbgEtq over the label list. Enter or a double click chooses the
// row under the cursor; Esc or leaving the grid keeps the layout the button shows. Every
// opening of a screen starts from the third layout row.
class SheetLayoutPicker : public QObject {
    Q_OBJECT

public:
    // The button and the grid are children of `screen`; the grid lies over `covered` and
    // hands the focus to `codeField` when it closes.
    SheetLayoutPicker(TDMSqls &dm, QWidget *screen, QWidget *covered, QWidget *codeField);

    QPushButton *button() const { return m_btEtq; }
    QTableView *grid() const { return m_dbgEtq; }

    // The default layout: the third row (the last when there are fewer). A failing query
    // is shown and leaves the picker empty.
    void takeDefault();
    // The chosen layout; every value 0 when there is none.
    SheetLayout chosen() const;

    void btEtqClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int row, bool accelerator);
    void close();

    TDMSqls &m_dm;
    QWidget *m_covered;
    QWidget *m_codeField;
    QPushButton *m_btEtq;
    QTableView *m_dbgEtq;
    QStandardItemModel *m_model;
    QList<QSqlRecord> m_rows;
    int m_chosen = -1;
};
