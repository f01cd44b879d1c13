// The System Model GUI window's modules, results and identification grids,
// and the reference copy of the current module that tells its changes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/SystemResultsEntry.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "ui/MenuTree.h"
#include "ui/SharedResources.h"

namespace {

}  // namespace

// ---- layout ----


// ---- the identification grid ----
