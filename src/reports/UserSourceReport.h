#pragma once
// The error source analysis report ("UserSS", "ModuleSS"): one error source
// estimated in the error-source worksheet, either a root variable of the
// user-defined worksheet or a parameter row of a system module, with its
// reference values, the imported analysis or the Type B and Type A
// evaluations, the sample, a summary and the notes.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "model/analysis/StateGroups.h"
#include "reports/TemplateReport.h"

class ReportDocument;
struct AnalysisNotes;
struct RootVariableTables;
struct SystemChain;

// What the error-source worksheet shows, as its fields, captions, option
// buttons and grid give them, and the context it was opened in.
struct UserSourceReportView {
    // The parameter data lines (ReportTable as PrintParameterData fills it).
    ParameterDataView parameterData;
    // Opened from the user-defined worksheet (a root variable), else from a
    // System Model screen (a module row).
    bool rootVariable = true;
    QString sourceName;  // the root variable's or the module parameter's name
    // Nominal reference, reference 1, reference 2, sample mean.
    std::array<QString, 4> referenceName, referenceValue;
    // Imported analysis.
    bool useImported = false;
    QString analysisFile;
    std::array<QString, 19> importCaption;  // pnl_Import(0 to 18)
    // Type B.
    QString biasUncertainty, errorLimit, confidenceLevel, coverageFactor, degFreedom;
    QString distribution;  // the Type B distribution list's text
    QString fixed, offsetUnits;
    // The percentage parts of the nominal value, reference 1, reference 2 and
    // the sample mean: the percentage text and whether option 0 (percent,
    // else ppm) is selected.
    std::array<QString, 4> percent;
    std::array<bool, 4> percentOption{true, true, true, true};
    bool linearCombination = true;  // opt_SpecCombo(0)
    // Type A: the nine caption and value pairs (Mean Value to Std
    // Uncertainty of the Mean) and the mean-value check box.
    std::array<QString, 9> typeACaption, typeAValue;
    QString meanValueCaption;
    bool useMeanValue = false;
    QString sampleHeading;      // the heading of column 1 of the sample grid
    QStringList sampleValues;   // rows 1 to the last filled row of column 1
    // Summary.
    QString degreesFreedom;  // DegreesFreedomBox
    QString category;        // pnl_Type
    // Notes.
    bool includeNotes = false;
    QString notes;
};

// The designed captions of the nine Type A lines.
const std::array<QString, 9>& typeACaptions();

// Fills the context of the view: root variable (CurrentRootVariable) or the
// row of the module slot by currentScreen, the source's name and its notes.
// includeNotes is the worksheet's Include Notes check, given by the caller.
void setUserSourceContext(const RootVariableTables& root, const SystemChain& system,
                          const AnalysisNotes& notes, const QString& currentScreen,
                          UserSourceReportView& view, int module, int row, bool includeNotes);

// Writes the report with the label ("User" or "Module") into a document the
// caller has started, and keeps the view for the preview window's export.
// ReportTable becomes the view's parameter data lines. False when the title
// font could not be set.
bool PrintUserSourceReport(const Analysis& analysis, Session& session, const Settings& settings,
                           ReportDocument& doc, const QString& label,
                           const UserSourceReportView& view, int startPage);

// The view the report was last written from; empty when none was.
const UserSourceReportView* LastUserSourceReportView();
