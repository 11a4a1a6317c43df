#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TDMSqls;

// The promotion dates kept on each product: the products whose promotion lies within a
// period, and the changes of those dates.
class PromotionStore {
public:
    // A promotion lies within the period when it starts on or after `start` and ends on or
    // before `end`.
    struct Period {
        QDate start;
        QDate end;
    };
    struct ProductRange {
        qint64 first = 0;
        qint64 last = 0;
    };

    struct ReportLine {
        qint64 code = 0;
        QString description;
        QString unit;
        double price = 0;
        double promotionPrice = 0;
        QDate promotionEnd;
    };

    struct ListedProduct {
        QDate promotionStart;
        qint64 code = 0;
        QString description;
        double price = 0;
        double promotionPrice = 0;
    };

    explicit PromotionStore(TDMSqls &dm);

    // Active products of the range whose promotion lies within the period, by code.
    bool reportLines(const Period &period, const ProductRange &range, QList<ReportLine> &lines);
    // Gives those same products the new period, all or none.
    bool changePeriods(const Period &current, const ProductRange &range, const Period &next);
    // Every product whose promotion lies within the period, active or not, by promotion start.
    bool productsWithin(const Period &period, QList<ListedProduct> &products);
    bool changeEnd(qint64 code, const QDate &end);

    QString lastError() const { return m_lastError; }

private:
    QVariant dateValue(const QDate &date) const;

    TDMSqls &m_dm;
    QString m_lastError;
};
