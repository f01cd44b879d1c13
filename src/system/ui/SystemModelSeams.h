#pragma once
// The commands of the System Model window that are not built yet, one seam
// per group: each shows a notice until its code replaces the opening.
#include <QString>

#include "ui/WindowSeam.h"

class QWidget;

enum class SystemModelCommandGroup {
    Recalculation,  // coefficients, worksheets, correlations, Add Parameters
    Menus,          // File, Report, Notes, Options, Edit and View commands
    ModulePanel,    // module editing: insert, delete and add modules, steps
    ModuleFile,     // the module file and the module library
};

// `command` names the command in the notice.
void ShowSystemModelCommand(SystemModelCommandGroup group, QWidget* form, const QString& command);
WindowSeam<QWidget*, QString>::Opener setSystemModelCommand(
    SystemModelCommandGroup group, WindowSeam<QWidget*, QString>::Opener opener);
