/*
 * Binds the computation error worksheet to its main table row, so that opening the row runs the
 * dialog with the opener's callbacks.
 */
#include "worksheets/computation/DataReductionEntry.h"

#include "ui/MainRowOpeners.h"
#include "worksheets/computation/DataReductionWorksheet.h"

namespace {

// Modal; OK reports the row back.
void openFromMainRow(const MainRowOpening& o) {
    ShowDataReductionWorksheet(o.groups, o.services, o.owner, o.sourceRow, o.cancel, o.paintAgain);
}

}  // namespace

void bindDataReductionWorksheet() {
    bindMainRowOpener(WorksheetId::DataReduction, openFromMainRow);
}
