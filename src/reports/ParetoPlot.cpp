/*
 * Runs the modal Pareto window: it ranks components through host callbacks, shows them in a grid
 * beside a bar chart, and copies, prints or restyles them from its menus. The constructor builds
 * the controls, then BuildParetoAnalysis ranks, fillGrid writes the grid, and layOut sizes the
 * window and ends by choosing a view, which draws the charts. A naming button later changes
 * pareto_ in place, and rewriteNames carries that to the grid. BuildInProgress, SkipNextResize and
 * resizing_ keep the code's own resizes from being handled as the user's.
 */
#include "reports/ParetoPlot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "model/State.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoCharts.h"
#include "reports/ParetoReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/ContextHelp.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"

namespace {

// The plot constructed last, or null. The destructor clears it only when it still points to the
// plot being destroyed, so an older plot going away does not unregister a newer one.
ParetoPlot* gLoaded = nullptr;

// Makes the object names of control arrays: "mnu_View" and 2 give "mnu_View(2)".
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i);
}

void writePareto(const char* key, int value) {
    WriteProfileString(QStringLiteral("Pareto"), QString::fromLatin1(key), QString::number(value));
}

// The option pair below the grid: its left margin and the gap between the two
// buttons as designed, and the least gap taken where the view is narrow.
constexpr int kOptionMargin = 8;
constexpr int kOptionGap = 24;
constexpr int kOptionLeastGap = 8;

// The width the pair needs side by side, margins and the least gap included.
int optionPairWidth(const QRadioButton* first, const QRadioButton* second) {
    // Buttons 150 and 170 wide need 16 + 150 + 8 + 170 = 344 pixels. mnu_View_Click uses this as
    // the least view width while a pair is shown.
    return 2 * kOptionMargin + first->sizeHint().width() + kOptionLeastGap +
           second->sizeHint().width();
}

}  // namespace

ParetoPlotParts ParetoPlot::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    Settings& t = groups.settings;
    // The values are matched to the members of ParetoPlotParts by position, so this list must
    // follow their declaration order; two neighbours of the same type can be swapped without a
    // compile error.
    return {s.CurrentScreen,
            s.CallerScreen,
            s.ParetoDisplay,
            s.ReportKind,
            s.TwipsPerPixelX,
            s.TwipsPerPixelY,
            s.ReportGraphWidth,
            s.ReportGraphHeight,
            t.BoldFontsOption,
            t.ParetoGraphStyle,
            t.ParetoGraphType,
            t.ParetoGraphBackground,
            t.ParetoNomenclatureOption,
            t.ReportNomenclature,
            t.ReportFonts[4].name,
            t.ReportTextFont,
            t.UserDefinedNamesOption,
            t.SysNamesOption};
}

// Binds the window's callbacks to the open analysis. Each lambda copies the StateGroups, but its
// members are references, so the analysis, session and settings must outlive the returned host.
ParetoPlotHost ParetoPlot::hostOver(const StateGroups& g) {
    ParetoPlotHost host;
    host.rank = [g](const QString& context, int module) {
        return ::BuildParetoAnalysis(g.analysis, g.session, g.settings, context, module);
    };
    // The two naming kinds use different option settings. With any other naming this does nothing.
    host.toggleNames = [g](ParetoAnalysis& pareto, int option) {
        if (pareto.naming == ParetoNaming::RootVariables)
            ToggleRootVariableNames(g.analysis, g.settings.UserDefinedNamesOption, pareto, option);
        else if (pareto.naming == ParetoNaming::ModuleParameters)
            ToggleModuleParameterNames(g.analysis, g.settings.SysNamesOption, pareto, option);
    };
    // The report is written from the open analysis, as the window shows it.
    host.buildReport = [g](ReportDocument& doc, const ParetoRanking& r) {
        // The inner writer borrows g and r by reference, so it may run only while this call lasts.
        return BuildReportDocument(g.session, g.settings, doc, [&g, &r](ReportDocument& d) {
            return PrintParetoReport(g.analysis, g.session, g.settings, d, r);
        });
    };
    host.preview = [g](const ReportDocument& doc, QWidget* parent, const QString& title) {
        previewReport(g.analysis, g.session, g.settings, doc, parent, title);
    };
    host.showFontsOrLabels = [g](int item, int fontsItem) {
        return showReportFontsOrLabels(g.session, g.settings, item, fontsItem);
    };
    host.runMenu = [g](int index) { runMenuCommand(g, index); };
    host.fitToScreen = [g](QWidget* window) {
        if (g.session.LargeFontsFlag)
            FitFormToScreen(g.session, window);
    };
    return host;
}

// Controls and menus must exist before BuildParetoAnalysis runs at the end, because the build
// shows and hides the buttons, fills the grid and enables menu items through these pointers.
ParetoPlot::ParetoPlot(const ParetoPlotParts& parts, ParetoPlotHost host, int module,
                       QWidget* parent)
    : QDialog(parent), p_(parts), host_(std::move(host)), module_(module) {
    gLoaded = this;
    setObjectName(QStringLiteral("ParetoPlot"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(kParetoDesignedCaption);
    setHelpPage(this, 55, QStringLiteral("Pareto Chart"));  // the Help item's page
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    menuBar = new QMenuBar(this);
    // The menu bar stays inside the window on platforms with a global one, since chromeHeight
    // counts its height.
    menuBar->setNativeMenuBar(false);
    v->setMenuBar(menuBar);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnl_Body"));
    v->addWidget(body_, 1);

    ss = new SpreadGrid(body_);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setMaxCols(3);
    ss->setColHeaderText(1, QStringLiteral("Error Component"));
    ss->setColHeaderText(2, QStringLiteral("Type"));
    ss->setColHeaderText(3, QStringLiteral("Weight (%)"));
    ss->setColAlignment(2, Qt::AlignCenter);
    ss->setColAlignment(3, Qt::AlignCenter);
    ss->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ss->horizontalHeader()->setStretchLastSection(true);
    ss->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ss->verticalHeader()->setMinimumSectionSize(12);
    ss->verticalHeader()->setDefaultSectionSize(kParetoRowHeight);
    ss->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ss->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The rank column is white; the heading row keeps the window's colour.
    ss->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: white; border: none; "
                       "border-right: 1px solid #a0a0a0; border-bottom: 1px solid #d0d0d0; }"));
    ss->setColWidth(0, kParetoColumnWidths[0]);
    for (int c = 1; c <= 3; ++c)
        ss->setColWidth(c, kParetoColumnWidths[c]);
    // This label lies over the corner where the grid's two headers meet and serves as the heading
    // of column 0. placeBody has to move it along with the grid.
    auto* rank = new QLabel(QStringLiteral("Rank"), ss);
    rank->setObjectName(QStringLiteral("Lbl_Rank"));
    rank->setAlignment(Qt::AlignCenter);
    rank->setAutoFillBackground(true);
    rankHeading_ = rank;

    Graph1 = new Chart(body_);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    // A second chart that is never put on the screen: it is the drawing surface for the report's
    // picture, so printing can resize and title it without touching Graph1.
    reportGraph = new Chart(this);
    reportGraph->setObjectName(QStringLiteral("ReportGraph"));
    reportGraph->setAttribute(Qt::WA_DontShowOnScreen);
    reportGraph->hide();
    // Session sizes of zero or less fall back to 7200 by 4320 twips, which is 480 by 288 pixels at
    // 15 twips per pixel.
    reportGraph->resize(int(std::lround((p_.reportGraphWidth > 0 ? p_.reportGraphWidth : 7200) /
                                        std::max(1, p_.twipsPerPixelX))),
                        int(std::lround((p_.reportGraphHeight > 0 ? p_.reportGraphHeight : 4320) /
                                        std::max(1, p_.twipsPerPixelY))));

    const char* nomenclature[2] = {"Use Default Nomenclature", "Use Reports Nomenclature"};
    const char* names[2] = {"Show Root Variable Names", "Show Root Variable Descriptions"};
    auto* nomenclatureGroup = new QButtonGroup(this);
    auto* nameGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        opt_Nomenclature[i] = new QRadioButton(QString::fromLatin1(nomenclature[i]), body_);
        opt_Nomenclature[i]->setObjectName(indexed("opt_Nomenclature", i));
        nomenclatureGroup->addButton(opt_Nomenclature[i], i);
        // Changing the choice in a group toggles two buttons, one off and one on. Acting on the
        // one switched on runs the click handler once per change.
        connect(opt_Nomenclature[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Nomenclature_Click(i);
        });
        opt_VariableName[i] = new QRadioButton(QString::fromLatin1(names[i]), body_);
        opt_VariableName[i]->setObjectName(indexed("opt_VariableName", i));
        nameGroup->addButton(opt_VariableName[i], i);
        connect(opt_VariableName[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_VariableName_Click(i);
        });
    }
    buildMenus();
    BuildParetoAnalysis();
}

ParetoPlot::~ParetoPlot() {
    // The pointer is left alone if another plot has registered itself since.
    if (gLoaded == this)
        gLoaded = nullptr;
}

ParetoPlot* ParetoPlot::instance() {
    return gLoaded;
}

void ParetoPlot::buildMenus() {
    // Adds one action, to the given menu or straight to the menu bar when menu is null. The index
    // goes into the object name, and the callers use the same index in the click handler's switch.
    auto item = [this](QMenu* menu, const char* name, int i, const QString& caption,
                       std::function<void()> run) {
        QAction* a = menu ? menu->addAction(caption) : menuBar->addAction(caption);
        a->setObjectName(indexed(name, i));
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    mnu[0] = item(nullptr, "mnu", 0, QStringLiteral("&OK"), [this] { mnu_Click(0); });

    QMenu* copy = menuBar->addMenu(QStringLiteral("Cop&y"));
    copy->setObjectName(QStringLiteral("mnu_Copy"));
    mnu[1] = copy->menuAction();
    const char* copies[5] = {"&Selected Cells", "&All Cells", "&Table", "-", "&Diagram"};
    // Index 3 is the separator, so mnu_Copy[3] gets no action here and must not be used. The other
    // indexes are the cases of mnu_Copy_Click.
    for (int i = 0; i < 5; ++i) {
        if (i == 3) {
            copy->addSeparator();
            continue;
        }
        mnu_Copy[i] = item(copy, "mnu_Copy", i, QString::fromLatin1(copies[i]),
                           [this, i] { mnu_Copy_Click(i); });
    }

    QMenu* print = menuBar->addMenu(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnu_Print"));
    mnu[2] = print->menuAction();
    const char* prints[6] = {"", "&Print", "Pre&view", "-", "Report &Fonts",
                             "Report &Nomenclature"};
    // Starts at 1 and makes index 3 a separator, so neither mnu_Print[0] nor mnu_Print[3] is
    // assigned here.
    for (int i = 1; i < 6; ++i) {
        if (i == 3) {
            print->addSeparator();
            continue;
        }
        mnu_Print[i] = item(print, "mnu_Print", i, QString::fromLatin1(prints[i]),
                            [this, i] { mnu_Print_Click(i); });
    }

    QMenu* run = addRunMenu(
        menuBar, {.menu = QStringLiteral("mnu_Run"), .item = QStringLiteral("mnu_Run(%1)")}, this,
        [this](int i) { mnu_Run_Click(i); }, mnu_Run);
    mnu[3] = run->menuAction();

    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnu_View"));
    mnu[4] = view->menuAction();
    // "&&" shows the ampersand of the designed caption.
    const char* views[3] = {"Table && and Diagram", "&Table Only", "&Diagram Only"};
    for (int i = 0; i < 3; ++i)
        mnu_View[i] = item(view, "mnu_View", i, QString::fromLatin1(views[i]),
                           [this, i] { mnu_View_Click(i); });

    QMenu* diagram = menuBar->addMenu(QStringLiteral("&Diagram"));
    diagram->setObjectName(QStringLiteral("mnu_Diagram"));
    mnu[5] = diagram->menuAction();
    const char* diagrams[7] = {"&3D",  "&Flat",       "&Gray Background", "&Clear Background",
                               "-",    "&Horizontal", "&Vertical"};
    // Index 4 is the separator. The remaining indexes pick the values in mnu_Diagram_Click, so
    // reordering the captions means reordering its cases too.
    for (int i = 0; i < 7; ++i) {
        if (i == 4) {
            diagram->addSeparator();
            continue;
        }
        mnu_Diagram[i] = item(diagram, "mnu_Diagram", i, QString::fromLatin1(diagrams[i]),
                              [this, i] { mnu_Diagram_Click(i); });
    }
    mnu[6] = item(nullptr, "mnu", 6, QStringLiteral("&Help"), [this] { mnu_Click(6); });
}

// ---- the build ----

void ParetoPlot::BuildParetoAnalysis() {
    // Stays set until the end of layOut. Meanwhile resizeEvent does no layout and
    // opt_VariableName_Click returns at once, so half-built state is not acted on.
    BuildInProgress = true;
    SetControlsBold(this, p_.boldFontsOption != 0);
    host_.fitToScreen(this);
    // Both pairs are hidden first because a rebuild may find another kind of naming than the last
    // ranking had; at most one pair is shown again below.
    for (QRadioButton* b : opt_Nomenclature)
        b->hide();
    for (QRadioButton* b : opt_VariableName)
        b->hide();
    NomenclatureSwitching = false;

    pareto_ = host_.rank(p_.currentScreen, module_);
    // Without a caption from the ranking the window keeps the title it has, which is the designed
    // one on the first build.
    if (!pareto_.caption.isEmpty())
        setWindowTitle(pareto_.caption);
    NomenclatureSwitching = pareto_.nomenclatureSwitching;
    optionsShown_ = pareto_.naming != ParetoNaming::None;
    if (pareto_.naming == ParetoNaming::Nomenclature) {
        for (QRadioButton* b : opt_Nomenclature)
            b->show();
    } else if (optionsShown_) {
        opt_VariableName[0]->setText(pareto_.nameCaption0);
        opt_VariableName[1]->setText(pareto_.nameCaption1);
        for (QRadioButton* b : opt_VariableName) {
            b->show();
            b->adjustSize();
        }
        // Checking one button unchecks the other, so both are silenced. The buttons then show the
        // current option without running opt_VariableName_Click.
        const QSignalBlocker block0(opt_VariableName[0]);
        const QSignalBlocker block1(opt_VariableName[1]);
        opt_VariableName[pareto_.nameOption]->setChecked(true);
    }
    fillGrid();
    layOut();
}

void ParetoPlot::fillGrid() {
    const int n = int(pareto_.rows.size());
    ss->clearContents();
    // The grid has at least ten rows: three components leave seven blank ones, while 25 components
    // give 25 rows and a scroll bar.
    ss->setMaxRows(std::max(kParetoVisibleRows, n));
    for (int r = 1; r <= ss->MaxRows(); ++r)
        ss->setRowHeight(r, kParetoRowHeight);
    ss->setRowHeight(0, headingHeight());
    for (int r = 1; r <= n; ++r) {
        const ParetoRow& row = pareto_.rows[r - 1];
        ss->setCellText(r, 1, row.name);
        ss->setCellText(r, 2, row.type);
        ss->setCellText(r, 3, row.weight);
    }
}

// Copies just the name column to the grid. It relies on pareto_.rows still having the order and
// count that fillGrid wrote, as types and weights are not rewritten.
void ParetoPlot::rewriteNames() {
    for (int r = 1; r <= int(pareto_.rows.size()); ++r)
        ss->setCellText(r, 1, pareto_.rows[r - 1].name);
}

int ParetoPlot::rowHeight() const {
    return kParetoRowHeight;
}

int ParetoPlot::headingHeight() const {
    return int(std::lround(2.3 * kParetoRowHeight));
}

// Ten rows with a one-pixel frame take 46 + 200 + 2 = 248 pixels. A negative count is taken as
// zero rows.
int ParetoPlot::gridHeightFor(int rows) const {
    return headingHeight() + std::max(0, rows) * rowHeight() + 2 * ss->frameWidth();
}

// Height of what is not grid: the menu bar, the one pixel placeBody leaves on top and, if a pair
// of options is shown, one and a half button heights. For a 20-pixel button that is 30, of which
// placeBody uses 6 above the button and 20 for it.
int ParetoPlot::chromeHeight() const {
    const int buttons = optionsShown_ ? int(std::lround(1.5 * opt_Nomenclature[0]->sizeHint().height())) : 0;
    return menuBar->sizeHint().height() + 1 + buttons;
}

int ParetoPlot::heightFor(int rows) const {
    return chromeHeight() + gridHeightFor(rows);
}

// Places the grid, the chart and the option buttons for the current view. It reads p_.display,
// viewWidth_ and the table and chart widths, so these must be set before the call.
void ParetoPlot::placeBody(int gridHeight) {
    const int top = 1;
    ss->setGeometry(0, top, TableWidth, gridHeight);
    rankHeading_->setGeometry(ss->frameWidth(), ss->frameWidth(), kParetoColumnWidths[0],
                              headingHeight());
    // Keeps the label above the grid's own headers, which would otherwise cover it.
    rankHeading_->raise();
    if (p_.display == 2)
        Graph1->setGeometry(0, top, TableWidth, gridHeight);
    else
        Graph1->setGeometry(ChartLeft, top, ChartWidth, gridHeight);
    if (optionsShown_) {
        const int h = opt_Nomenclature[0]->sizeHint().height();
        const int y = top + gridHeight + h / 3;
        const auto [first, second] = shownOptions();
        first->adjustSize();
        second->adjustSize();
        // Side by side at one height; the gap narrows where the view is narrow
        // (the table alone), so that neither button is cut off.
        const int room = viewWidth_ - 2 * kOptionMargin - first->width() - second->width();
        const int gap = std::clamp(room, kOptionLeastGap, kOptionGap);
        first->move(kOptionMargin, y);
        second->move(kOptionMargin + first->width() + gap, y);
    }
}

std::pair<QRadioButton*, QRadioButton*> ParetoPlot::shownOptions() const {
    // "Use Reports Nomenclature" stands first, as designed.
    if (pareto_.naming == ParetoNaming::Nomenclature)
        return {opt_Nomenclature[1], opt_Nomenclature[0]};
    return {opt_VariableName[0], opt_VariableName[1]};
}

// Second half of the build: works out the widths, sizes and centres the window, applies the saved
// nomenclature and opens the saved view. It expects pareto_ and the grid to be filled.
void ParetoPlot::layOut() {
    ss->setRowHeight(0, headingHeight());
    TableWidth = 0;
    for (int w : kParetoColumnWidths)
        TableWidth += w;
    // The columns add up to 392 pixels. Room for the vertical scroll bar is always added, so the
    // columns are not squeezed when more than ten rows make it appear.
    TableWidth += ss->verticalScrollBar()->sizeHint().width() + 2 * ss->frameWidth();
    ChartLeft = TableWidth;
    ChartWidth = kParetoChartWidth;
    const int gridHeight = gridHeightFor(kParetoVisibleRows);
    LoadedWidth = ChartLeft + ChartWidth;
    viewWidth_ = LoadedWidth;
    placeBody(gridHeight);
    resize(LoadedWidth, heightFor(kParetoVisibleRows));
    // The saved nomenclature, applied when the buttons act.
    {
        const int k = p_.nomenclatureOption == 0 ? 0 : 1;
        // With signals blocked, the direct call below applies the names exactly once. Relying on
        // toggled would miss the case where the button is already checked, as on a rebuild.
        const QSignalBlocker b0(opt_Nomenclature[0]);
        const QSignalBlocker b1(opt_Nomenclature[1]);
        opt_Nomenclature[k]->setChecked(true);
        opt_Nomenclature_Click(k);
    }
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // Pending events are handled while BuildInProgress is still set, so a resize among them causes
    // no layout.
    QApplication::processEvents();
    // A saved view outside 0 to 2 opens as table and diagram.
    const int view = p_.display >= 0 && p_.display <= 2 ? p_.display : 0;
    mnu_View_Click(view);
    // While BuildInProgress is set, resizeEvent returns before it can clear this flag. Left set by
    // the view change above, it would exempt the user's first resize from the limits.
    SkipNextResize = false;
    BuildInProgress = false;
}

// ---- resizing ----

void ParetoPlot::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (BuildInProgress || resizing_)
        return;
    // A view change has set the width it wants, so this one event places the controls at the
    // present height and skips the limits.
    if (SkipNextResize) {
        SkipNextResize = false;
        placeBody(std::max(0, height() - chromeHeight()));
        return;
    }
    applyResizeLimits();
}

// Keeps the height between the lower and upper row limits and the width at viewWidth_. With 25
// components the grid may show 10 to 25 rows, with 3 components 3 to 10, and the window is held to
// about four fifths of the screen height.
void ParetoPlot::applyResizeLimits() {
    const int rows = int(pareto_.rows.size());
    const int c = chromeHeight();
    const int h0 = headingHeight() + 2 * ss->frameWidth();
    const int h1 = rowHeight();
    int screenHeight = 100000;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        screenHeight = screen->availableGeometry().height();
    const int upper = std::min(c + h0 + h1 * std::max(rows, kParetoVisibleRows),
                               int(0.8 * screenHeight));
    const int lower = c + h0 + h1 * std::min(kParetoVisibleRows, rows);
    int h = height();
    int grid = h - c;
    if (h < lower) {
        grid = gridHeightFor(std::min(kParetoVisibleRows, rows));
        h = c + grid;
    } else if (h > upper) {
        // Rounds down to whole rows. With an upper limit of 640, 50 pixels of chrome and a heading
        // and frame of 48, 542 / 20 gives 27 rows and a window height of 638.
        grid = gridHeightFor((upper - c - h0) / h1);
        h = c + grid;
    }
    placeBody(grid);
    if (h != height() || width() != viewWidth_) {
        // resize on a visible window comes back into resizeEvent before it returns; the flag stops
        // that inner call from applying the limits again.
        resizing_ = true;
        resize(viewWidth_, h);
        resizing_ = false;
    }
}

void ParetoPlot::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The current naming option is selected again; it changes nothing.
    if (pareto_.naming == ParetoNaming::RootVariables ||
        pareto_.naming == ParetoNaming::ModuleParameters) {
        const QSignalBlocker b0(opt_VariableName[0]);
        const QSignalBlocker b1(opt_VariableName[1]);
        opt_VariableName[pareto_.nameOption]->setChecked(true);
    }
}

// ---- charts ----

void ParetoPlot::DrawParetoCharts() {
    const ParetoChartStyle style{p_.graphStyle, p_.graphType, p_.graphBackground};
    // View 2 hides the table, so its bars carry names. In the other views they carry ranks, which
    // match the row numbers of the table.
    drawParetoChart(style, *Graph1, pareto_.rows, p_.display == 2);
    drawParetoChart(style, *reportGraph, pareto_.rows, false);
    reportGraph->setTitle(QStringLiteral("Pareto Diagram"));
}

// Collects what the report and the table copy need. The rows are read back from the grid, so they
// hold the names as now shown. It also redraws reportGraph as a side effect.
ParetoRanking ParetoPlot::ranking() {
    ParetoRanking r;
    r.caption = windowTitle();
    // Every ranked row, a component without a name as well.
    const int n = int(pareto_.rows.size());
    for (int i = 1; i <= n; ++i)
        r.rows << ParetoRow{ss->cellText(i, 1), ss->cellText(i, 2), ss->cellText(i, 3)};
    // The report chart, drawn at the size the report gives it (432 twips a
    // bar, at least 2160, beside the table), so that its text keeps its
    // shape; without rows it is only cleared and titled.
    const QSizeF twips(kParetoReportChartWidth, std::max(n * kParetoTwipsPerBar, 2160.0));
    r.chart = paretoReportChartPicture(
        {p_.graphStyle, p_.graphType, p_.graphBackground},
        p_.reportChartFont.isEmpty() ? p_.reportTextFont : p_.reportChartFont,
        QSize(p_.twipsPerPixelX, p_.twipsPerPixelY), *reportGraph, r.rows, twips);
    r.chartSize = QSizeF(double(Graph1->width()) * p_.twipsPerPixelX,
                         double(Graph1->height()) * p_.twipsPerPixelY);
    return r;
}

// ---- menus ----

void ParetoPlot::mnu_Click(int index) {
    if (index == 0) {
        // The diagram menu changes just p_; the look reaches the profile here, on OK.
        writePareto("Graph Style", p_.graphStyle);
        writePareto("Graph Type", p_.graphType);
        writePareto("Graph Background", p_.graphBackground);
        if (opt_Nomenclature[0]->isChecked())
            p_.nomenclatureOption = 0;
        else if (opt_Nomenclature[1]->isChecked())
            p_.nomenclatureOption = 1;
        WriteProfileString(QStringLiteral("ReportOptions"),
                           QStringLiteral("Pareto Nomenclature Option"),
                           QString::number(p_.nomenclatureOption));
        accept();
    } else if (index == 6) {
        DeleteHelpIndexFiles();
        ShowHelpTopic(55, QStringLiteral("Pareto Chart"));
    }
}

void ParetoPlot::mnu_Copy_Click(int index) {
    QClipboard* clipboard = QApplication::clipboard();
    switch (index) {
        case 0:
            clipboard->clear();
            SpreadsheetEdit(ss, QStringLiteral("Copy"));
            break;
        case 1: {
            clipboard->clear();
            // The grid may end in blank rows, so the selection stops at the last filled one. With
            // nothing filled the clipboard is left empty.
            const int n = LastFilledRow(ss, 1);
            if (n < 1)
                break;
            ss->SetSelection(1, 1, ss->MaxCols(), n);
            SpreadsheetEdit(ss, QStringLiteral("Copy"));
            break;
        }
        case 2:
            clipboard->clear();
            // Takes the text from the ranking instead of the grid's selection, so the user's
            // selection stays as it is.
            clipboard->setText(paretoTableText(ranking().rows));
            break;
        case 4:
            Graph1->copyToClipboard();
            break;
        default:
            break;
    }
}

void ParetoPlot::printReport(bool preview) {
    const QString title = windowTitle();
    p_.reportKind = QStringLiteral("Pareto");
    // Taken once before building, so the document is written from the same rows and picture
    // however often build is run. build refers to r and must not be kept beyond this method.
    const ParetoRanking r = ranking();
    const auto build = [this, &r](ReportDocument& doc) { return host_.buildReport(doc, r); };
    if (preview) {
        ReportDocument doc;
        build(doc);
        host_.preview(doc, this, title);
        return;
    }
    PrintReportCopies(this, title, build);
}

void ParetoPlot::mnu_Print_Click(int index) {
    // The table-only view skips drawing, so the charts may be behind the current rows and look;
    // they are brought up to date before anything is printed.
    DrawParetoCharts();
    switch (index) {
        case 1:
            printReport(false);
            break;
        case 2:
            printReport(true);
            break;
        case 4:
        case 5:
            host_.showFontsOrLabels(index, 4);
            if (index == 5 && opt_Nomenclature[1]->isChecked()) {
                // The new ranking brings fresh names, and layOut names them by
                // p_.nomenclatureOption, which changes only on OK. Index 1 is therefore applied
                // again for the choice that was checked.
                BuildParetoAnalysis();
                ApplyNomenclature(p_.reportNomenclature, pareto_, 1);
                rewriteNames();
                if (p_.display != 1)
                    DrawParetoCharts();
            }
            break;
        default:
            break;
    }
}

void ParetoPlot::mnu_Run_Click(int index) {
    host_.runMenu(index);
}

// Switches between both parts (0), the table (1) and the diagram (2). The height is kept and only
// the width changes, so viewWidth_ must be final before placeBody uses it.
void ParetoPlot::mnu_View_Click(int index) {
    if (index < 0 || index > 2)
        return;
    p_.display = index;
    // Set before the resize below, whose event may arrive at once.
    SkipNextResize = true;
    const int grid = std::max(0, height() - chromeHeight());
    ss->setVisible(index != 2);
    Graph1->setVisible(index != 1);
    viewWidth_ = index == 0 ? ChartLeft + ChartWidth : TableWidth + 2;
    // A font too wide for the pair beside the table alone widens that view.
    if (optionsShown_) {
        const auto [first, second] = shownOptions();
        viewWidth_ = std::max(viewWidth_, optionPairWidth(first, second));
    }
    placeBody(grid);
    if (index != 1)
        DrawParetoCharts();
    setViewEnabled();
    // When the width already fits, no resize event follows to clear SkipNextResize, so it is
    // cleared here and the user's next resize is limited as usual.
    if (width() != viewWidth_)
        resize(viewWidth_, height());
    else
        SkipNextResize = false;
}

void ParetoPlot::setViewEnabled() {
    for (int i = 0; i < 3; ++i)
        mnu_View[i]->setEnabled(i != p_.display);
    // Copying cells needs the visible table and copying the diagram the visible chart. Index 3 is
    // left out because it is the separator.
    for (int i : {0, 1, 2})
        mnu_Copy[i]->setEnabled(p_.display != 2);
    mnu_Copy[4]->setEnabled(p_.display != 1);
}

// Type, background and style change independently, but together they decide the bars' colour: flat
// on grey takes index 8, and other combinations take 7. An unknown index returns without
// redrawing.
void ParetoPlot::mnu_Diagram_Click(int index) {
    switch (index) {
        case 0:
            p_.graphType = 4;
            break;
        case 1:
            p_.graphType = 3;
            break;
        case 2:
            p_.graphBackground = 7;
            break;
        case 3:
            p_.graphBackground = 15;
            break;
        case 5:
            p_.graphStyle = 3;
            break;
        case 6:
            p_.graphStyle = 2;
            break;
        default:
            return;
    }
    DrawParetoCharts();
}

void ParetoPlot::opt_Nomenclature_Click(int index) {
    // The ranking decides whether names can be switched. layOut calls this method on each build,
    // so the check also covers analyses without that choice.
    if (!NomenclatureSwitching)
        return;
    ApplyNomenclature(p_.reportNomenclature, pareto_, index);
    rewriteNames();
    // Names appear on the bars only in view 2. During a build the drawing is left to
    // mnu_View_Click at the end of layOut.
    if (!BuildInProgress && p_.display == 2)
        DrawParetoCharts();
}

void ParetoPlot::opt_VariableName_Click(int index) {
    if (BuildInProgress)
        return;
    const int current = pareto_.naming == ParetoNaming::RootVariables ? p_.userDefinedNamesOption
                                                                      : p_.sysNamesOption;
    // Choosing the option already in force must not toggle the names again.
    if (index == current)
        return;
    if (pareto_.naming != ParetoNaming::RootVariables &&
        pareto_.naming != ParetoNaming::ModuleParameters)
        return;
    host_.toggleNames(pareto_, index);
    rewriteNames();
    if (p_.display == 2)
        DrawParetoCharts();
}

// QDialog ends here whether the window is accepted or rejected, so the caller's screen is restored
// on either path before exec returns.
void ParetoPlot::done(int result) {
    UnloadRunExternal();
    p_.currentScreen = p_.callerScreen;
    QDialog::done(result);
}

// Runs the window and returns when it is closed. groups is declared before plot and so is
// destroyed after it; a null opener gives a window without a parent.
void ShowParetoPlot(Analysis& analysis, Session& session, Settings& settings, int module,
                    QWidget* opener) {
    const StateGroups groups{analysis, session, settings};
    ParetoPlot plot(ParetoPlot::partsOf(groups), ParetoPlot::hostOver(groups), module,
                    opener ? opener->window() : nullptr);
    plot.exec();
}
