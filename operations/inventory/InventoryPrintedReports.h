#pragma once

#include "operations/reports/BandReport.h"

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>

// The three printed reports of the inventory screen, on A4, grouped by department and
// sub-department, from the rows of the comparison and stock position statements.
namespace inventory_reports {

enum class Kind { Comparison, Tracking, Position };

struct Heading {
    QString line;     // "Data Inventário: …" or "Data: …"
    QString employee; // "Func: code - name", or empty
    QDateTime printedAt;
};

QString title(Kind kind);
reports::Report build(Kind kind, const Heading &heading, const QList<QSqlRecord> &rows);

} // namespace inventory_reports
