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
#include "core/SampleStatistics.h"
#include "core/TemplateBiasData.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsSelection.h"
#include "document/AnalysisReader.h"
#include "core/NotesText.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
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
#include "ui/RunCommands.h"
#include "tools/SampleSizeCalculator.h"
#include "tools/SampleSizeEvaluator.h"
#include "tools/Scratchpad.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "worksheets/dataentry/ViewStatsOpening.h"
#include "worksheets/errorsource/EquipmentListHandOff.h"
#include "worksheets/errorsource/ErrorSourceStatistics.h"
#include "worksheets/errorsource/FlagScope.h"
#include "worksheets/errorsource/ImportedResults.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

const QString kCaption = QStringLiteral("Error Source Uncertainty Worksheet");
constexpr int kImportPanels[16] = {9, 18, 13, 14, 15, 11, 5, 16, 0, 1, 17, 4, 3, 6, 2, 7};

QAction* addItem(QMenu* menu, const QString& caption, const QString& name) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QString indexedName(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The trimmed non-empty texts joined with " - ".
QString joinedName(std::initializer_list<QString> parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(QStringLiteral(" - "));
}

bool referenceStandardFlag(const QString& flag) {
    const QString f = flag.trimmed().toUpper();
    return !f.isEmpty() && !f.startsWith(QLatin1Char('N'));
}

}  // namespace

// ---- menus ----

void UserSpreadSheet::buildMenus() {
    QAction* ok = menuBar->addAction(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("mnu_Exit(0)"));
    connect(ok, &QAction::triggered, this, [this] { mnu_Exit_Click(0); });
    QAction* cancel = menuBar->addAction(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("mnu_Exit(1)"));
    connect(cancel, &QAction::triggered, this, [this] { mnu_Exit_Click(1); });

    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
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
        connect(mnu_File_Action[i], &QAction::triggered, this,
                [this, i = i] { mnu_File_Action_Click(i); });
    }
    mnu_File_Action[8]->setCheckable(true);
    mnu_File_Action[8]->setChecked(session_.PrintVariableComments);

    mnu_EditMenu = menuBar->addMenu(QStringLiteral("&Edit"));
    mnu_EditMenu->setObjectName(QStringLiteral("mnu"));
    mnu_Edit_Undo = addItem(mnu_EditMenu, QStringLiteral("&Undo"), QStringLiteral("mnu_Edit_Undo"));
    connect(mnu_Edit_Undo, &QAction::triggered, this, [this] { mnu_Edit_Undo_Click(); });
    mnu_EditMenu->addSeparator();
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
    connect(mnu_EditMenu, &QMenu::aboutToShow, this, [this] { mnu_Click(); });

    QMenu* stats = menuBar->addMenu(QStringLiteral("&Statistics"));
    stats->setObjectName(QStringLiteral("mnu_Statistics"));
    connect(addItem(stats, QStringLiteral("&Sample Statistics / Normality Test"),
                    QStringLiteral("mnu_Stats_NormTest")),
            &QAction::triggered, this, [this] { mnu_Stats_NormTest_Click(); });
    connect(addItem(stats, QStringLiteral("Sample Size &Evaluator"),
                    QStringLiteral("mnu_Stats_SampleSize")),
            &QAction::triggered, this, [this] { mnu_Stats_SampleSize_Click(); });

    QAction* pad = menuBar->addAction(QStringLiteral("S&cratchpad"));
    pad->setObjectName(QStringLiteral("mnu_View_Scratchpad"));
    connect(pad, &QAction::triggered, this, [this] { mnu_View_Scratchpad_Click(); });

    QMenu* get = menuBar->addMenu(QStringLiteral("&Get Parameter"));
    get->setObjectName(QStringLiteral("mnu_GetParameter"));
    connect(addItem(get, QStringLiteral("Get from Instrument &Database"),
                    QStringLiteral("mnu_Database")),
            &QAction::triggered, this, [this] { mnu_Database_Click(); });
    connect(addItem(get, QStringLiteral("Get from &Equipment Used List"),
                    QStringLiteral("mnu_Equipment")),
            &QAction::triggered, this, [this] { mnu_Equipment_Click(); });

    QMenu* run = menuBar->addMenu(QStringLiteral("&Run"));
    run->setObjectName(QStringLiteral("mnu_Run"));
    connect(addItem(run, QStringLiteral("Coverage &Factor Calculator"),
                    QStringLiteral("mnu_CFacCalculator")),
            &QAction::triggered, this, [this] { mnu_CFacCalculator_Click(); });
    run->addSeparator();
    addRunItems(run, {.item = QStringLiteral("mnu_Run_Action(%1)")}, this,
                [this](int i) { mnu_Run_Action_Click(i); });

    mnu_Notes = addMenuCommand(menuBar, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"), this,
                               [this] { mnu_Notes_Click(); });
    mnu_Help = addMenuCommand(menuBar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                              [this] { mnu_Help_Click(); });

    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->setFixedSize(1, 1);
    txt_Focus->move(-10, -10);
}

// ---- change detection ----

QString UserSpreadSheet::sourceNotes() const {
    if (pendingNotes_)
        return *pendingNotes_;
    return StoredSourceNotes(analysis_, moduleContext_, SourceModule, SourceRow);
}

WorksheetValues UserSpreadSheet::currentValues() const {
    WorksheetValues v;
    v.sampleCells = sampleCells();
    v.measurementOption = d.MeasurementOption;
    v.measurementArea = d.MeasurementArea;
    v.nominalUnits = d.NominalUnits;
    v.offsetUnits = d.OffsetUnits;
    v.meanCorrection = d.MeanCorrection;
    v.parameterNameText = ParameterNameBox->text();
    for (int i = 0; i < 4; ++i) {
        v.referenceNameTexts[i] = ReferenceNameBox[i]->text();
        v.referenceValueTexts[i] = ReferenceValueBox[i]->text();
        v.referenceValueNumbers[i] = ControlNumber(ReferenceValueBox[i]->text());
    }
    v.pctTexts = {PctNominalBox->text(), PctRef1Box->text(), PctRef2Box->text()};
    v.fixedNumber = ControlNumber(FixedBox->text());
    v.fixedText = FixedBox->text();
    v.pctNumbers = {ControlNumber(PctNominalBox->text()), ControlNumber(PctRef1Box->text()),
                    ControlNumber(PctRef2Box->text()), ControlNumber(txt_PctSampleMean->text())};
    v.percentUnits = {d.PercentUnits[0], d.PercentUnits[1], d.PercentUnits[2]};
    v.confidenceNumber = ControlNumber(ConfidenceLevelBox->text());
    v.useMeanValueChecked = chk_UseMeanValue->isChecked();
    v.dofCalcResult = d.DofCalcResult;
    v.dofCalc = d.SourceDofCalcSettings;
    v.typeBSampleSize = d.TypeBSampleSize;
    v.meanValueNumber = ControlNumber(MeanValueBox->text());
    v.sampleSizeNumber = ControlNumber(SampleSizeBox->text());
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
    v.notes = sourceNotes();
    for (int i = 0; i < 16; ++i)
        v.importCaptions[i] = pnl_Import[kImportPanels[i]]->text();
    v.analysisFile = txt_AnalysisFile->text();
    v.useImportedChecked = chk_UseImported->isChecked();
    return v;
}

int UserSpreadSheet::firstChangedRow() const {
    WorksheetValues atLoad = LoadSnapshot;
    atLoad.notes = d.NotesAtLoad;
    return FirstChangedRow(atLoad, currentValues(), !moduleContext_);
}

void UserSpreadSheet::DetectWorksheetChanges() {
    WorksheetChanged = firstChangedRow() != 0;
}

// ---- exit ----

void UserSpreadSheet::commitPendingEntry() {
    if (QWidget* f = focusWidget(); f && f != txt_Focus) {
        txt_Focus->setFocus();
        if (f->hasFocus())
            lostFocus(f);  // a window without focus of its own: run the leave handling
    }
    ui().processEvents();
}

void UserSpreadSheet::mnu_Exit_Click(int index) {
    SuppressEvents = false;
    commitPendingEntry();
    DetectWorksheetChanges();
    session_.UserSpreadsheetMode = WorksheetChanged;
    CloseCancelled = false;
    session_.ErrorFlag = false;
    if (index == 0) {
        const bool entered = d.CoverageFactorEntered;
        session_.UserEdited = true;
        ui().processEvents();
        ui().processEvents();
        ComputeStandardUncertainty();
        session_.UserEdited = false;
        session_.ErrorFlag = false;
        d.CoverageFactorEntered = entered;
        ui().setHourglass(true);
        if (SourceRow <= 0)
            SourceRow = 1;
        bool stored = false;
        if (moduleContext_) {
            stored = StoreModuleErrorSource();
        } else {
            stored = StoreUserErrorSource();
            if (stored)
                session_.UserWorksheetRowsChanged = true;
        }
        ui().setHourglass(false);
        if (!stored)
            return;  // told; the worksheet stays open with everything in it
        if (pendingNotes_)
            SetStoredSourceNotes(analysis_, moduleContext_, SourceModule, SourceRow,
                                 *pendingNotes_);
        pendingNotes_.reset();
        notesBeforeEditor_.reset();
        session_.UserFormsOpen[1] = 0;
        if (std::optional<ErrorSourceRowResult> row = std::exchange(committedRow_, std::nullopt);
            row && receiver_)
            receiver_(*row);
        ui().processEvents();
        if (WorksheetChanged)
            session_.AnalysisChanged = true;
    } else {
        if (WorksheetChanged) {
            const MsgAnswer a =
                MsgBox(QStringLiteral("Do you want to retain changes?"), MsgButtons::YesNoCancel,
                       MsgIcon::Question, QStringLiteral("Changes Made"));
            if (a == MsgAnswer::Yes) {
                mnu_Exit_Click(0);
                return;
            }
            if (a == MsgAnswer::Cancel) {
                CloseCancelled = true;
                return;
            }
        }
        if (moduleContext_) {
            if (analysis_.ModuleParameterDescription.contains(session_.CurrentModule,
                                                              session_.CurrentModuleRow))
                analysis_.ModuleParameterDescription.at(
                    session_.CurrentModule, session_.CurrentModuleRow) = d.ParameterNameAtLoad;
        } else if (analysis_.CurrentRootVariable >= 0 &&
                   analysis_.CurrentRootVariable < analysis_.RootVariableDescriptions.size()) {
            analysis_.RootVariableDescriptions[analysis_.CurrentRootVariable] =
                d.ParameterNameAtLoad;
        }
        // Notes taken from a file are the worksheet's until OK.
        if (notesBeforeEditor_)
            SetStoredSourceNotes(analysis_, moduleContext_, SourceModule, SourceRow,
                                 *notesBeforeEditor_);
        pendingNotes_.reset();
        notesBeforeEditor_.reset();
        session_.ErrorFlag = true;
        session_.UserSpreadsheetExit = true;
        session_.UserFormsOpen[1] = 0;
        if (moduleContext_ && cancelled_)
            cancelled_();
    }
    ui().setHourglass(false);
    session_.CurrentScreen = session_.CallerScreen;
    closing_ = true;
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// ---- File ----

void UserSpreadSheet::printReport(bool preview) {
    UserSourceReportView view;
    ParameterDataView& p = view.parameterData;
    p.parameterName = ParameterNameBox->text();
    p.measurementArea = MeasAreaBox->currentText();
    p.nominalUnits = NominalUnitsBox->currentText();
    p.offsetUnits = OffsetUnitsBox->currentText();
    for (int k = 0; k < 3; ++k) {
        p.referenceName[k] = ReferenceNameBox[k]->text();
        p.referenceValue[k] = ReferenceValueBox[k]->text();
    }
    p.errorLimits = ErrorLimitBox->text().trimmed();
    p.confidenceLevel = ConfidenceLevelBox->text();
    p.biasUncertainty = BiasUncertaintyBox->text();
    p.meanValue = MeanValueBox->text();
    p.meanOffset = MeanOffsetBox->text();
    p.sampleSize = SampleSizeBox->text();
    p.sampleConfidence = SampleConfidenceBox->text();
    p.stdDeviation = StdDeviationBox->text();
    p.tStatistic = tStatisticBox->text();
    p.expandedUncertainty = ExpandedUncertaintyBox->text();
    p.correctionFactor = CorrectionFactorBox->text();
    p.combinedUncertainty = UncertaintyBox->text().trimmed();
    p.degreesOfFreedom = DegreesFreedomBox->text().trimmed();
    p.sampledMeanSigma = txt_SampledMeanSigma->text();
    p.useMeanValue = chk_UseMeanValue->isChecked();
    PrintParameterData(session_, settings_, p);
    setUserSourceContext(analysis_, session_, view, session_.PrintVariableComments);
    view.sourceName = d.VariableName.trimmed();
    for (int k = 0; k < 4; ++k) {
        view.referenceName[k] = ReferenceNameBox[k]->text();
        view.referenceValue[k] = ReferenceValueBox[k]->text();
    }
    view.useImported = chk_UseImported->isChecked();
    view.analysisFile = txt_AnalysisFile->text();
    for (int k = 0; k < 19; ++k)
        view.importCaption[k] = pnl_Import[k]->text();
    view.biasUncertainty = BiasUncertaintyBox->text();
    view.errorLimit = ErrorLimitBox->text().trimmed();
    view.confidenceLevel = ConfidenceLevelBox->text();
    view.coverageFactor = txt_CoverageFactor->text();
    view.degFreedom = txt_DegFreedom->text();
    view.distribution = cbo_Distribution->currentText();
    view.fixed = FixedBox->text();
    view.offsetUnits = OffsetUnitsBox->currentText();
    const std::array<QLineEdit*, 4> pct{PctNominalBox, PctRef1Box, PctRef2Box, txt_PctSampleMean};
    for (int k = 0; k < 4; ++k) {
        view.percent[k] = pct[k]->text();
        view.percentOption[k] = !percentOptions[k][1]->isChecked();
    }
    view.linearCombination = opt_SpecCombo[0]->isChecked();
    // In the order of the report's captions.
    const std::array<QLineEdit*, 9> typeA{
        MeanValueBox,           MeanOffsetBox,       SampleSizeBox,
        StdDeviationBox,        SampleConfidenceBox, tStatisticBox,
        ExpandedUncertaintyBox, CorrectionFactorBox, txt_SampledMeanSigma};
    for (int k = 0; k < 9; ++k) {
        view.typeACaption[k] = typeACaptions()[k];
        view.typeAValue[k] = typeA[k]->text();
    }
    view.useMeanValue = chk_UseMeanValue->isChecked();
    view.meanValueCaption = chk_UseMeanValue->text();
    view.sampleHeading =
        d.MeasurementOption != 0 ? QStringLiteral("Deviation") : QStringLiteral("Measurement");
    view.sampleValues = sampleCells();
    view.degreesFreedom = DegreesFreedomBox->text().trimmed();
    view.category = pnl_Type->text();

    const QString label = moduleContext_ ? QStringLiteral("Module") : QStringLiteral("User");
    session_.ReportKind = moduleContext_ ? ReportKinds::ModuleSS : ReportKinds::UserSS;
    const auto build = [&](ReportDocument& doc) {
        return BuildReportDocument(
            analysis_, session_, settings_, doc, [&](Analysis& a, Session& s, ReportDocument& d) {
                PrintUserSourceReport(a, s, settings_, d, label, view, 1);
                return true;
            });
    };
    if (preview) {
        ReportDocument doc;
        build(doc);
        previewReport(analysis_, session_, settings_, doc, this, kCaption);
        return;
    }
    PrintReportCopies(this, kCaption, build);
}

void UserSpreadSheet::mnu_File_Action_Click(int index) {
    switch (index) {
        case 0:
            NewErrorSource();
            break;
        case 1:
        case 3:
        case 4: {
            // Open and Save As run with the worksheet disabled.
            commitPendingEntry();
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
            if (Loading)
                return;
            session_.PrintVariableComments = mnu_File_Action[8]->isChecked();
            break;
        case 10:
        case 11:
            showOptionsTab(session_, settings_, index == 10 ? 2 : 4);
            break;
        default:
            break;
    }
}

// ---- Edit ----

void UserSpreadSheet::mnu_Click() {
    for (int i : {1, 2, 3, 4, 6, 7})
        mnu_Edit[i]->setEnabled(false);
    QWidget* f = QApplication::focusWidget();
    const EditMenuState st = editMenuStateFor(f);
    const bool grid =
        editControlKind(f) == EditControlKind::Grid || f == ss || (f && ss->isAncestorOf(f));
    mnu_Edit[1]->setEnabled(st.cut || grid);
    mnu_Edit[2]->setEnabled(st.copy || grid);
    mnu_Edit[3]->setEnabled(st.paste);
    mnu_Edit[4]->setEnabled(st.del || grid);
    mnu_Edit[6]->setEnabled(grid);
    mnu_Edit[7]->setEnabled(grid);
    mnu_Edit_Undo->setEnabled(st.undo);
    mnu_Edit[9]->setEnabled(true);
    session_.ErrorFlag = false;
}

void UserSpreadSheet::mnu_Edit_Click(int index) {
    QWidget* f = QApplication::focusWidget();
    const bool grid = f && (f == ss || ss->isAncestorOf(f));
    const bool referenceName =
        f == ReferenceNameBox[0] || f == ReferenceNameBox[1] || f == ReferenceNameBox[2];
    switch (index) {
        case 1:
            if (grid) {
                SpreadsheetEdit(ss, QStringLiteral("Copy"));
                mnu_Edit_Click(7);
                return;
            }
            EditCut(f);
            if (referenceName)
                return;
            if (f == ConfidenceLevelBox)
                ComputeStandardUncertainty();
            else
                ComputeErrorLimit();
            break;
        case 2:
            if (grid)
                SpreadsheetEdit(ss, QStringLiteral("Copy"));
            else
                EditCopy(f);
            break;
        case 3:
            session_.UserEdited = true;
            if (grid) {
                SpreadsheetEdit(ss, QStringLiteral("Paste"));
                ComputeSampleStatistics();
                return;
            }
            EditPaste(f);
            if (referenceName)
                return;
            ui().processEvents();
            session_.UserEdited = true;
            if (f) {
                lostFocus(f);
                session_.UserEdited = true;
            }
            ui().processEvents();
            ComputeStandardUncertainty();
            session_.UserEdited = false;
            break;
        case 4:
            if (grid) {
                SpreadsheetEdit(ss, QStringLiteral("Delete"));
                ComputeSampleStatistics();
            } else {
                EditDelete(f);
            }
            break;
        case 6:
            if (grid)
                SpreadsheetEdit(ss, QStringLiteral("Insert Row"));
            break;
        case 7:
            if (grid) {
                SpreadsheetEdit(ss, QStringLiteral("Delete Row"));
                ui().processEvents();
                ComputeSampleStatistics();
            }
            break;
        case 9: {
            ui().setHourglass(true);
            const QString area = MeasAreaBox->currentText();
            const QString nominal = NominalUnitsBox->currentText();
            const QString offset = OffsetUnitsBox->currentText();
            session_.ErrorFlag = false;
            session_.UnitsEditorArea = area;
            session_.UnitsEditorUnits = nominal;
            ShowUnitsRevision(analysis_, session_, settings_, this);
            if (session_.ErrorFlag) {
                session_.ErrorFlag = false;
                ui().setHourglass(false);
                return;
            }
            {
                FlagScope quiet(SuppressEvents);
                UnitsFillScope scope;
                FillMeasurementAreaList(session_, settings_, ListHolder(MeasAreaBox));
                QString a = area;
                SelectComboText(session_, MeasAreaBox, a);
                AreaListPosition = -1;
                if (!area.isEmpty()) {
                    QString u = nominal;
                    QString at = area;
                    FillUnitsCombo(settings_, ListHolder(NominalUnitsBox), at, u);
                    u = offset;
                    at = area;
                    FillUnitsCombo(settings_, ListHolder(OffsetUnitsBox), at, u);
                    d.MeasurementArea = MeasAreaBox->currentText();
                    d.NominalUnits = NominalUnitsBox->currentText();
                    d.OffsetUnits = OffsetUnitsBox->currentText();
                }
            }
            ui().setHourglass(false);
            session_.ErrorFlag = false;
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
    session_.ScratchpadContext = moduleContext_ ? QStringLiteral("System Error Worksheet")
                                                : QStringLiteral("User Error Source Worksheet");
    UnloadScratchpad();
    ShowScratchpad({analysis_, session_, settings_}, this);
    ui().processEvents();
}

void UserSpreadSheet::mnu_CFacCalculator_Click() {
    showCovFactor({analysis_, session_, settings_}, this);
}

void UserSpreadSheet::mnu_Run_Action_Click(int index) {
    runMenuCommand({analysis_, session_, settings_}, index);
}

void UserSpreadSheet::showNotesCaption() {
    mnu_Notes->setText(IsRichTextNotEmpty(sourceNotes()) ? QStringLiteral("* &Notes *")
                                                         : QStringLiteral("&Notes"));
}

void UserSpreadSheet::mnu_Notes_Click() {
    session_.NotesContextKey = moduleContext_ ? QStringLiteral("SysErrorSourceWorksheet")
                                              : QStringLiteral("UserErrorSourceWorksheet");
    // The editor works on the context's store: notes read from a file go
    // there now, and Cancel puts back what the store held before.
    if (pendingNotes_) {
        if (!notesBeforeEditor_)
            notesBeforeEditor_ =
                StoredSourceNotes(analysis_, moduleContext_, SourceModule, SourceRow);
        SetStoredSourceNotes(analysis_, moduleContext_, SourceModule, SourceRow, *pendingNotes_);
        pendingNotes_.reset();
    }
    ShowNotesEditor({analysis_, session_, settings_}, this);
    showNotesCaption();
}

void UserSpreadSheet::mnu_Help_Click() {
    ShowHelpTopic(309);
}

void UserSpreadSheet::btnInfo_Click(int index) {
    static constexpr int topics[8] = {302, 252, 60, 637, 253, 254, 254, 494};
    if (SuppressEvents || index < 0 || index > 7)
        return;
    ShowHelpTopic(topics[index]);
}

// ---- imported results ----

void UserSpreadSheet::cmd_Browse_Click() {
    if (SuppressEvents)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Locate the Desired Analysis File");
    request.filter = QStringLiteral("Velmoran Files (*.vlm)|*.vlm");
    request.filterIndex = 1;
    request.fileName = txt_AnalysisFile->text().trimmed();
    request.mustExist = true;
    session_.ErrorFlag = false;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->isEmpty())
        return;
    PreviousAnalysisFile = txt_AnalysisFile->text();
    txt_AnalysisFile->setText(*chosen);
    if (ImportAnalysisResults()) {
        chk_UseImported->setEnabled(true);
        chk_ClearImported->setEnabled(true);
    }
    session_.ErrorFlag = false;
}

bool UserSpreadSheet::ImportAnalysisResults() {
    const QString path = txt_AnalysisFile->text().trimmed();
    if (path.isEmpty())
        return false;
    const auto refuse = [this](const QString& text, const QString& title) {
        if (!text.isEmpty())
            MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
        txt_AnalysisFile->setText(PreviousAnalysisFile);
        return false;
    };
    const QFileInfo info(path);
    if (info.suffix().toLower() != QStringLiteral("vlm"))
        return refuse(QStringLiteral("The file must be an Velmoran analysis file."),
                      QStringLiteral("Invalid File"));
    if (!info.isFile())
        return refuse(QStringLiteral("The specified file could not be located."),
                      QStringLiteral("File Not Found"));
    // The reader tells why it refuses a file and leaves the open analysis as
    // it was; the summary is taken only when it is whole.
    const bool errorBefore = session_.ErrorFlag;
    const AnalysisSummaryRecord summaryBefore = analysis_.AnalysisSummary;
    const float versionBefore = session_.SummaryFileVersion;
    session_.ErrorFlag = false;
    session_.SummaryOnlyMode = true;
    ReadAnalysisFile(analysis_, session_, settings_, path);
    session_.SummaryOnlyMode = false;
    const bool failed = session_.ErrorFlag;
    session_.ErrorFlag = errorBefore;
    if (failed)
        return refuse(QString(), QString());
    // Texts shown under other separators would read here as other numbers
    // ("1,25" as 125): such a summary is not taken at all.
    if (!SummaryNumbersReadHere(analysis_.AnalysisSummary)) {
        analysis_.AnalysisSummary = summaryBefore;
        session_.SummaryFileVersion = versionBefore;
        return refuse(QStringLiteral("The analysis results in ") + QDir::toNativeSeparators(path) +
                          QStringLiteral(" were saved with other number settings (decimal and "
                                         "thousands separators) than this computer uses.  "
                                         "They have not been imported."),
                      QStringLiteral("Invalid File"));
    }
    const std::array<QString, 16> items = SummaryImportTexts(analysis_.AnalysisSummary);
    for (int i = 0; i < 16; ++i)
        pnl_Import[kImportPanels[i]]->setText(items[i]);
    pnl_Import[8]->setText(path);
    pnl_Import[10]->setText(QString::number(session_.SummaryFileVersion, 'g', 7));
    return true;
}

void UserSpreadSheet::ApplyImportedResults() {
    FlagScope quiet(SuppressEvents);
    session_.UserEdited = false;
    const bool loadingBefore = Loading;
    Loading = true;
    const QString name = pnl_Import[13]->text().trimmed();
    setWindowTitle(name.isEmpty() ? kCaption : name + QStringLiteral(" Uncertainty Worksheet"));
    ui().setHourglass(true);
    const QString area = pnl_Import[11]->text();
    const QString nominalUnits = pnl_Import[5]->text().trimmed();
    const QString offsetUnits = pnl_Import[16]->text().trimmed();
    // The worksheet's own area and units come back when the import is no
    // longer used.
    if (!ownUnits_)
        ownUnits_ = OwnUnits{d.MeasurementArea, d.NominalUnits, d.OffsetUnits, d.UnitFactor,
                             d.UnitsDecimalShift};
    {
        UnitsFillScope scope;
        FillMeasurementAreaList(session_, settings_, ListHolder(MeasAreaBox));
        QString a = area;
        SelectComboText(session_, MeasAreaBox, a);
        AreaListPosition = MeasAreaBox->currentIndex();
        ParameterNameBox->setText(pnl_Import[13]->text());
        ReferenceNameBox[0]->setText(QStringLiteral("Nominal Value"));
        ReferenceValueBox[0]->setText(WithUnits(pnl_Import[0]->text(), nominalUnits));
        ReferenceNameBox[3]->setText(QStringLiteral("Estimated Value"));
        ReferenceValueBox[3]->setText(WithUnits(pnl_Import[1]->text(), nominalUnits));
        pnl_ReferenceName[3]->setText(QStringLiteral("Estimated Value"));
        QString units = nominalUnits;
        a = area;
        FillUnitsCombo(settings_, ListHolder(NominalUnitsBox), a, units);
        NominalUnitsListPosition = NominalUnitsBox->currentIndex();
        units = offsetUnits;
        a = area;
        FillUnitsCombo(settings_, ListHolder(OffsetUnitsBox), a, units);
        OffsetUnitsListPosition = OffsetUnitsBox->currentIndex();
    }
    d.MeasurementArea = area;
    d.NominalUnits = nominalUnits;
    d.OffsetUnits = offsetUnits;
    int nominalIndex = NominalUnitsBox->currentIndex();
    int offsetIndex = OffsetUnitsBox->currentIndex();
    const bool errorBefore = session_.ErrorFlag;
    CheckRelativeUnits(session_, settings_, NominalUnitsBox->currentText(),
                       OffsetUnitsBox->currentText(), nominalIndex, offsetIndex,
                       ControlNumber(ReferenceValueBox[0]->text()), area, d.UnitFactor);
    session_.ErrorFlag = errorBefore;
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    ComputeUnitsDecimalShift();
    showImportedResult();
    showImportControls(true);
    // The longer reference caption gets its room at once.
    if (QLayout* l = Frame3D2->layout())
        l->activate();
    Loading = loadingBefore;
    ui().setHourglass(false);
}

void UserSpreadSheet::showImportedResult() {
    StandardUncertainty = ControlNumber(pnl_Import[4]->text());
    const QString dof = pnl_Import[2]->text().trimmed();
    DegreesOfFreedom = dof == kInfinitySign ? 0.0 : ControlNumber(dof);
    DegreesFreedomBox->setText(dof.isEmpty() ? QString() : QStringLiteral("  ") + dof);
    pnl_Type->setText(pnl_Import[17]->text());
    UncertaintyBox->setText(QStringLiteral("  ") + pnl_Import[4]->text() + QLatin1Char(' ') +
                            pnl_Import[16]->text().trimmed());
}

void UserSpreadSheet::showImportControls(bool imported) {
    // The imported result brings its own units and references.
    OffsetUnitsBox->setEnabled(!imported);
    NominalUnitsBox->setEnabled(!imported);
    MeasAreaBox->setEnabled(!imported);
    for (int k : {1, 2}) {
        ReferenceNameBox[k]->setVisible(!imported);
        ReferenceValueBox[k]->setVisible(!imported);
    }
}

void UserSpreadSheet::restoreOwnUnits() {
    if (!ownUnits_)
        return;
    d.MeasurementArea = ownUnits_->area;
    d.NominalUnits = ownUnits_->nominalUnits;
    d.OffsetUnits = ownUnits_->offsetUnits;
    d.UnitFactor = ownUnits_->unitFactor;
    d.UnitsDecimalShift = ownUnits_->decimalShift;
    ownUnits_.reset();
}

void UserSpreadSheet::chk_UseImported_Click(bool checked) {
    if (SuppressEvents)
        return;
    d.UseImported = checked && ControlNumber(pnl_Import[4]->text()) > 0.0;
    if (checked && !d.UseImported) {
        FlagScope quiet(SuppressEvents);
        chk_UseImported->setChecked(false);
    }
    if (d.UseImported) {
        ApplyImportedResults();
        return;
    }
    restoreOwnUnits();
    showImportControls(false);
    ShowErrorSource();
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::chk_ClearImported_Click() {
    const bool wasUsed = d.UseImported;
    {
        FlagScope quiet(SuppressEvents);
        txt_AnalysisFile->clear();
        pnl_Import[8]->clear();
        pnl_Import[10]->clear();
        analysis_.AnalysisSummary = AnalysisSummaryRecord{};
        for (int k : kImportPanels)
            pnl_Import[k]->clear();
        chk_UseImported->setChecked(false);
        chk_ClearImported->setChecked(false);
        chk_UseImported->setEnabled(false);
        chk_ClearImported->setEnabled(false);
        d.UseImported = false;
    }
    restoreOwnUnits();
    showImportControls(false);
    // The worksheet's own results come back in place of the imported ones.
    if (wasUsed) {
        ShowErrorSource();
        ComputeErrorLimit();
        ComputeStandardUncertainty();
    }
}

// ---- the Type B degrees-of-freedom calculator ----

void UserSpreadSheet::cmd_DegFreedom_Click() {
    if (SuppressEvents)
        return;
    const double n = d.TypeBSampleSize;
    session_.DofCalcEquivalentSampleSize = n > 1.0 && n < kInfiniteDegreesOfFreedom ? n : 0.0;
    session_.DofCalcLimitText = ErrorLimitBox->text();
    session_.DofCalcUnits.clear();
    session_.DofCalcConfidence = ControlNumber(ConfidenceLevelBox->text());
    session_.DofCalcConfidenceFormat = FormatLike(ConfidenceLevelBox->text());
    const DofCalcSettings& s = d.SourceDofCalcSettings;
    session_.DofCalcSampleSize = std::round(s.SampleSize);
    session_.DofCalcDeltaConfidence = s.DeltaConfidence;
    session_.DofCalcDeltaLimits = s.DeltaLimits;
    session_.DofCalcMethod = s.Method;
    session_.DofCalcCountTotal = s.CountTotal;
    session_.DofCalcCountWithin = s.CountWithin;
    QString dofFormat = FormatLike(txt_DegFreedom->text());
    if (dofFormat.isEmpty() || txt_DegFreedom->text().trimmed() == kInfinitySign)
        dofFormat = QStringLiteral("#,##0");
    session_.ErrorFlag = false;
    const QString screen = session_.CurrentScreen;
    session_.CurrentScreen = Screen::UserSpreadsheetCalculator;
    ShowSampleSizeCalculator({analysis_, session_, settings_});
    session_.CurrentScreen = screen;
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return;
    }
    session_.UserEdited = true;
    ConfidenceLevelBox->setText(
        session_.DofCalcConfidence != 0.0
            ? formatNumber(session_.DofCalcConfidence, session_.DofCalcConfidenceFormat)
            : QString());
    session_.UserEdited = false;
    const double e = session_.DofCalcEquivalentSampleSize;
    d.TypeBSampleSize = e;
    {
        FlagScope quiet(SuppressEvents);
        if (!(e > 1.0 && e < kInfiniteDegreesOfFreedom)) {
            txt_DegFreedom->setText(kInfinitySign);
        } else {
            txt_DegFreedom->setText(formatNumber(e - 1.0, dofFormat));
            d.TypeBSampleSizeFormat = dofFormat;
        }
    }
    d.DofCalcResult = roundedToInteger(e);
    d.SourceDofCalcSettings = {session_.DofCalcDeltaConfidence, session_.DofCalcDeltaLimits,
                               session_.DofCalcSampleSize,      session_.DofCalcMethod,
                               session_.DofCalcCountTotal,      session_.DofCalcCountWithin};
    session_.DofCalcDeltaConfidence = 0.0;
    session_.DofCalcDeltaLimits = 0.0;
    fillDistributionList();
    ComputeStandardUncertainty();
}

// ---- parameter picks ----

void UserSpreadSheet::mnu_Database_Click() {
    session_.CallerScreen = session_.CurrentScreen;
    session_.ListItemRequest = true;
    ShowInstrumentDataBase(analysis_, session_, settings_, this,
                           [this](const InstrumentBrowserResult& r) {
                               if (!r.rowExported)
                                   cmd_Form_Click();
                           });
}

// A parameter as a pick hands it over: the texts of its fields.
struct PickedParameter {
    QString variableName;  // empty: the source keeps its own
    QString parameterName, area, nominalUnits, offsetUnits;
    QString nominal, lowerRange, upperRange, fullScale;
    std::array<QString, 3> referenceNames;
    bool standard = false;
    QString stdDeviation, sampleSize, sampleConfidence, tStatistic;  // standard path
    QString fixed, pctReading, pctRange, pctScale, inTolerance;      // limits path
};

void UserSpreadSheet::cmd_Form_Click() {
    const SelectedItemCells& item = session_.SelectedItemRow;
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
    session_.CallerScreen = session_.CurrentScreen;
    PickedParameter p;
    p.parameterName = joinedName({item[4], item[5], item[6]});
    p.area = item[7];
    p.nominalUnits = item[9];
    p.offsetUnits = item[13];
    p.nominal = item[8];
    p.lowerRange = item[10];
    p.upperRange = item[11];
    p.fullScale = item[12];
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
    session_.EquipmentListAccepted = false;
    ShowUserSystemList({analysis_, session_, settings_}, this);
    ui().processEvents();
    if (!session_.EquipmentListAccepted)
        return;
    const EquipmentRowCells& row = session_.SelectedEquipmentRow;
    for (int k = 0; k < 3; ++k) {
        if (!percentOptions[k][0]->isChecked()) {
            percentOptions[k][0]->setChecked(true);
            PercentOption_Click(k, 0);
        }
    }
    PickedParameter p;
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
    ExpandedUncertaintyEntered = false;
    takeParameter(p);
}

void UserSpreadSheet::takeParameter(const PickedParameter& p) {
    ui().setHourglass(true);
    if (!p.variableName.isEmpty())
        d.VariableName = p.variableName;
    d.ParameterName = p.parameterName;
    d.MeasurementArea = p.area;
    d.NominalUnits = p.nominalUnits;
    d.OffsetUnits = p.offsetUnits;
    d.ReferenceValues[0] = TextNumber(p.nominal);
    d.ReferenceFormats[0] = FormatNumberText(p.nominal);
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
        if (gridHasValues())
            keptGrid = !ConfirmSampleDataOverride();
        session_.ErrorFlag = false;
        d.ManualSampleResults = true;
        d.MeasurementOption = 0;
        d.UseMeanValue = false;
        d.StdDeviation = TextNumber(p.stdDeviation);
        d.StdDeviationFormat = FormatNumberText(p.stdDeviation);
        d.SampleConfidence = TextNumber(p.sampleConfidence);
        d.SampleConfidenceFormat = QStringLiteral("##0.00");
        d.SampleSize = roundedToInteger(TextNumber(p.sampleSize));
        if (d.SampleSize > 0)
            d.NoSampleData = true;
        d.TStatistic = TextNumber(p.tStatistic);
        d.TStatisticFormat = FormatNumberText(p.tStatistic);
        d.SampleExpandedUncertainty = d.TStatistic * d.StdDeviation;
    } else {
        d.FixedLimit = TextNumber(p.fixed);
        d.FixedLimitFormat = FormatNumberText(p.fixed);
        const QString* pct[3] = {&p.pctReading, &p.pctRange, &p.pctScale};
        for (int k = 0; k < 3; ++k) {
            d.PercentValues[k] = TextNumber(*pct[k]);
            d.PercentFormats[k] = FormatNumberText(*pct[k]);
            d.PercentUnits[k].clear();
        }
        d.ConfidenceLevel = TextNumber(p.inTolerance);
        d.ConfidenceLevelFormat = QStringLiteral("##0.00");
        d.CoverageFactorEntered = false;
    }
    QStringList cells;
    if (keptGrid)
        cells = sampleCells();
    else if (!gridHasValues()) {
        // No sample: the mean is the nominal value, and the sample-mean
        // reference shows it with the correction.
        d.SampleMean = d.ReferenceValues[0];
        d.ReferenceValues[3] = d.SampleMean + d.MeanCorrection;
        d.ReferenceFormats[3] = d.ReferenceFormats[0];
    }
    ShowErrorSource();
    if (keptGrid) {
        for (int r = 0; r < cells.size(); ++r)
            ss->setCellText(r + 1, 1, cells[r]);
        ComputeSampleStatistics();
    }
    ComputeErrorLimit();
    ComputeStandardUncertainty();
    ui().setHourglass(false);
}

// ---- statistics ----

void UserSpreadSheet::mnu_Stats_NormTest_Click() {
    const int m = LastFilledRow(ss, 1);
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
    in.sampleValues = d.SampleValues.mid(0, d.SampleSize);
    in.nominalUnits = d.NominalUnits;
    in.offsetUnits = d.OffsetUnits;
    in.sampleMean = d.SampleMean;
    in.stdDeviation = d.StdDeviation;
    in.unitFactor = d.UnitFactor;
    in.useMeanValue = d.UseMeanValue;
    in.nominalValue = NominalValue;
    in.measurementOption = d.MeasurementOption;
    in.cells = sampleCells();
    in.firstSelectedRow = ss->SelBlockRow();
    in.lastSelectedRow = ss->SelBlockRow2();
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    FillErrorSourceStatistics(session_.StatsView, in);
    const QString screen = session_.CurrentScreen;
    session_.CurrentScreen = Screen::UserErrorWorksheet;
    ShowViewStats({analysis_, session_, settings_}, this);
    session_.CurrentScreen = screen;
}

void UserSpreadSheet::mnu_Stats_SampleSize_Click() {
    StatsViewInputs& v = session_.StatsView;
    // The value held, not the box's rounded text, in the offset units.
    v.SampleSizeEvalInput1 =
        StdDeviationBox->text().trimmed().isEmpty()
            ? QString()
            : plainNumberText(d.StdDeviation * (d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor));
    v.SampleSizeEvalInput2 = NominalUnitsBox->currentText();
    v.SampleSizeEvalInput3 = OffsetUnitsBox->currentText();
    v.SampleSizeEvalInput4 = roundedToInteger(ControlNumber(SampleSizeBox->text()));
    v.StatsViewUnitFactor = d.UnitFactor;
    const QStringList frames{QStringLiteral("Frame1"),        QStringLiteral("Frame2"),
                             QStringLiteral("Frame3"),        QStringLiteral("frm_Limits"),
                             QStringLiteral("frm_SpecCombo"), QStringLiteral("frm_Uncertainty")};
    for (const QString& f : frames)
        if (auto* w = findChild<QWidget*>(f))
            w->setEnabled(false);
    ShowSampleSizeEvaluator({analysis_, session_, settings_}, this, kCaption);
    for (const QString& f : frames)
        if (auto* w = findChild<QWidget*>(f))
            w->setEnabled(true);
}

// ---- copying another error source ----

void UserSpreadSheet::setOpenerGrid(const ErrorSourceGridRow& grid) {
    openerGrid_ = grid;
    if (loaded_)
        FillErrorSourceList();
}

void UserSpreadSheet::FillErrorSourceList() {
    SpreadGrid* g = ss_ErrorSources;
    // A number in its stored format; the general form without one.
    const auto shown = [](double v, const QString& format) {
        return format.trimmed().isEmpty() ? plainNumberText(v) : formatNumber(v, format);
    };
    QList<std::array<QString, 6>> rows;
    int n = 0;
    if (moduleContext_) {
        // The opener's module parameter grid gives the count, whichever
        // module is listed.
        n = opener_ ? openerGrid_.rows : 0;
        const int m = cbo_SysModule->count() > 0 && cbo_SysModule->currentIndex() >= 0
                          ? cbo_SysModule->currentIndex() + 1
                          : session_.CurrentModule;
        for (int i = 1; i <= n; ++i) {
            if (m == session_.CurrentModule && i == SourceRow)
                continue;
            if (!analysis_.ModuleParameterName.contains(m, i))
                break;
            const QString name = analysis_.ModuleParameterName.at(m, i).trimmed();
            std::array<QString, 6> row;
            row[0] = QString::number(i);
            row[1] = analysis_.ModuleParameterDescription.at(m, i).trimmed();
            row[2] = name;
            if (!name.isEmpty()) {
                row[3] = analysis_.ModuleWorksheetMeasArea.at(m, i);
                row[4] = WithUnits(shown(analysis_.ModuleWorksheetSampleMean.at(m, i) +
                                             analysis_.ModuleWorksheetCorrection.at(m, i),
                                         analysis_.ModuleWorksheetSampleMeanFormat.at(m, i)),
                                   analysis_.ModuleParameterNominalUnits.at(m, i));
            }
            const double u = std::fabs(analysis_.ModuleParameterCoefficient.at(m, i)) *
                             analysis_.ModuleParameterStdUncertainty.at(m, i) *
                             analysis_.ModuleWorksheetUnitFactor.at(m, i);
            if (u != 0.0)
                row[5] = WithUnits(shown(u, analysis_.ModuleParameterStdUncertaintyFormat.at(m, i)),
                                   analysis_.ModuleWorksheetOffsetUnits.at(m, i));
            rows.append(row);
        }
    } else {
        n = analysis_.RootVariableCount;
        for (int i = 1; i <= n; ++i) {
            if (i == SourceRow)
                continue;
            std::array<QString, 6> row;
            row[0] = QString::number(i);
            row[1] = analysis_.RootVariableDescriptions.value(i).trimmed();
            row[2] = analysis_.RootVariableNames.value(i).trimmed();
            row[3] = analysis_.RootMeasurementArea.value(i);
            row[4] = WithUnits(
                shown(analysis_.RootMeanValue.value(i) + analysis_.RootCorrectionFactor.value(i),
                      analysis_.RootMeanValueFormat.value(i)),
                analysis_.RootNominalUnits.value(i));
            const double u = analysis_.RootStdUncertainty.value(i);
            if (u != 0.0)
                row[5] = WithUnits(shown(u * analysis_.RootOffsetUnitFactor.value(i),
                                         analysis_.RootStdUncertaintyFormat.value(i)),
                                   analysis_.RootOffsetUnits.value(i));
            rows.append(row);
        }
    }
    cmd_ImportError->setEnabled(n > 1);
    // The highlight goes with the rows it was on.
    if (SelectedListRow > 0)
        ss_ErrorSources_Click(0);
    SelectedListRow = 0;
    if (g->MaxRows() < rows.size())
        g->setMaxRows(static_cast<int>(rows.size()));
    g->ClearRange(1, 1, g->MaxCols(), g->MaxRows(), true);
    for (int k = 0; k < rows.size(); ++k)
        for (int c = 0; c < 6; ++c)
            g->setCellText(k + 1, c + 1, rows[k][static_cast<std::size_t>(c)]);
}

void UserSpreadSheet::cmd_ImportError_Click() {
    const int row = ss_ErrorSources->ActiveRow();
    const int index =
        row > 0 ? static_cast<int>(ControlNumber(ss_ErrorSources->cellText(row, 1))) : 0;
    if (index <= 0)
        return;
    const int module = moduleContext_
                           ? (cbo_SysModule->currentIndex() >= 0 ? cbo_SysModule->currentIndex() + 1
                                                                 : session_.CurrentModule)
                           : 0;
    std::optional<ErrorSourceData> other =
        moduleContext_ ? LoadModuleErrorSource(analysis_, session_, module, index)
                       : LoadUserErrorSource(analysis_, session_, index);
    if (!other)
        return;
    // The copy takes the other source's worksheet values; this source keeps
    // its description, its variable name, its notes and what it had at load.
    ErrorSourceData copy = *other;
    const QString description = d.ParameterName;
    copy.VariableName = d.VariableName;
    copy.ParameterName = description.trimmed().isEmpty() ? d.VariableName : description;
    copy.ParameterNameAtLoad = d.ParameterNameAtLoad;
    copy.NotesAtLoad = d.NotesAtLoad;
    copy.Included = d.Included;
    d = copy;
    ss->ClearRange(1, 1, 1, ss->MaxRows(), true);
    showImportedSummary();
    ShowErrorSource();
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}
