/*
 * Runs the window in which a user-defined error is put together from a parameter equation and its
 * root variables. buildWindow creates the equation boxes, the variable grid and the result boxes;
 * the event filter and the grid editor's signals then turn edits and focus changes into
 * recalculations. ShowUserErrorWorksheet fixes the opening order: Form_Load fills the window, then
 * it is shown, then Form_Activate commits the equation and ends the loading state. Closing goes
 * through the OK or Cancel command unless CloseUserErrorWorksheet has marked the window as closing
 * beforehand. The worksheet works directly on the analysis and session data handed to it.
 */
#include "worksheets/multivariate/UserErrorWorksheet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "core/EquationFormatting.h"
#include "core/EquationText.h"
#include "core/NotesText.h"
#include "document/AnalysisDocument.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EditMenuState.h"
#include "ui/EntryFocus.h"
#include "ui/EquationHighlighter.h"
#include "ui/FrontWindows.h"
#include "ui/HelpTopics.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetServices.h"
#include "worksheets/multivariate/UserErrorSteps.h"

namespace {

// The one worksheet that the open, show and close functions share. The window deletes itself on
// close, and the QPointer then turns null by itself, so no code has to reset it.
QPointer<UserErrorWorksheet> gOpen;

const QColor kWindowColour(230, 240, 255);
const QColor kAddVariables(235, 230, 200);

QString colourStyle(const QColor& c) {
    return QStringLiteral("background-color: rgb(%1, %2, %3);")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}

QLabel* resultBox(QWidget* parent, const QString& name) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background-color: white; padding: 1px 4px;"));
    box->setMinimumWidth(110);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

}  // namespace

// A blank label gives "User Defined Error Worksheet", and so does "User Defined". Another label is
// used as it stands, only trimmed: " Beam Bias " becomes "Beam Bias".
QString UserErrorWorksheet::WorksheetTitle(const QString& label) {
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("User Defined Error Worksheet");
    if (trimmed == QLatin1String("User Defined"))
        return trimmed + QStringLiteral(" Error Worksheet");
    return trimmed;
}

// A scale of 1.5 gives 10 points, 1.25 gives 8 and 1.0 gives 7. Form_Load asks only for scales
// above 1.0, so from there the result is 8 or 10.
int UserErrorWorksheet::BaseFontSize(double screenScaleY) {
    return screenScaleY > 1.4 ? 10 : screenScaleY > 1.0 ? 8 : 7;
}

// evaluation_ is handed the object that evaluator_ points to, so evaluator_ has to be initialised
// first. C++ follows the order of declaration in the class, not the order of this list, so keep
// the two members in that order when moving them.
UserErrorWorksheet::UserErrorWorksheet(const UserErrorWorksheetParts& parts,
                                       const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      p_(parts),
      root_(parts.rows.root),
      services_(services),
      evaluator_(parts.makeEvaluator()),
      evaluation_(
          {root_, p_.words, p_.coefficientMessages, p_.coefficientMessagesPending, p_.errorFlag},
          *evaluator_, state) {
    setHelpPage(this, 210);
    setObjectName(Screen::UserErrorWorksheet);
    setAttribute(Qt::WA_DeleteOnClose);
    // The help pages below are attached to widgets that this call creates, so it has to come
    // first.
    buildWindow();
    // F1 in an equation, in the root variables or in the results opens the
    // page of their info button.
    setHelpPage(txt_eqn_text, 633);
    setHelpPage(txt_eqn_Coefficient, 380);
    setHelpPage(cbo_VariableName, 380);
    setHelpPage(SS, 215);
    setHelpPage(pnl_Results, 218);
    trackFocusWindow();
    setUserWorksheetViewProvider([this] { return reportView(); });
}

UserErrorWorksheet::~UserErrorWorksheet() {
    // The panels work on the worksheet's state: nothing reaches them once it goes.
    DetachControlsBeforeDestruction(this);
    // The pointer is set to null before the editor is deleted. An event that arrives meanwhile
    // finds gridEditor_ null in eventFilter and goes straight to the base class.
    delete std::exchange(gridEditor_, nullptr);
    delete std::exchange(equations_, nullptr);
    delete snapshot_;
    // A worksheet shown again before this one went (File > Open Analysis)
    // keeps its own state.
    if (gOpen && gOpen != this)
        return;
    // The provider set in the constructor captures this worksheet, so it has to be withdrawn
    // before the object is gone. When a newer worksheet has taken over gOpen, the return above
    // leaves the newer one's provider and open flag in place.
    setUserWorksheetViewProvider({});
    if (p_.userFormsOpen[0])
        p_.userFormsOpen[0] = false;
}

// Builds the window from top to bottom, and the order matters. The menus, the toolbar and the info
// buttons come before the equation boxes that take them, and the grid editor comes last because it
// is given the grid, the equation box, the status bar and the edit menu items. Event filters
// installed on the way stay idle until gridEditor_ is set.
void UserErrorWorksheet::buildWindow() {
    setWindowTitle(WorksheetTitle(root_.UserWorksheetLabels[2]));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowColour);
    setPalette(pal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnu_OK = menuBar->addAction(QStringLiteral("&OK"));
    mnu_OK->setObjectName(QStringLiteral("mnu(0)"));
    mnu_Cancel = menuBar->addAction(QStringLiteral("&Cancel"));
    mnu_Cancel->setObjectName(QStringLiteral("mnu(1)"));
    buildCommandMenus();
    root->setMenuBar(menuBar);
    tb_User = new QToolBar(this);
    tb_User->setObjectName(QStringLiteral("tb_User"));
    tb_User->setIconSize(QSize(20, 20));
    tb_User->setMovable(false);
    root->addWidget(tb_User);
    connect(mnu_OK, &QAction::triggered, this, [this] { mnu_Click(0); });
    connect(mnu_Cancel, &QAction::triggered, this, [this] { mnu_Click(1); });
    connect(mnu_Autocalc, &QAction::triggered, this, [this] { mnu_Autocalc_Click(); });
    // equations_ is still unset when this is connected. The lambda reads it when the action is
    // triggered, by which time the boxes exist.
    connect(mnu_CoefficientEq, &QAction::triggered, this,
            [this](bool checked) { equations_->showCoefficientPanels(checked); });
    connect(mnuShowMessages, &QAction::triggered, this, [this] { mnuShowMessages_Click(); });
    connect(mnu_Notes, &QAction::triggered, this, [this] { mnu_Notes_Click(); });

    // The five buttons are made ahead of the layouts that take them, because they end up in
    // different places: 1 and 2 with the equation boxes, 4 in the variables header, 0 and 3 beside
    // the results.
    for (int i = 0; i < 5; ++i) {
        auto* info = new QPushButton(QStringLiteral("?"), this);
        info->setObjectName(QStringLiteral("infoBtn(%1)").arg(i));
        info->setToolTip(QStringLiteral("Help"));
        info->setFocusPolicy(Qt::NoFocus);
        info->setFixedSize(22, 20);
        info->setCursor(Qt::PointingHandCursor);
        connect(info, &QPushButton::clicked, this, [i] { ShowHelpTopic(kInfoTopics[i]); });
        infoBtn[i] = info;
    }

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(4);
    root->addLayout(body, 1);

    // The procedure panel, its steps stacked 8, 0, 1, ... 7.
    pnl_Procedure = new QFrame(this);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure->setFrameShape(QFrame::StyledPanel);
    pnl_Procedure->setMinimumWidth(170);
    auto* proc = new QVBoxLayout(pnl_Procedure);
    proc->setContentsMargins(8, 6, 8, 6);
    proc->setSpacing(2);
    pnl_Procedure_Hdr =
        BoldLabel(pnl_Procedure, QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Procedure"));
    pnl_Procedure_Hdr->setAlignment(Qt::AlignCenter);
    proc->addWidget(pnl_Procedure_Hdr);
    buildProcedureSteps(proc);
    proc->addStretch(1);
    body->addWidget(pnl_Procedure);

    auto* work = new QVBoxLayout();
    work->setContentsMargins(0, 4, 4, 4);
    work->setSpacing(2);
    body->addLayout(work, 1);

    equations_ = new UserEquationBoxes(
        {root_.RootCoefficientEquations, p_.userEdited, equationFormat()}, state, mnu_CoefficientEq,
        tb_User, infoBtn[1], infoBtn[2], this, work);
    // The equation boxes object creates these widgets. The worksheet only keeps pointers to them,
    // for its event filter, its help pages and its commands.
    txt_eqn_text = equations_->parameterBox();
    txt_eqn_Coefficient = equations_->coefficientBox();
    cbo_VariableName = equations_->variableNames();
    pnl_eqn_Coefficient = equations_->coefficientPanel();
    pnl_CfHeaderCaption = equations_->coefficientCaption();
    txt_eqn_text->installEventFilter(this);
    txt_eqn_Coefficient->installEventFilter(this);
    cbo_VariableName->installEventFilter(this);

    // Root variables.
    pnl_Header = UserHeaderBar(this, QStringLiteral("pnl_Header"));
    auto* rvLayout = new QHBoxLayout(pnl_Header);
    rvLayout->setContentsMargins(6, 2, 6, 2);
    rvLayout->addWidget(BoldLabel(pnl_Header, QStringLiteral("pnl_HeaderCaption"),
                                  QStringLiteral("Root Variables Data")),
                        1);
    pnl_AddParameters =
        new QPushButton(QStringLiteral("    Add Variables from Equation"), pnl_Header);
    pnl_AddParameters->setObjectName(QStringLiteral("pnl_AddParameters"));
    pnl_AddParameters->setStyleSheet(colourStyle(kAddVariables));
    // Without a focus policy a click leaves the focus where it is, so pressing this button does
    // not by itself commit the equation box through its loss of focus.
    pnl_AddParameters->setFocusPolicy(Qt::NoFocus);
    rvLayout->addWidget(pnl_AddParameters);
    rvLayout->addWidget(infoBtn[4]);
    connect(pnl_AddParameters, &QPushButton::clicked, this, [this] { mnu_AddVariables_Click(); });
    work->addWidget(pnl_Header);

    grid_ = new RootVariableGridPanel(*evaluator_, this, work, 5);
    SS = grid_->grid();
    // Both objects need the filter: context menu and mouse events arrive at the viewport, key and
    // focus events at the grid itself.
    SS->viewport()->installEventFilter(this);
    SS->installEventFilter(this);

    // Results.
    pnl_Results = new QFrame(this);
    pnl_Results->setObjectName(QStringLiteral("pnl_Results"));
    pnl_Results->setFrameShape(QFrame::StyledPanel);
    auto* res = new QGridLayout(pnl_Results);
    res->setContentsMargins(8, 4, 8, 4);
    res->setHorizontalSpacing(8);
    const QString labels[5] = {QStringLiteral("Computed Parameter Value"), QStringLiteral("Units"),
                               QStringLiteral("Combined Uncertainty"), QStringLiteral("Units"),
                               QStringLiteral("Degrees of Freedom")};
    for (int i = 0; i < 5; ++i) {
        pnl_Lbl[i] = BoldLabel(pnl_Results, QStringLiteral("pnl_Lbl(%1)").arg(i), labels[i]);
        QFont f = pnl_Lbl[i]->font();
        f.setFamily(QStringLiteral("Arial"));
        pnl_Lbl[i]->setFont(f);
        pnl_Lbl[i]->setAlignment(Qt::AlignCenter);
        res->addWidget(pnl_Lbl[i], 0, i);
    }
    ComputedParamBox = resultBox(pnl_Results, QStringLiteral("ComputedParamBox"));
    ComputedUnitsBox = resultBox(pnl_Results, QStringLiteral("ComputedUnitsBox"));
    ErrorSigmaBox = resultBox(pnl_Results, QStringLiteral("ErrorSigmaBox"));
    ErrorUnitsBox = resultBox(pnl_Results, QStringLiteral("ErrorUnitsBox"));
    DegreesFreedomBox = resultBox(pnl_Results, QStringLiteral("DegreesFreedomBox"));
    // Column i holds caption i in row 0 and box i in row 1, so this array and the captions above
    // have to keep the same order.
    QLabel* boxes[5] = {ComputedParamBox, ComputedUnitsBox, ErrorSigmaBox, ErrorUnitsBox,
                        DegreesFreedomBox};
    for (int i = 0; i < 5; ++i) {
        boxes[i]->setAlignment(Qt::AlignCenter);
        res->addWidget(boxes[i], 1, i);
    }
    chkMeasSystem = new QCheckBox(QStringLiteral(" &Use as measuring system"), pnl_Results);
    chkMeasSystem->setObjectName(QStringLiteral("chkMeasSystem"));
    res->addWidget(chkMeasSystem, 0, 5, 2, 1);
    auto* infos = new QVBoxLayout();
    infos->addWidget(infoBtn[0]);
    infos->addWidget(infoBtn[3]);
    res->addLayout(infos, 0, 6, 2, 1);
    pnl_Results->setAutoFillBackground(true);
    work->addWidget(pnl_Results, 0, Qt::AlignHCenter);

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    sbComment = new QLabel(sb);
    sbComment->setObjectName(QStringLiteral("sb_Panel2"));
    sb->addPermanentWidget(sbComment);
    root->addWidget(sb);
    equations_->setPanelsBelow({pnl_Header, SS, pnl_Results});
    gridEditor_ = new RootVariableGridEditor(
        {p_.rows, p_.subjectParameter.NominalUnits, p_.words, p_.userEdited, p_.coefficientMessages,
         p_.commentFormLeft, p_.commentFormTop, p_.twipsPerPixelX,
         p_.twipsPerPixelY},
        services_.tools, state, *grid_, evaluation_, txt_eqn_text, cbo_VariableName, sb, sbComment,
        {mnu_Edit, mnu_Find}, this);
    // The editor reports what changed and the worksheet decides what to recompute: value inputs
    // lead to the parameter value, uncertainty inputs to the combined uncertainty, and a request
    // for a full recalculation takes the same path as the menu command.
    connect(gridEditor_, &RootVariableGridEditor::variableSelected, this,
            [this](int index) { equations_->cbo_VariableName_Click(index); });
    connect(gridEditor_, &RootVariableGridEditor::valueInputsChanged, this,
            [this] { ComputeParameterValue(); });
    connect(gridEditor_, &RootVariableGridEditor::uncertaintyInputsChanged, this,
            [this] { ComputeCombinedUncertainty(); });
    connect(gridEditor_, &RootVariableGridEditor::recalcAsked, this,
            [this] { mnu_Autocalc_Click(); });
    connect(gridEditor_, &RootVariableGridEditor::deleteRowsAsked, this,
            [this] { DeleteRootVariables(); });
    connect(gridEditor_, &RootVariableGridEditor::focusEntered, this, [this] { BuildToolbar(); });
    connect(gridEditor_, &RootVariableGridEditor::focusLeft, this, [this] { BuildToolbar(); });
    gridEditor_->HideGridEditItems();
    buildHiddenButtons();
}

// Fills the Edit menu. The position of an action in mnu_Edit is also the index that mnu_Edit_Click
// switches on, so moving an entry means changing both places. Undo and Find stand outside that
// numbering and have handlers of their own.
void UserErrorWorksheet::buildEditMenu() {
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnu_EditMenu"));
    // The shortcut texts stand beside the captions; the boxes and the grid
    // take the keys themselves.
    mnu_Edit_Undo = edit->addAction(QStringLiteral("&Undo Equation\tCtrl+Z"));
    mnu_Edit_Undo->setObjectName(QStringLiteral("mnu_Edit_Undo"));
    connect(mnu_Edit_Undo, &QAction::triggered, this, [this] {
        // Undo applies only while an equation box has the focus. Only the parameter equation
        // raises the edited flag, which makes its next loss of focus commit and recompute it.
        if (auto* box = qobject_cast<RichTextBox*>(focusWidget())) {
            undoLastEdit(box);
            if (box == txt_eqn_text)
                p_.userEdited = true;
        }
    });
    edit->addSeparator();
    connect(edit, &QMenu::aboutToShow, this, [this] { mnu_Click(3); });
    // Element 0 is a null filler, so that caption i belongs to mnu_Edit[i]; the loop starts at 1
    // and never reads it.
    const char* captions[5] = {nullptr, "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                               "&Delete\tDel"};
    for (int i = 1; i <= 4; ++i) {
        mnu_Edit[i] = edit->addAction(QString::fromLatin1(captions[i]));
        mnu_Edit[i]->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        connect(mnu_Edit[i], &QAction::triggered, this, [this, i] { mnu_Edit_Click(i); });
    }
    // The grid items: shown while the grid has the focus.
    mnu_Edit[5] = edit->addSeparator();
    mnu_Edit[6] = edit->addAction(QStringLiteral("&Insert Root Variable"));
    mnu_Edit[7] = edit->addAction(QStringLiteral("&Delete Root Variable"));
    mnu_Edit[8] = edit->addSeparator();
    mnu_Edit[9] = edit->addAction(QStringLiteral("&Undo Parameter Equation"));
    mnu_Edit[10] = edit->addSeparator();
    for (int i = 5; i <= 10; ++i) {
        mnu_Edit[i]->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        if (!mnu_Edit[i]->isSeparator())
            connect(mnu_Edit[i], &QAction::triggered, this, [this, i] { mnu_Edit_Click(i); });
    }
    attachMenuShortcuts(*this, mnu_Edit[6], {QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    attachMenuShortcuts(*this, mnu_Edit[7], {QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    // Item 9 stays in the numbering but is hidden, and mnu_Edit_Click returns at once for it.
    mnu_Edit[9]->setVisible(false);
    mnu_Find = edit->addAction(QStringLiteral("&Find/Replace"));
    mnu_Find->setObjectName(QStringLiteral("mnu_Find"));
    connect(mnu_Find, &QAction::triggered, this, [this] { mnu_Find_Click(); });
}

// Sees the events of the grid, its viewport, the two equation boxes and the variable list before
// they do. The handled right click and the Delete on a block of cells are swallowed by returning
// true; the other events are only watched and go on to the base class, so the widgets still react
// to them.
bool UserErrorWorksheet::eventFilter(QObject* watched, QEvent* event) {
    // The filters are installed before the grid editor exists, and the destructor sets the pointer
    // to null early, so events can arrive while there is no editor.
    if (!gridEditor_)
        return QWidget::eventFilter(watched, event);
    if (watched == SS->viewport() && event->type() == QEvent::ContextMenu) {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->pos();
        const QModelIndex index = SS->indexAt(at);
        // Model indexes count from 0 while the column constants and the editor's rows count from
        // 1. A click on model row 0 is therefore passed on as row 1, and only the columns to the
        // left of ColIncl get this menu.
        if (index.isValid() && index.column() + 1 < ColIncl) {
            gridEditor_->SS_RightClick(index.row() + 1, SS->viewport()->mapToGlobal(at));
            return true;
        }
    }
    if (watched == SS && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With no cell being edited, Delete in the columns from ColName to ColMean is handled by
        // the editor alone, and the grid never sees the key. While a cell is open the key goes on,
        // so it can delete characters in the cell.
        if (key == Qt::Key_Delete && !SS->activeLineEditor() && SS->ActiveCol() >= ColName &&
            SS->ActiveCol() <= ColMean) {
            gridEditor_->SS_KeyDown(Qt::Key_Delete);
            return true;
        }
        gridEditor_->SS_KeyDown(key);
    }
    if (watched == SS->viewport() && event->type() == QEvent::MouseButtonPress)
        state.SuppressVariableSelect = false;
    if (watched == SS && !closing_) {
        // A lambda delays the cast until the event type has been checked, because the cast is
        // valid for focus events only.
        const auto moves = [event] {
            return movesBetweenControls(*static_cast<QFocusEvent*>(event));
        };
        // A menu or another window taking the focus for a while is no leave.
        if (event->type() == QEvent::FocusIn && moves())
            gridEditor_->SS_GotFocus();
        else if (event->type() == QEvent::FocusOut && moves() && !SS->isAncestorOf(focusWidget()))
            gridEditor_->SS_LostFocus();
    }
    // Leaving an equation box commits it. This runs from the filter, so the commit is finished
    // before the box handles its own loss of focus.
    if (event->type() == QEvent::FocusOut) {
        // A menu or another window taking the focus for a while is no leave.
        if (movesBetweenControls(*static_cast<QFocusEvent*>(event))) {
            if (watched == txt_eqn_text)
                txt_eqn_text_LostFocus();
            else if (watched == txt_eqn_Coefficient)
                txt_eqn_Coefficient_LostFocus();
        }
    }
    // The find command searches the box or grid that last had the focus.
    if ((watched == SS || watched == txt_eqn_text || watched == txt_eqn_Coefficient) &&
        event->type() == QEvent::FocusIn)
        editTarget_ = watched;
    if ((watched == txt_eqn_text || watched == txt_eqn_Coefficient) &&
        event->type() == QEvent::FocusIn) {
        // The find item names the box it searches.
        mnu_Edit[10]->setVisible(true);
        mnu_Find->setVisible(true);
        mnu_Find->setText(watched == txt_eqn_text
                              ? QStringLiteral("&Find/Replace in Parameter Value Equation")
                              : QStringLiteral("&Find/Replace in Coefficient Equation"));
    }
    // Returning to the program's window gives the list its focus back with the window activation
    // reason. That is not the user entering the list, so the handler is skipped.
    if (watched == cbo_VariableName && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        cbo_VariableName_GotFocus();
    return QWidget::eventFilter(watched, event);
}

// Commits the parameter equation: formats it, stores its rich text, marks the variables against it
// and recomputes. Form_Activate also calls this directly, after setting the edited flag, to force
// the same work without a focus change.
void UserErrorWorksheet::txt_eqn_text_LostFocus() {
    state.ImproperEquationShown = false;
    if (p_.errorFlag)
        p_.errorFlag = false;
    // An unedited box is neither processed nor recomputed.
    if (!p_.userEdited || closing_)
        return;
    // Cleared before the work starts, so a second loss of focus caused by the steps below returns
    // at the test above instead of starting the commit again.
    p_.userEdited = false;
    // Set while the box, the marks and the value are brought into line, and cleared before the
    // full recalculation, which has to run with the flag off.
    state.UpdatingGrid = true;
    FormatEquationText(equationFormat(), txt_eqn_text);
    root_.UserParameterEquation = txt_eqn_text->TextRTF();
    gridEditor_->MarkVariablesNotInEquation(EquationBoxText(txt_eqn_text).trimmed());
    ComputeParameterValue();
    state.UpdatingGrid = false;
    mnu_Autocalc_Click();
    // Cleared once more, whatever the formatting and the recalculation left in it, so that leaving
    // the box again without typing does nothing.
    p_.userEdited = false;
    RefreshStepCheckMarks();
    if (!state.FormLoading)
        equations_->files().askEquationFileUpdate(false, root_.UserParameterEquation);
}

// Prepares the worksheet before it is shown. It leaves FormLoading set and the coefficient
// messages held; the first Form_Activate releases both, so this method has to be followed by that
// call.
void UserErrorWorksheet::Form_Load() {
    p_.userFormsOpen[0] = true;
    // This pass over all child widgets comes before the equation font is applied. In the reverse
    // order it would overwrite the point size of the two equation boxes.
    if (p_.screenScaleY > 1.0) {
        const int size = BaseFontSize(p_.screenScaleY);
        for (QWidget* child : findChildren<QWidget*>()) {
            QFont f = child->font();
            f.setPointSize(size);
            child->setFont(f);
        }
    }
    LoadEquationFont(p_.equationFont);
    QFont font(p_.equationFont.name, p_.equationFont.size);
    font.setItalic(p_.equationFont.italic);
    font.setBold(p_.equationFont.bold);
    txt_eqn_text->setFont(font);
    txt_eqn_Coefficient->setFont(font);
    p_.userEdited = false;
    // Keeps the root variables' tables as they were before filling, formatting and recalculating.
    // The first activation puts this copy back, so opening the worksheet does not alter them.
    rootAtOpening_ = root_;
    // While this is set, changeEvent does not activate the worksheet and the commit of the
    // equation does not ask about updating an equation file.
    state.FormLoading = true;
    CancelDisabled = false;
    p_.coefficientMessagesHeld = true;
    fillWorksheet();
    ShowInsertWarning = p_.showUserInsertMessage;
    ShowDeleteWarning = p_.showUserDeleteMessage;
    ShowWorksheetWarning = p_.showUserWorksheetMessage;
    refreshRestoreWarnings();
    refreshNotesCaption();
    BuildToolbar();
    RefreshStepCheckMarks();
}

// Commits and recomputes the equation, then puts the cursor, the panels and the status bar in
// their starting state. It runs once explicitly after the window is shown, and again from
// changeEvent when the user comes back from another window of the program.
void UserErrorWorksheet::Form_Activate() {
    // The commit and the focus changes below can lead back here through window activation; the
    // flag makes such a nested call return at once.
    if (activating_ || closing_)
        return;
    activating_ = true;
    otherWindowActive_ = false;
    // The equation is committed and recomputed as after an edit of its box;
    // on the first activation this is still part of the load.
    p_.userEdited = true;
    txt_eqn_text_LostFocus();
    // The equation as the first activation formatted it is the opening one:
    // formatting alone is no change.
    if (state.FormLoading) {
        // Taken after the commit, so that the reference text already has its formatting. Text
        // taken before it could differ from the box although nobody had typed anything.
        LoadedEquationText = txt_eqn_text->toPlainText();
        root_ = rootAtOpening_;
    }
    txt_eqn_text->moveCursor(QTextCursor::Start);
    state.FormLoading = false;
    SS->setFocus();
    SS->SetActiveCell(1, 1);
    state.CurrentColumn = 1;
    state.CurrentRow = 1;
    equations_->keepSelection();
    equations_->showCoefficientPanels(false);
    // Element 1 belongs to the first root variable, so a list of size 1 has no description to
    // show.
    const QString description = p_.notes.RootVariableDescriptions.size() > 1
                                    ? p_.notes.RootVariableDescriptions[1].trimmed()
                                    : QString();
    QString second;
    if (root_.RootVariableComments.size() > 1) {
        const QString comment = root_.RootVariableComments[1].trimmed();
        // Only the first line of the comment goes into the status bar. A comment of "Length", a
        // line break and "see log" gives " Length "; the trimming beforehand keeps a leading line
        // break from yielding an empty first line.
        if (!comment.isEmpty())
            second = QLatin1Char(' ') +
                     comment.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0) +
                     QLatin1Char(' ');
    }
    // The description "Length" gives " Root Variable 1 - Length  "; without a description the text
    // names the table row instead.
    const QString first =
        description.isEmpty()
            ? QStringLiteral(" Root Variables Data Table Row 1  ")
            : QStringLiteral(" Root Variable 1 - ") + description + QStringLiteral("  ");
    sb->showMessage(first);
    sbComment->setText(second);
    ShowWorksheetWarning = p_.showUserWorksheetMessage;
    refreshRestoreWarnings();
    FirstChangeWarning = true;
    // Ends the hold that Form_Load began, after the opening recalculation has run.
    p_.coefficientMessagesHeld = false;
    activating_ = false;
}

// Notes that another window of the program has had the focus. changeEvent reads the note when this
// window becomes active again and runs Form_Activate, which clears it. The connection uses this
// worksheet as its context, so Qt drops it when the worksheet is destroyed.
void UserErrorWorksheet::trackFocusWindow() {
    // Only a window of the program other than the main window, a message box
    // or a common dialog counts: their return would re-lay the worksheet out
    // after every question.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        // The focus window is null while no window of the program has the focus, so switching to
        // another program and back does not count as a visit to another window.
        if (!focus || closing_ || focus == windowHandle())
            return;
        QWidget* top = nullptr;
        // The signal delivers a QWindow, while the checks below need the widget class, so the
        // top-level widget with the same window handle is looked up.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == focus) {
                top = w;
                break;
            }
        }
        if (!top || top == frontWindowOwner() || top->windowType() == Qt::Popup ||
            top->windowType() == Qt::ToolTip || qobject_cast<QMessageBox*>(top) ||
            qobject_cast<QFileDialog*>(top) || qobject_cast<QFontDialog*>(top) ||
            qobject_cast<QInputDialog*>(top) || qobject_cast<QProgressDialog*>(top))
            return;
        otherWindowActive_ = true;
    });
}

// Re-activates the worksheet only when it becomes the active window, another window was noted and
// loading is over. The first activation is therefore left to ShowUserErrorWorksheet.
void UserErrorWorksheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && otherWindowActive_ &&
        !state.FormLoading)
        Form_Activate();
}

// Carries out one Edit menu item on whatever has the focus: the grid, an equation box or some
// other widget. Apart from the row commands, the items without an action and a refused paste, each
// path ends in a recalculation, after which the focus and the caret are put back.
void UserErrorWorksheet::mnu_Edit_Click(int index) {
    if (index == 6 || index == 7) {
        if (index == 6)
            InsertRootVariables();
        else
            DeleteRootVariables();
        mnu_Autocalc_Click();
        return;
    }
    // 5, 8 and 10 are separators and 9 is the hidden item, so none of them has work to do.
    if (index == 9 || index == 5 || index == 8 || index == 10)
        return;
    QWidget* focus = focusWidget();
    // While a cell is being edited the focus is on an editor inside the grid, so descendants of
    // the grid count as the grid too.
    const bool onGrid = focus && (focus == SS || SS->isAncestorOf(focus));
    if (onGrid) {
        switch (index) {
            case 1:
                // Marks the cut as unfinished while the cells are being emptied. The rows are
                // recomputed only after the flag is off again.
                state.GridEditInProgress = true;
                SpreadsheetEdit(SS, QStringLiteral("Cut"));
                state.GridEditInProgress = false;
                gridEditor_->RecomputeAllRows();
                break;
            case 2:
                SpreadsheetEdit(SS, QStringLiteral("Copy"));
                break;
            case 3: {
                // A block that the grid's entry checks would refuse is not pasted.
                const QString refusal = grid_->pasteRefusal(QApplication::clipboard()->text());
                // The refused paste returns from the whole method, so neither the grid nor the
                // results change.
                if (!refusal.isEmpty()) {
                    MsgBox(refusal, MsgButtons::OK, MsgIcon::Information,
                           QStringLiteral("Inappropriate Entry"));
                    return;
                }
                SpreadsheetEdit(SS, QStringLiteral("Paste"));
                break;
            }
            case 4:
                // A cell being edited keeps its own Delete key.
                if (SS->activeLineEditor())
                    break;
                state.GridEditInProgress = true;
                SpreadsheetEdit(SS, QStringLiteral("Delete"));
                // The rows are recomputed once the cells are gone, so no
                // evaluation sees the delete half done.
                state.GridEditInProgress = false;
                gridEditor_->RecomputeAllRows();
                break;
            default:
                break;
        }
    } else if (auto* box = qobject_cast<RichTextBox*>(focus)) {
        // The equation boxes exchange plain text: an equation pasted
        // elsewhere reads as typed, and one pasted here takes the box's font.
        QTextCursor cursor = box->textCursor();
        // QTextCursor separates paragraphs in selected text with U+2029. Turning it into a newline
        // lets two selected lines reach the clipboard as two ordinary lines.
        const QString selected = cursor.selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
        switch (index) {
            case 1:
            case 2:
                // The clipboard is cleared first, so Cut or Copy with nothing selected leaves it
                // empty instead of keeping the earlier content.
                QApplication::clipboard()->clear();
                if (!selected.isEmpty())
                    QApplication::clipboard()->setText(selected);
                if (index == 1)
                    cursor.removeSelectedText();
                break;
            case 3:
                // insertText replaces the selection if there is one, so pasting over selected text
                // needs no separate removal.
                cursor.insertText(QApplication::clipboard()->text());
                break;
            case 4:
                EditDelete(box);
                break;
            default:
                break;
        }
        // textCursor() returned a copy, so the moved cursor has to be handed back for the box to
        // show it.
        box->setTextCursor(cursor);
        // Copy (index 2) changes no text. Cut, Paste and Delete in the parameter equation raise
        // the flag, so that the equation is committed later.
        if (box == txt_eqn_text && index != 2)
            p_.userEdited = true;
    } else {
        // The general command counts from 0 and the menu from 1, so Cut, item 1 here, becomes
        // command 0.
        EditMenuCommand(focus, index - 1);
    }
    // The box keeps its caret and selection through the ReCalc's re-formatting.
    auto* box = qobject_cast<RichTextBox*>(focus);
    // Read after the edit but before the recalculation, so this is the caret the edit left behind.
    const int anchor = box ? box->textCursor().anchor() : 0;
    const int position = box ? box->textCursor().position() : 0;
    mnu_Autocalc_Click();
    if (focus && !onGrid)
        focus->setFocus();
    if (box) {
        // The character count includes the closing paragraph mark, so the last valid position is
        // one less. "a+b" counts 4 and ends at 3; a remembered position of 5 is limited to 3.
        const int end = box->document()->characterCount() - 1;
        QTextCursor cursor(box->document());
        // The anchor is set first and the position then moved with KeepAnchor. This restores the
        // selection together with its direction.
        cursor.setPosition(std::min(anchor, end));
        cursor.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
}

// The menu item that brings the messages back is visible as soon as one of the three warnings is
// turned off, and hidden while all three are on.
void UserErrorWorksheet::refreshRestoreWarnings() {
    mnuShowMessages->setVisible(!(ShowWorksheetWarning && ShowInsertWarning && ShowDeleteWarning));
}

// Turns the three warnings on again in the settings, in the worksheet's own copies and in the
// stored profile. The profile keys say whether a message is bypassed, the opposite sense of the
// show flags, hence "False" beside true.
void UserErrorWorksheet::mnuShowMessages_Click() {
    const QString section = QStringLiteral("Messages");
    const QString value = QStringLiteral("False");
    p_.showUserWorksheetMessage = ShowWorksheetWarning = true;
    WriteProfileString(section, QStringLiteral("BypassUserWkshtMsg"), value);
    p_.showUserDeleteMessage = ShowDeleteWarning = true;
    WriteProfileString(section, QStringLiteral("BypassUserDeleteMsg"), value);
    p_.showUserInsertMessage = ShowInsertWarning = true;
    WriteProfileString(section, QStringLiteral("BypassUserInsertMsg"), value);
    mnuShowMessages->setVisible(false);
}

void UserErrorWorksheet::refreshNotesCaption() {
    mnu_Notes->setText(IsRichTextNotEmpty(p_.notes.UserWorksheetNotes)
                           ? QStringLiteral("* &Notes *")
                           : QStringLiteral("&Notes"));
}

// The uncertainty is recorded before the notes open, and it is read from the box because the step
// mark compares it for exact equality with the number shown there. The marks and the menu caption
// are refreshed after the editing call, as both depend on whether the notes have text.
void UserErrorWorksheet::mnu_Notes_Click() {
    // The result the notes were written for: step 5 tells when it changes.
    p_.notes.UserSigmaAtNotes = ControlNumber(ErrorSigmaBox->text());
    services_.tools.editNotes(QStringLiteral("UserWorksheet"), this);
    RefreshStepCheckMarks();
    state.SuppressVariableSelect = false;
    refreshNotesCaption();
}

// The close box acts as Cancel (1), or as OK (0) once cancelling is disabled.
void UserErrorWorksheet::Form_QueryUnload() {
    mnu_Click(CancelDisabled ? 0 : 1);
}

// Closes the visible companion windows and then reports the outcome to the caller through the
// error flag. The windows are found by object name, so a renamed window has to be renamed in the
// list as well.
void UserErrorWorksheet::Form_Unload() {
    // The windows the worksheet opened beside it go with it.
    static const char* const satellites[] = {
        "SystemDiagramPopUp", "SystemEquationPopUp", "ErrorEquationPopUp", "UserScratchpad",
        "UserSystemList",     "InstrumentDataBase",  "form_RunExternal"};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible())
            continue;
        for (const char* name : satellites) {
            if (w->objectName() == QLatin1String(name)) {
                w->close();
                break;
            }
        }
    }
    // A close because another analysis replaced the worksheet's tells nothing:
    // the caller's ErrorFlag is its own.
    if (silentClose_)
        return;
    // The flag becomes true only when the result serves as the measuring system and the worksheet
    // has changed; otherwise it is cleared.
    const bool asMeasuringSystem = p_.asMeasuringSystem != 0;
    if (asMeasuringSystem && WorksheetChanged) {
        p_.errorFlag = true;
    } else {
        p_.errorFlag = false;
    }
}

// closing_ decides whether the window may go. If it is unset, the OK or Cancel command runs first,
// and when that command leaves it unset the event is ignored and the window stays open. If it was
// set beforehand, the command is skipped and only the unload work is done.
void UserErrorWorksheet::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // The close box runs the worksheet's own commands; the close goes on
        // only when the command closes the worksheet.
        Form_QueryUnload();
        if (!closing_) {
            event->ignore();
            return;
        }
    }
    Form_Unload();
    event->accept();
}

UserErrorWorksheet* OpenUserErrorWorksheet() {
    // One that is closing is gone for every caller.
    return gOpen && !gOpen->isClosing() ? gOpen.data() : nullptr;
}

// Brings an open worksheet to the front or creates a new one. One that is already closing is not
// reused: gOpen moves on to the new worksheet, and the destructor of the old one notices this and
// leaves the shared state alone. For an open worksheet the new receivers are not set.
UserErrorWorksheet* ShowUserErrorWorksheet(const StateGroups& groups,
                                           const WorksheetServices& services,
                                           UserWorksheetReceivers receivers) {
    Session& session = groups.session;
    if (gOpen && !gOpen->isClosing()) {
        ShowRestoredInFront(gOpen);
        return gOpen;
    }
    ui().setHourglass(true);
    setUserWorksheetCloser(&CloseUserErrorWorksheet);
    auto* sheet = new UserErrorWorksheet(UserErrorWorksheet::partsOf(groups), services);
    gOpen = sheet;
    sheet->setReceivers(std::move(receivers));
    sheet->Form_Load();
    // The current screen has to be saved before it is replaced, since CloseUserErrorWorksheet
    // returns to the saved one.
    sheet->SavedScreen = session.CurrentScreen;
    session.CurrentScreen = Screen::UserErrorWorksheet;
    if (QWidget* owner = frontWindowOwner()) {
        owner->setWindowTitle(
            UserErrorWorksheet::WorksheetTitle(groups.analysis.root.UserWorksheetLabels[2]));
        sheet->resize(owner->size());
    } else {
        sheet->resize(1280, 800);
    }
    showInFront(sheet, {Screen::UserErrorWorksheet, true, {}});
    // Called directly because changeEvent ignores activations while the worksheet is loading. This
    // call ends the loading state.
    sheet->Form_Activate();
    ui().setHourglass(false);
    return sheet;
}

// Closes the worksheet without running OK or Cancel and without reporting through the error flag.
// A worksheet that is already closing is left to finish.
void CloseUserErrorWorksheet() {
    UserErrorWorksheet* sheet = gOpen;
    if (!sheet || sheet->closing_)
        return;
    QString& currentScreen = sheet->p_.currentScreen;
    // Both flags have to be set before close(): closeEvent reads the first to skip the commands,
    // and Form_Unload reads the second to leave the error flag untouched.
    sheet->closing_ = true;
    sheet->silentClose_ = true;
    // The screen is put back only if the worksheet is still the current one, so a screen set by
    // someone else in the meantime is kept. With no saved name the main screen is used.
    if (currentScreen == Screen::UserErrorWorksheet)
        currentScreen = sheet->SavedScreen.isEmpty() ? Screen::MainScreen : sheet->SavedScreen;
    sheet->close();
}

EquationBoxFormat UserErrorWorksheet::equationFormat() const {
    return {p_.words, p_.currentScreen, p_.equationFont};
}

// Gathers references to the live tables and copies nothing. A restore through these parts
// therefore writes straight into the analysis and the session, and a list added to the snapshot
// has to be added here too.
UserWorksheetSnapshotParts UserErrorWorksheet::snapshotParts() const {
    return {.root = root_,
            .notes = p_.notes,
            .session = {.RootVariableFlags = p_.rows.variableFlags,
                        .UserDofCalcResult = p_.rows.dofCalcResults,
                        .RootScratchpadTitles = p_.rows.scratchpadTitles,
                        .RootScratchpadStates = p_.rows.scratchpadStates,
                        .CoefficientMessages = p_.coefficientMessages},
            .asMeasuringSystem = p_.asMeasuringSystem};
}

// Supplies the same fields as userStepPartsOf, but from the parts this worksheet holds. A new
// field in UserStepParts has to be filled in both places. The marks are written through stepDone
// into the session's list.
UserStepParts UserErrorWorksheet::stepParts() const {
    return {.root = root_,
            .notes = p_.notes,
            .subjectParameter = p_.subjectParameter,
            .subjectBiasStdUncertainty = p_.subjectBiasStdUncertainty,
            .reportOptionsVisited = p_.reportOptionsVisited,
            .words = p_.words,
            .stepDone = p_.userStepDone};
}

// Picks out of the analysis, session and settings what the worksheet works on. The root tables,
// the notes and the measuring-system mark among them are kept as references, so the groups have to
// outlive the window. Designated initialisers must follow the order of declaration, so a new field
// goes at the same place here as in the struct.
UserErrorWorksheetParts UserErrorWorksheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    Settings& t = groups.settings;
    return {.rows = rootVariableRowsOf(a, s),
            .notes = a.notes,
            .subjectParameter = a.records.SUParameter,
            .asMeasuringSystem = a.mainTable.EquipmentListCount[1],
            .words = evaluatorWordsOf(s),
            .equationFont = equationFontOf(t),
            .textFontName = t.TextFontName,
            .showUserInsertMessage = t.ShowUserInsertMessage,
            .showUserDeleteMessage = t.ShowUserDeleteMessage,
            .showUserWorksheetMessage = t.ShowUserWorksheetMessage,
            .errorFlag = s.ErrorFlag,
            .userEdited = s.UserEdited,
            .analysisChanged = s.AnalysisChanged,
            .analysisFileName = s.AnalysisFileName,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .currentErrorSource = s.CurrentErrorSource,
            .userFormsOpen = s.UserFormsOpen,
            .userResultTransfer = s.UserResultTransfer,
            .skipNextActivate = s.SkipNextActivate,
            .screenScaleY = s.ScreenScaleY,
            .twipsPerPixelX = s.TwipsPerPixelX,
            .twipsPerPixelY = s.TwipsPerPixelY,
            .coefficientMessages = s.CoefficientMessages,
            .coefficientMessagesHeld = s.CoefficientMessagesHeld,
            .coefficientMessagesPending = s.CoefficientMessagesPending,
            .userSpreadsheetMode = s.UserSpreadsheetMode,
            .userWorksheetRowsChanged = s.UserWorksheetRowsChanged,
            .correlationPairIndex = s.CorrelationPairIndex,
            .correlationFirstSource = s.CorrelationFirstSource,
            .correlationSecondSource = s.CorrelationSecondSource,
            .findSelectedText = s.FindSelectedText,
            .commentFormLeft = s.CommentFormLeft,
            .commentFormTop = s.CommentFormTop,
            .paretoValueName = s.ParetoValueName,
            .templateUpdateInProgress = s.TemplateUpdateInProgress,
            .suppressDataMessages = s.SuppressDataMessages,
            .reportKind = s.ReportKind,
            .reportSectionSelected = s.ReportSectionSelected,
            .reportNotesSelected = s.ReportNotesSelected,
            .worksheetOpenForReport = s.WorksheetOpenForReport,
            .subjectBiasStdUncertainty = s.BiasStdUncertainty[ParameterSide::Subject],
            .reportOptionsVisited = s.ReportOptionsVisited,
            .userStepDone = s.UserStepDone,
            .makeEvaluator = [results = scriptResultsOf(s)] {
                // Each call makes a new evaluator from the captured results. The constructor calls
                // it once, so every worksheet has an evaluator of its own.
                return std::make_unique<UserEquationEvaluator>(results);
            }};
}
