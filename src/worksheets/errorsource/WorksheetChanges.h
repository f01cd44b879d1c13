#pragma once
// Whether the error-source worksheet was changed since it was loaded: the
// values it compares, taken once at load and again when it closes, and the
// rule of each comparison (texts exactly, numbers to so many decimals).
#include <QString>
#include <QStringList>
#include <array>

#include "model/AnalysisTypes.h"

struct WorksheetValues {
    QStringList sampleCells;  // the sample grid's column 1
    qint16 measurementOption = 0;
    QString measurementArea, nominalUnits, offsetUnits;
    double meanCorrection = 0.0;
    QString parameterNameText;
    std::array<QString, 4> referenceNameTexts, referenceValueTexts;
    std::array<double, 4> referenceValueNumbers{};
    std::array<QString, 3> pctTexts;  // of nominal, Ref 1, Ref 2
    double fixedNumber = 0.0;
    QString fixedText;
    std::array<double, 4> pctNumbers{};  // and the sample mean's
    std::array<QString, 3> percentUnits;
    double confidenceNumber = 0.0;
    bool useMeanValueChecked = false;
    qint16 dofCalcResult = 0;
    DofCalcSettings dofCalc;
    double typeBSampleSize = 0.0;
    double meanValueNumber = 0.0;
    double sampleSizeNumber = 0.0;
    bool noSampleData = false;
    double tStatistic = 0.0;
    bool manualSampleResults = false;
    double stdDeviation = 0.0;
    double sampleExpandedUncertainty = 0.0;
    double sampleConfidence = 0.0;
    bool resultDecimalsSet = false;
    qint16 resultDecimals = 0;
    double coverageFactor = 0.0;
    QString coverageFactorFormat;
    bool coverageFactorEntered = false;
    QString notes;
    // User-defined context only: the sixteen imported captions in the order
    // of the stored items, the analysis file and the check box.
    std::array<QString, 16> importCaptions;
    QString analysisFile;
    bool useImportedChecked = false;
};

// The number (1 to 24) of the first compared row that differs, 0 when none.
// The imported results count only in the user-defined context.
int FirstChangedRow(const WorksheetValues& atLoad, const WorksheetValues& now, bool userContext);

// Numbers compared to d decimals: their difference rounded to d decimals is
// not 0.
bool differsAtDecimals(double a, double b, int decimals);
