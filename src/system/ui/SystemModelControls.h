#pragma once
// The small controls and layout look-ups the System Model window's panels
// share: a named caption, an up-down spinner, a panel lit up as a button and
// the layout that holds a widget.
#include <QString>
#include <functional>

class QLabel;
class QLayout;
class QWidget;

// A caption named `name`.
QLabel* SystemModelCaption(const QString& text, const QString& name, QWidget* parent);

// A small up-down control: two arrow buttons, up above down; across, down
// (pointing left) before up. `click` gets true for up.
QWidget* SystemModelUpDown(const QString& name, QWidget* parent,
                           const std::function<void(bool)>& click, bool across = false);

// The layout under root that holds w, with w's place in it.
QLayout* LayoutHolding(QLayout* root, QWidget* w, int& index);

// A panel that acts as a button, lit up under the pointer or not.
void LightUpPanelButton(QWidget* panel, bool on);
