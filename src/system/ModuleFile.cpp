/*
 * Moves one module slot between the model and a text file made of items in a fixed order. One set
 * of templates, from header down to limitRows, runs in both directions: with ModuleWrite it emits
 * the fields, with ModuleRead it fills them, so the order of the calls is itself the format.
 * Writing builds the bytes in memory and then saves them in one step. Reading checks the magic
 * text, resets the slot in copies of the model, reads the header, sizes the tables, reads body and
 * notes, and takes the copies over.
 */
#include "system/ModuleFile.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "document/FilePaths.h"
#include "document/records/RecordForms.h"
#include "document/sections/SectionReader.h"
#include "document/sections/SignalWorksheetFields.h"
#include "model/ModuleCorrelationTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "system/ModuleSlot.h"
#include "core/ModuleTables.h"

namespace {

constexpr qint64 kRows = kLastParameterRow;
// A pair group of block B4: 24 texts and a number per partner row.
constexpr int kPairGroupTexts = 24;
constexpr int kImportTexts = 20;

// Grows the list until index kLastModuleSlot exists, so the returned reference is valid for a
// chain slot even when the list starts empty. The reader assigns through that reference.
QString& libraryText(Analysis& a, int k, int m) {
    QStringList& list = a.system.ModuleLibraryData[std::size_t(k)];
    while (list.size() <= kLastModuleSlot)
        list.append(QString());
    return list[m];
}

// The writer's side: the analysis file's, with the bounds of this file.
struct ModuleWrite : SectionWrite {
    // The check uses the trimmed length, so blanks around a text do not count towards the limit.
    void countedString(QString& v) {
        bound(v.trimmed().size(), "a counted text's length", 0, FileBounds::kIntegerCount);
        SectionWrite::countedString(v);
    }
};

// The reader's side: a counted text's length is checked against the rest of
// the file, which the analysis file's counted strings do not need.
struct ModuleRead : SectionRead {
    void countedString(QString& v) {
        const qint16 n = r.readInteger();
        bound(n, "a counted text's length", std::numeric_limits<qint16>::min(),
              FileBounds::kIntegerCount);
        // A count of zero or less has no text line after it. Reading one here would swallow the
        // next field and shift the rest of the file.
        if (n <= 0) {
            v.clear();
            return;
        }
        // The opening quote goes first because the count covers the text alone: with n = 3, the
        // line "abc" in quotes loses its first quote, and left(3) then cuts off the closing one. A
        // line shorter than n is taken as it is.
        QString line = r.readLine();
        if (line.startsWith(u'"'))
            line.remove(0, 1);
        v = line.left(n);
    }
};

// A cell of a table that the reader has sized; the writer of an odd slot
// whose table is smaller writes the empty value in its place.
template <class C>
C& cellOr(Table3<C>& t, int i, int j, int k, C& spare) {
    if (t.contains(i, j, k))
        return t.at(i, j, k);
    // The spare is emptied on each miss, since the reader may have left an item from an earlier
    // miss in it. Two misses that share a spare return the same object, so a caller must finish
    // with one result before asking for the next.
    spare = C{};
    return spare;
}
// The same fallback for samples held per parameter row; the member pointer picks which sample list
// is meant. hasRow is tested first, so chain and row are indexed only when the row exists.
template <class C>
C& cellOr(SystemChain& chain, int i, int j, int k, SampleList<C> ParameterRow::*member, C& spare) {
    if (SystemChain::hasRow(i, j) && (chain[std::size_t(i)].row(j).*member).contains(k))
        return (chain[std::size_t(i)].row(j).*member).at(k);
    spare = C{};
    return spare;
}
template <class C>
C& cellOr(Table2<C>& t, int i, int j, C& spare) {
    if (t.contains(i, j))
        return t.at(i, j);
    spare = C{};
    return spare;
}

// Comes before the sizing of the tables and touches only per-slot values. The samples argument is
// a reference because the reader needs the count afterwards, to size the tables and to drive
// worksheetSamples.
template <class Io>
void header(Io& io, Analysis& a, Session& s, int m, float version, qint16& samples) {
    io.line(a.system.ModuleLastRow[m]);
    io.bound(a.system.ModuleLastRow[m], "the last row", 0, kRows);
    // The 23 items are those worksheetSamples moves for one entry: a value, a flag, a text and
    // twenty import texts.
    io.line(samples);
    // Each sample entry of a row is at least 23 items of the samples section.
    io.bound(samples, "the sample count", 0, FileBounds::kIntegerCount, kRows * 23);
    io.line(a.system.ModulePairSampleCount[m]);
    io.bound(a.system.ModulePairSampleCount[m], "the paired sample count", 0,
             FileBounds::kIntegerCount, 2);
    io.countedString(s.ModuleTitle[m]);
    // This is the order of the texts in the file, not a sorted list of indexes; changing it would
    // put texts into the wrong library fields of existing files.
    for (int k : {9, 0, 7, 1, 2, 3, 4, 5, 6, 8}) {
        // Text 7 exists only in files above version 0.1. A 0.2 file therefore carries ten texts
        // here and a 0.1 file nine; reading a tenth from the older file would shift everything
        // after it.
        if (k == 7 && !(version > 0.1f))
            continue;
        io.countedString(libraryText(a, k, m));
    }
}

// Whether row r of slot m is correlated with another row.
bool hasCorrelations(const Analysis& a, int m, int r) {
    // A cell outside the table counts as no correlation, so a slot with a smaller table can be
    // asked without sizing it first.
    for (int j = 1; j <= kRows; ++j)
        if (a.system.ModuleCorrelations.contains(m, r, j) &&
            a.system.ModuleCorrelations.at(m, r, j) != 0.0)
            return true;
    return false;
}

// For each row this moves a text, a pair count and a flag, then as many groups as the count says.
// A group runs through the partner rows, with 24 texts and one coefficient for each.
template <class Io>
void pairRows(Io& io, Analysis& a, Session& s, int m) {
    // Pair counts and flags are looked up at this index of their tables, so the value has to be
    // the one in force after the reader has sized them.
    const int bound = a.system.ModulePairSampleMax;
    for (int r = 1; r <= kRows; ++r) {
        io.countedString(s.ModuleRowText.at(m, r));
        qint16 spareCount = 0;
        qint16 spareFlag = 0;
        qint16& pairs = cellOr(a.system.ModulePairCounts, m, r, bound, spareCount);
        // The count is worked on as a copy, so that writing a stand-alone coefficient group does
        // not change the slot. For example, a row with no pairs and a coefficient of 0.5 is
        // written with n = 1 and blank texts; reading finds no sample, sets the count back to 0
        // and still restores the 0.5.
        qint16 n = pairs;
        // The groups carry the row's correlation coefficients: a row without
        // paired samples whose coefficients are not all 0 is written with one
        // group of blank samples, so that the module keeps its correlations.
        if constexpr (!Io::reading)
            if (n == 0 && hasCorrelations(a, m, r))
                n = 1;
        io.line(n);
        io.line(cellOr(a.system.ModulePairCompensating, m, r, bound, spareFlag));
        // One pair costs 25 items for each partner row, 24 texts and the coefficient, which is the
        // size passed as the last argument.
        io.bound(n, "a pair count", 0, FileBounds::kIntegerCount, kRows * (kPairGroupTexts + 1));
        // No more pairs than the paired samples the header sized for, or the
        // one group of a row's coefficients alone.
        if constexpr (Io::reading)
            io.bound(n, "a pair count", 0, std::max<int>(a.system.ModulePairSampleCount[m], 1));
        QString spare;
        double spareValue = 0.0;
        QString blank;
        bool sampled = false;
        for (int e = 1; e <= n; ++e) {
            for (int j = 1; j <= kRows; ++j) {
                // A group carries the pair's samples e and its coefficient.
                QString& x = cellOr(a.system.ModulePairSamplesX[std::size_t(m)], r, j, e, spare);
                io.line(x);
                // Once set, this stays set for the row: a single non-empty X or Y text in one of
                // its groups is enough to keep the count that was read.
                sampled = sampled || !x.isEmpty();
                // On a miss y is the same object as x, which is why x has been moved and tested
                // before this call.
                QString& y = cellOr(a.system.ModulePairSamplesY[std::size_t(m)], r, j, e, spare);
                io.line(y);
                sampled = sampled || !y.isEmpty();
                // Texts 3 to 24 have no place in the model. They are written blank, and on reading
                // they are consumed and dropped to keep the position; the clear removes what a
                // previous read left.
                for (int t = 3; t <= kPairGroupTexts; ++t) {
                    blank.clear();
                    io.line(blank);
                }
                // The coefficient does not depend on e, so it is repeated in each group. With n =
                // 3 it is written three times, and on reading the value of the third group stays.
                io.line(cellOr(a.system.ModuleCorrelations, m, r, j, spareValue));
            }
        }
        // Groups without a sample held the coefficients only: no pairs.
        if constexpr (Io::reading)
            pairs = sampled ? n : 0;
    }
}

template <class Io>
void samplingData(Io& io, SamplingSlot& slot) {
    io.line(slot.SamplingTotalUncertainty);
    io.line(slot.SamplingTotalFormat);
    // The file keeps fifteen sampling rows; the worksheet holds fewer, and
    // a row beyond them travels as an empty row (as a reset leaves a row).
    const SamplingRow empty = SamplingSlot::resetValues().rows[0];
    // Fifteen rows are moved whatever the worksheet holds, which keeps the following fields in
    // place. If rows had 11 elements, rows 1 to 10 would be real and 11 to 15 would go through the
    // spare. The spare is made anew in each pass, so a surplus row that was read does not carry
    // over into the next.
    for (std::size_t j = 1; j <= 15; ++j) {
        SamplingRow spare = empty;
        samplingRowFields(io, j < slot.rows.size() ? slot.rows[j] : spare);
    }
    samplingSlotFields(io, slot);
    io.line(slot.SignalFrequencyUnits);
    io.line(slot.SignalFrequencyUnitFactor);
    io.line(slot.SensorErrorLimits);
    // Entry 0 is not part of the file; the four entries moved are 1 to 4, each with its name
    // before its fields.
    for (std::size_t k = 1; k <= 4; ++k) {
        io.countedString(slot.otherNoise[k].OtherNoiseName);
        otherNoiseFields(io, slot.otherNoise[k]);
    }
    noiseAndSignalFields(io, slot);
}

// The interface count does not shorten the loop: the rows up to kRows are moved even when the
// count is 0, so this section has the same number of rows in each file.
template <class Io>
void interfaceData(Io& io, Analysis& a, int m) {
    io.line(a.interfaces.InterfaceCount[m]);
    io.bound(a.interfaces.InterfaceCount[m], "the interface row count", 0, kRows);
    for (int i = 1; i <= kRows; ++i) {
        io.countedString(a.notes.InterfaceDescription.at(m, i));
        io.line(a.interfaces.InterfaceGainDb.at(m, i));
        io.line(a.interfaces.InterfaceGainDbFormat.at(m, i));
        io.line(a.interfaces.InterfaceGainPct.at(m, i));
        io.line(a.interfaces.InterfaceGainPctFormat.at(m, i));
        io.line(a.interfaces.InterfaceMultiplier.at(m, i));
        io.line(a.interfaces.InterfaceMultiplierFormat.at(m, i));
        io.line(a.interfaces.InterfaceFixedIncrement.at(m, i));
        io.line(a.interfaces.InterfaceFixedIncrementFormat.at(m, i));
        io.line(a.interfaces.InterfaceSignalLevel.at(m, i));
        io.line(a.interfaces.InterfaceSignalLevelFormat.at(m, i));
    }
    io.line(a.interfaces.InterfaceTotalLossDb[m]);
    io.line(a.interfaces.InterfaceTotalLossPct[m]);
}

template <class Io>
void moduleLevel(Io& io, Analysis& a, int m) {
    io.line(a.system[m].ModuleOutputParameter);
    io.countedString(a.system.SystemModuleTable.ModuleName[m]);
    io.line(a.system[m].ModuleEquationRtf);
    io.line(a.system.SystemModuleTable.ModuleOutputValue[m]);
    io.line(a.system[m].ModuleOutputValueFormat);
    io.line(a.system[m].ModuleOutputUnits);
    io.line(a.system[m].ModuleUncertaintyUnits);
    io.line(a.system[m].ModuleFactor);
    io.line(a.system.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(a.system[m].ModuleOutputUncertaintyFormat);
    io.line(a.system[m].ModuleCoefficient);
    io.line(a.system[m].ModuleCoefficientFormat);
    io.line(a.system[m].ModuleActiveRowCount);
    io.bound(a.system[m].ModuleActiveRowCount, "the active row count", 0, kRows);
    // The output uncertainty a second time; the reader keeps this one.
    io.line(a.system.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(a.system[m].ModuleOutputUncertaintyFormat);
    io.line(a.system[m].ModuleRowCount);
    io.bound(a.system[m].ModuleRowCount, "the row count", 0, kRows);
    // The module's input quantity is the output of the slot before it.
    io.line(a.system[m - 1].ModuleOutputParameter);
    // Reading a module therefore also changes slot m - 1, and for m = 1 that is slot 0, which the
    // chain must hold.
    io.line(a.system[m - 1].ModuleOutputUnits);
    io.line(a.system[m - 1].ModuleUncertaintyUnits);
    io.line(a.system[m].ModuleInputText);
    // The header has already moved this value. The reader keeps the one found here, so it is
    // checked again rather than relying on the first check.
    io.line(a.system.ModuleLastRow[m]);
    io.bound(a.system.ModuleLastRow[m], "the last row", 0, kRows);
    io.line(a.system[m].ModuleOutputDegFreedom);
}

// Moves one row with its worksheet settings. The items carry no names, so a field added, dropped
// or moved here makes existing files read into the wrong fields from that point on.
template <class Io>
void parameterRow(Io& io, Analysis& a, int m, int r, int samples) {
    io.countedString(a.system[m].row(r).ModuleParameterLabel);
    io.line(a.system[m].row(r).ModuleParameterLimits);
    io.line(a.system[m].row(r).ModuleParameterLimitsFormat);
    io.line(a.system[m].row(r).ModuleParameterConfidence);
    io.line(a.system[m].row(r).ModuleParameterConfidenceFormat);
    io.line(a.system[m].row(r).ModuleParameterCoefficient);
    io.line(a.system[m].row(r).ModuleParameterCoefficientFormat);
    io.line(a.system[m].row(r).ModuleParameterStdUncertainty);
    io.line(a.system[m].row(r).ModuleParameterStdUncertaintyFormat);
    io.countedString(a.notes.ModuleParameterDescription.at(m, r));
    io.line(a.system[m].row(r).ModuleCoefficientEquationRtf);
    io.countedString(a.system[m].row(r).ModuleParameterName);
    io.line(a.system[m].row(r).ModuleParameterNominal);
    io.line(a.system[m].row(r).ModuleParameterNominalFormat);
    io.line(a.system[m].row(r).ModuleParameterLimitsEntered);
    io.line(a.system[m].row(r).ModuleParameterUncertaintyEntered);
    io.line(a.system[m].row(r).ModuleParameterNominalUnits);
    io.line(a.system[m].row(r).ModuleWorksheetSpecCombination);
    io.line(a.system[m].row(r).ModuleWorksheetFixedLimit);
    io.line(a.system[m].row(r).ModuleWorksheetFixedLimitFormat);
    io.line(a.system[m].row(r).ModuleWorksheetMeasArea);
    io.line(a.system[m].row(r).ModuleWorksheetOffsetUnits);
    io.line(a.system[m].row(r).ModuleWorksheetUseMeanValue);
    io.line(a.system[m].row(r).ModuleWorksheetOption);
    io.line(a.system[m].row(r).ModuleWorksheetNoSamples);
    io.line(a.system[m].row(r).ModuleWorksheetSampleConfidence);
    io.line(a.system[m].row(r).ModuleWorksheetSampleConfidenceFormat);
    io.line(a.system[m].row(r).ModuleWorksheetTStatistic);
    io.line(a.system[m].row(r).ModuleWorksheetTStatisticFormat);
    io.line(a.system[m].row(r).ModuleParameterDegFreedom);
    io.line(a.system[m].row(r).ModuleWorksheetMeasOption);
    // The size is compared with the sample count of the header, which is the number of entries
    // worksheetSamples will later move for the row.
    io.line(a.system[m].row(r).ModuleWorksheetSampleSize);
    // A row holds no more values than the file's samples section carries.
    io.bound(roundedSampleCount(a.system[m].row(r).ModuleWorksheetSampleSize),
             "a row's sample count", 0, samples);
    io.line(a.system[m].row(r).ModuleWorksheetSampleMean);
    io.line(a.system[m].row(r).ModuleWorksheetSampleMeanFormat);
    io.line(a.system[m].row(r).ModuleWorksheetStdDeviation);
    io.line(a.system[m].row(r).ModuleWorksheetStdDeviationFormat);
    io.line(a.system[m].row(r).ModuleWorksheetMeanSigma);
    io.line(a.system[m].row(r).ModuleWorksheetMeanSigmaFormat);
    io.line(a.system[m].row(r).ModuleWorksheetCorrection);
    io.line(a.system[m].row(r).ModuleWorksheetCorrectionFormat);
    io.line(a.system[m].row(r).ModuleWorksheetSampleBase);
    io.line(a.system[m].row(r).ModuleWorksheetUnitFactor);
    // The fixed limit a second time; the reader keeps this one.
    io.line(a.system[m].row(r).ModuleWorksheetSpecCombination);
    io.line(a.system[m].row(r).ModuleWorksheetFixedLimit);
    io.line(a.system[m].row(r).ModuleWorksheetFixedLimitFormat);
    io.line(a.system[m].row(r).ModuleWorksheetConfidence);
    io.line(a.system[m].row(r).ModuleWorksheetConfidenceFormat);
    io.line(a.system[m].row(r).ModuleWorksheetCoverageFactor);
    io.line(a.system[m].row(r).ModuleWorksheetCoverageFactorFormat);
    convertedLine<bool>(io, a.system[m].row(r).ModuleWorksheetCoverageFactorEntered);
    io.line(a.system[m].row(r).ModuleWorksheetState1);
    convertedLine<bool>(io, a.system[m].row(r).ModuleWorksheetState2);
    for (int k = 0; k <= 3; ++k) {
        io.countedString(a.system[m].row(r).ModuleWorksheetReferenceNames.at(k));
        io.line(a.system[m].row(r).ModuleWorksheetReferenceValues.at(k));
        io.line(a.system[m].row(r).ModuleWorksheetReferenceFormats.at(k));
        io.line(a.system[m].row(r).ModuleWorksheetPctValues.at(k));
        io.line(a.system[m].row(r).ModuleWorksheetPctFormats.at(k));
        io.line(a.system[m].row(r).ModuleWorksheetPctUnits.at(k));
    }
}

// The input row has its own short layout, without the worksheet fields of parameterRow, and closes
// with the slot's shown flag.
template <class Io>
void inputRow(Io& io, Analysis& a, int m) {
    const int r = kModuleInputRow;
    io.countedString(a.notes.ModuleParameterDescription.at(m, r));
    io.countedString(a.system[m].row(r).ModuleParameterName);
    io.line(a.system[m].row(r).ModuleParameterNominal);
    io.line(a.system[m].row(r).ModuleParameterNominalFormat);
    io.line(a.system[m].row(r).ModuleParameterNominalUnits);
    io.line(a.system[m].row(r).ModuleParameterStdUncertainty);
    io.line(a.system[m].row(r).ModuleParameterStdUncertaintyFormat);
    io.flagInteger(a.system.ModuleShown[m]);
}

// The number of entries comes from the header and not from the row's own sample size, so rows are
// equally long in the file. With samples = 2 a row takes 1 + 2 * 23 = 47 items; with samples = 0
// only the flag is left and no import texts are carried.
template <class Io>
void worksheetSamples(Io& io, Analysis& a, Session& s, int m, int samples) {
    double spareValue = 0.0;
    qint16 spareFlag = 0;
    QString spareText;
    for (int r = 1; r <= kRows; ++r) {
        convertedLine<bool>(io, s.ModuleWorksheetUseImported.at(m, r));
        for (int e = 1; e <= samples; ++e) {
            io.line(cellOr(a.system, m, r, e, &ParameterRow::ModuleWorksheetSamples, spareValue));
            io.line(
                cellOr(a.system, m, r, e, &ParameterRow::ModuleWorksheetSampleFlags, spareFlag));
            io.line(
                cellOr(a.system, m, r, e, &ParameterRow::ModuleWorksheetSampleTexts, spareText));
            // Every entry repeats the row's import texts; the last one stays.
            for (int k = 1; k <= kImportTexts; ++k)
                io.line(a.system[m].row(r).ModuleWorksheetImportTexts.at(k));
        }
    }
}

template <class Io>
void limitRows(Io& io, Analysis& a, Session& s, int m) {
    for (int r = 1; r <= kRows; ++r) {
        convertedLine<double>(io, s.ModuleTypeBFlag.at(m, r));
        io.line(s.ModuleDofCalcDeltaConfidence.at(m, r));
        io.line(s.ModuleDofCalcDeltaLimits.at(m, r));
        io.line(s.ModuleDofCalcSampleSize.at(m, r));
        io.line(s.ModuleDofCalcMethod.at(m, r));
        io.line(s.ModuleWorksheetErrorLimit.at(m, r));
        io.line(s.ModuleWorksheetErrorLimitFormat.at(m, r));
        io.line(a.system[m].row(r).ModuleWorksheetDistribution);
        // parameterRow has already moved this flag; when reading, the value found here replaces
        // the earlier one.
        convertedLine<bool>(io, a.system[m].row(r).ModuleWorksheetCoverageFactorEntered);
        io.line(s.ModuleDofCalcCountTotal.at(m, r));
        io.line(s.ModuleDofCalcCountWithin.at(m, r));
    }
}

// Sections B to I, after the header and the sizing of the slot's tables.
template <class Io>
void moduleBody(Io& io, Analysis& a, Session& s, int m, int samples) {
    // There are no section marks in the file, so these calls must stay in this order. The samples
    // argument must be the value the header carried, or worksheetSamples would stop at the wrong
    // item.
    pairRows(io, a, s, m);
    samplingData(io, a.sampling[m]);
    interfaceData(io, a, m);
    moduleLevel(io, a, m);
    for (int r = 1; r <= kRows; ++r)
        parameterRow(io, a, m, r, samples);
    inputRow(io, a, m);
    worksheetSamples(io, a, s, m, samples);
    limitRows(io, a, s, m);
}

// The notes as counted notes, trimmed like every counted text.
void writeNote(ItemWriter& w, const QString& note) {
    // The text is converted and trimmed before it is measured, so the count matches the characters
    // that follow. A note of two letters between blanks is written as the count 2 and those two
    // letters; an empty note is the count 0 with no text line, which ReadModuleCountedText
    // expects.
    const QString t = windows1252Repertoire(note).trimmed();
    w.lineLong(qint32(t.size()));
    if (!t.isEmpty())
        w.textLine(t);
}

QString failureText(const QString& lead, const QString& path, int number,
                    const QString& description) {
    return lead + QStringLiteral("\r\n") + path + QStringLiteral("\r\n\r\nError # ") +
           QString::number(number) + QStringLiteral("\r\n") + description;
}

void showWriteFailure(const QString& path, int number, const QString& description) {
    MsgBox(failureText(QStringLiteral("Error writing module file"), path, number, description),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
}

void showReadFailure(const QString& path, int number, const QString& description) {
    MsgBox(failureText(QStringLiteral("Error reading module file"), path, number, description),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Read Error"));
}

// The path is passed as the title of the message box, not as part of its text.
void showForeignFile(const QString& path) {
    MsgBox(QStringLiteral("Not a valid System Module Library file."), MsgButtons::OK, MsgIcon::None,
           path);
}

// Slot 0 is refused because moduleLevel also reaches slot m - 1.
bool chainSlot(int m) {
    return m >= 1 && m <= kLastChainModule;
}

}  // namespace

QByteArray ModuleFileBytes(Analysis& analysis, Session& session, int m) {
    if (!chainSlot(m))
        throw std::out_of_range("There is no module slot " + std::to_string(m) + ".");
    ItemWriter w;
    // Magic text and version share the first line and are read back in this order by
    // ReadModuleFile, the text before anything else is trusted to be a module.
    w.putString(kModuleFileMagic).putSingle(kModuleFileVersion).endLine();
    ModuleWrite io{{w}};
    // The writer uses the sample capacity of the whole model as the entry count. Where the slot's
    // own tables are smaller, cellOr supplies empty values.
    qint16 samples = analysis.system.ModuleWorksheetSampleCapacity;
    header(io, analysis, session, m, kModuleFileVersion, samples);
    moduleBody(io, analysis, session, m, samples);
    // The notes go straight to the same writer after the body, in the order in which
    // ReadModuleFile takes them: sampling notes, module notes, then one note for each row.
    writeNote(w, analysis.notes.SamplingNotes[m]);
    writeNote(w, analysis.notes.ModuleNotes[m]);
    for (int r = 1; r <= kRows; ++r)
        writeNote(w, analysis.notes.ErrorSourceNotes.at(m, r));
    return w.bytes();
}

bool WriteModuleFile(Analysis& analysis, Session& session, const QString& path, int m) {
    // A blank path fails without a message, unlike the failures below.
    if (path.trimmed().isEmpty())
        return false;
    QByteArray bytes;
    try {
        // The bytes are complete before the file is touched, so a value out of bounds ends the
        // save with the file on disk unchanged.
        bytes = ModuleFileBytes(analysis, session, m);
    } catch (const std::exception& e) {
        showWriteFailure(path, ItemReader::kOutOfRange, QString::fromLocal8Bit(e.what()));
        return false;
    }
    FileFailure failure;
    if (!saveFileAtomically(path, bytes, &failure)) {
        showWriteFailure(path, failure.number, failure.description);
        return false;
    }
    return true;
}

QString ReadModuleCountedText(ItemReader& in) {
    const qint32 n = in.readLong();
    if (n <= 0)
        return {};
    // The length is compared with what is left before the characters are read, so a damaged count
    // becomes an ordinary read error.
    if (n > in.remaining())
        in.fail(ItemReader::kPastEnd, QStringLiteral("A note runs past the end of the file"));
    const QString text = in.readChars(n);
    // Takes the line end that follows the text; without this the next count would be read from the
    // wrong place.
    in.readString();
    return text;
}

bool ReadModuleFile(Analysis& analysis, Session& session, const QString& path, int m) {
    if (!chainSlot(m)) {
        showReadFailure(path, ItemReader::kOutOfRange,
                        QStringLiteral("There is no module slot %1.").arg(m));
        return false;
    }
    // A module read takes its input from the chain, not from its file.
    session.ModuleInputSigmaTyped[std::size_t(m)] = false;
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        showReadFailure(path, failure.number, failure.description);
        return false;
    }
    ItemReader in(std::move(bytes));
    // Stays empty when the file ends before its first item, so an empty file is reported below as
    // a foreign file and not as a read error.
    QString magic;
    try {
        magic = in.readString();
    } catch (const ItemReadError& e) {
        // An empty file, or a first item that is no text.
        if (e.number != ItemReader::kPastEnd) {
            showReadFailure(path, e.number, e.description);
            return false;
        }
    }
    if (magic != kModuleFileMagic) {
        showForeignFile(path);
        return false;
    }
    // Read into copies, taken over only when the whole file has been read.
    auto a = std::make_unique<Analysis>(analysis);
    auto s = std::make_unique<Session>(session);
    try {
        const float version = in.readSingle();
        // The reset comes before the header is read, so that what the file does not carry, such as
        // text 7 of a 0.1 file or missing notes, does not remain from the module that was in the
        // slot.
        ResetSystemModule(*a, *s, m);
        s->ModuleChanged[m] = false;
        s->ModuleFilePath[m] = path;
        s->ModuleFileName[m] = GetFileName(path);
        s->ModuleFileFolder[m] = GetFolder(path);
        ModuleRead io{{in, *a}};
        qint16 samples = 0;
        header(io, *a, *s, m, version, samples);
        // Must stand between header and body: the header supplies the counts, and a cell the
        // tables lack would be read into a spare by cellOr and lost.
        if (!ResizeModuleCorrelationArrays(*a, m, samples))
            in.fail(ItemReader::kOutOfRange, QStringLiteral("The module's tables cannot be sized"));
        moduleBody(io, *a, *s, m, samples);
        // The notes may be missing; a damaged one ends them, since what
        // follows it can no longer be told apart.
        try {
            // A note is assigned only after it has been read completely. If one fails, the notes
            // before it and the whole body are kept, and the read still succeeds.
            if (!in.atEnd())
                a->notes.SamplingNotes[m] = ReadModuleCountedText(in);
            if (!in.atEnd())
                a->notes.ModuleNotes[m] = ReadModuleCountedText(in);
            for (int r = 1; r <= kRows && !in.atEnd(); ++r)
                a->notes.ErrorSourceNotes.at(m, r) = ReadModuleCountedText(in);
        } catch (const ItemReadError&) {
        }
    } catch (const ItemReadError& e) {
        showReadFailure(path, e.number, e.description);
        return false;
    } catch (const std::exception& e) {
        showReadFailure(path, ItemReader::kOutOfRange, QString::fromLocal8Bit(e.what()));
        return false;
    }
    analysis = std::move(*a);
    session = std::move(*s);
    return true;
}
