#pragma once
// What both System Model views do alike, with their own widgets, for the
// file and font buttons of their two equation boxes and at the end of a
// module command.
#include <QString>
#include <vector>

#include "model/EquationFileTie.h"
#include "model/analysis/StateGroups.h"
#include "system/panel/ModuleEquationFiles.h"

class QComboBox;
class RichTextBox;
class SpreadGrid;
struct ModulePanelFiles;
struct SystemChain;

// What the equation boxes of either view read and edit: the chain's stored
// equations with the files tied to them and the analysis' changed mark, the
// module shown and its row chosen (the diagram view's coefficient commands
// choose it), and what the equations' layout and font share with the other
// windows (the session's, and the settings' equation font).
struct SystemEquationParts {
    EquationFileParts equations;
    const int& currentModule;
    qint16& currentModuleRow;
    Session& session;
    Settings& settings;
};
// The parts of the groups that the equation boxes work on.
SystemEquationParts systemEquationPartsOf(const StateGroups& groups);

// File button `index` (0 New, 1 Open, 2 Save, 3 Save As) of module m's
// output equation box: the tie's path goes to ModuleTitle[m], an opened
// file's equation becomes the stored one. None for a button or module out
// of range.
EquationFileResult RunOutputEquationButton(const EquationFileParts& parts, RichTextBox* box,
                                           ModulePanelFiles& files, int m, int index);

// The same for the coefficient box of the row chosen in `picker` (`row`
// afterwards, 0 when refused): refused with its message while the picker
// offers or names no row. `table` is the view's name of its parameter table.
EquationFileResult RunCoefficientEquationButton(const EquationFileParts& parts, RichTextBox* box,
                                                ModulePanelFiles& files, int m,
                                                const QComboBox* picker, int index,
                                                const QString& table, int& row);

// The equation font button: on a choice the boxes take the font, coloured
// by module m's parameter names.
void ChooseModuleEquationFont(const SystemChain& system, Session& session, Settings& settings,
                              const std::vector<RichTextBox*>& boxes, int m);

// The closing step of the module commands, after ApplySeriesSystemWeights
// and the view's tables shown: in a series system the modules grid shows
// the weight 0 of every module but the last in column 6, written with
// `quiet` set.
void ShowSeriesSystemWeights(const Analysis& analysis, SpreadGrid* modules, bool& quiet);
