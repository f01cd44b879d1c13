/*
 * Loads a subject or measuring parameter into the worksheet's controls and works out its bias
 * uncertainty, at the opening and again on each later request. Data runs from the boxes and panels
 * into the working copy `p_.copies.templateParameter`, from there into the stored record in
 * `p_.records`, through the bias service, and back to the boxes, the caption and the plot. The
 * constructor builds the window before `formLoad` fills it, and `formLoad` ends with a first
 * recompute. `RecomputeBiasUncertainty` guards against re-entry and catches failures, while
 * `runRecompute` does the steps. The steps report trouble through the shared `p_.errorFlag`, so it
 * is cleared before a computation and read straight after it.
 */
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

#include <QScrollBar>
#include "document/MainTableComputations.h"
#include "worksheets/bias/BiasPlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/DistributionLimits.h"
#include "core/NotesText.h"
#include "core/ParameterBias.h"
#include "core/Statistics.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/DistributionCurves.h"
#include "reports/PlotRange.h"
#include "ui/ComputationFlags.h"
#include "ui/ContextHelp.h"
#include "ui/DialogSetUp.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/WindowHelpers.h"

namespace {

// The probe lives in a function-local static and is handed out by reference, so the setter and the
// recompute work on the same object. It starts out empty and has to be tested before it is called.
std::function<void()>& recomputeProbe() {
    static std::function<void()> probe;
    return probe;
}

}  // namespace

// One probe serves all worksheets of the process and stays until it is replaced. Passing an empty
// function turns it off.
void ToleranceOffsetWorksheet::setRecomputeProbe(std::function<void()> probe) {
    recomputeProbe() = std::move(probe);
}

namespace {

// The help page of each frame, the one its info button opens: F1 inside the
// frame opens it too.
struct FrameHelpPage {
    // The object name of the frame, which has to match the name given to the widget exactly, since
    // it is looked up by that text.
    const char* frame;
    int page;
};
// A name that matches no widget is passed over silently when the pages are assigned, so a renamed
// frame loses its help page without an error.
constexpr FrameHelpPage kFrameHelpPages[] = {
    {"pnl_Summary", 160},       {"tab_Details", 161},         {"Panel3D7", 803},
    {"Panel3D8", 805},          {"pnl_SpecCombination", 804}, {"pnl_ToleranceData", 163},
    {"pnl_BiasOffset", 675},    {"pnl_StandardData", 164},    {"pnl(19)", 166},
    {"pnl_BiasUncer", 167}};

}  // namespace

// The order matters here. The analysis is kept in the initializer list, before anything below can
// change it. The frames and panels exist only after `buildWindow`, and both the help page lookup
// and `formLoad` depend on them.
ToleranceOffsetWorksheet::ToleranceOffsetWorksheet(const ToleranceOffsetWorksheetParts& parts,
                                                   const Services& services, ParameterSide side,
                                                   QWidget* parent)
    : QMainWindow(parent),
      p_(parts),
      services_(services),
      analysisAtOpening_(KeepAnalysisAtOpening(parts)) {
    setHelpPage(this, 157);
    setObjectName(QStringLiteral("ToleranceOffsetWorksheet"));
    // Closing the window hides it and leaves the object alive, so its lifetime stays with whoever
    // owns it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow();
    for (const FrameHelpPage& p : kFrameHelpPages)
        if (auto* frame = findChild<QWidget*>(QString::fromLatin1(p.frame)))
            setHelpPage(frame, p.page);
    formLoad(side);
}

// This runs while the members still exist. Qt deletes the child widgets later, in the base class
// destructor, when the members of this class are already gone.
ToleranceOffsetWorksheet::~ToleranceOffsetWorksheet() {
    DetachControlsBeforeDestruction(this);
}

// The summary panel pointer is null until the window is built, and until then there is no nominal
// value to give.
std::optional<QString> ToleranceOffsetWorksheet::shownNominal() const {
    return summary_ ? summary_->shownNominal() : std::nullopt;
}

// ---- opening ----

void ToleranceOffsetWorksheet::formLoad(ParameterSide side) {
    ui().setHourglass(true);
    // `opening_` lets the first recompute through even if the worksheet is marked busy, and
    // `plotPending` makes the first recompute that reaches its end draw the plot.
    editing_.fillingControls = opening_ = state_.plotPending = true;
    state_.kind = parameterSideKind(side);
    // The caller's screen has to be noted now, because the recompute at the end of the opening
    // makes this worksheet the current screen.
    state_.callerScreen = p_.currentScreen;
    p_.plotDataChanged = false;
    summary_->fillItemGrid();
    if (p_.userResultTransfer[0])
        mnu_Cancel->setEnabled(false);
    // This fills the working copy and the worksheet state from which everything below is set, so
    // no control that depends on the parameter may be filled before it.
    LoadWorksheetParameter(p_, state_);
    ParameterRecord& t = p_.copies.templateParameter;
    // Only the option shown is held within 0 to 2: a stored 5 checks option 2 and a stored -1
    // checks option 0, while `state_.specCombination` keeps its value.
    limits_->checkCombination(std::clamp(state_.specCombination, 0, 2));
    // The flags are kept in two slots, so index 0 takes the first and any other index takes the
    // second.
    bias_->setIncludeChecked(p_.copies.includeBias[state_.parameterIndex != 0 ? 1 : 0]);
    const bool two = t.ToleranceCategory == QLatin1String("Two-Sided");
    limits_->setTolDisplayCaptions(two);
    p_.templateUpdateInProgress = p_.parameterSpecChanged = true;
    p_.userEdited = false;
    summary_->loadUnits();
    const QString nominal =
        ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits);
    summary_->setNominalText(nominal);
    p_.nominalDecimals = ControlDecimalPlaces(nominal);
    // The tail texts are optional. Where none is given, the box keeps what it already shows.
    const OpeningTailTexts tails = SettleOpeningTails(t);
    txt_PctInTol->setText(tails.pctInTolerance);
    if (tails.lowerTail)
        limits_->setText(LimitBox::LowerTail, *tails.lowerTail);
    if (tails.upperTail)
        limits_->setText(LimitBox::UpperTail, *tails.upperTail);
    state_.lastPctInTail = t.PctInTail;
    // The tolerance-unit factor of the shown units.
    {
        // The indices are handed over as local copies, so the selection in the unit boxes is not
        // affected by the check.
        int ni = summary_->nominalUnitsIndex(), ti = summary_->toleranceUnitsIndex();
        CheckRelativeUnits(p_.errorFlag, p_.unitsDatabasePath, summary_->nominalUnitsText(),
                           summary_->toleranceUnitsText(), ni, ti, t.NominalValue,
                           p_.records.MeasurementArea, t.ToleranceUnitFactor);
        ComputeToleranceDigits(t, p_.records.MeasurementArea);
    }
    t.TwoSided = t.SingleSidedUpper = t.SingleSidedLower = false;
    opt_SpecOption[0]->setChecked(true);
    // `BiasDataOption` is tested first and wins over `BiasDataMode` when both are set. The same
    // precedence decides the titles and labels further down.
    if (t.BiasDataOption)
        opt_SpecOption[2]->setChecked(true);
    else if (t.BiasDataMode)
        opt_SpecOption[1]->setChecked(true);
    // With bias data the parameter is treated as two-sided whatever its category says. Otherwise
    // the flags follow the category text: "SingleSidedLower" sets `SingleSidedLower` alone, and a
    // text that matches none of the three names leaves all of them false.
    if (t.BiasDataMode || t.BiasDataOption) {
        t.TwoSided = true;
    } else {
        t.TwoSided = t.ToleranceCategory == QLatin1String("Two-Sided");
        t.SingleSidedUpper = t.ToleranceCategory == QLatin1String("SingleSidedUpper");
        t.SingleSidedLower = t.ToleranceCategory == QLatin1String("SingleSidedLower");
    }
    // The combination is locked first and released again in the plain specification case, so both
    // bias data cases leave it locked.
    limits_->setCombinationEnabled(false);
    if (t.BiasDataOption) {
        standard_->setTitle(QStringLiteral("  Containment Limit Data"));
        Lbl_PctInTol->setText(QStringLiteral("Percent Containment at Time of Measurement"));
        standard_->checkCategory(1);
    } else if (t.BiasDataMode) {
        standard_->setTitle(QStringLiteral("  Reference Standard Data"));
        Lbl_PctInTol->setText(QStringLiteral("Confidence Level at Time of Measurement"));
    } else {
        limits_->setCombinationEnabled(true);
        limits_->setCombinationButtonEnabled(state_.specCombination == kEnteredCombination);
        standard_->setTitle(QStringLiteral("  Reference Standard Data"));
    }
    standard_->setFactorCaptions(QStringLiteral("Coverage Factor"), QStringLiteral("% Confidence"));
    setWindowTitle(p_.analysisFileName);
    showSpecification();
    // Which of k and p governs is settled once the boxes show the stored
    // values, so that a derived value is worked out from them.
    if (t.BiasDataMode || t.BiasDataOption) {
        standard_->syncCoverageAndConfidence();
        if (t.CoverageFactorEntered)
            standard_->initConfidenceFromCoverage();
    }
    // What counts as accepted is recorded after the coverage factor and the confidence have been
    // brought into line, so it includes a confidence derived just above.
    RememberAcceptedPercentages(state_, t);
    state_.lastPctInToleranceFormat = t.PctInToleranceFormat;
    initialDisplayUnits_ = display_->checkedIndex() == 0;
    initialSymmetry_ = limits_->symmetric();
    initialParameterName_ = summary_->paraCell(1);

    // The bar's position is set without drawing.
    plot_->setZoomPosition(300);
    p_.errorFlag = false;
    RecomputeBiasUncertainty();
    const QString notes = state_.isSubject() ? p_.subjectNotes : p_.measuringNotes;
    if (IsRichTextNotEmpty(notes))
        mnu_Notes->setText(QStringLiteral("* &Notes *"));
    // The backups and the snapshot are taken after the recompute, so they hold the values the
    // opening itself worked out and not the raw ones that were loaded.
    SaveRecordBackups(p_, state_.side());
    snapshot_ = SaveStateAtLoad(p_, state_);
    // Waiting events are delivered while the filling flag is still set, so handlers that they
    // trigger can still tell that the controls are being filled by the program.
    ui().processEvents();
    ui().setHourglass(false);
    editing_.fillingControls = false;
    opening_ = false;
    EnableBiasReferenceMenu();
    loadedItemIndex_ = p_.copies.templateItem.ItemIndex;
    loadedParameterIndex_ = p_.copies.templateParameter.ParameterIndex;
    entriesAfterOpening_ = KeepEntriesState(p_);
    // The window as designed for 1024 by 768, fitted to the screen and never past it.
    resize(sizeWithinScreen(this, {static_cast<int>(1024 * std::max(p_.screenScaleX, 0.5)),
                                   static_cast<int>(740 * std::max(p_.screenScaleY, 0.5))}));
}

void ToleranceOffsetWorksheet::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Its frame is known now: the window comes wholly onto the screen.
    keepWindowOnScreen(this);
}

// ---- the central recompute ----

void ToleranceOffsetWorksheet::RecomputeBiasUncertainty() {
    // The recompute processes events while it runs, so a handler can call it again from inside.
    // Such a nested call returns at once. The opening is let through, because its recompute has to
    // run in any case.
    if (editing_.busy && !opening_)
        return;
    // The earlier state is put back at the end instead of plain false, so a caller that had marked
    // the worksheet busy finds it still busy.
    const bool wasBusy = editing_.busy;
    editing_.busy = true;
    ui().setHourglass(true);
    p_.currentScreen = Screen::ToleranceOffsetWorksheet;
    p_.errorFlag = false;
    // This is read before the run, so that the handler below knows which mode the run started in
    // even if the run changed the working copy before it failed.
    const bool biasData = p_.copies.templateParameter.BiasDataMode;
    try {
        runRecompute();
    } catch (const std::exception& e) {
        // A failure ends here with a message, the error flag set and an empty plot. Callers learn
        // of it through `p_.errorFlag` and not through an exception.
        MsgBox(QString::fromUtf8(e.what()) +
                   QStringLiteral("\r\n\r\nThe combination of input values has resulted in an "
                                  "execution error.  Please check inputs for validity."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Improper Input"));
        p_.errorFlag = true;
        ui().processEvents();
        plot_->clearPlot();
        if (biasData)
            endRecompute(true, false);
    }
    ui().setHourglass(false);
    editing_.busy = wasBusy;
}

// A worksheet without a parameter side clears the flags and reports no failure. The recompute
// ignores the returned value and looks at `p_.errorFlag` instead.
bool ToleranceOffsetWorksheet::computeBias() {
    if (const std::optional<ParameterSide> side = parameterSideOf(state_.kind))
        return services_.bias.computeParameterBias(*side);
    p_.recomputeNeeded = false;
    p_.errorFlag = false;
    return false;
}

// Undoes the two-sided treatment of bias data and does nothing in the plain case. It relies on
// `sidedness_` having been filled earlier in the same run, and `restoreLimits` relies likewise on
// the saved limits. An exit before the limits are saved has to pass false, or the limits of an
// earlier run would come back. If all three flags are false, the category text stays as it is.
void ToleranceOffsetWorksheet::endRecompute(bool withBiasData, bool restoreLimits) {
    if (!withBiasData)
        return;
    ParameterRecord& t = p_.copies.templateParameter;
    t.TwoSided = sidedness_[0];
    t.SingleSidedUpper = sidedness_[1];
    t.SingleSidedLower = sidedness_[2];
    // The store's copy was written two-sided; the category follows the flags
    // that are the user's again.
    t.ToleranceCategory = t.TwoSided           ? QStringLiteral("Two-Sided")
                          : t.SingleSidedUpper ? QStringLiteral("SingleSidedUpper")
                          : t.SingleSidedLower ? QStringLiteral("SingleSidedLower")
                                               : t.ToleranceCategory;
    if (restoreLimits) {
        // The stored record and the working copy get the same limits back, so the two do not drift
        // apart.
        ParameterRecord& p = p_.records.parameter(state_.side());
        p.UpperLimit = t.UpperLimit = savedUpperLimit_;
        p.LowerLimit = t.LowerLimit = savedLowerLimit_;
    }
}

// Checks the entries, brings the limits up to date, writes the working copy to the store, computes
// the bias there and then shows the result. Every exit after the sidedness has been noted goes
// through `endRecompute`. An exception is left to the caller.
void ToleranceOffsetWorksheet::runRecompute() {
    ParameterRecord& t = p_.copies.templateParameter;
    const ParameterSide side = state_.side();
    const bool su = side == ParameterSide::Subject;
    const bool hasStore = su || state_.isMeasuring();
    // The reference is bound even when the worksheet has no store of its own, so writes to it in
    // this method have to stay behind `hasStore`.
    ParameterRecord& store = p_.records.parameter(side);
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    p_.plotDataChanged = true;
    state_.computationRefused = false;
    if (recomputeProbe())
        recomputeProbe()();

    // The entries first; a refusal is silent here.
    const auto refusal =
        ToleranceEntryRefusal(t, ControlNumber(limits_->text(LimitBox::UpperFixed)),
                              ControlNumber(limits_->text(LimitBox::LowerFixed)),
                              ControlNumber(limits_->text(LimitBox::UpperReading)),
                              ControlNumber(limits_->text(LimitBox::LowerReading)));
    // Nothing has been stored yet and the sidedness is untouched, so this exit needs no
    // `endRecompute`.
    if (refusal) {
        p_.errorFlag = true;
        ui().processEvents();
        plot_->clearPlot();
        return;
    }
    p_.templateUpdateInProgress = p_.parameterSpecChanged = p_.parameterPlotOpen = true;
    p_.plotViewFlags[0] = false;
    // Without `recomputeFromEntry_` the bias is marked as due for solving again. With it, the mark
    // stays as an earlier step left it.
    if (!recomputeFromEntry_)
        state_.biasOutdated = true;
    if (hasStore) {
        // The offset and the sample size go from the working copy to the store, while the
        // distribution comes back the other way.
        store.BiasOffset = t.BiasOffset;
        store.SampleSize = t.SampleSize;
        t.Distribution = store.Distribution;
        // A cleared distribution is the stored one again, for the limits too
        // (bias data picks its own by the sample size).
        if (!t.BiasDataMode && t.LimitDistribution.trimmed().isEmpty())
            t.LimitDistribution = t.Distribution;
        p_.toleranceDataChanged = p_.plotOutdated[side];
    }
    const double c = su ? p_.records.SUParameter.NominalValue : t.NominalValue;
    // The signed bias that counts in the limits: an offset of 0.2 with a sign of -1 gives -0.2,
    // and a bias that is not included gives 0.
    double b = p_.copies.includeBias[pi] ? p_.records.ParameterBiasSign[pi] * t.BiasOffset : 0.0;
    // On its physical limit the parameter takes a bounded distribution; the
    // menu offers what that leaves.
    if (AdjustForPhysicalLimit(p_.boundedDistributionUsed, t, c, b))
        distribution_->enableItems();

    const bool biasData = t.BiasDataMode;
    if (biasData) {
        AdjustForBiasData(t);
        // The user's sidedness has to be noted before the next call makes the parameter two-sided,
        // since `endRecompute` puts these three flags back.
        sidedness_ = {t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower};
        if (!standard_->twoSidedForBiasData(t)) {
            endRecompute(true, false);
            pnlBiasUncertainty->clear();
            plot_->clearPlot();
            return;
        }
        if (hasStore) {
            store.BiasDataMode = true;
            store.UpperLimit = t.UpperLimit;
            store.LowerLimit = t.LowerLimit;
        }
        // The storing and the computation below work on the same records, so the limits are kept
        // here for `endRecompute` to restore.
        savedUpperLimit_ = t.UpperLimit;
        savedLowerLimit_ = t.LowerLimit;
    } else {
        bool none = false;
        if (t.TwoSided) {
            limits_->computeLimit(LimitSide::Upper);
            limits_->computeLimit(LimitSide::Lower);
            // For a two-sided tolerance a single zero offset is enough: an upper offset of 0.5
            // with a lower one of 0 counts as none.
            none = t.UpperToleranceOffset == 0 || t.LowerToleranceOffset == 0;
        } else if (t.SingleSidedLower) {
            limits_->computeLimit(LimitSide::Lower);
            none = t.LowerToleranceOffset == 0;
        } else if (t.SingleSidedUpper) {
            limits_->computeLimit(LimitSide::Upper);
            none = t.UpperToleranceOffset == 0;
        }
        // The old result is wiped because it no longer fits, but the run goes on, so the entries
        // are still stored.
        if (none) {
            pnlBiasUncertainty->clear();
            plot_->clearPlot();
        }
        if (t.TwoSided) {
            if (t.LimitDistribution == QLatin1String("LogNormal")) {
                // The two tails are read from their boxes when both are 0. One tail that is not 0
                // is enough to keep the pair as it is.
                AdjustMidwayLogNormal(t, b);
            } else if (t.PctInTail[0] == 0 && t.PctInTail[1] == 0) {
                t.PctInTail = {ControlNumber(limits_->text(LimitBox::LowerTail)),
                               ControlNumber(limits_->text(LimitBox::UpperTail))};
            }
        }
    }

    p_.recomputeNeeded = true;
    GetTemplateUnitID(p_.copies);
    ui().processEvents();
    GetTemplateParameter(p_.records, p_.copies);
    ui().processEvents();
    p_.toleranceDataChanged = true;
    // Storing the entries writes the template's origin, which is 0 unless one
    // was typed; a fitted origin is the solver's and stays until it solves again.
    const double fittedOrigin = store.PhysicalLimit;
    if (su) {
        p_.biasOutdated[ParameterSide::Subject] = state_.biasOutdated;
        p_.plotOutdated[ParameterSide::Subject] = true;
        t.SpecOption = static_cast<qint16>(state_.specCombination);
        StoreParameterOf(p_.records, p_.copies, true);
        ComputeStoredLimitsFromSpec(p_.records, QStringLiteral("SU"));
    } else if (state_.isMeasuring()) {
        p_.biasOutdated[ParameterSide::Measuring] = state_.biasOutdated;
        p_.plotOutdated[ParameterSide::Measuring] = true;
        t.SpecOption = static_cast<qint16>(state_.specCombination);
        StoreParameterOf(p_.records, p_.copies, false);
        ComputeStoredLimitsFromSpec(p_.records, QStringLiteral("MTE"));
    }
    // The fitted origin comes back when the bias is not due for solving again and no origin was
    // typed. For example, a fitted -2 that the storing replaced by 0 is -2 again.
    if (hasStore && !state_.biasOutdated && !t.PhysicalLimitEntered)
        store.PhysicalLimit = fittedOrigin;
    // From here on the distribution chosen for the limits is the parameter's distribution, and it
    // is copied to the store below so that the computation uses the same one.
    if (!t.LimitDistribution.trimmed().isEmpty())
        t.Distribution = t.LimitDistribution;
    distribution_->enableItems();
    if (hasStore)
        store.Distribution = t.Distribution;
    ui().processEvents();

    p_.lastToleranceInput.clear();
    p_.errorFlag = false;
    // Kept to tell below whether the computation moved the bias.
    const double b0 = t.BiasOffset;
    // The distribution window needs an in-tolerance probability.
    if (!recomputeFromEntry_ && !(t.PctInTolerance > 0)) {
        MarkBiasEntry(txt_PctInTol, pctInTolFrame_, true);
        MsgBox(QStringLiteral("Must be greater than zero."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Percent In-Tolerance"));
        MarkBiasEntry(txt_PctInTol, pctInTolFrame_, false);
        endRecompute(biasData, false);
        return;
    }
    if (hasStore)
        store.PctInTolerance = t.PctInTolerance;
    p_.errorFlag = false;
    computeBias();
    // The flag was cleared just before the call, so if it is set now the computation has failed.
    // The refusal is noted in the state for plain specifications and not for bias data.
    if (p_.errorFlag) {
        endRecompute(biasData, false);
        state_.computationRefused = !biasData;
        // No u belongs to these entries.
        pnlBiasUncertainty->clear();
        plot_->clearPlot();
        return;
    }
    state_.commitTailChanges = true;
    b = t.BiasOffset;
    // The box is rewritten only when the bias really moved. If 0.5 was typed and the computation
    // leaves 0.5, the text stays just as the user typed it.
    if (std::fabs(t.BiasOffset - b0) > 1e-10) {
        const BiasBoxText box =
            BiasOffsetBoxText(t, display_->toleranceShown(), p_.entryFlags[pi] != 0,
                              p_.memory.offsetDisplayFormat[pi]);
        if (p_.errorFlag) {
            ui().processEvents();
            endRecompute(biasData, true);
            pnlBiasUncertainty->clear();
            plot_->clearPlot();
            return;
        }
        t.BiasOffsetFormat = box.format;
        bias_->setBiasText(box.text);
    }
    state_.biasOutdated = false;
    p_.parameterPlotOpen = true;
    const double p = ControlNumber(txt_PctInTol->text());
    const double u = p_.biasStdUncertainty[side];
    // In this mode the result goes into the caption alone. Otherwise the parameter plot is shown
    // through the bias service.
    if (recomputeFromEntry_) {
        if (hasStore)
            t.Distribution = store.Distribution;
        pnlBiasUncertainty->setText(
            BiasUncertaintyCaption(u, t, p, summary_->toleranceUnitsText()));
        p_.parameterPlotOpen = false;
    } else if (hasStore) {
        if (t.TwoSided || t.SingleSidedUpper)
            store.UpperLimitFormat = t.UpperLimitFormat;
        if (t.TwoSided || t.SingleSidedLower)
            store.LowerLimitFormat = t.LowerLimitFormat;
        // The specification options are locked for the length of the call, so the specification
        // cannot be switched while the plot is being shown.
        enableSpecOptions(false);
        services_.bias.showParameterPlot(side, this);
        p_.currentScreen = Screen::ToleranceOffsetWorksheet;
        enableSpecOptions(true);
        // The display choice is read back from the store, so one changed there during the call
        // reaches the working copy. True checks option 0 and false option 1.
        t.TolDisplay = store.TolDisplay;
        limits_->checkTolDisplay(t.TolDisplay ? 0 : 1);
    }
    // This comes before the curve is computed, so the curve is worked out with the user's own
    // sidedness and limits.
    endRecompute(biasData, true);
    // The menu marks the distribution the computation left.
    distribution_->markItem(DistributionItemOf(t.Distribution));

    // The flag was set before the storing, so the curve is computed here unless a step in between
    // has cleared it. It is reset before the call, so that a value set during the call survives.
    if (p_.toleranceDataChanged) {
        p_.toleranceDataChanged = false;
        if (const auto side = parameterSideOf(state_.kind); side && hasStore)
            services_.bias.computeParameterCurve(*side);
    }
    if (t.Distribution == QLatin1String("U-Shaped") || t.PctInTailEntered) {
        QString f = FormatLike(txt_PctInTol->text());
        if (t.TwoSided) {
            const double pct = ControlNumber(txt_PctInTol->text());
            int n = ControlDecimalPlaces(txt_PctInTol->text());
            // Halving an odd percentage needs one more decimal: 95 has none, but its half is 2.5,
            // so the tails are shown with one.
            if (IsNotEvenNumber(pct))
                ++n;
            f = DecimalFormat(n);
            // Index 0 holds the lower tail and index 1 the upper one.
            limits_->setText(LimitBox::LowerTail, formatNumber(t.PctInTail[0], f));
            limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[1], f));
        } else if (t.SingleSidedLower) {
            limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[0], f));
        } else if (t.SingleSidedUpper) {
            limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[1], f));
        }
    }
    // The plot counts as up to date unless the curve computation has set the flag again.
    if (su)
        p_.plotOutdated[ParameterSide::Subject] = p_.toleranceDataChanged;
    else if (state_.isMeasuring())
        p_.plotOutdated[ParameterSide::Measuring] = p_.toleranceDataChanged;
    ui().processEvents();
    if (hasStore) {
        const DistributionCurve& curve = p_.curves[side];
        // A peak of 0 means that there is no curve to draw.
        if (curve.Peak == 0)
            plot_->clearPlot();
        else if (recomputeFromEntry_)
            plot_->showCompactPlot(false);
    }
    // A run that returned early leaves the drawing pending for the next one. The flag is cleared
    // before the drawing, so the plot is drawn once for each request.
    if (state_.plotPending) {
        state_.plotPending = false;
        DrawBiasPlot();
    }
}
