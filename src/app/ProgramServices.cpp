/*
 * Carries out the window services by calling free functions of other modules, adding the analysis,
 * session and settings held in g_ and, for openers that take it, the bundle all_ through which
 * they can ask for further services. The shared session doubles as a side channel: some methods
 * write a screen name, a flag or a context into it before a call and read or reset it afterwards.
 * Those steps depend on their order and on the called function having finished its work when it
 * returns. Report and preview variants that take a Session use it in place of the shared one.
 */
#include "app/ProgramServices.h"

#include "core/TypeBDegreesOfFreedom.h"
#include "data/ItemWorksheetExit.h"
#include "data/ParameterWorksheetExit.h"
#include "data/ui/DataImport.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsRevisionOpening.h"
#include "data/ui/UserSystemListOpening.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/NotesContexts.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/DistributionCurves.h"
#include "reports/ParameterPlot.h"
#include "reports/ParetoPlot.h"
#include "reports/PlotRange.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportOptionsOpening.h"
#include "system/ui/SystemPopUps.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/FindReplace.h"
#include "tools/NotesEditor.h"
#include "tools/OptionsDialog.h"
#include "tools/OrdaneWorksheetOpening.h"
#include "tools/SampleSizeCalculatorOpening.h"
#include "tools/SampleSizeEvaluatorOpening.h"
#include "tools/Scratchpad.h"
#include "ui/BiasCalcOption.h"
#include "ui/CommentWindow.h"
#include "ui/ComputationFlags.h"
#include "ui/DialogSetUp.h"
#include "ui/EditCommands.h"
#include "ui/Fonts.h"
#include "ui/FrontWindows.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/WarningWindow.h"
#include "worksheets/bias/BiasCompactPlot.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"
#include "worksheets/correlation/CorrelationOpening.h"
#include "worksheets/dataentry/ViewStatsOpening.h"
#include "worksheets/environment/AncillaryOffsetCalcOpening.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/multivariate/ErrorSourceListOpening.h"
#include "worksheets/reliability/ReliabilityModelOpening.h"
#include "worksheets/sampling/SamplingRowOpening.h"

// Each *this converts to the interface that the matching member of all_ expects, so another
// interface in the bundle needs another *this here, in the right position. Just conversions to the
// bases take place at this point; no service is called before construction ends.
ProgramServices::ProgramServices(const StateGroups& groups)
    : g_(groups), all_{*this, *this, *this, *this, *this, *this, *this, *this} {}

// ReportBuilding

bool ProgramServices::buildReport(ReportDocument& doc, const ReportWriter& write) {
    // The lambda adapts the four-argument ReportWriter to the three-argument writer that
    // BuildReportDocument calls, by adding the settings. It passes on the analysis and session it
    // is given rather than those in g_, so the writer works on whatever the builder hands it.
    return BuildReportDocument(
        g_.analysis, g_.session, g_.settings, doc,
        [&](Analysis& a, Session& s, ReportDocument& d) { return write(a, s, g_.settings, d); }, 0);
}

// The given sheet stands in for the shared session in both the builder and the writer, while the
// analysis and settings stay the shared ones. A caller can pass the session made by
// copyOfSession() to keep the report's work away from the shared session object.
bool ProgramServices::buildReportFrom(Session& sheet, ReportDocument& doc,
                                      const SheetWriter& write) {
    return BuildReportDocument(sheet, g_.settings, doc, [&](ReportDocument& d) {
        return write(g_.analysis, sheet, g_.settings, d);
    });
}

bool ProgramServices::buildPlainReport(ReportDocument& doc,
                                       const std::function<bool(ReportDocument&)>& write) {
    // This overload gets no analysis, and the writer receives just the document, so whatever else
    // it needs must be captured in the function itself.
    return BuildReportDocument(g_.session, g_.settings, doc, write);
}

// Follows the same path as buildReport(), writer adapter included; the one difference is the last
// argument, 1 here and 0 there. A change to the adapter belongs in both.
bool ProgramServices::buildLandscapeReport(ReportDocument& doc, const ReportWriter& write) {
    return BuildReportDocument(
        g_.analysis, g_.session, g_.settings, doc,
        [&](Analysis& a, Session& s, ReportDocument& d) { return write(a, s, g_.settings, d); }, 1);
}

void ProgramServices::startReportDocument(ReportDocument& doc) {
    StartReportDocument(g_.session, g_.settings, doc, 0);
}

std::unique_ptr<Session> ProgramServices::copyOfSession() const {
    return std::make_unique<Session>(g_.session);
}

// ReportViewing

void ProgramServices::previewDocument(const ReportDocument& doc, QWidget* parent,
                                      const QString& title) {
    previewReport(g_.analysis, g_.session, g_.settings, doc, parent, title);
}

void ProgramServices::previewDocumentFrom(const ReportDocument& doc, Session& sheet,
                                          QWidget* parent, const QString& title) {
    // previewReport takes a session as well as the document, so a document built by
    // buildReportFrom() should come here with the same sheet; previewDocument() would pair it with
    // the shared session.
    previewReport(g_.analysis, sheet, g_.settings, doc, parent, title);
}

void ProgramServices::previewWorksheetReport(const ReportDocument& doc, QWidget* parent,
                                             const QString& title, int section) {
    PreviewWorksheetReport(g_.analysis, g_.session, g_.settings, doc, parent, title, section);
}

bool ProgramServices::printReportCopies(QWidget* parent, const QString& title,
                                        const ReportWriter& write,
                                        const std::function<void()>& prepare) {
    // Building is handed over as a function, so PrintReportCopies decides when the document is
    // built, and it is built the same way as by buildReport(). The lambda refers to write without
    // copying it, so it must not be kept after this call returns.
    return PrintReportCopies(
        parent, title, [&](ReportDocument& doc) { return buildReport(doc, write); }, prepare);
}

const ReportWords& ProgramServices::reportNomenclature() const {
    return g_.settings.ReportNomenclature;
}

bool ProgramServices::showReportFontsOrLabels(int item, int fontsItem) {
    // The leading :: selects the free function. Without it the member of the same name would hide
    // that function, and the call with four arguments would not compile.
    return ::showReportFontsOrLabels(g_.session, g_.settings, item, fontsItem);
}

void ProgramServices::showReportOptions(QWidget* opener) {
    ShowReportOptions(g_.analysis, g_.session, g_.settings, all_, opener);
}

// DatabaseWindows

bool ProgramServices::browseInstrumentDatabase(ParameterSide side, QWidget* parent) {
    Session& s = g_.session;
    // The session's transfer records go in by reference, so the browser works directly on them and
    // anything it writes there is still in the session after the return.
    return browseInstrumentDatabase(side, s.TransferItem, s.TransferParameter, parent);
}

bool ProgramServices::browseInstrumentDatabase(ParameterSide side, ItemRecord& item,
                                               ParameterRecord& parameter, QWidget* parent) {
    return ShowInstrumentDataBase(g_.analysis, g_.session, g_.settings, all_, side, item,
                                  parameter, parent);
}

void ProgramServices::browseInstrumentItems(
    ParameterSide side, QWidget* parent,
    const std::function<void(const InstrumentBrowserResult&)>& onReport) {
    Session& s = g_.session;
    browseInstrumentItems(side, s.TransferItem, s.TransferParameter, parent, onReport);
}

void ProgramServices::browseInstrumentItems(
    ParameterSide side, ItemRecord& item, ParameterRecord& parameter, QWidget* parent,
    const std::function<void(const InstrumentBrowserResult&)>& onReport) {
    // Opens the same browser as browseInstrumentDatabase(), with onReport as an extra argument. As
    // this method returns nothing, the callback is what tells the caller about the result.
    ShowInstrumentDataBase(g_.analysis, g_.session, g_.settings, all_, side, item, parameter,
                           parent, onReport);
}

bool ProgramServices::selectInstrumentItem(ParameterSide side, const RecordSet& items,
                                           ItemRecord& item, ParameterRecord& parameter) {
    return SelectFromItemWorksheet(
        itemWorksheetSelectPartsOf(g_.analysis, g_.session, g_.settings, side, item, parameter),
        items);
}

void ProgramServices::editItemParameters(ParameterSide side, ItemRecord& item,
                                         ParameterRecord& parameter, QWidget* opener) {
    ShowParameterUpdateWorksheet(g_.analysis, g_.session, g_.settings, all_, side, item,
                                 parameter, opener);
}

void ProgramServices::importInstrumentData(const ItemRecord& item, QWidget* opener) {
    ShowDataImport(g_.analysis, g_.session, g_.settings, item, QString(), opener);
}

ParameterSelectOutcome ProgramServices::selectInstrumentParameter(
    ParameterSide side, const RecordSet& parameters, bool referenceStandard,
    const QString& resolutionIncrementFormat, ItemRecord& item, ParameterRecord& parameter) {
    return SelectFromParameterWorksheet(
        parameterWorksheetSelectPartsOf(g_.analysis, g_.session, side, item, parameter),
        parameters, referenceStandard, resolutionIncrementFormat);
}

std::optional<UnitsSelection> ProgramServices::editUnitsDatabase(const QString& area,
                                                              const QString& units,
                                                              QWidget* opener) {
    // The braces build the selection argument from area first and units second. Both are strings,
    // so exchanging them would still compile.
    return ShowUnitsRevision(g_.analysis, g_.session, g_.settings, all_, {area, units}, opener);
}

bool ProgramServices::importUnits(QWidget* opener) {
    Session& s = g_.session;
    // A copy is needed because the next line overwrites the field. It is put back once the import
    // returns, so the caller's screen is the current one again.
    const QString screen = s.CurrentScreen;
    s.CurrentScreen = Screen::UpdateMeasurementUnits;
    // The outcome of the import is read from this flag, not from a return value. Clearing it first
    // matters: if it were still true from earlier and this import brought nothing in, the method
    // would return true.
    s.UnitsImportFlag = false;
    // A units import reads no item.
    ShowDataImport(g_.analysis, s, g_.settings, ItemRecord{}, QString(), opener);
    s.CurrentScreen = screen;
    // Read before the flag is cleared again; with the two lines exchanged, the method would return
    // false after every import.
    const bool imported = s.UnitsImportFlag;
    s.UnitsImportFlag = false;
    return imported;
}

// ToolWindows

bool ProgramServices::runSampleSizeCalculator(const QString& callerScreen, DofCalcExchange& x) {
    Session& s = g_.session;
    // The exchange travels through the session: x is written into the calculator's block before
    // the window opens and read back from that block after a successful run. The const view used
    // for reading back makes sure that step cannot alter the session.
    putDofCalcExchange(dofCalcBlockOf(s), x);
    const QString kept = s.CurrentScreen;
    s.CurrentScreen = callerScreen;
    s.SampleSizeLimitsText = x.limitsPartText;
    const bool ok = ShowSampleSizeCalculator(g_, all_);
    // A cancelled calculator's mark is not left for the next window.
    s.ErrorFlag = false;
    s.CurrentScreen = kept;
    // CurrentScreen and ErrorFlag are already reset at this point, so success and cancellation
    // leave them the same. After a false result x is not read back from the session.
    if (!ok)
        return false;
    takeDofCalcExchange(dofCalcBlockOf(std::as_const(s)), x);
    // Tested after x has been read back, so zeroing the session's two fields does not touch the
    // values x has just received.
    if (x.clearsUncertainties)
        s.DofCalcDeltaConfidence = s.DofCalcDeltaLimits = 0.0;
    return true;
}

void ProgramServices::showScratchpad(const QString& context, QWidget* opener) {
    ShowScratchpad(g_, context, opener);
}

void ProgramServices::showSampleSizeEvaluator(const StatsViewInputs& inputs, QWidget* opener,
                                              const QString& noticeTitle) {
    ShowSampleSizeEvaluator(g_, all_, inputs, opener, noticeTitle);
}

void ProgramServices::showFindReplace(QObject* target, QWidget* owner) {
    ShowFindReplace(target, g_.session, owner);
}

void ProgramServices::showCommentWindow(const CommentSubject& subject, QWidget* parent) {
    ShowCommentWindow(subject, g_.analysis, g_.session, parent);
}

WarningAnswer ProgramServices::showWarningWindow(const QString& messageKey, QWidget* parent) {
    return ShowWarningWindow(messageKey, g_.session, g_.settings, parent);
}

void ProgramServices::editNotes(const QString& contextKey, QWidget* owner) {
    ShowNotesEditor(g_, all_, owner, contextKey);
}

void ProgramServices::editEnvironmentParameterNotes(int parameter, QWidget* owner) {
    // The key selects the kind of note and NotesPlace the one meant, with its other members left
    // at their defaults. For parameter 3 the editor gets the EnvironmentParameter key and
    // environmentParameter = 3.
    ShowNotesEditor(g_, all_, owner, NotesKey::EnvironmentParameter,
                    NotesPlace{.environmentParameter = parameter});
}

void ProgramServices::editParameterNotes(ParameterSide side, QWidget* owner) {
    ShowNotesEditor(g_, all_, owner, NotesKey::ToleranceWorksheet, NotesPlace{.side = side});
}

void ProgramServices::showGuideTopic(const QString& topic, const QString& caption,
                                     QWidget* caller) {
    ShowAnalysisGuideTopic(g_, topic, caption, caller);
}

// BiasComputations

bool ProgramServices::computeParameterBias(ParameterSide side) {
    return flaggedParameterBias(g_.analysis, g_.session, side);
}

void ProgramServices::computeParameterCurve(ParameterSide side) {
    ComputePlotLimits(g_.analysis, g_.session, side);
    // Handlers of pending events can run here, when the limits step is done and the curves step is
    // not. Code reached from such a handler must not count on the curves being up to date.
    ui().processEvents();
    ComputeDistributionCurves(g_.analysis, g_.session, side);
}

CompactPlotResult ProgramServices::compactPlot(const CompactPlotRequest& request) {
    return CompactPlotInput(g_.analysis, g_.session, g_.settings, request);
}

void ProgramServices::paintDistributionPlot(QPainter& painter, const QRect& area,
                                            const DistributionPlotInput& plot) {
    // The drawing code gets the whole session and may change ErrorFlag, while a repaint can come
    // in the middle of other work that uses the flag. The earlier value is therefore put back:
    // false stays false even if drawing sets it, and a true that was waiting to be read is not
    // lost.
    const bool was = g_.session.ErrorFlag;
    DrawDistributionPlot(g_.session, painter, area, plot);
    g_.session.ErrorFlag = was;
}

void ProgramServices::showParameterPlot(ParameterSide side, QWidget* opener) {
    ShowParameterPlot(g_.analysis, g_.session, g_.settings, side, opener, true);
}

void ProgramServices::showDistributionStatistics(const StatsViewInputs& sample, QWidget* parent) {
    ShowViewStats(g_, all_, sample, parent);
}

bool ProgramServices::editBiasReference(ParameterSide side, QWidget* parent) {
    return ShowBiasCalcOption(g_, side, parent);
}

void ProgramServices::editReliabilityModel(bool subject, QWidget* opener) {
    ShowReliabilityModelWorksheet(g_, all_, opener, subject, {});
}

bool ProgramServices::showOrdaneWorksheet(ParameterSide side, QWidget* parent) {
    return ShowOrdaneWorksheet(g_, all_, side, parent);
}

void ProgramServices::showBiasWorksheet(ParameterSide side,
                                        const std::function<void(const BiasResult&)>& onResult) {
    ShowToleranceOffsetWorksheet(g_, all_, side, onResult);
}

void ProgramServices::showParetoPlot(int module, QWidget* parent) {
    ShowParetoPlot(g_.analysis, g_.session, g_.settings, module, parent);
}

// SystemModelWindows

void ProgramServices::showSystemPopUp(SystemPopUp which, QWidget* opener) {
    // There is no default case, so a value outside these three opens nothing, and a new kind of
    // pop-up needs its own case here.
    switch (which) {
        case SystemPopUp::Diagram:
            ShowSystemDiagramPopUp(opener, g_);
            break;
        case SystemPopUp::Equations:
            ShowSystemEquationPopUp(opener, g_);
            break;
        case SystemPopUp::ErrorEquations:
            ShowErrorEquationPopUp(opener, g_);
            break;
    }
}

bool ProgramServices::editSamplingRow(int row, QWidget* parent) {
    return ShowSamplingRowWorksheet(g_, all_, row, parent);
}

// WindowFitting

void ProgramServices::fitToScreen(QWidget* window) {
    // The flag is tested here so that windows can ask for fitting without checking it themselves;
    // when it is off, the window keeps the size it has.
    if (g_.session.LargeFontsFlag)
        FitFormToScreen(g_.session, window);
}

void ProgramServices::fitGridToScreen(SpreadGrid* grid) {
    if (g_.session.LargeFontsFlag)
        SizeSpreadsheet(g_.session, grid);
}

void ProgramServices::scaleToScreen(QWidget* window) {
    FitFormToScreen(g_.session, window);
}

void ProgramServices::setUpDialog(QWidget* dialog) {
    setUpOptionDialog(g_.session, g_.settings, dialog);
}

// WorksheetNavigation

void ProgramServices::runMenuCommand(int index) {
    ::runMenuCommand(g_, index);
}

void ProgramServices::showOptions(const QString& callerScreen, int tab) {
    ShowOptionsDialog(g_, callerScreen, tab);
}

bool ProgramServices::editOperatorCorrelation(QWidget* parent) {
    // The context reaches the operator worksheet through the session, so it must be set before the
    // window opens, and this method leaves it set afterwards. editCorrelations() hands its context
    // over as an argument instead.
    g_.session.CorrelationContext = QStringLiteral("Operator");
    return OpenOperatorCorrelation(g_, all_, parent);
}

bool ProgramServices::editCorrelations(const QString& context, QWidget* parent) {
    return ShowCorrelationWorksheet(g_, all_, parent, context);
}

void ProgramServices::backToMainScreen() {
    // Set first, because NavigatorComeBack is given nothing but the session and would otherwise
    // still find the previous screen in it.
    g_.session.CurrentScreen = Screen::MainScreen;
    NavigatorComeBack(g_.session);
}

bool ProgramServices::readAnalysisSummary(const QString& path) {
    // The mode is on just for this read and goes off whether the read succeeds or fails, so that a
    // later full read is not cut down to a summary. It is set to false, not restored: a call made
    // with the mode already on also ends with it off.
    g_.session.SummaryOnlyMode = true;
    const bool read = ReadAnalysisFile(g_.analysis, g_.session, g_.settings, path);
    g_.session.SummaryOnlyMode = false;
    return read;
}

// Unlike importUnits(), this leaves CurrentScreen as the caller set it and reports no outcome. The
// layout goes in the argument that the other two imports fill with an empty string.
void ProgramServices::importSampledValues(const QString& dataEntryLayout, QWidget* opener) {
    // A sampled-values import reads no item.
    ShowDataImport(g_.analysis, g_.session, g_.settings, ItemRecord{}, dataEntryLayout, opener);
}

std::optional<EquipmentRowCells> ProgramServices::showEquipmentList(QWidget* opener) {
    return ShowUserSystemList(g_.analysis, g_.session, g_.settings, all_, opener);
}

void ProgramServices::editEnvironmentParameter(
    int parameter, QWidget* parent,
    const std::function<void(const EnvironmentParameterResult&)>& receiver,
    const std::function<void()>& cancelled) {
    ShowAncillaryOffsetCalc(g_, all_, parameter, parent, receiver, cancelled);
}

void ProgramServices::openErrorSourceWorksheet(const ErrorSourceOpening& opening) {
    OpenErrorSourceWorksheet(g_, all_, opening);
}

bool ProgramServices::showRootVariableList(QWidget* parent, SpreadGrid* userGrid) {
    return ShowErrorSourceList(g_, all_, parent, userGrid);
}

void ProgramServices::saveAnalysis(bool saveAs) {
    // Both branches save the same three groups and differ in the function they call; neither hands
    // a result back to the caller.
    if (saveAs)
        SaveAnalysisAs(g_.analysis, g_.session, g_.settings);
    else
        SaveAnalysis(g_.analysis, g_.session, g_.settings);
}
