// The template window's life cycle: its load, activation and unload, the
// hidden command button, the toolbar, the recent-file open and the switch
// from one template to the other.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/TemplateDisplay.h"
#include "data/ui/UnitsSelection.h"
#include "document/AnalysisDocument.h"
#include "model/OrdaneSets.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "screens/RecentFilesMenu.h"
#include "screens/ScreenSwitcher.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "screens/template/TemplateFields.h"
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "screens/template/TemplateToolbar.h"
#include "ui/ContextHelp.h"
#include "ui/ExitProgram.h"
#include "ui/FocusFrame.h"
#include "ui/RunExternal.h"
#include "ui/SharedResources.h"
#include "ui/WindowHelpers.h"

using namespace templatestyle;

namespace {

// The help page of a box of the template.
struct BoxHelpPage {
    const char* box;
    int page;
};
constexpr BoxHelpPage kBoxHelpPages[] = {
    {"ManufacturerBox", 602},    {"ModelNumberBox", 602},   {"SerialNumberBox", 593},
    {"ControlNumberBox", 593},   {"DescriptionBox", 587},   {"ParameterNameBox", 592},
    {"MeasurementAreaBox", 502}, {"NominalUnitsBox", 581},  {"OffsetUnitsBox", 590},
    {"NominalValueBox", 588},    {"RangeLimitBox(0)", 589}, {"RangeLimitBox(1)", 589},
    {"UpperScaleLimitBox", 596}, {"CalIntervalBox", 572},   {"CalIntervalUnitsBox", 572},
    {"UpperFixedBox", 586},      {"LowerFixedBox", 586},    {"UpperPctReadingBox", 583},
    {"LowerPctReadingBox", 583}, {"UpperPctScaleBox", 575}, {"LowerPctScaleBox", 575},
    {"UpperPctRangeBox", 575},   {"LowerPctRangeBox", 575}, {"ParameterBiasBox", 595},
    {"PctInToleranceBox", 598},  {"txt_PctInTail(0)", 584}, {"txt_PctInTail(1)", 584},
    {"SampleSizeBox", 289},      {"fra_DegFreedom", 289}};

}  // namespace

void ParameterTemplate::loadWindow() {
    ScreenUpdating = true;
    session_.TemplateFillInProgress = true;
    ScreenFontSize = session_.ScreenScaleY > 1.4 ? 10 : (session_.ScreenScaleY > 1.0 ? 8 : 7);
    // Every control takes the window's font size; the headers and labels set
    // their weight of their own later.
    QFont windowFont = font();
    windowFont.setPointSize(ScreenFontSize);
    setFont(windowFont);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    tb_Template = new QToolBar(this);
    tb_Template->setObjectName(QStringLiteral("tb_Template"));
    tb_Template->setIconSize(QSize(18, 18));
    tb_Template->setToolButtonStyle(Qt::ToolButtonIconOnly);
    outer->addWidget(tb_Template);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);
    buildProcedurePanel(this);
    body->addWidget(pnl_Procedure);

    // The frames fit the width of the window; only a short screen scrolls them.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("FrameScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* frames = new QWidget(scroll);
    frames->setObjectName(QStringLiteral("Frames"));
    auto* fl = new QVBoxLayout(frames);
    fl->setContentsMargins(4, 4, 4, 4);
    fl->setSpacing(4);
    fl->addWidget(identification_->buildUnitFrame());
    fl->addWidget(identification_->buildParameterFrame());
    fl->addWidget(tolerance_->buildToleranceFrame(), 1);
    scroll->setWidget(frames);
    body->addWidget(scroll, 1);
    // The boxes have no frame of their own: the focused one gets one drawn.
    frameFocusedBoxes(this);
    // F1 in a box opens the page about it (the window's page elsewhere).
    for (const BoxHelpPage& p : kBoxHelpPages)
        if (auto* box = findChild<QWidget*>(QString::fromLatin1(p.box)))
            setHelpPage(box, p.page);

    buildMenus(outer);

    // Controls that the user never sees.
    cmd_LostFocus = new QPushButton(this);
    cmd_LostFocus->setObjectName(QStringLiteral("cmd_LostFocus"));
    cmd_FormControl = new QPushButton(this);
    cmd_FormControl->setObjectName(QStringLiteral("cmd_FormControl"));
    connect(cmd_FormControl, &QPushButton::clicked, this, [this] { cmd_FormControl_Click(); });
    txt_GotFocus = new QLineEdit(this);
    txt_GotFocus->setObjectName(QStringLiteral("txt_GotFocus"));
    Lbl_TextHeight = new QLabel(QStringLiteral("TextHeight"), this);
    Lbl_TextHeight->setObjectName(QStringLiteral("Lbl_TextHeight"));
    Lbl_ProcedureKey = new QLabel(QStringLiteral("ParameterSelected"), this);
    Lbl_ProcedureKey->setObjectName(QStringLiteral("Lbl_ProcedureKey"));
    Lbl_Font = new QLabel(QStringLiteral("Font Properties"), this);
    Lbl_Font->setObjectName(QStringLiteral("Lbl_Font"));
    for (QWidget* w : {static_cast<QWidget*>(cmd_LostFocus), static_cast<QWidget*>(cmd_FormControl),
                       static_cast<QWidget*>(txt_GotFocus), static_cast<QWidget*>(Lbl_TextHeight),
                       static_cast<QWidget*>(Lbl_ProcedureKey), static_cast<QWidget*>(Lbl_Font)})
        w->hide();
    MakeTemplateToolbar();
    mnu_Edit4->setText(QStringLiteral("&Delete\tDel"));

    // The entry panels are white, the value panels take the display colour
    // (a colour value as the settings hold it: blue, green, red).
    const QColor display(settings_.DisplayBackColor & 0xFF,
                         (settings_.DisplayBackColor >> 8) & 0xFF,
                         (settings_.DisplayBackColor >> 16) & 0xFF);
    for (QFrame* f : findChildren<QFrame*>()) {
        if (f->objectName().startsWith(QLatin1String("TextPanel(")))
            setBackground(f, Qt::white);
    }
    tolerance_->colourValuePanels(display);

    // Narrow screens: shorter captions, no toolbar.
    if (session_.ScreenScaleX < 0.85 || session_.ScreenScaleY < 0.85) {
        templatefields::fieldLabelOf(this, 24)->setText(QStringLiteral("Cal / Test Interval"));
        templatefields::fieldLabelOf(this, 31)->setText(QStringLiteral("Class Descr."));
    }
    tb_Template->setVisible(session_.ScreenScaleY >= 0.85);

    SetShortCaptions();
    for (const char* name : {"pnl_Unit_Hdr", "pnl_Parameter_Hdr", "pnl_Tolerances_Hdr"}) {
        QLabel* h = findChild<QLabel*>(QString::fromLatin1(name));
        QFont f = h->font();
        f.setPointSize(ScreenFontSize);
        h->setFont(f);
    }
    for (QLabel* l : pnl_StepLabel) {
        QFont f = l->font();
        f.setBold(session_.ScreenScaleY < 1.0);
        l->setFont(f);
    }

    identification_->fillIntervalUnitLists();

    SetupParameterTemplate();

    // The table of unit ratios is as long as the area's list, however long.
    identification_->takeNominalUnitRatio();

    session_.TemplateFillInProgress = false;
    ScreenUpdating = false;
    RefreshProcedureSteps();

    if (session_.TemplateParameter.SpecOption == kEnteredCombination) {
        LoadOrdaneWorksheet();
        StoreOrdaneWorksheet();
        tolerance_->ShowToleranceOffsets();
    }

    for (int i = 0; i < 7; ++i)
        mnu_StartupScreen[i]->setChecked(i == settings_.StartupScreenIndex);

    pnl_Procedure_Hdr->setText(session_.ScreenScaleX < 1.0 || session_.ScreenScaleY < 1.0
                                   ? QStringLiteral("Procedure")
                                   : QStringLiteral("Parameter Procedure"));
    QFont hf = pnl_Procedure_Hdr->font();
    hf.setBold(true);
    pnl_Procedure_Hdr->setFont(hf);

    UpdateRecentFilesMenu(settings_, this);
    session_.BiasOutdated[ParameterSide::Subject] = true;
    tolerance_->ShowPctInTail();
    ColorTemplateControls();
}

ParameterTemplate::~ParameterTemplate() {
    DetachControlsBeforeDestruction(this);
    UnloadRunExternal();
}

void ParameterTemplate::showEvent(QShowEvent* event) {
    MainScreenPage::showEvent(event);
    ApplyPanelFonts();
    ColorTemplateControls();
}

void ParameterTemplate::changeEvent(QEvent* event) {
    MainScreenPage::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ApplyPanelFonts();
        ColorTemplateControls();
    }
}

void ParameterTemplate::ApplyPanelFonts() {
    const bool bold = settings_.BoldFontsOption != 0;
    for (QFrame* f : findChildren<QFrame*>()) {
        const QString name = f->objectName();
        if (name.startsWith(QLatin1String("TextPanel("))) {
            QFont font = f->font();
            font.setBold(bold);
            f->setFont(font);
        }
        // Every entry and value panel has the same flat look, without a border.
        static const char* const flat[] = {
            "TextPanel(",           "pnl_PctInTail(",       "pnl_Label(",
            "pnl_OffsetUnits(",     "UpperFixedPanel",      "LowerFixedPanel",
            "UpperPctReadingPanel", "LowerPctReadingPanel", "UpperPctScalePanel",
            "LowerPctScalePanel",   "UpperPctRangePanel",   "LowerPctRangePanel",
            "ParameterSigmaPanel",  "CoverageFactorPanel",  "PctConfidencePanel",
            "SampleSizePanel",      "UpperOffsetBox",       "LowerOffsetBox"};
        for (const char* prefix : flat) {
            if (name.startsWith(QLatin1String(prefix))) {
                f->setFrameShape(QFrame::NoFrame);
                break;
            }
        }
    }
}

void ParameterTemplate::cmd_FormControl_Click() {
    if (FormCommand == QLatin1String("Make Toolbar"))
        MakeTemplateToolbar();
    ShownSide = session_.CurrentScreen == Screen::SUParameterTemplate ? ParameterSide::Subject
                                                                      : ParameterSide::Measuring;
    RefreshProcedureSteps();
}

void ParameterTemplate::MakeTemplateToolbar() {
    SharedResources& r = SharedResources::instance();
    if (r.ImageList.isEmpty())
        LoadToolbarImages();
    tb_Template->clear();
    const bool subject = session_.CurrentScreen == Screen::SUParameterTemplate;
    for (const TemplateToolbarButton& b : TemplateToolbarButtons(subject)) {
        if (b.key.isEmpty()) {
            tb_Template->addSeparator();
            continue;
        }
        QAction* a = tb_Template->addAction(QIcon(r.ImageList.value(b.image)), b.toolTip);
        a->setObjectName(b.key);
        a->setProperty("image", b.image);
        a->setToolTip(b.toolTip);
        a->setStatusTip(b.toolTip);
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { tb_Template_ButtonClick(key); });
    }
}

void ParameterTemplate::tb_Template_ButtonClick(const QString& key) {
    // The submenu command without its menu. The File menu's commit of the
    // template runs first, as opening the menu runs it, so that a button saves
    // what the menu saves; the Edit menu's enabled items do not come into it.
    const TemplateMenuCommand command = TemplateToolbarCommand(key);
    switch (command.menu) {
        case TemplateMenu::None:
            break;
        case TemplateMenu::Exit:
            mnu_Exit_Click();
            break;
        case TemplateMenu::File:
            CommitForFileMenu();
            mnu_File_Click(command.index);
            break;
        case TemplateMenu::ReportOptions:
            mnu_ReportOptions_Click(command.index);
            break;
        case TemplateMenu::Run:
            mnu_Run_Click(command.index);
            break;
        case TemplateMenu::Edit:
            mnu_Edit_Click(command.index);
            break;
        case TemplateMenu::EditUndo:
            mnu_Edit_Undo_Click();
            break;
        case TemplateMenu::TopLevel:
            mnu_Click(command.index);
            break;
        case TemplateMenu::HelpPopup:
            if (QMenu* help = menuNamed(QStringLiteral("mnu(13)")))
                help->popup(QCursor::pos());
            break;
    }
}

void ParameterTemplate::LoadOrdaneWorksheet() {
    ::LoadOrdaneWorksheet(analysis_, session_, parameterSideKind(ShownSide));
}

void ParameterTemplate::StoreOrdaneWorksheet() {
    ::StoreOrdaneWorksheet(analysis_, session_, parameterSideKind(ShownSide));
}

void ParameterTemplate::OpenRecentAnalysis(int index) {
    if (!HasRecentFile(settings_, index))
        return;
    // The question to save the analysis left comes first: a refused entry stops it.
    if (session_.AnalysisChanged && !validateBeforeLeaving())
        return;
    session_.ErrorFlag = !ReadRecentFileEntry(analysis_, session_, settings_, index);
    if (session_.ErrorFlag)
        return;
    const bool su = ShownSide == ParameterSide::Subject;
    SetScreenCaption(analysis_, session_, this,
                     su ? QStringLiteral("Subject Parameter Template")
                        : QStringLiteral("Measuring Parameter Template"));
    ui().processEvents();
    // The read leaves the template copies holding whichever parameter it went
    // through last: the window's own parameter is loaded from its store before
    // the refill, so that neither is shown or later stored as the other.
    session_.TemplateFillInProgress = true;
    SetupParameterTemplate();
    session_.TemplateFillInProgress = false;
    SetupTemplateTitle();
    session_.AnalysisChanged = false;
    session_.ScreenUpdating = false;
    UpdateRecentFilesMenu(settings_, this);
    ui().setHourglass(false);
}

void ParameterTemplate::RefreshUnitIdentification() {
    const ItemRecord& shown = session_.TemplateItem;
    const ItemRecord& now = session_.TransferItem;
    if (shown.Manufacturer == now.Manufacturer && shown.ModelNumber == now.ModelNumber &&
        shown.SerialNumber == now.SerialNumber && shown.ControlNumber == now.ControlNumber)
        return;
    // Another item: its parameter is no longer this one.
    ClearParameterRecord(session_);
    identification_->forgetUnits();
    ui().processEvents();
}

void ParameterTemplate::SwitchToTemplate(const QString& screenName) {
    session_.PreviousScreen = session_.CurrentScreen;
    session_.ToleranceRecomputeNeeded = false;
    ui().processEvents();
    session_.CurrentScreen = screenName;
    SetupParameterTemplate();
    const ParameterRecord& t = session_.TemplateParameter;
    if (t.BiasDataMode || t.TwoSided || t.SingleSidedUpper || t.SingleSidedLower)
        tolerance_->recomputeValues();
    FormCommand = QStringLiteral("Make Toolbar");
    cmd_FormControl->click();
}

void registerParameterTemplate() {
    const MainScreenFactory factory = [](const MainScreenInfo& info, const MainScreenGroups& groups,
                                         const WorksheetServices& services, QWidget* parent) {
        // One template window: a switch between the two templates sets it up again.
        return static_cast<MainScreenPage*>(new ParameterTemplate(info, groups, services, parent));
    };
    registerMainScreen(4, factory);
    registerMainScreen(5, factory);
}
