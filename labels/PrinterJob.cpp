/*
 * Flattens a printer job into its bytes or its product marks. Runs a job step by step against a
 * printer write function and the print control.
 */
#include "PrinterJob.h"

#include "PrintControl.h"
#include "platform/Messages.h"

QByteArray PrinterJob::bytes() const
{
    QByteArray all;
    for (const Step &step : steps)
        all += step.bytes;
    return all;
}

QStringList PrinterJob::printedProducts() const
{
    QStringList products;
    for (const Step &step : steps) {
        if (step.kind == Step::Kind::MarkPrinted)
            products.append(step.printedProduct);
    }
    return products;
}

PrintResult runPrinterJob(const PrinterJob &job, const PrinterWrite &write, TDMSqls &dm)
{
    PrintResult result;
    // Each failure shows its message, sets Stopped and returns the result with the marks counted
    // so far.
    const auto stop = [&result](const QString &message) {
        platform::showMessage(message, platform::MessageIcon::Error);
        result.outcome = PrintOutcome::Stopped;
        return result;
    };
    for (const PrinterJob::Step &step : job.steps) {
        if (step.kind == PrinterJob::Step::Kind::Write) {
            if (!write(step.bytes))
                return stop(QStringLiteral("Porta de comunicação com problemas"));
            continue;
        }
        QString error;
        // A mark runs only after every write before it succeeded, so a product is never marked for
        // a label the port refused.
        if (!print_control::markPrinted(dm, step.printedProduct, &error))
            return stop(error);
        ++result.productsMarked;
    }
    // The output's own error is checked only after all steps ran, so the labels before a bad
    // setting are still printed and marked.
    if (job.failed())
        return stop(job.error);
    return result;
}
