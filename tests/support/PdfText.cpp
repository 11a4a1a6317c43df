/*
 * Reads PDFs back through poppler's command-line tools. run starts a tool and waits up to 30 s; it
 * returns the tool's standard output, or logs standard error and returns empty on a timeout, crash
 * or non-zero exit. pdfPages and pdfPageSize then parse that text.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList pdfPages(const QString &path)
{
    // -layout keeps the text positions, "-" sends the text to standard output, and form feeds
    // separate the pages.
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString pdfPageSize(const QString &path)
{
    // Takes the two numbers after "Page size:", e.g. "612 x 792". The unit and paper name that
    // follow are left out.
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)"))
                           .match(run(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1) : QString();
}
