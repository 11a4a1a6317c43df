/*
 * Prints a list of labels on the terminal's printer. It checks the layout and the starting square,
 * then opens the job with the layout's page size. It asks planSheet for positions at the printer's
 * logical resolution and walks the placed labels, turning pages as their page number grows and
 * handing each square to the caller's drawer. The trailing empty page of the plan is still
 * started, and once the job has begun the painter is ended on every path.
 */
#include "SheetPrintJob.h"

#include "platform/TerminalPrinter.h"

#include <QPainter>

bool printSheet(const SheetJob &job, const SheetLabelDrawer &draw, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // Without a column a row would never fill and the job would never end.
    if (roundHalfEven(job.layout.NUMCOL) < 1)
        return fail(QStringLiteral("O leiaute de etiquetas escolhido não tem colunas (NUM_COL menor que 1). Escolha outro leiaute."));
    const int squares = squaresPerPage(job.layout);
    // With no page end (squares 0) only the lower bound applies; with 24 squares, a first square
    // of 25 is refused.
    if (job.firstSquare < 1 || (squares > 0 && job.firstSquare > squares))
        return fail(QStringLiteral("A etiqueta inicial deve estar entre 1 e %1 neste leiaute.").arg(squares));

    auto &terminalPrinter = platform::TerminalPrinter::instance();
    QPainter canvas;
    if (!terminalPrinter.beginJob(canvas, QSizeF(job.layout.LARPAG, job.layout.ALTPAG), error))
        return false;
    QPrinter &printer = terminalPrinter.printer();
    const SheetPlan plan = planSheet(job.layout, job.count, printer.logicalDpiX(), printer.logicalDpiY(), job.firstSquare);

    int page = 0;
    bool completed = true;
    for (const PlacedLabel &label : plan.labels) {
        // Labels come in page order, so pages only move forward; a refused page ends the walk.
        while (page < label.page) {
            if (!printer.newPage()) {
                completed = fail(QStringLiteral("A impressora recusou uma nova página."));
                break;
            }
            ++page;
        }
        if (!completed)
            break;
        if (job.frames) {
            canvas.save();
            // The printer's pen, whatever colour the last text was written in.
            canvas.setPen(QPen(Qt::black, terminalPrinter.penWidth()));
            canvas.setBrush(Qt::white);
            canvas.drawRect(label.frame);
            canvas.restore();
        }
        // The drawer writes its own message into error.
        if (!draw(canvas, plan.geometry, label, error)) {
            completed = false;
            break;
        }
    }
    // A full last page is followed by a started, empty one.
    while (completed && page < plan.pages - 1) {
        if (!printer.newPage())
            completed = fail(QStringLiteral("A impressora recusou uma nova página."));
        ++page;
    }
    // The earlier failure's message is kept; only a job that otherwise went well reports a failed
    // end.
    if (!canvas.end() && completed)
        return fail(QStringLiteral("A impressora não concluiu a impressão."));
    return completed;
}
