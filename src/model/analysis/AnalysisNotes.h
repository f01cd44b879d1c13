/*
 * Holds the texts of an analysis, which the worksheets' notes resolvers hand to the editor by
 * pointer.
 */
#pragma once
// The notes and the descriptions.
#include "model/analysis/StateTypes.h"

struct AnalysisNotes {
    // Notes
    QString MainScreenNotes{};
    QString EnvironmentNotes{};
    QString SystemAnalysisNotes{};
    QString SUToleranceNotes{};
    QString MTEToleranceNotes{};
    QString OperatorNotes{};
    QString UserWorksheetNotes{};
    QString SUTemplateNotes{};
    QString MTETemplateNotes{};
    QString StressNotes{};
    QString SmpcNotes{};
    SlotTexts SamplingNotes{};
    SlotTexts ModuleNotes{};
    // Index 1 is the measuring parameter, 2 the subject.
    TextTriple DataEntryNotes{};
    // Index 0 is the subject, 1 the measuring parameter.
    TextPair ResolutionNotes{};
    TextPair OrdaneNotes{};
    // The main analysis uses index 0 here, but 12 in SamplingNotes.
    SlotTexts ComputationNotes{};
    TextTable2 ErrorSourceNotes{};
    TextTable2 InterfaceDescription{13, 30};
    // Computation-error worksheet, slots by rows 1 to 30
    TextTable2 ComputationDescription{13, 30};
    TextTable2 ModuleParameterDescription{13, 31};
    // Description of the analysis
    QString AnalysisDescription{};
    // Reset together with UserSigmaAtReport in the root tables.
    double UserSigmaAtNotes{0.0};
    QStringList RootVariableDescriptions{};

    bool operator==(const AnalysisNotes&) const = default;
};
