// The menus of the error-source worksheet and its exit, the change detection,
// the import of another analysis's results, the degrees-of-freedom calculator
// and the parameter picks.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>
#include <utility>

#include "core/DegreesOfFreedom.h"
#include "core/NotesText.h"
#include "core/SampleStatistics.h"
#include "core/TemplateBiasData.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/UserSourceReport.h"
#include "tools/CovFactor.h"
#include "tools/NotesEditor.h"
#include "tools/Scratchpad.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "worksheets/errorsource/CopySourcePanel.h"
#include "worksheets/errorsource/ErrorSourceStatistics.h"
#include "worksheets/errorsource/FlagScope.h"
#include "worksheets/errorsource/ImportedResults.h"
#include "worksheets/errorsource/ImportedResultsPanel.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/TypeBLimitsPanel.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

// Serves as the window title while no imported parameter name is shown, and as the title passed to
// preview, printing and the sample size evaluator.
const QString kCaption = QStringLiteral("Error Source Uncertainty Worksheet");
// Maps the sixteen caption slots of the change snapshot to positions among the panel's nineteen
// captions: slot 0 reads caption 9, slot 8 reads caption 0. Captions 8, 10 and 12 do not occur
// here, so a difference in one of them alone does not reach the comparison. The order has to match
// that of the snapshot taken at load, or equal values would compare as changed.
constexpr int kImportPanels[16] = {9, 18, 13, 14, 15, 11, 5, 16, 0, 1, 17, 4, 3, 6, 2, 7};

QAction* addItem(QMenu* menu, const QString& caption, const QString& name) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// The trimmed non-empty texts joined with " - ".
QString joinedName(std::initializer_list<QString> parts) {
    // Blank parts vanish together with their separator, so "Gauge", "  ", "Low" gives "Gauge -
    // Low" and not a doubled dash. With nothing but blank parts the result is an empty string.
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(QStringLiteral(" - "));
}

bool referenceStandardFlag(const QString& flag) {
    // An empty flag and one starting with N in either case mean no, so "n", "No" and "N/A" are all
    // false. Whatever else is written there counts as yes.
    const QString f = flag.trimmed().toUpper();
    return !f.isEmpty() && !f.startsWith(QLatin1Char('N'));
}

}  // namespace

// ---- menus ----

void UserSpreadSheet::buildMenus() {
    // OK and Cancel sit directly on the menu bar and share one handler: index 0 stores the
    // worksheet, index 1 discards it. The object names carry the same index.
    QAction* ok = menuBar->addAction(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("mnu_Exit(0)"));
    connect(ok, &QAction::triggered, this, [this] { mnu_Exit_Click(0); });
    QAction* cancel = menuBar->addAction(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("mnu_Exit(1)"));
    connect(cancel, &QAction::triggered, this, [this] { mnu_Exit_Click(1); });

    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
    // The numbers are the indexes mnu_File_Action_Click switches on, so an item can be moved in
    // the list but not renumbered on its own. The gaps 2, 5 and 9 fall where the separators stand;
    // no action is put into those slots.
    const std::pair<int, const char*> fileItems[] = {{0, "&New Error Source"},
                                                     {1, "&Open Error Source File..."},
                                                     {3, "&Save"},
                                                     {4, "Save &As..."},
                                                     {6, "&Print"},
                                                     {7, "Pre&view"},
                                                     {8, "&Include Notes"},
                                                     {10, "Select Report &Fonts"},
                                                     {11, "Select Report No&menclature"}};
    for (const auto& [i, caption] : fileItems) {
        if (i == 3 || i == 6 || i == 10)
            file->addSeparator();
        mnu_File_Action[i] =
            addItem(file, QString::fromLatin1(caption), indexedName("mnu_File_Action", i));
        // The init capture copies the index for each item. A structured binding cannot be captured
        // by its plain name in C++17, and a reference to it would dangle once the loop is over.
        connect(mnu_File_Action[i], &QAction::triggered, this,
                [this, i = i] { mnu_File_Action_Click(i); });
    }
    mnu_File_Action[8]->setCheckable(true);
    // setChecked does not emit triggered, so giving the item its remembered state here does not
    // run the click handler.
    mnu_File_Action[8]->setChecked(p_.memory.printVariableComments);

    mnu_EditMenu = menuBar->addMenu(QStringLiteral("&Edit"));
    mnu_EditMenu->setObjectName(QStringLiteral("mnu"));
    mnu_Edit_Undo = addItem(mnu_EditMenu, QStringLiteral("&Undo"), QStringLiteral("mnu_Edit_Undo"));
    connect(mnu_Edit_Undo, &QAction::triggered, this, [this] { mnu_Edit_Undo_Click(); });
    mnu_EditMenu->addSeparator();
    // As in the File menu, the numbers are the indexes mnu_Edit_Click switches on. Slot 5 stays
    // without an action, while slot 8 holds the separator in front of Update Units.
    const std::tuple<int, const char*, QKeySequence> editItems[] = {
        {1, "Cu&t", QKeySequence(QStringLiteral("Ctrl+X"))},
        {2, "&Copy", QKeySequence(QStringLiteral("Ctrl+C"))},
        {3, "&Paste", QKeySequence(QStringLiteral("Ctrl+V"))},
        {4, "&Delete", QKeySequence(Qt::Key_Delete)},
        {6, "&Insert Row", QKeySequence(QStringLiteral("Shift+Ins"))},
        {7, "&Delete Row", QKeySequence(QStringLiteral("Shift+Del"))},
        {9, "Update U&nits", QKeySequence()}};
    for (const auto& [i, caption, key] : editItems) {
        if (i == 6)
            mnu_EditMenu->addSeparator();
        if (i == 9)
            mnu_Edit[8] = mnu_EditMenu->addSeparator();
        mnu_Edit[i] =
            addItem(mnu_EditMenu, QString::fromLatin1(caption), indexedName("mnu_Edit", i));
        // The shortcuts are shown only: the focused box handles its own keys.
        mnu_Edit[i]->setShortcut(key);
        mnu_Edit[i]->setShortcutContext(Qt::WidgetShortcut);
        connect(mnu_Edit[i], &QAction::triggered, this, [this, i = i] { mnu_Edit_Click(i); });
    }
    // The enabled states depend on the control that has the focus, so they are worked out each
    // time the menu is about to open instead of being kept up to date while the user moves around.
    connect(mnu_EditMenu, &QMenu::aboutToShow, this, [this] { mnu_Click(); });

    QMenu* stats = menuBar->addMenu(QStringLiteral("&Statistics"));
    stats->setObjectName(QStringLiteral("mnu_Statistics"));
    addMenuCommand(stats, QStringLiteral("mnu_Stats_NormTest"),
                   QStringLiteral("&Sample Statistics / Normality Test"), this,
                   [this] { mnu_Stats_NormTest_Click(); });
    addMenuCommand(stats, QStringLiteral("mnu_Stats_SampleSize"),
                   QStringLiteral("Sample Size &Evaluator"), this,
                   [this] { mnu_Stats_SampleSize_Click(); });

    QAction* pad = menuBar->addAction(QStringLiteral("S&cratchpad"));
    pad->setObjectName(QStringLiteral("mnu_View_Scratchpad"));
    connect(pad, &QAction::triggered, this, [this] { mnu_View_Scratchpad_Click(); });

    QMenu* get = menuBar->addMenu(QStringLiteral("&Get Parameter"));
    get->setObjectName(QStringLiteral("mnu_GetParameter"));
    addMenuCommand(get, QStringLiteral("mnu_Database"),
                   QStringLiteral("Get from Instrument &Database"), this,
                   [this] { mnu_Database_Click(); });
    addMenuCommand(get, QStringLiteral("mnu_Equipment"),
                   QStringLiteral("Get from &Equipment Used List"), this,
                   [this] { mnu_Equipment_Click(); });

    QMenu* run = menuBar->addMenu(QStringLiteral("&Run"));
    run->setObjectName(QStringLiteral("mnu_Run"));
    addMenuCommand(run, QStringLiteral("mnu_CFacCalculator"),
                   QStringLiteral("Coverage &Factor Calculator"), this,
                   [this] { mnu_CFacCalculator_Click(); });
    run->addSeparator();
    addRunItems(run, {.item = QStringLiteral("mnu_Run_Action(%1)")}, this,
                [this](int i) { mnu_Run_Action_Click(i); });

    mnu_Notes = addMenuCommand(menuBar, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"), this,
                               [this] { mnu_Notes_Click(); });
    mnu_Help = addMenuCommand(menuBar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                              [this] { mnu_Help_Click(); });

    // A one-pixel box parked outside the visible area. commitPendingEntry moves the focus to it so
    // that the box being edited is left and its leave handling runs, without the focus landing in
    // another entry box.
    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->setFixedSize(1, 1);
    txt_Focus->move(-10, -10);
}

// ---- change detection ----

QString UserSpreadSheet::sourceNotes() const {
    // Notes read from a file wait in pendingNotes_ and take precedence over the store until OK or
    // the notes editor moves them there. Code that needs the current notes should ask here, since
    // the store alone may still hold the older text.
    if (pendingNotes_)
        return *pendingNotes_;
    return StoredSourceNotes(p_.root, p_.notes, moduleContext_, SourceModule, SourceRow);
}

// Gathers the worksheet in the form in which it is compared with the state at load. Part of it
// comes from the panels as displayed text, part from d as the values held. Some boxes go in both
// as text and as number, and percent[3] goes in as a number only. A new field counts as a change
// only if it is filled here and in the load snapshot alike.
WorksheetValues UserSpreadSheet::currentValues() const {
    const ReferenceTexts r = references_->texts();
    const TypeBTexts b = typeB_->texts();
    const SampleTexts a = typeA_->texts();
    const ImportTexts imported = import_->texts();
    WorksheetValues v;
    v.sampleCells = typeA_->sampleCells();
    v.measurementOption = d.MeasurementOption;
    v.measurementArea = d.MeasurementArea;
    v.nominalUnits = d.NominalUnits;
    v.offsetUnits = d.OffsetUnits;
    v.meanCorrection = d.MeanCorrection;
    v.parameterNameText = ParameterNameBox->text();
    for (int i = 0; i < 4; ++i) {
        v.referenceNameTexts[i] = r.names[i];
        v.referenceValueTexts[i] = r.values[i];
        v.referenceValueNumbers[i] = ControlNumber(r.values[i]);
    }
    v.pctTexts = {b.percent[0], b.percent[1], b.percent[2]};
    v.fixedNumber = ControlNumber(b.fixed);
    v.fixedText = b.fixed;
    v.pctNumbers = {ControlNumber(b.percent[0]), ControlNumber(b.percent[1]),
                    ControlNumber(b.percent[2]), ControlNumber(b.percent[3])};
    v.percentUnits = {d.PercentUnits[0], d.PercentUnits[1], d.PercentUnits[2]};
    v.confidenceNumber = ControlNumber(b.confidenceLevel);
    v.useMeanValueChecked = a.useMeanValue;
    v.dofCalcResult = d.DofCalcResult;
    v.dofCalc = d.SourceDofCalcSettings;
    v.typeBSampleSize = d.TypeBSampleSize;
    v.meanValueNumber = ControlNumber(a.mean);
    v.sampleSizeNumber = ControlNumber(a.sampleSize);
    v.noSampleData = d.NoSampleData;
    v.tStatistic = d.TStatistic;
    v.manualSampleResults = d.ManualSampleResults;
    v.stdDeviation = d.StdDeviation;
    v.sampleExpandedUncertainty = d.SampleExpandedUncertainty;
    v.sampleConfidence = d.SampleConfidence;
    v.resultDecimalsSet = d.ResultDecimalsSet;
    v.resultDecimals = d.ResultDecimals;
    v.coverageFactor = d.CoverageFactor;
    v.coverageFactorFormat = d.CoverageFactorFormat;
    v.coverageFactorEntered = d.CoverageFactorEntered;
    // Going through sourceNotes() lets notes that came from a file count as a change even before
    // they have reached the store.
    v.notes = sourceNotes();
    // Only the captions picked by kImportPanels are compared, each stored under its slot number
    // and not under its panel number.
    for (int i = 0; i < 16; ++i)
        v.importCaptions[i] = imported.captions[kImportPanels[i]];
    v.analysisFile = imported.analysisFile;
    v.useImportedChecked = imported.useImported;
    return v;
}

int UserSpreadSheet::firstChangedRow() const {
    // Works on a copy, so LoadSnapshot itself stays as taken. The notes to compare against are
    // kept separately in d.NotesAtLoad and are filled in here. A result of 0 means that nothing
    // differs, which is how DetectWorksheetChanges reads it.
    WorksheetValues atLoad = LoadSnapshot;
    atLoad.notes = d.NotesAtLoad;
    return FirstChangedRow(atLoad, currentValues(), !moduleContext_);
}

void UserSpreadSheet::DetectWorksheetChanges() {
    WorksheetChanged = firstChangedRow() != 0;
}

// ---- exit ----

void UserSpreadSheet::commitPendingEntry() {
    // focusWidget() is the one of this window, not of the application. If the focus already rests
    // on txt_Focus there is no entry to finish, so a repeated call only processes waiting events.
    if (QWidget* f = focusWidget(); f && f != txt_Focus) {
        txt_Focus->setFocus();
        if (f->hasFocus())
            leaveBox(f);  // a window without focus of its own: run the leave handling
    }
    // Lets events queued by the leave handling run before the caller reads the values.
    ui().processEvents();
}

void UserSpreadSheet::mnu_Exit_Click(int index) {
    // Runs both ways out. The pending entry has to be committed before changes are detected,
    // otherwise the comparison would run ahead of the leave handling of the box still being
    // edited. An OK without changes closes without storing, an OK with changes recomputes and
    // stores, and Cancel asks first and then puts back what was touched outside the worksheet.
    SuppressEvents = false;
    commitPendingEntry();
    DetectWorksheetChanges();
    p_.marks.userSpreadsheetMode = WorksheetChanged;
    // Cleared on each attempt, so a true value afterwards means that the user answered Cancel in
    // this one.
    CloseCancelled = false;
    p_.flags.errorFlag = false;
    if (index == 0 && !WorksheetChanged) {
        // Nothing entered: the source stays as stored and nothing is handed
        // back, so that no recomputed or reformatted value replaces it.
        pendingNotes_.reset();
        notesBeforeEditor_.reset();
        p_.marks.userFormsOpen[1] = 0;
    } else if (index == 0) {
        // The recomputation runs with userEdited set. Whether the coverage factor was typed by the
        // user is remembered around it, so that the recomputation cannot change that mark in what
        // gets stored.
        const bool entered = d.CoverageFactorEntered;
        p_.flags.userEdited = true;
        ui().processEvents();
        ui().processEvents();
        ComputeStandardUncertainty();
        p_.flags.userEdited = false;
        p_.flags.errorFlag = false;
        d.CoverageFactorEntered = entered;
        ui().setHourglass(true);
        // Stored rows count from 1, so a source without a row yet goes into row 1. This has to
        // happen before the store calls and before the notes are written, since the notes use
        // SourceRow as well.
        if (SourceRow <= 0)
            SourceRow = 1;
        bool stored = false;
        if (moduleContext_) {
            stored = StoreModuleErrorSource();
        } else {
            stored = StoreUserErrorSource();
            if (stored)
                p_.marks.userWorksheetRowsChanged = true;
        }
        ui().setHourglass(false);
        // Leaving here skips the notes, the hand-over to the receiver and done(). The pending
        // notes also survive, so a second OK can still store them.
        if (!stored)
            return;  // told; the worksheet stays open with everything in it
        // Written only once the source itself is stored. Without pending notes there is nothing to
        // do, as the notes editor works on the store directly.
        if (pendingNotes_)
            SetStoredSourceNotes(p_.root, p_.notes, moduleContext_, SourceModule, SourceRow,
                                 *pendingNotes_);
        pendingNotes_.reset();
        notesBeforeEditor_.reset();
        p_.marks.userFormsOpen[1] = 0;
        // The exchange empties committedRow_ even when no receiver is set, so a committed row is
        // handed over at most once and cannot turn up again at a later OK.
        if (std::optional<ErrorSourceRowResult> row = std::exchange(committedRow_, std::nullopt);
            row && receiver_)
            receiver_(*row);
        ui().processEvents();
        if (WorksheetChanged)
            p_.marks.analysisChanged = true;
    } else {
        if (WorksheetChanged) {
            const MsgAnswer a =
                MsgBox(QStringLiteral("Do you want to retain changes?"), MsgButtons::YesNoCancel,
                       MsgIcon::Question, QStringLiteral("Changes Made"));
            // Yes turns the cancel into a full OK. The inner call closes the window itself, or
            // leaves it open if storing fails, so this call must return at once and not run the
            // discard steps or done() a second time.
            if (a == MsgAnswer::Yes) {
                mnu_Exit_Click(0);
                return;
            }
            if (a == MsgAnswer::Cancel) {
                CloseCancelled = true;
                return;
            }
        }
        // The parameter description lives in the shared notes tables, so discarding d is not
        // enough and the name held at load is written back. Both branches check that the entry
        // exists first, which keeps a missing row or an index outside the list from being
        // accessed.
        if (moduleContext_) {
            if (p_.notes.ModuleParameterDescription.contains(p_.currentModule, p_.currentModuleRow))
                p_.notes.ModuleParameterDescription.at(p_.currentModule, p_.currentModuleRow) =
                    d.ParameterNameAtLoad;
        } else if (p_.root.CurrentRootVariable >= 0 &&
                   p_.root.CurrentRootVariable < p_.notes.RootVariableDescriptions.size()) {
            p_.notes.RootVariableDescriptions[p_.root.CurrentRootVariable] = d.ParameterNameAtLoad;
        }
        // Notes taken from a file are the worksheet's until OK.
        if (notesBeforeEditor_)
            SetStoredSourceNotes(p_.root, p_.notes, moduleContext_, SourceModule, SourceRow,
                                 *notesBeforeEditor_);
        pendingNotes_.reset();
        notesBeforeEditor_.reset();
        // The flag was cleared at the start of this method, so setting it here marks the worksheet
        // as discarded. It is set before cancelled_ is called and before the dialog ends.
        p_.flags.errorFlag = true;
        p_.marks.userSpreadsheetExit = true;
        p_.marks.userFormsOpen[1] = 0;
        // Only a worksheet opened for a module reports the cancel, and only if a callback was
        // given.
        if (moduleContext_ && cancelled_)
            cancelled_();
    }
    ui().setHourglass(false);
    p_.currentScreen = p_.callerScreen;
    // Raised before done(), so that whatever done() sets off already sees the window as closing.
    // An unchanged OK comes through here too and returns Accepted like a stored one.
    closing_ = true;
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// ---- File ----

void UserSpreadSheet::printReport(bool preview) {
    // Takes the panel texts once and fills two things from them: the parameter table handed over
    // in p_.handOffs and the view for the report body. Both therefore show the same state,
    // formatted as it stands on screen.
    const ReferenceTexts r = references_->texts();
    const TypeBTexts b = typeB_->texts();
    const SampleTexts a = typeA_->texts();
    const ImportTexts imported = import_->texts();
    UserSourceReportView view;
    // A reference into view, so what is filled in below goes to the report as well as into the
    // table built from it.
    ParameterDataView& p = view.parameterData;
    p.parameterName = ParameterNameBox->text();
    p.measurementArea = r.area;
    p.nominalUnits = r.nominalUnits;
    p.offsetUnits = r.offsetUnits;
    // The parameter table takes three references, while the report body further down takes all
    // four, including the sample mean.
    for (int k = 0; k < 3; ++k) {
        p.referenceName[k] = r.names[k];
        p.referenceValue[k] = r.values[k];
    }
    p.errorLimits = b.errorLimit.trimmed();
    p.confidenceLevel = b.confidenceLevel;
    p.biasUncertainty = b.standardUncertainty;
    p.meanValue = a.mean;
    p.meanOffset = a.meanOffset;
    p.sampleSize = a.sampleSize;
    p.sampleConfidence = a.sampleConfidence;
    p.stdDeviation = a.stdDeviation;
    p.tStatistic = a.tStatistic;
    p.expandedUncertainty = a.expanded;
    p.correctionFactor = a.correction;
    p.combinedUncertainty = UncertaintyBox->text().trimmed();
    p.degreesOfFreedom = DegreesFreedomBox->text().trimmed();
    p.sampledMeanSigma = a.meanSigma;
    p.useMeanValue = a.useMeanValue;
    // Has to come after p is completely filled, because the table is built from the values p holds
    // at this moment.
    p_.handOffs.reportTable = ParameterDataTable(services_.viewing.reportNomenclature(), p);
    setUserSourceContext(p_.root, p_.system, p_.notes, p_.currentScreen, view, SourceModule,
                         SourceRow, p_.memory.printVariableComments);
    view.sourceName = d.VariableName.trimmed();
    for (int k = 0; k < 4; ++k) {
        view.referenceName[k] = r.names[k];
        view.referenceValue[k] = r.values[k];
    }
    view.useImported = imported.useImported;
    view.analysisFile = imported.analysisFile;
    for (int k = 0; k < 19; ++k)
        view.importCaption[k] = imported.captions[k];
    view.biasUncertainty = b.standardUncertainty;
    view.errorLimit = b.errorLimit.trimmed();
    view.confidenceLevel = b.confidenceLevel;
    view.coverageFactor = b.coverageFactor;
    view.degFreedom = b.degreesOfFreedom;
    view.distribution = b.distribution;
    view.fixed = b.fixed;
    view.offsetUnits = r.offsetUnits;
    for (int k = 0; k < 4; ++k) {
        view.percent[k] = b.percent[k];
        // The view asks the opposite question from the panel: a limit entered in ppm gives false,
        // one in percent gives true.
        view.percentOption[k] = !b.ppm[k];
    }
    view.linearCombination = b.linearCombination;
    // In the order of the report's captions.
    const std::array<QString, 9> typeA{a.mean,         a.meanOffset,       a.sampleSize,
                                       a.stdDeviation, a.sampleConfidence, a.tStatistic,
                                       a.expanded,     a.correction,       a.meanSigma};
    // Caption and value are paired by position alone. A value added to the array needs its caption
    // at the same place in typeACaptions(), and the loop bound has to grow with it.
    for (int k = 0; k < 9; ++k) {
        view.typeACaption[k] = typeACaptions()[k];
        view.typeAValue[k] = typeA[k];
    }
    view.useMeanValue = a.useMeanValue;
    view.meanValueCaption = a.useMeanValueCaption;
    // Option 0 means the cells hold measurements; other values mean that they hold deviations.
    view.sampleHeading =
        d.MeasurementOption != 0 ? QStringLiteral("Deviation") : QStringLiteral("Measurement");
    view.sampleValues = typeA_->sampleCells();
    view.degreesFreedom = DegreesFreedomBox->text().trimmed();
    view.category = pnl_Type->text();

    const QString label = moduleContext_ ? QStringLiteral("Module") : QStringLiteral("User");
    p_.handOffs.reportKind = moduleContext_ ? ReportKinds::ModuleSS : ReportKinds::UserSS;
    // Used for preview and print alike, so both produce the same report. It captures by reference
    // and may therefore run only while this method is still active. Inside it, a and d are the
    // lambda's own parameters and hide the sample texts and the worksheet data, which is why all
    // it needs is put into view beforehand.
    const ReportBuilding::ReportWriter write = [&](Analysis& a, Session& s, Settings& st,
                                                   ReportDocument& d) {
        PrintUserSourceReport(a, s, st, d, label, view, 1);
        return true;
    };
    if (preview) {
        ReportDocument doc;
        services_.reports.buildReport(doc, write);
        services_.viewing.previewDocument(doc, this, kCaption);
        return;
    }
    services_.viewing.printReportCopies(this, kCaption, write);
}

void UserSpreadSheet::mnu_File_Action_Click(int index) {
    // The indexes are those given out in buildMenus.
    switch (index) {
        case 0:
            NewErrorSource();
            break;
        case 1:
        case 3:
        case 4: {
            // Open and Save As run with the worksheet disabled.
            commitPendingEntry();
            // A plain Save needs the file dialog only while no path is known. Save on a source
            // without a path has index 3 and an empty ErrorSourcePath, so dialog is true and the
            // call goes to SaveErrorSourceAs. With a path it writes directly and the window stays
            // enabled.
            const bool dialog = index != 3 || ErrorSourcePath.isEmpty();
            if (dialog)
                setEnabled(false);
            if (index == 1)
                OpenErrorSourceFile();
            else if (index == 4 || ErrorSourcePath.isEmpty())
                SaveErrorSourceAs();
            else
                WriteErrorSourceFile();
            if (dialog) {
                // Events that arrived during the dialog are processed while the worksheet is still
                // disabled, so clicks left over from it do not reach the entry boxes.
                ui().processEvents();
                setEnabled(true);
                tab_Controls->update();
            }
            break;
        }
        case 6:
        case 7:
            printReport(index == 7);
            break;
        case 8:
            // While the worksheet is loading, the remembered setting is left as it is.
            if (Loading)
                return;
            p_.memory.printVariableComments = mnu_File_Action[8]->isChecked();
            break;
        case 10:
        case 11:
            services_.viewing.showReportFontsOrLabels(index, 10);
            break;
        default:
            break;
    }
}

// ---- Edit ----

void UserSpreadSheet::mnu_Click() {
    // Starts from everything disabled and then enables what the focused control allows. Slots 5
    // and 8 are left out because they hold no command.
    for (int i : {1, 2, 3, 4, 6, 7})
        mnu_Edit[i]->setEnabled(false);
    QWidget* f = QApplication::focusWidget();
    const EditMenuState st = editMenuStateFor(f);
    // The focus may count as grid in either of two ways: the control itself is a grid, or the
    // sample panel claims the widget as belonging to its grid.
    const bool grid = editControlKind(f) == EditControlKind::Grid || typeA_->holdsGrid(f);
    mnu_Edit[1]->setEnabled(st.cut || grid);
    // In the grid, cut, copy and delete are offered whatever the general edit state says. Paste
    // follows that state alone.
    mnu_Edit[2]->setEnabled(st.copy || grid);
    mnu_Edit[3]->setEnabled(st.paste);
    mnu_Edit[4]->setEnabled(st.del || grid);
    mnu_Edit[6]->setEnabled(grid);
    mnu_Edit[7]->setEnabled(grid);
    mnu_Edit_Undo->setEnabled(st.undo);
    mnu_Edit[9]->setEnabled(true);
    p_.flags.errorFlag = false;
}

void UserSpreadSheet::mnu_Edit_Click(int index) {
    // Carries out the command on the control that has the focus. The sample grid has its own
    // commands and is followed by the sample statistics, whereas an entry box goes through the
    // general edit functions and then the uncertainty calculation that fits.
    QWidget* f = QApplication::focusWidget();
    const bool grid = typeA_->holdsGrid(f);
    const QString box = f ? f->objectName() : QString();
    // These boxes hold names and no numbers, so after a cut or paste in them the calculations are
    // skipped.
    const bool referenceName = box == QLatin1String("ReferenceNameBox(0)") ||
                               box == QLatin1String("ReferenceNameBox(1)") ||
                               box == QLatin1String("ReferenceNameBox(2)");
    switch (index) {
        case 1:
            if (grid) {
                // A cut in the grid is a copy followed by Delete Row: the rows go away instead of
                // leaving empty cells. The nested call also recomputes the sample statistics.
                typeA_->editGrid(QStringLiteral("Copy"));
                mnu_Edit_Click(7);
                return;
            }
            EditCut(f);
            if (referenceName)
                return;
            // A change of the confidence level leads straight to the standard uncertainty, while
            // the other boxes start from the error limit.
            if (box == QLatin1String("ConfidenceLevelBox"))
                ComputeStandardUncertainty();
            else
                typeB_->ComputeErrorLimit();
            break;
        case 2:
            if (grid)
                typeA_->editGrid(QStringLiteral("Copy"));
            else
                EditCopy(f);
            break;
        case 3:
            p_.flags.userEdited = true;
            if (grid) {
                typeA_->editGrid(QStringLiteral("Paste"));
                typeA_->ComputeSampleStatistics();
                return;
            }
            EditPaste(f);
            if (referenceName)
                return;
            ui().processEvents();
            // userEdited is set again after each step that may run other handlers, since those can
            // clear it. ComputeStandardUncertainty has to see it set for the pasted value to count
            // as the user's entry.
            p_.flags.userEdited = true;
            if (f) {
                // Pasting does not move the focus, so the leave handling that takes over the new
                // text is run by hand before the recomputation.
                leaveBox(f);
                p_.flags.userEdited = true;
            }
            ui().processEvents();
            ComputeStandardUncertainty();
            p_.flags.userEdited = false;
            break;
        case 4:
            if (grid) {
                typeA_->editGrid(QStringLiteral("Delete"));
                typeA_->ComputeSampleStatistics();
            } else {
                EditDelete(f);
            }
            break;
        case 6:
            if (grid)
                typeA_->editGrid(QStringLiteral("Insert Row"));
            break;
        case 7:
            if (grid) {
                typeA_->editGrid(QStringLiteral("Delete Row"));
                // Events raised by removing the row are handled first, so that the statistics are
                // computed on the grid in its final state.
                ui().processEvents();
                typeA_->ComputeSampleStatistics();
            }
            break;
        case 9: {
            ui().setHourglass(true);
            // The texts are copied before the units editor opens. Refilling the lists replaces
            // their contents, and these copies are what lets the previous area and units be
            // selected again.
            const ReferenceTexts r = references_->texts();
            const QString& area = r.area;
            const QString& nominal = r.nominalUnits;
            const QString& offset = r.offsetUnits;
            // If the editor reports false, the lists are left as they are and only the hourglass
            // has to be taken back.
            if (!services_.databases.editUnitsDatabase(area, nominal, this)) {
                ui().setHourglass(false);
                return;
            }
            references_->refillUnitLists(area, nominal, offset);
            ui().setHourglass(false);
            p_.flags.errorFlag = false;
            break;
        }
        default:
            break;
    }
}

void UserSpreadSheet::mnu_Edit_Undo_Click() {
    undoLastEdit(QApplication::focusWidget());
    ui().processEvents();
}

// ---- the other windows ----

void UserSpreadSheet::mnu_View_Scratchpad_Click() {
    const QString context = moduleContext_ ? QStringLiteral("System Error Worksheet")
                                           : QStringLiteral("User Error Source Worksheet");
    // A scratchpad that is still open is unloaded first, so the one shown now carries this
    // worksheet's context.
    UnloadScratchpad();
    services_.tools.showScratchpad(context, this);
    ui().processEvents();
}

void UserSpreadSheet::mnu_CFacCalculator_Click() {
    showCovFactor(p_.flags.errorFlag, services_.fitting, this);
}

void UserSpreadSheet::mnu_Run_Action_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void UserSpreadSheet::showNotesCaption() {
    // The asterisks tell the user that notes exist without opening them. Notes from a file that
    // are still pending count too, because sourceNotes() looks at them first.
    mnu_Notes->setText(IsRichTextNotEmpty(sourceNotes()) ? QStringLiteral("* &Notes *")
                                                         : QStringLiteral("&Notes"));
}

void UserSpreadSheet::mnu_Notes_Click() {
    // The editor works on the context's store: notes read from a file go
    // there now, and Cancel puts back what the store held before.
    if (pendingNotes_) {
        // Only the first original is kept. If another file is opened after the editor was used,
        // the store already holds notes from the earlier file, and saving those here would make
        // Cancel restore the wrong text.
        if (!notesBeforeEditor_)
            notesBeforeEditor_ =
                StoredSourceNotes(p_.root, p_.notes, moduleContext_, SourceModule, SourceRow);
        SetStoredSourceNotes(p_.root, p_.notes, moduleContext_, SourceModule, SourceRow,
                             *pendingNotes_);
        // From here on the store holds the current notes. Without the reset, sourceNotes() would
        // go on returning the file's text and OK would write it over what the user edits now.
        pendingNotes_.reset();
    }
    services_.tools.editNotes(moduleContext_ ? QStringLiteral("SysErrorSourceWorksheet")
                                             : QStringLiteral("UserErrorSourceWorksheet"),
                              this);
    // The editor may have added the first notes or removed the last ones, so the caption is worked
    // out again.
    showNotesCaption();
}

void UserSpreadSheet::mnu_Help_Click() {
    ShowHelpTopic(309);
}

void UserSpreadSheet::btnInfo_Click(int index) {
    // One help topic for each info button, by its index; buttons 5 and 6 share one. The range
    // check below has to follow the size of this table.
    static constexpr int topics[8] = {302, 252, 60, 637, 253, 254, 254, 494};
    if (SuppressEvents || index < 0 || index > 7)
        return;
    ShowHelpTopic(topics[index]);
}

// ---- imported results ----

void UserSpreadSheet::ApplyImportedResults() {
    // Shows another analysis's results in place of the source's own. Events are suppressed and
    // Loading is set while the boxes are filled, so that the filling is not taken for entries by
    // the user. Caption 13 supplies the parameter name, and the references and results take theirs
    // from the same set.
    FlagScope quiet(SuppressEvents);
    p_.flags.userEdited = false;
    // The earlier value is restored at the end instead of false, because this may run while a load
    // is still under way and must not end that load's protection.
    const bool loadingBefore = Loading;
    Loading = true;
    const std::array<QString, 19> c = import_->texts().captions;
    const QString name = c[13].trimmed();
    setWindowTitle(name.isEmpty() ? kCaption : name + QStringLiteral(" Uncertainty Worksheet"));
    ui().setHourglass(true);
    ParameterNameBox->setText(c[13]);
    references_->showImported(c[11], c[5].trimmed(), c[16].trimmed(), c[0], c[1]);
    showImportedResult();
    references_->useImportedUnits(true);
    // The longer reference caption gets its room at once.
    if (QLayout* l = references_->layout())
        l->activate();
    Loading = loadingBefore;
    ui().setHourglass(false);
}

void UserSpreadSheet::showImportedResult() {
    const std::array<QString, 19> c = import_->texts().captions;
    // Fetches the captions itself, so it can be called without ApplyImportedResults around it.
    StandardUncertainty = ControlNumber(c[4]);
    const QString dof = c[2].trimmed();
    // Infinite degrees of freedom are held as 0, while the box still shows the infinity sign. A
    // caption of " 12 " gives the number 12 and the box text "  12", and an empty caption leaves
    // the box empty without the leading blanks.
    DegreesOfFreedom = dof == kInfinitySign ? 0.0 : ControlNumber(dof);
    DegreesFreedomBox->setText(dof.isEmpty() ? QString() : QStringLiteral("  ") + dof);
    pnl_Type->setText(c[17]);
    // Caption 4 is the uncertainty and caption 16 its unit: "0.25" and " mV " are shown as "  0.25
    // mV".
    UncertaintyBox->setText(QStringLiteral("  ") + c[4] + QLatin1Char(' ') + c[16].trimmed());
}

// ---- parameter picks ----

void UserSpreadSheet::mnu_Database_Click() {
    p_.callerScreen = p_.currentScreen;
    p_.handOffs.listItemRequest = true;
    // The row goes to this window, no side takes it: the browser opens at the
    // subject's selection.
    services_.databases.browseInstrumentItems(
        ParameterSide::Subject, this, [this](const InstrumentBrowserResult& r) {
            // A row the browser has already exported is left alone. Otherwise cmd_Form_Click picks
            // the selected row up from p_.handOffs.
            if (!r.rowExported)
                cmd_Form_Click();
        });
}

// A parameter as a pick hands it over: the texts of its fields.
struct PickedParameter {
    // Common form for a database row and an equipment row, whose columns are numbered differently,
    // so that takeParameter need not know where a pick came from. The numbers stay text because
    // both the value and its display format are derived from the same string.
    QString variableName;  // empty: the source keeps its own
    QString parameterName, area, nominalUnits, offsetUnits;
    QString nominal, lowerRange, upperRange, fullScale;
    std::array<QString, 3> referenceNames;
    // Decides which of the two groups below takeParameter reads. The picks fill both groups, and
    // the one not chosen is ignored.
    bool standard = false;
    QString stdDeviation, sampleSize, sampleConfidence, tStatistic;  // standard path
    QString fixed, pctReading, pctRange, pctScale, inTolerance;      // limits path
};

void UserSpreadSheet::cmd_Form_Click() {
    const SelectedItemCells& item = p_.handOffs.selectedItemRow;
    // A row without a parameter, or a reference standard whose bias
    // uncertainty is no number, is refused before anything changes.
    const bool standard = referenceStandardFlag(item[24]);
    if (item[4].trimmed().isEmpty() ||
        (standard && !(TextNumber(item[20]) > 0.0 || item[20].trimmed() == QLatin1String("0")))) {
        MsgBox(QStringLiteral("The selected parameter holds no usable data.  The worksheet has "
                              "not been changed."),
               MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Get from Instrument Database"));
        return;
    }
    p_.callerScreen = p_.currentScreen;
    PickedParameter p;
    p.parameterName = joinedName({item[4], item[5], item[6]});
    p.area = item[7];
    p.nominalUnits = item[9];
    p.offsetUnits = item[13];
    p.nominal = item[8];
    p.lowerRange = item[10];
    p.upperRange = item[11];
    p.fullScale = item[12];
    // The first reference is named after the parameter itself here, whereas an equipment pick
    // calls it "Nominal Value".
    p.referenceNames = {item[4].trimmed(), QStringLiteral("Range"), QStringLiteral("Scale")};
    p.standard = standard;
    p.stdDeviation = item[20];
    p.sampleSize = item[21];
    p.sampleConfidence = item[22];
    p.tStatistic = item[23];
    p.fixed = item[14];
    p.pctReading = item[15];
    p.pctRange = item[16];
    p.pctScale = item[17];
    p.inTolerance = item[18];
    takeParameter(p);
}

void UserSpreadSheet::mnu_Equipment_Click() {
    // An empty result means that nothing was picked, and the worksheet then stays as it is.
    const std::optional<EquipmentRowCells> picked = services_.navigation.showEquipmentList(this);
    ui().processEvents();
    if (!picked)
        return;
    const EquipmentRowCells& row = *picked;
    // Comes after the check for an empty pick, so closing the list without a choice does not
    // switch the units.
    typeB_->usePercentUnits();
    PickedParameter p;
    // Equipment rows bring a variable name, and takeParameter gives it to the source. A database
    // pick leaves the field empty and the source keeps its own.
    p.variableName = row[1];
    p.parameterName = joinedName({row[5], row[6], row[7]});
    p.area = row[8];
    p.nominal = row[9];
    p.nominalUnits = row[10];
    p.lowerRange = row[11];
    p.upperRange = row[12];
    p.fullScale = row[13];
    p.offsetUnits = row[14];
    p.referenceNames = {QStringLiteral("Nominal Value"), QStringLiteral("Range"),
                        QStringLiteral("Scale")};
    p.standard = referenceStandardFlag(row[25]);
    p.fixed = row[15];
    p.pctReading = row[16];
    p.pctRange = row[17];
    p.pctScale = row[18];
    p.inTolerance = row[19];
    p.stdDeviation = row[21];
    p.sampleSize = row[22];
    p.sampleConfidence = row[23];
    p.tStatistic = row[24];
    editing_.ExpandedUncertaintyEntered = false;
    takeParameter(p);
}

void UserSpreadSheet::takeParameter(const PickedParameter& p) {
    // Writes the pick into d, then lets ShowErrorSource fill the boxes from it. A standard fills
    // the sample results, any other parameter fills the error limits. In both cases the sample
    // grid decides afterwards what happens to the mean.
    ui().setHourglass(true);
    if (!p.variableName.isEmpty())
        d.VariableName = p.variableName;
    d.ParameterName = p.parameterName;
    d.MeasurementArea = p.area;
    d.NominalUnits = p.nominalUnits;
    d.OffsetUnits = p.offsetUnits;
    // Value and format come from the same text, so the number can be shown again in the way it was
    // written in the pick.
    d.ReferenceValues[0] = TextNumber(p.nominal);
    d.ReferenceFormats[0] = FormatNumberText(p.nominal);
    // The range reference is the span between the limits: from -10 to 10 it is 20. Its format
    // follows the upper limit.
    d.ReferenceValues[1] = TextNumber(p.upperRange) - TextNumber(p.lowerRange);
    d.ReferenceFormats[1] = FormatNumberText(p.upperRange);
    d.ReferenceValues[2] = TextNumber(p.fullScale);
    d.ReferenceFormats[2] = FormatNumberText(p.fullScale);
    // The names the pick gives the references go into the worksheet's copy:
    // shown at once and stored by OK only.
    for (int k = 0; k < 3; ++k)
        d.ReferenceNames[k] = p.referenceNames[k];
    bool keptGrid = false;
    if (p.standard) {
        // A No to the override keeps the grid's sample; the pick goes on.
        if (typeA_->gridHasValues())
            keptGrid = !typeA_->ConfirmSampleDataOverride();
        p_.flags.errorFlag = false;
        // The statistics come ready-made from the standard and not from measured cells, so they
        // are marked as manual and the mean is not used.
        d.ManualSampleResults = true;
        d.MeasurementOption = 0;
        d.UseMeanValue = false;
        d.StdDeviation = TextNumber(p.stdDeviation);
        d.StdDeviationFormat = FormatNumberText(p.stdDeviation);
        d.SampleConfidence = TextNumber(p.sampleConfidence);
        d.SampleConfidenceFormat = QStringLiteral("##0.00");
        // The size is a whole number while the pick delivers text. Any size above zero is flagged
        // as one that has no entered sample behind it.
        d.SampleSize = roundedToInteger(TextNumber(p.sampleSize));
        if (d.SampleSize > 0)
            d.NoSampleData = true;
        d.TStatistic = TextNumber(p.tStatistic);
        d.TStatisticFormat = FormatNumberText(p.tStatistic);
        // Expanded uncertainty as t times the standard deviation: t of 2 with a deviation of 0.5
        // gives 1. It is computed from the numbers just taken over, so both have to be set before.
        d.SampleExpandedUncertainty = d.TStatistic * d.StdDeviation;
    } else {
        d.FixedLimit = TextNumber(p.fixed);
        d.FixedLimitFormat = FormatNumberText(p.fixed);
        const QString* pct[3] = {&p.pctReading, &p.pctRange, &p.pctScale};
        for (int k = 0; k < 3; ++k) {
            d.PercentValues[k] = TextNumber(*pct[k]);
            d.PercentFormats[k] = FormatNumberText(*pct[k]);
            // Units belonging to earlier limits must not stay attached to the new percentages.
            d.PercentUnits[k].clear();
        }
        d.ConfidenceLevel = TextNumber(p.inTolerance);
        d.ConfidenceLevelFormat = QStringLiteral("##0.00");
        // A coverage factor typed for the previous limits no longer counts as entered by the user.
        d.CoverageFactorEntered = false;
    }
    QStringList cells;
    // The cells are read before ShowErrorSource, which redraws the worksheet from d, and are put
    // back after it. Where the grid holds values without such a refusal, neither branch runs and
    // the mean stays as it was.
    if (keptGrid)
        cells = typeA_->sampleCells();
    else if (!typeA_->gridHasValues()) {
        // No sample: the mean is the nominal value, and the sample-mean
        // reference shows it with the correction.
        d.SampleMean = d.ReferenceValues[0];
        // With a nominal value of 10 and a correction of 0.02 the sample mean is 10 and the
        // sample-mean reference shows 10.02, in the format of the nominal value.
        d.ReferenceValues[3] = d.SampleMean + d.MeanCorrection;
        d.ReferenceFormats[3] = d.ReferenceFormats[0];
    }
    ShowErrorSource();
    // The kept cells go back into the redrawn grid, and the statistics are computed again from
    // them.
    if (keptGrid) {
        typeA_->setSampleCells(cells);
        typeA_->ComputeSampleStatistics();
    }
    // Comes last, when d and the boxes already hold the new limits and any kept sample.
    limitInputsChanged();
    ui().setHourglass(false);
}

// ---- statistics ----

void UserSpreadSheet::mnu_Stats_NormTest_Click() {
    // Statistics need at least two values. None and one are refused with separate messages before
    // anything is prepared.
    const QStringList cells = typeA_->sampleCells();
    const int m = static_cast<int>(cells.size());
    if (m == 0) {
        MsgBox(QStringLiteral("No data have been entered.  Sample statistics are unavailable."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("No Sample"));
        return;
    }
    if (m == 1) {
        MsgBox(QStringLiteral("Insufficient data have been entered for the development of sample "
                              "statistics."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Insufficient Sample"));
        return;
    }
    ErrorSourceStatsInput in;
    // Only the first SampleSize entries belong to the sample; mid() cuts off what lies beyond
    // them.
    in.sampleValues = d.SampleValues.mid(0, d.SampleSize);
    in.nominalUnits = d.NominalUnits;
    in.offsetUnits = d.OffsetUnits;
    in.sampleMean = d.SampleMean;
    in.stdDeviation = d.StdDeviation;
    in.unitFactor = d.UnitFactor;
    in.useMeanValue = d.UseMeanValue;
    in.nominalValue = editing_.NominalValue;
    in.measurementOption = d.MeasurementOption;
    in.cells = cells;
    std::tie(in.firstSelectedRow, in.lastSelectedRow) = typeA_->selectedRows();
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    StatsViewInputs sample;
    FillErrorSourceStatistics(sample, in);
    // The statistics window runs under this worksheet's screen identity. The previous one is kept
    // and put back after the call.
    const QString screen = p_.currentScreen;
    p_.currentScreen = Screen::UserErrorWorksheet;
    services_.bias.showDistributionStatistics(sample, this);
    p_.currentScreen = screen;
}

void UserSpreadSheet::mnu_Stats_SampleSize_Click() {
    // Passes the current deviation, units and sample size to the evaluator as starting values. An
    // empty deviation box is passed on as empty text, so that it does not appear as a deviation of
    // zero.
    StatsViewInputs v;
    const SampleTexts a = typeA_->texts();
    // The value held, not the box's rounded text, in the offset units.
    v.SampleSizeEvalInput1 =
        a.stdDeviation.trimmed().isEmpty()
            ? QString()
            : plainNumberText(d.StdDeviation * (d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor));
    v.SampleSizeEvalInput2 = references_->nominalUnits();
    v.SampleSizeEvalInput3 = references_->offsetUnits();
    v.SampleSizeEvalInput4 = roundedToInteger(ControlNumber(a.sampleSize));
    v.StatsViewUnitFactor = d.UnitFactor;
    const QStringList frames{QStringLiteral("Frame1"),        QStringLiteral("Frame2"),
                             QStringLiteral("Frame3"),        QStringLiteral("frm_Limits"),
                             QStringLiteral("frm_SpecCombo"), QStringLiteral("frm_Uncertainty")};
    // The entry frames are disabled while the evaluator is shown and enabled again after it. They
    // are looked up by object name, and a frame that is not found is skipped.
    for (const QString& f : frames)
        if (auto* w = findChild<QWidget*>(f))
            w->setEnabled(false);
    services_.tools.showSampleSizeEvaluator(v, this, kCaption);
    for (const QString& f : frames)
        if (auto* w = findChild<QWidget*>(f))
            w->setEnabled(true);
}

// ---- copying another error source ----

void UserSpreadSheet::setOpenerGrid(const ErrorSourceGridRow& grid) {
    // The grid may arrive before the worksheet is loaded. It is kept in any case, but the list of
    // sources to copy from is filled here only once loading is done.
    openerGrid_ = grid;
    if (loaded_)
        copy_->FillErrorSourceList();
}

void UserSpreadSheet::copyErrorSource(int module, int index) {
    // The module number matters only in the module context; a user source is found by its index
    // alone. If loading fails, nothing has been changed yet.
    std::optional<ErrorSourceData> other =
        moduleContext_
            ? LoadModuleErrorSource(p_.system, p_.notes, p_.tables, p_.memory, module, index)
            : LoadUserErrorSource(p_.root, p_.notes, p_.tables.userDofCalcResult, index);
    if (!other)
        return;
    // The copy takes the other source's worksheet values; this source keeps
    // its description, its variable name, its notes and what it had at load.
    ErrorSourceData copy = *other;
    const QString description = d.ParameterName;
    copy.VariableName = d.VariableName;
    // A source without a description gets its variable name instead, so the copy does not leave
    // the parameter name blank.
    copy.ParameterName = description.trimmed().isEmpty() ? d.VariableName : description;
    // The values at load stay those of this source, so that Cancel restores its own name and the
    // copied values show up as changes.
    copy.ParameterNameAtLoad = d.ParameterNameAtLoad;
    copy.NotesAtLoad = d.NotesAtLoad;
    copy.Included = d.Included;
    // Replaces the whole data set at once. Whatever is meant to survive from the old d has to be
    // moved into copy above this line.
    d = copy;
    // The cells of the old sample are cleared before the panels show the new data, so they do not
    // remain beside the copied values.
    typeA_->clearSample();
    import_->showSummary();
    // The source's own references are shown unless the copied source works with imported results.
    references_->showOwnReferences(!d.UseImported);
    showOwnResults();
}
