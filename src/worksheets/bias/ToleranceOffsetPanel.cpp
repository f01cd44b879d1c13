#include "worksheets/bias/ToleranceOffsetPanel.h"

#include <utility>

ToleranceOffsetPanel::ToleranceOffsetPanel(const QString& title, const StateGroups& groups,
                                           BiasWorksheetState& state, BiasSheetEditing& editing,
                                           Queries queries, QWidget* parent)
    : QGroupBox(title, parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      state_(state),
      editing_(editing),
      queries_(std::move(queries)) {}
