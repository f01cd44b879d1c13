#include "worksheets/WorksheetWindows.h"

#include "worksheets/computation/DataReductionEntry.h"
#include "worksheets/environment/AncillaryErrorEntry.h"
#include "worksheets/sampling/DataAcquisitionEntry.h"
#include "worksheets/stress/ShippingErrorEntry.h"

void bindWorksheetWindows() {
    bindDataAcquisitionWorksheet();
    bindDataReductionWorksheet();
    bindAncillaryErrorWorksheet();
    bindShippingErrorWorksheet();
}
