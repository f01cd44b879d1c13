#pragma once
// The host of the worksheets opened from the main window: the windows a
// worksheet opens and the reports it prints over the process's three groups.
#include <memory>

#include "model/analysis/StateGroups.h"
#include "ui/WorksheetHost.h"

// The groups outlive the host.
std::unique_ptr<WorksheetHost> worksheetHostOver(const StateGroups& groups);
