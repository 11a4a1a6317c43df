#pragma once

#include "StorageLabelConfig.h"
#include "StorageLabelData.h"
#include "platform/TACBrETQ.h"

#include <QDate>
#include <QList>

// Storage labels in ZPL II through the label printer component: one label per row, with
// `Colunas` sets of its elements side by side, printed with the row's copies. Empty when
// every label was sent, else the message of the failure; the labels sent stay sent.
QString printStorageLabelsZpl(platform::TACBrETQ &etq, const QList<storage::Label> &labels, const StorageLabelConfig &config,
                              const QDate &today);
