/*
 * Start-up goes through this one function, which runs the bind call of each worksheet family once,
 * in a fixed sequence; a new family becomes reachable from here only when its own call is added.
 */
#include "worksheets/WorksheetWindows.h"

#include "worksheets/computation/DataReductionEntry.h"
#include "worksheets/dataentry/DataEntryTemplateEntry.h"
#include "worksheets/environment/AncillaryErrorEntry.h"
#include "worksheets/multivariate/UserErrorEntry.h"
#include "worksheets/operator/OperatorAnalysisEntry.h"
#include "worksheets/sampling/DataAcquisitionEntry.h"
#include "worksheets/stress/ShippingErrorEntry.h"

// In the order of the worksheet list.
void bindWorksheetWindows() {
    bindDataEntryTemplate();
    bindOperatorAnalysisWorksheet();
    bindDataAcquisitionWorksheet();
    bindDataReductionWorksheet();
    bindAncillaryErrorWorksheet();
    bindShippingErrorWorksheet();
    bindUserErrorWorksheet();
}
