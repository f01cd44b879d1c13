// The System Model GUI window: its controls, its loading, activation and
// scaling to the screen, its menus and its registration.
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include <QSignalBlocker>
#include <QStyle>
#include "core/ModuleTables.h"
#include "core/NotesText.h"
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramPainting.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "reports/SystemReport.h"
#include "screens/ScreenSwitcher.h"
#include "system/DiagramPage.h"
#include "system/ModuleEquations.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/DiagramToolsPanel.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ModuleViewsPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SymbolPalettePanel.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/SystemDiagramTools.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemModelGUILayout.h"
#include "system/ui/SystemModelLayout.h"
#include "system/ui/SystemTablesPanel.h"
#include "system/ui/SystemViewShared.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/ContextHelp.h"
#include "ui/Fonts.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"
#include "ui/WindowHelpers.h"
#include "worksheets/WorksheetHostOverGroups.h"

namespace {

// The canvas as designed (twips).
constexpr int kCanvasDesignHeight = 5340;
constexpr int kCanvasDesignWidth = 9420;
// The main window's title bar, tab strip and status line, in pixels.
constexpr int kMainWindowChrome = 96;


}  // namespace

SystemModelGUI::SystemModelGUI(const MainScreenInfo& info, const MainScreenGroups& groups,
                               QWidget* parent)
    : SystemModelView(info, groups, parent) {
    // F1 opens the screen's page, the Help menu's first (a view's page, or
    // the canvas, the page of its help button).
    setHelpPage(this, 837);
    buildControls();
    buildMenus();
    Form_Load();
    Form_Activate();
    // The main window names the screen shown from the first visit on.
    showCaption();
}

void SystemModelGUI::showCaption() {
    SetScreenCaption(analysis_, session_, this, info().title);
}

void SystemModelGUI::showModuleStatus() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule || m > analysis_.system.ModuleCount) {
        grid_->setStatus(QString(), QString());
        return;
    }
    const PanelStatus st =
        ModuleStatus(analysis_.system.SystemModuleTable.ModuleName[std::size_t(m)], m,
                     ModuleStatusStyle::DiagramView);
    grid_->setStatus(st.first, st.second);
}

SystemModelGUI::~SystemModelGUI() {
    Form_Unload();
    // The controls go before the window: nothing they signal may reach it.
    DetachControlsBeforeDestruction(this);
    MetaDraw->disconnect(this);
    canvas().disconnect(this);
    canvas().undoStack().disconnect();
    qApp->disconnect(this);
    // Nor may it reach a panel: the panels go first, their controls after.
    for (QObject* panel : std::initializer_list<QObject*>{equationsPanel_, tables_, grid_, identity_,
                                                           palettes_, tools_, diagram_})
        delete panel;
}

DiagramScene& SystemModelGUI::canvas() {
    return diagram_->scene();
}

void SystemModelGUI::pressCommitButton() {
    // An entry being typed is committed by taking the focus away from it.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        cmd_LostFocus->setFocus();
    MetaDraw->commitTextEditing();
}

void SystemModelGUI::place(QWidget* w, const QRect& twips) const {
    // The design's top strip is the toolbar's, which stands above the body.
    const int top = guidesign::kButton;
    const bool inBody = w->parentWidget() == body_;
    w->setGeometry(twips.x() / session_.TwipsPerPixelX,
                   (twips.y() - (inBody ? top : 0)) / session_.TwipsPerPixelY,
                   twips.width() / session_.TwipsPerPixelX,
                   twips.height() / session_.TwipsPerPixelY);
}

void SystemModelGUI::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 0, 2, 2);
    outer->setSpacing(0);
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);
    outer->setMenuBar(MenuBar);
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(16, 16));
    tb->setMovable(false);
    outer->addWidget(tb);
    // The controls sit where the design puts them, scaled to the screen.
    body_ = new QWidget(this);
    outer->addWidget(body_, 1, Qt::AlignLeft | Qt::AlignTop);

    const auto placer = [this](QWidget* w, const QRect& twips) { place(w, twips); };
    // The canvas first, as the tools act on it; it follows the palette in
    // the Tab order.
    diagram_ = new SystemDiagramPanel(analysis_, session_, settings_, body_, placer, this);
    MetaDraw = &diagram_->view();
    tools_ = new DiagramToolsPanel(*MetaDraw, session_, body_, placer, this);
    connect(tools_, &DiagramToolsPanel::fileCommand, diagram_,
            [this](int i) { diagram_->cmd_FileGUI_Click(i); });
    connect(diagram_, &SystemDiagramPanel::clearRequested, this, &SystemModelGUI::mnu_Clear_Click);
    connect(diagram_, &SystemDiagramPanel::diagramOpened, this,
            &SystemModelGUI::MetaDraw_LostFocus);
    connect(diagram_, &SystemDiagramPanel::selectToolRequested, tools_,
            [this] { tools_->cmdEdit_Click(11); });
    connect(diagram_, &SystemDiagramPanel::moduleCountChanged, this,
            &SystemModelGUI::RefreshModuleDisplay);
    connect(diagram_, &SystemDiagramPanel::symbolDrawn, this,
            [this](const QString& name) { identity_->setModuleName(name); });
    palettes_ = new SymbolPalettePanel(session_, body_, placer, this);
    connect(palettes_, &SymbolPalettePanel::lineToolChosen, this, [this] {
        canvas().nextStyle().lineColour = kDiagramBlack;
        canvas().setEditMode(DiagramEditMode::DrawLine);
    });
    QWidget::setTabOrder(findChild<QWidget*>(QStringLiteral("ss_Symbols")), MetaDraw);
    views_ = new ModuleViewsPanel(
        body_, [this](QWidget* w, const QRect& twips) { place(w, twips); }, this);
    buildModulePanel();
    views_->raiseCanvasHelp();

    connect(MetaDraw, &DiagramCanvas::objectSelected, this,
            &SystemModelGUI::MetaDraw_ObjectSelected);
    connect(MetaDraw, &DiagramCanvas::lostFocus, this, &SystemModelGUI::MetaDraw_LostFocus);
    connect(MetaDraw, &DiagramCanvas::notify, this, &SystemModelGUI::MetaDraw_Notify);
    connect(MetaDraw, &DiagramCanvas::paletteDropped, this, [this](const QString& item, QPoint p) {
        MetaDraw_DragDrop(item, p.x() * double(session_.TwipsPerPixelX),
                          p.y() * double(session_.TwipsPerPixelY));
    });
    connect(&canvas().undoStack(), &QUndoStack::canUndoChanged, MenuBar, [this](bool can) {
        QWidget* focus = QApplication::focusWidget();
        QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_Undo"));
        if (a && (!focus || focus == MetaDraw || MetaDraw->isAncestorOf(focus)))
            a->setEnabled(can);
    });

    // Hidden controls.
    cmd_LostFocus = new QPushButton(QStringLiteral("Focus Control"), body_);
    cmd_LostFocus->setObjectName(QStringLiteral("cmd_LostFocus"));
    // A focus sink: out of sight, never hidden, so that it can take the focus.
    cmd_LostFocus->setGeometry(-400, -400, 20, 20);
    connect(cmd_LostFocus, &QPushButton::clicked, this, &SystemModelGUI::pressCommitButton);
    Lbl_TextHeight = new QLabel(QStringLiteral("Text Height"), this);
    Lbl_TextHeight->setObjectName(QStringLiteral("Lbl_TextHeight"));
    Lbl_TextHeight->hide();
    ErrorSigmaBox = new QLabel(this);
    ErrorSigmaBox->setObjectName(QStringLiteral("ErrorSigmaBox"));
    ErrorSigmaBox->hide();
    MDraw = new DiagramCanvas(session_.TwipsPerPixelX, session_.TwipsPerPixelY, this);
    MDraw->setObjectName(QStringLiteral("MDraw"));
    MDraw->hide();
    mdrIcon = new DiagramCanvas(session_.TwipsPerPixelX, session_.TwipsPerPixelY, this);
    mdrIcon->setObjectName(QStringLiteral("mdrIcon"));
    mdrIcon->hide();
}

void SystemModelGUI::buildModulePanel() {
    pnl_ModuleData = new QFrame(body_);
    pnl_ModuleData->setObjectName(QStringLiteral("pnl_ModuleData"));
    place(pnl_ModuleData, guidesign::kModuleData);
    identity_ = new ModuleIdentityPanel(
        systemDefinitionPartsOf(groups()), worksheetHostOver(groups()), panelQuiet_, pnl_ModuleData,
        [this](QWidget* w, const QRect& twips) { place(w, twips); }, tab_ModuleData,
        ss_ModuleIDData, this);

    grid_ = new ParameterGridPanel(
        analysis_, session_, *panel_, *equations_, files_, panelQuiet_,
        [this] { return identity_->moduleInBox(); }, this, pnl_ModuleData,
        [this](QWidget* w, const QRect& twips) { place(w, twips); }, ss_data, this);

    tab_Views = views_->buildStrip(pnl_ModuleData, [this](QWidget* w, const QRect& twips) {
        place(w, twips);
    });
    equationsPanel_ = new ModuleEquationsPanel(
        systemEquationPartsOf(groups()), *panel_, files_, panelQuiet_, tab_Views,
        txt_ModuleEquation, cbo_ParamName, CoefficientEquationBox, pnl_AddParameters, this);
    grid_->addPageTo(tab_Views);
    tables_ = new SystemTablesPanel(analysis_, session_, *panel_, panelQuiet_, tab_Views,
                                    ss_modules, ss_results, cmdUpdate, this);
    connect(tables_, &SystemTablesPanel::statusChanged, this,
            [this](const QString& name, const QString& row) { grid_->setStatus(name, row); });
    connect(tables_, &SystemTablesPanel::moduleCellChosen, this,
            &SystemModelGUI::ss_modules_CellClicked);
    connect(tables_, &SystemTablesPanel::updateClicked, this, &SystemModelGUI::cmdUpdate_Click);
    connect(tables_, &SystemTablesPanel::modulesGridFitted, grid_,
            &ParameterGridPanel::fitStatusStrip);
    connect(tables_, &SystemTablesPanel::resultsGridFitted, identity_,
            &ModuleIdentityPanel::setUpIdentificationGrid);

    for (QWidget* w : {findChild<QWidget*>(QStringLiteral("cmdSysInput")),
                       static_cast<QWidget*>(cmdUpdate),
                       static_cast<QWidget*>(pnl_AddParameters)})
        givePanelButtonLook(w);
    connectModulePanel();
    connectMenuState();
    views_->connectStrip();
    views_->nameHelpPages(MetaDraw);
    connect(views_, &ModuleViewsPanel::viewChanged, this, &SystemModelGUI::tab_Views_TabClicked);
}

void SystemModelGUI::buildMenus() {
    commands_ = MakeDiagramCommandView(*this);
    BuildSystemMenuBar(*this, MenuBar, SystemViewKind::Diagram, *commands_);
    showRecentFiles();
}

// ---- loading, activation, scaling ----

void SystemModelGUI::Form_Load() {
    session_.CurrentScreen = Screen::SystemGUI;
    TakeSystemInput(analysis_);
    tab_Views->setCurrentIndex(0);
    tab_Views_TabClicked(0);
    // Built now for its height, which the canvas leaves room for.
    BuildToolbar();
    SetVideoFormat();
    palettes_->fitHeader(session_.ScreenScaleX > 1.0);
    UpdateNotesMenu();
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 0)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 1)->setEnabled(false);
    identity_->fillMeasurementAreas();
    for (int i = 0; i <= 6; ++i)
        findMenuItem(MenuBar, QStringLiteral("mnu_StartupScreen"), i)
            ->setChecked(i == settings_.StartupScreenIndex);

    tools_->fillFontLists();

    SetUpIdentificationGrid(ss_ModuleIDData);

    grid_->setUpGrid();
    tables_->setUpGrids();

    // The diagram of the analysis, kept meanwhile in the temporary file.
    diagram_->loadAnalysisDiagram();
    if (analysis_.system.ModuleCount > 0)
        session_.CurrentModule = 1;
    findMenuItem(MenuBar, QStringLiteral("mnu_Undo"))->setEnabled(false);
    canvas().setEditMode(DiagramEditMode::Select);
    canvas().setGrid(16 * session_.TwipsPerPixelX, 16 * session_.TwipsPerPixelY);
    tools_->setGroupPictures(false, false);
}

void SystemModelGUI::SetVideoFormat() {
    // Every control but the canvas scaled from its design place; with
    // ScreenScaleX below 1 no control keeps a bold font.
    const QRect canvasPlace = MetaDraw->geometry();
    ScaleFormToScreen(session_, this);
    if (session_.ScreenScaleX < 1.0)
        SetControlsBold(this, false);
    const DiagramPageChoice page =
        ChooseDiagramPage(session_, kCanvasDesignHeight, kCanvasDesignWidth);
    MetaDraw->scrollToOrigin();
    canvas().setPageSize(QSize(page.width, page.height));
    canvasHeight = page.height;
    canvasWidth = page.width;
    // The canvas takes its place of the design at the screen's scale; a page
    // chosen larger in this run (or kept with the analysis) scrolls in it.
    MetaDraw->setGeometry(
        int(canvasPlace.x() * session_.ScreenScaleX), int(canvasPlace.y() * session_.ScreenScaleY),
        std::min(page.width, int(std::nearbyint(kCanvasDesignWidth * session_.ScreenScaleX))) /
            session_.TwipsPerPixelX,
        std::min(page.height, int(std::nearbyint(kCanvasDesignHeight * session_.ScreenScaleY))) /
            session_.TwipsPerPixelY);
    // The program's fonts are larger than the design's: the module data
    // panel grows until the system input button fits, as with large fonts,
    // and until the parameter grid shows eight rows of one line under its
    // heading of three.
    const int row = CompactRowHeight(QFontMetrics(ss_data->font()).height());
    ss_data->verticalHeader()->setMinimumSectionSize(1);
    ss_data->verticalHeader()->setDefaultSectionSize(row);
    const int heading = QFontMetrics(ss_data->horizontalHeader()->font())
                            .size(0, QStringLiteral("1\n2\n3"))
                            .height() +
                        12;
    const int tabs =
        std::max({tab_ModuleData->height(), tab_ModuleData->sizeHint().height(),
                  GuiViewsHeightFor(kParameterRowsShown, row, heading + 2 * ss_data->frameWidth(),
                                    tab_Views->tabBar()->sizeHint().height())});
    const int panelHeight = tabs + grid_->stripHeight();
    // What the screen leaves the page under the main window's title, tabs
    // and status line: a canvas too tall for it gives up the difference and
    // scrolls its page.
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        // The main window's own parts above and below its page, measured
        // where it is on the screen already.
        int chrome = kMainWindowChrome;
        if (const QWidget* host = parentWidget(); host && host->isVisible() && window() != this)
            chrome = window()->frameGeometry().height() - host->height();
        // Less the page's own margins and the body's border of 2 pixels.
        const QMargins margins = layout()->contentsMargins();
        const int height = room.height() - chrome - MenuBar->sizeHint().height() -
                           tb->sizeHint().height() - margins.top() - margins.bottom() - 4;
        const int over = MetaDraw->geometry().bottom() + 6 + panelHeight - height;
        if (over > 0)
            MetaDraw->resize(MetaDraw->width(), std::max(MetaDraw->height() - over, 80));
        const int wide = MetaDraw->geometry().right() + 8 - room.width();
        if (wide > 0)
            MetaDraw->resize(std::max(MetaDraw->width() - wide, 160), MetaDraw->height());
    }
    // The tool column stays beside the canvas, closer together when the
    // canvas gave up height.
    tools_->fitColumnTo(MetaDraw->geometry());
    palettes_->fitBeside(MetaDraw->geometry());
    tab_ModuleData->resize(tab_ModuleData->width(), tabs);
    pnl_ModuleData->move(pnl_ModuleData->x(), MetaDraw->geometry().bottom() + 6);
    // Its right edge under the canvas's.
    const int right = MetaDraw->geometry().right() + 1 - pnl_ModuleData->x();
    tab_Views->setGeometry(tab_Views->x(), 0, right - tab_Views->x(), tabs);
    grid_->placeStrip(tabs, right);
    pnl_ModuleData->resize(right, panelHeight);
    QRect used;
    for (QWidget* w : body_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && w->x() >= 0 && w->y() >= 0)
            used |= w->geometry();
    body_->setMinimumSize(used.right() + 2, used.bottom() + 2);
}

void SystemModelGUI::Form_Activate() {
    palettes_->BuildComponentPalette();
    RefreshModuleDisplay();
    ModuleReference.take();
    tables_->SetupModulesGrid();
    tables_->SetupResultsGrid();
    grid_->SetupParameterGrid();
    UpdateToolsMenu();
    // The canvas's help button in its top right corner, clear of its scroll bar.
    const int scrollBar = session_.ScrollBarWidth > 0
                              ? int(session_.ScrollBarWidth) / session_.TwipsPerPixelX
                              : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    views_->placeCanvasHelp(MetaDraw->geometry(), scrollBar);
    for (int i : {0, 1})
        findMenuItem(MenuBar, QStringLiteral("mnu_Notes"), i)->setEnabled(false);
    UpdateNotesMenu();
    tables_->takeResultsSnapshot();
    // The equation view shown again for the module the refresh put in the
    // number box; the grid views leave their active cells alone.
    if (tab_Views->currentIndex() == 0)
        tab_Views_TabClicked(0);
    BuildToolbar();
}

QPicture SystemModelGUI::diagramPicture(QRect& extents) const {
    return diagram_->diagramPicture(extents);
}

void registerSystemModelGUIScreen(const Session& session) {
    registerMainScreen(7,
                       [](const MainScreenInfo& info, const MainScreenGroups& groups,
                          QWidget* parent) -> MainScreenPage* {
                           return new SystemModelGUI(info, groups, parent);
                       });
    setSystemDiagramProvider(
        [&session](const QString& path) -> std::optional<SystemDiagramPicture> {
            // The diagram on the screen in front, else the one in the file.
            if (ScreenHost* host = ScreenHost::active()) {
                if (auto* gui = qobject_cast<SystemModelGUI*>(host->currentPage())) {
                    SystemDiagramPicture d;
                    QRect extents;
                    d.picture = gui->diagramPicture(extents);
                    d.extents = QRectF(extents);
                    return d;
                }
            }
            DiagramScene scene(session.TwipsPerPixelX, session.TwipsPerPixelY);
            QString message;
            if (!scene.load(path, message))
                return std::nullopt;
            return SystemDiagramPicture{scene.picture(), QRectF(scene.extents())};
        });
}
