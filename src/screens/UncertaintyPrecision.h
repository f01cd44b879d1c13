#pragma once
// The display precision dialog "Display Precision" of the main screen's table.
class QWidget;

// Shows the dialog modally for the entry CurrentErrorSource; the caller sets
// the context (CurrentErrorSource, FormControlCommand) first.
void ShowUncertaintyPrecision(QWidget* parent);
