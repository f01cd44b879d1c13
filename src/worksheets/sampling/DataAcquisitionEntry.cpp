#include "worksheets/sampling/DataAcquisitionEntry.h"

#include "ui/MainRowOpeners.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

// Modal: the worksheet brings the navigator back when it closes.
void openFromMainRow(const MainRowOpening& o) {
    ShowDataAcquisitionWorksheet(o.groups, o.owner, o.sourceRow, o.cancel, o.paintAgain);
}

}  // namespace

void bindDataAcquisitionWorksheet() {
    bindMainRowOpener(WorksheetId::DataAcquisition, openFromMainRow);
}
