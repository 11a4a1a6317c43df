#pragma once

#include "core/SqlStatement.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

class TDMSqls;

// A sheet of adhesive labels (a row of etq_cfg): sizes in millimetres as the database
// holds them, NULL read as 0.
struct SheetLayout {
    int Codigo = 0;
    QString TITULO;
    int FONTE = 0;
    double ALTPAG = 0, LARPAG = 0;
    double MARESQ = 0, MARDIR = 0, MARSUP = 0, MARINF = 0;
    double DISHOR = 0, DISVER = 0;
    double NUMCOL = 0, NUMLIN = 0;
    double LARETQ = 0, ALTETQ = 0;

    static SheetLayout fromRecord(const QSqlRecord &row);
};

// Rounding to the nearest whole number, exact halves to the even neighbour.
int roundHalfEven(double value);

namespace sheet_layouts {

extern const SqlStatement adEtqCfg;

// The layout rows in the database's order. Read at the first call and kept in the data
// module for the rest of the run; nullopt, with the database's text, when the first
// reading fails.
std::optional<QList<QSqlRecord>> rows(TDMSqls &dm, QString *error = nullptr);

} // namespace sheet_layouts
