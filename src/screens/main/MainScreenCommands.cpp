#include "screens/main/MainScreenCommands.h"

#include <exception>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/MathLibrary.h"
#include "core/ParameterBias.h"
#include "core/Smpc.h"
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

// Both bias rows.
void biasReported(MainScreenView& v, int code) {
    const int row = code + 1;
    const int i = code;
    v.setPainting(false);
    TemplateUpdateInProgress = false;
    ParameterRecord& par = code == FormCommand::SubjectBias ? SUParameter : MTEParameter;
    if (code == FormCommand::SubjectBias) {
        SuppressDataMessages = true;
        const QString units =
            SUParameter.OffsetUnits.isEmpty() ? SUParameter.NominalUnits : SUParameter.OffsetUnits;
        v.showUnitHeadings(units);
        setAllUnits(units);
        ErrorSourceDefined[0] = true;
        v.showParameterName();
    } else {
        SuppressDataMessages = false;
        if (SUParameter.OffsetUnits.isEmpty())
            SUParameter.OffsetUnits = MTEParameter.OffsetUnits;
        v.showUnitHeadings(SUParameter.OffsetUnits);
        setAllUnits(SUParameter.OffsetUnits);
    }
    ErrorSourceDegFreedom[i] = par.BiasDataMode ? par.SampleSize : 0.0;
    v.refreshBiasRows();
    computeTotalRow(gAnalysis, gSession, gSettings);
    CurrentScreen = Screen::MainScreen;
    refreshKeepingKind(v);
    ErrorSourceDefined[i] = ErrorSourceStdUncertainty[i] > 0.0;
    v.fillTypeColumn();
    if (code == FormCommand::SubjectBias)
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

// Rows 5 and 6: the resolution worksheet gives the limits and confidence.
void resolutionReported(MainScreenView& v, int e) {
    const int row = e + 1;
    v.setPainting(false);
    ErrorSourceDefined[e] = true;
    // The confidence the worksheet wrote, not the cell, which still shows the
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

void environmentReported(MainScreenView& v) {
    constexpr int e = FormCommand::Environment, row = e + 1;
    v.setPainting(false);
    const double u = ErrorSourceStdUncertainty[e] = EnvTotalVariance;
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

// false when the worksheet was cancelled and the case ends without the
// closing steps.
bool userDefinedReported(MainScreenView& v, int remembered) {
    if (ErrorFlag) {
        FormControlCommand = remembered;
        UserResultTransfer[0] = false;
        v.setPainting(true);
        v.setScreenCaption();
        return false;
    }
    v.setPainting(false);
    v.refreshIncludeColumn();
    CurrentScreen = Screen::MainScreen;
    KeepConfigurationColours = true;
    refreshKeepingKind(v);
    KeepConfigurationColours = false;
    v.Snapshot = TakeErrorSourceSnapshot();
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
    return true;
}

void reliabilityModelChanged(MainScreenView& v) {
    v.setPainting(false);
    const bool su = CurrentParameterKind == QLatin1String("SU");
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

// Runs a case; true when the closing steps follow.
bool runCase(MainScreenView& v, int code, int remembered) {
    using namespace FormCommand;
    switch (code) {
        case SubjectBias:
        case MeasuringBias:
            if (ErrorFlag) {  // cancelled: the opener still sees ErrorFlag
                v.setScreenCaption();
                v.activateCell(3, code + 1);
                return false;
            }
            biasReported(v, code);
            return true;
        case SubjectResolution:
        case MeasuringResolution:
            if (ErrorFlag) {
                ErrorFlag = false;
                ui().setHourglass(false);
                return false;
            }
            resolutionReported(v, code);
            return true;
        case OperatorBias:
        case DigitalSampling:
        case Computation:
        case StressResponse:
            // These worksheets write their own row; the total, its degrees of
            // freedom and the growth follow from all rows.
            v.recomputeTotalRow();
            v.refreshStepMarks();
            v.shadeRow(code + 1);
            return true;
        case Environment:
            environmentReported(v);
            return true;
        case UserDefined:
            return userDefinedReported(v, remembered);
        case ReliabilityModel:
            if (ErrorFlag) {
                ErrorFlag = false;
                return false;
            }
            reliabilityModelChanged(v);
            return true;
        case DisplayPrecision:
            v.setPainting(false);
            UserEdited = true;
            v.growthChanged();
            return true;
        case NotesEdited:
            v.refreshStepMarks();
            v.NotesGrowthSigma = ControlNumber(v.growthSigmaText());
            return true;
        case ReportOptionsClosed:
            v.refreshStepMarks();
            v.ReportGrowthSigmaAtClose = ControlNumber(v.growthSigmaText());
            return true;
        case OpenAnalysisForUserWorksheet:
            // The user-defined worksheet closed itself to have another
            // analysis opened; it comes back with whatever is open then.
            v.openAnalysisCommand();
            ui().processEvents();
            dispatchWorksheet(v, 12);
            return true;
        default:
            return true;
    }
}

}  // namespace

void receiveFormCommand(MainScreenView& v) {
    if (v.formLoading())
        return;
    const int remembered = FormControlCommand;
    v.setScreenCaption();
    bool closing = true;
    try {
        closing = runCase(v, remembered, remembered);
    } catch (const std::exception&) {
        // A failing step leaves the rest of the row as it was; the grid is
        // repainted and the code restored all the same.
    }
    if (closing)
        closingSteps(v, remembered);
}

void receiveRandomSource(MainScreenView& v, const RandomSourceResult& r) {
    if (v.formLoading())
        return;
    FormControlCommand = r.errorSource;
    v.setScreenCaption();
    try {
        sampleReported(v, r);
    } catch (const std::exception&) {
        // As for every report: the grid is repainted and the code restored.
    }
    closingSteps(v, r.errorSource);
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
        case 10: {
            CurrentErrorSource = static_cast<qint16>(e);
            FormControlCommand = e;
            // The row's values as shown go with it; a cell without a number
            // ("infinite") keeps its stored value.
            const auto take = [&](int col, double& into) {
                if (const auto n = shownNumber(v.cellText(row, col)))
                    into = *n;
            };
            take(5, ErrorSourceLimits[e]);
            ErrorSourceUnits[e] = SUParameter.OffsetUnits.isEmpty() ? MTEParameter.OffsetUnits
                                                                    : SUParameter.OffsetUnits;
            take(4, ErrorSourceConfidence[e]);
            take(3, ErrorSourceStdUncertainty[e]);
            v.showWorksheet(row);
            afterModal();
            return;
        }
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
