#pragma once
// The error source that the error-source worksheet edits: its own copy of one
// root variable of the user-defined worksheet or of one parameter row of a
// system module. The worksheet changes only this copy; the tables are written
// on OK alone, so Cancel leaves the analysis as it was.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "model/AnalysisTypes.h"

struct AnalysisNotes;
struct ErrorSourceWorksheetMemory;
struct RootVariableTables;
struct Session;
struct SystemChain;

// Items 1 to 17 of an imported summary (index 0 unused).
using ImportedSummaryItems = std::array<QString, 18>;

struct ErrorSourceData {
    // The samples 1..n at indices 0..n-1.
    qint16 SampleSize = 0;
    QList<double> SampleValues;
    QList<qint16> SampleDecimalPlaces;
    QStringList SampleFormats;
    bool NoSampleData = false;
    bool MeanValueEntered = false;
    double SampleMean = 0.0;
    double UnitFactor = 1.0;
    double StdDeviation = 0.0;
    QString StdDeviationFormat;
    double TStatistic = 0.0;
    QString TStatisticFormat;
    double SampleConfidence = 0.0;
    QString SampleConfidenceFormat;
    double SampleExpandedUncertainty = 0.0;
    bool ManualSampleResults = false;
    qint16 MeasurementOption = 0;
    bool UseMeanValue = false;
    double MeanCorrection = 0.0;
    QString MeanCorrectionFormat;
    QString MeasurementArea;
    QString NominalUnits;
    QString OffsetUnits;
    qint16 UnitsDecimalShift = 0;
    QString ParameterName;
    QString VariableName;
    std::array<QString, 4> ReferenceNames;
    std::array<double, 4> ReferenceValues{};
    std::array<QString, 4> ReferenceFormats;
    qint16 SpecCombination = 0;
    double FixedLimit = 0.0;
    QString FixedLimitFormat;
    std::array<double, 4> PercentValues{};
    std::array<QString, 4> PercentFormats;
    // "pct" or "ppm"; any other text counts as percent.
    std::array<QString, 4> PercentUnits;
    double ConfidenceLevel = 0.0;
    QString ConfidenceLevelFormat;
    double CoverageFactor = 0.0;
    QString CoverageFactorFormat;
    bool CoverageFactorEntered = false;
    QString DistributionName;
    // Type B degrees of freedom plus 1; 0 or 1 for infinite.
    double TypeBSampleSize = 0.0;
    QString TypeBSampleSizeFormat;
    qint16 DofCalcResult = 0;
    DofCalcSettings SourceDofCalcSettings;
    qint16 ResultDecimals = 0;
    bool ResultDecimalsSet = false;
    bool Included = false;
    QString NotesAtLoad;
    ImportedSummaryItems ImportedSummary;
    bool UseImported = false;
    // The stored description as it was at load.
    QString ParameterNameAtLoad;
};

// The worksheet's items of a source that no other window keeps: by module
// slot and row, and the calculator's result per root variable.
struct ErrorSourceSessionTables {
    // Type B degrees of freedom plus 1; 0 for infinite.
    DoubleTable2& moduleLimitDegFreedom;
    TextTable2& moduleLimitDegFreedomFormat;
    IntegerTable2& moduleUseImported;
    DoubleTable2& moduleDofCalcResult;
    DoubleTable2& moduleDofCalcDeltaConfidence;
    DoubleTable2& moduleDofCalcDeltaLimits;
    DoubleTable2& moduleDofCalcSampleSize;
    IntegerTable2& moduleDofCalcMethod;
    LongTable2& moduleDofCalcCountTotal;
    LongTable2& moduleDofCalcCountWithin;
    DoubleList& userDofCalcResult;
};
// The session's tables of the worksheet.
ErrorSourceSessionTables errorSourceTablesOf(Session& session);

// A stored Double that becomes a whole number: halves go to the even one.
qint16 roundedToInteger(double value);

// The root variable `row` of the root-variable tables; nothing when a table
// does not hold the row.
std::optional<ErrorSourceData> LoadUserErrorSource(const RootVariableTables& root,
                                                   const AnalysisNotes& notes,
                                                   const DoubleList& userDofCalcResult, int row);
// The parameter row `row` (0..30) of module slot `module` (0..13); nothing
// outside the module tables. The tables are only read.
std::optional<ErrorSourceData> LoadModuleErrorSource(const SystemChain& system,
                                                     const AnalysisNotes& notes,
                                                     const ErrorSourceSessionTables& tables,
                                                     const ErrorSourceWorksheetMemory& memory,
                                                     int module, int row);

// The notes store of a source: ErrorSourceNotes of a module row, else
// UserVariableComments of a root variable. Reading outside the store gives
// the empty text; writing grows the root variables' list to the row and
// leaves a module row outside its table alone.
QString StoredSourceNotes(const RootVariableTables& root, const AnalysisNotes& notes, bool module,
                          int m, int row);
void SetStoredSourceNotes(RootVariableTables& root, AnalysisNotes& store, bool module, int m,
                          int row, const QString& notes);
