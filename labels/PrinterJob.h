#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDMSqls;

// What a label output does, in order: writes to the printer and marks of products printed
// in the print control. runPrinterJob marks a product when it reaches its mark, so an output
// puts the mark after the last byte of the label (a job that stops then never leaves marked
// a label the printer did not take), and builds each label whole before writing it (so it
// never begins a label it cannot end). An output that stops keeps the steps before the
// failure and says why.
struct PrinterJob {
    struct Step {
        enum class Kind { Write, MarkPrinted };
        Kind kind;
        QByteArray bytes;       // Write
        QString printedProduct; // MarkPrinted: the product code, after its label
    };

    QList<Step> steps;
    QString error; // empty when the output ran to its end

    void write(const QByteArray &bytes) { steps.append({Step::Kind::Write, bytes, {}}); }
    void markPrinted(const QString &productCode) { steps.append({Step::Kind::MarkPrinted, {}, productCode}); }
    bool failed() const { return !error.isEmpty(); }

    // Every byte written, in order.
    QByteArray bytes() const;
    // Every product marked, in order.
    QStringList printedProducts() const;
};

enum class PrintOutcome {
    Printed,    // the job ran to its end
    Stopped,    // a failure was shown; what was sent and marked before it stays so
    PortFailed, // the port could not be opened: its message was shown and nothing was sent
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Printed;
    qsizetype productsMarked = 0; // the first marks of the job, done
};

// Hands bytes to the printer; false when it did not take all of them.
using PrinterWrite = std::function<bool(const QByteArray &bytes)>;

// Runs a job through `write`: its steps in order. A write that fails stops the job with
// "Porta de comunicação com problemas", a mark that fails with the database's message, and
// at the end the output's own error stops it if it had one.
PrintResult runPrinterJob(const PrinterJob &job, const PrinterWrite &write, TDMSqls &dm);
