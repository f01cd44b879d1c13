#include "worksheets/bias/ToleranceOffsetPanel.h"

#include <utility>

ToleranceOffsetPanel::ToleranceOffsetPanel(const QString& title,
                                           const ToleranceOffsetPanelParts& parts,
                                           BiasWorksheetState& state, BiasSheetEditing& editing,
                                           Queries queries, QWidget* parent)
    : QGroupBox(title, parent),
      records_(parts.records),
      bias_(parts.bias),
      mainTable_(parts.mainTable),
      session_(parts.session),
      settings_(parts.settings),
      state_(state),
      editing_(editing),
      queries_(std::move(queries)) {}
