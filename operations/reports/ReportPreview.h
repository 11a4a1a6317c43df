#pragma once

#include "BandReport.h"

#include <QDialog>
#include <QTemporaryDir>

class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfSearchModel;
class QPdfView;
class QPrinter;
class QPushButton;

// The print preview of a report: the report's PDF at 100 %, page by page, with text search,
// printing and saving as PDF. Modal, opened maximized.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    ReportPreview(reports::Report report, const QString &title, QWidget *parent = nullptr);

    // False when the report's PDF could not be written or read; nothing to show then.
    bool ready() const { return m_ready; }
    int pageCount() const;
    int currentPage() const; // from 0
    void goToPage(int page);

    // Paints the report again on the printer, so that it prints at the printer's resolution.
    bool printTo(QPrinter &printer);
    bool saveAs(const QString &path) const;

    // Searches the report's text; the view moves to each result in turn.
    void search(const QString &text);
    int resultCount() const;

private:
    void buildScreen();
    void showResult(int index);
    void showResultCount();
    void updatePageLabel();
    void btImprimirClick();
    void btSalvarClick();

    const reports::Report m_report;
    QTemporaryDir m_folder;
    bool m_ready = false;

    QPdfDocument *m_document = nullptr;
    QPdfSearchModel *m_searchModel = nullptr;
    int m_resultIndex = -1;
    QPdfView *m_view = nullptr;
    QLabel *lbPagina = nullptr;
    QLineEdit *edProcura = nullptr;
    QLabel *lbResultado = nullptr;
};
