#pragma once

#include "PromotionStore.h"
#include "operations/reports/BandReport.h"

// The printed list of the promotions of a period (TquRelPromo): Letter, portrait. The
// period and product range are printed as they were typed.
struct PromotionReportHeading {
    QString dateFrom;
    QString dateTo;
    QString productFrom;
    QString productTo;
};

reports::Report promotionReport(const PromotionReportHeading &heading, const QList<PromotionStore::ReportLine> &lines);
