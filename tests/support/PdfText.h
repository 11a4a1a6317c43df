#pragma once

#include <QString>
#include <QStringList>

// The text of a PDF as poppler's pdftotext reads it, laid out as on the page; one entry per
// page. Fails the calling test (empty list) when the tool cannot read the file.
QStringList pdfPages(const QString &path);
// The page size that poppler's pdfinfo reads, in points ("612 x 792").
QString pdfPageSize(const QString &path);
