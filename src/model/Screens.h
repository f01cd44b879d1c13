#pragma once
// The one registry of screen names: the values of CurrentScreen,
// PreviousScreen and CallerScreen, and the main screens behind the tab strip.

#include <QString>
#include <array>

namespace Screen {
// Main screens.
inline const QString AnalysisGuide = QStringLiteral("AnalysisGuide");
inline const QString AnalysisDescription = QStringLiteral("AnalysisDescription");
inline const QString MainScreen = QStringLiteral("Velmoran");
inline const QString SUParameterTemplate = QStringLiteral("SUParameterTemplate");
inline const QString MTEParameterTemplate = QStringLiteral("MTEParameterTemplate");
inline const QString SystemModules = QStringLiteral("SystemModules");
inline const QString SystemGUI = QStringLiteral("System GUI");
// Other windows that stand in front and route the main window's close.
inline const QString SystemResults = QStringLiteral("SystemResults");
inline const QString ToleranceOffsetWorksheet = QStringLiteral("ToleranceOffsetWorksheet");
inline const QString DataEntryTemplate = QStringLiteral("DataEntryTemplate");
// Windows with equation boxes.
inline const QString UserErrorWorksheet = QStringLiteral("UserErrorWorksheet");
inline const QString Ordane = QStringLiteral("Ordane");
// The bias worksheet as an opener of the reliability model worksheet.
inline const QString SUParameterOffset = QStringLiteral("SUParameterOffset");
inline const QString MTEParameterOffset = QStringLiteral("MTEParameterOffset");
// Set while the reliability model worksheet has the database browser open.
inline const QString ReliabilityModelWorksheet = QStringLiteral("ReliabilityModelWorksheet");
// Set while the options dialog is open from a worksheet or the notes window.
inline const QString Notes = QStringLiteral("Notes");
// Set while the units editor has the data import open, for its units mode.
inline const QString UpdateMeasurementUnits = QStringLiteral("Update Measurement Units");
// Worksheets whose rows the evaluation types and the Pareto ranking know.
inline const QString ShippingErrorWorksheet = QStringLiteral("ShippingErrorWorksheet");
// The resolution worksheet of rows 5 and 6.
inline const QString ResolutionErrorWorksheet = QStringLiteral("ResolutionErrorWorksheet");
inline const QString DataReductionWorksheet = QStringLiteral("DataReductionWorksheet");
inline const QString DataAcquisitionWorksheet = QStringLiteral("DataAcquisitionWorksheet");
// The digital sampling worksheet's input signal sub-worksheet.
inline const QString SignalCharacteristics = QStringLiteral("SignalCharacteristics");
inline const QString AncillaryErrorWorksheet = QStringLiteral("AncillaryErrorWorksheet");
// The instrument database browser and the openers it tells apart.
inline const QString InstrumentDataBase = QStringLiteral("InstrumentDataBase");
inline const QString AncillaryOffsetWorksheet = QStringLiteral("AncillaryOffsetWorksheet");
inline const QString SystemList = QStringLiteral("SystemList");
// Set while the item update worksheet has the data import open, for its item mode.
inline const QString ItemDataUpdate = QStringLiteral("Item Data Update");
// Set while the parameter update worksheet has the data import open.
inline const QString ParameterDataUpdate = QStringLiteral("Parameter Data Update");
// The operator bias worksheet: its name while its calculator is open, and the
// options dialog's caller it names.
inline const QString OperatorAnalysisWorksheet = QStringLiteral("OperatorAnalysisWorksheet");
inline const QString OperatorBias = QStringLiteral("OperatorBias");
// ---- begin: environment error source worksheet ----
// Its name while its degrees-of-freedom calculator is open (the browser's
// is AncillaryOffsetWorksheet above).
inline const QString AncillaryOffsetCalc = QStringLiteral("AncillaryOffsetCalc");
// ---- end: environment error source worksheet ----
// ---- begin: correlation worksheet ----
inline const QString CorrelationWorksheet = QStringLiteral("CorrelationWorksheet");
// ---- end: correlation worksheet ----
// ---- begin: root variables list ----
// The root variables list window opens as the comments page under this name.
inline const QString ErrorComments = QStringLiteral("ErrorComments");
// ---- end: root variables list ----
// The error-source worksheet, and the key that the degrees-of-freedom
// calculator is opened under from it: the two are spelt differently and
// compared exactly.
inline const QString UserSpreadSheet = QStringLiteral("UserSpreadSheet");
inline const QString UserSpreadsheetCalculator = QStringLiteral("UserSpreadsheet");
}  // namespace Screen

// The report-back codes of FormControlCommand: what the opener asked a
// worksheet for, read by the receiver's hidden button.
namespace FormCommand {
// A source row of the main table reported back: the code is the row's entry
// (row - 1), 0 the subject and 1 the measuring parameter's bias.
inline constexpr int SubjectBias = 0;
inline constexpr int MeasuringBias = 1;
inline constexpr int SubjectRandom = 2;
inline constexpr int MeasuringRandom = 3;
inline constexpr int SubjectResolution = 4;
inline constexpr int MeasuringResolution = 5;
inline constexpr int OperatorBias = 6;
inline constexpr int DigitalSampling = 7;
inline constexpr int Computation = 8;
inline constexpr int Environment = 9;
inline constexpr int StressResponse = 10;
inline constexpr int UserDefined = 11;
inline constexpr int ReliabilityModel = 101;
inline constexpr int DisplayPrecision = 103;
inline constexpr int NotesEdited = 104;
inline constexpr int ReportOptionsClosed = 105;
inline constexpr int SmpcResultsClosed = 201;
inline constexpr int OpenAnalysisForUserWorksheet = 300;
}  // namespace FormCommand

struct MainScreenInfo {
    int number;               // passed to ShowMainScreen, 1 to 7
    QString screenName;       // CurrentScreen while it is in front
    QString windowName;       // the window's name
    QString title;            // the screen's title
    QString startupName;      // its name in the start-up screen setting
    QString tabCaption;       // caption of its tab
    QString shortTabCaption;  // caption on narrow screens
};

// The seven main screens in tab order (tab index = number - 1).
const std::array<MainScreenInfo, 7>& mainScreens();

// The main screen with the given number (1 to 7), or nullptr.
const MainScreenInfo* mainScreenByNumber(int number);
// The main screen with the given screen name, or nullptr.
const MainScreenInfo* mainScreenByName(const QString& screenName);

// ---- begin: report kinds ----
// The values of ReportKind: the report a preview shows, by which the preview
// window builds it again for an export.
namespace ReportKinds {
inline const QString Analysis = QStringLiteral("Analysis");
inline const QString Notes = QStringLiteral("Notes");
inline const QString Environment = QStringLiteral("Environment");
inline const QString Correlations = QStringLiteral("Correlations");
inline const QString Sampling = QStringLiteral("Sampling");
inline const QString Random = QStringLiteral("Random");
inline const QString CompError = QStringLiteral("CompError");
inline const QString Interface = QStringLiteral("Interface");
inline const QString Operator = QStringLiteral("Operator");
inline const QString Stress = QStringLiteral("Stress");
inline const QString Smpc = QStringLiteral("SMPC");
inline const QString SysModule = QStringLiteral("SysModule");
inline const QString System = QStringLiteral("System");
inline const QString UserWorksheet = QStringLiteral("UserWorksheet");
inline const QString UserSS = QStringLiteral("UserSS");
inline const QString ModuleSS = QStringLiteral("ModuleSS");
inline const QString Template = QStringLiteral("Template");
inline const QString Ordane = QStringLiteral("Ordane");
inline const QString Reliability = QStringLiteral("Reliability");
// Previewed but not built again.
inline const QString Guide = QStringLiteral("Guide");
inline const QString Pareto = QStringLiteral("Pareto");
inline const QString ParameterTemplate = QStringLiteral("ParameterTemplate");
}  // namespace ReportKinds
// ---- end: report kinds ----

// The Startup Screen menu's items, screens 1 to 7, as the main screen and the
// System Model's grid view caption them.
inline constexpr const char* kStartupScreenMenuCaptions[7] = {
    "Analysis &Guide",        "Analysis &Description", "&Main Screen",
    "&Subject Parameter Template", "Measuring Parameter &Template", "S&ystem Model",
    "System Model GUI"};
