#pragma once
// The data of one parameter as report lines, and the parameter template's
// report printed from them.
#include <QString>
#include <optional>

#include "model/ParameterSide.h"
#include "model/State.h"

class ReportDocument;

// The label-and-value lines of the parameter of item and parameter (the
// records the caller loaded) and the template copies, those of the side's
// parameter: rows 0 to 60, columns 0 to 2;
// column 1 the unit identification (1 to 16), the nominal value and ranges
// (17 to 21) and then the bias data (22 to 30) or the specification (22 to
// 42); column 2 the parameter identification (1 to 4) and the reliability
// data (17 to 26). Reads DegFreedomOption as it is now.
ReportTextTable ItemIdentificationTable(const Analysis& analysis, const Session& session,
                                        const Settings& settings, ParameterSide side,
                                        const ItemRecord& item, const ParameterRecord& parameter);
// ReportTable becomes ItemIdentificationTable().
void PrintItemIdentification(const Analysis& analysis, Session& session, const Settings& settings,
                             ParameterSide side, const ItemRecord& item,
                             const ParameterRecord& parameter);

// What the error-source worksheet shows, as its controls give it.
struct ParameterDataView {
    QString parameterName, measurementArea, nominalUnits, offsetUnits;
    QString referenceName[3], referenceValue[3];
    QString errorLimits, confidenceLevel, biasUncertainty, meanValue, meanOffset;
    QString sampleSize, sampleConfidence, stdDeviation, tStatistic, expandedUncertainty;
    QString correctionFactor, combinedUncertainty, degreesOfFreedom, sampledMeanSigma;
    bool useMeanValue = false;
    bool measuredValues = false;  // the sample holds measured values, not deviations
};
// The worksheet's lines: rows 0 to 24, columns 0 to 2; row 0 of column 1 the
// parameter name.
ReportTextTable ParameterDataTable(const Settings& settings, const ParameterDataView& view);
// The same under the preferred labels words.
ReportTextTable ParameterDataTable(const ReportWords& words, const ParameterDataView& view);

// The template report of the side's parameter from ReportTable as
// PrintItemIdentification left it. False when the title font could not be
// set (nothing of the report written).
bool PrintTemplateReport(const Analysis& analysis, Session& session, const Settings& settings,
                         ReportDocument& doc, ParameterSide side);
// The side the template report was last written for, for the preview
// window's export; empty when it was not written yet.
std::optional<ParameterSide> LastTemplateReportSide();
// The identification lines of the last template report again, of the item
// and parameter it was written from, for the preview window's export.
void ReprintTemplateIdentification(const Analysis& analysis, Session& session,
                                   const Settings& settings, ParameterSide side);
