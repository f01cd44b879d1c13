/*
 * Builds the whole dialog in its constructor: menu bar and toolbar on top, the procedure column at
 * the left, the equation box over the variable grid at the right and a status line below. Menu
 * entries and toolbar buttons meet in the same click handlers, which tell commands apart by index.
 * The state that changes while the window is open is whether the grid has the focus: the
 * application's focus signal updates it, and the Edit menu and the toolbar then follow. The
 * controls must therefore exist before the first update, and the focus connection must go before
 * they do.
 */
#include "system/ui/EmpiricalEquation.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/ToolbarImages.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/HelpTopics.h"
#include "ui/MenuItems.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/WorksheetHostOverGroups.h"

namespace {
const QString kCaption = QStringLiteral("Empirical Function Worksheet");
// SetUpGrid hands these two to the grid as the alternating row colours, with black text on both.
const QColor kOddRow(240, 240, 220);
const QColor kEvenRow(245, 245, 230);
const QColor kGridHeader(225, 220, 190);
// The colours of the Add Variables command at rest and under the mouse; setColours takes them in
// that order.
const QColor kAddRest(235, 230, 200);
const QColor kAddHover(240, 240, 220);

// Makes a flat button that does nothing yet: a caller that wants a command connects clicked
// itself, as buildHeaderStrip does for the help buttons.
QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& key,
                           const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(toolbarImage(key));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// With value true the panel is a sunken white box at least 160 pixels wide, so it keeps its size
// while empty; with false it is a raised caption as wide as its text.
QLabel* resultPanel(QWidget* parent, const QString& name, const QString& caption, bool value) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(value ? QFrame::Sunken : QFrame::Raised);
    l->setMargin(3);
    if (value) {
        l->setMinimumWidth(160);
        l->setStyleSheet(QStringLiteral("background: white"));
    }
    return l;
}

QLabel* stripLabel(QWidget* parent, const QString& name, const QString& caption) {
    return BoldLabel(parent, name, caption);
}
}  // namespace

EmpiricalEquation::EmpiricalEquation(std::unique_ptr<WorksheetHost> host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)) {
    // This is the page for the window as a whole; buildHeaderStrip gives the equation and grid
    // areas pages of their own.
    setHelpPage(this, 2);  // the Help menu's "Empirical Functions Help"
    setObjectName(QStringLiteral("EmpiricalEquation"));
    setWindowTitle(kCaption);
    // This comes first because UpdateEditMenu, further down, needs both the Edit actions that
    // buildMenus stores and the toolbar pointer tb.
    QVBoxLayout* outer =
        AddMenuBarAndToolbar(this, [this](QMenuBar* bar) { buildMenus(bar); }, tb);
    auto* body = new QHBoxLayout;
    body->addWidget(buildProcedure());
    auto* right = new QVBoxLayout;
    // The equation area has no stretch factor and the grid area has 1, so height gained by
    // enlarging the window goes to the grid.
    right->addWidget(buildEquationArea());
    right->addWidget(buildGridArea(), 1);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    pnl_Status = new QLabel(
        QStringLiteral("This worksheet shows the layout of an empirical function only: nothing "
                       "entered here is computed or kept, and OK keeps nothing."),
        this);
    pnl_Status->setObjectName(QStringLiteral("pnl_Status"));
    pnl_Status->setFrameShape(QFrame::Panel);
    pnl_Status->setFrameShadow(QFrame::Sunken);
    // Without wrapping, this long sentence would set the least width of the dialog.
    pnl_Status->setWordWrap(true);
    outer->addWidget(pnl_Status);

    // SetUpGrid needs SS, and UpdateEditMenu needs the Edit actions and tb, so both wait until
    // everything is built. gridFocused_ is still false here: the row entries start hidden and the
    // first toolbar has no row buttons.
    SetUpGrid();
    UpdateEditMenu();
    // The signal comes for focus changes anywhere in the application. The lambda ignores the
    // widgets it carries and asks the grid instead; when the answer is the same as before, as on a
    // move between two controls outside the grid, it returns without touching menu or toolbar.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        const bool in = gridHasFocus();
        if (in == gridFocused_)
            return;
        gridFocused_ = in;
        UpdateEditMenu();
    });
    // Called last, so that the host gets the dialog with its controls and minimum sizes in place.
    host_->setUpDialog(this);
}

EmpiricalEquation::~EmpiricalEquation() {
    // Taking down the child widgets can move the focus and emit focusChanged, whose lambda reads
    // SS and rebuilds the toolbar. Qt would cut the connection by itself only in the QObject
    // destructor, after this class's members are gone, so it is cut here before the controls are
    // detached.
    disconnect(qApp, nullptr, this, nullptr);
    DetachControlsBeforeDestruction(this);
}

void EmpiricalEquation::buildMenus(QMenuBar* bar) {
    // Adds one entry under an object name and connects it only when run holds a function; an empty
    // function would throw when called.
    const auto item = [this](QMenu* m, const QString& name, const char* text,
                             std::function<void()> run) {
        QAction* a = m->addAction(QString::fromLatin1(text));
        a->setObjectName(name);
        if (run)
            connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    addMenuCommand(bar, QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), this,
                   [this] { mnu_Exit_Click(0); });
    addMenuCommand(bar, QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"), this,
                   [this] { mnu_Exit_Click(1); });

    // The File and Report commands have nothing to act on.
    addItemsMenu(bar, QStringLiteral("&File"), QStringLiteral("mnu_File"),
                 QStringLiteral("mnu_FileOptions(%1)"),
                 {{"&New Function"}, {"&Open"}, {}, {"&Save Function"}, {"Save As..."}}, this, {},
                 mnu_FileOptions);
    addItemsMenu(bar, QStringLiteral("&Report"), QStringLiteral("mnu_Report"),
                 QStringLiteral("mnu_ReportOptions(%1)"),
                 {{"&Print"}, {"Pre&view"}, {}, {"&Report Fonts"}, {"Report &Nomenclature"}}, this,
                 {}, mnu_ReportOptions);

    mnu_Edit = bar->addMenu(QStringLiteral("&Edit"));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    // Position in this list is the command index used by mnu_EditOptions_Click and the toolbar.
    // The null entry holds place 4 for the separator, so the row commands are 5 and 6. Qt draws
    // the text after a tab in the shortcut column; that text alone registers no key.
    const char* edits[] = {"Cu&t\tCtrl+x", "&Copy\tCtrl+c", "&Paste\tCtrl+v", "&Delete\tDel",
                           nullptr,        "&Insert Row",   "Delete &Row"};
    for (int i = 0; i < 7; ++i) {
        if (!edits[i]) {
            QAction* s = mnu_Edit->addSeparator();
            s->setObjectName(QStringLiteral("mnu_EditOptions(4)"));
            // The separator is kept with the commands so that UpdateEditMenu can hide it together
            // with the two row entries below it.
            mnu_EditOptions[4] = s;
            continue;
        }
        mnu_EditOptions[std::size_t(i)] =
            item(mnu_Edit, QStringLiteral("mnu_EditOptions(%1)").arg(i), edits[i],
                 [this, i] { mnu_EditOptions_Click(i); });
    }

    // The chosen index goes through mnu_RunOptions_Click to the host unchanged.
    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"), .item = QStringLiteral("mnu_RunOptions(%1)")},
               this, [this](int i) { mnu_RunOptions_Click(i); });

    // The empty second entry takes index 1, so the two entries after it arrive in
    // mnu_HelpOptions_Click as 2 and 3.
    addItemsMenu(
        bar, QStringLiteral("&Help"), QStringLiteral("mnu_Help"),
        QStringLiteral("mnu_HelpOptions(%1)"),
        {{"&Empirical Functions Help"}, {}, {"&VBScript (Equation Help)"}, {"Math &Functions"}},
        this, [this](int i) { mnu_HelpOptions_Click(i); }, mnu_HelpOptions);
}

QWidget* EmpiricalEquation::buildProcedure() {
    auto* column = new ProcedureStepColumn(this);
    column->setObjectName(QStringLiteral("pnl_Procedure"));
    column->setFixedWidth(210);
    pnl_Procedure_Hdr =
        column->addHeader(QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Procedure"));
    const char* steps[] = {"Enter the Empirical Function",
                           "Click the \"Add Variables from Equation\" Button",
                           "Enter Values and Uncertainties",
                           "Click the Compute Icon on the Toolbar", "Click OK to Accept Your Work"};
    // The count must agree with both the steps list and the size of pnl_Step, which is 5; the
    // array access is not range checked.
    for (int i = 0; i < 5; ++i) {
        pnl_Step[std::size_t(i)] = column->addStep(QString::fromLatin1(steps[i]));
        // The captions break where the column ends.
        pnl_Step[std::size_t(i)]->label()->setWordWrap(true);
    }
    // The notes and the report belong to a worksheet that keeps something.
    const NotesAndPrintCommands commands =
        column->addNotesAndPrint({.notesCaption = QStringLiteral("  Update the Notes"),
                                  .printCaption = QStringLiteral("    Print the Report")});
    cmd_Notes = commands.notes;
    cmd_Print = commands.print;
    return column;
}

// The strip over an area: its help button `info` and its caption.
QHBoxLayout* EmpiricalEquation::buildHeaderStrip(QWidget* area, int info, const QString& name,
                                                 const QString& caption, QLabel*& header) {
    auto* strip = new QHBoxLayout;
    // A reference into infoBtn, so the assignment below also fills the member. info must be 0 for
    // the equation area or 1 for the grid area, the only two places the array has.
    QToolButton*& help = infoBtn[std::size_t(info)];
    help = pictureButton(area, QStringLiteral("infoBtn(%1)").arg(info), QStringLiteral("help"),
                         QStringLiteral("Help"));
    connect(help, &QToolButton::clicked, this, [this, info] { infoBtn_Click(info); });
    // F1 in the area opens the page its help button opens.
    setHelpPage(area, info == 0 ? 633 : 215);
    strip->addWidget(help);
    header = stripLabel(area, name, caption);
    // The caption takes the spare width, which pushes whatever the caller adds to the strip
    // afterwards to the right end.
    strip->addWidget(header, 1);
    // The layout has no parent yet; the caller must add it to the area's own layout, which then
    // takes ownership. The buttons and the caption already belong to the area.
    return strip;
}

QWidget* EmpiricalEquation::buildEquationArea() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnl_eqn_text"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(1, 1, 1, 1);
    QHBoxLayout* strip = buildHeaderStrip(panel, 0, QStringLiteral("pnl_eqn_text_Hdr"),
                                          QStringLiteral("Empirical Function"), pnl_eqn_text_Hdr);
    // The equation file commands, the font and the expand button have no
    // function in this worksheet.
    const char* keys[] = {"newBlue", "openBlue", "saveBlue", "saveAsBlue"};
    // Keys and tips are paired by position, so a button added to one list needs its partner at the
    // same place in the other.
    const char* tips[] = {"New Equation", "Open Equation", "Save Equation", "Save Equation As..."};
    for (int i = 0; i < 4; ++i)
        strip->addWidget(pictureButton(panel, QStringLiteral("cmdParamEq(%1)").arg(i),
                                       QString::fromLatin1(keys[i]), QString::fromLatin1(tips[i])));
    strip->addWidget(pictureButton(panel, QStringLiteral("btn_Font"), QStringLiteral("font"),
                                   QStringLiteral("Select Equation Font")));
    strip->addWidget(pictureButton(panel, QStringLiteral("cmd_Reset(0)"), QStringLiteral("view"),
                                   QStringLiteral("Expand Equation")));
    v->addLayout(strip);
    txt_eqn_text = new RichTextBox(panel);
    txt_eqn_text->setObjectName(QStringLiteral("txt_eqn_text"));
    txt_eqn_text->setMinimumHeight(110);
    v->addWidget(txt_eqn_text, 1);
    return panel;
}

QWidget* EmpiricalEquation::buildGridArea() {
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* strip = buildHeaderStrip(area, 1, QStringLiteral("pnl_Header"),
                                          QStringLiteral("Function Variables"), pnl_Header);
    pnl_AddParameters = new ProcedureCommand(
        QStringLiteral("pnl_AddParameters"), QStringLiteral("    Add Variables from Equation"),
        toolbarPixmap(QStringLiteral("addVariables"), 20), area);
    pnl_AddParameters->setColours(kAddRest, kAddHover);
    strip->addWidget(pnl_AddParameters);
    v->addLayout(strip);

    SS = new SpreadGrid(area);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(7);
    SS->setMaxRows(30);
    const char* headers[] = {"Variable Name",        "Value",
                             "\u00B1 Error Limit",   "% Confidence",
                             "Standard Uncertainty", "Sensitivity Coefficient",
                             "Component Uncertainty"};
    const int widths[] = {150, 90, 100, 96, 110, 116, 116};
    for (int c = 1; c <= 7; ++c) {
        // The headings go through UTF-8 because the plus-minus sign takes two bytes there; read as
        // Latin-1 it would show as two characters. Columns count from 1 and the list from 0. The
        // replacement below changes every space, so a heading gets two lines only if it has a
        // single space: column 5 becomes "Standard" over "Uncertainty", while column 3 stays on
        // one line.
        QString h = QString::fromUtf8(headers[c - 1]);
        // Two-word headings stand on two lines, so the columns stay narrow.
        if (c >= 5)
            h.replace(QLatin1Char(' '), QLatin1Char('\n'));
        SS->setColHeaderText(c, h);
        SS->setColWidth(c, widths[c - 1]);
    }
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(%1, %2, %3); color: black;"
                       " border: 1px solid rgb(160, 160, 160); padding: 2px }")
            .arg(kGridHeader.red())
            .arg(kGridHeader.green())
            .arg(kGridHeader.blue()));
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeping the bar always visible makes its width a fixed part of the sum below.
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With the horizontal bar off, a narrower grid would leave columns that no bar can bring into
    // view. The least width is therefore the frame on both sides, the row header, the vertical
    // bar, 4 pixels to spare and all seven columns, whose widths above add up to 778. The columns
    // must be sized before this loop reads them back.
    int width = 2 * SS->frameWidth() + SS->verticalHeader()->sizeHint().width() +
                SS->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 1; c <= 7; ++c)
        width += SS->ColWidth(c);
    SS->setMinimumWidth(width);
    // Width beyond that minimum goes to the last column, so no empty strip appears at the right of
    // the grid.
    SS->horizontalHeader()->setStretchLastSection(true);
    SS->setMinimumHeight(260);
    v->addWidget(SS, 1);

    auto* results = new QHBoxLayout;
    pnl_ValueLabel = resultPanel(area, QStringLiteral("pnl_ValueLabel"),
                                 QStringLiteral("Computed Value"), false);
    pnl_Value = resultPanel(area, QStringLiteral("pnl_Value"), QString(), true);
    pnl_UncertaintyLabel = resultPanel(area, QStringLiteral("pnl_UncertaintyLabel"),
                                       QStringLiteral("Standard Uncertainty"), false);
    pnl_Uncertainty = resultPanel(area, QStringLiteral("pnl_Uncertainty"), QString(), true);
    for (QLabel* l : {pnl_ValueLabel, pnl_Value, pnl_UncertaintyLabel, pnl_Uncertainty})
        results->addWidget(l);
    // The stretch takes the spare width, keeping the four panels together at the left.
    results->addStretch(1);
    v->addLayout(results);
    return area;
}

// Runs at the start and again after a row is inserted or deleted, so alignment and alternating
// colours are applied to the grid as it then stands. It may be repeated freely, since it sets the
// same values again.
void EmpiricalEquation::SetUpGrid() {
    SS->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 2; c <= SS->MaxCols(); ++c)
        SS->setColAlignment(c, Qt::AlignCenter);
    SS->SetOddEvenRowColor(kOddRow, Qt::black, kEvenRow, Qt::black);
}

// Asks for the focus at this moment; gridFocused_ is the answer remembered from the last focus
// change.
bool EmpiricalEquation::gridHasFocus() const {
    return FocusIsWithin(SS);
}

void EmpiricalEquation::UpdateEditMenu() {
    // Entries 4 to 6 are the separator, Insert Row and Delete Row. The separator goes with them,
    // or the menu would end in a bare line.
    for (int i = 4; i <= 6; ++i)
        mnu_EditOptions[std::size_t(i)]->setVisible(gridFocused_);
    BuildToolbar();
}

void EmpiricalEquation::BuildToolbar() {
    // The toolbar has just two forms, with and without row buttons, and is rebuilt only when the
    // form changes. toolbarBuilt_ is needed for the first call: toolbarRows_ starts false and so
    // does rows, so comparing those two alone would return at once and leave the toolbar empty.
    const bool rows = gridFocused_;
    if (toolbarBuilt_ && toolbarRows_ == rows)
        return;
    // The Edit buttons below pass the menu's indices, which is why they go from 3 for Delete to 5
    // for Insert Row.
    toolbarBuilt_ = true;
    toolbarRows_ = rows;
    // "print" and "preview" show but run nothing; the row buttons show while
    // the grid has the focus, and their keys run either way.
    toolbarCommands_ =
        ToolbarCommands({{"OK", "OK", [this] { mnu_Exit_Click(0); }},
                         {"cancel", "Cancel", [this] { mnu_Exit_Click(1); }},
                         {nullptr, nullptr, {}},
                         {"print", "Print Report", {}},
                         {"preview", "Preview Report", {}},
                         {nullptr, nullptr, {}},
                         {"cutBlue", "Cut", [this] { mnu_EditOptions_Click(0); }},
                         {"copyBlue", "Copy", [this] { mnu_EditOptions_Click(1); }},
                         {"pasteBlue", "Paste", [this] { mnu_EditOptions_Click(2); }},
                         {"deleteRed", "Delete", [this] { mnu_EditOptions_Click(3); }},
                         {"insertRow", "Insert Row", [this] { mnu_EditOptions_Click(5); }},
                         {"deleteRow", "Delete Row", [this] { mnu_EditOptions_Click(6); }},
                         {nullptr, nullptr, {}},
                         {"run", "Run External Application", [this] { mnu_RunOptions_Click(0); }},
                         {"spreadsheet", "Run Spreadsheet", [this] { mnu_RunOptions_Click(1); }},
                         {"calculator", "Run Calculator", [this] { mnu_RunOptions_Click(2); }},
                         {nullptr, nullptr, {}},
                         {"help", "Help", [this] { mnu_HelpOptions_Click(0); }}});
    // The old buttons go later: one of them may be running its command.
    ClearWorksheetToolbar(tb);
    // The filter only decides which buttons appear. Both row commands stay in toolbarCommands_
    // whatever it answers, and rows is captured by value, so the lambda does not depend on this
    // call's local variable.
    toolbarCommands_.build(tb, [rows](const QString& key) {
        return rows || (key != QLatin1String("insertRow") && key != QLatin1String("deleteRow"));
    });
}

// Looks the key up in the command list and not among the visible buttons, so "insertRow" works
// here even while its button is left out.
void EmpiricalEquation::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

void EmpiricalEquation::mnu_Exit_Click(int index) {
    // Ends the exec loop in ShowEmpiricalEquation, which drops the result.
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void EmpiricalEquation::mnu_EditOptions_Click(int index) {
    // Cut, copy and paste go to whichever widget has the focus, be it the grid or the equation
    // box; the pointer is null when no widget of the application has it.
    QWidget* focus = QApplication::focusWidget();
    // Read afresh for this command, not taken from gridFocused_.
    const bool onGrid = gridHasFocus();
    switch (index) {
        case 0:
            EditCut(focus);
            return;
        case 1:
            EditCopy(focus);
            return;
        case 2:
            EditPaste(focus);
            return;
        case 3:
            // Three cases. An open cell editor is used only while the focus is in the grid, so one
            // left open does not draw in a Delete meant for the equation box. With no editor, the
            // grid handles the command if it has the focus or if nothing has. Otherwise the
            // focused widget does.
            if (QLineEdit* e = SS->activeLineEditor(); onGrid && e) {
                // In the cell being edited: the selection, else the whole text.
                if (e->hasSelectedText())
                    e->del();
                else
                    e->clear();
            } else if (onGrid || !focus) {
                SpreadsheetEdit(SS, QStringLiteral("Delete"));
            } else {
                // The equation box deletes in its own text, never in the grid.
                EditDelete(focus);
            }
            return;
        // The row commands name SS directly and ignore the focus, unlike the commands above, so
        // they also work when called by key from elsewhere.
        case 5:
            SpreadsheetEdit(SS, QStringLiteral("Insert Row"));
            SetUpGrid();
            return;
        case 6:
            SpreadsheetEdit(SS, QStringLiteral("Delete Row"));
            SetUpGrid();
            return;
        // Index 4, the separator, and unknown indices end here and change nothing.
        default:
            return;
    }
}

void EmpiricalEquation::mnu_RunOptions_Click(int index) {
    host_->runMenuCommand(index);
}

void EmpiricalEquation::mnu_HelpOptions_Click(int index) {
    switch (index) {
        case 0:
            ShowHelpTopic(2);
            return;
        case 2:
            ShowEquationLanguageHelp(0);
            return;
        case 3:
            ShowEquationLanguageHelp(107);
            return;
        // Index 1 is the separator of the Help menu and has no page.
        default:
            return;
    }
}

void EmpiricalEquation::infoBtn_Click(int index) {
    // These page numbers are also given to setHelpPage in buildHeaderStrip; change both places
    // together, or F1 and the button will open different pages.
    ShowHelpTopic(index == 0 ? 633 : 215);
}

void ShowEmpiricalEquation(const StateGroups& groups, QWidget* owner) {
    // The dialog lives on the stack, so its destructor cuts the focus connection as soon as exec
    // has returned and this function ends.
    EmpiricalEquation w(worksheetHostOver(groups), owner);
    w.exec();
}
