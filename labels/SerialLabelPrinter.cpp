/*
 * Opens the serial line named by porta and hands each chunk runPrinterJob produces to line.write;
 * an unopened port returns PortFailed with zero products marked.
 */
#include "SerialLabelPrinter.h"

#include "platform/Messages.h"
#include "platform/SerialLine.h"

PrintResult printOnSerialPort(const PrinterJob &job, const QString &porta, TDMSqls &dm)
{
    platform::SerialLine line;
    if (!line.open(porta)) {
        platform::showMessage(QStringLiteral("Porta de comunicação com problemas"), platform::MessageIcon::Error);
        return {PrintOutcome::PortFailed, 0};
    }
    return runPrinterJob(job, [&line](const QByteArray &bytes) { return line.write(bytes); }, dm);
}
