/*
 * Builds the fixed table of error-source worksheets and supplies the functions its entries point
 * at. A main-table row finds its entry through worksheetForMainRow; the entry's openContext writes
 * selectors for that row into the Session, and several notes resolvers read them back to choose a
 * caption and a text, so the context has to be set before the notes are resolved. The report
 * predicates look at the main-table row, some also at the worksheet's own total or sample, and the
 * resets put values back for a new analysis. Row numbers are 1-based, while CurrentErrorSource
 * holds the row minus one.
 */
#include "model/WorksheetList.h"

#include <algorithm>

#include "model/NotesContexts.h"
#include "model/Screens.h"
#include "model/State.h"

namespace {

// Gives access to one element by an index that comes from the session. An index of -1, or one
// equal to the size, gives nullptr, so users of the resulting store have to allow for null. The
// pointer aims into the caller's array and is good only while that array stands.
template <class Array>
QString* slot(Array& array, qsizetype index) {
    // The size is compared as a signed number and the index is cast to size_t only after it has
    // passed both tests; cast earlier, -1 would become a huge unsigned value.
    return index >= 0 && index < qsizetype(array.size()) ? &array[size_t(index)] : nullptr;
}

// The prefix ends in a space and rest follows directly: false with "Notes" gives "Subject
// Parameter Notes".
QString parameterCaption(bool measuring, const QString& rest) {
    return (measuring ? QStringLiteral("Measuring Parameter ")
                      : QStringLiteral("Subject Parameter ")) +
           rest;
}

// Whether a worksheet's main-table row (1 to 12) holds a defined uncertainty:
// its report item applies only then.
bool mainRowDefined(const Analysis& a, int row) {
    // Rows are stored 0-based, so row 3 reads rows[2]. The index is not checked here and row must
    // be at least 1, since 0 would wrap around in the unsigned arithmetic.
    const ErrorSourceRow& r = a.mainTable.rows[std::size_t(row - 1)];
    return r.ErrorSourceStdUncertainty != 0.0 && r.ErrorSourceDefined;
}

// Made once: every open of a file starts from its values.
const Analysis& freshAnalysis() {
    // A function-local static is built at the first call and lasts until the program ends, so the
    // references that the resets take into it stay valid.
    static const Analysis fresh;
    return fresh;
}

// ---- Tolerance and offset (the bias rows) ----

void toleranceContext(Session& s, int row) {
    // Row 1 is the subject parameter; the other row of this worksheet, 2, takes the measuring
    // branch. Unlike the other contexts here, this one leaves CurrentErrorSource as it was.
    s.FormControlCommand = row == 1 ? FormCommand::SubjectBias : FormCommand::MeasuringBias;
    s.TemplateUpdateInProgress = true;
    s.SuppressDataMessages = true;
    s.CurrentScreen = Screen::MainScreen;
}

// The parameter is taken from the place the notes are opened from, not from the session. Two texts
// are handed over: the tolerance notes as the store and the template notes of the same parameter
// as alsoWritten.
void toleranceNotes(NotesContext& c, Analysis& a, const Session&, const NotesPlace& place) {
    const bool subject = place.side == ParameterSide::Subject;
    c.caption = parameterCaption(!subject, QStringLiteral("Notes"));
    c.store = subject ? &a.notes.SUToleranceNotes : &a.notes.MTEToleranceNotes;
    c.alsoWritten = subject ? &a.notes.SUTemplateNotes : &a.notes.MTETemplateNotes;
}

void resetToleranceOffset(Session&, Analysis& a) {
    // Only the calculator settings go back to their defaults; the other members of bias keep their
    // values.
    a.bias.BiasDofCalcSettings = {};
}

// ---- Random samples ----

// A parameter that the measurement configuration leaves out has no sample.
bool dataEntryInUse(const Analysis& a, int row) {
    // Row 3 is out of use under "MTE" and row 4 under "SU"; with any other configuration text both
    // rows are in use.
    return a.mainTable.MeasurementConfiguration !=
           (row == 3 ? QLatin1String("MTE") : QLatin1String("SU"));
}

// Sets the selectors that dataEntryNotes relies on. Row 3 gives error source 2 and parameter 2
// (the subject); row 4 gives error source 3 and parameter 1 (the measuring parameter).
void dataEntryContext(Session& s, int row) {
    s.CurrentErrorSource = static_cast<qint16>(row - 1);
    // The parameter numbers run against the row order: the subject comes first in the table but is
    // number 2 here and in the sample arrays.
    s.DataEntryParameter = row == 3 ? 2 : 1;
    s.FormControlCommand = row - 1;
}

// Follows DataEntryParameter, where 1 is the measuring parameter. The number is used directly as
// the array index, and one outside the array leaves the store null.
void dataEntryNotes(NotesContext& c, Analysis& a, const Session& s, const NotesPlace&) {
    c.caption = parameterCaption(s.DataEntryParameter == 1, QStringLiteral("Data Entry Notes"));
    c.store = slot(a.notes.DataEntryNotes, s.DataEntryParameter);
}

// The parameter's sample count: the values when it was entered as values (mode 3).
double sampleCount(const Analysis& a, int parameter) {
    // The entry mode is kept per parameter, so one parameter can be counted by its values while
    // the other uses its entered sample count.
    return a.samples.DataEntryMode[parameter] == 3 ? a.samples.DataEntryValueCount[parameter]
                                                   : a.samples.DataEntrySampleCount[parameter];
}

// A parameter's sample is reported when the configuration measures it.
bool subjectSampleReported(const Analysis& a) {
    // At least two sample values are needed for whole counts: 1 fails and 2 passes. Parameter 2
    // belongs to main-table row 3, and the two numbers have to stay paired.
    return !(sampleCount(a, 2) <= 1) &&
           a.mainTable.MeasurementConfiguration != QLatin1String("MTE") && mainRowDefined(a, 3);
}

bool measuringSampleReported(const Analysis& a) {
    // The counterpart for the measuring parameter: sample 1 belongs to row 4, and "SU" is the
    // configuration that leaves it out.
    return !(sampleCount(a, 1) <= 1) &&
           a.mainTable.MeasurementConfiguration != QLatin1String("SU") && mainRowDefined(a, 4);
}

void resetDataEntry(Session&, Analysis& a) {
    // The sample values, counts and entry modes are not touched, only the calculator settings.
    a.samples.DataEntryDofCalcSettings = {};
}

// ---- Operator bias ----

void sourceContext(Session& s, int row) {
    s.CurrentErrorSource = static_cast<qint16>(row - 1);
}

// The source and the report-back code of the row.
void reportedSourceContext(Session& s, int row) {
    // Row 10, for example, stores 9 in both fields. The worksheets that use sourceContext instead
    // leave FormControlCommand unchanged.
    s.CurrentErrorSource = static_cast<qint16>(row - 1);
    s.FormControlCommand = row - 1;
}

bool operatorReported(const Analysis& a) {
    // Both places must agree: the worksheet has a total and main-table row 7 holds a defined,
    // nonzero uncertainty. A total that never reached the row is not reported.
    return a.operatorWorksheet.OperatorTotalUncertainty != 0.0 && mainRowDefined(a, 7);
}

void operatorNotes(NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
    c.caption = QStringLiteral("Operator Bias Uncertainty Notes");
    c.store = &a.notes.OperatorNotes;
}

// Names the plain members that a new analysis resets. Each name is expanded into an assignment
// from the fresh analysis, so it must be a member of the operator worksheet; one missing from this
// list keeps its old value unless the reset sets it separately.
#define VM_OPERATOR_SINGLE_VALUES(X) \
    X(OperatorSUFixedLimit) \
    X(OperatorSUFixedLimitFormat) \
    X(OperatorSUPctResolution) \
    X(OperatorSUPctResolutionFormat) \
    X(OperatorSUUncertainty) \
    X(OperatorSUUncertaintyFormat) \
    X(OperatorMTEFixedLimit) \
    X(OperatorMTEFixedLimitFormat) \
    X(OperatorMTEPctResolution) \
    X(OperatorMTEPctResolutionFormat) \
    X(OperatorMTEUncertainty) \
    X(OperatorMTEUncertaintyFormat) \
    X(OperatorSUConfidence) \
    X(OperatorSUConfidenceFormat) \
    X(OperatorMTEConfidence) \
    X(OperatorMTEConfidenceFormat) \
    X(OperatorSUUseResolution) \
    X(OperatorMTEUseResolution) \
    X(OperatorSUDegFreedom) \
    X(OperatorMTEDegFreedom) \
    X(OperatorStoredValue) \
    X(OperatorTotalLimits) \
    X(OperatorTotalLimitsFormat) \
    X(OperatorTotalConfidence) \
    X(OperatorTotalConfidenceFormat) \
    X(OperatorTotalUncertainty) \
    X(OperatorTotalUncertaintyFormat) \
    X(OperatorTypeBFlag0) \
    X(OperatorTypeBFlag1)

// Copies the listed single values from the fresh analysis, then sets the array and settings
// members by hand. OperatorSourceIncluded is reset at indexes 1 and 2 only.
void resetOperatorAnalysis(Session&, Analysis& a) {
    auto& w = a.operatorWorksheet;
    const auto& fresh = freshAnalysis().operatorWorksheet;
#define VM_RESET_MEMBER(name) w.name = fresh.name;
    VM_OPERATOR_SINGLE_VALUES(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
    for (int i = 1; i <= 2; ++i)
        w.OperatorSourceIncluded[i] = -1;
    w.OperatorDofCalcSettings = {};
    // A new analysis takes no operator column of the one before into its file.
    w.OperatorColumnUsed = {false, false};
}
#undef VM_OPERATOR_SINGLE_VALUES

// ---- Resolution ----

void resolutionContext(Session& s, int row) {
    // Row 5 gives the role "SU" with error source 4, row 6 "MTE" with error source 5.
    // resolutionNotes chooses its text by this role, so the two spellings must match.
    s.WorksheetParameterRole = row == 5 ? QStringLiteral("SU") : QStringLiteral("MTE");
    s.CurrentErrorSource = static_cast<qint16>(row - 1);
    s.FormControlCommand = row - 1;
    s.CurrentScreen = Screen::MainScreen;
}

void resolutionNotes(NotesContext& c, Analysis& a, const Session& s, const NotesPlace&) {
    // A role other than "SU" counts as the measuring parameter, so a role left over from another
    // worksheet would still resolve to a text.
    const bool subject = s.WorksheetParameterRole == QLatin1String("SU");
    c.caption = parameterCaption(!subject, QStringLiteral("Resolution Uncertainty Notes"));
    // Index 0 is the subject and 1 the measuring parameter, unlike the data entry notes, which use
    // 2 and 1.
    c.store = &a.notes.ResolutionNotes[subject ? 0 : 1];
}

// ---- Digital sampling ----

// The main analysis's slot 12; ModuleName(12) holds the digital sampling
// description and is left alone.
void samplingContext(Session& s, int row) {
    s.CurrentErrorSource = static_cast<qint16>(row - 1);
    // samplingNotes uses this number as its array index, so notes opened after this context are
    // those of the main analysis.
    s.CurrentModule = 12;
    s.SamplingWorksheetUpdated = false;
    s.WorksheetParameterRole = QStringLiteral("MTE");
}

void samplingNotes(NotesContext& c, Analysis& a, const Session& s, const NotesPlace&) {
    c.caption = QStringLiteral("Digital Sampling Uncertainty Notes");
    c.store = slot(a.notes.SamplingNotes, s.CurrentModule);
}

// The total is read from slot 12, the one samplingContext selects, and row 8 is this worksheet's
// main-table row.
bool samplingReported(const Analysis& a) {
    return a.sampling[12].SamplingTotalUncertainty != 0.0 && mainRowDefined(a, 8);
}

// More than one of the main analysis's error sources has an uncertainty.
bool samplingRanked(const Analysis& a) {
    // Each comparison adds 0 or 1. Negative uncertainties are raised to 0 first and do not count:
    // 0.2, 0, -1, 0, 0.3, 0 gives 2, which is enough for a ranking.
    int n = 0;
    for (int k = 1; k <= 6; ++k)
        n += std::max(0.0, entryOr(a.sampling[12].rows, k).SamplingRowUncertainty) != 0.0;
    return n > 1;
}

void resetDataAcquisition(Session&, Analysis& a) {
    // Slots 0 and 13 keep their values, and so does row 0 of each slot's
    // rows, other noise sources and noise terms.
    for (std::size_t i = 1; i <= 12; ++i) {
        // A reference, so the assignment at the end of the loop body replaces the slot inside the
        // analysis.
        SamplingSlot& s = a.sampling[i];
        SamplingSlot reset = SamplingSlot::resetValues();
        // The three row 0 entries must be copied out before the slot is overwritten; after the
        // assignment their old values would be gone.
        reset.rows[0] = s.rows[0];
        reset.otherNoise[0] = s.otherNoise[0];
        reset.NoiseTermIncluded[0] = s.NoiseTermIncluded[0];
        s = std::move(reset);
    }
}

// ---- Computation ----

void computationContext(Session& s, int row) {
    s.CurrentErrorSource = static_cast<qint16>(row - 1);
    s.CurrentModule = 12;
    s.ComputationWorksheetUpdated = false;
    s.WorksheetParameterRole = QStringLiteral("MTE");
}

void computationNotes(NotesContext& c, Analysis& a, const Session& s, const NotesPlace&) {
    // Module 12 stands for the main analysis. Its caption names no module, while module 3 gives
    // "Computation Error Notes for Module 3".
    const bool main = s.CurrentModule == 12;
    c.caption = main ? QStringLiteral("Computation Error Notes")
                     : QStringLiteral("Computation Error Notes for Module %1").arg(s.CurrentModule);
    // The main analysis keeps its text at index 0, not 12 as the sampling notes do; the other
    // modules use their own number.
    c.store = slot(a.notes.ComputationNotes, main ? 0 : s.CurrentModule);
}

// Slots by rows 1 to 30.
void resetDataReduction(Session&, Analysis& a) {
    auto& c = a.computation;
    for (int s = 1; s <= 12; ++s) {
        for (int r = 1; r <= 30; ++r) {
            // The descriptions are stored with the notes, not with the computation values, so they
            // need clearing here alongside the numbers.
            a.notes.ComputationDescription.at(s, r) = QString();
            c.ComputationTypicalValue.at(s, r) = 0.0;
            // Typical values and counts start with three decimals, coefficients and uncertainties
            // with four.
            c.ComputationTypicalValueFormat.at(s, r) = QStringLiteral("#,##0.000");
            c.ComputationCalcCount.at(s, r) = 0.0;
            c.ComputationCalcCountFormat.at(s, r) = QStringLiteral("#,##0.000");
            c.ComputationDecimalDigits.at(s, r) = 0;
            c.ComputationCoefficient.at(s, r) = 0.0;
            c.ComputationCoefficientFormat.at(s, r) = QStringLiteral("#,##0.0000");
            c.ComputationUncertainty.at(s, r) = 0.0;
            c.ComputationUncertaintyFormat.at(s, r) = QStringLiteral("#,##0.0000");
        }
    }
    // Totals are kept one per slot, outside the row tables. Indexes 0 and 13 of these arrays are
    // left alone.
    for (int i = 1; i <= 12; ++i) {
        c.ComputationTotalUncertainty[i] = 0.0;
        c.ComputationTotalFormat[i] = QStringLiteral("#,##0.0000");
    }
}

// ---- Environment ----

void environmentNotes(NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
    c.caption = QStringLiteral("Environment Uncertainty Notes");
    c.store = &a.notes.EnvironmentNotes;
}

bool environmentReported(const Analysis& a) {
    // Rests on main-table row 10 alone; no worksheet total is looked at.
    return mainRowDefined(a, 10);
}

bool environmentRanked(const Analysis& a) {
    // Counts the parameters with a nonzero uncertainty. There is no clamping here, so a negative
    // value would count too.
    int n = 0;
    for (int i = 1; i <= 10; ++i)
        n += a.environment.EnvParamStdUncertainty[i] != 0.0;
    return n > 1;
}

// The Type B marks and the saved inputs of the degrees-of-freedom calculator.
void resetAncillaryError(Session&, Analysis& a) {
    auto& e = a.environment;
    for (int i = 1; i <= 10; ++i) {
        e.EnvTypeBFlag[i] = 0;
        e.EnvDofCalcDeltaConfidence[i] = 0.0;
        e.EnvDofCalcDeltaLimits[i] = 0.0;
        e.EnvDofCalcSampleSize[i] = 0.0;
        // The method starts from 1, not 0 like its neighbours.
        e.EnvDofCalcMethod[i] = 1;
        e.EnvDofCalcCountTotal[i] = 0;
        e.EnvDofCalcCountWithin[i] = 0;
    }
}

// ---- Stress response ----

void stressNotes(NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
    c.caption = QStringLiteral("Stress Response Uncertainty Notes");
    c.store = &a.notes.StressNotes;
}

bool stressReported(const Analysis& a) {
    return mainRowDefined(a, 11);
}

bool stressEventsRanked(const Analysis& a) {
    // Goes by the number of events alone: two events are enough, whatever their uncertainties.
    return a.stress.StressEventCount > 1;
}

// Events 1 to 30, with their Type B marks and calculator inputs.
void resetShippingError(Session& session, Analysis& a) {
    // The one reset that also changes the session: its StressMemory is cleared together with the
    // events in the analysis, so that the two do not disagree.
    auto& st = a.stress;
    const auto& fresh = freshAnalysis().stress;
    st.StressEventCount = fresh.StressEventCount;
    st.StressTotalUncertainty = fresh.StressTotalUncertainty;
    st.StressTotalFormat = fresh.StressTotalFormat;
    session.StressMemory.resetEvents();
    // Event arrays are used from index 1; index 0 is not touched. A new per-event member has to be
    // added to this loop to be reset.
    for (int i = 1; i <= 30; ++i) {
        st.StressEventName[i] = QString();
        st.StressLimit[i] = 0.0;
        st.StressLimitFormat[i] = QStringLiteral("#,##0.000");
        st.StressResponseCoefficient[i] = 0.0;
        st.StressResponseCoefficientFormat[i] = QStringLiteral("#,##0.000");
        st.StressUncertainty[i] = 0.0;
        st.StressUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        st.StressLimitEntered[i] = 0;
        st.StressConfidence[i] = 0.0;
        st.StressConfidenceFormat[i] = QStringLiteral("##0.00");
        st.StressDegFreedom[i] = 0.0;
        st.StressTypeBFlag[i] = 0;
        st.StressDofCalcDeltaConfidence[i] = 0.0;
        st.StressDofCalcDeltaLimits[i] = 0.0;
        st.StressDofCalcSampleSize[i] = 0.0;
        // As with the environment calculator, the method goes back to 1.
        st.StressDofCalcMethod[i] = 1;
        st.StressDofCalcCountTotal[i] = 0;
        st.StressDofCalcCountWithin[i] = 0;
    }
}

// ---- User defined (multivariate) ----

void userNotes(NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
    c.caption = QStringLiteral("User Defined Error Notes");
    c.store = &a.notes.UserWorksheetNotes;
}

void resetUserError(Session&, Analysis& a) {
    // Most values are copied from the fresh analysis, so a changed default in the root tables
    // carries over here without an edit. Members not named below, and the worksheet's notes text,
    // stay as they are.
    auto& root = a.root;
    const auto& fresh = freshAnalysis().root;
    root.UserCombinedUncertainty = fresh.UserCombinedUncertainty;
    root.UserCombinedUncertaintyFormat = fresh.UserCombinedUncertaintyFormat;
    root.UserComputedValueFormat = fresh.UserComputedValueFormat;
    root.UserParameterEquation = fresh.UserParameterEquation;
    root.RootVariablesFile = fresh.RootVariablesFile;
    root.UserDegreesOfFreedom = fresh.UserDegreesOfFreedom;
    root.UserResultExtra = fresh.UserResultExtra;
    root.UserComputedValue = 0.0;
    // Its sigmas are no part of the next analysis's file.
    a.notes.UserSigmaAtNotes = root.UserSigmaAtReport = 0.0;
}

}  // namespace

// Built at the first call and never changed afterwards, so pointers to its entries stay valid for
// the rest of the run. Entries are filled by position and must follow the member order of
// WorksheetDescriptor; a left-out last value means no screen name. Main-table rows 1 to 12 each
// appear in exactly one entry. Function pointers may be null, as the reset of ResolutionError is,
// so callers test them before calling.
const std::vector<WorksheetDescriptor>& worksheetList() {
    static const std::vector<WorksheetDescriptor> list = {
        {WorksheetId::ToleranceOffset,
         {1, 2},
         nullptr,
         toleranceContext,
         nullptr,
         false,
         {&NotesKey::ToleranceWorksheet, toleranceNotes},
         {{1, QStringLiteral("Subject Parameter"), ParameterSide::Subject},
          {2, QStringLiteral("Measuring Parameter"), ParameterSide::Measuring}},
         {},
         resetToleranceOffset},
        {WorksheetId::DataEntry,
         {3, 4},
         dataEntryInUse,
         dataEntryContext,
         &Screen::DataEntryTemplate,
         false,
         {&NotesKey::RandomErrorWorksheet, dataEntryNotes},
         {{3, QStringLiteral("Subject Parameter Random"), std::nullopt, 2},
          {4, QStringLiteral("Measuring Parameter Random"), std::nullopt, 1}},
         {{5, QStringLiteral("Subject Parameter Random Sample"), 2, 0, subjectSampleReported},
          {6, QStringLiteral("Measuring Parameter Random Sample"), 1, 0, measuringSampleReported}},
         resetDataEntry},
        {WorksheetId::OperatorAnalysis,
         {7},
         nullptr,
         sourceContext,
         nullptr,
         false,
         {&NotesKey::OperatorAnalysis, operatorNotes},
         {{5, QStringLiteral("Operator Bias")}},
         {{9, QStringLiteral("Operator Bias Uncertainty"), 0, 0, operatorReported}},
         resetOperatorAnalysis},
        {WorksheetId::ResolutionError,
         {5, 6},
         nullptr,
         resolutionContext,
         nullptr,
         true,
         {&NotesKey::ResolutionError, resolutionNotes},
         {{13, QStringLiteral("SU Resolution Error"), std::nullopt, -1, "SU"},
          {14, QStringLiteral("MTE Resolution Error"), std::nullopt, -1, "MTE"}},
         {},
         nullptr},
        {WorksheetId::DataAcquisition,
         {8},
         nullptr,
         samplingContext,
         nullptr,
         false,
         {&NotesKey::SamplingErrorWorksheet, samplingNotes},
         {{6, QStringLiteral("Digital Sampling")}},
         {{7, QStringLiteral("Digital Sampling Uncertainty"), 0, 12, samplingReported,
           samplingRanked}},
         resetDataAcquisition,
         &Screen::DataAcquisitionWorksheet},
        {WorksheetId::DataReduction,
         {9},
         nullptr,
         computationContext,
         nullptr,
         false,
         {&NotesKey::DataReduction, computationNotes},
         {{7, QStringLiteral("Computation")}},
         {{8, QStringLiteral("Computation Uncertainty"), 0, 12}},
         resetDataReduction},
        {WorksheetId::AncillaryError,
         {10},
         nullptr,
         reportedSourceContext,
         nullptr,
         true,
         {&NotesKey::EnvironmentWorksheet, environmentNotes},
         {{8, QStringLiteral("Environmental Factors")}},
         {{11, QStringLiteral("Environmental Factors Uncertainty"), 0, 0, environmentReported,
           environmentRanked}},
         resetAncillaryError,
         &Screen::AncillaryErrorWorksheet},
        {WorksheetId::ShippingError,
         {11},
         nullptr,
         sourceContext,
         nullptr,
         false,
         {&NotesKey::StressWorksheet, stressNotes},
         {{9, QStringLiteral("Stress Response")}},
         {{10, QStringLiteral("Stress Response Uncertainty"), 0, 0, stressReported,
           stressEventsRanked}},
         resetShippingError,
         &Screen::ShippingErrorWorksheet},
        {WorksheetId::UserError,
         {12},
         nullptr,
         reportedSourceContext,
         nullptr,
         false,
         {&NotesKey::UserWorksheet, userNotes},
         {{10, QStringLiteral("User Defined")}},
         {{12, QStringLiteral("Multivariate Analysis")}},
         resetUserError},
    };
    return list;
}

// Scans the entries for one that lists the row: 6 finds ResolutionError, while 0 or 13 finds
// nothing. The pointer aims into the static list and must not be deleted.
const WorksheetDescriptor* worksheetForMainRow(int row) {
    for (const WorksheetDescriptor& w : worksheetList())
        for (int r : w.mainRows)
            if (r == row)
                return &w;
    return nullptr;
}

const WorksheetDescriptor* worksheetById(WorksheetId id) {
    // Compares ids instead of using the id as an index, so the list can be reordered without
    // touching the enum.
    for (const WorksheetDescriptor& w : worksheetList())
        if (w.id == id)
            return &w;
    return nullptr;
}
