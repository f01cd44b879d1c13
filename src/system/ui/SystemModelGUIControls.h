#pragma once
// The control kinds the System GUI window and its panels build alike: the
// small glyph buttons and the sunken caption panels.
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// A flat glyph button that takes no focus.
QToolButton* guiToolButton(QWidget* parent, const QString& name, const QString& tip,
                           const QString& glyph);

// A sunken caption panel; a caption wider than the panel is drawn smaller
// rather than cut off.
QLabel* guiLabelPanel(QWidget* parent, const QString& name, const QString& caption);
