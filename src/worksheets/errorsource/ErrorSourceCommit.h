#pragma once
// What OK writes besides copying: the shared sample tables, which keep one
// sample dimension for all rows of a context (the largest stored sample), the
// coverage factor of a confidence level by the commit's rule, and the
// confidence level of a module row.
#include <QList>
#include <QString>

#include "model/AnalysisTypes.h"
#include "model/analysis/SystemChain.h"

struct RootVariableTables;

// The coverage factor of a confidence level in percent: sqrt 3 at 100 %, 0 at
// 0 %, Student's t with dof when finite is set, else the normal quantile.
double CommitCoverageFactor(double confidencePct, double dof, bool finite);
// The rules of finite degrees of freedom: a module row counts its sample size
// n (n - 1 degrees of freedom, finite for 1 < n < 5000), a root variable its
// degrees of freedom (finite for 0 < v < 4999).
bool moduleSampleGivesFiniteDof(double sampleSize);
bool rootDofFinite(double dof);

// One row's samples as the commit writes them: entries 1..n, the rest 0, 3
// decimals and "#,##0.000".
struct RowSamples {
    QList<double> values;
    QList<qint16> decimals;
};

// The root sample tables after the commit of row `row` with `samples`, sized
// to the largest stored sample size of all rows (sizes: RootSampleSize with
// the row's new size, which a typed sample size may make larger than its
// values). Other rows keep entries 1..their size. The tables are
// built apart; the caller puts them in place.
struct RootSampleTables {
    qint16 capacity = 0;
    DoubleTable2 values;
    IntegerTable2 decimals;
    TextTable2 formats;
    TextTable2 summary;  // RootImportedSummary, [0..rows, 0..20]
    bool resized = false;
};
RootSampleTables StageRootSamples(const RootVariableTables& root, int row,
                                  const RowSamples& samples, const DoubleList& sizes);

struct ModuleSampleTables {
    qint16 capacity = 0;
    DoubleTable3 values;
    IntegerTable3 decimals;
    TextTable3 formats;
    bool resized = false;
};
// As above for module m, row r of the module rows (sampleSize: the row's new
// stored size); the row's own entries are left empty for WriteModuleSamples.
ModuleSampleTables StageModuleSamples(const SystemChain& system, int m, int r,
                                      const RowSamples& samples, double sampleSize);
// Gives rows 0 to 30 of every module the staged sample lists.
void TakeModuleSamples(SystemChain& chain, const ModuleSampleTables& staged);

// Writes the row's samples into tables whose capacity already fits.
void WriteRootSamples(int row, const RowSamples& samples, DoubleTable2& values,
                      IntegerTable2& decimals, TextTable2& formats, int capacity);
void WriteModuleSamples(const RowSamples& samples, ParameterRow& row, int capacity);

// The confidence level of a module row and its format from the sample's
// level (counted only with a standard deviation), the Type B level and the
// opener's confidence cell. fromCell is set when the cell's number was taken.
struct ModuleConfidence {
    double confidence = 95.0;
    QString format = QStringLiteral("##0.00");
    bool fromCell = false;
};
ModuleConfidence ChooseModuleConfidence(double sampleConfidence, const QString& sampleFormat,
                                        double stdDeviation, double typeBConfidence,
                                        const QString& typeBFormat, const QString& cellText);
