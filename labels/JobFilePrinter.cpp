/*
 * Writes an EPL2 job's bytes to EtqZebra.txt in the executable's folder, then copies the same
 * bytes to the port. Only after that does it mark each product of the job printed. The file is
 * written even for a job that failed, but a failed job never reaches the port.
 */
#include "JobFilePrinter.h"

#include "PrintControl.h"
#include "platform/Messages.h"
#include "platform/PortConnection.h"

#include <QDir>
#include <QFile>

QString epl2JobFilePath(const QString &exeDir) { return QDir(exeDir).filePath(QStringLiteral("EtqZebra.txt")); }

PrintOutcome printThroughJobFile(const PrinterJob &job, const QString &exeDir, const QString &port, TDMSqls *dm)
{
    const QByteArray bytes = job.bytes();
    QFile file(epl2JobFilePath(exeDir));
    // A failed open, a short write and a failed flush all count as failure. The message names the
    // file with native separators and gives the file's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        platform::showMessage(QStringLiteral("Não foi possível gravar o arquivo de impressão %1: %2")
                                  .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()),
                              platform::MessageIcon::Error);
        return PrintOutcome::Stopped;
    }
    file.close();
    // This is checked only after the file is written, so a job that stopped on a bad setting still
    // leaves its lines in the file and is not sent.
    if (job.failed()) {
        platform::showMessage(job.error, platform::MessageIcon::Error);
        return PrintOutcome::Stopped;
    }
    QString portError;
    if (!platform::sendToPort(port, bytes, &portError)) {
        platform::showMessage(QStringLiteral("Porta de comunicação com problemas"), platform::MessageIcon::Error);
        return PrintOutcome::PortFailed;
    }
    // Marking stops at the first failure, and products marked before it stay marked. With dm null
    // the condition is false for each product, so nothing is marked.
    for (const QString &product : job.printedProducts()) {
        QString error;
        if (dm && !print_control::markPrinted(*dm, product, &error)) {
            platform::showMessage(error, platform::MessageIcon::Error);
            return PrintOutcome::Stopped;
        }
    }
    return PrintOutcome::Printed;
}
