/*
 * Holds the program's single QPrinter, created on first use from CONSULTA_IMPRESSORA as a PDF
 * file, a named queue or the default printer. beginJob checks that the chosen destination is
 * usable, begins the painter on it and sets the shared pen. reset drops the printer so the next
 * printer() call reads the variable again.
 */
#include "TerminalPrinter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>

namespace platform {
namespace {

const char kDestinationVariable[] = "CONSULTA_IMPRESSORA";

struct PdfDestination {
    int dpi = 0;
    QString file;
};

// "PDF:<dpi>:<file>"; the file may hold colons of its own (C:\...).
std::optional<PdfDestination> pdfDestination(const QString &destination)
{
    if (!destination.startsWith(QStringLiteral("PDF:"), Qt::CaseInsensitive))
        return std::nullopt;
    // The search starts just after "PDF:", so the first later colon splits dpi from file. For
    // example, "PDF:300:C:\x.pdf" gives dpi 300 and the file "C:\x.pdf".
    const qsizetype separator = destination.indexOf(QLatin1Char(':'), 4);
    if (separator < 0)
        return PdfDestination{};
    bool ok = false;
    const int dpi = destination.mid(4, separator - 4).toInt(&ok);
    // A dpi that is not a number becomes 0.
    return PdfDestination{ok ? dpi : 0, destination.mid(separator + 1)};
}

} // namespace

TerminalPrinter &TerminalPrinter::instance()
{
    static TerminalPrinter printer;
    return printer;
}

QPrinter &TerminalPrinter::printer()
{
    if (m_printer)
        return *m_printer;
    const QString destination = qEnvironmentVariable(kDestinationVariable).trimmed();
    const auto pdf = pdfDestination(destination);
    m_toPdf = pdf.has_value();
    // m_queue is empty both for PDF and for the default printer.
    m_queue = m_toPdf ? QString() : destination;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (pdf) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdf->file);
        // A dpi of 0 keeps the HighResolution setting.
        if (pdf->dpi > 0)
            m_printer->setResolution(pdf->dpi);
        // A PDF page is printable to its edges.
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else if (!destination.isEmpty()) {
        m_printer->setPrinterName(destination);
    }
    return *m_printer;
}

bool TerminalPrinter::beginJob(QPainter &canvas, const QSizeF &pageMillimetres, QString *error)
{
    QPrinter &target = printer();
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (m_toPdf) {
        // The destination is checked at each job, so an incomplete PDF setting fails every job
        // instead of writing output.
        const auto pdf = pdfDestination(qEnvironmentVariable(kDestinationVariable).trimmed());
        if (!pdf || pdf->dpi <= 0 || pdf->file.isEmpty())
            return fail(QStringLiteral("Destino de impressão inválido em %1: use PDF:<dpi>:<arquivo>.")
                            .arg(QLatin1String(kDestinationVariable)));
        if (!pageMillimetres.isEmpty())
            target.setPageSize(QPageSize(pageMillimetres, QPageSize::Millimeter));
    } else if (!m_queue.isEmpty() && QPrinterInfo::printerInfo(m_queue).isNull()) {
        return fail(QStringLiteral("A impressora \"%1\" não foi encontrada.").arg(m_queue));
    } else if (target.printerName().isEmpty()) {
        return fail(QStringLiteral("Nenhuma impressora instalada: não há onde imprimir as etiquetas."));
    }
    if (!canvas.begin(&target))
        return fail(m_toPdf ? QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(target.outputFileName())
                            : QStringLiteral("Não foi possível iniciar a impressão na impressora \"%1\".")
                                  .arg(target.printerName()));
    // The pen is set after begin, because QPainter::begin resets the painter's settings.
    canvas.setPen(QPen(Qt::black, m_penWidth));
    return true;
}

// The width is set to twice the start width rather than doubled, so repeated calls leave it at 2.
void TerminalPrinter::widenPenForLabels() { m_penWidth = 2 * kStartPenWidth; }

} // namespace platform
