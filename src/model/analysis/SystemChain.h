#pragma once
// The system modules.
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <vector>

#include "model/analysis/DerivedFormat.h"
#include "model/analysis/DeferredValue.h"
#include "model/analysis/ParameterRow.h"
#include "model/analysis/StateTypes.h"

// A module slot's own values, without its rows. The member initialisers
// are a fresh analysis's values; resetValues() gives what a reset of the
// worksheets or of the module leaves in them.
struct ChainModuleValues {
    QString ModuleOutputParameter{};
    QString ModuleEquationRtf{};
    QString ModuleOutputUnits{};
    QString ModuleUncertaintyUnits{};
    // The input row's coefficient equation (also ModuleInputCoefficientEquationRtf)
    QString ModuleInputText{};
    DerivedFormat ModuleOutputValueFormat{};
    DerivedFormat ModuleOutputUncertaintyFormat{};
    double ModuleInputUncertainty{};
    DerivedFormat ModuleInputUncertaintyFormat{};
    double ModuleInputCoefficient{};
    DerivedFormat ModuleInputCoefficientFormat{};
    double ModuleInputComponent{};
    DerivedFormat ModuleInputComponentFormat{};
    double ModuleFactor{};
    double ModuleCoefficient{};
    QString ModuleCoefficientFormat{};
    qint16 ModuleActiveRowCount{};
    qint16 ModuleRowCount{};
    double ModuleOutputDegFreedom{};

    static ChainModuleValues resetValues() {
        const QString f3 = QStringLiteral("#,##0.000");
        ChainModuleValues c;
        c.ModuleOutputValueFormat = f3;
        c.ModuleOutputUncertaintyFormat = f3;
        c.ModuleInputUncertaintyFormat = f3;
        c.ModuleInputCoefficientFormat = f3;
        c.ModuleInputComponentFormat = f3;
        c.ModuleFactor = 1.0;
        c.ModuleCoefficient = 1.0;
        c.ModuleCoefficientFormat = f3;
        return c;
    }
    // A module reset keeps what its input row was given.
    static ChainModuleValues resetKeepingInput(const ChainModuleValues& old) {
        ChainModuleValues c = resetValues();
        c.ModuleInputUncertainty = old.ModuleInputUncertainty;
        c.ModuleInputUncertaintyFormat = old.ModuleInputUncertaintyFormat;
        c.ModuleInputCoefficient = old.ModuleInputCoefficient;
        c.ModuleInputCoefficientFormat = old.ModuleInputCoefficientFormat;
        c.ModuleInputComponent = old.ModuleInputComponent;
        c.ModuleInputComponentFormat = old.ModuleInputComponentFormat;
        return c;
    }
    // The slot a module insertion opens: its uncertainty format still unset.
    static ChainModuleValues insertedValues() {
        ChainModuleValues c = resetValues();
        c.ModuleOutputUncertaintyFormat.clear();
        return c;
    }

    bool operator==(const ChainModuleValues&) const = default;
};

// One module slot of the chain: its own values and its rows.
struct ChainModule : ChainModuleValues {
    // The parameter rows 0 to 31: 1 to 30 the parameters, 31 the module's
    // input. row() throws std::out_of_range outside them.
    std::array<ParameterRow, 32> rows = freshRows();

    ParameterRow& row(int r) { return rows.at(static_cast<std::size_t>(r)); }
    const ParameterRow& row(int r) const { return rows.at(static_cast<std::size_t>(r)); }

    // The module's own values from `values`; its rows stay as they are.
    void setValues(const ChainModuleValues& values) {
        static_cast<ChainModuleValues&>(*this) = values;
    }

    bool operator==(const ChainModule&) const = default;

private:
    // The input row keeps no samples.
    static std::array<ParameterRow, 32> freshRows() {
        static const std::array<ParameterRow, 32> fresh = [] {
            std::array<ParameterRow, 32> r{};
            r[31].redimSamples(-1);
            return r;
        }();
        return fresh;
    }
};

struct SystemChain {
    // Computation rows per module slot
    qint16 ModuleCount{1};
    SlotFlags ModuleShown{};
    // System-module correlations
    // Also ModulePairSamplesX0..X12 and Y0..Y12
    SlotTextTables ModulePairSamplesX{};
    SlotTextTables ModulePairSamplesY{};
    // Also ModulePairCompensatingFlags and ModulePairCountsX
    IntegerTable3 ModulePairCompensating{};
    IntegerTable3 ModulePairCounts{};
    DoubleTable3 ModuleCorrelations{};
    SlotIntegers ModulePairSampleCount{};
    qint16 ModulePairSampleMax{0};
    // System-model files and library fields
    QString SystemDiagramTitle{};
    // The series-system option (also called SeriesSystemOption, SeriesSystem)
    qint16 ModuleEditAllowed{0};
    LibraryDataLists ModuleLibraryData{};
    // System modules: last used parameter row per slot 0 to 13
    SlotIntegers ModuleLastRow{};
    // Pop-up files of the system model
    QString SystemDiagramFile{QStringLiteral("(Untitled)")};
    QString SystemEquationFile{QStringLiteral("(Untitled)")};
    float SystemDiagramZoom{1.0f};
    float SystemEquationZoom{1.0f};
    // The system error equation pop-up's file and zoom
    QString ErrorEquationFile{QStringLiteral("(Untitled)")};
    float ErrorEquationZoom{1.0f};
    // System model
    QString SystemName{};
    QString SystemLimitFormat{};
    QString SystemResultFormat{};
    // The total system uncertainty (also called SystemOutputUncertainty)
    double SystemOutputValue{};
    QString SystemOutputFormat{QStringLiteral("#,##0.###")};
    // The system tolerance limits (also called SystemToleranceLimits)
    double SystemUncertainty{};
    QString SystemUncertaintyFormat{QStringLiteral("#,##0.###")};
    double SystemConfidence{95.0};
    QString SystemConfidenceFormat{QStringLiteral("##0.00")};
    // Student's factor of the last recompute, made when read.
    DeferredValue SystemLimitValue{};
    double SystemResultValue{};
    double SystemDegFreedom{};
    qint16 KeepModuleFormats{};
    // The module slots 0 to 13; an index outside them throws std::out_of_range.
    // Held apart so that moving a whole analysis (as a read does when it
    // takes the place of the open one) moves the rows by pointer.
    std::vector<ChainModule> modules = std::vector<ChainModule>(14);
    SystemModuleRecords SystemModuleTable{};
    qint16 ModuleWorksheetSampleCapacity{0};

    // Whether module m has a row r, and whether that row keeps the worksheet
    // values that only rows 0 to 30 have (the distribution, row state,
    // import texts and samples).
    static constexpr bool hasRow(int m, int r) { return m >= 0 && m <= 13 && r >= 0 && r <= 31; }
    static constexpr bool hasWorksheetRow(int m, int r) { return hasRow(m, r) && r <= 30; }
    // The value of one member of row r of module m, or its default where
    // there is no such row.
    template <class T>
    T rowValue(int m, int r, T ParameterRow::*member) const {
        return hasRow(m, r) ? modules[std::size_t(m)].rows[std::size_t(r)].*member : T{};
    }
    // Entry k of a row's terms, import texts or samples, or the default
    // where there is no such row or entry.
    template <class T, std::size_t N>
    T rowEntry(int m, int r, int k, std::array<T, N> ParameterRow::*member) const {
        if (!hasRow(m, r) || k < 0 || std::size_t(k) >= N)
            return T{};
        return (modules[std::size_t(m)].rows[std::size_t(r)].*member)[std::size_t(k)];
    }
    template <class T>
    T rowEntry(int m, int r, int k, SampleList<T> ParameterRow::*member) const {
        return hasRow(m, r) ? (modules[std::size_t(m)].rows[std::size_t(r)].*member).value(k) : T{};
    }
    // The sample lists of every worksheet row: all given the bound anew, or
    // resized keeping their entries.
    void redimSamples(int ub) {
        for (ChainModule& module : modules)
            for (int r = 0; r <= 30; ++r)
                module.row(r).redimSamples(ub);
    }
    void resizeSamplesKeeping(int ub) {
        for (ChainModule& module : modules)
            for (int r = 0; r <= 30; ++r)
                module.row(r).resizeSamplesKeeping(ub);
    }
    // Calls f with every row of every module slot.
    template <class F>
    void forEachRow(F f) {
        for (ChainModule& module : modules)
            for (ParameterRow& row : module.rows)
                f(row);
    }
    // Every row's state and import texts cleared.
    void clearRowStates() {
        forEachRow([](ParameterRow& row) {
            row.ModuleRowState = 0;
            row.ModuleWorksheetImportTexts.fill(QString());
        });
    }
    // The bound the worksheet rows' sample lists have.
    int sampleBound() const { return modules[0].row(0).ModuleWorksheetSamples.ub(); }

    ChainModule& operator[](std::size_t m) { return modules.at(m); }
    const ChainModule& operator[](std::size_t m) const { return modules.at(m); }
    static constexpr std::size_t size() { return 14; }

    bool operator==(const SystemChain&) const = default;
};
