#pragma once

#include "PrinterJob.h"
#include "SerialLabelPrinter.h"

#include <QString>

class TDMSqls;

// The EPL2 printer's way: the whole job is written to the job file EtqZebra.txt next to
// the executable, then the file is copied to the port. A job that stopped on a bad setting
// leaves its lines in the file and is not copied. The job's products are marked printed
// only once the port took the whole file; a port that fails shows "Porta de comunicação
// com problemas" and marks nothing. dm may be null when the job marks nothing.
PrintOutcome printThroughJobFile(const PrinterJob &job, const QString &exeDir, const QString &port, TDMSqls *dm);

// The job file of the folder.
QString epl2JobFilePath(const QString &exeDir);
