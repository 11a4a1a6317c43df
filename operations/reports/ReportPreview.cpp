/*
 * Shows a report in a maximized preview dialog, built from a PDF that the constructor writes into
 * a temporary folder and loads into a PDF document. Page buttons, a search field, printing and
 * saving all work around that document. The navigator's current page drives the page label, and
 * the search model fills in results in the background while m_resultIndex keeps the result on
 * show. Printing paints the report again on the printer, while saving copies the PDF file. m_ready
 * records whether the PDF could be made and loaded.
 */
#include "ReportPreview.h"

#include "platform/Messages.h"
#include "platform/TerminalPrinter.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSearchModel>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Writing, loading and saving all go through this one file name in the temporary folder.
QString pdfPath(const QTemporaryDir &folder) { return folder.filePath(QStringLiteral("relatorio.pdf")); }

} // namespace

ReportPreview::ReportPreview(reports::Report report, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_report(std::move(report))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title);
    // The whole screen also where no window manager maximizes.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // The maximized state is requested after the geometry is set, so the dialog covers the
    // available screen either way.
    setWindowState(Qt::WindowMaximized);
    buildScreen();
    // Each step needs the one before it: the temporary folder must exist to write the PDF, and the
    // PDF must be written before it can be loaded. Any failure leaves m_ready false and the view
    // empty.
    m_ready = m_folder.isValid() && reports::writePdf(m_report, pdfPath(m_folder))
           && m_document->load(pdfPath(m_folder)) == QPdfDocument::Error::None;
    // The label shows the page count right after loading, before any page change.
    updatePageLabel();
}

void ReportPreview::buildScreen()
{
    m_document = new QPdfDocument(this);
    m_searchModel = new QPdfSearchModel(this);
    m_searchModel->setDocument(m_document);
    m_view = new QPdfView(this);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(1.0);
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &ReportPreview::updatePageLabel);

    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto *btPrimeira = button("btPrimeira", QStringLiteral("|<"));
    btPrimeira->setToolTip(QStringLiteral("Primeira página"));
    auto *btAnterior = button("btAnterior", QStringLiteral("<"));
    btAnterior->setToolTip(QStringLiteral("Página anterior"));
    auto *btProxima = button("btProxima", QStringLiteral(">"));
    btProxima->setToolTip(QStringLiteral("Próxima página"));
    auto *btUltima = button("btUltima", QStringLiteral(">|"));
    btUltima->setToolTip(QStringLiteral("Última página"));
    connect(btPrimeira, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(btAnterior, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(btProxima, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(btUltima, &QPushButton::clicked, this, [this] { goToPage(pageCount() - 1); });
    lbPagina = new QLabel(this);
    lbPagina->setObjectName(QStringLiteral("lbPagina"));

    edProcura = new QLineEdit(this);
    edProcura->setObjectName(QStringLiteral("edProcura"));
    edProcura->setPlaceholderText(QStringLiteral("Procurar no relatório"));
    edProcura->setMinimumWidth(220);
    auto *btProcurar = button("btProcurar", QStringLiteral("&Procurar"));
    lbResultado = new QLabel(this);
    lbResultado->setObjectName(QStringLiteral("lbResultado"));
    const auto searchTyped = [this] {
        // Pressing again with the same text while results exist steps to the next result and
        // wraps: with three results, the third goes back to the first. New text starts a fresh
        // search.
        if (edProcura->text() == m_searchModel->searchString() && resultCount() > 0)
            showResult((m_resultIndex + 1) % resultCount());
        else
            search(edProcura->text());
    };
    connect(edProcura, &QLineEdit::returnPressed, this, searchTyped);
    connect(btProcurar, &QPushButton::clicked, this, searchTyped);
    // The search runs page by page in the background; the first result shows as it comes.
    connect(m_searchModel, &QAbstractItemModel::rowsInserted, this, [this] {
        // A negative index means no result has been shown since the last search, so the first
        // arrival is jumped to; later arrivals only update the count.
        if (m_resultIndex < 0)
            showResult(0);
        else
            showResultCount();
    });

    auto *btImprimir = button("btImprimir", QStringLiteral("&Imprimir"));
    connect(btImprimir, &QPushButton::clicked, this, &ReportPreview::btImprimirClick);
    auto *btSalvar = button("btSalvar", QStringLiteral("&Salvar PDF"));
    connect(btSalvar, &QPushButton::clicked, this, &ReportPreview::btSalvarClick);
    auto *btFechar = button("btFechar", QStringLiteral("&Fechar"));
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *tools = new QHBoxLayout;
    for (QWidget *widget : {static_cast<QWidget *>(btPrimeira), static_cast<QWidget *>(btAnterior),
                            static_cast<QWidget *>(lbPagina), static_cast<QWidget *>(btProxima),
                            static_cast<QWidget *>(btUltima)})
        tools->addWidget(widget);
    tools->addSpacing(24);
    tools->addWidget(edProcura);
    tools->addWidget(btProcurar);
    tools->addWidget(lbResultado);
    tools->addStretch();
    tools->addWidget(btImprimir);
    tools->addWidget(btSalvar);
    tools->addWidget(btFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_view, 1);
}

int ReportPreview::pageCount() const { return m_document->pageCount(); }

int ReportPreview::currentPage() const { return m_view->pageNavigator()->currentPage(); }

void ReportPreview::goToPage(int page)
{
    // Out-of-range pages are ignored, so the previous button does nothing on the first page and
    // the next button nothing on the last.
    if (page < 0 || page >= pageCount())
        return;
    m_view->pageNavigator()->jump(page, {}, m_view->zoomFactor());
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    // The navigator counts pages from 0, and the label counts them from 1.
    lbPagina->setText(QStringLiteral("Página %1 de %2").arg(currentPage() + 1).arg(pageCount()));
}

void ReportPreview::search(const QString &text)
{
    // Resetting the index to -1 lets the next inserted results jump to the first one.
    m_resultIndex = -1;
    lbResultado->clear();
    m_searchModel->setSearchString(text);
}

int ReportPreview::resultCount() const { return m_searchModel->rowCount({}); }

void ReportPreview::showResult(int index)
{
    // This check also covers an empty result list.
    if (index < 0 || index >= resultCount())
        return;
    m_resultIndex = index;
    const QPdfLink result = m_searchModel->resultAtIndex(index);
    m_view->pageNavigator()->jump(result.page(), result.location(), m_view->zoomFactor());
    showResultCount();
    updatePageLabel();
}

void ReportPreview::showResultCount()
{
    // The index is 0-based, so showing index 1 of 4 results reads 2 de 4.
    lbResultado->setText(QStringLiteral("%1 de %2").arg(m_resultIndex + 1).arg(resultCount()));
}

// The report is rendered again on the printer, which also takes the report's page layout, rather
// than printing the preview PDF.
bool ReportPreview::printTo(QPrinter &printer) { return reports::render(m_report, printer); }

bool ReportPreview::saveAs(const QString &path) const
{
    // QFile::copy does not overwrite, so an existing file is removed first; if it cannot be
    // removed, the save fails.
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    return QFile::copy(pdfPath(m_folder), path);
}

void ReportPreview::btImprimirClick()
{
    QPrinter &printer = platform::TerminalPrinter::instance().printer();
    QPrintDialog dialog(&printer, this);
    // The shared terminal printer keeps the settings chosen in the dialog; a cancel prints
    // nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(printer))
        platform::showMessage(QStringLiteral("Não foi possível imprimir o relatório."), platform::MessageIcon::Error);
}

void ReportPreview::btSalvarClick()
{
    // The suggested file name is the preview's window title with .pdf added.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), windowTitle() + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    if (!saveAs(path))
        platform::showMessage(QStringLiteral("Não foi possível salvar o arquivo PDF."), platform::MessageIcon::Error);
}
