#pragma once
// One parameter row of a system module.
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "model/analysis/DerivedFormat.h"

// A row's samples, entries 0 to its upper bound; the chain gives every
// worksheet row the same bound (ModuleWorksheetSampleCapacity). An index
// outside throws std::out_of_range. The entries are made on the first write:
// most rows never hold a sample, and a read of one gives the default.
template <class T>
class SampleList {
public:
    SampleList() = default;
    explicit SampleList(int ub) { redim(ub); }

    int ub() const { return n_ - 1; }
    bool empty() const { return n_ == 0; }
    bool contains(int k) const { return k >= 0 && k < n_; }
    T& at(int k) {
        check(k);
        if (made_.empty())
            made_.resize(static_cast<std::size_t>(n_));
        return made_[static_cast<std::size_t>(k)];
    }
    const T& at(int k) const {
        check(k);
        return made_.empty() ? defaultValue() : made_[static_cast<std::size_t>(k)];
    }
    // The entry, or the default outside the bounds.
    T value(int k) const { return contains(k) ? at(k) : T{}; }

    // Entries 0 to ub, every one the default; a negative bound leaves none.
    void redim(int ub) {
        n_ = std::max(ub + 1, 0);
        made_.clear();
    }
    // New bound keeping the entries both bounds have.
    void resizeKeep(int ub) {
        n_ = std::max(ub + 1, 0);
        if (!made_.empty())
            made_.resize(static_cast<std::size_t>(n_));
    }

    bool operator==(const SampleList& o) const {
        if (n_ != o.n_)
            return false;
        if (made_.empty() || o.made_.empty()) {
            const std::vector<T>& made = made_.empty() ? o.made_ : made_;
            return std::all_of(made.begin(), made.end(), [](const T& v) { return v == T{}; });
        }
        return made_ == o.made_;
    }

private:
    static const T& defaultValue() {
        static const T value{};
        return value;
    }
    void check(int k) const {
        if (!contains(k))
            throw std::out_of_range("Subscript out of range");
    }
    int n_ = 1;
    std::vector<T> made_;
};

// The member initialisers are a fresh analysis's values; the static
// functions give what the module commands leave in a row, each keeping the
// sample bounds of the row it replaces (the chain sets those).
struct ParameterRow {
    // What every recompute reads of every row, side by side: a walk over the
    // rows reads one or two cache lines of each.
    QString ModuleParameterLabel{};
    QString ModuleParameterName{};
    double ModuleParameterNominal{};
    double ModuleParameterStdUncertainty{};
    double ModuleParameterCoefficient{};
    double ModuleParameterDegFreedom{};
    QString ModuleCoefficientEquationRtf{};
    double ModuleParameterLimits{};
    QString ModuleParameterLimitsFormat{};
    DerivedFormat ModuleParameterStdUncertaintyFormat{};
    double ModuleParameterConfidence{};
    QString ModuleParameterConfidenceFormat{};
    DerivedFormat ModuleParameterCoefficientFormat{};
    qint16 ModuleParameterUncertaintyEntered{};
    qint16 ModuleParameterLimitsEntered{};
    // -1 when the row's values came back from its error-source worksheet
    qint16 ModuleParameterFromWorksheet{};
    qint16 ModuleWorksheetSpecCombination{};
    qint16 ModuleWorksheetUseMeanValue{};
    qint16 ModuleWorksheetOption{};
    qint16 ModuleWorksheetNoSamples{};
    qint16 ModuleWorksheetMeasOption{};
    qint16 ModuleWorksheetSampleBase{};
    qint16 ModuleWorksheetCoverageFactorEntered{};
    qint16 ModuleWorksheetState1{};
    qint16 ModuleWorksheetState2{};
    QString ModuleWorksheetMeasArea{};
    QString ModuleWorksheetOffsetUnits{};
    QString ModuleWorksheetCoverageFactorFormat{};
    double ModuleWorksheetFixedLimit{};
    QString ModuleWorksheetFixedLimitFormat{};
    double ModuleWorksheetTStatistic{};
    QString ModuleWorksheetTStatisticFormat{};
    double ModuleWorksheetSampleMean{};
    QString ModuleWorksheetSampleMeanFormat{};
    double ModuleWorksheetStdDeviation{};
    QString ModuleWorksheetStdDeviationFormat{};
    double ModuleWorksheetCorrection{};
    QString ModuleWorksheetCorrectionFormat{};
    double ModuleWorksheetMeanSigma{};
    QString ModuleWorksheetMeanSigmaFormat{};
    double ModuleWorksheetSampleConfidence{};
    QString ModuleWorksheetSampleConfidenceFormat{};
    double ModuleWorksheetConfidence{};
    QString ModuleWorksheetConfidenceFormat{};
    double ModuleWorksheetSampleSize{};
    double ModuleWorksheetUnitFactor{};
    double ModuleWorksheetCoverageFactor{};
    QString ModuleParameterNominalUnits{};
    DerivedFormat ModuleParameterNominalFormat{};
    // The reference and percent terms 0 to 3
    std::array<QString, 4> ModuleWorksheetReferenceNames{};
    std::array<QString, 4> ModuleWorksheetReferenceFormats{};
    std::array<double, 4> ModuleWorksheetReferenceValues{};
    std::array<double, 4> ModuleWorksheetPctValues{};
    std::array<QString, 4> ModuleWorksheetPctFormats{};
    std::array<QString, 4> ModuleWorksheetPctUnits{};
    // The worksheet values below are kept for rows 0 to 30 only (see
    // SystemChain::hasWorksheetRow): the input row has none.
    QString ModuleWorksheetDistribution{};
    SampleList<double> ModuleWorksheetSamples{};
    SampleList<qint16> ModuleWorksheetSampleFlags{};
    SampleList<QString> ModuleWorksheetSampleTexts{};
    std::array<QString, 21> ModuleWorksheetImportTexts{};
    qint16 ModuleRowState{};  // a Boolean in the file
    QString ModuleScratchpadFile{};
    // The scratch pad's temporary file of the row and its zoom in percent
    QString ModuleScratchpadName{};
    qint32 ModuleScratchpadState{};

    // After a reset of the module or of the worksheets; the row keeps its
    // worksheet mark and scratch pad.
    static ParameterRow resetValues(const ParameterRow& old) {
        ParameterRow p = commonValues(old);
        p.ModuleParameterNominalFormat = QStringLiteral("#,##0");
        p.ModuleParameterConfidenceFormat = QStringLiteral("#,##0.00");
        p.ModuleParameterCoefficientFormat = QStringLiteral("#,##0.0");
        p.ModuleParameterFromWorksheet = old.ModuleParameterFromWorksheet;
        p.ModuleScratchpadFile = old.ModuleScratchpadFile;
        p.ModuleScratchpadName = old.ModuleScratchpadName;
        p.ModuleScratchpadState = old.ModuleScratchpadState;
        return p;
    }
    // A row emptied by a row deletion or opened by a row insertion.
    static ParameterRow clearedValues(const ParameterRow& old) {
        ParameterRow p = commonValues(old);
        p.ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
        p.ModuleWorksheetUnitFactor = 1.0;
        p.ModuleWorksheetSampleConfidence = 0.0;
        p.ModuleWorksheetConfidence = 0.0;
        return p;
    }
    // The rows of the slot a module deletion empties.
    static ParameterRow freedValues(const ParameterRow& old) {
        ParameterRow p = commonValues(old);
        p.ModuleParameterNominalFormat = QStringLiteral("#,##0");
        p.ModuleParameterConfidenceFormat = QStringLiteral("#,##0.00");
        return p;
    }
    // The rows of the slot a module insertion opens.
    static ParameterRow insertedModuleValues(const ParameterRow& old) {
        const QString f4 = QStringLiteral("#,##0.0000");
        ParameterRow p = commonValues(old);
        p.ModuleParameterNominalFormat = f4;
        p.ModuleParameterStdUncertaintyFormat = f4;
        p.ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
        p.ModuleParameterLimitsFormat = f4;
        p.ModuleParameterCoefficientFormat = f4;
        return p;
    }
    // The module's input row (row 31) after a reset: its name, units,
    // nominal value and uncertainty.
    void resetInput() {
        ModuleParameterName.clear();
        ModuleParameterNominalUnits.clear();
        ModuleParameterNominal = 0.0;
        ModuleParameterNominalFormat = QStringLiteral("#,##0.000");
        ModuleParameterStdUncertainty = 0.0;
        ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.000");
    }

    // The three sample lists dimensioned anew, or resized keeping entries.
    void redimSamples(int ub) {
        ModuleWorksheetSamples.redim(ub);
        ModuleWorksheetSampleFlags.redim(ub);
        ModuleWorksheetSampleTexts.redim(ub);
    }
    void resizeSamplesKeeping(int ub) {
        ModuleWorksheetSamples.resizeKeep(ub);
        ModuleWorksheetSampleFlags.resizeKeep(ub);
        ModuleWorksheetSampleTexts.resizeKeep(ub);
    }

    bool operator==(const ParameterRow&) const = default;

private:
    // What every command's row has in common; the formats the commands
    // differ in are set by each.
    static ParameterRow commonValues(const ParameterRow& old) {
        const QString f3 = QStringLiteral("#,##0.000");
        const QString p2 = QStringLiteral("##0.00");
        ParameterRow p;
        p.ModuleParameterLimitsFormat = f3;
        p.ModuleParameterStdUncertaintyFormat = f3;
        p.ModuleParameterCoefficientFormat = f3;
        p.ModuleParameterNominalFormat = f3;
        p.ModuleWorksheetFixedLimitFormat = f3;
        p.ModuleWorksheetTStatisticFormat = f3;
        p.ModuleWorksheetSampleMeanFormat = f3;
        p.ModuleWorksheetStdDeviationFormat = f3;
        p.ModuleWorksheetCorrectionFormat = f3;
        p.ModuleWorksheetMeanSigmaFormat = f3;
        p.ModuleWorksheetSampleConfidence = 95.0;
        p.ModuleWorksheetSampleConfidenceFormat = p2;
        p.ModuleWorksheetConfidence = 95.0;
        p.ModuleWorksheetConfidenceFormat = p2;
        p.ModuleWorksheetPctFormats.fill(p2);
        p.ModuleWorksheetPctUnits.fill(QStringLiteral("pct"));
        p.redimSamples(old.ModuleWorksheetSamples.ub());
        return p;
    }
};
