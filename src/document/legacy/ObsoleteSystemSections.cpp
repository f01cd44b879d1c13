/*
 * Fills the system part of an analysis from a file before version 1.1, taking item after item from
 * the open reader straight into the Analysis. The system results come first because they hold the
 * module count, which bounds three later passes over the modules: values with parameter rows,
 * computation worksheets, and sampling worksheets. The order of the reads is the file format, so
 * one read too many or too few shifts everything after it. For files before 1.09 the same run also
 * completes rows 6 to 8 of the main table, from flags between the passes and from two worksheet
 * totals. A throw leaves in the analysis whatever was read up to that point.
 */
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Reads the items that stand once per file, ahead of the modules. Most values are followed by
// their own display format, but SystemDegFreedom has none, so the pairs cannot be read in a plain
// loop.
void readSystemResults(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.system.SystemName = in.readString();
    analysis.system.SystemDiagramFile = in.readString();
    analysis.system.ErrorEquationFile = in.readString();
    analysis.system.SystemEquationFile = in.readString();
    // The module loops of this section, and later the one in readInterfaces, index with this count
    // and do not check it again, so the range 0 to 13 must be enforced here. With 0 the passes
    // over the modules read nothing.
    analysis.system.ModuleCount = r.count("the module count", 0, 13);
    analysis.system.SystemLimitValue = in.readDouble();
    analysis.system.SystemLimitFormat = in.readString();
    analysis.system.SystemDegFreedom = in.readDouble();
    analysis.system.SystemResultValue = in.readDouble();
    analysis.system.SystemResultFormat = in.readString();
    analysis.system.SystemConfidence = in.readDouble();
    analysis.system.SystemConfidenceFormat = in.readString();
    analysis.system.SystemOutputValue = in.readDouble();
    analysis.system.SystemOutputFormat = in.readString();
    analysis.system.SystemUncertainty = in.readDouble();
    analysis.system.SystemUncertaintyFormat = in.readString();
}

// Reads the items of module m that come before its parameter rows. They are spread over two
// places: name, output value and output uncertainty go into SystemModuleTable, indexed by module,
// and the rest into the module's own record.
void readModuleValues(ItemReader& in, Analysis& analysis, int m) {
    analysis.system.SystemModuleTable.ModuleName[m] = in.readString();
    analysis.system[m].ModuleEquationRtf = in.readString();
    // Neither this count nor ModuleRowCount below limits the reading. The file holds thirty
    // parameter rows for each module whatever the two counts say, and readObsoleteSystemModel
    // reads them all.
    analysis.system[m].ModuleActiveRowCount = in.readInteger();
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[m] = in.readDouble();
    analysis.system[m].ModuleOutputUncertaintyFormat = in.readString();
    analysis.system[m].ModuleRowCount = in.readInteger();
    analysis.system.SystemModuleTable.ModuleOutputValue[m] = in.readDouble();
    analysis.system[m].ModuleOutputValueFormat = in.readString();
    // The output uncertainty a second time; this one stands.
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[m] = in.readDouble();
    analysis.system[m].ModuleOutputUncertaintyFormat = in.readString();
    analysis.system[m].ModuleCoefficient = in.readDouble();
    analysis.system[m].ModuleCoefficientFormat = in.readString();
    analysis.system[m].ModuleOutputParameter = in.readString();
    analysis.system[m].ModuleOutputUnits = in.readString();
    analysis.system[m].ModuleUncertaintyUnits = in.readString();
    analysis.system[m].ModuleFactor = in.readDouble();
    analysis.system[m].ModuleInputUncertainty = in.readDouble();
    analysis.system[m].ModuleInputUncertaintyFormat = in.readString();
    analysis.system[m].ModuleInputCoefficient = in.readDouble();
    analysis.system[m].ModuleInputCoefficientFormat = in.readString();
    analysis.system[m].ModuleInputComponent = in.readDouble();
    analysis.system[m].ModuleInputComponentFormat = in.readString();
    analysis.system[m].ModuleInputText = in.readString();
    analysis.system[m].ModuleOutputDegFreedom = in.readDouble();
}

// Reads one parameter row: 45 single items, then the samples at three items each, then three
// reference groups of six. With a sample size of 12, a 1.09 file gives 45 + 36 + 18 = 99 items,
// while an earlier file gives 45 + 150 + 18 = 213, because it stores fifty sample places. The
// sample tables must already have their size when this runs.
void readParameterRow(SectionReader& r, Analysis& analysis, int m, int j) {
    ItemReader& in = r.in();
    analysis.system[m].row(j).ModuleParameterLabel = in.readString();
    analysis.system[m].row(j).ModuleParameterLimits = in.readDouble();
    analysis.system[m].row(j).ModuleParameterLimitsFormat = in.readString();
    analysis.system[m].row(j).ModuleParameterConfidence = in.readDouble();
    analysis.system[m].row(j).ModuleParameterConfidenceFormat = in.readString();
    analysis.system[m].row(j).ModuleParameterCoefficient = in.readDouble();
    analysis.system[m].row(j).ModuleParameterCoefficientFormat = in.readString();
    analysis.system[m].row(j).ModuleParameterStdUncertainty = in.readDouble();
    analysis.system[m].row(j).ModuleParameterStdUncertaintyFormat = in.readString();
    // The description is kept in the notes, by module and row, and not in the row itself like the
    // items around it.
    analysis.notes.ModuleParameterDescription.at(m, j) = in.readString();
    analysis.system[m].row(j).ModuleParameterName = in.readString();
    analysis.system[m].row(j).ModuleParameterNominal = in.readDouble();
    analysis.system[m].row(j).ModuleParameterNominalFormat = in.readString();
    analysis.system[m].row(j).ModuleCoefficientEquationRtf = in.readString();
    analysis.system[m].row(j).ModuleParameterUncertaintyEntered = in.readInteger();
    analysis.system[m].row(j).ModuleParameterLimitsEntered = in.readInteger();
    analysis.system[m].row(j).ModuleParameterNominalUnits = in.readString();
    analysis.system[m].row(j).ModuleWorksheetFixedLimit = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetFixedLimitFormat = in.readString();
    analysis.system[m].row(j).ModuleWorksheetMeasArea = in.readString();
    analysis.system[m].row(j).ModuleWorksheetOffsetUnits = in.readString();
    analysis.system[m].row(j).ModuleWorksheetUseMeanValue = in.readInteger();
    analysis.system[m].row(j).ModuleWorksheetOption = in.readInteger();
    analysis.system[m].row(j).ModuleWorksheetNoSamples = in.readInteger();
    analysis.system[m].row(j).ModuleWorksheetSampleConfidence = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetSampleConfidenceFormat = in.readString();
    analysis.system[m].row(j).ModuleWorksheetTStatistic = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetTStatisticFormat = in.readString();
    analysis.system[m].row(j).ModuleParameterDegFreedom = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetMeasOption = in.readInteger();
    // The sample size is stored as a double and kept that way; the whole number used for the check
    // and the loop is rounded from it further down.
    analysis.system[m].row(j).ModuleWorksheetSampleSize = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetSampleMean = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetSampleMeanFormat = in.readString();
    analysis.system[m].row(j).ModuleWorksheetStdDeviation = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetStdDeviationFormat = in.readString();
    analysis.system[m].row(j).ModuleWorksheetMeanSigma = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetMeanSigmaFormat = in.readString();
    analysis.system[m].row(j).ModuleWorksheetCorrection = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetCorrectionFormat = in.readString();
    analysis.system[m].row(j).ModuleWorksheetSampleBase = in.readInteger();
    analysis.system[m].row(j).ModuleWorksheetUnitFactor = in.readDouble();
    // The fixed limit a second time; this pair stands.
    analysis.system[m].row(j).ModuleWorksheetFixedLimit = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetFixedLimitFormat = in.readString();
    analysis.system[m].row(j).ModuleWorksheetConfidence = in.readDouble();
    analysis.system[m].row(j).ModuleWorksheetConfidenceFormat = in.readString();
    // The file has no item for the distribution, so it is derived from the confidence: exactly 100
    // % means hard limits and gives "Uniform". For any other value, 99.99 included, the
    // distribution keeps what it held before. The test must come after the confidence has been
    // read.
    if (analysis.system[m].row(j).ModuleWorksheetConfidence == 100.0)
        analysis.system[m].row(j).ModuleWorksheetDistribution = QStringLiteral("Uniform");

    // The row's own count must fit its table in every version: a save writes
    // that many. Before 1.09 every row holds its fifty places, used or not.
    const qint64 count = roundedSampleCount(analysis.system[m].row(j).ModuleWorksheetSampleSize);
    // The check comes before the loop so that a damaged count throws before a sample is stored.
    // For files before 1.09 the capacity is 50, so a row claiming 51 samples is refused although
    // the loop below would read fifty places in any case.
    r.check(count, "a module row's sample count", 0, analysis.system.ModuleWorksheetSampleCapacity,
            6);
    // A row with sample size 12 reads twelve samples from a 1.09 file but fifty from an older one.
    // Stopping at twelve there would take the unused places for the reference groups below.
    const qint64 samples = versionFrom(analysis, 1.09f) ? count : 50;
    for (int s = 1; s <= samples; ++s) {
        // Each sample is a value, a flag and a text, in that order. Samples count from 1, while
        // the reference groups after them count from 0.
        analysis.system[m].row(j).ModuleWorksheetSamples.at(s) = in.readDouble();
        analysis.system[m].row(j).ModuleWorksheetSampleFlags.at(s) = in.readInteger();
        analysis.system[m].row(j).ModuleWorksheetSampleTexts.at(s) = in.readString();
    }
    for (int t = 0; t <= 2; ++t) {
        analysis.system[m].row(j).ModuleWorksheetReferenceNames.at(t) = in.readString();
        analysis.system[m].row(j).ModuleWorksheetReferenceValues.at(t) = in.readDouble();
        analysis.system[m].row(j).ModuleWorksheetReferenceFormats.at(t) = in.readString();
        analysis.system[m].row(j).ModuleWorksheetPctValues.at(t) = in.readDouble();
        analysis.system[m].row(j).ModuleWorksheetPctFormats.at(t) = in.readString();
        analysis.system[m].row(j).ModuleWorksheetPctUnits.at(t) = in.readString();
    }
}

// Reads row 31, which follows the thirty parameter rows of a module. It has five items only, with
// no limits, worksheet or samples, so readParameterRow cannot be used for it.
void readInputRow(ItemReader& in, Analysis& analysis, int m) {
    analysis.notes.ModuleParameterDescription.at(m, 31) = in.readString();
    analysis.system[m].row(31).ModuleParameterName = in.readString();
    analysis.system[m].row(31).ModuleParameterNominal = in.readDouble();
    analysis.system[m].row(31).ModuleParameterNominalFormat = in.readString();
    analysis.system[m].row(31).ModuleParameterNominalUnits = in.readString();
}

// Reads the computation worksheet of module m: a row count, ten items for each row, and the total.
// Unlike the parameter rows, only the rows in use are stored.
void readComputationWorksheet(SectionReader& r, Analysis& analysis, int m) {
    ItemReader& in = r.in();
    analysis.computation.ComputationRowCount[m] =
        r.count("a computation row count", -32768, 30, 20);
    // A count of 0 or less is accepted and reads no rows; the total and its format follow in the
    // file even then.
    for (int i = 1; i <= analysis.computation.ComputationRowCount[m]; ++i) {
        analysis.notes.ComputationDescription.at(m, i) = in.readString();
        analysis.computation.ComputationTypicalValue.at(m, i) = in.readDouble();
        analysis.computation.ComputationTypicalValueFormat.at(m, i) = in.readString();
        analysis.computation.ComputationCalcCount.at(m, i) = in.readDouble();
        analysis.computation.ComputationCalcCountFormat.at(m, i) = in.readString();
        analysis.computation.ComputationDecimalDigits.at(m, i) = in.readInteger();
        analysis.computation.ComputationUncertainty.at(m, i) = in.readDouble();
        analysis.computation.ComputationUncertaintyFormat.at(m, i) = in.readString();
        analysis.computation.ComputationCoefficient.at(m, i) = in.readDouble();
        analysis.computation.ComputationCoefficientFormat.at(m, i) = in.readString();
    }
    analysis.computation.ComputationTotalUncertainty[m] = in.readDouble();
    analysis.computation.ComputationTotalFormat[m] = in.readString();
}

// A main row that older files took from a worksheet's total: 95 % limits of
// the normal distribution (the row has no degrees of freedom).
void rowFromWorksheetTotal(Analysis& analysis, int row, double u, const QString& format) {
    // The total is already a standard uncertainty and is taken as it is. IncludeInTotal is left
    // alone, so a flag set before this call stays valid.
    analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
    analysis.mainTable.rows[row].ErrorSourceStdUncertaintyFormat = format;
    // The limits are worked back from the uncertainty with the normal factor for 95 %, about 1.96:
    // a total of 2.0 gives limits of about 3.92. The factor takes the confidence as the fraction
    // 0.95, while the row below stores it in percent as 95.0.
    analysis.mainTable.rows[row].ErrorSourceLimits = tOrNormalCoverageFactor(0.95, 0.0) * u;
    analysis.mainTable.rows[row].ErrorSourceLimitsFormat = format;
    analysis.mainTable.rows[row].ErrorSourceLimitsDigits = DecimalPlacesOf(format);
    analysis.mainTable.rows[row].ErrorSourceLimitsPrecision = 0;
    analysis.mainTable.rows[row].ErrorSourceConfidence = 95.0;
    analysis.mainTable.rows[row].ErrorSourceConfidencePrecision = 0;
    // The digit count must agree with the format text set next, which shows two decimals.
    analysis.mainTable.rows[row].ErrorSourceConfidenceDigits = 2;
    analysis.mainTable.rows[row].ErrorSourceConfidenceFormat = QStringLiteral("##0.00");
}

// Reads one sampling worksheet into its slot. The file gives no counts here: it always holds eight
// rows, four other noise sources and twelve signal components, used or not, so the loop bounds are
// part of the format.
void readSamplingWorksheet(ItemReader& in, SamplingSlot& slot) {
    for (int i = 1; i <= 8; ++i) {
        slot.rows.at(i).SamplingRowLimits = in.readDouble();
        slot.rows.at(i).SamplingRowLimitsFormat = in.readString();
        slot.rows.at(i).SamplingRowConfidence = in.readDouble();
        slot.rows.at(i).SamplingRowConfidenceFormat = in.readString();
        slot.rows.at(i).SamplingRowUncertainty = in.readDouble();
        slot.rows.at(i).SamplingRowUncertaintyFormat = in.readString();
        slot.rows.at(i).SamplingRowCoefficient = in.readDouble();
        slot.rows.at(i).SamplingRowCoefficientFormat = in.readString();
    }
    slot.SamplingNoiseUncertainty = in.readDouble();
    slot.SamplingSpareText = in.readString();
    slot.SamplingSpareFrequency = in.readDouble();
    slot.SamplingSpareFrequencyFormat = in.readString();
    slot.SamplingSpareFrequencyUnits = in.readString();
    slot.SignificantBits = in.readDouble();
    slot.SamplingSpareLevel = in.readDouble();
    slot.SamplingSpareLevelUnits = in.readString();
    slot.ApertureTime = in.readDouble();
    slot.ApertureTimeUnits = in.readString();
    slot.TimeUnitFactor = in.readDouble();
    slot.SamplingRate = in.readDouble();
    slot.SamplingRateUnits = in.readString();
    slot.SignalSamplingUncertainty = in.readDouble();
    slot.SignalResultUnits = in.readString();
    slot.SignalResultUnitsIndex = in.readInteger();
    slot.SignalResultUnitFactor = in.readDouble();
    slot.SamplingFullScale = in.readDouble();
    slot.SamplingFullScaleUnits = in.readString();
    slot.ImpulseRmsAmplitude = in.readDouble();
    slot.SamplingTotalUncertainty = in.readDouble();
    slot.SamplingTotalFormat = in.readString();
    slot.SignalFrequencyUnits = in.readString();
    slot.SignalFrequencyUnitFactor = in.readDouble();
    slot.SensorErrorLimits = in.readDouble();
    for (int n = 1; n <= 4; ++n) {
        slot.otherNoise.at(n).OtherNoiseName = in.readString();
        slot.otherNoise.at(n).OtherNoiseLimits = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseLimitsFormat = in.readString();
        slot.otherNoise.at(n).OtherNoiseConfidence = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseConfidenceFormat = in.readString();
        // Unlike the eight rows at the top, a noise source has no format after its uncertainty;
        // reading one here would shift the rest of the slot.
        slot.otherNoise.at(n).OtherNoiseUncertainty = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseCoefficient = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseCoefficientFormat = in.readString();
    }
    slot.NoiseBandwidth = in.readDouble();
    slot.NoiseBandwidthUnits = in.readString();
    slot.NoiseBandwidthUnitFactor = in.readDouble();
    slot.NoiseTemperature = in.readDouble();
    slot.NoiseTemperatureUnits = in.readString();
    slot.NoiseTemperatureUnitFactor = in.readDouble();
    slot.NoiseResistance = in.readDouble();
    slot.NoiseResistanceUnits = in.readString();
    slot.NoiseResistanceUnitFactor = in.readDouble();
    slot.NoiseCurrent = in.readDouble();
    slot.NoiseCurrentUnits = in.readString();
    slot.NoiseCurrentUnitFactor = in.readDouble();
    slot.NoiseSignalToNoiseRatio = in.readDouble();
    slot.ThermalNoise = in.readDouble();
    slot.ShotNoise = in.readDouble();
    slot.NoiseFromThermalShot = in.readInteger();
    slot.NoiseTermIncluded.at(1) = in.readInteger();
    slot.NoiseTermIncluded.at(2) = in.readInteger();
    slot.NoiseJunctionCount = in.readInteger();
    slot.NoiseTotalUncertainty = in.readDouble();
    slot.SamplingInputValue = in.readDouble();
    slot.SamplingInputValueFormat = in.readString();
    slot.NoiseSpareValue2 = in.readDouble();
    slot.NoiseSpareFormat2 = in.readString();
    slot.SamplingInputValueEntered = in.readInteger();
    slot.ImpulseTimeBase = in.readDouble();
    slot.ImpulseResponseTime = in.readDouble();
    slot.ImpulsePlotLimit = in.readDouble();
    slot.ImpulseSpareValue = in.readDouble();
    slot.SensorFixedLimit = in.readDouble();
    slot.SensorFixedLimitFormat = in.readString();
    slot.SensorPctReading = in.readDouble();
    slot.SensorPctReadingFormat = in.readString();
    slot.SensorPctSignal = in.readDouble();
    slot.SensorPctSignalFormat = in.readString();
    // These two items have no field in the slot. They are read and dropped so that the flags after
    // them are met at the right place.
    in.readDouble();
    in.readString();
    slot.SensorReadingInPercent = in.readInteger();
    slot.SensorSignalInPercent = in.readInteger();
    slot.SensorOptionFlag = in.readInteger();
    // The components count from 0 to 11, while the rows and noise sources above count from 1.
    for (int c = 0; c <= 11; ++c) {
        slot.signalComponents.at(c).SignalComponentFrequency = in.readDouble();
        slot.signalComponents.at(c).SignalComponentAmplitude = in.readDouble();
        slot.signalComponents.at(c).SignalComponentPhase = in.readDouble();
        slot.signalComponents.at(c).SignalComponentIncluded = in.readInteger();
    }
    slot.SignalSpareValue = in.readDouble();
    slot.SignalPhaseUnits = in.readString();
    slot.SignalPlotEnabled = in.readInteger();
    slot.SignalUnitsIndex = in.readInteger();
    slot.SignalUnits = in.readString();
    slot.SignalSpareText = in.readString();
    slot.SignalUnitFactor = in.readDouble();
    slot.SignalFrequencyUnitsIndex = in.readInteger();
    slot.SamplingRateUnitsIndex = in.readInteger();
    slot.SignalSpareFlag = in.readInteger();
    slot.SignalSpareText2 = in.readString();
    slot.SignalHarmonicMode = in.readInteger();
    slot.SignalErrorModel = in.readInteger();
}

}  // namespace

// Reads the whole system section. All parameter rows of all modules come first, then all
// computation worksheets, then all sampling worksheets, so the three passes cannot be merged into
// one loop over the modules.
void readObsoleteSystemModel(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    readSystemResults(r, analysis);
    // Files before 1.09 differ in three ways here: they have no item for the sample capacity, they
    // carry four flags between the worksheets, and they leave main rows 7 and 8 to be built from
    // worksheet totals.
    const bool older = !versionFrom(analysis, 1.09f);
    if (older)
        analysis.system.ModuleWorksheetSampleCapacity = 50;
    else
        analysis.system.ModuleWorksheetSampleCapacity =
            r.count("the module sample capacity", 0, 32767);
    // The sample tables get their size before the first parameter row is read, since
    // readParameterRow writes into them by index and checks its counts against the same capacity.
    analysis.system.redimSamples(analysis.system.ModuleWorksheetSampleCapacity);

    const int modules = analysis.system.ModuleCount;
    for (int m = 1; m <= modules; ++m) {
        readModuleValues(in, analysis, m);
        for (int j = 1; j <= 30; ++j)
            readParameterRow(r, analysis, m, j);
        readInputRow(in, analysis, m);
    }
    for (int m = 1; m <= modules; ++m)
        readComputationWorksheet(r, analysis, m);
    if (older) {
        // Main row 8 takes the total of computation worksheet 12, so this has to wait for the loop
        // above. Rows 6, 7 and 8 are the ones that kOlderRowOf marks with -1, having no older row
        // to take values from.
        rowFromWorksheetTotal(analysis, 8, analysis.computation.ComputationTotalUncertainty[12],
                              analysis.computation.ComputationTotalFormat[12]);
        qint16 t[5];
        // Four flags stand in the file, and the fourth is read only to keep the place. The order
        // is not that of the rows: items 1, 0, 1, 0 include row 7, leave out row 8 and include row
        // 6. Index 0 of the array is not used.
        for (int k = 1; k <= 4; ++k)
            t[k] = in.readInteger();
        analysis.mainTable.rows[8].IncludeInTotal = t[2] != 0;
        analysis.mainTable.rows[7].IncludeInTotal = t[1] != 0;
        analysis.mainTable.rows[6].IncludeInTotal = t[3] != 0;
    }
    for (int m = 1; m <= modules; ++m)
        readSamplingWorksheet(in, analysis.sampling[m]);
    // Row 7 takes the total of sampling worksheet 12, so it can be filled only after the sampling
    // loop. Its include flag was set above and is not changed by this call.
    if (older)
        rowFromWorksheetTotal(analysis, 7, analysis.sampling[12].SamplingTotalUncertainty,
                              analysis.sampling[12].SamplingTotalFormat);
}
