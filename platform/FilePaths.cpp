/*
 * Finds on this system a path written with backslashes and in any case. findPath first tries the
 * path as given, with its separators turned into slashes. Failing that, it walks the path one
 * component at a time, matching each against the folder's entries, hidden and system ones
 * included, without regard to case. A relative path starts from the current folder. findFile
 * accepts only a result that is a regular file.
 */
#include "FilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace platform {

QString findFile(const QString &path)
{
    const QString found = findPath(path);
    return QFileInfo(found).isFile() ? found : QString();
}

QString findPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return {};
    const QString native = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(native))
        return native;
    const bool absolute = native.startsWith(QLatin1Char('/'));
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    const QStringList parts = native.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QDir dir(current);
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
        // When several entries differ only by case, the first one in the listing wins.
        const auto match = std::find_if(entries.cbegin(), entries.cend(), [&](const QString &entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.cend())
            return {};
        current = dir.filePath(*match);
    }
    return current;
}

} // namespace platform
