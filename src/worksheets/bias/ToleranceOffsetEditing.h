#pragma once
// What the bias worksheet and its panels share while an entry is handled:
// the guards that keep a handler from acting while the window fills its
// controls, recomputes or runs OK, and the text a box showed when it got the
// focus (a refused entry puts it back).
#include <QString>

class QToolButton;
class QWidget;

struct BiasSheetEditing {
    bool fillingControls = true;
    bool settingSymmetry = false;
    bool busy = false;
    bool committing = false;
    QString entryTextAtFocus;
};

// The help button of a frame: btn_Info(index).
QToolButton* MakeBiasInfoButton(QWidget* parent, int index);
