#include "screens/main/MainScreen.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/MainScreenLogic.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/FunctionListsPanel.h"
#include "screens/main/MainScreenStyle.h"
#include "screens/template/TemplateCommit.h"
#include "ui/WindowHelpers.h"

namespace {

Velmoran*& theInstance() {
    static Velmoran* window = nullptr;
    return window;
}

}  // namespace

Velmoran::Velmoran(const MainScreenInfo& info, const MainScreenGroups& groups, QWidget* parent)
    : MainScreenPage(info, parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings) {
    theInstance() = this;
    setWindowTitle(QStringLiteral("Uncertainty Analysis Worksheet"));
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    buildMenus();
    top->setMenuBar(menuAndToolbar());
    buildProcedurePanel();
    top->addWidget(pnl_Procedure);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    ControlsPanel = new QFrame(this);
    ControlsPanel->setObjectName(QStringLiteral("ControlsPanel"));
    auto* controls = new QVBoxLayout(ControlsPanel);
    controls->setContentsMargins(1, 0, 1, 4);
    controls->setSpacing(2);
    pnl_SUInfoHdr = headerLabel(ControlsPanel, QStringLiteral("pnl_SUInfoHdr"),
                           QStringLiteral("  Subject Parameter Information"));
    controls->addWidget(pnl_SUInfoHdr);
    controls->addWidget(buildInformationPanel());
    buildTable();
    controls->addWidget(SS, 1);
    right->addWidget(ControlsPanel, 1);
    UncertaintyGrowthScreen around{[this] { return FormLoading; }, [this] { return ControlsUpdating; },
                                   [this] { return ComputedMeanDeviationBox->text(); }};
    growth_ = new UncertaintyGrowthPanel(groups, this, std::move(around));
    right->addWidget(growth_);
    top->addLayout(right, 1);

    // The hidden button that the main window presses before it switches screens.
    cmd_LostFocus = new QPushButton(QStringLiteral("Focus Control"), this);
    cmd_LostFocus->setObjectName(QStringLiteral("cmd_LostFocus"));
    cmd_LostFocus->hide();
    const char* const exitCaptions[] = {"E&xit", "&Subject Parameter Bias"};
    for (int i = 0; i < 2; ++i) {
        cmdExit[i] = new QPushButton(QString::fromLatin1(exitCaptions[i]), this);
        cmdExit[i]->setObjectName(QStringLiteral("cmdExit(%1)").arg(i));
        // Reached by code and by the caption's access key only.
        cmdExit[i]->setGeometry(-200, -200, 80, 20);
        connect(cmdExit[i], &QPushButton::clicked, this, [this, i] { cmdExit_Click(i); });
    }
    table_->startEditing();
    connect(cmd_LostFocus, &QPushButton::clicked, this, [this] { cmd_LostFocus_Click(); });

    connectResultsPanel();
    functionLists_ = new FunctionListsPanel(this);
    connect(functionLists_, &FunctionListsPanel::itemChosen, this,
            &Velmoran::runFunctionListItem);
    connect(functionLists_, &FunctionListsPanel::closing, this, [this] { table_->commitTypedCell(); });
    connectSmallControls();
    Form_Load();
    RefreshStepCheckMarks();
    // The look does not wait for an activation, which a closing worksheet may
    // skip: the screen looks the same before and after its first one.
    styleForActivation();
    Form_Activate();
}

Velmoran::~Velmoran() {
    // Leaving the main screen counts what was changed on it.
    DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
    DetachControlsBeforeDestruction(this);
    // The table's events and receivers end before its grid goes.
    delete table_;
    if (theInstance() == this)
        theInstance() = nullptr;
}

Velmoran* Velmoran::instance() {
    return theInstance();
}

QWidget* Velmoran::buildInformationPanel() {
    auto* w = new QWidget(ControlsPanel);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);
    const auto label = [&](int index, const QString& caption) {
        pnl_Lbl[index] = captionLabel(w, index, caption);
        return pnl_Lbl[index];
    };
    pnl_Manufacturer = valuePanel(w, QStringLiteral("pnl_Manufacturer"));
    pnl_Model = valuePanel(w, QStringLiteral("pnl_Model"));
    pnl_Option = valuePanel(w, QStringLiteral("pnl_Option"));
    ParameterNameBox = valuePanel(w, QStringLiteral("ParameterNameBox"));
    pnl_Qualifier[0] = valuePanel(w, QStringLiteral("pnl_Qualifier(0)"));
    pnl_Qualifier[1] = valuePanel(w, QStringLiteral("pnl_Qualifier(1)"));
    SUNominalBox = valuePanel(w, QStringLiteral("SUNominalBox"));
    SUNominalUnitsBox = valuePanel(w, QStringLiteral("SUNominalUnitsBox"));
    ComputedMeanBox = valuePanel(w, QStringLiteral("ComputedMeanBox"));
    ComputedMeanUnitsBox = valuePanel(w, QStringLiteral("ComputedMeanUnitsBox"));
    ComputedMeanDeviationBox = valuePanel(w, QStringLiteral("ComputedMeanDeviationBox"));
    MeanDevUnitsBox = valuePanel(w, QStringLiteral("MeanDevUnitsBox"));
    for (QLabel* l : {SUNominalBox, ComputedMeanBox, ComputedMeanDeviationBox})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    g->addWidget(label(8, QStringLiteral("Manufacturer")), 0, 0);
    g->addWidget(pnl_Manufacturer, 0, 1);
    g->addWidget(label(9, QStringLiteral("Model")), 0, 2);
    g->addWidget(pnl_Model, 0, 3);
    g->addWidget(label(10, QStringLiteral("Option")), 0, 4);
    g->addWidget(pnl_Option, 0, 5, 1, 2);
    g->addWidget(label(11, QStringLiteral("Parameter")), 1, 0);
    g->addWidget(ParameterNameBox, 1, 1);
    g->addWidget(label(12, QStringLiteral("Qualifiers")), 1, 2);
    g->addWidget(pnl_Qualifier[0], 1, 3);
    g->addWidget(pnl_Qualifier[1], 1, 4, 1, 3);
    g->addWidget(label(0, QStringLiteral("Nominal Value")), 2, 0);
    g->addWidget(SUNominalBox, 2, 1);
    g->addWidget(SUNominalUnitsBox, 2, 2);
    g->addWidget(label(2, QStringLiteral("Computed Mean Value")), 3, 0);
    g->addWidget(ComputedMeanBox, 3, 1);
    g->addWidget(ComputedMeanUnitsBox, 3, 2);
    g->addWidget(label(3, QStringLiteral("Deviation from Nominal")), 4, 0);
    g->addWidget(ComputedMeanDeviationBox, 4, 1);
    g->addWidget(MeanDevUnitsBox, 4, 2);
    label(1, QStringLiteral("Units"))->hide();

    pnl_UnitsOptions = sunkenPanel(w, QStringLiteral("pnl_UnitsOptions"));
    auto* units = new QVBoxLayout(pnl_UnitsOptions);
    units->setContentsMargins(3, 1, 3, 1);
    units->addWidget(new QLabel(QStringLiteral("  Mean Deviation Units"), pnl_UnitsOptions));
    const char* const kUnitCaptions[] = {"Nominal Units", "Tolerance Units"};
    for (int i = 0; i < 2; ++i) {
        DevUnitsOptionButton[i] =
            new QRadioButton(QString::fromLatin1(kUnitCaptions[i]), pnl_UnitsOptions);
        DevUnitsOptionButton[i]->setObjectName(QStringLiteral("DevUnitsOptionButton(%1)").arg(i));
        units->addWidget(DevUnitsOptionButton[i]);
    }
    g->addWidget(pnl_UnitsOptions, 2, 3, 3, 2);

    MeanOptionsPanel = sunkenPanel(w, QStringLiteral("MeanOptionsPanel"));
    auto* means = new QGridLayout(MeanOptionsPanel);
    means->setContentsMargins(3, 1, 3, 1);
    means->addWidget(new QLabel(QStringLiteral("  Sample Source"), MeanOptionsPanel), 0, 0, 1, 2);
    const char* const kSources[] = {"", "MTE", "SU", "SMPC", "User"};
    for (int i = 1; i <= 4; ++i) {
        MeanOptionButton[i] = new QRadioButton(QString::fromLatin1(kSources[i]), MeanOptionsPanel);
        MeanOptionButton[i]->setObjectName(QStringLiteral("MeanOptionButton(%1)").arg(i));
        means->addWidget(MeanOptionButton[i], 1 + (i - 1) / 2, (i - 1) % 2);
    }
    g->addWidget(MeanOptionsPanel, 2, 5, 3, 2);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return w;
}

void Velmoran::Form_Load() {
    FormLoading = true;
    ui().setHourglass(true);
    session_.CurrentScreen = Screen::MainScreen;
    PanelFontSize = mainPanelFontSize(session_.ScreenScaleY);
    QFont f = font();
    f.setPointSize(PanelFontSize + 1);
    setFont(f);

    SetShortCaptions();
    const bool boldSteps = session_.ScreenScaleX < 1.0;
    const char* const kSteps[] = {
        "Specify the\nConfiguration",     "Define the Subject Parameter",
        "Define the Measuring Parameter", "Estimate Process Uncertainties",
        "Establish Correlations",         "Update the Notes",
        "Select Report\nOptions",         "Print the Analysis\nSummary Report"};
    for (int i = 0; i < 8; ++i) {
        pnl_StepLabel[i]->setText(QString::fromLatin1(kSteps[i]));
        QFont sf = pnl_StepLabel[i]->font();
        sf.setBold(boldSteps);
        pnl_StepLabel[i]->setFont(sf);
    }
    QFont hf = pnl_Procedure_Hdr->font();
    hf.setBold(session_.ScreenScaleX > 0.85);
    pnl_Procedure_Hdr->setFont(hf);

    ParameterNameBox->setText(QStringLiteral("  ") + analysis_.SUParameter.ParameterName);
    pnl_Qualifier[0]->setText(QStringLiteral(" ") + analysis_.SUParameter.Qualifier1);
    pnl_Qualifier[1]->setText(QStringLiteral(" ") + analysis_.SUParameter.Qualifier2);
    fillErrorSourceNames(session_);

    growth_->hideAverageUncertainty();

    SS->setUpdatesEnabled(false);
    table_->Snapshot = TakeErrorSourceSnapshot(analysis_);
    RefreshErrorSourceTable();
    FormLoading = false;
    if (analysis_.AnalysisFileVersion >= 1.1f) {
        FormLoading = true;
        table_->RefreshIncludeInTotalColumn();
        FormLoading = false;
    } else {
        table_->RefreshIncludeInTotalColumn();
    }
    if (settings_.BlankZerosOption)
        table_->ShadeAllErrorSourceRows();
    showMenuOptionMarks();
    session_.CurrentScreen = Screen::MainScreen;
    ui().setHourglass(false);
    SS->setUpdatesEnabled(true);
}

void Velmoran::showSubjectParameterPanels() {
    const QString gap = QStringLiteral("  ");
    pnl_Manufacturer->setText(session_.SUItem.Manufacturer + gap);
    pnl_Model->setText(session_.SUItem.ModelNumber + gap);
    pnl_Option->setText(session_.SUItem.Option + gap);
    ParameterNameBox->setText(analysis_.SUParameter.ParameterName + gap);
    pnl_Qualifier[0]->setText(analysis_.SUParameter.Qualifier1 + gap);
    pnl_Qualifier[1]->setText(analysis_.SUParameter.Qualifier2 + gap);
    ComputedMeanUnitsBox->setText(analysis_.SUParameter.NominalUnits);
    ControlsUpdating = true;
    if (analysis_.DeviationUnits == QLatin1String("Nominal")) {
        DeviationUnitsIndex = 0;
        MeanDevUnitsBox->setText(analysis_.SUParameter.NominalUnits);
    } else if (analysis_.DeviationUnits == QLatin1String("Offset")) {
        DeviationUnitsIndex = 1;
        MeanDevUnitsBox->setText(analysis_.SUParameter.OffsetUnits);
    }
    DevUnitsOptionButton[DeviationUnitsIndex]->setChecked(true);
    ControlsUpdating = false;
    SUNominalBox->setText(
        formatNumber(analysis_.SUParameter.NominalValue, analysis_.SUParameter.NominalValueFormat));
    SUNominalUnitsBox->setText(analysis_.SUParameter.NominalUnits);
}

void Velmoran::SetShortCaptions() {
    const bool bold = settings_.BoldFontsOption != 0;
    growth_->showValueFonts(bold, session_.ScreenScaleX < 1.0 || session_.ScreenScaleY < 1.0);
    for (QWidget* w : std::initializer_list<QWidget*>{SUNominalUnitsBox,
                                                      ComputedMeanUnitsBox,
                                                      MeanDevUnitsBox,
                                                      pnl_Manufacturer,
                                                      pnl_Model,
                                                      pnl_Option,
                                                      ParameterNameBox,
                                                      pnl_Qualifier[0],
                                                      pnl_Qualifier[1],
                                                      SUNominalBox,
                                                      ComputedMeanBox,
                                                      ComputedMeanDeviationBox}) {
        QFont f = w->font();
        f.setBold(bold);
        w->setFont(f);
    }
    for (int r = 1; r <= MainGrid::Rows; ++r) {
        for (int c = 2; c <= MainGrid::Cols; ++c) {
            if (QTableWidgetItem* it = SS->item(r - 1, c - 1)) {
                QFont f = it->font();
                f.setBold(bold);
                it->setFont(f);
            }
        }
    }
    const bool small = isSmallMainScreen(session_.ScreenScaleX, session_.ScreenScaleY);
    for (int r = 2; r <= 6; ++r)
        table_->rowButton(r)->setText(fittedButtonCaption(r, small, table_->rowButton(r)->text()));
}

void registerMainScreenVelmoran(MainScreenLinkCommand link) {
    registerMainScreen(
        3, [link = std::move(link)](const MainScreenInfo& info, const MainScreenGroups& groups,
                                    QWidget* parent) {
            auto* screen = new Velmoran(info, groups, parent);
            screen->setLinkCommand(link);
            return static_cast<MainScreenPage*>(screen);
        });
}
