#pragma once

#include "StorageLabelConfig.h"
#include "StorageLabelData.h"

#include <QDate>
#include <QList>
#include <QStringList>

// What one storage label prints, for both outputs: the elements that are on, in printing
// order, with the texts and places of the configuration.
namespace storage {

constexpr int kObservationSlots = 15;

// The observation wrapped into lines of up to 50 characters, at most 15 lines.
QStringList wrapObservation(const QString &observation);

struct Element {
    enum class Kind { Text, Description, Barcode, ObservationLine };
    Kind kind = Kind::Text;
    QString text;
    StorageLabelElementPlace place;
    // Observation lines: the how-many-th printed line, for the output's line step.
    int lineIndex = 0;
};

QList<Element> labelElements(const Label &label, const StorageLabelConfig &config, const QDate &today);

// Copies of a label: QTDE_IMP when above 0, else 1.
int copiesOf(const Label &label);

} // namespace storage
