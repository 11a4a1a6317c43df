#pragma once

#include "GondolaPrint.h"
#include "LabelLayout.h"
#include "ZplGondolaOutput.h"
#include "platform/TBPLBOCX.h"

#include <QString>

// The connection of the Elgin label driver control: it lives for the whole program and is
// shared by the gondola and storage label screens; each connection replaces it.
struct ElginConnection {
    QString portInfo;
    QString port;
    int handle = -1;
};
ElginConnection &elginConnection();

// Connects the control to the installed printer driverName: the port is the port
// information before its first "@" (kept from the last connection when there is none).
// Empty when connected, else the message of the failure.
QString connectElginDriver(platform::TBPLBOCX &control, const QString &driverName);

// The Elgin L42 gondola labels, one print of its own per label, each product marked once
// its label was emitted. Empty when every label was printed, else the message of the
// failure ("Erro ao imprimir etiquetas para ELGIN-L42 " and the reason).
QString printElginGondolaLabels(platform::TBPLBOCX &control, const GondolaPrint &print, const LabelLayout &layout,
                                const MarkPrinted &markPrinted);
