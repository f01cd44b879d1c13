/*
 * Binds the parts, state and editing by reference, so the objects behind them must outlive the
 * panel; only queries is moved into the panel's own storage.
 */
#include "worksheets/bias/ToleranceOffsetPanel.h"

#include <utility>

ToleranceOffsetPanel::ToleranceOffsetPanel(const QString& title,
                                           const ToleranceOffsetPanelParts& parts,
                                           BiasWorksheetState& state, BiasSheetEditing& editing,
                                           Queries queries, QWidget* parent)
    : QGroupBox(title, parent),
      p_(parts),
      state_(state),
      editing_(editing),
      queries_(std::move(queries)) {}
