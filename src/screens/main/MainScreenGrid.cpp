// The main screen's error-source table in its place, and the full refresh
// of the screen.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtGlobal>
#include <stdexcept>

#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "core/UncertaintyTypes.h"
#include "document/MainTableComputations.h"
#include "document/TotalRowCells.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "ui/ComputationFlags.h"
#include "ui/ExitProgram.h"

namespace {

// The computed mean and its deviation as the total row's SMPC captions left them.
void showSmpcMean(const TotalRowCells& t, SubjectParameterPanel& info) {
    // When no captions were written there is no new mean to show, and the panel keeps the one it
    // has.
    if (t.smpcCaptionsWritten)
        info.showMean(t.computedMeanText, t.computedMeanDeviationText);
}

// Runs one step of the refresh; a step that throws is recorded and the
// refresh goes on with the next one.
template <class F>
void refreshStep(QStringList& failures, const char* name, F&& step) {
    // Only exceptions derived from std::exception are held back; others leave the refresh.
    // Whatever the step had done before it threw stays done. The failure is listed as the step's
    // name and the message, for example "bias rows: " and the text.
    try {
        step();
    } catch (const std::exception& e) {
        failures << QString::fromLatin1(name) + QStringLiteral(": ") +
                        QString::fromLocal8Bit(e.what());
        qWarning("Main screen refresh, %s: %s", name, e.what());
    }
}

}  // namespace

void Velmoran::buildTable() {
    // The table reaches the screen through these callbacks. Each one reads the flag or panel when
    // it is called, so the table gets the current value and not the one from the time it was
    // built.
    ErrorSourceTableScreen around;
    around.loading = [this] { return FormLoading; };
    around.updating = [this] { return ControlsUpdating; };
    around.growthSigma = [this] { return growth_->sigmaText(); };
    around.computedMean = [this] { return info_->meanText(); };
    table_ = new ErrorSourceTable(groups(), services_, ControlsPanel, this, std::move(around));
    // SS is the table's own grid under a shorter name, so code that uses SS must run after this
    // point.
    SS = table_->grid();
    using T = ErrorSourceTable;
    connect(table_, &T::captionRequested, this,
            [this] { SetScreenCaption(analysis_, session_, this, QStringLiteral("Main Screen")); });
    // The table has two ways to ask for an update: this one redraws the whole screen, while
    // totalRowChanged below runs the shorter RecomputeTotalRow.
    connect(table_, &T::refreshRequested, this, &Velmoran::RefreshErrorSourceTable);
    connect(table_, &T::parameterNameChanged, this, [this] {
        info_->showNames(analysis_.records.SUParameter.ParameterName + QLatin1Char(' '),
                         analysis_.records.SUParameter.Qualifier1 + QLatin1Char(' '),
                         analysis_.records.SUParameter.Qualifier2 + QLatin1Char(' '));
    });
    connect(table_, &T::reliabilityChanged, this, [this] { growth_->showReliabilityBoxes(); });
    connect(table_, &T::stepsChanged, this, &Velmoran::RefreshStepCheckMarks);
    connect(table_, &T::growthInputsChanged, this, [this] { growth_->TimeBox_Change(); });
    connect(table_, &T::totalRowChanged, this, &Velmoran::RecomputeTotalRow);
    connect(table_, &T::openAnalysisRequested, this, [this] { mnu_File_Action_Click(2); });
    connect(table_, &T::userLabelChanged, this,
            [this](const QString& label) { pnl_Process_Step[9]->setText(label); });
}


void Velmoran::RefreshErrorSourceTable() {
    // The list then holds just the failures of the latest refresh.
    refreshFailures_.clear();
    refreshStep(refreshFailures_, "caption", [&] {
        SetScreenCaption(analysis_, session_, this, QStringLiteral("Main Screen"));
        // The flag stays up through all the steps and is lowered at the end. Since refreshStep
        // holds back standard exceptions, a failing step does not keep the refresh from reaching
        // that line.
        session_.ScreenUpdating = true;
        growth_->showTime();
    });
    // With KeepConfigurationColours set, the enabled states of the first two process steps are
    // left alone along with the colours.
    if (!session_.KeepConfigurationColours)
        refreshStep(refreshFailures_, "configuration colours", [&] {
            const QString& config = analysis_.mainTable.MeasurementConfiguration;
            const bool mte = config == QLatin1String("MTE");
            const bool su = config == QLatin1String("SU");
            // Configuration MTE disables step 0 and configuration SU disables step 1. Any other
            // configuration leaves both enabled.
            pnl_Process_Step[0]->setEnabled(!mte);
            pnl_Process_Check[0]->setEnabled(!mte);
            pnl_Process_Step[1]->setEnabled(!su);
            pnl_Process_Check[1]->setEnabled(!su);
            table_->applyConfigurationColours();
        });

    refreshStep(refreshFailures_, "parameter bias", [&] {
        session_.ToleranceRecomputeNeeded = true;
        // The template parameter serves as working space for both sides below, so its own
        // distribution is kept here and put back at the end of the step.
        const QString distribution = session_.TemplateParameter.Distribution;
        // While a template update is in progress the template holds data that loading the two
        // parameters would disturb, so both bias computations are skipped.
        if (!session_.TemplateUpdateInProgress) {
            session_.TemplateParameter.Distribution = analysis_.records.SUParameter.Distribution;
            if (!session_.SUParameterUndefined) {
                LoadSUParameter(analysis_, session_);
                PutTemplateParameter(analysis_, session_);
                flaggedParameterBias(analysis_, session_, ParameterSide::Subject);
            }
            // The index moves to 1 for the measuring side even when the subject side was skipped
            // as undefined.
            session_.ActiveParameterIndex = 1;
            session_.TemplateParameter.Distribution = analysis_.records.MTEParameter.Distribution;
            LoadMTEParameter(analysis_, session_);
            PutTemplateParameter(analysis_, session_);
            flaggedParameterBias(analysis_, session_, ParameterSide::Measuring);
        }
        session_.TemplateParameter.Distribution = distribution;
    });
    refreshStep(refreshFailures_, "subject parameter", [&] { info_->showSubjectParameter(); });
    for (ParameterRecord* p : {&analysis_.records.MTEParameter, &analysis_.records.SUParameter,
                               &session_.TemplateParameter}) {
        // A factor of 0 would wipe out a tolerance multiplied by it, so it becomes 1, which leaves
        // the value unchanged.
        if (p->ToleranceUnitFactor == 0.0)
            p->ToleranceUnitFactor = 1.0;
    }
    info_->setDeviationCaption(settings_.BoldFontsOption ? QStringLiteral("Mean Dev. from Nominal")
                                                  : QStringLiteral("Mean Deviation from Nominal"));
    // The formats are rebuilt before the cells are written, because the source rows below are
    // shown with them.
    refreshStep(refreshFailures_, "formats", [&] { formatRowsFromDigits(analysis_.mainTable); });
    refreshStep(refreshFailures_, "results panel", [&] {
        info_->setDeviationUnits(analysis_.mainTable.DeviationUnits != QLatin1String("Nominal")
                                     ? analysis_.records.SUParameter.OffsetUnits
                                     : analysis_.records.SUParameter.NominalUnits);
        session_.UserEdited = true;
        // The guard marks the change of the sample source as made by code and not by the user.
        ControlsUpdating = true;
        const int source = analysis_.mainTable.MeanOption[0];
        info_->checkSampleSource(source);
        ControlsUpdating = false;
    });
    refreshStep(refreshFailures_, "bias rows", [&] { table_->RefreshBiasRows(); });

    refreshStep(refreshFailures_, "total confidence", [&] {
        // A confidence of 0 means that none has been set. It becomes 95 and is shown as 95.00.
        // This has to happen before the combined uncertainty is computed further down.
        if (analysis_.mainTable.TotalConfidence == 0.0) {
            analysis_.mainTable.TotalConfidence = 95.0;
            analysis_.mainTable.TotalConfidenceFormat = QStringLiteral("##0.00");
        }
        table_->setCellText(MainGrid::TotalRow, MainGrid::ConfidenceColumn,
                            formatNumber(analysis_.mainTable.TotalConfidence,
                                         analysis_.mainTable.TotalConfidenceFormat));
        growth_->showConfidence();
    });
    const QString units = mainHeadingUnits(analysis_);
    // Header items count from 0 and the MainGrid columns from 1, so item 2 is the heading of
    // column 3 and item 4 that of column 5.
    SS->horizontalHeaderItem(2)->setText(stdUncertaintyHeading(units));
    SS->horizontalHeaderItem(4)->setText(errorLimitsHeading(units));
    refreshStep(refreshFailures_, "source rows", [&] {
        // Rows 1 and 2 were filled by RefreshBiasRows, so this loop starts at row 3, which is
        // stored in rows[2].
        for (int r = 3; r <= 12; ++r) {
            const int i = r - 1;
            table_->setCellText(
                r, MainGrid::StdUncertaintyColumn,
                rowUncertaintyCell(analysis_.mainTable.rows[i]));
            // A negative confidence stands for one not given: -1 is shown as 95 in the row's
            // format, while the stored value stays -1.
            const double c = analysis_.mainTable.rows[i].ErrorSourceConfidence < 0.0
                                 ? 95.0
                                 : analysis_.mainTable.rows[i].ErrorSourceConfidence;
            table_->setCellText(
                r, MainGrid::ConfidenceColumn,
                formatNumber(c, analysis_.mainTable.rows[i].ErrorSourceConfidenceFormat));
            table_->setCellText(
                r, MainGrid::LimitsColumn,
                rowLimitsCell(analysis_.mainTable.rows[i]));
        }
    });
    // The one computation of the total in the refresh: what follows shows
    // what it returned.
    bool totalComputed = false;
    refreshStep(refreshFailures_, "combined uncertainty", [&] {
        combineTotal(groups(), *table_);
        // This is reached only when combineTotal returns. If it throws, the flag stays false and
        // the total row is told that there is no fresh result.
        totalComputed = true;
    });
    refreshStep(refreshFailures_, "total row", [&] {
        table_->showTotalRowCells(totalComputed);
        showSmpcMean(table_->ShownTotal, *info_);
    });
    refreshStep(refreshFailures_, "results values", [&] { RefreshResultsPanel(); });
    refreshStep(refreshFailures_, "degrees of freedom", [&] { table_->FillDegreesOfFreedomColumn(); });
    refreshStep(refreshFailures_, "types", [&] {
        // The types must be assigned before the column is filled from them.
        AssignUncertaintyTypes(analysis_, session_, 10, Screen::MainScreen);
        table_->FillTypeColumn();
    });
    refreshStep(refreshFailures_, "growth panel", [&] {
        ControlsUpdating = true;
        growth_->showReference();
        ControlsUpdating = false;
        session_.UserEdited = true;
        // The entry is 1 with the estimated value and 0 without it, the same numbers that
        // mnu_Uncertainty_Options_Click stores.
        analysis_.mainTable.MeanOption[1] = analysis_.mainTable.UseEstimatedValue ? 1 : 0;
        growth_->TimeBox_Change();
    });
    const QString label = analysis_.root.UserWorksheetLabels[1];
    // Without a user label the button of row 12 falls back to its design caption, while the
    // process step takes the label even when it is empty.
    table_->rowButton(12)->setText(label.isEmpty() ? designButtonCaption(12) : label);
    pnl_Process_Step[9]->setText(label);
    refreshStep(refreshFailures_, "shading", [&] {
        // The sigma is read after the growth panel step, so reports get the value that the panel
        // now shows.
        ReportGrowthSigma = ControlNumber(growth_->sigmaText());
        table_->ShadeAllErrorSourceRows();
    });
    const QString caption = totalRowCaption(analysis_);
    SS->item(MainGrid::TotalRow - 1, 0)->setText(caption);
    growth_->setTotalCaption(caption);
    session_.ScreenUpdating = false;
    // The suppression lasts for one refresh, so code that wants the next one quiet has to set it
    // again.
    session_.SuppressDataMessages = false;
}


// This is the short path for a change that affects the total but not the source cells. The steps
// run without refreshStep, so an exception from combineTotal ends the method, and passing true to
// showTotalRowCells is therefore right whenever that line is reached.
void Velmoran::RecomputeTotalRow() {
    combineTotal(groups(), *table_);
    table_->showTotalRowCells(true);
    showSmpcMean(table_->ShownTotal, *info_);
    RefreshResultsPanel();
    table_->FillDegreesOfFreedomColumn();
    AssignUncertaintyTypes(analysis_, session_, 10, Screen::MainScreen);
    table_->FillTypeColumn();
    session_.UserEdited = true;
    // The growth is worked out last, after the new total is in place.
    growth_->TimeBox_Change();
}








