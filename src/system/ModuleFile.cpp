#include "system/ModuleFile.h"

#include <QFile>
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

QString& libraryText(Analysis& a, int k, int m) {
    QStringList& list = a.ModuleLibraryData[std::size_t(k)];
    while (list.size() <= kLastModuleSlot)
        list.append(QString());
    return list[m];
}

// The writer's side: the analysis file's, with the bounds of this file.
struct ModuleWrite : SectionWrite {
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
        if (n <= 0) {
            v.clear();
            return;
        }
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

template <class Io>
void header(Io& io, Analysis& a, Session& s, int m, float version, qint16& samples) {
    io.line(a.ModuleLastRow[m]);
    io.bound(a.ModuleLastRow[m], "the last row", 0, kRows);
    io.line(samples);
    // Each sample entry of a row is at least 23 items of the samples section.
    io.bound(samples, "the sample count", 0, FileBounds::kIntegerCount, kRows * 23);
    io.line(a.ModulePairSampleCount[m]);
    io.bound(a.ModulePairSampleCount[m], "the paired sample count", 0, FileBounds::kIntegerCount,
             2);
    io.countedString(s.ModuleTitle[m]);
    for (int k : {9, 0, 7, 1, 2, 3, 4, 5, 6, 8}) {
        if (k == 7 && !(version > 0.1f))
            continue;
        io.countedString(libraryText(a, k, m));
    }
}

template <class Io>
void pairRows(Io& io, Analysis& a, Session& s, int m) {
    const int bound = a.ModulePairSampleMax;
    for (int r = 1; r <= kRows; ++r) {
        io.countedString(s.ModuleRowText.at(m, r));
        qint16 spareCount = 0;
        qint16 spareFlag = 0;
        qint16& n = cellOr(a.ModulePairCounts, m, r, bound, spareCount);
        io.line(n);
        io.line(cellOr(a.ModulePairCompensating, m, r, bound, spareFlag));
        io.bound(n, "a pair count", 0, FileBounds::kIntegerCount, kRows * (kPairGroupTexts + 1));
        // No more pairs than the paired samples the header sized for.
        if constexpr (Io::reading)
            io.bound(n, "a pair count", 0, a.ModulePairSampleCount[m]);
        QString spare;
        double spareValue = 0.0;
        QString blank;
        for (int e = 1; e <= n; ++e) {
            for (int j = 1; j <= kRows; ++j) {
                // A group carries the pair's samples e and its coefficient.
                io.line(cellOr(a.ModulePairSamplesX[std::size_t(m)], r, j, e, spare));
                io.line(cellOr(a.ModulePairSamplesY[std::size_t(m)], r, j, e, spare));
                for (int t = 3; t <= kPairGroupTexts; ++t) {
                    blank.clear();
                    io.line(blank);
                }
                io.line(cellOr(a.ModuleCorrelations, m, r, j, spareValue));
            }
        }
    }
}

template <class Io>
void samplingData(Io& io, SamplingSlot& slot) {
    io.line(slot.SamplingTotalUncertainty);
    io.line(slot.SamplingTotalFormat);
    // The file keeps fifteen sampling rows; the worksheet holds fewer, and
    // a row beyond them travels as an empty row (as a reset leaves a row).
    const SamplingRow empty = SamplingSlot::resetValues().rows[0];
    for (std::size_t j = 1; j <= 15; ++j) {
        SamplingRow spare = empty;
        SamplingRow& row = j < slot.rows.size() ? slot.rows[j] : spare;
        io.line(row.SamplingRowLimits);
        io.line(row.SamplingRowLimitsFormat);
        io.line(row.SamplingRowConfidence);
        io.line(row.SamplingRowConfidenceFormat);
        io.line(row.SamplingRowUncertainty);
        io.line(row.SamplingRowUncertaintyFormat);
        io.line(row.SamplingRowCoefficient);
        io.line(row.SamplingRowCoefficientFormat);
    }
    samplingSlotFields(io, slot);
    io.line(slot.SignalFrequencyUnits);
    io.line(slot.SignalFrequencyUnitFactor);
    io.line(slot.SensorErrorLimits);
    for (std::size_t k = 1; k <= 4; ++k) {
        io.countedString(slot.otherNoise[k].OtherNoiseName);
        otherNoiseFields(io, slot.otherNoise[k]);
    }
    noiseAndSignalFields(io, slot);
}

template <class Io>
void interfaceData(Io& io, Analysis& a, int m) {
    io.line(a.InterfaceCount[m]);
    io.bound(a.InterfaceCount[m], "the interface row count", 0, kRows);
    for (int i = 1; i <= kRows; ++i) {
        io.countedString(a.InterfaceDescription.at(m, i));
        io.line(a.InterfaceGainDb.at(m, i));
        io.line(a.InterfaceGainDbFormat.at(m, i));
        io.line(a.InterfaceGainPct.at(m, i));
        io.line(a.InterfaceGainPctFormat.at(m, i));
        io.line(a.InterfaceMultiplier.at(m, i));
        io.line(a.InterfaceMultiplierFormat.at(m, i));
        io.line(a.InterfaceFixedIncrement.at(m, i));
        io.line(a.InterfaceFixedIncrementFormat.at(m, i));
        io.line(a.InterfaceSignalLevel.at(m, i));
        io.line(a.InterfaceSignalLevelFormat.at(m, i));
    }
    io.line(a.InterfaceTotalLossDb[m]);
    io.line(a.InterfaceTotalLossPct[m]);
}

template <class Io>
void moduleLevel(Io& io, Analysis& a, int m) {
    io.line(a.ModuleOutputParameter[m]);
    io.countedString(a.SystemModuleTable.ModuleName[m]);
    io.line(a.ModuleEquationRtf[m]);
    io.line(a.SystemModuleTable.ModuleOutputValue[m]);
    io.line(a.ModuleOutputValueFormat[m]);
    io.line(a.ModuleOutputUnits[m]);
    io.line(a.ModuleUncertaintyUnits[m]);
    io.line(a.ModuleFactor[m]);
    io.line(a.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(a.ModuleOutputUncertaintyFormat[m]);
    io.line(a.ModuleCoefficient[m]);
    io.line(a.ModuleCoefficientFormat[m]);
    io.line(a.ModuleActiveRowCount[m]);
    io.bound(a.ModuleActiveRowCount[m], "the active row count", 0, kRows);
    // The output uncertainty a second time; the reader keeps this one.
    io.line(a.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(a.ModuleOutputUncertaintyFormat[m]);
    io.line(a.ModuleRowCount[m]);
    io.bound(a.ModuleRowCount[m], "the row count", 0, kRows);
    // The module's input quantity is the output of the slot before it.
    io.line(a.ModuleOutputParameter[m - 1]);
    io.line(a.ModuleOutputUnits[m - 1]);
    io.line(a.ModuleUncertaintyUnits[m - 1]);
    io.line(a.ModuleInputText[m]);
    io.line(a.ModuleLastRow[m]);
    io.bound(a.ModuleLastRow[m], "the last row", 0, kRows);
    io.line(a.ModuleOutputDegFreedom[m]);
}

template <class Io>
void parameterRow(Io& io, Analysis& a, int m, int r, int samples) {
    io.countedString(a.ModuleParameterLabel.at(m, r));
    io.line(a.ModuleParameterLimits.at(m, r));
    io.line(a.ModuleParameterLimitsFormat.at(m, r));
    io.line(a.ModuleParameterConfidence.at(m, r));
    io.line(a.ModuleParameterConfidenceFormat.at(m, r));
    io.line(a.ModuleParameterCoefficient.at(m, r));
    io.line(a.ModuleParameterCoefficientFormat.at(m, r));
    io.line(a.ModuleParameterStdUncertainty.at(m, r));
    io.line(a.ModuleParameterStdUncertaintyFormat.at(m, r));
    io.countedString(a.ModuleParameterDescription.at(m, r));
    io.line(a.ModuleCoefficientEquationRtf.at(m, r));
    io.countedString(a.ModuleParameterName.at(m, r));
    io.line(a.ModuleParameterNominal.at(m, r));
    io.line(a.ModuleParameterNominalFormat.at(m, r));
    io.line(a.ModuleParameterLimitsEntered.at(m, r));
    io.line(a.ModuleParameterUncertaintyEntered.at(m, r));
    io.line(a.ModuleParameterNominalUnits.at(m, r));
    io.line(a.ModuleWorksheetSpecCombination.at(m, r));
    io.line(a.ModuleWorksheetFixedLimit.at(m, r));
    io.line(a.ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(a.ModuleWorksheetMeasArea.at(m, r));
    io.line(a.ModuleWorksheetOffsetUnits.at(m, r));
    io.line(a.ModuleWorksheetUseMeanValue.at(m, r));
    io.line(a.ModuleWorksheetOption.at(m, r));
    io.line(a.ModuleWorksheetNoSamples.at(m, r));
    io.line(a.ModuleWorksheetSampleConfidence.at(m, r));
    io.line(a.ModuleWorksheetSampleConfidenceFormat.at(m, r));
    io.line(a.ModuleWorksheetTStatistic.at(m, r));
    io.line(a.ModuleWorksheetTStatisticFormat.at(m, r));
    io.line(a.ModuleParameterDegFreedom.at(m, r));
    io.line(a.ModuleWorksheetMeasOption.at(m, r));
    io.line(a.ModuleWorksheetSampleSize.at(m, r));
    // A row holds no more values than the file's samples section carries.
    io.bound(roundedSampleCount(a.ModuleWorksheetSampleSize.at(m, r)), "a row's sample count", 0,
             samples);
    io.line(a.ModuleWorksheetSampleMean.at(m, r));
    io.line(a.ModuleWorksheetSampleMeanFormat.at(m, r));
    io.line(a.ModuleWorksheetStdDeviation.at(m, r));
    io.line(a.ModuleWorksheetStdDeviationFormat.at(m, r));
    io.line(a.ModuleWorksheetMeanSigma.at(m, r));
    io.line(a.ModuleWorksheetMeanSigmaFormat.at(m, r));
    io.line(a.ModuleWorksheetCorrection.at(m, r));
    io.line(a.ModuleWorksheetCorrectionFormat.at(m, r));
    io.line(a.ModuleWorksheetSampleBase.at(m, r));
    io.line(a.ModuleWorksheetUnitFactor.at(m, r));
    // The fixed limit a second time; the reader keeps this one.
    io.line(a.ModuleWorksheetSpecCombination.at(m, r));
    io.line(a.ModuleWorksheetFixedLimit.at(m, r));
    io.line(a.ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(a.ModuleWorksheetConfidence.at(m, r));
    io.line(a.ModuleWorksheetConfidenceFormat.at(m, r));
    io.line(a.ModuleWorksheetCoverageFactor.at(m, r));
    io.line(a.ModuleWorksheetCoverageFactorFormat.at(m, r));
    convertedLine<bool>(io, a.ModuleWorksheetCoverageFactorEntered.at(m, r));
    io.line(a.ModuleWorksheetState1.at(m, r));
    convertedLine<bool>(io, a.ModuleWorksheetState2.at(m, r));
    for (int k = 0; k <= 3; ++k) {
        io.countedString(a.ModuleWorksheetReferenceNames.at(m, r, k));
        io.line(a.ModuleWorksheetReferenceValues.at(m, r, k));
        io.line(a.ModuleWorksheetReferenceFormats.at(m, r, k));
        io.line(a.ModuleWorksheetPctValues.at(m, r, k));
        io.line(a.ModuleWorksheetPctFormats.at(m, r, k));
        io.line(a.ModuleWorksheetPctUnits.at(m, r, k));
    }
}

template <class Io>
void inputRow(Io& io, Analysis& a, int m) {
    const int r = kModuleInputRow;
    io.countedString(a.ModuleParameterDescription.at(m, r));
    io.countedString(a.ModuleParameterName.at(m, r));
    io.line(a.ModuleParameterNominal.at(m, r));
    io.line(a.ModuleParameterNominalFormat.at(m, r));
    io.line(a.ModuleParameterNominalUnits.at(m, r));
    io.line(a.ModuleParameterStdUncertainty.at(m, r));
    io.line(a.ModuleParameterStdUncertaintyFormat.at(m, r));
    io.flagInteger(a.ModuleShown[m]);
}

template <class Io>
void worksheetSamples(Io& io, Analysis& a, Session& s, int m, int samples) {
    double spareValue = 0.0;
    qint16 spareFlag = 0;
    QString spareText;
    for (int r = 1; r <= kRows; ++r) {
        convertedLine<bool>(io, s.ModuleWorksheetUseImported.at(m, r));
        for (int e = 1; e <= samples; ++e) {
            io.line(cellOr(a.ModuleWorksheetSamples, m, r, e, spareValue));
            io.line(cellOr(a.ModuleWorksheetSampleFlags, m, r, e, spareFlag));
            io.line(cellOr(a.ModuleWorksheetSampleTexts, m, r, e, spareText));
            // Every entry repeats the row's import texts; the last one stays.
            for (int k = 1; k <= kImportTexts; ++k)
                io.line(a.ModuleWorksheetImportTexts.at(m, r, k));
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
        io.line(a.ModuleWorksheetDistribution.at(m, r));
        convertedLine<bool>(io, a.ModuleWorksheetCoverageFactorEntered.at(m, r));
        io.line(s.ModuleDofCalcCountTotal.at(m, r));
        io.line(s.ModuleDofCalcCountWithin.at(m, r));
    }
}

// Sections B to I, after the header and the sizing of the slot's tables.
template <class Io>
void moduleBody(Io& io, Analysis& a, Session& s, int m, int samples) {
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

void showForeignFile(const QString& path) {
    MsgBox(QStringLiteral("Not a valid System Module Library file."), MsgButtons::OK, MsgIcon::None,
           path);
}

bool chainSlot(int m) {
    return m >= 1 && m <= kLastChainModule;
}

}  // namespace

QByteArray ModuleFileBytes(Analysis& analysis, Session& session, int m) {
    if (!chainSlot(m))
        throw std::out_of_range("There is no module slot " + std::to_string(m) + ".");
    ItemWriter w;
    w.putString(kModuleFileMagic).putSingle(kModuleFileVersion).endLine();
    ModuleWrite io{{w}};
    qint16 samples = analysis.ModuleWorksheetSampleCapacity;
    header(io, analysis, session, m, kModuleFileVersion, samples);
    moduleBody(io, analysis, session, m, samples);
    writeNote(w, analysis.SamplingNotes[m]);
    writeNote(w, analysis.ModuleNotes[m]);
    for (int r = 1; r <= kRows; ++r)
        writeNote(w, analysis.ErrorSourceNotes.at(m, r));
    return w.bytes();
}

bool WriteModuleFile(Analysis& analysis, Session& session, const QString& path, int m) {
    if (path.trimmed().isEmpty()) {
        session.ErrorFlag = true;
        return false;
    }
    QByteArray bytes;
    try {
        bytes = ModuleFileBytes(analysis, session, m);
    } catch (const std::exception& e) {
        showWriteFailure(path, ItemReader::kOutOfRange, QString::fromLocal8Bit(e.what()));
        session.ErrorFlag = true;
        return false;
    }
    FileFailure failure;
    if (!saveFileAtomically(path, bytes, &failure)) {
        showWriteFailure(path, failure.number, failure.description);
        session.ErrorFlag = true;
        return false;
    }
    return true;
}

QString ReadModuleCountedText(ItemReader& in) {
    const qint32 n = in.readLong();
    if (n <= 0)
        return {};
    if (n > in.remaining())
        in.fail(ItemReader::kPastEnd, QStringLiteral("A note runs past the end of the file"));
    const QString text = in.readChars(n);
    in.readString();
    return text;
}

bool ReadModuleFile(Analysis& analysis, Session& session, const QString& path, int m) {
    if (!chainSlot(m)) {
        showReadFailure(path, ItemReader::kOutOfRange,
                        QStringLiteral("There is no module slot %1.").arg(m));
        session.ErrorFlag = true;
        return false;
    }
    // A module read takes its input from the chain, not from its file.
    session.ModuleInputSigmaTyped[std::size_t(m)] = false;
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        showReadFailure(path, failure.number, failure.description);
        session.ErrorFlag = true;
        return false;
    }
    ItemReader in(std::move(bytes));
    QString magic;
    try {
        magic = in.readString();
    } catch (const ItemReadError& e) {
        // An empty file, or a first item that is no text.
        if (e.number != ItemReader::kPastEnd) {
            showReadFailure(path, e.number, e.description);
            session.ErrorFlag = true;
            return false;
        }
    }
    if (magic != kModuleFileMagic) {
        showForeignFile(path);
        session.ErrorFlag = true;
        return false;
    }
    // Read into copies, taken over only when the whole file has been read.
    auto a = std::make_unique<Analysis>(analysis);
    auto s = std::make_unique<Session>(session);
    try {
        const float version = in.readSingle();
        ResetSystemModule(*a, *s, m);
        s->ModuleChanged[m] = false;
        s->ModuleFilePath[m] = path;
        s->ModuleFileName[m] = GetFileName(path);
        s->ModuleFileFolder[m] = GetFolder(path);
        ModuleRead io{{in, *a}};
        qint16 samples = 0;
        header(io, *a, *s, m, version, samples);
        if (!ResizeModuleCorrelationArrays(*a, m, samples))
            in.fail(ItemReader::kOutOfRange, QStringLiteral("The module's tables cannot be sized"));
        moduleBody(io, *a, *s, m, samples);
        // The notes may be missing; a damaged one ends them, since what
        // follows it can no longer be told apart.
        try {
            if (!in.atEnd())
                a->SamplingNotes[m] = ReadModuleCountedText(in);
            if (!in.atEnd())
                a->ModuleNotes[m] = ReadModuleCountedText(in);
            for (int r = 1; r <= kRows && !in.atEnd(); ++r)
                a->ErrorSourceNotes.at(m, r) = ReadModuleCountedText(in);
        } catch (const ItemReadError&) {
        }
    } catch (const ItemReadError& e) {
        showReadFailure(path, e.number, e.description);
        session.ErrorFlag = true;
        return false;
    } catch (const std::exception& e) {
        showReadFailure(path, ItemReader::kOutOfRange, QString::fromLocal8Bit(e.what()));
        session.ErrorFlag = true;
        return false;
    }
    analysis = std::move(*a);
    session = std::move(*s);
    return true;
}
