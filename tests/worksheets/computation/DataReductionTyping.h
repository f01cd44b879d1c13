#pragma once
// Typing into the computation error worksheet's grid as the user does: the
// cell becomes current, then its text changes and the grid announces the edit.
#include <QString>

#include "platform/ui/SpreadGrid.h"
#include "worksheets/computation/DataReductionWorksheet.h"

inline void type(DataReductionWorksheet& w, int row, int col, const QString& text) {
    w.SS->setCurrentCell(row - 1, col - 1);
    w.SS->setCellText(row, col, text);
    emit w.SS->cellEdited(row, col);
}

// The number of calculations, the decimal digits and the coefficient of a row.
inline void typeRow(DataReductionWorksheet& w, int row, const char* calcs, const char* digits,
                    const char* coefficient) {
    type(w, row, 3, QString::fromLatin1(calcs));
    type(w, row, 4, QString::fromLatin1(digits));
    type(w, row, 5, QString::fromLatin1(coefficient));
}
