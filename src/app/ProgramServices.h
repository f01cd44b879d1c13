/*
 * Declares one object that implements eight service interfaces over a single set of groups, so a
 * window can depend on just the interfaces it needs while the state behind them is shared.
 * Overloads and variants that take a Session, an ItemRecord or a ParameterRecord let a caller
 * substitute its own data for the shared session's. Depending on the service, results come back as
 * a return value, through reference parameters or through a callback. The bundle from all() refers
 * to this object and must not be used after it is gone.
 */
#pragma once
// The services the windows ask of the program, over the process's three
// groups: the windows a window opens and the reports it prints. The shell
// builds them once and hands them, with the groups, to the main window, which
// hands them on to every opener.
#include "model/analysis/StateGroups.h"
#include "ui/WorksheetServices.h"

// A service added to one of these interfaces is overridden here and carried out over g_. A whole
// new interface also needs a place in WorksheetServices and in the constructor's initializer of
// all_.
class ProgramServices final : public ReportBuilding,
                              public ReportViewing,
                              public DatabaseWindows,
                              public ToolWindows,
                              public BiasComputations,
                              public SystemModelWindows,
                              public WindowFitting,
                              public WorksheetNavigation {
public:
    // The groups outlive the services.
    explicit ProgramServices(const StateGroups& groups);
    // The all_ of a copy would still refer to the original object, so calls made through it would
    // reach the wrong services. Deleting the copy operations rules out moving as well.
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    // Every service, as an opener hands them on.
    const WorksheetServices& all() const { return all_; }

    // ReportBuilding
    bool buildReport(ReportDocument& doc, const ReportWriter& write) override;
    // The sheet is taken by non-const reference and may be changed while the report is built; pass
    // a copy when the original has to stay as it is.
    bool buildReportFrom(Session& sheet, ReportDocument& doc, const SheetWriter& write) override;
    bool buildPlainReport(ReportDocument& doc,
                          const std::function<bool(ReportDocument&)>& write) override;
    bool buildLandscapeReport(ReportDocument& doc, const ReportWriter& write) override;
    void startReportDocument(ReportDocument& doc) override;
    // The caller owns the returned session, which holds the values at the moment of the call.
    std::unique_ptr<Session> copyOfSession() const override;

    // ReportViewing
    void previewDocument(const ReportDocument& doc, QWidget* parent, const QString& title) override;
    void previewDocumentFrom(const ReportDocument& doc, Session& sheet, QWidget* parent,
                             const QString& title) override;
    void previewWorksheetReport(const ReportDocument& doc, QWidget* parent, const QString& title,
                                int section) override;
    bool printReportCopies(QWidget* parent, const QString& title,
                           const ReportBuilding::ReportWriter& write,
                           const std::function<void()>& prepare) override;
    // Refers into the settings instead of copying, so the result is valid as long as the settings
    // are, and later changes to them show through it.
    const ReportWords& reportNomenclature() const override;
    bool showReportFontsOrLabels(int item, int fontsItem) override;
    void showReportOptions(QWidget* opener) override;

    // DatabaseWindows
    bool browseInstrumentDatabase(ParameterSide side, QWidget* parent) override;
    // The item and parameter belong to the caller and are handed to the browser in place; the
    // overload without them uses the session's transfer records.
    bool browseInstrumentDatabase(ParameterSide side, ItemRecord& item, ParameterRecord& parameter,
                                  QWidget* parent) override;
    void browseInstrumentItems(
        ParameterSide side, QWidget* parent,
        const std::function<void(const InstrumentBrowserResult&)>& onReport) override;
    void browseInstrumentItems(
        ParameterSide side, ItemRecord& item, ParameterRecord& parameter, QWidget* parent,
        const std::function<void(const InstrumentBrowserResult&)>& onReport) override;
    bool selectInstrumentItem(ParameterSide side, const RecordSet& items, ItemRecord& item,
                              ParameterRecord& parameter) override;
    void editItemParameters(ParameterSide side, ItemRecord& item, ParameterRecord& parameter,
                            QWidget* opener) override;
    void importInstrumentData(const ItemRecord& item, QWidget* opener) override;
    ParameterSelectOutcome selectInstrumentParameter(ParameterSide side,
                                                     const RecordSet& parameters,
                                                     bool referenceStandard,
                                                     const QString& resolutionIncrementFormat,
                                                     ItemRecord& item,
                                                     ParameterRecord& parameter) override;
    // The optional is passed on as the units window returns it, so test it for a selection before
    // using it.
    std::optional<UnitsSelection> editUnitsDatabase(const QString& area, const QString& units,
                                                    QWidget* opener) override;
    // True when the import has set the session's UnitsImportFlag. The flag is false again on
    // return, so the return value is the one place to learn the outcome.
    bool importUnits(QWidget* opener) override;

    // ToolWindows
    bool runSampleSizeCalculator(const QString& callerScreen, DofCalcExchange& exchange) override;
    void showScratchpad(const QString& context, QWidget* opener) override;
    void showSampleSizeEvaluator(const StatsViewInputs& inputs, QWidget* opener,
                                 const QString& noticeTitle) override;
    void showFindReplace(QObject* target, QWidget* owner) override;
    void showCommentWindow(const CommentSubject& subject, QWidget* parent) override;
    WarningAnswer showWarningWindow(const QString& messageKey, QWidget* parent) override;
    void editNotes(const QString& contextKey, QWidget* owner) override;
    void editEnvironmentParameterNotes(int parameter, QWidget* owner) override;
    void editParameterNotes(ParameterSide side, QWidget* owner) override;
    void showGuideTopic(const QString& topic, const QString& caption, QWidget* caller) override;

    // BiasComputations
    bool computeParameterBias(ParameterSide side) override;
    void computeParameterCurve(ParameterSide side) override;
    CompactPlotResult compactPlot(const CompactPlotRequest& request) override;
    void paintDistributionPlot(QPainter& painter, const QRect& area,
                               const DistributionPlotInput& plot) override;
    void showParameterPlot(ParameterSide side, QWidget* opener) override;
    void showDistributionStatistics(const StatsViewInputs& sample, QWidget* parent) override;
    bool editBiasReference(ParameterSide side, QWidget* parent) override;
    void editReliabilityModel(bool subject, QWidget* opener) override;
    bool showOrdaneWorksheet(ParameterSide side, QWidget* parent) override;
    void showBiasWorksheet(ParameterSide side,
                           const std::function<void(const BiasResult&)>& onResult) override;
    void showParetoPlot(int module, QWidget* parent) override;

    // SystemModelWindows
    void showSystemPopUp(SystemPopUp which, QWidget* opener) override;
    bool editSamplingRow(int row, QWidget* parent) override;

    // WindowFitting
    void fitToScreen(QWidget* window) override;
    void fitGridToScreen(SpreadGrid* grid) override;
    // Fits the window whatever LargeFontsFlag says, unlike fitToScreen() and fitGridToScreen(),
    // which do nothing while it is off.
    void scaleToScreen(QWidget* window) override;
    void setUpDialog(QWidget* dialog) override;

    // WorksheetNavigation
    void runMenuCommand(int index) override;
    void showOptions(const QString& callerScreen, int tab) override;
    bool editOperatorCorrelation(QWidget* parent) override;
    bool editCorrelations(const QString& context, QWidget* parent) override;
    void backToMainScreen() override;
    // Reads into the shared analysis, session and settings, not into a separate set, and returns
    // the reader's own answer.
    bool readAnalysisSummary(const QString& path) override;
    void importSampledValues(const QString& dataEntryLayout, QWidget* opener) override;
    std::optional<EquipmentRowCells> showEquipmentList(QWidget* opener) override;
    // Nothing is returned, so the outcome arrives through the two callbacks. Whatever they capture
    // must live for as long as the window may call them.
    void editEnvironmentParameter(
        int parameter, QWidget* parent,
        const std::function<void(const EnvironmentParameterResult&)>& receiver,
        const std::function<void()>& cancelled) override;
    void openErrorSourceWorksheet(const ErrorSourceOpening& opening) override;
    bool showRootVariableList(QWidget* parent, SpreadGrid* userGrid) override;
    void saveAnalysis(bool saveAs) override;

private:
    // Passed whole to the openers that take the three groups as one, and member by member to the
    // others.
    StateGroups g_;
    // Bound in the constructor to this object's own bases, so an opener that receives it calls
    // back into this same object and the same groups.
    WorksheetServices all_;
};
