#pragma once
// The operator bias worksheet's guidance: the marks of its eight procedure
// steps judged from what the entry boxes show, where a step takes the
// analyst, the procedure text with its links, and the printed procedure.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "ui/ProcedureStepColumn.h"
#include "ui/ProcedureText.h"

inline constexpr int kOperatorStepCount = 8;

// What the boxes of both columns show, the include boxes and the stored
// correlation.
struct OperatorStepEntries {
    std::array<QString, 2> fixed, pctResolution, uncertainty, confidence, coverageFactor,
        degFreedom;
    std::array<bool, 2> included{};
    double correlation = 0.0;
};

struct OperatorStepMarks {
    std::array<StepState, kOperatorStepCount> state{};
    bool step6Enabled = false, step7Enabled = false;
    std::array<bool, 2> includeEnabled{};
    bool correlationEnabled = false;
};

// Steps 0 and 3 done when F + P + U > 0, 1 and 4 when C x K > 0, 2 and 5
// when the box shows finite degrees of freedom; 6 judged from the included
// columns that have an uncertainty (partly done when only one of two is),
// 7 done when a correlation is set. Steps 6 and 7 apply only while a column
// (6) or both columns (7) have an uncertainty.
OperatorStepMarks OperatorStepMarksOf(const OperatorStepEntries& e);

// Where the error-limit step of a column puts the focus.
enum class OperatorStepFocus { FixedBox, PctResolutionBox, ConfidenceLevelBox };
OperatorStepFocus OperatorLimitStepFocus(const QString& fixed, const QString& pctResolution,
                                         const QString& uncertainty);

// The include boxes that step 6 sets from the two uncertainties shown: both
// columns with an uncertainty, else the one that has it, else neither.
std::array<bool, 2> OperatorIncludesFromUncertainties(const QString& u0, const QString& u1);

// ---- the procedure text ----
// The panel's text in the hypertext markup; page 0 names the subject, page 1
// the measuring parameter.
QString OperatorProcedureMarkup(int page);
// The printed procedure: no page word, links in bold.
std::vector<PrintRun> OperatorProcedurePrintRuns();

// The links that are worksheet commands; every other known link opens help.
inline const QString kOperatorCalculatorLink = QStringLiteral("Degrees of Freedom button");
inline const QString kOperatorCorrelationsMenuLink = QStringLiteral("Correlations menu");
// The help context of a link; nothing for the commands and unknown texts.
std::optional<int> OperatorLinkHelpContext(const QString& link);

// The help contexts of the information buttons 0 to 2.
inline constexpr std::array<int, 3> kOperatorInfoHelp{672, 673, 674};
