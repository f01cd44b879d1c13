#include "worksheets/WorksheetHostOverGroups.h"

#include "core/TypeBDegreesOfFreedom.h"
#include "data/ItemWorksheetExit.h"
#include "data/ParameterWorksheetExit.h"
#include "data/ui/DataImport.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsRevisionOpening.h"
#include "data/ui/UserSystemListOpening.h"
#include "document/AnalysisReader.h"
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
#include "system/ui/SystemPopUps.h"
#include "tools/AnalysisGuideTopic.h"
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
#include "worksheets/bias/BiasCompactPlot.h"
#include "worksheets/correlation/CorrelationOpening.h"
#include "worksheets/dataentry/ViewStatsOpening.h"
#include "worksheets/environment/AncillaryOffsetCalcOpening.h"
#include "worksheets/reliability/ReliabilityModelOpening.h"
#include "worksheets/sampling/SamplingRowOpening.h"
// worksheets/multivariate: the user-defined worksheet
#include "document/AnalysisDocument.h"
#include "reports/ReportOptionsOpening.h"
#include "tools/FindReplace.h"
#include "ui/WarningWindow.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/multivariate/ErrorSourceListOpening.h"

namespace {

class GroupsHost final : public WorksheetHost {
public:
    explicit GroupsHost(const StateGroups& groups) : g_(groups) {}

    void editNotes(const QString& contextKey, QWidget* owner) override {
        g_.session.NotesContextKey = contextKey;
        ShowNotesEditor(g_, owner);
    }

    void showGuideTopic(const QString& topic, const QString& caption, QWidget* caller) override {
        ShowAnalysisGuideTopic(g_, topic, caption, caller);
    }

    void runMenuCommand(int index) override { ::runMenuCommand(g_, index); }

    bool runSampleSizeCalculator(const QString& callerScreen, DofCalcExchange& x) override {
        Session& s = g_.session;
        putDofCalcExchange(dofCalcBlockOf(s), x);
        const QString kept = s.CurrentScreen;
        s.CurrentScreen = callerScreen;
        s.SampleSizeLimitsText = x.limitsPartText;
        // The calculator comes back with ErrorFlag set when it was cancelled.
        s.ErrorFlag = false;
        ShowSampleSizeCalculator(g_);
        const bool cancelled = s.ErrorFlag;
        s.ErrorFlag = false;
        s.CurrentScreen = kept;
        if (cancelled)
            return false;
        takeDofCalcExchange(dofCalcBlockOf(std::as_const(s)), x);
        if (x.clearsUncertainties)
            s.DofCalcDeltaConfidence = s.DofCalcDeltaLimits = 0.0;
        return true;
    }

    void showOptions(const QString& callerScreen, int tab) override {
        const QString caller = g_.session.CallerScreen;
        g_.session.CallerScreen = callerScreen;
        g_.session.OptionsTabIndex = tab;
        ShowOptionsDialog(g_);
        g_.session.CallerScreen = caller;
    }

    const ReportWords& reportNomenclature() const override {
        return g_.settings.ReportNomenclature;
    }

    bool showReportFontsOrLabels(int item, int fontsItem) override {
        return ::showReportFontsOrLabels(g_.session, g_.settings, item, fontsItem);
    }

    void showParetoPlot(int module, QWidget* parent) override {
        ShowParetoPlot(g_.analysis, g_.session, g_.settings, module, parent);
    }

    void showSystemPopUp(SystemPopUp which, QWidget* opener) override {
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

    void browseInstrumentDatabase(QWidget* parent) override {
        ShowInstrumentDataBase(g_.analysis, g_.session, g_.settings, parent);
    }

    void fitToScreen(QWidget* window) override {
        if (g_.session.LargeFontsFlag)
            FitFormToScreen(g_.session, window);
    }

    bool editCorrelations(const QString& context, QWidget* parent) override {
        return ShowCorrelationWorksheet(g_, parent, context);
    }

    bool editOperatorCorrelation(QWidget* parent) override {
        g_.session.CorrelationContext = QStringLiteral("Operator");
        return OpenOperatorCorrelation(g_, parent);
    }

    void startReportDocument(ReportDocument& doc) override {
        StartReportDocument(g_.session, g_.settings, doc, 0);
    }

    void previewDocument(const ReportDocument& doc, QWidget* parent,
                         const QString& title) override {
        previewReport(g_.analysis, g_.session, g_.settings, doc, parent, title);
    }

    bool buildReport(ReportDocument& doc, const ReportWriter& write) override {
        return BuildReportDocument(
            g_.analysis, g_.session, g_.settings, doc,
            [&](Analysis& a, Session& s, ReportDocument& d) { return write(a, s, g_.settings, d); },
            0);
    }

    bool printReportCopies(QWidget* parent, const QString& title, const ReportWriter& write,
                           const std::function<void()>& prepare) override {
        return PrintReportCopies(
            parent, title, [&](ReportDocument& doc) { return buildReport(doc, write); }, prepare);
    }

    void previewWorksheetReport(const ReportDocument& doc, QWidget* parent, const QString& title,
                                int section) override {
        PreviewWorksheetReport(g_.analysis, g_.session, g_.settings, doc, parent, title, section);
    }

    void backToMainScreen() override {
        g_.session.CurrentScreen = Screen::MainScreen;
        NavigatorComeBack(g_.session);
    }

    void setUpDialog(QWidget* dialog) override {
        setUpOptionDialog(g_.session, g_.settings, dialog);
    }

    bool buildReportFrom(Session& sheet, ReportDocument& doc, const SheetWriter& write) override {
        return BuildReportDocument(sheet, g_.settings, doc, [&](ReportDocument& d) {
            return write(g_.analysis, sheet, g_.settings, d);
        });
    }

    void previewDocumentFrom(const ReportDocument& doc, Session& sheet, QWidget* parent,
                             const QString& title) override {
        previewReport(g_.analysis, sheet, g_.settings, doc, parent, title);
    }

    void editUnitsDatabase(QWidget* opener) override {
        ShowUnitsRevision(g_.analysis, g_.session, g_.settings, opener);
    }

    void fitGridToScreen(SpreadGrid* grid) override {
        if (g_.session.LargeFontsFlag)
            SizeSpreadsheet(g_.session, grid);
    }

    void browseInstrumentItems(
        QWidget* parent,
        const std::function<void(const InstrumentBrowserResult&)>& onReport) override {
        ShowInstrumentDataBase(g_.analysis, g_.session, g_.settings, parent, onReport);
    }

    void editReliabilityModel(bool subject, QWidget* opener) override {
        ShowReliabilityModelWorksheet(g_, opener, subject, {});
    }

    void editBiasReference(QWidget* parent) override { ShowBiasCalcOption(g_, parent); }

    void showOrdaneWorksheet(QWidget* parent) override { ShowOrdaneWorksheet(g_, parent); }

    void showParameterPlot(QWidget* opener) override {
        ShowParameterPlot(g_.analysis, g_.session, g_.settings, opener, true);
    }

    void showDistributionStatistics(QWidget* parent) override { ShowViewStats(g_, parent); }

    bool editSamplingRow(int row, QWidget* parent) override {
        return ShowSamplingRowWorksheet(g_, row, parent);
    }

    bool buildPlainReport(ReportDocument& doc,
                          const std::function<bool(ReportDocument&)>& write) override {
        return BuildReportDocument(g_.session, g_.settings, doc, write);
    }

    void showScratchpad(QWidget* opener) override { ShowScratchpad(g_, opener); }

    void showCommentWindow(QWidget* parent) override {
        ShowCommentWindow(g_.analysis, g_.session, parent);
    }

    void showEquipmentList(QWidget* opener) override {
        ShowUserSystemList(g_.analysis, g_.session, g_.settings, opener);
    }

    void showSampleSizeEvaluator(QWidget* opener, const QString& noticeTitle) override {
        ShowSampleSizeEvaluator(g_, opener, noticeTitle);
    }

    bool readAnalysisSummary(const QString& path) override {
        g_.session.SummaryOnlyMode = true;
        const bool read = ReadAnalysisFile(g_.analysis, g_.session, g_.settings, path);
        g_.session.SummaryOnlyMode = false;
        return read;
    }

    void importSampledValues(QWidget* opener) override {
        ShowDataImport(g_.analysis, g_.session, g_.settings, opener);
    }

    CompactPlotResult compactPlot(const CompactPlotRequest& request) override {
        return CompactPlotInput(g_.analysis, g_.session, g_.settings, request);
    }
    void paintDistributionPlot(QPainter& painter, const QRect& area,
                               const DistributionPlotInput& plot) override {
        const bool was = g_.session.ErrorFlag;
        DrawDistributionPlot(g_.session, painter, area, plot);
        g_.session.ErrorFlag = was;
    }

    // worksheets/environment: the environmental factors worksheet
    void editEnvironmentParameter(
        QWidget* parent, const std::function<void(const EnvironmentParameterResult&)>& receiver,
        const std::function<void()>& cancelled) override {
        ShowAncillaryOffsetCalc(g_, parent, receiver, cancelled);
    }

    // data/ui: the units database editor
    bool importUnits(QWidget* opener) override {
        Session& s = g_.session;
        const QString screen = s.CurrentScreen;
        s.CurrentScreen = Screen::UpdateMeasurementUnits;
        s.UnitsImportFlag = false;
        ShowDataImport(g_.analysis, s, g_.settings, opener);
        s.CurrentScreen = screen;
        const bool imported = s.UnitsImportFlag;
        s.UnitsImportFlag = false;
        return imported;
    }

    // worksheets/multivariate: the user-defined worksheet
    void showWarningWindow(const QString& messageKey, QWidget* parent) override {
        g_.session.MessageFormKey = messageKey;
        ShowWarningWindow(g_.session, g_.settings, parent);
    }

    void openErrorSourceWorksheet(const ErrorSourceOpening& opening) override {
        OpenErrorSourceWorksheet(g_, opening);
    }

    bool showRootVariableList(QWidget* parent, SpreadGrid* userGrid) override {
        return ShowErrorSourceList(g_, parent, userGrid);
    }

    void showFindReplace(QWidget* owner) override { ShowFindReplace(g_.session, owner); }

    void showBiasWorksheet(const std::function<void(const BiasResult&)>& onResult) override {
        ShowToleranceOffsetWorksheet(g_, onResult);
    }

    void saveAnalysis(bool saveAs) override {
        if (saveAs)
            SaveAnalysisAs(g_.analysis, g_.session, g_.settings);
        else
            SaveAnalysis(g_.analysis, g_.session, g_.settings);
    }

    void showReportOptions(QWidget* opener) override {
        ShowReportOptions(g_.analysis, g_.session, g_.settings, opener);
    }

    bool buildLandscapeReport(ReportDocument& doc, const ReportWriter& write) override {
        return BuildReportDocument(
            g_.analysis, g_.session, g_.settings, doc,
            [&](Analysis& a, Session& s, ReportDocument& d) { return write(a, s, g_.settings, d); },
            1);
    }

    // data/ui: the instrument database windows
    bool selectInstrumentItem(const RecordSet& items) override {
        return SelectFromItemWorksheet(
            itemWorksheetSelectPartsOf(g_.analysis, g_.session, g_.settings), items);
    }

    void editItemParameters(QWidget* opener) override {
        ShowParameterUpdateWorksheet(g_.analysis, g_.session, g_.settings, opener);
    }

    void importInstrumentData(QWidget* opener) override {
        ShowDataImport(g_.analysis, g_.session, g_.settings, opener);
    }

    void scaleToScreen(QWidget* window) override { FitFormToScreen(g_.session, window); }

    ParameterSelectOutcome selectInstrumentParameter(
        const RecordSet& parameters, bool referenceStandard,
        const QString& resolutionIncrementFormat) override {
        return SelectFromParameterWorksheet(
            parameterWorksheetSelectPartsOf(g_.analysis, g_.session), parameters, referenceStandard,
            resolutionIncrementFormat);
    }

    // the bias worksheet
    bool computeParameterBias() override { return flaggedParameterBias(g_.analysis, g_.session); }
    void computeParameterCurve() override {
        ComputePlotLimits(g_.analysis, g_.session);
        ui().processEvents();
        ComputeDistributionCurves(g_.analysis, g_.session);
    }

    // the Ordane worksheet's printed sheet
    std::unique_ptr<Session> copyOfSession() const override {
        return std::make_unique<Session>(g_.session);
    }

private:
    StateGroups g_;
};

}  // namespace

std::unique_ptr<WorksheetHost> worksheetHostOver(const StateGroups& groups) {
    return std::make_unique<GroupsHost>(groups);
}
