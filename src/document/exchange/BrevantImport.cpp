/*
 * Brings a Brevant hand-off file into the open analysis. An import asks its questions, reads the
 * file's text, parses it into a BrevantHandoff and applies that to working copies, which replace
 * the open analysis and session only at the end. ImportFromBrevant picks the layout from the first
 * item and may pass over to the older import, while ImportSiblingData goes straight to the older
 * layout. ImportRun carries the path and the user's refusal to save through these steps, because
 * the session's changed mark is lowered meanwhile and has to be raised again when nothing is
 * imported.
 */
#include "document/exchange/BrevantImport.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include "core/CombinedUncertainty.h"
#include "core/ParameterBias.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "document/exchange/BrevantHandoff.h"
#include "document/exchange/PartnerFolder.h"
#include "document/exchange/SiblingRows.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kHandoffName = QStringLiteral("BRTemp");

// What the questions before the read decided.
struct ImportRun {
    // Filled by prepare; the later steps rely on it to read and to remove the file.
    QString path;
    // The analysis had changes that the user chose not to save: kept marked
    // when the import does not happen after all.
    bool unsavedChanges = false;
};

// Runs after the user declines the data and after a completed import. After a read error or a
// failed apply the file stays in place, so the import can be repeated.
void removeHandoff(const ImportRun& s) {
    if (QFileInfo(s.path).isFile())
        QFile::remove(s.path);
}

// The checks and the two questions before the file is read; anything but
// done ends the import here.
FileOutcome prepare(Analysis& analysis, Session& session, Settings& settings, ImportRun& s) {
    ui().setHourglass(false);
    s.path = partnerHandoffPath(session.LinkPartnerDirectory, kHandoffName);
    if (!isPartnerFolder(partnerFolderPath(session.LinkPartnerDirectory)) ||
        !QFileInfo(s.path).isFile()) {
        // This exit and the next leave the changed mark as they found it. A caller that prepares
        // for a second time restores the mark itself.
        MsgBox(QStringLiteral("Data were not available from Brevant.\r\n"), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Brevant Data Unavailable"));
        return FileOutcome::Failed;
    }
    if (MsgBox(QStringLiteral("Link to Brevant successful.\r\n"
                              "Do you want to import Brevant data into Velmoran?"),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Brevant Data Link")) != MsgAnswer::Yes) {
        removeHandoff(s);
        return FileOutcome::Cancelled;
    }
    // The mark is noted before the save question, whose answer may alter it. If it was set before
    // and is still set after Done, the user declined to save.
    const bool changed = session.AnalysisChanged;
    if (const FileOutcome asked = askToSaveChanges(analysis, session, settings);
        asked != FileOutcome::Done)
        return asked;
    // After No the changes are carried through the import and marked again.
    if (changed && session.AnalysisChanged) {
        // From here the lowered mark hides real changes, so each later exit that leaves the
        // analysis as it was must combine the mark with unsavedChanges.
        s.unsavedChanges = true;
        session.AnalysisChanged = false;
    }
    return FileOutcome::Done;
}

bool readText(const ImportRun& s, QString& text) {
    QByteArray bytes;
    FileFailure failure;
    // The description of the failure serves as the title of the box, and text is left as it was.
    if (!readWholeFile(s.path, bytes, &failure)) {
        MsgBox(QStringLiteral("Error Importing Brevant data"), MsgButtons::OK, MsgIcon::Information,
               failure.description);
        return false;
    }
    text = decodeTextSource(bytes);
    return true;
}

// Reading fails before apply is entered, so the analysis is still unaltered and only the mark
// needs restoring.
void reportReadError(Session& session, const ImportRun& s, const ItemReadError& e) {
    MsgBox(QStringLiteral("Error Importing Brevant data"), MsgButtons::OK, MsgIcon::Information,
           e.description);
    session.AnalysisChanged = s.unsavedChanges || session.AnalysisChanged;
}

// An answer other than Yes keeps the entries. The result matters beyond the clearing itself: it is
// passed to the row mapping and decides whether the worksheets are seeded.
bool askToClear() {
    return MsgBox(QStringLiteral("Do you want to clear existing entries.\r\n"), MsgButtons::YesNo,
                  MsgIcon::Question, QStringLiteral("New Analysis")) == MsgAnswer::Yes;
}

// False when the new analysis was refused (a worksheet kept open): then
// nothing is cleared.
bool clearForImport(Session& session, Settings& settings, Analysis& analysis) {
    if (!NewAnalysis(analysis, session, settings))
        return false;
    // Gives rows 0 to 11 a known start, with row 1 alone included in the total. seedWorksheets
    // later tests three of these uncertainties against zero, so a row that the import does not
    // fill stays out of the worksheets.
    for (int i = 0; i < 12; ++i) {
        analysis.mainTable.rows[i].IncludeInTotal = i == 1;
        analysis.mainTable.rows[i].ErrorSourceStdUncertainty = 0.0;
        analysis.mainTable.rows[i].ErrorSourceStdUncertaintyDigits = 3;
        analysis.mainTable.rows[i].ErrorSourceConfidence = 95.0;
        analysis.mainTable.rows[i].ErrorSourceConfidenceDigits = 2;
        analysis.mainTable.rows[i].ErrorSourceLimits = 0.0;
        analysis.mainTable.rows[i].ErrorSourceLimitsDigits = 3;
    }
    return true;
}

// The mapping functions are given the session and not the hand-off, so this staging has to come
// before them. From the older layout, row 0 and the degrees-of-freedom texts arrive empty and the
// include flags arrive as 0.
void stageRows(Session& session, const BrevantHandoff& h) {
    session.SiblingIncludeFlags = {};
    for (int k = 0; k < static_cast<int>(h.rows.size()); ++k) {
        session.SiblingLimitsText[k] = h.rows[k].limits;
        session.SiblingConfidenceText[k] = h.rows[k].confidence;
        session.SiblingStdUncertaintyText[k] = h.rows[k].stdUncertainty;
        session.SiblingDegFreedomText[k] = h.rows[k].degFreedom;
        session.SiblingIncludeFlags[k] = h.rows[k].include;
    }
}

void takeSamples(Analysis& analysis, const BrevantHandoff& h) {
    const int n1 = static_cast<int>(h.samples[1].measured.size());
    const int n2 = static_cast<int>(h.samples[2].measured.size());
    for (TextTable2* t :
         {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations,
          &analysis.samples.DataEntryStdDeviations, &analysis.samples.DataEntryCellCounts}) {
        // Both samples share each table, so the second dimension must reach the longer one. With 5
        // and 8 entries the table is made for 5 and then widened to 8; with 8 and 5 the first call
        // is enough.
        t->redim(2, n1);
        if (n2 > n1)
            t->resizeKeep(2, n2);
    }
    for (int p = 1; p <= 2; ++p) {
        const SiblingSample& s = h.samples[p];
        // The count is stored as the file gives it, unrounded, while the loop below follows the
        // number of entries that were read.
        analysis.samples.DataEntrySampleCount[p] = s.count;
        if (h.current)
            analysis.samples.DataEntryUseMeanUncertainty[p] = s.useMean;
        for (int i = 0; i < s.measured.size(); ++i) {
            // The lists count from 0 and the table entries from 1, hence the shift.
            analysis.samples.DataEntryMeasuredValues.at(p, i + 1) = s.measured[i];
            analysis.samples.DataEntryDeviations.at(p, i + 1) = s.deviations[i];
        }
    }
}

// Manufacturer, model and description of the item, then the parameter's
// name and qualifiers.
void takeIdentification(ItemRecord& item, ParameterRecord& p, const std::array<QString, 6>& id) {
    item.Manufacturer = id[0];
    item.ModelNumber = id[1];
    item.Description = id[2];
    p.ParameterName = id[3];
    p.Qualifier1 = id[4];
    p.Qualifier2 = id[5];
}

// Copies the file's figures for both parameters. deriveLimits builds on the nominal value, units
// and factors set here, so this must run before it. In the indexed arrays, 1 is the measuring and
// 2 the subject parameter.
void takeParameters(Session& session, Analysis& analysis, const BrevantHandoff& h) {
    analysis.records.MeasurementArea = h.measurementArea;
    for (int p = 1; p <= 2; ++p) {
        analysis.samples.DataEntrySampleMean[p] = h.mean[p];
        analysis.samples.DataEntryMeanTyped[p] = true;
        analysis.samples.DataEntryStdUncertainty[p] = h.stdUncertainty[p];
        analysis.samples.DataEntryTStatistic[p] = h.tStatistic[p];
    }
    ParameterRecord& su = analysis.records.SUParameter;
    ParameterRecord& mte = analysis.records.MTEParameter;
    su.NominalValue = h.nominalValue;
    su.NominalValueFormat = h.nominalFormat;
    su.NominalUnits = h.nominalUnits;
    mte.OffsetUnits = h.mteOffsetUnits;
    mte.ToleranceUnitFactor = h.mteToleranceFactor;
    su.OffsetUnits = h.suOffsetUnits;
    su.ToleranceUnitFactor = h.suToleranceFactor;

    // The flags are independent integers, so more than one may be set. The category below then
    // goes by precedence: two-sided first, then upper, then lower, and two-sided again when none
    // is set.
    su.TwoSided = h.twoSided != 0;
    su.SingleSidedLower = h.singleSidedLower != 0;
    su.SingleSidedUpper = h.singleSidedUpper != 0;
    // The category the writer and the template read follows the flags.
    su.ToleranceCategory = su.TwoSided           ? QStringLiteral("Two-Sided")
                           : su.SingleSidedUpper ? QStringLiteral("SingleSidedUpper")
                           : su.SingleSidedLower ? QStringLiteral("SingleSidedLower")
                                                 : QStringLiteral("Two-Sided");
    su.LinkSpecFlag = h.linkFlag;
    su.PhysicalLimitEntered = h.physicalLimitEntered != 0;

    takeIdentification(session.ParameterItem[ParameterSide::Subject], su, h.suIdentification);
    takeIdentification(session.ParameterItem[ParameterSide::Measuring], mte, h.mteIdentification);

    // The older layout does not carry this value. deriveLimits works the subject's digits out
    // afresh for either layout, whereas the measuring parameter keeps the digits of the file.
    if (h.suUnitsDigits)
        su.UnitsDigits = *h.suUnitsDigits;
    mte.UnitsDigits = h.mteUnitsDigits;
    // Code 1 alone means symmetric. The code concerns the subject parameter; the measuring one is
    // set symmetric below whatever it says.
    su.SymmetricSpecs = h.symmetryCode == 1;
    analysis.samples.DataEntryDeviationUnits[1] = mte.OffsetUnits;
    analysis.samples.DataEntryDeviationUnits[2] = su.OffsetUnits;
    mte.SymmetricSpecs = true;

    // The measuring parameter's bias data, as far as the file carries them.
    if (h.biasDataCode)
        mte.BiasDataMode = *h.biasDataCode == 1;
    // A positive size is stored one higher, so 9 becomes 10, while zero or a negative value is
    // stored unchanged.
    if (h.sampleSize)
        mte.SampleSize = *h.sampleSize > 0.0 ? *h.sampleSize + 1.0 : *h.sampleSize;
    mte.SampleSizeFormat = QStringLiteral("#,##0");
    // An absent block leaves the parameter's present values alone. A value and its format come as
    // a pair, so neither is replaced without the other.
    if (h.biasUncertainty)
        std::tie(mte.BiasUncertainty, mte.BiasUncertaintyFormat) = *h.biasUncertainty;
    if (h.errorLimits)
        std::tie(mte.ErrorLimits, mte.ErrorLimitsFormat) = *h.errorLimits;
    if (h.stdUncertaintyEntered)
        mte.StdUncertaintyEntered = *h.stdUncertaintyEntered != 0;
    if (h.coverageFactor)
        std::tie(mte.CoverageFactor, mte.CoverageFactorFormat) = *h.coverageFactor;
    if (h.coverageFactorEntered)
        mte.CoverageFactorEntered = *h.coverageFactorEntered;
    // This tests the parameter and not the file: when the first optional block is absent, the mode
    // that the analysis already had decides. Limit text 7 supplies the confidence level here and
    // the in-tolerance percentage in deriveLimits. The session gets the same category as the
    // parameter, so the two agree.
    if (mte.BiasDataMode) {
        mte.ConfidenceLevel = TextNumber(h.limitTexts[7]);
        mte.ConfidenceLevelFormat = FormatNumberText(h.limitTexts[7]);
        mte.AnalysisCategory =
            mte.StdUncertaintyEntered ? QStringLiteral("A") : QStringLiteral("B");
        session.ComponentUncertaintyType[1] = mte.AnalysisCategory;
    }
}

// The limits and offsets that follow from the seven limit texts.
void deriveLimits(Analysis& analysis, const BrevantHandoff& h) {
    ParameterRecord& su = analysis.records.SUParameter;
    ParameterRecord& mte = analysis.records.MTEParameter;
    const auto& t = h.limitTexts;
    // The factors are used as divisors below and in seedWorksheets, and a zero would also wipe out
    // the offsets multiplied by them. Both are therefore made nonzero before anything else is
    // derived.
    if (su.ToleranceUnitFactor == 0.0)
        su.ToleranceUnitFactor = 1.0;
    if (mte.ToleranceUnitFactor == 0.0)
        mte.ToleranceUnitFactor = 1.0;
    // The result comes back through digits and replaces the subject's earlier value. It has to be
    // settled before suDigits is taken, since the offset formats count with it.
    qint16 digits = 0;
    UnitsDigits(analysis.records.MeasurementArea, su.NominalValue, su.NominalUnits, su.OffsetUnits,
                su.ToleranceUnitFactor, digits);
    su.UnitsDigits = digits;

    su.PhysicalLimit = TextNumber(t[1]);
    su.PhysicalLimitFormat = FormatNumberText(t[1]);
    su.UpperLimit = TextNumber(t[2]);
    su.LowerLimit = TextNumber(t[3]);
    su.PctInTolerance = TextNumber(t[4]);
    su.PctInToleranceFormat = FormatNumberText(t[4]);
    mte.UpperLimit = TextNumber(t[5]);
    mte.LowerLimit = TextNumber(t[6]);
    mte.PctInTolerance = TextNumber(t[7]);
    mte.PctInToleranceFormat = FormatNumberText(t[7]);

    const double N = su.NominalValue;
    const int suDigits = static_cast<int>(su.UnitsDigits);
    const int mteDigits = static_cast<int>(mte.UnitsDigits);
    // Offsets are distances from the nominal value multiplied by the factor, and they are positive
    // on both sides when the limits enclose it. With a nominal of 10, limits of 9.5 and 10.5 and a
    // factor of 1000, both come to 500.
    su.UpperFixedOffset = (su.UpperLimit - N) * su.ToleranceUnitFactor;
    // The places asked for are those of the limit text less the units digits, plus one: 3 places
    // and 2 digits give 3 - 2 + 1 = 2.
    su.UpperFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t[2]) - suDigits + 1);
    su.LowerFixedOffset = (N - su.LowerLimit) * su.ToleranceUnitFactor;
    su.LowerFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t[3]) - suDigits + 1);
    // The limits are expressed wholly as fixed offsets, so no percentage share from earlier
    // entries may stay beside them.
    su.UpperPctOfReading = su.LowerPctOfReading = 0.0;
    su.UpperPctOfScale = su.LowerPctOfScale = 0.0;

    mte.UpperFixedOffset = (mte.UpperLimit - N) * mte.ToleranceUnitFactor;
    mte.UpperFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t[5]) - mteDigits + 1);
    mte.LowerFixedOffset = (N - mte.LowerLimit) * mte.ToleranceUnitFactor;
    mte.LowerFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t[6]) - mteDigits + 1);
    // Dividing by the factor brings the offsets back to the scale of the limits, this time with a
    // sign: a lower offset of 500 with a factor of 1000 becomes -0.5.
    mte.UpperToleranceOffset = mte.UpperFixedOffset / mte.ToleranceUnitFactor;
    mte.LowerToleranceOffset = -(mte.LowerFixedOffset / mte.ToleranceUnitFactor);

    analysis.samples.DataEntryMeasurementUnits[1] = analysis.samples.DataEntryMeasurementUnits[2] =
        su.NominalUnits;
    analysis.samples.DataEntryDeviationUnits[1] = mte.OffsetUnits;
    analysis.samples.DataEntryDeviationUnits[2] = su.OffsetUnits;
    // The file carries a single nominal value, so the measuring parameter takes it over from the
    // subject together with its format and units.
    mte.NominalValue = su.NominalValue;
    mte.NominalValueFormat = su.NominalValueFormat;
    mte.NominalUnits = su.NominalUnits;
}

// A cleared analysis gets its stress, environment and user-defined worksheets
// from the imported rows.
// Where a worksheet row takes an error source's figures as they stand.
struct SourceFigures {
    // The members are references into the target worksheet, so copying through them writes
    // straight into its fields. Build one only when the tables have their final size, since a
    // resize may move the elements it refers to.
    double& limit;
    QString& limitFormat;
    double& confidence;
    QString& confidenceFormat;
    double& uncertainty;
    QString& uncertaintyFormat;
};

void copySourceFigures(const Analysis& analysis, int n, const SourceFigures& to) {
    to.limit = analysis.mainTable.rows[n].ErrorSourceLimits;
    to.limitFormat = analysis.mainTable.rows[n].ErrorSourceLimitsFormat;
    to.confidence = analysis.mainTable.rows[n].ErrorSourceConfidence;
    to.confidenceFormat = analysis.mainTable.rows[n].ErrorSourceConfidenceFormat;
    to.uncertainty = analysis.mainTable.rows[n].ErrorSourceStdUncertainty;
    to.uncertaintyFormat = analysis.mainTable.rows[n].ErrorSourceStdUncertaintyFormat;
}

// Runs only for a cleared analysis, and after deriveLimits, which makes the factor nonzero. A
// source counts as present when its standard uncertainty is above zero. Rows 10, 9 and 11 each
// fill entry 1 of the stress, environment and user-defined worksheets.
void seedWorksheets(Session& session, Analysis& analysis, int unitDigitOffset) {
    const double f = analysis.records.SUParameter.ToleranceUnitFactor;
    if (analysis.mainTable.rows[10].ErrorSourceStdUncertainty > 0.0) {
        analysis.stress.StressEventCount = 1;
        analysis.stress.StressLimitEntered[1] = -1;
        // The limit is divided by the factor, so 500 with a factor of 1000 is stored as 0.5. The
        // format is widened by the units' digits to match the smaller number.
        analysis.stress.StressLimit[1] = analysis.mainTable.rows[10].ErrorSourceLimits / f;
        analysis.stress.StressLimitFormat[1] = DecimalFormat(
            DecimalPlacesOf(analysis.mainTable.rows[10].ErrorSourceLimitsFormat) + unitDigitOffset);
        // A confidence level is a percentage: the units' digits do not apply.
        analysis.stress.StressConfidence[1] = analysis.mainTable.rows[10].ErrorSourceConfidence;
        analysis.stress.StressConfidenceFormat[1] =
            DecimalFormat(DecimalPlacesOf(analysis.mainTable.rows[10].ErrorSourceConfidenceFormat));
        analysis.stress.StressUncertainty[1] =
            analysis.mainTable.rows[10].ErrorSourceStdUncertainty;
        analysis.stress.StressUncertaintyFormat[1] =
            analysis.mainTable.rows[10].ErrorSourceStdUncertaintyFormat;
        analysis.stress.StressResponseCoefficient[1] = 1.0;
        analysis.stress.StressResponseCoefficientFormat[1] = QStringLiteral("##0.00");
    }
    if (analysis.mainTable.rows[9].ErrorSourceStdUncertainty > 0.0) {
        copySourceFigures(
            analysis, 9,
            {analysis.environment.EnvParamLimit[1], analysis.environment.EnvParamLimitFormat[1],
             analysis.environment.EnvParamConfidence[1],
             analysis.environment.EnvParamConfidenceFormat[1],
             analysis.environment.EnvParamStdUncertainty[1],
             analysis.environment.EnvParamStdUncertaintyFormat[1]});
        analysis.environment.EnvParamCoefficient[1] = 1.0;
        analysis.environment.EnvParamCoefficientFormat[1] = QStringLiteral("##0.00");
    }
    if (analysis.mainTable.rows[11].ErrorSourceStdUncertainty > 0.0) {
        // Entry 1 needs tables of at least two elements, as index 0 exists too. The resize has to
        // come before the references are taken below.
        if (analysis.root.RootErrorLimits.size() < 2)
            ResizeErrorSourceTables(analysis, session, 1);
        analysis.root.RootVariableCount = 1;
        copySourceFigures(
            analysis, 11,
            {analysis.root.RootErrorLimits[1], analysis.root.RootErrorLimitsFormat[1],
             analysis.root.RootConfidence[1], analysis.root.RootConfidenceFormat[1],
             analysis.root.RootStdUncertainty[1], analysis.root.RootStdUncertaintyFormat[1]});
        // The coefficient is the inverse of the factor: 1000 gives 0.001.
        const double c = 1.0 / f;
        analysis.root.RootSensitivityCoefficient[1] = c;
        analysis.root.RootSensitivityCoefficientFormat[1] = ShortestFormat(c, 0.01);
        analysis.root.RootOffsetUnitFactor[1] = 1.0;
        analysis.root.RootOffsetUnits[1] = analysis.records.SUParameter.OffsetUnits;
        analysis.root.RootUnitDigitOffset[1] =
            static_cast<qint16>(analysis.records.SUParameter.UnitsDigits);
        analysis.root.RootStdDeviation[1] = 0.0;
        analysis.root.RootFixedLimit[1] = 0.0;
        analysis.root.RootSpecCombination[1] = 0;
    }
}

// Reruns the calculations on the imported data. Both parameters are marked outdated and the
// session's plot and update flags are lowered before the first calculation starts. The bias is
// computed for the measuring parameter, then for the subject, and the combined uncertainty comes
// last.
void recompute(Analysis& analysis, Session& session) {
    session.CurrentScreen = Screen::MainScreen;
    session.BiasOutdated[ParameterSide::Subject] = session.BiasOutdated[ParameterSide::Measuring] =
        true;
    session.TemplateUpdateInProgress = session.SuppressDataMessages = session.ParameterSpecChanged =
        false;
    session.ProcessPlotMode = session.ParameterPlotOpen = session.ToleranceRecomputeNeeded = false;
    session.SUParameterUndefined = false;
    for (const ParameterSide side : {ParameterSide::Measuring, ParameterSide::Subject}) {
        // Pending interface events are handled before and after each bias calculation.
        ui().processEvents();
        runParameterBias(analysis, session, side);
        ui().processEvents();
    }
    runCombinedUncertainty(analysis, session);
}

// Takes the file into working copies of the analysis and the session, which
// replace the open ones only when all of it went through: a failure on the
// way leaves them as they were.
FileOutcome apply(Session& openSession, Settings& settings, Analysis& openAnalysis,
                  const ImportRun& s, const BrevantHandoff& h) {
    // Below, analysis and session mean the copies, while openAnalysis and openSession are what the
    // user has open. The import steps must write to the copies only, or a failure would leave a
    // half-imported analysis behind.
    auto importedAnalysis = std::make_unique<Analysis>(openAnalysis);
    auto workingSession = std::make_unique<Session>(openSession);
    Analysis& analysis = *importedAnalysis;
    Session& session = *workingSession;
    try {
        const bool cleared = askToClear();
        if (cleared && !clearForImport(session, settings, analysis)) {
            // A refused New ends the import with nothing changed.
            openSession.AnalysisChanged = openSession.AnalysisChanged || s.unsavedChanges;
            return FileOutcome::Cancelled;
        }
        stageRows(session, h);
        if (h.current) {
            // Either mapping reads the rows staged just above and is told whether the analysis was
            // cleared. The user label belongs to the current layout, so it is set in this branch
            // alone.
            MapSiblingErrorSources(analysis, session, cleared);
            analysis.root.UserWorksheetLabels[1] = h.userLabel.value_or(QString());
        } else {
            MapObsoleteSiblingErrorSources(analysis, session, cleared);
        }
        analysis.samples.DataEntryMeasuredValues.erase();
        analysis.samples.DataEntryDeviations.erase();
        takeSamples(analysis, h);
        takeParameters(session, analysis, h);
        // Needs the measuring parameter's digits from takeParameters. The rounded value is also
        // what seedWorksheets adds to the decimal places of the stress limit.
        session.TemplateParameter.UnitDigitOffset =
            static_cast<qint16>(std::lrint(analysis.records.MTEParameter.UnitsDigits));
        deriveLimits(analysis, h);
        if (cleared)
            seedWorksheets(session, analysis, session.TemplateParameter.UnitDigitOffset);
        // Recomputing belongs inside the try block, so that a standard exception from it discards
        // the copies like a failure in an earlier step.
        recompute(analysis, session);
    } catch (const std::exception& e) {
        openSession.AnalysisChanged = openSession.AnalysisChanged || s.unsavedChanges;
        MsgBox(QStringLiteral("Error Importing Brevant data"), MsgButtons::OK, MsgIcon::Information,
               QString::fromLocal8Bit(e.what()));
        return FileOutcome::Failed;
    }
    // The import takes effect here. The changed mark must be set after the session is replaced,
    // because that assignment overwrites it.
    openAnalysis = std::move(analysis);
    openSession = std::move(session);
    openSession.AnalysisChanged = true;
    removeHandoff(s);
    return FileOutcome::Done;
}

// The hand-off file's text; a file that cannot be read fails the import and
// keeps the analysis's unsaved mark.
bool readHandoffText(Session& session, ImportRun& s, QString& text) {
    if (readText(s, text))
        return true;
    session.AnalysisChanged = session.AnalysisChanged || s.unsavedChanges;
    return false;
}

// Asks the import's questions unless they were asked already, then reads
// the hand-off text.
FileOutcome startImport(Session& session, Settings& settings, Analysis& analysis, ImportRun& s,
                        bool prepared, QString& text) {
    // When prepared is true, the caller has already run prepare on s, and s.path must be filled,
    // since nothing here sets it.
    if (!prepared) {
        if (const FileOutcome asked = prepare(analysis, session, settings, s);
            asked != FileOutcome::Done)
            return asked;
    }
    return readHandoffText(session, s, text) ? FileOutcome::Done : FileOutcome::Failed;
}

// Applies the hand-off that read makes of the text; a read error is reported
// instead. Nothing made means read took the import elsewhere, whose outcome
// it left in elsewhere.
template <class Read>
FileOutcome applyHandoff(Session& session, Settings& settings, Analysis& analysis, ImportRun& s,
                         Read read) {
    // Only the reading is covered by the try block below, because apply handles its own
    // exceptions. An empty h after it means that read has already dealt with the import.
    std::optional<BrevantHandoff> h;
    FileOutcome elsewhere = FileOutcome::Failed;
    try {
        h = read(elsewhere);
    } catch (const ItemReadError& e) {
        reportReadError(session, s, e);
        return FileOutcome::Failed;
    }
    if (!h)
        return elsewhere;
    return apply(session, settings, analysis, s, *h);
}

FileOutcome importObsolete(Session& session, Settings& settings, Analysis& analysis,
                           ImportRun& s, bool prepared) {
    QString text;
    if (const FileOutcome started = startImport(session, settings, analysis, s, prepared, text);
        started != FileOutcome::Done)
        return started;
    // The text is read as the older layout whatever its first item says. This reader either
    // returns a hand-off or throws, so it has no use for the outcome parameter.
    return applyHandoff(session, settings, analysis, s, [&text](FileOutcome&) {
        return std::optional<BrevantHandoff>(readObsoleteHandoff(text));
    });
}

}  // namespace

FileOutcome ImportFromBrevant(Analysis& analysis, Session& session, Settings& settings) {
    ImportRun s;
    QString text;
    if (const FileOutcome started = startImport(session, settings, analysis, s, false, text);
        started != FileOutcome::Done)
        return started;
    return applyHandoff(session, settings, analysis, s,
                        [&](FileOutcome& elsewhere) -> std::optional<BrevantHandoff> {
        // An empty text makes this call throw, and applyHandoff reports that like any other read
        // error.
        if (!isCurrentHandoff(text)) {
            if (MsgBox(QStringLiteral("You are importing from an obsolete version of Brevant.\r\n"
                                      "Not all update parameters will be captured.  "),
                       MsgButtons::OKCancel, MsgIcon::Critical,
                       QStringLiteral("Obsolete Import")) != MsgAnswer::OK) {
                // The first prepare may have lowered the mark, so it is restored here. The file is
                // deleted as it is after a No in prepare.
                session.AnalysisChanged = session.AnalysisChanged || s.unsavedChanges;
                removeHandoff(s);
                elsewhere = FileOutcome::Cancelled;
                return std::nullopt;
            }
            // The older import asks its questions again; the save question
            // was answered already.
            ImportRun again = s;
            // The second round works on a copy of s, so the earlier answer about saving stays in s
            // for restoring the mark if this round ends early.
            elsewhere = prepare(analysis, session, settings, again);
            if (elsewhere != FileOutcome::Done) {
                session.AnalysisChanged = session.AnalysisChanged || s.unsavedChanges;
                return std::nullopt;
            }
            again.unsavedChanges = again.unsavedChanges || s.unsavedChanges;
            // The last argument says that the questions are done. importObsolete reads the file
            // anew and applies it, so the empty result below only tells applyHandoff to return the
            // outcome stored here.
            elsewhere = importObsolete(session, settings, analysis, again, true);
            return std::nullopt;
        }
        return readCurrentHandoff(text);
    });
}

FileOutcome ImportSiblingData(Analysis& analysis, Session& session, Settings& settings) {
    ImportRun s;
    // Since nothing has been asked yet, false lets startImport run prepare. The warning about an
    // obsolete version is not shown on this way in.
    return importObsolete(session, settings, analysis, s, false);
}
