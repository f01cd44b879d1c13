/*
 * Takes in what the worksheets and dialogs report back, stores it in the analysis and brings the
 * table into line; it also opens the worksheets and handles the grid's keys and cell commits. Most
 * reports pass through receiveReport, which sets the command code, runs one step and ends with
 * closingSteps. Error sources count from 0 in the analysis and from 1 in the grid, so source 4 is
 * row 5. The functions share state through the session, mainly ErrorFlag, FormControlCommand and
 * UserResultTransfer. A row must be stored before the total is refreshed, since the total is
 * combined from the stored rows.
 */
#include "screens/main/MainScreenCommands.h"

#include <exception>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/MainTableCommand.h"
#include "core/MathLibrary.h"
#include "core/ParameterBias.h"
#include "core/Smpc.h"
#include "core/UncertaintyTypes.h"
#include "document/MainTableComputations.h"
#include "document/TotalRowCells.h"
#include "model/Screens.h"
#include "model/WorksheetList.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/main/MainScreenView.h"
#include "ui/ComputationFlags.h"
#include "ui/FrontWindows.h"
#include "worksheets/dataentry/SampleCommit.h"
#include "worksheets/multivariate/UserErrorResults.h"

namespace {

// The mean option whose value SMPC estimates.
constexpr int kSmpcMeanOption = 3;

// Only the unit text is replaced; no value is converted.
void setAllUnits(const StateGroups& groups, const QString& units) {
    for (ErrorSourceRow& row : groups.analysis.mainTable.rows)
        row.ErrorSourceUnits = units;
}

// Both bias rows: the row of the result, with the units of the table.
void biasReported(const StateGroups& groups, MainScreenView& v, const BiasResult& r) {
    const int i = r.errorSource;
    const int row = i + 1;
    v.setPainting(false);
    groups.session.TemplateUpdateInProgress = false;
    if (i == FormCommand::SubjectBias) {
        groups.session.SuppressDataMessages = true;
        // The nominal units stand in when no offset units were given: an empty offset with nominal
        // "mV" heads the table with "mV".
        const QString units = r.offsetUnits.isEmpty() ? r.nominalUnits : r.offsetUnits;
        v.showUnitHeadings(units);
        setAllUnits(groups, units);
        // Provisional, so that the refresh below sees the row as defined. Afterwards the flag is
        // set again from the standard uncertainty.
        groups.analysis.mainTable.rows[0].ErrorSourceDefined = true;
        v.showParameterName();
    } else {
        groups.session.SuppressDataMessages = false;
        // The measuring parameter may supply the units only when the subject parameter has none.
        // With "V" already there, a report in "mV" leaves the headings at "V".
        if (groups.analysis.records.SUParameter.OffsetUnits.isEmpty())
            groups.analysis.records.SUParameter.OffsetUnits = r.offsetUnits;
        v.showUnitHeadings(groups.analysis.records.SUParameter.OffsetUnits);
        setAllUnits(groups, groups.analysis.records.SUParameter.OffsetUnits);
    }
    // Stored ahead of the refresh, which computes the total from the rows and would otherwise use
    // the old figure.
    groups.analysis.mainTable.rows[i].ErrorSourceDegFreedom = r.storedDegreesOfFreedom;
    v.refreshBiasRows();
    groups.session.CurrentScreen = Screen::MainScreen;
    // The refresh computes the total and shows it.
    v.refreshTable();
    // Decided after the refresh, for either bias row: an uncertainty of zero leaves the row
    // undefined.
    groups.analysis.mainTable.rows[i].ErrorSourceDefined =
        groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty > 0.0;
    v.fillTypeColumn();
    if (i == FormCommand::SubjectBias)
        v.showReliabilityBoxes();
    v.shadeRow(row);
    v.setGridCellText(v.cellText(row, MainGrid::StdUncertaintyColumn));
    v.activateCell(MainGrid::StdUncertaintyColumn, row);
}

// Rows 3 and 4: a sample from the data entry worksheet, written once.
void sampleReported(const StateGroups& groups, MainScreenView& v, const RandomSourceResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    v.setPainting(false);
    ApplyRandomSourceRow(groups.analysis.mainTable, r);
    // The combined uncertainty runs SMPC itself when the mean comes from it.
    if (groups.analysis.mainTable.MeanOption[0] != kSmpcMeanOption) {
        // The estimate is replaced only when this run returns false; otherwise the session keeps
        // the earlier one.
        if (!flaggedSmpc(groups.analysis, groups.session))
            groups.session.SmpcEstimatedValue =
                SmpcEstimatedTrueValue(groups.analysis, groups.session);
    }
    showRowUncertainty(groups, v, row);
    showRowLimits(groups, v, row);
    // The refresh computes the total and shows it.
    v.refreshTable();
    v.shadeRow(row);
    v.activateCell(MainGrid::StdUncertaintyColumn, row);
}

// Rows 8, 9 and 11: a source computed by its worksheet, written once; the
// total, its degrees of freedom, the types and the growth follow from all rows.
void sourceRowReported(const StateGroups& groups, MainScreenView& v, const SourceRowResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    // All five values go into the row before anything is shown, because both the cells and the
    // total are worked out from the stored row.
    groups.analysis.mainTable.rows[e].ErrorSourceStdUncertainty = r.stdUncertainty;
    groups.analysis.mainTable.rows[e].ErrorSourceLimits = r.limits;
    groups.analysis.mainTable.rows[e].ErrorSourceConfidence = r.confidence;
    groups.analysis.mainTable.rows[e].ErrorSourceDegFreedom = r.storedDegreesOfFreedom;
    groups.analysis.mainTable.rows[e].ErrorSourceDefined = r.stdUncertainty > 0.0;
    if (r.stdUncertainty > 0.0)
        keepShownDecimals(groups.analysis.mainTable.rows[e], r.stdUncertaintyFormat);
    showRowUncertainty(groups, v, row);
    // A negative confidence is shown as 95 but stored as reported: -1 leaves -1 in the row and 95
    // in the cell.
    const double c = r.confidence < 0.0 ? 95.0 : r.confidence;
    v.setCellText(row, MainGrid::ConfidenceColumn,
                  formatNumber(c, groups.analysis.mainTable.rows[e].ErrorSourceConfidenceFormat));
    showRowLimits(groups, v, row);
    // Only the total row is recomputed here, not the whole table, so this row's cells have to be
    // written one by one above.
    v.recomputeTotalRow();
    v.refreshStepMarks();
    v.shadeRow(row);
    // The stress row has always shown the total's value here, computed or not.
    if (e == FormCommand::StressResponse)
        v.setCellText(MainGrid::TotalRow, MainGrid::StdUncertaintyColumn,
                      shownTotalUncertaintyText(v.ShownTotal));
    v.activateCell(MainGrid::StdUncertaintyColumn, row);
}

// Rows 5 and 6: the resolution worksheet gives the limits and confidence.
void resolutionReported(const StateGroups& groups, MainScreenView& v, const ResolutionResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    v.setPainting(false);
    groups.analysis.mainTable.rows[e].ErrorSourceLimits = r.limits;
    groups.analysis.mainTable.rows[e].ErrorSourceConfidence = r.confidence;
    groups.analysis.mainTable.rows[e].ErrorSourceStdUncertainty = r.stdUncertainty;
    groups.analysis.mainTable.rows[e].ErrorSourceDegFreedom = 0.0;
    // Holds for the refresh below; the last statement replaces it with whether the uncertainty
    // differs from zero.
    groups.analysis.mainTable.rows[e].ErrorSourceDefined = true;
    // The confidence the worksheet gave, not the cell, which still shows the
    // value from before the worksheet.
    groups.session.TemplateParameter.Distribution =
        groups.analysis.mainTable.rows[e].ErrorSourceConfidence >= 100.0 ? distribution::kUniform
                                                                         : distribution::kNormal;
    showRowLimits(groups, v, row);
    uncertaintyByShape(groups, groups.analysis.mainTable.rows[e].ErrorSourceLimits,
                       groups.analysis.mainTable.rows[e].ErrorSourceConfidence,
                       groups.analysis.mainTable.rows[e].ErrorSourceStdUncertainty);
    showRowUncertainty(groups, v, row);
    v.refreshTable();
    v.activateCell(MainGrid::StdUncertaintyColumn, row);
    groups.analysis.mainTable.rows[e].ErrorSourceDefined =
        groups.analysis.mainTable.rows[e].ErrorSourceStdUncertainty != 0.0;
}

// Row 10: the environment's combination; the limits or the confidence the
// row holds give the other.
void environmentReported(const StateGroups& groups, MainScreenView& v, const EnvironmentResult& r) {
    const int e = r.errorSource, row = e + 1;
    v.setPainting(false);
    // The limits and confidence as the row shows them; a cell without a
    // number ("infinite") keeps its stored value.
    const auto take = [&](int col, double& into) {
        if (const auto n = shownNumber(v.cellText(row, col)))
            into = *n;
    };
    take(5, groups.analysis.mainTable.rows[e].ErrorSourceLimits);
    // The subject parameter's units come first, and the measuring parameter's serve only when
    // those are empty.
    groups.analysis.mainTable.rows[e].ErrorSourceUnits =
        groups.analysis.records.SUParameter.OffsetUnits.isEmpty()
            ? groups.analysis.records.MTEParameter.OffsetUnits
            : groups.analysis.records.SUParameter.OffsetUnits;
    take(4, groups.analysis.mainTable.rows[e].ErrorSourceConfidence);
    const double u = groups.analysis.mainTable.rows[e].ErrorSourceStdUncertainty = r.stdUncertainty;
    groups.analysis.mainTable.rows[e].ErrorSourceDegFreedom = r.storedDegreesOfFreedom;
    showRowUncertainty(groups, v, row);
    // Counts as defined while the total is refreshed; afterwards the flag depends on whether the
    // uncertainty is above zero.
    groups.analysis.mainTable.rows[e].ErrorSourceDefined = true;
    const double n = groups.analysis.mainTable.rows[e].ErrorSourceDegFreedom;
    // A reference into the row, so a confidence derived below is stored by assigning to p, while n
    // and u are copies. A confidence above zero takes precedence and gives the limits. Otherwise
    // limits above zero give the confidence, and with neither above zero both stay as they are.
    double& p = groups.analysis.mainTable.rows[e].ErrorSourceConfidence;
    if (p > 0.0) {
        double k = 0.0;
        // The stored figure is one more than the degrees of freedom: 11 stored passes 10 on. This
        // function takes the confidence as a fraction, 0.95 for 95, whereas the search in the
        // other branch takes the percentage itself.
        if (n > 1.0)
            k = tOrNormalCoverageFactor(p / 100.0, n - 1.0);
        else {
            const SearchResult normal = CoverageFromContainment(p, k);
            // A failed search is marked in the session, and the limits are still formed from the
            // value it returned.
            if (normal.failed)
                groups.session.ErrorFlag = true;
            k = normal.value;
        }
        // The limits are the coverage factor times the standard uncertainty: k = 2 and u = 0.5
        // give 1.
        groups.analysis.mainTable.rows[e].ErrorSourceLimits = k * u;
        showRowLimits(groups, v, row);
    } else if (groups.analysis.mainTable.rows[e].ErrorSourceLimits > 0.0) {
        // The reverse way: limits of 4 with u = 2 are a coverage of 2, whose t probability times
        // 100 is the confidence. An uncertainty of zero gives 0 instead of a division by zero.
        if (!isInfiniteStoredDegreesOfFreedom(n))
            p = u > 0.0
                    ? 100.0 * tDistribution(groups.analysis.mainTable.rows[e].ErrorSourceLimits / u,
                                            n - 1.0)
                    : 0.0;
        else
            ContainmentFromCoverage(groups.analysis.mainTable.rows[e].ErrorSourceLimits, u, p);
        v.setCellText(
            row, MainGrid::ConfidenceColumn,
            formatNumber(p, groups.analysis.mainTable.rows[e].ErrorSourceConfidenceFormat));
    }
    v.refreshTable();
    groups.analysis.mainTable.rows[e].ErrorSourceDefined = u > 0.0;
    v.activateCell(MainGrid::StdUncertaintyColumn, row);
    ui().setHourglass(false);
}

// Row 12 written, the table refreshed and, for a result passed on, the
// measuring parameter's bias worksheet opened.
void userDefinedReported(const StateGroups& groups, MainScreenView& v) {
    v.setPainting(false);
    v.refreshIncludeColumn();
    groups.session.CurrentScreen = Screen::MainScreen;
    // Raised for this one refresh only and lowered straight after it, so later refreshes are not
    // affected.
    groups.session.KeepConfigurationColours = true;
    v.refreshTable();
    groups.session.KeepConfigurationColours = false;
    // The baseline for detecting changes moves to the table as it stands after this report.
    v.Snapshot = TakeErrorSourceSnapshot(groups.analysis);
    v.setGridCellText(v.cellText(MainGrid::TotalRow, MainGrid::LimitsColumn));
    ui().setHourglass(false);
    groups.session.ScreenUpdating = false;
    // The transfer mark can still be read here because closingSteps, which clears it, runs after
    // this step. Row 2 is the measuring parameter's bias.
    if (groups.session.UserResultTransfer[0]) {
        dispatchWorksheet(groups, v, 2);
    } else {
        v.refreshStepMarks();
        v.activateCell(MainGrid::StdUncertaintyColumn, 12);
    }
    v.shadeRow(12);
}

// Rows 1 and 2: the bias of the parameter whose reliability model was kept.
void reliabilityModelChanged(const StateGroups& groups, MainScreenView& v, bool su) {
    const ParameterSide side = su ? ParameterSide::Subject : ParameterSide::Measuring;
    v.setPainting(false);
    ParameterRecord& par = groups.analysis.records.parameter(side);
    // The check returns true for usable values, so its result is negated to become the error flag.
    // The bias is computed only if it passes.
    groups.session.ErrorFlag = !CheckPositiveAndOrdered(
        par.PctInTolerance, par.NominalValue, par.LowerLimit, par.UpperLimit, par.TwoSided,
        par.SingleSidedUpper, par.SingleSidedLower);
    if (!groups.session.ErrorFlag) {
        // A factor of 0 counts as 1, or it would wipe out the bias: 0.2 stays 0.2 with a factor of
        // 0 and becomes 200 with 1000. Both parameters use the subject parameter's factor.
        const double f = groups.analysis.records.SUParameter.ToleranceUnitFactor == 0.0
                             ? 1.0
                             : groups.analysis.records.SUParameter.ToleranceUnitFactor;
        if (su) {
            flaggedSUBias(groups.analysis, groups.session);
            groups.analysis.mainTable.rows[0].ErrorSourceStdUncertainty =
                groups.session.BiasStdUncertainty[ParameterSide::Subject] * f;
        } else {
            flaggedMTEBias(groups.analysis, groups.session);
            groups.analysis.mainTable.rows[1].ErrorSourceStdUncertainty =
                groups.session.BiasStdUncertainty[ParameterSide::Measuring] * f;
        }
    } else {
        // Values that fail the check leave the row's uncertainty as it was. The flag is cleared so
        // that it does not pass for a failure of a later step, and the table is refreshed all the
        // same.
        groups.session.ErrorFlag = false;
    }
    v.refreshTable();
}

// The common end of a report, also after a step that threw. The code is set again because a step
// can open another worksheet and so change it. The transfer mark is read for the outdated plot
// before it is cleared, and painting resumes last, which undoes the setPainting(false) of the
// steps.
void closingSteps(const StateGroups& groups, MainScreenView& v, int remembered) {
    groups.session.FormControlCommand = remembered;
    if (groups.session.UserResultTransfer[0])
        groups.session.PlotOutdated[ParameterSide::Measuring] = true;
    groups.session.UserResultTransfer[0] = false;
    v.showReliabilityBoxes();
    v.fillDegreesOfFreedomColumn();
    v.setPainting(true);
}

}  // namespace

namespace {

// A report that runs one step and then the closing steps under its code.
template <class Step>
void receiveReport(const StateGroups& groups, MainScreenView& v, int code, Step step) {
    // While the screen loads, the report is dropped with its closing steps. A receiver whose
    // result must not be lost stores it before calling this, as receiveBias does.
    if (v.formLoading())
        return;
    groups.session.FormControlCommand = code;
    v.setScreenCaption();
    try {
        step();
    } catch (const std::exception&) {
        // A failing step leaves the rest of the row as it was; the grid is
        // repainted and the code restored all the same.
    }
    closingSteps(groups, v, code);
}

}  // namespace

void receiveDisplayPrecision(const StateGroups& groups, MainScreenView& v) {
    receiveReport(groups, v, FormCommand::DisplayPrecision, [&] {
        v.setPainting(false);
        // Marked before growthChanged is called, so the projection treats the new precision as an
        // edit by the user.
        groups.session.UserEdited = true;
        v.growthChanged();
    });
}

void receiveNotes(const StateGroups& groups, MainScreenView& v) {
    receiveReport(groups, v, FormCommand::NotesEdited, [&] {
        v.refreshStepMarks();
        // Read back from the text in the box, so the figure has the precision that was shown.
        v.NotesGrowthSigma = ControlNumber(v.growthSigmaText());
    });
}

void receiveReportOptions(const StateGroups& groups, MainScreenView& v) {
    receiveReport(groups, v, FormCommand::ReportOptionsClosed, [&] {
        v.refreshStepMarks();
        v.ReportGrowthSigmaAtClose = ControlNumber(v.growthSigmaText());
    });
}

void receiveSmpcResults(const StateGroups& groups, MainScreenView& v) {
    // There is nothing to store; the empty step still brings the closing steps, which renew the
    // reliability boxes and the degrees of freedom column.
    receiveReport(groups, v, FormCommand::SmpcResultsClosed, [] {});
}

void receiveRandomSource(const StateGroups& groups, MainScreenView& v,
                         const RandomSourceResult& r) {
    // The number of the error source doubles as the command code, so FormControlCommand afterwards
    // names the source that reported last.
    receiveReport(groups, v, r.errorSource, [&] { sampleReported(groups, v, r); });
}

void receiveSourceRow(const StateGroups& groups, MainScreenView& v, const SourceRowResult& r) {
    // Sources run from 0 to 11. Index 12 belongs to the total, which no worksheet may overwrite.
    if (r.errorSource < 0 || r.errorSource > 11)
        return;
    receiveReport(groups, v, r.errorSource, [&] { sourceRowReported(groups, v, r); });
}

void receiveReliabilityModel(const StateGroups& groups, MainScreenView& v,
                             const ReliabilityModelResult& r) {
    receiveReport(groups, v, FormCommand::ReliabilityModel, [&] {
        // As an edit of the time box: the next growth projection runs.
        groups.session.UserEdited = true;
        reliabilityModelChanged(groups, v, r.subject);
    });
}

// Nothing was stored and painting was not suspended, so the closing steps are not needed; only the
// error flag is cleared.
void reliabilityModelCancelled(const StateGroups& groups, MainScreenView& v) {
    if (v.formLoading())
        return;
    v.setScreenCaption();
    groups.session.ErrorFlag = false;
}

void receiveOperatorBias(const StateGroups& groups, MainScreenView& v, const OperatorResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    // The row is written inside the step, so a report that arrives during loading changes nothing
    // in the analysis.
    receiveReport(groups, v, e, [&] {
        groups.analysis.mainTable.rows[e].ErrorSourceStdUncertainty = r.stdUncertainty;
        groups.analysis.mainTable.rows[e].ErrorSourceDegFreedom = r.storedDegreesOfFreedom;
        groups.analysis.mainTable.rows[e].ErrorSourceConfidence = r.confidence;
        groups.analysis.mainTable.rows[e].ErrorSourceLimits = r.limits;
        groups.analysis.mainTable.rows[e].ErrorSourceDefined = r.stdUncertainty > 0.0;
        showRowLimits(groups, v, row);
        showRowUncertainty(groups, v, row);
        v.setCellText(row, MainGrid::DegreesOfFreedomColumn,
                      degreesOfFreedomCell(groups.analysis, e).text);
        // The total, its degrees of freedom and the growth follow from all rows.
        v.recomputeTotalRow();
        v.refreshStepMarks();
        v.shadeRow(row);
        // The row's type even where the type column leaves unused rows blank.
        v.setCellText(row, MainGrid::TypeColumn, groups.session.ComponentUncertaintyType[e]);
    });
}

// Stores the user-defined result and, on request, moves it to the measuring parameter's bias. The
// view may be null: the analysis is then updated in the same way and no cell is written.
void storeUserDefinedRow(const StateGroups& groups, MainScreenView* v, const UserDefinedResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    // Student's t at many degrees of freedom takes a while.
    const bool slowT = r.degreesOfFreedom > 250.0 && UserStudentsTApplies(r.degreesOfFreedom);
    if (slowT)
        ui().setHourglass(true);
    // The returned change tells whether the limits or the confidence were altered, and only those
    // cells are rewritten below.
    const StoredRowChange change =
        StoreUserResultRow(groups.analysis.mainTable, e, r.stdUncertainty, r.degreesOfFreedom);
    if (slowT)
        ui().setHourglass(false);
    if (v) {
        v->setCellText(
            row, MainGrid::StdUncertaintyColumn,
            rowUncertaintyCell(groups.analysis.mainTable.rows[e]));
        // Finite degrees of freedom are shown as a whole number. Otherwise the cell gets the
        // infinity sign, but only beside an uncertainty above zero; a row without one stays blank.
        if (isFiniteDegreesOfFreedom(r.degreesOfFreedom))
            v->setCellText(row, MainGrid::DegreesOfFreedomColumn,
                           formatNumber(r.degreesOfFreedom, QStringLiteral("#,##0")));
        else
            v->setCellText(row, MainGrid::DegreesOfFreedomColumn,
                           groups.analysis.mainTable.rows[e].ErrorSourceStdUncertainty > 0.0
                               ? kInfinitySign
                               : QString());
        if (change.limitsChanged)
            v->setCellText(
                row, MainGrid::LimitsColumn,
                rowLimitsCell(groups.analysis.mainTable.rows[e]));
        if (change.confidenceChanged)
            v->setCellText(
                row, MainGrid::ConfidenceColumn,
                formatNumber(groups.analysis.mainTable.rows[e].ErrorSourceConfidence,
                             groups.analysis.mainTable.rows[e].ErrorSourceConfidenceFormat));
    }
    // With a screen the total is combined through the view, whose ShownTotal supplies the text
    // below. Without one only the computation runs.
    if (v)
        combineTotal(groups, *v);
    else
        flaggedCombinedUncertainty(groups.analysis, groups.session);
    // The types are assigned before the total row's type is read from index 12.
    AssignUncertaintyTypes(groups.analysis, groups.session, 0, Screen::MainScreen);
    if (v) {
        v->setCellText(MainGrid::TotalRow, MainGrid::StdUncertaintyColumn,
                       shownTotalUncertaintyText(v->ShownTotal));
        v->setCellText(MainGrid::TotalRow, MainGrid::TypeColumn,
                       groups.session.ComponentUncertaintyType[12]);
    }
    if (!r.toMeasuringParameter)
        return;
    ui().setHourglass(true);
    CombinedUncertaintyResult total;
    // The transfer combines the total again and fills the local result. The shown total is
    // replaced only if that result was written, so otherwise the earlier text stays.
    const bool moved =
        TransferUserResultToMeasuringParameter(groups.analysis, groups.session, &total);
    ui().setHourglass(false);
    if (!v)
        return;
    if (total.written)
        v->ShownTotal = totalRowCells(total, groups.analysis, groups.session, groups.settings);
    // Limits that reach kInfiniteValue are shown as a word instead of a very large number.
    v->setCellText(
        2, MainGrid::LimitsColumn,
        groups.analysis.mainTable.rows[1].ErrorSourceLimits < kInfiniteValue
            ? rowLimitsCell(groups.analysis.mainTable.rows[1])
            : QStringLiteral(" infinite"));
    const QString units = groups.analysis.records.SUParameter.OffsetUnits.isEmpty()
                              ? groups.analysis.records.SUParameter.NominalUnits
                              : groups.analysis.records.SUParameter.OffsetUnits;
    v->showUnitHeadings(units);
    v->setCellText(2, MainGrid::ConfidenceColumn,
                   formatNumber(groups.analysis.mainTable.rows[1].ErrorSourceConfidence,
                                groups.analysis.mainTable.rows[1].ErrorSourceConfidenceFormat));
    v->setCellText(
        2, MainGrid::StdUncertaintyColumn,
        rowUncertaintyCell(groups.analysis.mainTable.rows[1]));
    // Once moved, the result belongs to row 2, so row 12 is greyed and row 2 is not.
    if (moved) {
        v->setTypeCellGreyed(12, true);
        v->setTypeCellGreyed(2, false);
    }
    v->setCellText(MainGrid::TotalRow, MainGrid::StdUncertaintyColumn,
                   shownTotalUncertaintyText(v->ShownTotal));
}

void acceptUserDefinedRow(const StateGroups& groups, MainScreenView* v,
                          const UserDefinedResult& r) {
    storeUserDefinedRow(groups, v, r);
    // An accepted row counts as defined even when its uncertainty is zero.
    groups.analysis.mainTable.rows[r.errorSource].ErrorSourceDefined = true;
    if (r.toMeasuringParameter) {
        // The bias worksheet opened next takes the result as the measuring
        // parameter's bias uncertainty.
        groups.session.TemplateUpdateInProgress = true;
        groups.session.SuppressDataMessages = true;
        groups.session.CurrentScreen = Screen::MainScreen;
        groups.analysis.records.MTEParameter.DisplayUnitOption = 1;
        // The parameter record and the session's template parameter receive the same unit option,
        // uncertainty and entered mark, so the two agree when the bias worksheet opens.
        groups.analysis.records.MTEParameter.BiasUncertainty =
            groups.analysis.root.UserCombinedUncertainty;
        groups.session.TemplateParameter.DisplayUnitOption = 1;
        groups.session.TemplateParameter.BiasUncertainty =
            groups.analysis.root.UserCombinedUncertainty;
        groups.session.TemplateParameter.StdUncertaintyEntered = true;
        groups.analysis.records.MTEParameter.StdUncertaintyEntered = true;
        // Runs after the uncertainty and its entered mark are set, since they are part of the
        // record it works on.
        flaggedMTEBias(groups.analysis, groups.session);
        // Whatever the computation marked is dropped here, so the following steps start with a
        // clear flag.
        groups.session.ErrorFlag = false;
    } else if (v) {
        // Without a transfer the cursor returns to the row; with one, the bias worksheet comes
        // next.
        v->activateCell(MainGrid::StdUncertaintyColumn, r.errorSource + 1);
    }
    // Grows the list to at least ten entries, because index 9 is written next. A longer list keeps
    // its length.
    groups.session.ProcessStepDone.resize(
        std::max<qsizetype>(groups.session.ProcessStepDone.size(), 10));
    // The step marks use -1 for done and 0 for open. Source 11 is row 12, the user-defined one.
    groups.session.ProcessStepDone[9] =
        groups.analysis.mainTable.rows[11].ErrorSourceStdUncertainty > 0.0 ? -1 : 0;
}

void receiveUserDefined(const StateGroups& groups, MainScreenView& v, const UserDefinedResult& r) {
    // The analysis takes the row even while the screen loads.
    acceptUserDefinedRow(groups, &v, r);
    receiveReport(groups, v, FormCommand::UserDefined, [&] { userDefinedReported(groups, v); });
}

void userDefinedCancelled(const StateGroups& groups, MainScreenView& v) {
    if (v.formLoading())
        return;
    groups.session.FormControlCommand = FormCommand::UserDefined;
    v.setScreenCaption();
    // A transfer request must not outlive the cancel, or the next user-defined report would open
    // the measuring parameter's bias worksheet.
    groups.session.UserResultTransfer[0] = false;
    v.setPainting(true);
    v.setScreenCaption();
}

void openAnalysisForUserWorksheet(const StateGroups& groups, MainScreenView& v) {
    if (v.formLoading())
        return;
    v.setScreenCaption();
    try {
        // The user-defined worksheet closed itself to have another analysis
        // opened; it comes back with whatever is open then.
        v.openAnalysisCommand();
        // Pending events are handled first, so the windows have caught up with the opened analysis
        // before the worksheet for row 12 appears.
        ui().processEvents();
        dispatchWorksheet(groups, v, 12);
    } catch (const std::exception&) {
    }
    // Reached also when opening the analysis or the worksheet threw, so painting is switched on
    // again either way.
    closingSteps(groups, v, FormCommand::OpenAnalysisForUserWorksheet);
}

void receiveResolution(const StateGroups& groups, MainScreenView& v, const ResolutionResult& r) {
    receiveReport(groups, v, r.errorSource, [&] { resolutionReported(groups, v, r); });
}

void receiveResolutionCancel(const StateGroups& groups, MainScreenView& v) {
    // A cancel keeps the row's values; what remains is to clear the error flag and the hourglass.
    if (v.formLoading())
        return;
    v.setScreenCaption();
    groups.session.ErrorFlag = false;
    ui().setHourglass(false);
}

void receiveEnvironment(const StateGroups& groups, MainScreenView& v, const EnvironmentResult& r) {
    receiveReport(groups, v, r.errorSource, [&] { environmentReported(groups, v, r); });
}

void receiveBias(const StateGroups& groups, MainScreenView& v, const BiasResult& r) {
    // Stored before the loading check in receiveReport, so the analysis keeps the bias even when
    // the screen is still loading and shows nothing.
    WriteBiasRow(groups.analysis, r);
    receiveReport(groups, v, r.errorSource, [&] { biasReported(groups, v, r); });
}

void receiveBiasCancelled(const StateGroups& groups, MainScreenView& v, int errorSource) {
    // Set before the loading check, so the code names this source even if the rest is skipped.
    groups.session.FormControlCommand = errorSource;
    if (v.formLoading())
        return;
    v.setScreenCaption();
    v.activateCell(MainGrid::StdUncertaintyColumn, errorSource + 1);
}

// Acts out two reports in turn, first the bias row and then the resolution row of the same
// parameter. A parameter of 0 is the subject parameter; the number also serves as the error source
// of the bias row. If loading failed or the bias step marked an error, the resolution step is
// skipped.
void receiveParameterTemplate(const StateGroups& groups, MainScreenView& v, int parameter,
                              bool loadFailed) {
    // The bias row as the template left the parameter; the row's values stay.
    const int bias = parameter;
    groups.session.FormControlCommand = bias;
    bool failed = loadFailed;
    if (!v.formLoading()) {
        v.setScreenCaption();
        if (loadFailed) {  // as a cancelled bias worksheet leaves the row
            v.activateCell(MainGrid::StdUncertaintyColumn, bias + 1);
        } else {
            // The report's searches mark a failure in the flag; it starts
            // clear so that the mark is theirs.
            groups.session.ErrorFlag = false;
            const ParameterRecord& par = groups.analysis.records.parameter(
                parameter == 0 ? ParameterSide::Subject : ParameterSide::Measuring);
            // These four members are all that biasReported reads. WriteBiasRow is not called,
            // which is why the uncertainty, limits and confidence in the row are kept.
            BiasResult r;
            r.errorSource = bias;
            r.storedDegreesOfFreedom = BiasRowDegreesOfFreedom(par);
            r.nominalUnits = par.NominalUnits;
            r.offsetUnits = par.OffsetUnits;
            try {
                biasReported(groups, v, r);
            } catch (const std::exception&) {
                // As for every report: the grid is repainted and the code restored.
            }
            closingSteps(groups, v, bias);
            // Taken after the closing steps, so a failure marked in either part stops the
            // resolution step.
            failed = groups.session.ErrorFlag;
        }
    }
    const int resolution =
        parameter == 0 ? FormCommand::SubjectResolution : FormCommand::MeasuringResolution;
    // The code ends at the resolution source on every path, including a loading screen and a
    // failure.
    groups.session.FormControlCommand = resolution;
    if (v.formLoading())
        return;
    v.setScreenCaption();
    if (failed) {
        groups.session.ErrorFlag = false;
        ui().setHourglass(false);
        return;
    }
    // The row's own figures are handed back, so limits and confidence are stored unchanged while
    // the cells, the distribution and the total are worked out anew.
    try {
        // The template changed the parameter, not the row's resolution.
        resolutionReported(
            groups, v,
            {resolution, groups.analysis.mainTable.rows[resolution].ErrorSourceLimits,
             groups.analysis.mainTable.rows[resolution].ErrorSourceConfidence,
             groups.analysis.mainTable.rows[resolution].ErrorSourceStdUncertainty});
    } catch (const std::exception&) {
        // As above.
    }
    closingSteps(groups, v, resolution);
}

// Opens the worksheet of a table row. The context has to be filled before the worksheet is shown,
// and only for one that is not open yet, since filling it again would disturb work in progress.
void dispatchWorksheet(const StateGroups& groups, MainScreenView& v, int row) {
    groups.session.ErrorFlag = false;
    const WorksheetDescriptor* w = worksheetForMainRow(row);
    // A row without a worksheet, or one whose worksheet is not in use for this analysis, only gets
    // the grid painted again.
    if (!w || (w->inUse && !w->inUse(groups.analysis, row))) {
        v.setPainting(true);
        return;
    }
    // Open already: brought forward, its context left alone.
    if (!w->frontScreen || !frontWorksheet(*w->frontScreen))
        w->openContext(groups.session, row);
    v.showWorksheet(row);
    // A modal worksheet is finished when showWorksheet returns, so the main screen becomes current
    // and the cursor goes back to the row. Another kind stays open, and the current screen is left
    // alone.
    if (w->modal) {
        groups.session.CurrentScreen = Screen::MainScreen;
        v.shadeRow(row);
        v.setPainting(true);
        v.activateCell(MainGrid::StdUncertaintyColumn, row);
    } else {
        v.setPainting(true);
    }
}

// Returns true when the warning was shown, false for a double click outside column 0 and the
// source column.
bool warnDoubleClick(int col) {
    if (col != 0 && col != MainGrid::SourceColumn)
        return false;
    MsgBox(
        QStringLiteral("Double-clicking a button on the Error Source Table to access a screen or "
                       "worksheet may cause that screen or worksheet to behave erratically."),
        MsgButtons::OK, MsgIcon::Exclamation, kDoubleClickTitle);
    ui().setHourglass(false);
    return true;
}

// Works out what a key does in the grid. The edit marks go straight into the session, while a
// button press or a cursor move is only returned for the caller to carry out.
GridKeyEffect gridKey(const StateGroups& groups, int key, int col, int row) {
    GridKeyEffect e;
    // There are two sets of digit codes: the main row, and 96 to 105 for the numeric keypad, where
    // 101 is the 5.
    const bool digit = (key >= '0' && key <= '9') || (key >= 96 && key <= 105);
    if (key == kKeyEnter) {
        if (col == MainGrid::SourceColumn || col == MainGrid::IncludeColumn)
            e.pressButton = true;
        else if (col >= MainGrid::StdUncertaintyColumn && col <= MainGrid::LimitsColumn)
            groups.session.UserEdited = true;
    } else if (digit || key == kKeyDelete || key == kKeyBackspace) {
        if (col >= MainGrid::StdUncertaintyColumn && col <= MainGrid::LimitsColumn) {
            groups.session.UserEdited = true;
            // The row check keeps the index within the twelve sources and leaves out the total.
            // Typing in the limits of row 3 sets the limits mark at index 2 and clears the
            // uncertainty mark there, so the last one typed is the one that counts. Typing a
            // confidence changes neither.
            if (row >= 1 && row <= 12 && col != MainGrid::ConfidenceColumn) {
                groups.session.RowErrorLimitsEntered[row - 1] = col == MainGrid::LimitsColumn;
                groups.session.RowStdUncertaintyEntered[row - 1] =
                    col == MainGrid::StdUncertaintyColumn;
            }
        }
    } else if ((key == kKeyTab || key == kKeyRight) && col == MainGrid::SourceColumn) {
        // Over the Type column, which takes no input, to the next cell that
        // does: the keys go on the way they point.
        e.moveCol = MainGrid::StdUncertaintyColumn;
        e.moveRow = row;
    } else if (key == kKeyLeft && col == MainGrid::StdUncertaintyColumn) {
        // The way back from the uncertainty column, again passing over the Type column.
        e.moveCol = MainGrid::SourceColumn;
        e.moveRow = row;
    } else if (key == kKeyRight && col == MainGrid::IncludeColumn && row >= 1 && row <= 11) {
        // Moves on to the next source: from the end of row 4 to column 2 of row 5. Row 12 is
        // excluded because the total lies below it.
        e.moveCol = 2;
        e.moveRow = row + 1;
    }
    return e;
}

// Passes an edited cell to the commit for its column, after recording in the session which column
// was edited.
void commitGridCell(const StateGroups& groups, MainScreenView& v, int col, int row) {
    switch (col) {
        case 5:
            groups.session.TemplateParameter.PrecisionColumn = QStringLiteral("Limits");
            // Cleared before the commit, so a mark left from an earlier edit does not carry over
            // into this one.
            v.ConfidenceDerived = false;
            CommitErrorLimitsCell(groups, v, row);
            break;
        case 4:
            groups.session.TemplateParameter.PrecisionColumn = QStringLiteral("Confidence");
            // ConfidenceDerived is not cleared here, unlike for the limits and the uncertainty.
            CommitConfidenceCell(groups, v, row);
            break;
        case 3:
            groups.session.TemplateParameter.PrecisionColumn = QStringLiteral("Sigma");
            v.ConfidenceDerived = false;
            CommitStdUncertaintyCell(groups, v, row);
            break;
        // The other columns hold no typed number, so there is nothing to commit.
        default:
            break;
    }
}
