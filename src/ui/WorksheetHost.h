#pragma once
// What a worksheet asks of the program around it. A worksheet edits its own
// part of the analysis, but the windows it opens (notes, calculators, options,
// the correlation worksheet, the guide) and the reports it prints read more of
// the state than that part; the host holds the rest and runs them.
#include <QString>
#include <functional>
#include <memory>

#include "model/Types.h"

struct Analysis;
struct BiasResult;
struct CompactPlotRequest;
struct CompactPlotResult;
struct DistributionPlotInput;
struct DofCalcExchange;
struct EnvironmentParameterResult;
struct ErrorSourceOpening;
struct InstrumentBrowserResult;
struct Session;
struct Settings;
class RecordSet;
enum class ParameterSelectOutcome;
class ReportDocument;
class QPainter;
class QRect;
class QWidget;
class SpreadGrid;

// The System Model's object pop-ups.
enum class SystemPopUp { Diagram, Equations, ErrorEquations };

class WorksheetHost {
public:
    virtual ~WorksheetHost();

    // Writes a report section; it works on copies of the analysis and the
    // session, so that what it computes stays out of the open analysis, and
    // on the settings.
    using ReportWriter = std::function<bool(Analysis&, Session&, Settings&, ReportDocument&)>;

    // The notes editor on the notes of a context key, modal over owner.
    virtual void editNotes(const QString& contextKey, QWidget* owner) = 0;
    // A topic of the Analysis Guide, modal over caller.
    virtual void showGuideTopic(const QString& topic, const QString& caption, QWidget* caller) = 0;
    // An item of the Run menu.
    virtual void runMenuCommand(int index) = 0;
    // The Type B degrees-of-freedom calculator, opened for callerScreen with
    // what exchange holds; true when it closed with OK, and exchange then holds
    // what it returned.
    virtual bool runSampleSizeCalculator(const QString& callerScreen,
                                         DofCalcExchange& exchange) = 0;
    // The options dialog on a tab, for callerScreen.
    virtual void showOptions(const QString& callerScreen, int tab) = 0;
    // The preferred labels of the reports.
    virtual const ReportWords& reportNomenclature() const = 0;
    // The report menus' Report Fonts item at fontsItem and Preferred Labels
    // after it; false, and nothing shown, for any other item.
    virtual bool showReportFontsOrLabels(int item, int fontsItem) = 0;
    // The Pareto chart of a module slot's computation rows.
    virtual void showParetoPlot(int module, QWidget* parent) = 0;
    // A System Model pop-up beside (or, from a modal window, over) opener.
    virtual void showSystemPopUp(SystemPopUp which, QWidget* opener) = 0;
    // The instrument database, modal over parent; a parameter chosen there
    // lands in the session's transfer records.
    virtual void browseInstrumentDatabase(QWidget* parent) = 0;
    // With large fonts on, a window scaled to the screen.
    virtual void fitToScreen(QWidget* window) = 0;
    // The correlation worksheet on the operator pair; true when its changes
    // were kept.
    virtual bool editOperatorCorrelation(QWidget* parent) = 0;
    // The correlation worksheet in a context, modal over parent; true when
    // its changes were kept.
    virtual bool editCorrelations(const QString& context, QWidget* parent) = 0;

    // A report document started with the page set-up of every report
    // (portrait).
    virtual void startReportDocument(ReportDocument& doc) = 0;
    // The preview window over a finished document.
    virtual void previewDocument(const ReportDocument& doc, QWidget* parent,
                                 const QString& title) = 0;
    // A document built whole by write: started, written, ended. False when
    // it could not be.
    virtual bool buildReport(ReportDocument& doc, const ReportWriter& write) = 0;
    // The printer dialog, then each copy built whole by write and printed;
    // prepare, when given, runs once the dialog is accepted. False when the
    // dialog was cancelled.
    virtual bool printReportCopies(QWidget* parent, const QString& title, const ReportWriter& write,
                                   const std::function<void()>& prepare = {}) = 0;
    // The preview of a worksheet's report section in doc, with that section
    // selected and the analyst's report choices left as they are.
    virtual void previewWorksheetReport(const ReportDocument& doc, QWidget* parent,
                                        const QString& title, int section) = 0;

    // A worksheet closes back to the main screen.
    virtual void backToMainScreen() = 0;

    // system/ui
    // What a dialog does first at load: the program's fonts and its bold
    // option, a fit to the screen under large system fonts, and a place in
    // the middle of the screen.
    virtual void setUpDialog(QWidget* dialog) = 0;

    // tools: the Ordane worksheet
    // Writes a report over a session of the caller's own, reading the open
    // analysis as it stands.
    using SheetWriter =
        std::function<bool(const Analysis&, Session&, const Settings&, ReportDocument&)>;
    // A document built whole by write over sheet: started, written, ended.
    // False when it could not be.
    virtual bool buildReportFrom(Session& sheet, ReportDocument& doc, const SheetWriter& write) = 0;
    // The preview window over a document written from sheet, a session of
    // the caller's own in place of the process's.
    virtual void previewDocumentFrom(const ReportDocument& doc, Session& sheet, QWidget* parent,
                                     const QString& title) = 0;
    // The units database editor, modal over opener, on the session's
    // UnitsEditorArea and UnitsEditorUnits; it sets ErrorFlag when cancelled.
    virtual void editUnitsDatabase(QWidget* opener) = 0;

    // stress/:
    // With large fonts on, a grid's columns and rows scaled to the screen.
    virtual void fitGridToScreen(SpreadGrid* grid) = 0;

    // worksheets/bias
    // The instrument database, modal over parent; what it reports goes to
    // onReport.
    virtual void browseInstrumentItems(
        QWidget* parent, const std::function<void(const InstrumentBrowserResult&)>& onReport) = 0;
    // The reliability model worksheet of the subject or the measuring
    // parameter, modal over opener; its model lands in the parameter store.
    virtual void editReliabilityModel(bool subject, QWidget* opener) = 0;
    // The bias reference dialog, modal over parent.
    virtual void editBiasReference(QWidget* parent) = 0;
    // The Ordane worksheet, modal over parent.
    virtual void showOrdaneWorksheet(QWidget* parent) = 0;
    // The plot of the current parameter, modal over opener.
    virtual void showParameterPlot(QWidget* opener) = 0;
    // The distribution statistics, modal over parent.
    virtual void showDistributionStatistics(QWidget* parent) = 0;

    // worksheets/sampling
    // The worksheet of a digital sampling row (1 the signal characteristics,
    // 4 the impulse response, 5 the noise, 6 the sensor), modal over parent on
    // the slot CurrentModule; true when it closed by OK.
    virtual bool editSamplingRow(int row, QWidget* parent) = 0;

    // worksheets/environment
    // A document built whole by write, which reads nothing of the analysis:
    // started, written, ended. False when it could not be.
    virtual bool buildPlainReport(ReportDocument& doc,
                                  const std::function<bool(ReportDocument&)>& write) = 0;

    // worksheets/errorsource: the error-source worksheet
    // The scratch pad of the place ScratchpadContext names, modal over opener.
    virtual void showScratchpad(QWidget* opener) = 0;
    // The equipment used list, modal over opener; the row taken there lands
    // in the session's SelectedEquipmentRow.
    virtual void showEquipmentList(QWidget* opener) = 0;
    // The sample size evaluator over the session's StatsView, modal over
    // opener; its notices are titled noticeTitle.
    virtual void showSampleSizeEvaluator(QWidget* opener, const QString& noticeTitle) = 0;
    // The summary of an analysis file read into the open analysis, which
    // keeps all else; false when the file was refused.
    virtual bool readAnalysisSummary(const QString& path) = 0;

    // worksheets/dataentry
    // The data import, modal over opener, into the grid of the sampled-values
    // target opener is, laid out as the session's DataEntryLayout says.
    virtual void importSampledValues(QWidget* opener) = 0;

    // worksheets/bias: the compact plot
    // The compact plot that request asks for, its curve computed into the
    // plot data of the open analysis.
    virtual CompactPlotResult compactPlot(const CompactPlotRequest& request) = 0;
    // Paints a distribution plot into area; ErrorFlag stays as it was.
    virtual void paintDistributionPlot(QPainter& painter, const QRect& area,
                                       const DistributionPlotInput& plot) = 0;

    // shared by the environmental factors and user-defined worksheets
    // The comment window, modal over parent, for the context the session's
    // CommentContext names.
    virtual void showCommentWindow(QWidget* parent) = 0;

    // worksheets/environment: the environmental factors worksheet
    // The environment error source worksheet on SelectedEnvParam, modal over
    // parent; OK hands the stored parameter to receiver, Cancel calls
    // cancelled.
    virtual void editEnvironmentParameter(
        QWidget* parent, const std::function<void(const EnvironmentParameterResult&)>& receiver,
        const std::function<void()>& cancelled) = 0;

    // data/ui: the units database editor
    // The data import into the units database, modal over opener; true when
    // it imported.
    virtual bool importUnits(QWidget* opener) = 0;

    // worksheets/multivariate: the user-defined worksheet
    // The warning window of a message key, modal over parent; the answer
    // lands in the session's MessageFormResult.
    virtual void showWarningWindow(const QString& messageKey, QWidget* parent) = 0;
    // The error-source worksheet of a root variable, as opening asks.
    virtual void openErrorSourceWorksheet(const ErrorSourceOpening& opening) = 0;
    // The root variables list (or, with CurrentScreen "ErrorComments", the
    // comments page) over userGrid, modal over parent; true when its OK
    // replaced the root variables.
    virtual bool showRootVariableList(QWidget* parent, SpreadGrid* userGrid) = 0;
    // Find and Replace over the session's EditTargetControl, owned by owner.
    virtual void showFindReplace(QWidget* owner) = 0;
    // The bias worksheet of the session's CurrentParameterKind; its OK hands
    // the bias to onResult.
    virtual void showBiasWorksheet(const std::function<void(const BiasResult&)>& onResult) = 0;
    // The analysis saved to its file, or to one the analyst names.
    virtual void saveAnalysis(bool saveAs) = 0;
    // The report options dialog, modal over opener.
    virtual void showReportOptions(QWidget* opener) = 0;
    // A document in landscape built whole by write: started, written, ended.
    // False when it could not be.
    virtual bool buildLandscapeReport(ReportDocument& doc, const ReportWriter& write) = 0;

    // data/ui: the instrument database windows
    // The item worksheet's Select: the current item of items, with the
    // parameter chosen for it or a cleared one, into the side
    // CurrentParameterKind names. False, and nothing taken, when items has no
    // current row or it could not be read (told).
    virtual bool selectInstrumentItem(const RecordSet& items) = 0;
    // The parameter update worksheet, modal over opener, on the item
    // TransferItem names.
    virtual void editItemParameters(QWidget* opener) = 0;
    // The data import, modal over opener, into what CurrentScreen names.
    virtual void importInstrumentData(QWidget* opener) = 0;
    // A window scaled to the screen, whatever the fonts.
    virtual void scaleToScreen(QWidget* window) = 0;
    // The parameter update worksheet's Select: the current row of parameters,
    // with the reference-standard box and the resolution increment's format,
    // into the parameter of the template that opened the worksheet.
    virtual ParameterSelectOutcome selectInstrumentParameter(
        const RecordSet& parameters, bool referenceStandard,
        const QString& resolutionIncrementFormat) = 0;

    // worksheets/bias: the bias worksheet
    // The bias of the parameter CurrentParameterKind names, computed over the
    // open analysis; ErrorFlag becomes its failure. True when it failed.
    virtual bool computeParameterBias() = 0;
    // The plot range and then the distribution curve of the parameter
    // PlotParameter names, into the open analysis' plot data; a curve is
    // computed even when the range could not be.
    virtual void computeParameterCurve() = 0;

    // tools: the Ordane worksheet's printed sheet
    // A copy of the session as it stands, for a report written over rows of
    // the caller's own (buildReportFrom, previewDocumentFrom).
    virtual std::unique_ptr<Session> copyOfSession() const = 0;
};
