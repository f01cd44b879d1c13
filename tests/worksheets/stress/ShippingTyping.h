#pragma once
// A cell of the shipping worksheet's grid typed as the grid's editor commits it.
#include <QString>

#include "platform/ui/SpreadGrid.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

inline void type(ShippingErrorWorksheet& w, int row, int col, const QString& text) {
    w.SS->setCellText(row, col, text);
    emit w.SS->cellEdited(row, col);
}
