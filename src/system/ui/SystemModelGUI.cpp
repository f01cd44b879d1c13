// The System Model GUI window: its controls, its loading, activation and
// scaling to the screen, its menus and its registration.
#include "system/ui/SystemModelGUI.h"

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
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/Screens.h"
#include "screens/ScreenSwitcher.h"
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
#include "system/DiagramPage.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemDiagramTools.h"
#include "system/ui/SystemModelGUILayout.h"
#include "system/ui/SystemModelLayout.h"
#include "system/ui/SystemViewShared.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/Fonts.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"
#include "ui/WindowHelpers.h"

namespace {

// The canvas as designed (twips).
constexpr int kCanvasDesignHeight = 5340;
constexpr int kCanvasDesignWidth = 9420;
// The main window's title bar, tab strip and status line, in pixels.
constexpr int kMainWindowChrome = 96;
const QColor kPanelButtonColour(240, 235, 205);

using Tree = MenuTree<SystemModelGUI>;
using Entry = Tree::Entry;

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& tip,
                        const QString& glyph) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(diagramToolGlyph(glyph));
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A caption panel of the design's width: a caption wider than the panel is
// drawn smaller rather than cut off.
class CaptionPanel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect room = contentsRect().adjusted(2, 0, -2, 0);
        QFont f = font();
        if (f.pointSizeF() <= 0 || QFontMetricsF(f).horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        while (f.pointSizeF() > 6 && QFontMetricsF(f).horizontalAdvance(text()) > room.width())
            f.setPointSizeF(f.pointSizeF() - 0.5);
        QPainter p(this);
        drawFrame(&p);
        p.setFont(f);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(room, int(alignment()), text());
    }
};

QLabel* labelPanel(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new CaptionPanel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

SystemModelGUI::SystemModelGUI(const MainScreenInfo& info, const MainScreenGroups& groups,
                               QWidget* parent)
    : SystemModelView(info, groups, parent) {
    buildControls();
    buildMenus();
    Form_Load();
    Form_Activate();
    // The main window names the screen shown from the first visit on.
    SetScreenCaption(analysis_, session_, this, info.title);
}

SystemModelGUI::~SystemModelGUI() {
    Form_Unload();
    // The controls go before the window: nothing they signal may reach it.
    DetachControlsBeforeDestruction(this);
    parametersPage_->removeEventFilter(this);
    txt_ModuleEquation->viewport()->removeEventFilter(this);
    MetaDraw->disconnect(this);
    canvas().disconnect(this);
    canvas().undoStack().disconnect();
    qApp->disconnect(this);
}

DiagramScene& SystemModelGUI::canvas() {
    return MetaDraw->model();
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

    pnl_SymbolHdr = new QLabel(QStringLiteral("Drag an Object to the Diagram"), body_);
    pnl_SymbolHdr->setObjectName(QStringLiteral("pnl_SymbolHdr"));
    pnl_SymbolHdr->setAlignment(Qt::AlignCenter);
    pnl_SymbolHdr->setFrameShape(QFrame::Panel);
    pnl_SymbolHdr->setFrameShadow(QFrame::Raised);
    place(pnl_SymbolHdr, guidesign::kSymbolHeader);
    buildToolRow();
    buildToolColumn();
    ss_Symbols = createSymbolPalette(body_, [this](bool press, int buttons, QPoint p) {
        const double x = p.x() * double(session_.TwipsPerPixelX),
                     y = p.y() * double(session_.TwipsPerPixelY);
        press ? ss_Symbols_MouseDown(buttons, 0, x, y) : ss_Symbols_MouseMove(buttons, 0, x, y);
    });
    connectPalettes();
    ss_Symbols->setObjectName(QStringLiteral("ss_Symbols"));
    place(ss_Symbols, guidesign::kSymbols);
    MetaDraw = new DiagramCanvas(session_.TwipsPerPixelX, session_.TwipsPerPixelY, body_);
    MetaDraw->setObjectName(QStringLiteral("MetaDraw"));
    place(MetaDraw, guidesign::kCanvas);
    for (int i = 0; i < 6; ++i) {
        pic_Help[std::size_t(i)] = toolButton(body_, QStringLiteral("pic_Help(%1)").arg(i),
                                              QStringLiteral("Info"), QStringLiteral("info"));
    }
    place(pic_Help[0], QRect(0, 0, guidesign::kButton, guidesign::kButton));
    buildModulePanel();
    pic_Help[0]->raise();

    connect(MetaDraw, &DiagramCanvas::objectSelected, this,
            &SystemModelGUI::MetaDraw_ObjectSelected);
    connect(MetaDraw, &DiagramCanvas::keyDown, this, &SystemModelGUI::MetaDraw_KeyDown);
    connect(MetaDraw, &DiagramCanvas::keyUp, this, &SystemModelGUI::MetaDraw_KeyUp);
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

void SystemModelGUI::buildToolRow() {
    using guidesign::kButton;
    const int top = guidesign::kToolRowTop;
    int x = 2736;
    const auto next = [&](QWidget* w, int width = kButton, int gap = 24) {
        place(w, QRect(x, top, width, kButton));
        x += width + gap;
        return w;
    };
    // The shape palette: dragged onto the canvas; the line is clicked.
    struct Tile {
        int index;
        const char* glyph;
    } const tiles[] = {{2, "square"}, {3, "rounded"},    {201, "smallCircle"},
                       {0, "circle"}, {100, "triangle"}, {1, "line"}};
    const auto tile = [this](int index, const QString& glyph) {
        return createShapeTile(
            body_, index, glyph, [this](int i) { picShape_Click(i); },
            [this, index](bool press, int buttons, QPoint p) {
                const double x = p.x() * double(session_.TwipsPerPixelX);
                const double y = p.y() * double(session_.TwipsPerPixelY);
                press ? picShape_MouseDown(index, buttons, 0, x, y)
                      : picShape_MouseMove(index, buttons, 0, x, y);
            });
    };
    for (const Tile& t : tiles) {
        picShape.insert(t.index, tile(t.index, QString::fromLatin1(t.glyph)));
        next(picShape[t.index]);
    }
    picShape.insert(200, tile(200, QStringLiteral("tall")));
    picShape[200]->hide();
    x += 96;
    cmdEdit.insert(10, static_cast<QToolButton*>(next(
                           toolButton(body_, QStringLiteral("cmdEdit(10)"),
                                      QStringLiteral("Unboxed Text"), QStringLiteral("text")))));
    const char* const justify[][2] = {{"Left Justify", "left"},   {"Center", "center"},
                                      {"Right Justify", "right"}, {"Boxed Text", "boxed"},
                                      {"Word Wrap", "wrap"},      {"Size to Text", "fit"}};
    for (int i = 0; i < 6; ++i)
        cmdFontJustify[std::size_t(i)] =
            toolButton(body_, QStringLiteral("cmdFontJustify(%1)").arg(i),
                       QString::fromLatin1(justify[i][0]), QString::fromLatin1(justify[i][1]));
    for (int i : {4, 5, 0, 1, 2})
        next(cmdFontJustify[std::size_t(i)], kButton, 12);
    cmdFontBold = toolButton(body_, QStringLiteral("cmdFontBold"), QStringLiteral("Bold"),
                             QStringLiteral("bold"));
    cmdFontItalic = toolButton(body_, QStringLiteral("cmdFontItalic"), QStringLiteral("Italic"),
                               QStringLiteral("italic"));
    cmdFontUnderline = toolButton(body_, QStringLiteral("cmdFontUnderline"),
                                  QStringLiteral("Underline"), QStringLiteral("underline"));
    for (QToolButton* b : {cmdFontBold, cmdFontItalic, cmdFontUnderline, cmdFontJustify[3]})
        next(b, kButton, 12);
    x += 60;
    cbo_FontName = new QComboBox(body_);
    cbo_FontName->setObjectName(QStringLiteral("cbo_FontName"));
    cbo_FontSize = new QComboBox(body_);
    cbo_FontSize->setObjectName(QStringLiteral("cbo_FontSize"));
    next(cbo_FontName, 2004, 60);
    next(cbo_FontSize, 828, 120);
    const char* const files[][2] = {{"New Diagram", "newDiagram"},
                                    {"Open Diagram", "openDiagram"},
                                    {"Save Diagram", "saveDiagram"},
                                    {"Save Diagram As", "saveDiagramAs"}};
    for (int i = 0; i < 4; ++i) {
        cmd_FileGUI[std::size_t(i)] =
            toolButton(body_, QStringLiteral("cmd_FileGUI(%1)").arg(i),
                       QString::fromLatin1(files[i][0]), QString::fromLatin1(files[i][1]));
        next(cmd_FileGUI[std::size_t(i)], kButton, 12);
        connect(cmd_FileGUI[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmd_FileGUI_Click(i); });
    }

    connect(cmdEdit[10], &QToolButton::clicked, this, [this] { cmdEdit_Click(10); });
    for (int i = 0; i < 6; ++i)
        connect(cmdFontJustify[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdFontJustify_Click(i); });
    connect(cmdFontBold, &QToolButton::clicked, this, &SystemModelGUI::cmdFontBold_Click);
    connect(cmdFontItalic, &QToolButton::clicked, this, &SystemModelGUI::cmdFontItalic_Click);
    connect(cmdFontUnderline, &QToolButton::clicked, this, &SystemModelGUI::cmdFontUnderline_Click);
    connect(cbo_FontName, &QComboBox::activated, this, [this] {
        const QString name = cbo_FontName->currentText();
        canvas().restyleSelection([&](DiagramStyle& s) { s.fontName = name; });
    });
    connect(cbo_FontSize, &QComboBox::activated, this, [this] {
        const float size = cbo_FontSize->currentText().toFloat();
        if (size > 0)
            canvas().restyleSelection([&](DiagramStyle& s) { s.fontSize = size; });
    });
}

void SystemModelGUI::buildToolColumn() {
    using guidesign::kButton;
    int y = guidesign::kCanvas.top();
    const auto add = [&](QToolButton* b) {
        place(b, QRect(guidesign::kToolColumnLeft, y, kButton, kButton));
        y += guidesign::kToolColumnStep;
        toolColumn_.push_back(b);
        return b;
    };
    const char* const edits[][3] = {
        {"11", "Edit Mode", "select"},         {"25", "Plain Connector", "connector"},
        {"26", "Arrow Connector", "arrow"},    {"100", "Rotate Right", "rotateRight"},
        {"101", "Rotate Left", "rotateLeft"},  {"102", "Flip Horizontally", "flipAcross"},
        {"103", "Flip Vertically", "flipDown"}};
    for (const auto& e : edits) {
        const int i = QString::fromLatin1(e[0]).toInt();
        cmdEdit.insert(i, add(toolButton(body_, QStringLiteral("cmdEdit(%1)").arg(i),
                                         QString::fromLatin1(e[1]), QString::fromLatin1(e[2]))));
    }
    const char* const orders[][2] = {{"Bring to Front", "front"},
                                     {"Send to Back", "back"},
                                     {"Bring Forward", "forward"},
                                     {"Send Backward", "backward"}};
    for (int i = 0; i < 4; ++i) {
        cmdOrder[std::size_t(i)] =
            add(toolButton(body_, QStringLiteral("cmdOrder(%1)").arg(i),
                           QString::fromLatin1(orders[i][0]), QString::fromLatin1(orders[i][1])));
        connect(cmdOrder[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdOrder_Click(i); });
    }
    const char* const aligns[][2] = {{"Align Middle", "alignMiddle"},
                                     {"Align Center", "alignCenter"}};
    for (int i = 0; i < 5; ++i) {
        cmdAlign[std::size_t(i)] =
            toolButton(body_, QStringLiteral("cmdAlign(%1)").arg(i),
                       i < 2 ? QString::fromLatin1(aligns[i][0]) : QString(),
                       i < 2 ? QString::fromLatin1(aligns[i][1]) : QStringLiteral("alignMiddle"));
        connect(cmdAlign[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdAlign_Click(i); });
        if (i < 2)
            add(cmdAlign[std::size_t(i)]);
        else
            cmdAlign[std::size_t(i)]->hide();
    }
    pnl_Grid = add(toolButton(body_, QStringLiteral("pnl_Grid"), QStringLiteral("Snap to Grid"),
                              QStringLiteral("grid")));
    pnl_Grid->setCheckable(true);
    connect(pnl_Grid, &QToolButton::clicked, this, &SystemModelGUI::pnl_Grid_Click);
    const char* const groups[][2] = {{"Group", "group"}, {"Ungroup", "ungroup"}};
    for (int i = 0; i < 2; ++i) {
        cmdGroup[std::size_t(i)] =
            add(toolButton(body_, QStringLiteral("cmdGroup(%1)").arg(i),
                           QString::fromLatin1(groups[i][0]), QString::fromLatin1(groups[i][1])));
        connect(cmdGroup[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdGroup_Click(i); });
    }
    // The spare buttons of the form: no tool tip, never shown.
    for (int i : {1, 2, 3, 4, 30}) {
        auto* b = toolButton(body_, QStringLiteral("cmdEdit(%1)").arg(i), QString(),
                             QStringLiteral("select"));
        b->hide();
        cmdEdit.insert(i, b);
    }
    for (auto it = cmdEdit.begin(); it != cmdEdit.end(); ++it)
        if (it.key() != 10)
            connect(it.value(), &QToolButton::clicked, this,
                    [this, i = it.key()] { cmdEdit_Click(i); });
}

void SystemModelGUI::buildModulePanel() {
    pnl_ModuleData = new QFrame(body_);
    pnl_ModuleData->setObjectName(QStringLiteral("pnl_ModuleData"));
    place(pnl_ModuleData, guidesign::kModuleData);
    tab_ModuleData = new QTabWidget(pnl_ModuleData);
    tab_ModuleData->setObjectName(QStringLiteral("tab_ModuleData"));
    place(tab_ModuleData, guidesign::kModuleTabs);
    auto* definition = new QWidget;
    auto* grid = new QGridLayout(definition);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    const auto row = [&](int r, const char* label, const char* labelName, const char* panelName,
                         QWidget* field) {
        grid->addWidget(
            labelPanel(definition, QString::fromLatin1(labelName), QString::fromLatin1(label)), r,
            0);
        auto* holder = new QFrame(definition);
        holder->setObjectName(QString::fromLatin1(panelName));
        auto* l = new QHBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        field->setParent(holder);
        l->addWidget(field);
        grid->addWidget(holder, r, 1);
    };
    txt_SystemName = new QLineEdit;
    txt_SystemName->setObjectName(QStringLiteral("txt_SystemName"));
    txt_ModuleNumber = new QLineEdit;
    txt_ModuleNumber->setObjectName(QStringLiteral("txt_ModuleNumber"));
    txt_ModuleName = new QLineEdit;
    txt_ModuleName->setObjectName(QStringLiteral("txt_ModuleName"));
    cbo_MeasArea = new QComboBox;
    cbo_MeasArea->setObjectName(QStringLiteral("cbo_MeasArea"));
    cbo_OutputUnits = new QComboBox;
    cbo_OutputUnits->setObjectName(QStringLiteral("cbo_OutputUnits"));
    cbo_UncertaintyUnits = new QComboBox;
    cbo_UncertaintyUnits->setObjectName(QStringLiteral("cbo_UncertaintyUnits"));
    for (QComboBox* c : {cbo_MeasArea, cbo_OutputUnits, cbo_UncertaintyUnits}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    row(0, "SYSTEM NAME", "pnl_SysNameLabel", "pnl_SystemName", txt_SystemName);
    row(1, "Module Number", "pnl_ModNumberLabel", "pnl_ModuleNumber", txt_ModuleNumber);
    row(2, "Module Name", "pnl_ModNameLabel", "pnl_ModuleName", txt_ModuleName);
    row(3, "Output Meas Area", "pnl_MeasAreaLabel", "pnl_MeasArea", cbo_MeasArea);
    row(4, "Output Units", "pnl_OutputUnitsLabel", "pnl_OutputUnits", cbo_OutputUnits);
    row(5, "Uncertainty Units", "pnl_UncertaintyUnitsLabel", "pnl_UncertaintyUnits",
        cbo_UncertaintyUnits);
    cmdSysInput = new QPushButton(QStringLiteral("Define the System Input"), definition);
    cmdSysInput->setObjectName(QStringLiteral("cmdSysInput"));
    cmdSysInput->setToolTip(QStringLiteral("System Input"));
    grid->addWidget(cmdSysInput, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    tab_ModuleData->addTab(definition, QStringLiteral("System / Model Definition"));
    ss_ModuleIDData = new SpreadGrid;
    ss_ModuleIDData->setObjectName(QStringLiteral("ss_ModuleIDData"));
    tab_ModuleData->addTab(ss_ModuleIDData, QStringLiteral("Module ID Data"));

    // The module input strip under both tab strips; its value panels line
    // up with the parameter grid's columns (SetupParameterGrid).
    pnl_InputLabel = new QFrame(pnl_ModuleData);
    pnl_InputLabel->setObjectName(QStringLiteral("pnl_InputLabel"));
    place(pnl_InputLabel, guidesign::kInputStrip);
    const int h = guidesign::kInputStrip.height();
    pnl_ParamName = labelPanel(pnl_InputLabel, QStringLiteral("pnl_ParamName"), QString());
    place(pnl_ParamName, QRect(0, 0, 2400, h));
    pnl_SSRow = labelPanel(pnl_InputLabel, QStringLiteral("pnl_SSRow"), QString());
    place(pnl_SSRow, QRect(2400, 0, 780, h));
    auto* inputLabel = labelPanel(pnl_InputLabel, QStringLiteral("pnl_ModuleInputLabel"),
                                  QStringLiteral("MODULE INPUT"));
    inputLabel->setAlignment(Qt::AlignCenter);
    place(inputLabel, QRect(3180, 0, 1440, h));
    pnl_InputName = new QFrame(pnl_InputLabel);
    pnl_InputName->setObjectName(QStringLiteral("pnl_InputName"));
    pnl_InputName->setFrameShape(QFrame::Panel);
    pnl_InputName->setFrameShadow(QFrame::Sunken);
    txt_InputVariableName = new QLineEdit(pnl_InputName);
    txt_InputVariableName->setObjectName(QStringLiteral("txt_InputVariableName"));
    txt_InputVariableName->setReadOnly(true);
    txt_InputVariableName->setFrame(false);
    pnl_InputSigma = labelPanel(pnl_InputLabel, QStringLiteral("pnl_InputSigma"), QString());
    pnl_InputCoefficient =
        labelPanel(pnl_InputLabel, QStringLiteral("pnl_InputCoefficient"), QString());
    pnl_InputUncertainty =
        labelPanel(pnl_InputLabel, QStringLiteral("pnl_InputUncertainty"), QString());
    for (QLabel* l : {pnl_InputSigma, pnl_InputCoefficient, pnl_InputUncertainty})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    tab_Views = new QTabWidget(pnl_ModuleData);
    tab_Views->setObjectName(QStringLiteral("tab_Views"));
    place(tab_Views, QRect(guidesign::kViewsLeft, 0,
                           guidesign::kCanvas.right() + 1 - guidesign::kModuleData.left() -
                               guidesign::kViewsLeft,
                           guidesign::kTabHeight));
    auto* output = new QWidget;
    output->setObjectName(QStringLiteral("ModuleEquationPanel"));
    auto* outputLayout = new QVBoxLayout(output);
    outputLayout->setContentsMargins(2, 2, 2, 2);
    outputLayout->setSpacing(2);
    auto* eqHeader = new QHBoxLayout;
    eqHeader->setSpacing(1);
    const char* const eqFiles[][2] = {{"New Equation", "newDiagram"},
                                      {"Open Equation", "openDiagram"},
                                      {"Save Equation", "saveDiagram"},
                                      {"Save Equation As...", "saveDiagramAs"}};
    for (int i = 0; i < 4; ++i) {
        auto* b =
            toolButton(output, QStringLiteral("cmdParamEq(%1)").arg(i),
                       QString::fromLatin1(eqFiles[i][0]), QString::fromLatin1(eqFiles[i][1]));
        cmdParamEq[std::size_t(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { cmdParamEq_Click(i); });
        eqHeader->addWidget(b);
    }
    // The equation font button of each box's header.
    const auto fontButton = [this](QWidget* parent, int i) {
        auto* b = toolButton(parent, QStringLiteral("btn_Font(%1)").arg(i),
                             QStringLiteral("Select Equation Font"), QStringLiteral("text"));
        btn_Font[std::size_t(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { btn_Font_Click(i); });
        return b;
    };
    eqHeader->addWidget(fontButton(output, 0));
    eqHeader->addStretch(1);
    pnl_AddParameters =
        new QPushButton(QStringLiteral("  Add Parameters from Output Equation"), output);
    pnl_AddParameters->setObjectName(QStringLiteral("pnl_AddParameters"));
    pnl_AddParameters->setEnabled(false);
    eqHeader->addWidget(pnl_AddParameters);
    outputLayout->addLayout(eqHeader);
    txt_ModuleEquation = new RichTextBox(output);
    txt_ModuleEquation->setObjectName(QStringLiteral("txt_ModuleEquation"));
    txt_ModuleEquation->setAcceptRichText(false);
    outputLayout->addWidget(txt_ModuleEquation, 1);
    tab_Views->addTab(output, QStringLiteral("Output Equation"));
    auto* coeff = new QWidget;
    coeff->setObjectName(QStringLiteral("CoefficientEquationPanel"));
    auto* coeffLayout = new QVBoxLayout(coeff);
    coeffLayout->setContentsMargins(2, 2, 2, 2);
    coeffLayout->setSpacing(2);
    auto* coeffHeader = new QHBoxLayout;
    coeffHeader->addWidget(labelPanel(coeff, QStringLiteral("pnl_ModuleListLabel"),
                                      QStringLiteral("Select a Parameter from the List")));
    cbo_ParamName = new QComboBox(coeff);
    cbo_ParamName->setObjectName(QStringLiteral("cbo_ParamName"));
    coeffHeader->addWidget(cbo_ParamName, 1);
    for (int i = 0; i < 4; ++i) {
        auto* b =
            toolButton(coeff, QStringLiteral("cmdCoeffEq(%1)").arg(i),
                       QString::fromLatin1(eqFiles[i][0]), QString::fromLatin1(eqFiles[i][1]));
        cmdCoeffEq[std::size_t(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { cmdCoeffEq_Click(i); });
        coeffHeader->addWidget(b);
    }
    coeffHeader->addWidget(fontButton(coeff, 1));
    coeffLayout->addLayout(coeffHeader);
    CoefficientEquationBox = new RichTextBox(coeff);
    CoefficientEquationBox->setObjectName(QStringLiteral("CoefficientEquationBox"));
    CoefficientEquationBox->setAcceptRichText(false);
    coeffLayout->addWidget(CoefficientEquationBox, 1);
    tab_Views->addTab(coeff, QStringLiteral("Coefficient Eqn"));
    // The parameter grid is placed on its page by SetupParameterGrid.
    parametersPage_ = new QWidget;
    ss_data = new SpreadGrid(parametersPage_);
    ss_data->setObjectName(QStringLiteral("ss_data"));
    // A column of values is typed one below the other, as in the other grids.
    ss_data->setEnterMovesDown(true);
    parametersPage_->installEventFilter(this);
    tab_Views->addTab(parametersPage_, QStringLiteral("Parameters"));
    ss_modules = new SpreadGrid;
    ss_modules->setObjectName(QStringLiteral("ss_modules"));
    tab_Views->addTab(ss_modules, QStringLiteral("System"));
    auto* results = new QWidget;
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(2, 2, 2, 2);
    ss_results = new SpreadGrid(results);
    ss_results->setObjectName(QStringLiteral("ss_results"));
    resultsLayout->addWidget(ss_results, 1);
    cmdUpdate = new QPushButton(QStringLiteral("Update"), results);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    resultsLayout->addWidget(cmdUpdate, 0, Qt::AlignRight);
    tab_Views->addTab(results, QStringLiteral("Analysis Results"));

    for (QWidget* w : {static_cast<QWidget*>(cmdSysInput), static_cast<QWidget*>(cmdUpdate),
                       static_cast<QWidget*>(pnl_AddParameters)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Button, kPanelButtonColour);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    connect(cmdSysInput, &QPushButton::clicked, this, &SystemModelGUI::cmdSysInput_Click);
    connectModulePanel();
    connectMenuState();
    connectViews();
}

void SystemModelGUI::buildMenus() {
    using F = SystemModelGUI;
    std::vector<Entry> file = {
        {"mnu_FileOption", 0, "&New Analysis", Tree::at(&F::mnu_FileOption_Click, 0)},
        {"mnu_FileOption", 1, "&Open Analysis File", Tree::at(&F::mnu_FileOption_Click, 1)},
        {"mnu_FileOption", 2, "&Save Analysis", Tree::at(&F::mnu_FileOption_Click, 2)},
        {"mnu_FileOption", 3, "Save Analysis &As...", Tree::at(&F::mnu_FileOption_Click, 3)},
        Tree::sep("FileSep2"),
        {"mnu_FileModule", 0, "New &Module", Tree::at(&F::mnu_FileModule_Click, 0)},
        {"mnu_FileModule", 1, "Open Module &File", Tree::at(&F::mnu_FileModule_Click, 1)},
        {"mnu_FileModule", 2, "Save Mo&dule File", Tree::at(&F::mnu_FileModule_Click, 2)},
        {"mnu_FileModule", 3, "Save Mod&ule As...", Tree::at(&F::mnu_FileModule_Click, 3)},
        Tree::sep("mnu_FileModule", 5),
        {"mnu_Print", 0, "&Print Selected Module", Tree::at(&F::mnu_Print_Click, 0)},
        {"mnu_Print", 1, "Preview Se&lected Module", Tree::at(&F::mnu_Print_Click, 1)},
        {"mnu_Print", 2, "Print System Anal&ysis", Tree::at(&F::mnu_Print_Click, 2)},
        {"mnu_Print", 3, "Previe&w System Analysis", Tree::at(&F::mnu_Print_Click, 3)},
        {"mnu_Print", 4, "&Report Options", Tree::at(&F::mnu_Print_Click, 4)},
        Tree::sep("mnu_FileListSep"),
        {"mnu_File_List", 1, "1 - File 1", Tree::at(&F::mnu_File_List_Click, 1)},
        {"mnu_File_List", 2, "2 - File 2", Tree::at(&F::mnu_File_List_Click, 2)},
        {"mnu_File_List", 3, "3 - File 3", Tree::at(&F::mnu_File_List_Click, 3)},
        {"mnu_File_List", 4, "4 - File 4", Tree::at(&F::mnu_File_List_Click, 4)},
        Tree::sep("FileSep5"),
        {"mnu_Exit", -1, "E&xit", Tree::call(&F::mnu_Exit_Click)},
    };
    std::vector<Entry> edit = {
        {"mnu_Undo", -1, "&Undo", Tree::call(&F::mnu_Undo_Click)},
        Tree::sep("mnu_Sep1"),
        {"mnu_EditOption", 0, "Cu&t\tCtrl+x", Tree::at(&F::mnu_EditOption_Click, 0)},
        {"mnu_EditOption", 1, "&Copy\tCtrl+c", Tree::at(&F::mnu_EditOption_Click, 1)},
        {"mnu_EditOption", 2, "&Paste\tCtrl+v", Tree::at(&F::mnu_EditOption_Click, 2)},
        {"mnu_EditOption", 3, "&Delete\tDel", Tree::at(&F::mnu_EditOption_Click, 3)},
        {"mnu_EditOption", 4, "Select &All", Tree::at(&F::mnu_EditOption_Click, 4), false,
         "Ctrl+A"},
        Tree::sep("mnu_EditOption", 5),
        {"mnu_EditOption",
         6,
         "&Insert Row",
         Tree::at(&F::mnu_EditOption_Click, 6),
         false,
         nullptr,
         {},
         {},
         true},
        {"mnu_EditOption",
         7,
         "Delete &Row",
         Tree::at(&F::mnu_EditOption_Click, 7),
         false,
         nullptr,
         {},
         {},
         true},
        Tree::sep("mnu_EditOption", 8),
        {"mnu_EditOption", 9, "&Find / Replace", Tree::at(&F::mnu_EditOption_Click, 9)},
        Tree::sep("mnu_EditOption", 10),
        {"mnu_Clear", -1, "Clear Dia&gram", Tree::call(&F::mnu_Clear_Click)},
        {"mnu_CopyImage", -1, "Cop&y Diagram", Tree::call(&F::mnu_CopyImage_Click)},
        {"mnu_FreeObject", -1, "Free O&bject", Tree::call(&F::mnu_FreeObject_Click)},
        Tree::sep("mnu_EditSep1"),
        {"mnu_Units", -1, "Update &Units", Tree::call(&F::mnu_Units_Click)},
        Tree::sep("mnu_EditSep3"),
    };
    static const char* const kLibrary[] = {"Update &Module Library", "&Select Module from Library"};
    for (int i = 0; i < 2; ++i)
        edit.push_back({"mnu_UpdateLibrary", i, kLibrary[i], Tree::at(&F::mnu_UpdateLibrary_Click, i)});
    std::vector<Entry> tools = {
        {"mnu_Tools", 0, "Error &Source Worksheet", Tree::at(&F::mnu_Tools_Click, 0)},
        {"mnu_Tools", 1, "&Digital Sampling Error Worksheet", Tree::at(&F::mnu_Tools_Click, 1)},
        {"mnu_Tools", 2, "&Computation Error Worksheet", Tree::at(&F::mnu_Tools_Click, 2)},
        {"mnu_Tools", 3, "&Empirical Equation Worksheet", Tree::at(&F::mnu_Tools_Click, 3)},
        {"mnu_Tools", 4, "&Regression Analysis Worksheet", Tree::at(&F::mnu_Tools_Click, 4)},
        {"mnu_Tools", 5, "&Gains / Losses Calculator", Tree::at(&F::mnu_Tools_Click, 5)},
        {"mnu_CFacCalculator", -1, "Coverage &Factor Calculator",
         Tree::call(&F::mnu_CFacCalculator_Click)},
        Tree::sep("mnu_ToolsSep1"),
        {"mnu_Correlations", -1, "Correlation Analysis &Worksheet",
         Tree::call(&F::mnu_Correlations_Click)},
        Tree::sep("mnu_CorrelationsSep"),
        {"mnu_Autocalc", 0, "Recalc Se&lected Error Source Coefficient",
         Tree::at(&F::mnu_Autocalc_Click, 0)},
        {"mnu_Autocalc", 1, "Rec&alc All Error Source Coefficients",
         Tree::at(&F::mnu_Autocalc_Click, 1)},
        Tree::sep("mnu_Autocalc", 2),
        {"mnu_UpdateSysInput", -1, "Update System &Input",
         Tree::call(&F::mnu_UpdateSysInput_Click)},
        Tree::sep("mnu_OptionsSep"),
        {"mnu_Options", -1, "&Options", Tree::call(&F::mnu_Options_Click)},
    };
    static const char* const kZoom[] = {"25%",  "50%",  "75%",  "100%", "125%",
                                        "150%", "200%", "300%", "400%"};
    std::vector<Entry> zoom;
    for (int i = 0; i < 9; ++i)
        zoom.push_back({"mnu_Zoom", i, kZoom[i], Tree::at(&F::mnu_Zoom_Click, i)});
    std::vector<Entry> view = {
        {"mnu_View", 0, "System &Diagram", Tree::at(&F::mnu_View_Click, 0)},
        {"mnu_View", 1, "Module &Output Equations", Tree::at(&F::mnu_View_Click, 1)},
        {"mnu_View", 2, "Module &Error Models", Tree::at(&F::mnu_View_Click, 2)},
        Tree::sep("mnu_View", 3),
        {"mnu_View", 4, "&Pareto Diagram", Tree::at(&F::mnu_View_Click, 4)},
        Tree::sep("mnu_View", 5),
        {"mnu_View", 6, "&Zoom", {}, false, nullptr, zoom},
    };
    const std::vector<Entry> startup = StartupScreenEntries(
        Screen::SystemGUI, [](int i) { return Tree::at(&F::mnu_StartupScreen_Click, i); });
    std::vector<Entry> notes = {
        {"mnu_Notes", 0, "&Module Notes", Tree::at(&F::mnu_Notes_Click, 0)},
        {"mnu_Notes", 1, "&Include Notes in Reports", Tree::at(&F::mnu_Notes_Click, 1)},
        Tree::sep("mnu_Notes", 2),
        {"mnu_Notes", 3, "&System Analysis Notes", Tree::at(&F::mnu_Notes_Click, 3)},
        {"mnu_Notes", 4, "Include &Notes in Reports", Tree::at(&F::mnu_Notes_Click, 4)},
    };
    std::vector<Entry> run = {
        {"mnu_Run", 0, "&External Application", Tree::at(&F::mnu_Run_Click, 0)},
        {"mnu_Run", 1, "&Spreadsheet", Tree::at(&F::mnu_Run_Click, 1)},
        {"mnu_Run", 2, "&Calculator", Tree::at(&F::mnu_Run_Click, 2)},
        Tree::sep("mnu_Run", 3),
        {"mnu_Run", 4, "Run &Options", Tree::at(&F::mnu_Run_Click, 4)},
    };
    std::vector<Entry> goTo = {
        {"mnu_GoToTopic", 0, "&Analysis Guide", Tree::at(&F::mnu_GoToTopic_Click, 0)},
        {"mnu_GoToTopic", 1, "Analysis &Description", Tree::at(&F::mnu_GoToTopic_Click, 1)},
        Tree::sep("mnu_GoToTopic", 2),
        {"mnu_GoToTopic", 3, "Mai&n Screen", Tree::at(&F::mnu_GoToTopic_Click, 3)},
        Tree::sep("mnu_GoToTopic", 4),
        {"mnu_GoToTopic", 5, "Subject &Parameter Template", Tree::at(&F::mnu_GoToTopic_Click, 5)},
        {"mnu_GoToTopic", 6, "&Measuring Parameter Template", Tree::at(&F::mnu_GoToTopic_Click, 6)},
        Tree::sep("mnu_GoToTopic", 7),
        {"mnu_GoToTopic", 8, "&System Model", Tree::at(&F::mnu_GoToTopic_Click, 8)},
    };
    std::vector<Entry> help = {
        {"mnu_Help", 0, "&System Uncertainty Analysis", Tree::at(&F::mnu_Help_Click, 0)},
        {"mnu_Help", 1, "&Contents", Tree::at(&F::mnu_Help_Click, 1)},
        {"mnu_Help", 2, "&Using Help", Tree::at(&F::mnu_Help_Click, 2)},
        Tree::sep("mnu_Help", 3),
        {"mnu_Help", 4, "Creating a System &GUI Diagram", Tree::at(&F::mnu_Help_Click, 4)},
        Tree::sep("mnu_Help", 5),
        {"mnu_Help", 6, "&Module Analysis Procedure", Tree::at(&F::mnu_Help_Click, 6)},
        {"mnu_Help", 7, "System Analysis &Procedure", Tree::at(&F::mnu_Help_Click, 7)},
        Tree::sep("mnu_Help", 8),
        {"mnu_Help", 9, "&VBScript (Equation Support)", Tree::at(&F::mnu_Help_Click, 9)},
        {"mnu_Help", 10, "Math &Functions", Tree::at(&F::mnu_Help_Click, 10)},
        Tree::sep("mnu_Help", 11),
        {"mnu_Help", 12, "&About Velmoran...", Tree::at(&F::mnu_Help_Click, 12)},
    };
    struct Top {
        const char* name;
        const char* caption;
        const std::vector<Entry>& entries;
    };
    const Top tops[] = {{"mnu_File", "&File", file},
                        {"mnu_Edit", "&Edit", edit},
                        {"mnu_ToolsList", "&Tools", tools},
                        {"mnu_ViewList", "&View", view}};
    for (const Top& t : tops) {
        QMenu* menu = MenuBar->addMenu(QString::fromLatin1(t.caption));
        menu->setObjectName(QString::fromLatin1(t.name));
        Tree::add(*this, menu, t.entries);
    }
    // Three commands on the menu bar itself.
    const char* const modules[] = {"&Add Module", "&Insert Module", "&Delete Module"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = MenuBar->addAction(QString::fromLatin1(modules[i]));
        a->setObjectName(menuItemName(QStringLiteral("mnu_EditModule"), i));
        a->setEnabled(i == 0);
        connect(a, &QAction::triggered, this, [this, i] { mnu_EditModule_Click(i); });
    }
    const Top more[] = {{"mnu_StartScreen", "&Startup Screen", startup},
                        {"mnu_NotesList", "&Notes", notes},
                        {"mnu_RunList", "&Run", run},
                        {"mnu_GoTo", "&Go To", goTo},
                        {"mnu_HelpList", "&Help", help}};
    for (const Top& t : more) {
        QMenu* menu = MenuBar->addMenu(QString::fromLatin1(t.caption));
        menu->setObjectName(QString::fromLatin1(t.name));
        Tree::add(*this, menu, t.entries);
    }
    for (const char* hidden : {"mnu_EditSep3"})
        if (QAction* a = findMenuItem(MenuBar, QString::fromLatin1(hidden)))
            a->setVisible(false);
    for (int i : {0, 1})
        findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), i)->setVisible(false);
    for (int i : {3, 4}) {
        QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_Tools"), i);
        a->setVisible(false);
        a->setEnabled(false);
    }
    findMenuItem(MenuBar, QStringLiteral("mnu_CFacCalculator"))->setVisible(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_ToolsSep1"))->setVisible(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_View"), 3)->setVisible(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_View"), 4)->setVisible(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_EditOption"), 5)->setVisible(false);
    showRecentFiles();
    // The keys every program gives these commands; an entry field being
    // typed in keeps its own.
    giveStandardKeys(*this, MenuBar,
                     {{"mnu_EditOption", 0, QKeySequence::Cut},
                      {"mnu_EditOption", 1, QKeySequence::Copy},
                      {"mnu_EditOption", 2, QKeySequence::Paste},
                      {"mnu_Undo", -1, QKeySequence::Undo}});
}

// ---- loading, activation, scaling ----

void SystemModelGUI::Form_Load() {
    session_.CurrentScreen = Screen::SystemGUI;
    TakeSystemInput(analysis_);
    tab_Views->setCurrentIndex(0);
    tab_Views_TabClicked(0);
    // Built now for its height, which the canvas leaves room for.
    BuildToolbar();
    ss_Symbols->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    SetVideoFormat();
    {
        QFont f = pnl_SymbolHdr->font();
        f.setBold(session_.ScreenScaleX > 1.0);
        // The caption in one line within the header.
        const int room = pnl_SymbolHdr->width() - 6;
        while (f.pointSizeF() > 6 &&
               QFontMetrics(f).horizontalAdvance(pnl_SymbolHdr->text()) > room)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        pnl_SymbolHdr->setFont(f);
    }
    UpdateNotesMenu();
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 0)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 1)->setEnabled(false);
    measAreaIndex = -1;
    {
        const QSignalBlocker quiet(cbo_MeasArea);
        session_.ErrorFlag = false;
        FillMeasurementAreaList(session_, settings_, cbo_MeasArea);
        session_.ErrorFlag = false;
    }
    for (int i = 0; i <= 6; ++i)
        findMenuItem(MenuBar, QStringLiteral("mnu_StartupScreen"), i)
            ->setChecked(i == settings_.StartupScreenIndex);

    // The fonts the system offers: Qt lists the same families for the
    // screen and the printer.
    cbo_FontName->addItems(QFontDatabase::families());
    for (int size : kDiagramFontSizes)
        cbo_FontSize->addItem(QString::number(size));
    SelectDefaultFont();

    SetUpIdentificationGrid(ss_ModuleIDData);

    // The parameter grid of this view: the name in column 1, no "Edit" column.
    ss_data->setMaxCols(6);
    ss_data->setMaxRows(30);
    for (int c = 2; c <= 6; ++c)
        ss_data->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    ss_data->SetOddEvenRowColor(QColor(245, 245, 255), Qt::black, QColor(230, 240, 255), Qt::black);
    ss_data->setColHeaderText(kDiagramViewColumns.component, QString());
    ss_modules->setMaxCols(6);
    ss_modules->setMaxRows(10);
    const char* const moduleHeaders[] = {"Module Name", "Input", "Output",
                                         "Uncertainty", "Units", "Coefficient"};
    for (int c = 1; c <= 6; ++c)
        ss_modules->setColHeaderText(c, QString::fromLatin1(moduleHeaders[c - 1]));
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 6; ++c)
            ss_modules->setCellLocked(r, c, true);
    ss_modules->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ss_modules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_results->setMaxCols(4);
    ss_results->setMaxRows(4);
    const char* const labels[][2] = {{"System Input", "Confidence Level (%)"},
                                     {"Input Uncertainty", "Coverage Factor"},
                                     {"System Output", "Degrees of Freedom"},
                                     {"Output Uncertainty", "Tolerance Limits"}};
    for (int r = 1; r <= 4; ++r) {
        ss_results->setCellText(r, 1, QString::fromLatin1(labels[r - 1][0]));
        ss_results->setCellText(r, 3, QString::fromLatin1(labels[r - 1][1]));
        for (int c = 1; c <= 4; ++c)
            ss_results->setCellLocked(r, c, true);
    }
    ss_results->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ss_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_results->setChangeMade(false);
    ss_modules->setChangeMade(false);
    SnapConfidenceText = ss_results->cellText(1, 4);

    // The diagram of the analysis, kept meanwhile in the temporary file.
    loadAnalysisDiagram();
    if (analysis_.ModuleCount > 0)
        session_.CurrentModule = 1;
    findMenuItem(MenuBar, QStringLiteral("mnu_Undo"))->setEnabled(false);
    canvas().setEditMode(DiagramEditMode::Select);
    canvas().setGrid(16 * session_.TwipsPerPixelX, 16 * session_.TwipsPerPixelY);
    setGroupPictures(false, false);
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
    const int panelHeight = tabs + pnl_InputLabel->height();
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
    if (!toolColumn_.empty() &&
        toolColumn_.back()->geometry().bottom() > MetaDraw->geometry().bottom()) {
        const int step = MetaDraw->height() / int(toolColumn_.size());
        int y = MetaDraw->y();
        for (QToolButton* b : toolColumn_) {
            const int side = std::min(b->height(), step - 1);
            b->setGeometry(b->x(), y, side, side);
            y += step;
        }
    }
    // The palette runs down beside the canvas.
    ss_Symbols->setGeometry(ss_Symbols->x(), MetaDraw->y(), ss_Symbols->width(),
                            MetaDraw->height());
    tab_ModuleData->resize(tab_ModuleData->width(), tabs);
    pnl_ModuleData->move(pnl_ModuleData->x(), MetaDraw->geometry().bottom() + 6);
    // Its right edge under the canvas's.
    const int right = MetaDraw->geometry().right() + 1 - pnl_ModuleData->x();
    tab_Views->setGeometry(tab_Views->x(), 0, right - tab_Views->x(), tabs);
    pnl_InputLabel->setGeometry(0, tabs, right, pnl_InputLabel->height());
    pnl_ModuleData->resize(right, panelHeight);
    QRect used;
    for (QWidget* w : body_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && w->x() >= 0 && w->y() >= 0)
            used |= w->geometry();
    body_->setMinimumSize(used.right() + 2, used.bottom() + 2);
}

void SystemModelGUI::Form_Activate() {
    BuildComponentPalette();
    RefreshModuleDisplay();
    TakeModuleSnapshot();
    SetupModulesGrid();
    SetupResultsGrid();
    SetupParameterGrid();
    UpdateToolsMenu();
    // The canvas's help button in its top right corner, clear of its scroll bar.
    const int scrollBar = session_.ScrollBarWidth > 0
                              ? int(session_.ScrollBarWidth) / session_.TwipsPerPixelX
                              : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    pic_Help[0]->move(MetaDraw->geometry().right() + 1 - scrollBar - pic_Help[0]->width() - 4,
                      MetaDraw->y() + pic_Help[0]->height() / 4);
    for (int i : {0, 1})
        findMenuItem(MenuBar, QStringLiteral("mnu_Notes"), i)->setEnabled(false);
    UpdateNotesMenu();
    takeResultsSnapshot();
    // The equation view shown again for the module the refresh put in the
    // number box; the grid views leave their active cells alone.
    if (tab_Views->currentIndex() == 0)
        tab_Views_TabClicked(0);
    BuildToolbar();
}

void SystemModelGUI::SelectDefaultFont() {
    // Without Arial the font that stands in for it, else the first font.
    int i = cbo_FontName->findText(QStringLiteral("Arial"));
    if (i < 0)
        i = cbo_FontName->findText(diagramFontFamily(QStringLiteral("Arial")));
    cbo_FontName->setCurrentIndex(std::max(0, i));
    cbo_FontSize->setCurrentIndex(cbo_FontSize->findText(QStringLiteral("12")));
}

QPicture SystemModelGUI::diagramPicture(QRect& extents) const {
    extents = MetaDraw->model().extents();
    return MetaDraw->model().picture();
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
