// The error-source worksheet: loading, showing the source, the computations
// and closing.
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/FlagScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/NotesText.h"
#include "data/ui/UnitsSelection.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"
#include "worksheets/errorsource/CopySourcePanel.h"
#include "worksheets/errorsource/ImportedResultsPanel.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/TypeBEntry.h"
#include "worksheets/errorsource/TypeBLimitsPanel.h"

namespace {

// Runs one modal editing session for an error source. OpenErrorSourceWorksheet prepares the
// session state, and the constructor then builds the panels, wires their signals and loads a
// working copy into editing_.d. After that, each input change travels from a panel's signal to the
// error limit, then to the standard uncertainty, and on to the header labels. The limit has to
// come first because the uncertainty is computed from it. An imported result in use is laid over
// the source's own one, and a close or reject goes through mnu_Exit_Click until closing_ is set.
const QString kCaption = QStringLiteral("Error Source Uncertainty Worksheet");
}  // namespace

// The session fields must be written before the worksheet is constructed, because partsOf passes
// references to them and the constructor already loads from them. For a root variable the tables
// are made large enough first; otherwise the flags are cleared and the module slot and row are
// set.
void OpenErrorSourceWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              const ErrorSourceOpening& o) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    session.CallerScreen = session.CurrentScreen;
    if (o.screen == Screen::UserErrorWorksheet) {
        analysis.root.CurrentRootVariable = o.rootVariable;
        // The tables are indexed by row, so they need more than `need` entries. With lastFilledRow
        // 5 and rootVariable 8, need is 8: a table of 8 entries ends at index 7 and is resized,
        // while one of 9 is left as it is.
        const int need = std::max(o.lastFilledRow, o.rootVariable);
        if (analysis.root.RootStdUncertainty.size() <= need ||
            analysis.root.RootVariableNames.size() <= need)
            ResizeErrorSourceTables(analysis, session, need);
        // An empty name keeps the one already in the table, and the range check keeps a row
        // outside the table from being written.
        if (!o.variableName.isEmpty() && o.rootVariable >= 0 &&
            o.rootVariable < analysis.root.RootVariableNames.size())
            analysis.root.RootVariableNames[o.rootVariable] = o.variableName;
    } else {
        session.ErrorFlag = false;
        session.UserSpreadsheetExit = false;
        session.CurrentModule = o.module;
        session.CurrentModuleRow = static_cast<qint16>(o.moduleRow);
    }
    // Form_Load tells the root-variable context from the module context by this value, so it is
    // set before the construction. The previous screen is already kept in CallerScreen.
    session.CurrentScreen = o.screen;
    ui().setHourglass(true);
    UserSpreadSheet worksheet(UserSpreadSheet::partsOf(groups), services, o.receiver,
                              o.receiver ? o.receiver->window() : nullptr);
    // The receivers and the grid are set before exec(), as OK and Cancel can only come from the
    // running dialog.
    worksheet.setReceivers(o.onResult, o.onCancelled);
    worksheet.setOpenerGrid(o.grid);
    ui().setHourglass(false);
    // Form_Load has already told the user that the source was not found, so only the screen is put
    // back here.
    if (!worksheet.loaded()) {
        session.CurrentScreen = session.CallerScreen;
        return;
    }
    worksheet.exec();
}

// d, Loading and SuppressEvents are references into editing_, which must therefore stay declared
// before them in the class. The layout creates the panels that connectPanels dereferences, and
// Form_Load comes last because it fills those panels and relies on the connections.
UserSpreadSheet::UserSpreadSheet(const ErrorSourceWorksheetParts& parts, const Services& services,
                                 QWidget* opener, QWidget* parent)
    : QDialog(parent),
      p_(parts),
      services_(services),
      d(editing_.d),
      Loading(editing_.Loading),
      SuppressEvents(editing_.SuppressEvents),
      opener_(opener) {
    setHelpPage(this, 309);
    setModal(true);
    buildLayout();
    connectPanels();
    connect(tab_Controls, &QTabWidget::currentChanged, this, [this] { tab_Controls_Change(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Popups and other windows leave the grid's state alone.
        if (!now || now->window() != this)
            return;
        ss_FocusChanged(typeA_->holdsGrid(now));
    });
    Form_Load();
}

// Bundles references, not copies: the groups must outlive the worksheet, and what it writes
// through the parts lands in the session or analysis at once. The module slot and row are const
// references, so they are read but not changed through the parts.
ErrorSourceWorksheetParts UserSpreadSheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.root = a.root,
            .system = a.system,
            .notes = a.notes,
            .summary = s.AnalysisSummary,
            .tables = errorSourceTablesOf(s),
            .flags = {.errorFlag = s.ErrorFlag, .userEdited = s.UserEdited},
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .currentModule = s.CurrentModule,
            .currentModuleRow = s.CurrentModuleRow,
            .summaryFileVersion = s.SummaryFileVersion,
            .marks = {.analysisChanged = s.AnalysisChanged,
                      .userSpreadsheetExit = s.UserSpreadsheetExit,
                      .userSpreadsheetLoaded = s.UserSpreadsheetLoaded,
                      .userSpreadsheetMode = s.UserSpreadsheetMode,
                      .userWorksheetRowsChanged = s.UserWorksheetRowsChanged,
                      .userFormsOpen = s.UserFormsOpen},
            .handOffs = {.listItemRequest = s.ListItemRequest,
                         .selectedItemRow = s.SelectedItemRow,
                         .reportKind = s.ReportKind,
                         .reportTable = s.ReportTable,
                         .limitDistribution = s.TemplateParameter.LimitDistribution},
            .largeFonts = s.LargeFontsFlag,
            .screenScaleX = s.ScreenScaleX,
            .unitsDatabasePath = groups.settings.UnitsDatabasePath,
            .memory = s.ErrorSourceMemory};
}

UserSpreadSheet::~UserSpreadSheet() {
    // Focus moves while the children go: the grid's handler is not run then.
    disconnect(qApp, nullptr, this, nullptr);
}

void UserSpreadSheet::connectPanels() {
    const auto info = [this](int index) { btnInfo_Click(index); };
    connect(references_, &ReferenceValuesPanel::infoRequested, this, info);
    connect(typeA_, &SampleAnalysisPanel::infoRequested, this, info);
    connect(typeB_, &TypeBLimitsPanel::infoRequested, this, info);
    connect(copy_, &CopySourcePanel::infoRequested, this, info);
    connect(import_, &ImportedResultsPanel::infoRequested, this, info);

    // Two kinds of follow-up: a limit input needs the limit and the uncertainty computed again,
    // while other uncertainty inputs leave the limit as it is.
    const auto limits = [this] { limitInputsChanged(); };
    const auto uncertainty = [this] { ComputeStandardUncertainty(); };
    connect(references_, &ReferenceValuesPanel::limitInputsChanged, this, limits);
    connect(typeA_, &SampleAnalysisPanel::limitInputsChanged, this, limits);
    connect(typeA_, &SampleAnalysisPanel::uncertaintyInputsChanged, this, uncertainty);
    connect(typeB_, &TypeBLimitsPanel::uncertaintyInputsChanged, this, uncertainty);
    connect(references_, &ReferenceValuesPanel::nominalValueTyped, this,
            [this] { typeA_->showNominalAsMean(); });
    connect(references_, &ReferenceValuesPanel::sampleInputsChanged, this,
            [this] { typeA_->ComputeSampleStatistics(); });
    // The units' follow-ups: from the sample when the grid holds one.
    connect(references_, &ReferenceValuesPanel::relativeUnitsChanged, this, [this] {
        // The limit is renewed before the branch, because ComputeStandardUncertainty takes it from
        // typeB_ as last computed.
        typeB_->ComputeErrorLimit();
        if (typeA_->gridHasValues())
            typeA_->ComputeSampleStatistics();
        else
            ComputeStandardUncertainty();
    });
    connect(references_, &ReferenceValuesPanel::nominalUnitsChanged, this, [this] {
        typeB_->ComputeErrorLimit();
        if (typeA_->gridHasValues()) {
            typeA_->ComputeSampleStatistics();
            return;
        }
        // Without sample values there are no statistics to compute again, so the stored values are
        // only shown again in the new units before the uncertainty follows.
        typeA_->reshowValues(d.NominalUnits, d.OffsetUnits);
        references_->reshowValues(d.NominalUnits);
        ComputeStandardUncertainty();
    });
    connect(references_, &ReferenceValuesPanel::offsetUnitsChanged, this, [this] {
        typeB_->ComputeErrorLimit();
        typeB_->setLimitUnits(d.OffsetUnits);
        if (typeA_->gridHasValues()) {
            typeA_->ComputeSampleStatistics();
            return;
        }
        ComputeStandardUncertainty();
        typeA_->reshowOffsetUnits(d.OffsetUnits);
    });
    connect(copy_, &CopySourcePanel::copyRequested, this,
            [this](int module, int index) { copyErrorSource(module, index); });
    connect(import_, &ImportedResultsPanel::useImportedChanged, this, [this] {
        if (d.UseImported) {
            ApplyImportedResults();
            return;
        }
        // The own units come back before showOwnResults, which reads references_->offsetUnits()
        // for the limit's units and the uncertainty captions.
        references_->restoreOwnUnits();
        references_->useImportedUnits(false);
        showOwnResults();
    });
    // When the cleared import was not in use, the results shown are already the source's own, so
    // only the units are restored.
    connect(import_, &ImportedResultsPanel::importCleared, this, [this](bool wasUsed) {
        references_->restoreOwnUnits();
        references_->useImportedUnits(false);
        // The worksheet's own results come back in place of the imported ones.
        if (wasUsed)
            showOwnResults();
    });
    // This also runs when ShowErrorSource fills the box. A source with a blank parameter name
    // thereby takes over the trimmed variable name in the working copy, not just on screen.
    connect(ParameterNameBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { d.ParameterName = text; });
    ParameterNameBox->installEventFilter(this);
    connect(spn_ResolutionDown, &QToolButton::clicked, this,
            [this] { spn_Resolution_Click(false); });
    connect(spn_ResolutionUp, &QToolButton::clicked, this, [this] { spn_Resolution_Click(true); });
}

// Loads the source, shows it, picks the tab, computes, and takes the snapshot last. When no source
// is found it returns early with loaded_ still false, which the opener checks before running the
// dialog.
void UserSpreadSheet::Form_Load() {
    if (p_.largeFonts)
        ArrangeControls();
    for (int i : {6, 7, 8})
        mnu_Edit[i]->setVisible(false);
    BuildToolbar();
    // Marks the filling of the controls as loading, during which spn_Resolution_Click, for one,
    // does nothing. ShowErrorSource resets it at its end; the early return has to do so itself.
    Loading = true;
    moduleContext_ = p_.currentScreen != Screen::UserErrorWorksheet;
    std::optional<ErrorSourceData> loaded;
    if (moduleContext_) {
        QStringList modules;
        // Modules count from 1, and the second bound stops at 13 whatever ModuleCount says: a
        // count of 20 still lists modules 1 to 13.
        for (int m = 1; m <= p_.system.ModuleCount && m < 14; ++m)
            modules << p_.system.SystemModuleTable.ModuleName[m];
        copy_->showModules(modules);
        SourceModule = p_.currentModule;
        SourceRow = p_.currentModuleRow;
        loaded = LoadModuleErrorSource(p_.system, p_.notes, p_.tables, p_.memory, SourceModule,
                                       SourceRow);
        p_.marks.userSpreadsheetLoaded = true;
        copy_->selectCurrentModule();
    } else {
        SourceRow = p_.root.CurrentRootVariable;
        copy_->hideModules();
        loaded = LoadUserErrorSource(p_.root, p_.notes, p_.tables.userDofCalcResult, SourceRow);
        p_.marks.userFormsOpen[1] = -1;
    }
    copy_->setSource(moduleContext_, SourceRow);
    if (!loaded) {
        MsgBox(QStringLiteral("The error source could not be found in the analysis."),
               MsgButtons::OK, MsgIcon::Exclamation, kCaption);
        Loading = false;
        return;
    }
    // d refers to editing_.d, so this assignment fills the working copy in place and the
    // references to it stay valid.
    d = *loaded;
    import_->showSummary();
    references_->showOwnReferences(!d.UseImported);
    copy_->FillErrorSourceList();
    ShowErrorSource();
    // pnl_Type holds the type that ShowErrorSource has just had computed, so this choice must
    // follow it. An import in use goes first; a type other than B, or the empty text of an
    // uncomputed result, opens the first tab.
    if (d.UseImported)
        tab_Controls->setCurrentIndex(3);
    else if (pnl_Type->text() == QStringLiteral("B"))
        tab_Controls->setCurrentIndex(1);
    else
        tab_Controls->setCurrentIndex(0);
    typeB_->ComputeErrorLimit();
    ComputeStandardUncertainty();
    // Cleared after the boxes are filled and the results computed, so that loading does not count
    // as an edit by the user.
    p_.flags.userEdited = false;
    // A source that uses imported results shows them, as its OK stores them.
    if (d.UseImported && import_->importedUncertainty() > 0.0)
        ApplyImportedResults();
    loaded_ = true;
    // Called directly because setCurrentIndex emits no currentChanged when the index stays the
    // same, as it can for the first tab.
    tab_Controls_Change();
    // The design width, scaled as the controls were on large-font displays.
    const double scaleX = p_.largeFonts ? std::min(p_.screenScaleX, 1.2) : 1.0;
    // The scale is held between 1.0 and 1.2. On a large-font display a screenScaleX of 1.5 gives a
    // width of 1200 and one of 0.8 gives 1000; other displays get 1000.
    resize(static_cast<int>(1000 * std::max(scaleX, 1.0)), height());
    StackPanels();
    // DetectWorksheetChanges compares with these values, so they are taken once loading has
    // finished altering the boxes and the working copy.
    LoadSnapshot = currentValues();
}

// Refills the panels from d, both at load and when own results replace imported ones. The
// uncertainty computed midway is provisional: both callers compute the limit and the uncertainty
// again afterwards.
void UserSpreadSheet::ShowErrorSource() {
    Loading = true;
    const QString name = d.VariableName.trimmed();
    showCaption();
    showNotesCaption();

    ui().setHourglass(true);
    ParameterNameBox->setText(d.ParameterName.trimmed().isEmpty() ? name
                                                                  : d.ParameterName.trimmed());
    references_->showSource();
    typeB_->showSource();
    ComputeStandardUncertainty();
    typeA_->showSource();
    typeB_->setLimitUnits(references_->offsetUnits());
    Loading = false;
    ui().setHourglass(false);
}

void UserSpreadSheet::limitInputsChanged() {
    typeB_->ComputeErrorLimit();
    ComputeStandardUncertainty();
}

// The own results stay visible only while d.UseImported is off or the imported uncertainty is not
// positive; otherwise ComputeStandardUncertainty lays the imported result over them again.
void UserSpreadSheet::showOwnResults() {
    ShowErrorSource();
    limitInputsChanged();
}

double UserSpreadSheet::errorLimit() const {
    return typeB_->errorLimit();
}

// ---- computations ----

void UserSpreadSheet::ComputeStandardUncertainty() {
    // The own result is computed even while an import is used, and the import then replaces what
    // is shown. An imported uncertainty of zero leaves the own result standing.
    computeOwnStandardUncertainty();
    // While the import is used it is the source's result, whatever the own
    // entries give.
    if (d.UseImported && import_->importedUncertainty() > 0.0)
        showImportedResult();
}

// Gathers the Type A and Type B inputs from d and the panels, lets CombineUncertainty work on
// them, and writes the outcome to both the result fields and the labels.
void UserSpreadSheet::computeOwnStandardUncertainty() {
    UncertaintyInput in;
    in.coverageFactor = typeB_->coverageFactorForUncertainty();
    in.errorLimit = typeB_->errorLimit();
    in.stdDeviation = d.StdDeviation;
    in.sampleSize = d.SampleSize;
    in.useMeanValue = d.UseMeanValue;
    in.unitFactor = d.UnitFactor;
    in.typeBSampleSize = d.TypeBSampleSize;
    // The decimals come from the texts as shown, not from the numbers, since a double does not
    // keep how many places it was displayed with.
    in.limitDecimals = limitText_.of(typeB_->errorLimitText()).decimals;
    in.stdDeviationDecimals = stdDeviationText_.of(typeA_->stdDeviationText()).decimals;
    in.resultDecimals = d.ResultDecimals;
    const UncertaintyResult r = CombineUncertainty(in);
    const QString units = references_->offsetUnits();
    // Fields and labels are reset together, so the accessors do not go on returning an earlier
    // result once the inputs no longer give one.
    if (!r.computed) {
        StandardUncertainty = 0.0;
        DegreesOfFreedom = 0.0;
        uB_ = 0.0;
        UncertaintyBox->setText(kNotComputed);
        DegreesFreedomBox->clear();
        pnl_Type->clear();
        typeB_->showStandardUncertainty(QString());
        return;
    }
    StandardUncertainty = r.u;
    StandardUncertaintyFormat = r.uFormat;
    DegreesOfFreedom = r.degreesOfFreedom;
    uB_ = r.uB;
    // Form_Load reads this text back to choose the opening tab.
    pnl_Type->setText(r.type);
    // The captions are joined again only when a part of them changes.
    if (isFiniteDegreesOfFreedom(r.degreesOfFreedom))
        DegreesFreedomBox->setText(
            dofCaption_.of(shownDof_.of(r.degreesOfFreedom, QStringLiteral("#,##0")), QString()));
    else
        DegreesFreedomBox->setText(infiniteDofCaption_.of(r.u > 0.0 ? kInfinitySign : QString(),
                                                          QString()));
    // The Type B share has its own format and box, separate from the combined value in the header.
    typeB_->showStandardUncertainty(shownUBText_.of(shownUB_.of(r.uB, r.uBFormat), units));
    UncertaintyBox->setText(uncertaintyCaption_.of(shownU_.of(r.u, r.uFormat), units));
}

// Changes only the display precision. The current number of decimals is read back from the header
// text, so a step starts from what the user sees, even if no precision was chosen before.
void UserSpreadSheet::spn_Resolution_Click(bool up) {
    if (Loading)
        return;
    // The chosen precision is kept in the working copy, and later computations pass it on as
    // resultDecimals.
    d.ResultDecimalsSet = true;
    d.ResultDecimals =
        static_cast<qint16>(ResolutionAfterStep(ControlDecimalPlaces(UncertaintyBox->text()), up));
    // Formats the stored value, not the rounded text, so digits hidden by one step return with the
    // opposite one: 0.01234 shows as 0.012 with three decimals and as 0.0123 with four.
    UncertaintyBox->setText(QStringLiteral("  ") +
                            formatNumber(StandardUncertainty, DecimalFormat(d.ResultDecimals)) +
                            QLatin1Char(' ') + references_->offsetUnits());
}

// ---- closing ----

void UserSpreadSheet::closeEvent(QCloseEvent* event) {
    // With closing_ set the close is accepted directly; running the exit routine again here would
    // start a second Cancel.
    if (closing_) {
        event->accept();
        return;
    }
    // Ignored first, so the window stays open unless the exit routine itself closes it.
    event->ignore();
    mnu_Exit_Click(1);
}

// QDialog calls this for the Escape key, which therefore takes the same Cancel route as the
// window's close button.
void UserSpreadSheet::reject() {
    if (closing_)
        QDialog::reject();
    else
        mnu_Exit_Click(1);
}
