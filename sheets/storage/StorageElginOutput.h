#pragma once

#include "StorageLabelConfig.h"
#include "StorageLabelData.h"
#include "platform/TBPLBOCX.h"

#include <QDate>
#include <QList>

// Storage labels through the Elgin label driver control: one job, and for each row
// `Colunas` labels of its own, each shifted right by `DistanciaV` dots and emitted with the
// row's copies. Empty when the job ended, else the message of the failure.
QString printStorageLabelsElgin(platform::TBPLBOCX &control, int handle, const QList<storage::Label> &labels,
                                const StorageLabelConfig &config, const QDate &today);
