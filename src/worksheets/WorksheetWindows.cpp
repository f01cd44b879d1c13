#include "worksheets/WorksheetWindows.h"

#include "worksheets/computation/DataReductionEntry.h"
#include "worksheets/sampling/DataAcquisitionEntry.h"
#include "worksheets/stress/ShippingErrorEntry.h"

void bindWorksheetWindows() {
    bindDataAcquisitionWorksheet();
    bindDataReductionWorksheet();
    bindShippingErrorWorksheet();
}
