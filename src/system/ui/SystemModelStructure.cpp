// What both System Model views do alike with the file and font buttons of
// their equation boxes (SystemModelStructure.h).
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelStructure.h"
#include "ui/EquationFiles.h"

// The row, session and settings in the result refer into the groups: a row chosen through it
// changes the session itself, and the groups' objects must outlive it.
SystemEquationParts systemEquationPartsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {.equations = equationFilePartsOf(groups.analysis, s),
            .currentModule = s.CurrentModule,
            .currentModuleRow = s.CurrentModuleRow,
            .session = s,
            .settings = groups.settings};
}

EquationFileResult RunOutputEquationButton(const EquationFileParts& parts, RichTextBox* box,
                                           ModulePanelFiles& files, int m, int index) {
    // Checked before the index is cast to a command and before m reaches the stored equations.
    if (index < 0 || index > 3 || m < 1 || m > kLastChainModule)
        return EquationFileResult::None;
    const EquationFileResult result = RunEquationFileCommand(
        box, files.moduleEquation, EquationFileCommand(index), ModuleEquationFileTexts(false));
    // Row 0 stands for the output equation; coefficient rows start at 1. The text is read from the
    // box after the command, so an opened file's equation is the one handed on.
    KeepEquationFileResult(parts, m, 0, result, files.moduleEquation, box->TextRTF());
    return result;
}

EquationFileResult RunCoefficientEquationButton(const EquationFileParts& parts, RichTextBox* box,
                                                ModulePanelFiles& files, int m,
                                                const QComboBox* picker, int index,
                                                const QString& table, int& row) {
    // Cleared first, so that both early returns below leave 0 for the caller.
    row = 0;
    if (index < 0 || index > 3 || m < 1 || m > kLastChainModule)
        return EquationFileResult::None;
    const EquationFileCommand command = EquationFileCommand(index);
    // Refused before the row is worked out: a picker with nothing chosen has index -1, which would
    // give row 0, the number KeepEquationFileResult is given for the output equation.
    if (const auto refusal =
            CoefficientFileRefusal(command, picker->count(), picker->currentIndex(), table)) {
        ShowRefusals({*refusal});
        return EquationFileResult::None;
    }
    // The picker counts from 0 and the rows from 1, so its third entry is row 3.
    row = picker->currentIndex() + 1;
    const EquationFileResult result =
        RunEquationFileCommand(box, files.coefficientEquation, command,
                               ModuleEquationFileTexts(true, picker->currentText()));
    KeepEquationFileResult(parts, m, row, result, files.coefficientEquation, box->TextRTF());
    return result;
}

void ChooseModuleEquationFont(const SystemChain& system, Session& session, Settings& settings,
                              const std::vector<RichTextBox*>& boxes, int m) {
    // A module out of range leaves the list empty and the font can still be chosen; the boxes then
    // have no names to colour.
    QStringList names;
    if (m >= 1 && m <= kLastChainModule)
        for (int r = 1; r <= kModuleInputRow; ++r)
            if (const QString n = system[m].row(r).ModuleParameterName.trimmed(); !n.isEmpty())
                names << n;
    ChooseEquationFontFor(session, settings, boxes, names);
}

void ShowSeriesSystemWeights(const Analysis& analysis, SpreadGrid* modules, bool& quiet) {
    if (analysis.system.ModuleEditAllowed == 0)
        return;
    // The caller's value is put back at the end and not simply cleared, so a caller that was quiet
    // already stays so.
    const bool was = quiet;
    quiet = true;
    // The loop stops before the last module: with 4 modules rows 1 to 3 get the 0 and row 4 keeps
    // its weight, and with one module nothing is written. The upper bound keeps a larger count
    // within the chain.
    for (int i = 1; i < std::min<int>(analysis.system.ModuleCount, kLastChainModule); ++i)
        modules->setCellText(i, 6, QStringLiteral("0"));
    quiet = was;
}
