#pragma once

#include "GondolaPrint.h"
#include "LabelLayout.h"
#include "ZplGondolaOutput.h"
#include "platform/WINPPLA.h"

#include <QString>

// The Windows path of the Argox job file, resolved like a port (README).
QString argoxJobFile();

// The Argox OS-214 plus gondola labels through WINPPLA: one open-print-close round per
// label, on the first USB printer or else into the job file, "Operação concluída com
// sucesso!" after each. A product is marked once the printer took its label. A printer or
// file that cannot be opened ends the output silently. Empty when the output ran to its end
// (or ended on a printer it could not open), else the message of the failure.
QString printArgoxGondolaLabels(platform::WINPPLA &library, const GondolaPrint &print, const LabelLayout &layout,
                                const MarkPrinted &markPrinted);
