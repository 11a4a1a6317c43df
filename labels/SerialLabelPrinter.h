#pragma once

#include "PrinterJob.h"

#include <QString>

class TDMSqls;

// Runs a job on the serial label printer of the setting Porta (see runPrinterJob). A port
// that cannot be opened shows "Porta de comunicação com problemas" and sends nothing.
PrintResult printOnSerialPort(const PrinterJob &job, const QString &porta, TDMSqls &dm);
