/*
 * Supports the file commands of the equation boxes: it supplies their dialog texts, refuses a
 * coefficient command that has no parameter to work on, and keeps a command's result in the
 * tables. A result is written through EquationFileParts, a set of references into the analysis and
 * the session. Choosing another parameter row points the coefficient box's tie at that row's file
 * and equation.
 */
#include "system/panel/ModuleEquationFiles.h"

#include "model/EquationFileTie.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "core/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"

EquationFileTexts ModuleEquationFileTexts(bool coefficient, const QString& parameterName) {
    EquationFileTexts t;
    if (coefficient) {
        t.question =
            QStringLiteral("The Coefficient Equation has changed.  Do you want to update ");
        t.openTitle = QStringLiteral("Open Coefficient Equation File for ") + parameterName;
        t.saveAsTitle = QStringLiteral("Save Coefficient Equation File As...");
    } else {
        t.question = QStringLiteral("The Module Equation has changed.  Do you want to update ");
        t.openTitle = QStringLiteral("Open Parameter Equation File");
        t.saveAsTitle = QStringLiteral("Save Parameter Equation File As...");
    }
    return t;
}

std::optional<Refusal> CoefficientFileRefusal(EquationFileCommand command, int count, int selected,
                                              const QString& table) {
    const bool clear = command == EquationFileCommand::Clear;
    const bool open = command == EquationFileCommand::Open;
    // The empty picker is tested first, so that the user is told to add parameters and not to
    // select one that does not exist.
    if (count <= 0)
        return Refusal{QStringLiteral("Enter Parameter"),
                       QStringLiteral("There are no parameters ") +
                           (clear  ? QStringLiteral("to clear.")
                            : open ? QStringLiteral("to open.")
                                   : QStringLiteral("to save.")) +
                           QStringLiteral("  To add parameters, enter them in the ") + table +
                           QStringLiteral("."),
                       MsgIcon::Critical};
    // `selected` counts from 0: with 3 parameters, 0 to 2 pass, while -1 and 3 are refused.
    if (selected < 0 || selected >= count)
        return Refusal{QStringLiteral("Select Parameter"),
                       QStringLiteral("You need to select the parameter whose coefficient ") +
                           (clear  ? QStringLiteral("you want to clear.")
                            : open ? QStringLiteral("file you want to open.")
                                   : QStringLiteral("file you want to save.")),
                       MsgIcon::Critical};
    return std::nullopt;
}

EquationFileParts equationFilePartsOf(Analysis& analysis, Session& session) {
    // The members are references, so the result must not outlive the analysis or the session.
    return {.system = analysis.system,
            .moduleTitle = session.ModuleTitle,
            .moduleRowText = session.ModuleRowText,
            .analysisChanged = session.AnalysisChanged};
}

void KeepEquationFileResult(const EquationFileParts& parts, int m, int row,
                            EquationFileResult result, const EquationFileTie& tie,
                            const QString& boxRtf) {
    if (m < 1 || m > kLastChainModule || row < 0 || row > kLastParameterRow ||
        result == EquationFileResult::None)
        return;
    QString& path = row == 0 ? parts.moduleTitle[std::size_t(m)] : parts.moduleRowText.at(m, row);
    // The path is kept for every result but None, so it follows whatever the tie holds after the
    // command. Only Opened goes on to replace the stored equation and set the changed mark.
    path = tie.path;
    if (result != EquationFileResult::Opened)
        return;
    if (row == 0)
        parts.system[std::size_t(m)].ModuleEquationRtf = boxRtf;
    else
        parts.system[m].row(row).ModuleCoefficientEquationRtf = boxRtf;
    parts.analysisChanged = true;
}

bool TieCoefficientEquationToRow(ModulePanelFiles& files, const SystemChain& system,
                                 const TextTable2& rowFiles, int m, int row) {
    // The limit is the last named row, not the number of names: with names in rows 1 and 4, row 3
    // is accepted and row 5 is not.
    if (row < 1 || row > LastNamedRow(system, m))
        return false;
    EquationFileTie& tie = files.coefficientEquation;
    // Clearing first drops what the tie held for the row chosen before. The stored equation then
    // becomes the text that later edits are compared with.
    tie.clear();
    tie.path = EquationTiePath(rowFiles.at(m, row));
    tie.text = system[m].row(row).ModuleCoefficientEquationRtf;
    return true;
}
