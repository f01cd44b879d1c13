#pragma once
// The control kinds the System GUI window and its panels build alike: the
// small glyph buttons and the sunken caption panels.
#include <QString>

class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

// A flat glyph button that takes no focus.
QToolButton* guiToolButton(QWidget* parent, const QString& name, const QString& tip,
                           const QString& glyph);

// A sunken caption panel; a caption wider than the panel is drawn smaller
// rather than cut off.
QLabel* guiLabelPanel(QWidget* parent, const QString& name, const QString& caption);

// The look of the module panel's button-like panels: a pale back colour,
// lighter with the program's pointer while the mouse is over the button.
void givePanelButtonLook(QWidget* button);

// Every caption of the strip whole beside its corner widget, in a smaller
// font where the widget's own font leaves them too wide.
void fitTabCaptions(QTabWidget* tabs);
// The same, each time the strip is resized.
void fitTabCaptionsWhenResized(QTabWidget* tabs);
