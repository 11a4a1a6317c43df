#pragma once

#include "GondolaPrint.h"
#include "LabelLayout.h"
#include "ZplGondolaOutput.h"
#include "platform/GenericLIB.h"

#include <QString>

// The Bematech LB-1000 gondola labels through GenericLIB: each label printed on its own,
// each product marked once its label was taken. Empty when every label was printed, else
// the message of the failure: "Porta de comunicação com problemas" when the printer did not
// take a label, or the setting that is not a whole number.
QString printBematechGondolaLabels(platform::GenericLIB &library, const GondolaPrint &print, const LabelLayout &layout,
                                   const MarkPrinted &markPrinted);
