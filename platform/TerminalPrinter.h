#pragma once

#include <QPrinter>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

// The one printer object of the program: where sheets are printed, shared by every screen
// that prints on sheets, and the pen its canvas draws with.
//
// Sheets go to the system's default printer. CONSULTA_IMPRESSORA chooses another
// destination without recompiling: the name of an installed printer queue, or
// "PDF:<dpi>:<file>" for a PDF file drawn at that resolution (a store without a printer,
// a technician, the tests).
namespace platform {

class TerminalPrinter {
public:
    static TerminalPrinter &instance();

    // Created at first use, for the destination chosen then.
    QPrinter &printer();

    // Starts a print job on `canvas`; the device coordinates start at the top-left corner
    // of the printable area. A PDF page gets `pageMillimetres` when it is not empty (a
    // printer keeps the paper it holds). False, with a Portuguese message, when there is no
    // usable printer or the job cannot start: nothing is printed.
    bool beginJob(QPainter &canvas, const QSizeF &pageMillimetres, QString *error);

    // Pen width in device pixels.
    int penWidth() const { return m_penWidth; }
    // Label screens draw with a pen twice the start width. Every creation of a label screen
    // asks for it; the width doubles once, not at every opening.
    void widenPenForLabels();

    // Forgets the printer so that the next job reads CONSULTA_IMPRESSORA again.
    void reset() { m_printer.reset(); }

private:
    static constexpr int kStartPenWidth = 1;
    std::unique_ptr<QPrinter> m_printer;
    bool m_toPdf = false;
    QString m_queue; // the printer asked for, empty for the default one
    int m_penWidth = kStartPenWidth;
};

} // namespace platform
