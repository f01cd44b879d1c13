/*
 * Runs the parameter template page for the subject or the measuring side, chosen by
 * session_.CurrentScreen. An identification and a tolerance panel work with the record
 * session_.TemplateParameter, and this frame connects their signals to each other and to the
 * procedure column. SetupParameterTemplate loads the side's stored record into the working one,
 * fills the panels, sets the distribution menu and takes the backups; SetupTemplateTitle refreshes
 * the page without that load. ScreenUpdating is handed to the panels and stays true while either
 * set-up fills them. RefreshProcedureSteps then recomputes the marks in the procedure column.
 */
#include "screens/template/ParameterTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/Reliability.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "data/UnitsDatabase.h"
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateChanges.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/ScreenSwitcher.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "screens/template/TemplateFields.h"
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

using namespace templatestyle;

namespace {

// A QPointer, so it falls back to null by itself when the page is destroyed, and instance() then
// returns null, as it does before a page is built.
QPointer<ParameterTemplate>& theTemplate() {
    static QPointer<ParameterTemplate> window;
    return window;
}

// The callers use the result unchecked, so the names they pass must match the object names given
// to the header labels.
QLabel* frameHeader(const QWidget* window, const char* name) {
    return window->findChild<QLabel*>(QString::fromLatin1(name));
}

}  // namespace

ParameterTemplate* ParameterTemplate::instance() {
    return theTemplate();
}

ParameterTemplate::ParameterTemplate(const MainScreenInfo& info, const MainScreenGroups& groups,
                                     const WorksheetServices& services, QWidget* parent)
    : MainScreenPage(info, parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      services_(services),
      Entries(groups.analysis, groups.session, ScreenUpdating) {
    setHelpPage(this, 158);
    theTemplate() = this;
    identification_ = new TemplateIdentificationPanel(groups, ScreenUpdating, Entries, this);
    // The tolerance units are fetched through a callback at the time they are needed, so this
    // panel reads what the identification panel shows then without knowing that panel.
    tolerance_ = new TemplateTolerancePanel(
        groups, services, ScreenUpdating, ShownSide, Entries,
        [this] { return identification_->toleranceUnitsText(); }, this);
    connectPanels();
    loadWindow();
    identification_->connectHandlers();
    tolerance_->connectHandlers();
    txt_GotFocus->installEventFilter(this);
    connect(cmd_LostFocus, &QPushButton::clicked, this, [this] { cmd_LostFocus_Click(); });
    for (int i = 1; i <= kDistributionItems; ++i)
        connect(mnu_DistributionItem[i], &QAction::triggered, this,
                [this, i] { mnu_Distribution_Click(i); });
    // The separator and the view command are numbered 10 and 11, and the view command shares the
    // click handler of the shape items under the number 11.
    QAction* separator = mnu_Distribution->addSeparator();
    separator->setObjectName(QStringLiteral("mnu_Distribution(10)"));
    mnu_ViewDistribution = mnu_Distribution->addAction(QStringLiteral("&View Distribution"));
    mnu_ViewDistribution->setObjectName(QStringLiteral("mnu_Distribution(11)"));
    connect(mnu_ViewDistribution, &QAction::triggered, this,
            [this] { mnu_Distribution_Click(11); });
}

// The panels tell what changed; the frame hands it to the other panel and
// to the procedure column.
void ParameterTemplate::connectPanels() {
    // Going back to the start of a box recomputes the tolerance values, except for the recall
    // interval box, which is told apart by its object name.
    Entries.onBackToStart([this](QLineEdit* box) {
        if (box->objectName() != QLatin1String("RecallIntervalBox"))
            tolerance_->recomputeValues();
    });
    TemplateIdentificationPanel* id = identification_;
    TemplateTolerancePanel* tol = tolerance_;
    connect(id, &TemplateIdentificationPanel::stepsChanged, this,
            &ParameterTemplate::RefreshProcedureSteps);
    connect(id, &TemplateIdentificationPanel::valuesChanged, tol,
            &TemplateTolerancePanel::recomputeValues);
    connect(id, &TemplateIdentificationPanel::limitsChanged, tol,
            &TemplateTolerancePanel::ComputeTemplateLimits);
    connect(id, &TemplateIdentificationPanel::unitCaptionsChanged, this,
            &ParameterTemplate::writeUnitCaptions);
    connect(id, &TemplateIdentificationPanel::toleranceUnitsChanged, tol,
            &TemplateTolerancePanel::showToleranceUnitsChange);
    connect(id, &TemplateIdentificationPanel::nominalUnitsChanged, tol,
            &TemplateTolerancePanel::showNominalUnitsChange);
    connect(id, &TemplateIdentificationPanel::pctInToleranceShown, tol,
            &TemplateTolerancePanel::showPctInTolerance);
    // Shown as the opening shows them.
    connect(id, &TemplateIdentificationPanel::specificationGivenBack, this, [this] {
        tolerance_->showUnits(DisplayedUnits(session_.TemplateParameter));
        tolerance_->showSpecification();
    });

    connect(tol, &TemplateTolerancePanel::stepsChanged, this,
            &ParameterTemplate::RefreshProcedureSteps);
    connect(tol, &TemplateTolerancePanel::specificationShowRequested, this,
            &ParameterTemplate::ShowTemplateSpecification);
    connect(tol, &TemplateTolerancePanel::unitCaptionsChanged, this,
            &ParameterTemplate::writeUnitCaptions);
    connect(tol, &TemplateTolerancePanel::toleranceUnitsCaptionChanged, id,
            &TemplateIdentificationPanel::setToleranceUnitsCaption);
    // After each rearrangement the tolerance units are locked if the nominal units are exactly
    // "ppm" and released otherwise; the comparison is case-sensitive. The distribution menu is
    // brought up to date afterwards.
    connect(tol, &TemplateTolerancePanel::arranged, this, [this] {
        identification_->lockToleranceUnits(session_.TemplateParameter.NominalUnits ==
                                            QLatin1String("ppm"));
        RefreshDistributionMenu();
    });
    // QuietPlotCheck is up only for the length of this rebuild, which a changed input starts
    // rather than a command of the user's.
    connect(tol, &TemplateTolerancePanel::plotInputChanged, this, [this] {
        QuietPlotCheck = true;
        BuildParameterPlot();
        QuietPlotCheck = false;
    });
    connect(tol, &TemplateTolerancePanel::pctInToleranceCommitted, this,
            &ParameterTemplate::takePctInTolerance);
    connect(tol, &TemplateTolerancePanel::equationsRequested, this,
            &ParameterTemplate::cmd_SpecCombo_Click);
}

// Caption changes from either panel end here. The units come from what the identification panel
// shows, whereas the set-up takes them from the working record.
void ParameterTemplate::writeUnitCaptions() {
    tolerance_->showUnits(identification_->shownUnits());
}

void ParameterTemplate::buildProcedurePanel(QWidget* host) {
    pnl_Procedure = new QFrame(host);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    // As wide as the longest step caption in the screen's font size.
    pnl_Procedure->setMinimumWidth(170);
    pnl_Procedure->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setBackground(pnl_Procedure, kProcedure);
    auto* l = new QVBoxLayout(pnl_Procedure);
    l->setContentsMargins(8, 4, 4, 4);
    l->setSpacing(2);
    pnl_Procedure_Hdr = new QLabel(QStringLiteral("Parameter Procedure"), pnl_Procedure);
    pnl_Procedure_Hdr->setObjectName(QStringLiteral("pnl_Procedure_Hdr"));
    pnl_Procedure_Hdr->setAlignment(Qt::AlignCenter);
    setTextColour(pnl_Procedure_Hdr, Qt::white);
    l->addWidget(pnl_Procedure_Hdr);
    l->addSpacing(4);
    // The position in this array is the step number used by pnl_Step_Click, StepStates and the
    // event filter, so reordering it means changing those too. The first two captions are the
    // subject side's; SetupParameterTemplate rewrites them for the side shown.
    const QString captions[kProcedureStepCount] = {
        twoLines("Identify the", "Subject Unit"),
        twoLines("Identify the", "Subject Parameter"),
        twoLines("Enter Specifications", "and Other Data"),
        twoLines("Define/Update the", "Reliability Model"),
        twoLines("Update the Bias Ref", "In-tol Probability"),
        twoLines("Update the", "Instrument Database"),
        QStringLiteral("Update Notes"),
        twoLines("Select Report", "Options"),
        twoLines("Print the Item and", "Parameter Info"),
    };
    for (int i = 0; i < kProcedureStepCount; ++i) {
        auto* step = new QFrame(pnl_Procedure);
        step->setObjectName(QStringLiteral("pnl_Step(%1)").arg(i));
        step->setMinimumHeight(40);
        step->setCursor(Qt::PointingHandCursor);
        auto* sl = new QHBoxLayout(step);
        sl->setContentsMargins(2, 2, 2, 2);
        auto* check = new QLabel(step);
        check->setObjectName(QStringLiteral("pnl_Step_Check(%1)").arg(i));
        check->setFixedSize(18, 18);
        check->setPixmap(stepMark(0));
        auto* label = new QLabel(step);
        label->setObjectName(QStringLiteral("pnl_StepLabel(%1)").arg(i));
        setCaption(label, captions[i]);
        setTextColour(label, Qt::white);
        sl->addWidget(check, 0, Qt::AlignVCenter);
        sl->addWidget(label, 1, Qt::AlignVCenter);
        // The frame, its mark and its caption all carry the step number and report to the event
        // filter, so a click on any of the three counts for the step.
        for (QWidget* w : {static_cast<QWidget*>(step), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(label)}) {
            w->setProperty("stepIndex", i);
            w->installEventFilter(this);
        }
        pnl_Step[i] = step;
        pnl_Step_Check[i] = check;
        pnl_StepLabel[i] = label;
        l->addWidget(step);
    }
    l->addStretch(1);
}

// Opens the page afresh for the side of the current screen. The working record must be loaded and
// given its defaults before the panels show it, and the backups follow once everything is in
// place.
void ParameterTemplate::SetupParameterTemplate() {
    session_.TemplateUpdateInProgress = false;
    session_.SuppressDataMessages = false;
    session_.ParameterSpecChanged = false;
    // The comparisons are strict: a scale of 1.5 gives 10 points, 1.4 and 1.2 give 8, and 1.0
    // gives 7.
    const int f = session_.ScreenScaleY > 1.4 ? 10 : (session_.ScreenScaleY > 1.0 ? 8 : 7);
    const ParameterSide side = session_.CurrentScreen == Screen::SUParameterTemplate
                                   ? ParameterSide::Subject
                                   : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    // For a screen that is neither template the method ends here, before ScreenUpdating is raised,
    // so the flag cannot be left up. The three session flags above are reset even then.
    if (!su && session_.CurrentScreen != Screen::MTEParameterTemplate)
        return;
    ShownSide = side;
    ScreenUpdating = true;

    SetScreenCaption(analysis_, session_, this,
                     su ? QStringLiteral("Subject Parameter Template")
                        : QStringLiteral("Measurement Parameter Template"));
    const ParameterRecord& store = analysis_.records.parameter(side);
    identification_->showHeaders(su);
    tolerance_->showHeader(su, store.BiasDataMode);
    mnu_GoTo5->setText(su ? QStringLiteral("&Measuring Parameter Template")
                          : QStringLiteral("Subject &Parameter Template"));
    // The subject side is 0 and the measuring side 1, the same numbering that
    // RefreshProcedureSteps uses for its comparison.
    session_.ActiveParameterIndex = su ? 0 : 1;
    LoadParameterOf(analysis_, session_, su);
    // Percent units, analysis category and bias data option are taken straight from the stored
    // record here and once more after PutTemplateParameter, so the stored values are the ones that
    // stand when the panels are filled.
    CopyPercentUnits(session_.TemplateParameter, store);
    session_.TemplateParameter.AnalysisCategory = store.AnalysisCategory;
    session_.DegFreedomOption = session_.ParameterDegFreedomOption[side];
    session_.TemplateParameter.BiasDataOption = store.BiasDataOption;
    tolerance_->showSpecOption(store.SpecOption);

    PutTemplateUnitID(session_);
    PutTemplateParameter(analysis_, session_);
    // The store's record is the parameter's record also where the copies leave a field out.
    CopyPercentUnits(session_.TemplateParameter, store);
    session_.TemplateParameter.AnalysisCategory = store.AnalysisCategory;
    session_.TemplateParameter.BiasDataOption = store.BiasDataOption;
    session_.UserEdited = false;

    identification_->fillUnitLists();
    session_.TemplateParameter.UnitDigitOffset =
        ComputeUnitsDigits(session_.TemplateParameter, analysis_.records.MeasurementArea);
    // A factor of 0 counts as not set and becomes the neutral 1 before the units and panels are
    // shown.
    if (session_.TemplateParameter.ToleranceUnitFactor == 0)
        session_.TemplateParameter.ToleranceUnitFactor = 1.0;
    tolerance_->showUnits(DisplayedUnits(session_.TemplateParameter));

    tolerance_->ArrangeTolerancePanels();
    ShowTemplateSpecification();

    identification_->showIntervalUnits();
    tolerance_->showSetupOptions();

    if (session_.TemplateFillInProgress) {
        ParameterRecord& t = session_.TemplateParameter;
        // The percentage is worked out from the model only if a model is named and none was
        // entered, so an entered figure is kept. The model yields a fraction: 0.95 goes into EOP
        // as it is and is shown as 95. A refusal is reported and sets ErrorFlag, but the set-up
        // carries on.
        if (!t.ReliabilityModel.isEmpty() && t.PctInTolerance == 0) {
            const Refusable<double> R = ReliabilityModelFunction(
                session_, t.ReliabilityA, t.ReliabilityB, t.ReliabilityC, t.CalInterval, 0.0);
            if (R.refusal) {
                ShowRefusal(*R.refusal);
                session_.ErrorFlag = true;
            }
            const double r = R.value;
            t.EOP = r;
            tolerance_->showPctInTolerance(formatNumber(r * 100, t.PctInToleranceFormat));
        }
        tolerance_->recomputeValues();
        session_.TemplateUpdateInProgress = false;
        session_.SuppressDataMessages = false;
    }

    // Distribution menu: which shapes the data allow.
    const ParameterRecord& t = session_.TemplateParameter;
    // Later calls override earlier ones for the same item, so the order of the blocks below is
    // their order of precedence.
    auto enable = [this](int i, bool on) { mnu_DistributionItem[i]->setEnabled(on); };
    const bool asymmetricSpec = !t.SymmetricSpecs && !t.BiasDataMode;
    enable(2, asymmetricSpec);
    for (int i = 4; i <= 8; ++i)
        enable(i, !asymmetricSpec);
    enable(9, true);
    // At exactly 100 the items 1, 2, 3 and 9 are off, while 4 to 8 keep the setting from above:
    // on, unless the specification is asymmetric.
    if (t.PctInTolerance == 100) {
        for (int i : {1, 2, 3, 9})
            enable(i, false);
    } else {
        enable(1, true);
        enable(2, true);
        enable(3, !t.TwoSided);
        for (int i = 4; i <= 8; ++i)
            enable(i, true);
        // In bias data mode the sample size decides. With 5 samples item 9 is on and 1 and 4 to 8
        // are off; with 0 samples it is the reverse. Item 2 is off in both cases, and item 3 still
        // depends on TwoSided alone.
        if (t.BiasDataMode) {
            const bool sample = t.SampleSize != 0;
            enable(1, !sample);
            for (int i = 4; i <= 8; ++i)
                enable(i, !sample);
            enable(9, sample);
            enable(2, false);
        }
    }
    // The shape comes from the stored record, and the check mark goes to the item whose name
    // equals it exactly.
    session_.TemplateParameter.Distribution = store.Distribution;
    for (int i = 1; i <= 9; ++i)
        mnu_DistributionItem[i]->setChecked(session_.TemplateParameter.Distribution ==
                                            DistributionItemNames()[i]);

    // Below a scale of 1.0 the headers keep the font they have; the step captions further down get
    // the computed size at any scale.
    if (session_.ScreenScaleY >= 1.0) {
        for (QLabel* h :
             {pnl_Procedure_Hdr, frameHeader(this, "pnl_Unit_Hdr"),
              frameHeader(this, "pnl_Parameter_Hdr"), frameHeader(this, "pnl_Tolerances_Hdr")}) {
            QFont font = h->font();
            font.setPointSize(f);
            font.setBold(true);
            h->setFont(font);
        }
    }
    for (QLabel* l : pnl_StepLabel) {
        QFont font = l->font();
        font.setBold(false);
        font.setPointSize(f);
        l->setFont(font);
    }
    setCaption(pnl_StepLabel[0],
               twoLines("Identify the", su ? "Subject Unit"
                                            : "Measuring Unit"));
    setCaption(pnl_StepLabel[1],
               twoLines("Identify the", su ? "Subject Parameter"
                                            : "Measuring Parameter"));
    // Runs after the fonts and captions are set and before the marks are refreshed, since it
    // decides from the loaded model coefficients whether step 4 can be used.
    EnableReliabilityStep();
    // The copies are taken after the load and the defaults above; taken earlier, they would miss
    // what those steps change in the session. Only then does ScreenUpdating drop and are the step
    // marks computed.
    SaveItemRecord(session_);
    CopyParameterBackup(analysis_, session_, side);
    KeptStores = KeepTemplateStores(analysis_, session_);
    ScreenUpdating = false;
    RefreshProcedureSteps();
}

// Refreshes the page while keeping the working record, so unlike SetupParameterTemplate it neither
// loads the stored parameter nor takes backups. It has no early return: any screen other than the
// measuring template gets the subject title.
void ParameterTemplate::SetupTemplateTitle() {
    SetScreenCaption(analysis_, session_, this,
                     session_.CurrentScreen == Screen::MTEParameterTemplate
                         ? QStringLiteral("Measuring Parameter Template")
                         : QStringLiteral("Subject Parameter Template"));
    session_.UserEdited = false;
    ScreenUpdating = true;
    tolerance_->ArrangeTolerancePanels();
    // Without a measurement area the digit offset keeps its earlier value.
    if (!analysis_.records.MeasurementArea.isEmpty())
        session_.TemplateParameter.UnitDigitOffset =
            ComputeUnitsDigits(session_.TemplateParameter, analysis_.records.MeasurementArea);
    if (session_.TemplateParameter.ToleranceUnitFactor == 0)
        session_.TemplateParameter.ToleranceUnitFactor = 1.0;
    ShowTemplateSpecification();
    identification_->showIntervalUnits();
    tolerance_->showTitleOptions();
    ParameterRecord& t = session_.TemplateParameter;
    // An entered combination gets its limits from the equation worksheet: load, store, then show
    // the offsets. Other specifications have their limits computed here, except in bias data mode,
    // which does neither.
    if (t.SpecOption == kEnteredCombination) {
        // After the equation worksheet itself the working set is current already.
        if (SkipOrdaneReload) {
            // The skip holds for a single call; clearing it makes the next refresh reload the
            // worksheet.
            SkipOrdaneReload = false;
        } else {
            LoadOrdaneWorksheet();
            StoreOrdaneWorksheet();
            tolerance_->ShowToleranceOffsets();
        }
    } else if (!t.BiasDataMode) {
        tolerance_->ComputeTemplateLimits();
    }
    ScreenUpdating = false;
    EnableReliabilityStep();
    RefreshProcedureSteps();
}

// Bold text takes more width, so the bold option brings in the shorter captions, for example "%
// In-Tol" for label 25. Captions and weight are set in both directions, so the method can be
// called again after the option is switched off.
void ParameterTemplate::SetShortCaptions() {
    const bool bold = settings_.BoldFontsOption != 0;
    const struct {
        int label;
        const char* longCaption;
        const char* shortCaption;
    } captions[] = {{2, "Control Number", "Control No."},
                    {5, "Model Number", "Model No."},
                    {6, "Serial Number", "Serial No."},
                    {7, "Class Code", "Class"},
                    {11, "Room", "Rm."},
                    {25, "% In-Tolerance", "% In-Tol"}};
    for (const auto& c : captions)
        templatefields::fieldLabelOf(this, c.label)
            ->setText(QString::fromLatin1(bold ? c.shortCaption : c.longCaption));
    // The open bracket in the prefixes limits the match to numbered controls such as
    // "pnl_Label(5)"; entry boxes and lists are matched by type instead.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            w->objectName().startsWith(QLatin1String("pnl_Label(")) ||
            w->objectName().startsWith(QLatin1String("pnl_RefLabel(")) ||
            w->objectName().startsWith(QLatin1String("pnl_OffsetUnits("))) {
            QFont font = w->font();
            font.setBold(bold);
            w->setFont(font);
        }
    }
}

void ParameterTemplate::ColorTemplateControls() {
    setBackground(this, kLightGrey);
    for (const char* name : {"pnl_Unit_Hdr", "pnl_Parameter_Hdr"}) {
        QLabel* h = frameHeader(this, name);
        setTextColour(h, kMaroon);
        setBackground(h, kLightGrey);
    }
    for (QLabel* l : findChildren<QLabel*>()) {
        if (!l->objectName().startsWith(QLatin1String("pnl_Label(")))
            continue;
        setTextColour(l, Qt::black);
        setBackground(l, kGrey210);
    }
    // Comes after the general label colours, so where the tolerance panel colours the same labels
    // its choice stands.
    tolerance_->colourControls();
    const QColor procedure = pnl_Procedure->palette().color(QPalette::Window);
    for (int i = 0; i < kProcedureStepCount; ++i) {
        setBackground(pnl_Step[i], procedure);
        setBackground(pnl_StepLabel[i], procedure);
    }
}

// Writes the working record into both panels and refreshes the notes caption. The side is read
// from CurrentScreen, not from ShownSide.
void ParameterTemplate::ShowTemplateSpecification() {
    const ParameterSide side = session_.CurrentScreen == Screen::SUParameterTemplate
                                   ? ParameterSide::Subject
                                   : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    const ParameterRecord& store = analysis_.records.parameter(side);
    ParameterRecord& t = session_.TemplateParameter;
    // Holds back only the signals this page itself emits. Its child controls still emit theirs, so
    // the click on cmd_FormControl below still reaches what is connected to that button.
    const QSignalBlocker block(this);
    identification_->showIdentification();
    tolerance_->showPctInTolerance(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    // The factor is taken from the stored record at every showing, even when the rest of the
    // working record was kept; a stored 0 becomes 1.
    t.ToleranceUnitFactor = store.ToleranceUnitFactor == 0 ? 1.0 : store.ToleranceUnitFactor;
    tolerance_->showSpecification();

    cmd_FormControl->click();

    const QString& notes =
        su ? analysis_.notes.SUToleranceNotes : analysis_.notes.MTEToleranceNotes;
    // The asterisks tell the user that notes exist. IsRichTextNotEmpty decides this rather than
    // the string's length, because rich text can hold markup without any words.
    mnu_Notes->setText(IsRichTextNotEmpty(notes) ? QStringLiteral("* &Notes *")
                                                 : QStringLiteral("&Notes"));
    tolerance_->EnableSpecOptionControls();
}

// Gathers what the step marks depend on, lets ComputeStepStates judge it and redraws the marks. It
// goes by ShownSide, the side the page was last set up for.
void ParameterTemplate::RefreshProcedureSteps() {
    StepContext c;
    c.templateChanged = TemplateDiffersFromTransfer(analysis_, session_, ShownSide == ParameterSide::Subject ? 0 : 1);
    c.itemDatabaseVisited = ItemDatabaseVisited;
    c.parameterDatabaseVisited = ParameterDatabaseVisited;
    c.notesVisited = NotesVisited;
    const bool su = ShownSide == ParameterSide::Subject;
    const QString& notes = su
                               ? analysis_.notes.SUToleranceNotes
                               : analysis_.notes.MTEToleranceNotes;
    c.notesEmpty = !IsRichTextNotEmpty(notes);
    // The report flags are kept under 2 for the subject and 3 for the measuring template, unlike
    // the 0 and 1 used for the comparison above.
    const int screen = su ? 2 : 3;
    c.reportOptionsVisited = session_.ReportOptionsVisited.value(screen) != 0;
    c.reportPrinted = session_.ReportPrinted.value(screen) != 0;
    StepStates =
        ComputeStepStates(session_.TemplateItem, identification_->description(),
                          session_.TemplateParameter, analysis_.records.MeasurementArea, c);
    for (int i = 0; i < kProcedureStepCount; ++i) {
        pnl_Step_Check[i]->setPixmap(stepMark(StepStates[i]));
        pnl_Step_Check[i]->setProperty("stepState", StepStates[i]);
    }
}

// The bias reference command and step 4 need a reliability model, and one coefficient other than 0
// is enough: 0, 0.1 and 0 enable them. When enabled, the caption borrows the colour of step 3,
// which this method leaves alone, so the normal colour returns after a disabled spell.
void ParameterTemplate::EnableReliabilityStep() {
    const ParameterRecord& t = session_.TemplateParameter;
    const bool none = t.ReliabilityA == 0 && t.ReliabilityB == 0 && t.ReliabilityC == 0;
    mnu_BiasReference->setEnabled(!none);
    pnl_Step[4]->setEnabled(!none);
    setTextColour(pnl_StepLabel[4],
                  none ? kDisabledStep : pnl_StepLabel[3]->palette().color(QPalette::WindowText));
}

// Turns a step number into the matching menu command, so the column and the menus share their
// handlers. Steps 2 and 5 only open help; steps 0 and 1 open help and then move the focus to their
// fields.
void ParameterTemplate::pnl_Step_Click(int index) {
    switch (index) {
        case 0:
            mnu_Help_Click(7);
            identification_->focusItem();
            break;
        case 1:
            mnu_Help_Click(8);
            identification_->focusParameter();
            break;
        case 2:
            mnu_Help_Click(9);
            break;
        case 3:
            mnu_Click(7);
            break;
        case 4:
            mnu_Click(8);
            break;
        case 5:
            mnu_Help_Click(11);
            break;
        case 6:
            mnu_Click(11);
            break;
        case 7:
            mnu_File_Click(18);
            break;
        case 8:
            mnu_File_Click(16);
            break;
        default:
            break;
    }
    // The command may have changed what the marks depend on, so they are recomputed. The highlight
    // is cleared here too, as a window opened by the command can take the pointer away from the
    // step.
    RefreshProcedureSteps();
    clearStepHover();
}

void ParameterTemplate::clearStepHover() {
    const QColor procedure = pnl_Procedure->palette().color(QPalette::Window);
    for (int i = 0; i < kProcedureStepCount; ++i) {
        setBackground(pnl_Step[i], procedure);
        setBackground(pnl_StepLabel[i], procedure);
    }
}

void ParameterTemplate::setStepHover(int index) {
    setBackground(pnl_Step[index], kHover);
    setBackground(pnl_StepLabel[index], kHover);
}

// Serves two kinds of watched objects: the hidden focus box, told apart by its pointer, and the
// parts of the procedure steps, told apart by their stepIndex property. Everything else goes to
// the base class.
bool ParameterTemplate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_GotFocus) {
        if (event->type() == QEvent::FocusIn)
            txt_GotFocus_GotFocus();
        return false;
    }
    const QVariant index = watched->property("stepIndex");
    if (index.isValid()) {
        const int i = index.toInt();
        switch (event->type()) {
            case QEvent::Enter:
                // Clearing all steps first leaves a single one highlighted, even if no Leave
                // arrived from the step before.
                clearStepHover();
                setStepHover(i);
                break;
            case QEvent::Leave:
                // Only leaving the frame ends the highlight. A pointer that leaves the mark or
                // caption may still be over the same step.
                if (watched == pnl_Step[i])
                    clearStepHover();
                break;
            case QEvent::MouseButtonRelease:
                // The filter sees the release before the widget does, even on a disabled one, so
                // the enabled state has to be tested here; this is what keeps step 4 from running
                // without a model. The mouse button is not examined, so any button works.
                if (pnl_Step[i]->isEnabled())
                    pnl_Step_Click(i);
                // Consuming the release keeps a click on a caption from passing on to its frame,
                // where this filter would run the step a second time.
                return true;
            default:
                break;
        }
    }
    return MainScreenPage::eventFilter(watched, event);
}

void ParameterTemplate::txt_GotFocus_GotFocus() {
    // The first focus does the work and later ones return at once.
    if (LayoutDone)
        return;
    LayoutDone = true;
    // The layouts place the frames and the set-up gives the headers and the
    // labels their fonts; what is left of the first-focus layout is that
    // tabbing never reaches the box again.
    txt_GotFocus->setFocusPolicy(Qt::NoFocus);
}
