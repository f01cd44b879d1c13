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
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/main/MainScreenView.h"
#include "screens/main/TotalRowText.h"
#include "ui/FrontWindows.h"
#include "worksheets/multivariate/UserErrorResults.h"

namespace {

// The mean option whose value SMPC estimates.
constexpr int kSmpcMeanOption = 3;

// Keeps CurrentParameterKind across the full refresh, which changes it.
void refreshKeepingKind(MainScreenView& v) {
    const QString kind = CurrentParameterKind;
    v.refreshTable();
    CurrentParameterKind = kind;
}

void writeU(MainScreenView& v, int row) {
    const int i = row - 1;
    v.setCellText(
        row, 3,
        rowUncertaintyText(ErrorSourceStdUncertainty[i], ErrorSourceStdUncertaintyFormat[i]));
}

void writeL(MainScreenView& v, int row) {
    const int i = row - 1;
    v.setCellText(row, 5, rowUncertaintyText(ErrorSourceLimits[i], ErrorSourceLimitsFormat[i]));
}

void setAllUnits(const QString& units) {
    for (QString& u : ErrorSourceUnits)
        u = units;
}

// Both bias rows: the row of the result, with the units of the table.
void biasReported(MainScreenView& v, const BiasResult& r) {
    const int i = r.errorSource;
    const int row = i + 1;
    v.setPainting(false);
    TemplateUpdateInProgress = false;
    if (i == FormCommand::SubjectBias) {
        SuppressDataMessages = true;
        const QString units = r.offsetUnits.isEmpty() ? r.nominalUnits : r.offsetUnits;
        v.showUnitHeadings(units);
        setAllUnits(units);
        ErrorSourceDefined[0] = true;
        v.showParameterName();
    } else {
        SuppressDataMessages = false;
        if (SUParameter.OffsetUnits.isEmpty())
            SUParameter.OffsetUnits = r.offsetUnits;
        v.showUnitHeadings(SUParameter.OffsetUnits);
        setAllUnits(SUParameter.OffsetUnits);
    }
    ErrorSourceDegFreedom[i] = r.storedDegreesOfFreedom;
    v.refreshBiasRows();
    computeTotalRow(gAnalysis, gSession, gSettings);
    CurrentScreen = Screen::MainScreen;
    refreshKeepingKind(v);
    ErrorSourceDefined[i] = ErrorSourceStdUncertainty[i] > 0.0;
    v.fillTypeColumn();
    if (i == FormCommand::SubjectBias)
        v.showReliabilityBoxes();
    v.shadeRow(row);
    v.setGridCellText(v.cellText(row, 3));
    v.activateCell(3, row);
}

// Rows 3 and 4: a sample from the data entry worksheet, written once.
void sampleReported(MainScreenView& v, const RandomSourceResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    v.setPainting(false);
    ErrorSourceDegFreedom[e] = r.storedDegreesOfFreedom;
    ErrorSourceStdUncertainty[e] = r.stdUncertainty;
    ErrorSourceLimits[e] = r.tStatistic * r.stdUncertainty;
    ErrorSourceConfidence[e] = r.confidence;
    ErrorSourceDefined[e] = r.stdUncertainty > 0.0;
    // The combined uncertainty runs SMPC itself when the mean comes from it.
    if (MeanOption[0] != kSmpcMeanOption) {
        runSmpc(gAnalysis, gSession);
        if (!ErrorFlag)
            SmpcEstimatedValue = SmpcEstimatedTrueValue(gAnalysis, gSession);
    }
    writeU(v, row);
    writeL(v, row);
    computeTotalRow(gAnalysis, gSession, gSettings);
    v.refreshTable();
    v.shadeRow(row);
    v.activateCell(3, row);
}

// Rows 8, 9 and 11: a source computed by its worksheet, written once; the
// total, its degrees of freedom, the types and the growth follow from all rows.
void sourceRowReported(MainScreenView& v, const SourceRowResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    ErrorSourceStdUncertainty[e] = r.stdUncertainty;
    ErrorSourceLimits[e] = r.limits;
    ErrorSourceConfidence[e] = r.confidence;
    ErrorSourceDegFreedom[e] = r.storedDegreesOfFreedom;
    ErrorSourceDefined[e] = r.stdUncertainty > 0.0;
    writeU(v, row);
    const double c = r.confidence < 0.0 ? 95.0 : r.confidence;
    v.setCellText(row, 4, formatNumber(c, ErrorSourceConfidenceFormat[e]));
    writeL(v, row);
    v.recomputeTotalRow();
    v.refreshStepMarks();
    v.shadeRow(row);
    // The stress row has always shown the total's value here, computed or not.
    if (e == FormCommand::StressResponse)
        v.setCellText(
            MainGrid::TotalRow, 3,
            formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
    v.activateCell(3, row);
}

// Rows 5 and 6: the resolution worksheet gives the limits and confidence.
void resolutionReported(MainScreenView& v, const ResolutionResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    v.setPainting(false);
    ErrorSourceLimits[e] = r.limits;
    ErrorSourceConfidence[e] = r.confidence;
    ErrorSourceStdUncertainty[e] = r.stdUncertainty;
    ErrorSourceDegFreedom[e] = 0.0;
    ErrorSourceDefined[e] = true;
    // The confidence the worksheet gave, not the cell, which still shows the
    // value from before the worksheet.
    TemplateParameter.Distribution =
        ErrorSourceConfidence[e] >= 100.0 ? distribution::kUniform : distribution::kNormal;
    writeL(v, row);
    uncertaintyByShape(ErrorSourceLimits[e], ErrorSourceConfidence[e],
                       ErrorSourceStdUncertainty[e]);
    writeU(v, row);
    computeTotalRow(gAnalysis, gSession, gSettings);
    v.refreshTable();
    v.activateCell(3, row);
    ErrorSourceDefined[e] = ErrorSourceStdUncertainty[e] != 0.0;
}

// Row 10: the environment's combination; the limits or the confidence the
// row holds give the other.
void environmentReported(MainScreenView& v, const EnvironmentResult& r) {
    const int e = r.errorSource, row = e + 1;
    v.setPainting(false);
    // The limits and confidence as the row shows them; a cell without a
    // number ("infinite") keeps its stored value.
    const auto take = [&](int col, double& into) {
        if (const auto n = shownNumber(v.cellText(row, col)))
            into = *n;
    };
    take(5, ErrorSourceLimits[e]);
    ErrorSourceUnits[e] =
        SUParameter.OffsetUnits.isEmpty() ? MTEParameter.OffsetUnits : SUParameter.OffsetUnits;
    take(4, ErrorSourceConfidence[e]);
    const double u = ErrorSourceStdUncertainty[e] = r.stdUncertainty;
    ErrorSourceDegFreedom[e] = r.storedDegreesOfFreedom;
    writeU(v, row);
    ErrorSourceDefined[e] = true;
    const double n = ErrorSourceDegFreedom[e];
    double& p = ErrorSourceConfidence[e];
    if (p > 0.0) {
        double k = 0.0;
        if (n > 1.0)
            k = tOrNormalCoverageFactor(p / 100.0, n - 1.0);
        else {
            const SearchResult normal = CoverageFromContainment(p, k);
            if (normal.failed)
                ErrorFlag = true;
            k = normal.value;
        }
        ErrorSourceLimits[e] = k * u;
        writeL(v, row);
    } else if (ErrorSourceLimits[e] > 0.0) {
        if (!isInfiniteStoredDegreesOfFreedom(n))
            p = u > 0.0 ? 100.0 * tDistribution(ErrorSourceLimits[e] / u, n - 1.0) : 0.0;
        else
            ContainmentFromCoverage(ErrorSourceLimits[e], u, p);
        v.setCellText(row, 4, formatNumber(p, ErrorSourceConfidenceFormat[e]));
    }
    computeTotalRow(gAnalysis, gSession, gSettings);
    v.refreshTable();
    ErrorSourceDefined[e] = u > 0.0;
    v.activateCell(3, row);
    ui().setHourglass(false);
}

// Row 12 written, the table refreshed and, for a result passed on, the
// measuring parameter's bias worksheet opened.
void userDefinedReported(MainScreenView& v) {
    v.setPainting(false);
    v.refreshIncludeColumn();
    CurrentScreen = Screen::MainScreen;
    KeepConfigurationColours = true;
    refreshKeepingKind(v);
    KeepConfigurationColours = false;
    v.Snapshot = TakeErrorSourceSnapshot(gAnalysis);
    v.setGridCellText(v.cellText(MainGrid::TotalRow, 5));
    ui().setHourglass(false);
    ScreenUpdating = false;
    if (UserResultTransfer[0]) {
        dispatchWorksheet(v, 2);
    } else {
        v.refreshStepMarks();
        v.activateCell(3, 12);
    }
    v.shadeRow(12);
}

// Rows 1 and 2: the bias of the parameter whose reliability model was kept.
void reliabilityModelChanged(MainScreenView& v, bool su) {
    v.setPainting(false);
    ParameterRecord& par = su ? SUParameter : MTEParameter;
    ErrorFlag = !CheckPositiveAndOrdered(par.PctInTolerance, par.NominalValue, par.LowerLimit,
                                         par.UpperLimit, par.TwoSided, par.SingleSidedUpper,
                                         par.SingleSidedLower);
    if (!ErrorFlag) {
        const double f =
            SUParameter.ToleranceUnitFactor == 0.0 ? 1.0 : SUParameter.ToleranceUnitFactor;
        if (su) {
            runSUBias(gAnalysis, gSession);
            ErrorSourceStdUncertainty[0] = SUBiasStdUncertainty * f;
        } else {
            runMTEBias(gAnalysis, gSession);
            ErrorSourceStdUncertainty[1] = MTEBiasStdUncertainty * f;
        }
    } else {
        ErrorFlag = false;
    }
    refreshKeepingKind(v);
}

void closingSteps(MainScreenView& v, int remembered) {
    FormControlCommand = remembered;
    if (UserResultTransfer[0])
        MTEPlotOutdated = true;
    UserResultTransfer[0] = false;
    v.showReliabilityBoxes();
    v.fillDegreesOfFreedomColumn();
    v.setPainting(true);
}

}  // namespace

namespace {

// A report that runs one step and then the closing steps under its code.
template <class Step>
void receiveReport(MainScreenView& v, int code, Step step) {
    if (v.formLoading())
        return;
    FormControlCommand = code;
    v.setScreenCaption();
    try {
        step();
    } catch (const std::exception&) {
        // A failing step leaves the rest of the row as it was; the grid is
        // repainted and the code restored all the same.
    }
    closingSteps(v, code);
}

}  // namespace

void receiveDisplayPrecision(MainScreenView& v) {
    receiveReport(v, FormCommand::DisplayPrecision, [&] {
        v.setPainting(false);
        UserEdited = true;
        v.growthChanged();
    });
}

void receiveNotes(MainScreenView& v) {
    receiveReport(v, FormCommand::NotesEdited, [&] {
        v.refreshStepMarks();
        v.NotesGrowthSigma = ControlNumber(v.growthSigmaText());
    });
}

void receiveReportOptions(MainScreenView& v) {
    receiveReport(v, FormCommand::ReportOptionsClosed, [&] {
        v.refreshStepMarks();
        v.ReportGrowthSigmaAtClose = ControlNumber(v.growthSigmaText());
    });
}

void receiveSmpcResults(MainScreenView& v) {
    receiveReport(v, FormCommand::SmpcResultsClosed, [] {});
}

void receiveRandomSource(MainScreenView& v, const RandomSourceResult& r) {
    receiveReport(v, r.errorSource, [&] { sampleReported(v, r); });
}

void receiveSourceRow(MainScreenView& v, const SourceRowResult& r) {
    if (r.errorSource < 0 || r.errorSource > 11)
        return;
    receiveReport(v, r.errorSource, [&] { sourceRowReported(v, r); });
}

void receiveReliabilityModel(MainScreenView& v, const ReliabilityModelResult& r) {
    receiveReport(v, FormCommand::ReliabilityModel, [&] {
        // As an edit of the time box: the next growth projection runs.
        UserEdited = true;
        reliabilityModelChanged(v, r.subject);
    });
}

void reliabilityModelCancelled(MainScreenView& v) {
    if (v.formLoading())
        return;
    v.setScreenCaption();
    ErrorFlag = false;
}

void receiveOperatorBias(MainScreenView& v, const OperatorResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    receiveReport(v, e, [&] {
        ErrorSourceStdUncertainty[e] = r.stdUncertainty;
        ErrorSourceDegFreedom[e] = r.storedDegreesOfFreedom;
        ErrorSourceConfidence[e] = r.confidence;
        ErrorSourceLimits[e] = r.limits;
        ErrorSourceDefined[e] = r.stdUncertainty > 0.0;
        writeL(v, row);
        writeU(v, row);
        v.setCellText(row, 6, degreesOfFreedomCell(gAnalysis, e).text);
        // The total, its degrees of freedom and the growth follow from all rows.
        v.recomputeTotalRow();
        v.refreshStepMarks();
        v.shadeRow(row);
        // The row's type even where the type column leaves unused rows blank.
        v.setCellText(row, 2, ComponentUncertaintyType[e]);
    });
}

void storeUserDefinedRow(MainScreenView* v, const UserDefinedResult& r) {
    const int e = r.errorSource;
    const int row = e + 1;
    // Student's t at many degrees of freedom takes a while.
    const bool slowT = r.degreesOfFreedom > 250.0 && UserStudentsTApplies(r.degreesOfFreedom);
    if (slowT)
        ui().setHourglass(true);
    const StoredRowChange change = StoreUserResultRow(gAnalysis, e, r.stdUncertainty, r.degreesOfFreedom);
    if (slowT)
        ui().setHourglass(false);
    if (v) {
        v->setCellText(
            row, 3,
            rowUncertaintyText(ErrorSourceStdUncertainty[e], ErrorSourceStdUncertaintyFormat[e]));
        if (isFiniteDegreesOfFreedom(r.degreesOfFreedom))
            v->setCellText(row, 6, formatNumber(r.degreesOfFreedom, QStringLiteral("#,##0")));
        else
            v->setCellText(row, 6, ErrorSourceStdUncertainty[e] > 0.0 ? kInfinitySign : QString());
        if (change.limitsChanged)
            v->setCellText(row, 5,
                           rowUncertaintyText(ErrorSourceLimits[e], ErrorSourceLimitsFormat[e]));
        if (change.confidenceChanged)
            v->setCellText(row, 4,
                           formatNumber(ErrorSourceConfidence[e], ErrorSourceConfidenceFormat[e]));
    }
    computeTotalRow(gAnalysis, gSession, gSettings);
    AssignUncertaintyTypes(gAnalysis, gSession, 0, Screen::MainScreen);
    if (v) {
        v->setCellText(
            MainGrid::TotalRow, 3,
            formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
        v->setCellText(MainGrid::TotalRow, 2, ComponentUncertaintyType[12]);
    }
    if (!r.toMeasuringParameter)
        return;
    ui().setHourglass(true);
    const bool moved = TransferUserResultToMeasuringParameter(gAnalysis, gSession);
    ui().setHourglass(false);
    if (!v)
        return;
    v->setCellText(2, 5,
                   ErrorSourceLimits[1] < kInfiniteValue
                       ? rowUncertaintyText(ErrorSourceLimits[1], ErrorSourceLimitsFormat[1])
                       : QStringLiteral(" infinite"));
    const QString units =
        SUParameter.OffsetUnits.isEmpty() ? SUParameter.NominalUnits : SUParameter.OffsetUnits;
    v->showUnitHeadings(units);
    v->setCellText(2, 4, formatNumber(ErrorSourceConfidence[1], ErrorSourceConfidenceFormat[1]));
    v->setCellText(
        2, 3, rowUncertaintyText(ErrorSourceStdUncertainty[1], ErrorSourceStdUncertaintyFormat[1]));
    if (moved) {
        v->setTypeCellGreyed(12, true);
        v->setTypeCellGreyed(2, false);
    }
    v->setCellText(
        MainGrid::TotalRow, 3,
        formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
}

void acceptUserDefinedRow(MainScreenView* v, const UserDefinedResult& r) {
    storeUserDefinedRow(v, r);
    ErrorSourceDefined[r.errorSource] = true;
    if (r.toMeasuringParameter) {
        // The bias worksheet opened next takes the result as the measuring
        // parameter's bias uncertainty.
        CurrentParameterKind = QStringLiteral("MTE");
        TemplateUpdateInProgress = true;
        SuppressDataMessages = true;
        CurrentScreen = Screen::MainScreen;
        MTEParameter.DisplayUnitOption = 1;
        MTEParameter.BiasUncertainty = UserCombinedUncertainty;
        TemplateParameter.DisplayUnitOption = 1;
        TemplateParameter.BiasUncertainty = UserCombinedUncertainty;
        TemplateParameter.StdUncertaintyEntered = true;
        MTEParameter.StdUncertaintyEntered = true;
        runMTEBias(gAnalysis, gSession);
        ErrorFlag = false;
    } else if (v) {
        v->activateCell(3, r.errorSource + 1);
    }
    ProcessStepDone.resize(std::max<qsizetype>(ProcessStepDone.size(), 10));
    ProcessStepDone[9] = ErrorSourceStdUncertainty[11] > 0.0 ? -1 : 0;
}

void receiveUserDefined(MainScreenView& v, const UserDefinedResult& r) {
    // The analysis takes the row even while the screen loads.
    acceptUserDefinedRow(&v, r);
    receiveReport(v, FormCommand::UserDefined, [&] { userDefinedReported(v); });
}

void userDefinedCancelled(MainScreenView& v) {
    if (v.formLoading())
        return;
    FormControlCommand = FormCommand::UserDefined;
    v.setScreenCaption();
    UserResultTransfer[0] = false;
    v.setPainting(true);
    v.setScreenCaption();
}

void openAnalysisForUserWorksheet(MainScreenView& v) {
    if (v.formLoading())
        return;
    v.setScreenCaption();
    try {
        // The user-defined worksheet closed itself to have another analysis
        // opened; it comes back with whatever is open then.
        v.openAnalysisCommand();
        ui().processEvents();
        dispatchWorksheet(v, 12);
    } catch (const std::exception&) {
    }
    closingSteps(v, FormCommand::OpenAnalysisForUserWorksheet);
}

void receiveResolution(MainScreenView& v, const ResolutionResult& r) {
    receiveReport(v, r.errorSource, [&] { resolutionReported(v, r); });
}

void receiveResolutionCancel(MainScreenView& v) {
    if (v.formLoading())
        return;
    v.setScreenCaption();
    ErrorFlag = false;
    ui().setHourglass(false);
}

void receiveEnvironment(MainScreenView& v, const EnvironmentResult& r) {
    receiveReport(v, r.errorSource, [&] { environmentReported(v, r); });
}

void receiveBias(MainScreenView& v, const BiasResult& r) {
    WriteBiasRow(gAnalysis, r);
    receiveReport(v, r.errorSource, [&] { biasReported(v, r); });
}

void receiveBiasCancelled(MainScreenView& v, int errorSource) {
    FormControlCommand = errorSource;
    if (v.formLoading())
        return;
    v.setScreenCaption();
    v.activateCell(3, errorSource + 1);
}

void receiveParameterTemplate(MainScreenView& v, int parameter) {
    // The bias row as the template left the parameter; the row's values stay.
    const int bias = parameter;
    FormControlCommand = bias;
    if (!v.formLoading()) {
        v.setScreenCaption();
        if (ErrorFlag) {  // as a cancelled bias worksheet leaves it
            v.activateCell(3, bias + 1);
        } else {
            const ParameterRecord& par = parameter == 0 ? SUParameter : MTEParameter;
            BiasResult r;
            r.errorSource = bias;
            r.storedDegreesOfFreedom = BiasRowDegreesOfFreedom(par);
            r.nominalUnits = par.NominalUnits;
            r.offsetUnits = par.OffsetUnits;
            try {
                biasReported(v, r);
            } catch (const std::exception&) {
                // As for every report: the grid is repainted and the code restored.
            }
            closingSteps(v, bias);
        }
    }
    const int resolution =
        parameter == 0 ? FormCommand::SubjectResolution : FormCommand::MeasuringResolution;
    FormControlCommand = resolution;
    if (v.formLoading())
        return;
    v.setScreenCaption();
    if (ErrorFlag) {
        ErrorFlag = false;
        ui().setHourglass(false);
        return;
    }
    try {
        // The template changed the parameter, not the row's resolution.
        resolutionReported(v, {resolution, ErrorSourceLimits[resolution],
                               ErrorSourceConfidence[resolution],
                               ErrorSourceStdUncertainty[resolution]});
    } catch (const std::exception&) {
        // As above.
    }
    closingSteps(v, resolution);
}

void dispatchWorksheet(MainScreenView& v, int row) {
    ErrorFlag = false;
    if (row < 1 || row > 12) {
        v.setPainting(true);
        return;
    }
    const int e = row - 1;
    const auto afterModal = [&] {
        CurrentScreen = Screen::MainScreen;
        v.shadeRow(row);
        v.setPainting(true);
        v.activateCell(3, row);
    };
    switch (row) {
        case 1:
        case 2:
            FormControlCommand = row == 1 ? FormCommand::SubjectBias : FormCommand::MeasuringBias;
            CurrentParameterKind = row == 1 ? QStringLiteral("SU") : QStringLiteral("MTE");
            TemplateUpdateInProgress = true;
            SuppressDataMessages = true;
            CurrentScreen = Screen::MainScreen;
            v.showWorksheet(row);
            v.setPainting(true);
            return;
        case 3:
        case 4: {
            const bool notUsed =
                MeasurementConfiguration == (row == 3 ? QLatin1String("MTE") : QLatin1String("SU"));
            if (!notUsed && frontWorksheet(Screen::DataEntryTemplate)) {
                // Open already: brought forward, its context left alone.
                v.showWorksheet(row);
            } else if (!notUsed) {
                CurrentErrorSource = static_cast<qint16>(e);
                CurrentParameterKind = row == 3 ? QStringLiteral("SU") : QStringLiteral("MTE");
                DataEntryParameter = row == 3 ? 2 : 1;
                FormControlCommand = e;
                v.showWorksheet(row);
            }
            v.setPainting(true);
            return;
        }
        case 5:
        case 6:
            WorksheetParameterRole = row == 5 ? QStringLiteral("SU") : QStringLiteral("MTE");
            CurrentErrorSource = static_cast<qint16>(e);
            FormControlCommand = e;
            CurrentScreen = Screen::MainScreen;
            v.showWorksheet(row);
            afterModal();
            return;
        case 7:
            CurrentErrorSource = static_cast<qint16>(e);
            v.showWorksheet(row);
            v.setPainting(true);
            return;
        case 8:
        case 9:
            CurrentErrorSource = static_cast<qint16>(e);
            CurrentModule = 12;
            (row == 8 ? SamplingWorksheetUpdated : ComputationWorksheetUpdated) = false;
            WorksheetParameterRole = QStringLiteral("MTE");
            // ModuleName(12) holds the digital sampling description: left alone.
            v.showWorksheet(row);
            v.setPainting(true);
            return;
        case 10:
            // The row is the receiver's to write, when a result comes.
            CurrentErrorSource = static_cast<qint16>(e);
            FormControlCommand = e;
            v.showWorksheet(row);
            afterModal();
            return;
        case 11:
            CurrentErrorSource = static_cast<qint16>(e);
            v.showWorksheet(row);
            v.setPainting(true);
            return;
        default:  // 12
            CurrentErrorSource = static_cast<qint16>(e);
            FormControlCommand = e;
            v.showWorksheet(row);
            v.setPainting(true);
            return;
    }
}

bool warnDoubleClick(int col) {
    if (col != 0 && col != 1)
        return false;
    MsgBox(
        QStringLiteral("Double-clicking a button on the Error Source Table to access a screen or "
                       "worksheet may cause that screen or worksheet to behave erratically."),
        MsgButtons::OK, MsgIcon::Exclamation, kDoubleClickTitle);
    ui().setHourglass(false);
    return true;
}

GridKeyEffect gridKey(int key, int col, int row) {
    GridKeyEffect e;
    const bool digit = (key >= '0' && key <= '9') || (key >= 96 && key <= 105);
    if (key == kKeyEnter) {
        if (col == 1 || col == 7)
            e.pressButton = true;
        else if (col >= 3 && col <= 5)
            UserEdited = true;
    } else if (digit || key == kKeyDelete || key == kKeyBackspace) {
        if (col >= 3 && col <= 5) {
            UserEdited = true;
            if (row >= 1 && row <= 12 && col != 4) {
                RowErrorLimitsEntered[row - 1] = col == 5;
                RowStdUncertaintyEntered[row - 1] = col == 3;
            }
        }
    } else if ((key == kKeyTab || key == kKeyRight) && col == 1) {
        e.moveCol = 2;
        e.moveRow = row;
    } else if (key == kKeyLeft && col == 3) {
        e.moveCol = 2;
        e.moveRow = row;
    } else if (key == kKeyRight && col == 7 && row >= 1 && row <= 11) {
        e.moveCol = 2;
        e.moveRow = row + 1;
    }
    return e;
}

void commitGridCell(MainScreenView& v, int col, int row) {
    switch (col) {
        case 5:
            TemplateParameter.PrecisionColumn = QStringLiteral("Limits");
            v.ConfidenceDerived = false;
            CommitErrorLimitsCell(v, row);
            break;
        case 4:
            TemplateParameter.PrecisionColumn = QStringLiteral("Confidence");
            CommitConfidenceCell(v, row);
            break;
        case 3:
            TemplateParameter.PrecisionColumn = QStringLiteral("Sigma");
            v.ConfidenceDerived = false;
            CommitStdUncertaintyCell(v, row);
            break;
        default:
            break;
    }
}
