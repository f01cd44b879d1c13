// The Ordane worksheet's menus and toolbar: the Edit commands on the focused
// control, Undo, the equation font, notes, printing of the tolerance-limit
// sheet, the Run and Help entries.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QToolBar>
#include <memory>

#include "core/NotesText.h"
#include "data/ui/UnitsSelection.h"
#include "model/NotesContexts.h"
#include "model/Screens.h"
#include "model/analysis/AnalysisNotes.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ToleranceLimitReport.h"
#include "tools/CovFactor.h"
#include "tools/FindReplace.h"
#include "tools/OrdaneIdentificationPanel.h"
#include "tools/OrdaneResultsPanel.h"
#include "tools/OrdaneVariableGrid.h"
#include "tools/OrdaneWorksheet.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/EquationFontChoice.h"
#include "ui/EquationHighlighter.h"
#include "ui/HelpTopics.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"

namespace {

constexpr int kUsingOrdaneHelp = 58;
constexpr int kMathFunctionsHelp = 107;
const QColor kOddRows(255, 250, 230);
const QColor kEvenRows(245, 240, 210);

// The rows of the variable grid the sheet prints as having variables: a
// name in one of the first five.
bool hasVariables(SpreadGrid* grid) {
    for (int r = 1; r <= 5; ++r)
        if (!grid->cellText(r, 1).trimmed().isEmpty())
            return true;
    return false;
}

}  // namespace

// ---- menus ----

void OrdaneWorksheet::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnu_Bar"));
    layout()->setMenuBar(bar);
    QAction* ok = bar->addAction(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("mnu_Exit_0"));
    connect(ok, &QAction::triggered, this, [this] { mnu_Exit_Click(0); });
    QAction* cancel = bar->addAction(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("mnu_Exit_1"));
    connect(cancel, &QAction::triggered, this, [this] { mnu_Exit_Click(1); });

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
    buildFileMenu(file);
    mnu_Edit = bar->addMenu(QStringLiteral("&Edit "));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    buildEditMenu(mnu_Edit);
    addMenuCommand(bar, QStringLiteral("mnu_Font"), QStringLiteral("E&quation Font"), this,
                   [this] { mnu_Font_Click(); });
    mnu_Notes = addMenuCommand(bar, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"), this,
                               [this] { mnu_Notes_Click(); });
    QMenu* run = bar->addMenu(QStringLiteral("&Run"));
    run->setObjectName(QStringLiteral("mnu_Run"));
    buildRunMenu(run);
    addMenuCommand(bar, QStringLiteral("mnu_View"), QStringLiteral("Math Functio&ns"), this,
                   [this] { mnu_View_Click(); });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_Help"));
    buildHelpMenu(help);
}

void OrdaneWorksheet::buildFileMenu(QMenu* menu) {
    auto item = [this, menu](const char* name, const QString& text,
                             void (OrdaneWorksheet::*run)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    item("mnu_File_New", QStringLiteral("&New Specification"),
         &OrdaneWorksheet::mnu_File_New_Click);
    item("mnu_File_Open", QStringLiteral("&Open Specification..."),
         &OrdaneWorksheet::mnu_File_Open_Click);
    item("mnu_File_Save", QStringLiteral("&Save Specification"),
         &OrdaneWorksheet::mnu_File_Save_Click);
    item("mnu_File_SaveAs", QStringLiteral("Save Specification &As..."),
         &OrdaneWorksheet::mnu_File_SaveAs_Click);
    menu->addSeparator();
    item("mnu_DefaultLocation", QStringLiteral("Specification Files Default &Location..."),
         &OrdaneWorksheet::mnu_DefaultLocation_Click);
    menu->addSeparator();
    const QString texts[] = {QStringLiteral("&Print"),
                             QStringLiteral("Print Pre&view"),
                             QStringLiteral("&Include Notes"),
                             QString(),
                             QStringLiteral("Select Report &Fonts"),
                             QStringLiteral("Select &Report Nomenclature")};
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(texts[i]);
        a->setObjectName(QStringLiteral("mnu_Print_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Print_Click(i); });
        mnu_Print[size_t(i)] = a;
    }
    mnu_Print[2]->setCheckable(true);
}

void OrdaneWorksheet::buildEditMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });
    mnu_Undo = menu->addAction(QStringLiteral("&Undo"));
    mnu_Undo->setObjectName(QStringLiteral("mnu_Undo"));
    mnu_Undo->setEnabled(false);
    connect(mnu_Undo, &QAction::triggered, this, [this] { mnu_Undo_Click(); });
    menu->addSeparator();
    const QString texts[] = {QStringLiteral("Cu&t"),
                             QStringLiteral("&Copy"),
                             QStringLiteral("&Paste"),
                             QStringLiteral("&Delete"),
                             QStringLiteral("Select &All"),
                             QString(),
                             QStringLiteral("&Insert Row"),
                             QStringLiteral("Delete &Row"),
                             QString(),
                             QStringLiteral("&Find/Replace"),
                             QString(),
                             QStringLiteral("Update U&nits")};
    for (int i = 0; i < 12; ++i) {
        if (texts[i].isEmpty()) {
            QAction* s = menu->addSeparator();
            s->setObjectName(QStringLiteral("mnu_Edit_Action_%1").arg(i));
            mnu_Edit_Action[size_t(i)] = s;
            continue;
        }
        QAction* a = menu->addAction(texts[i]);
        a->setObjectName(QStringLiteral("mnu_Edit_Action_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Edit_Action_Click(i); });
        mnu_Edit_Action[size_t(i)] = a;
    }
    mnu_Edit_Action[6]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    mnu_Edit_Action[7]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    // The items that follow the focus: shown for the grid or the section.
    for (int i : {4, 5, 6, 7, 8, 9, 10})
        mnu_Edit_Action[size_t(i)]->setVisible(false);
}

void OrdaneWorksheet::buildRunMenu(QMenu* menu) {
    QAction* calc = menu->addAction(QStringLiteral("&Coverage Factor Calculator"));
    calc->setObjectName(QStringLiteral("mnu_CFacCalculator"));
    connect(calc, &QAction::triggered, this, [this] { mnu_CFacCalculator_Click(); });
    menu->addSeparator();
    RunMenuLayout layout;
    layout.item = QStringLiteral("mnu_Run_Action_%1");
    addRunItems(menu, layout, this, [this](int index) { mnu_Run_Action_Click(index); });
}

void OrdaneWorksheet::buildHelpMenu(QMenu* menu) {
    const QString texts[] = {QStringLiteral("&Using Ordane"),
                             QStringLiteral("&VBScript (Equation Support)"), QString(),
                             QStringLiteral("&Help on Help")};
    for (int i = 0; i < 4; ++i) {
        if (texts[i].isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(texts[i]);
        a->setObjectName(QStringLiteral("mnu_Help_Subtopic_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Help_Subtopic_Click(i); });
    }
}

// ---- the focus and the Edit menu ----

void OrdaneWorksheet::gridFocusChanged(bool grid, bool section) {
    for (int i : {6, 7})
        mnu_Edit_Action[size_t(i)]->setVisible(grid);
    for (int i : {4, 5, 8, 9, 10})
        mnu_Edit_Action[size_t(i)]->setVisible(grid || section);
    SetUpOrdaneToolbar();
}

void OrdaneWorksheet::markEdited() {
    FormatPending = true;
    EquationChanged = true;
}

namespace {

// The control an Edit command acts on: the window's focused one, with the
// grid's cell editor and a combo's edit field counted as their owners.
QWidget* editTarget(QWidget* window, SpreadGrid* grid) {
    QWidget* f = window->focusWidget();
    if (!f)
        return nullptr;
    if (f == grid || grid->isAncestorOf(f))
        return grid;
    if (auto* combo = qobject_cast<QComboBox*>(f->parentWidget()))
        return combo;
    return f;
}

}  // namespace

void OrdaneWorksheet::mnu_Edit_Click() {
    for (int i : {0, 1, 2, 3, 6, 7})
        mnu_Edit_Action[size_t(i)]->setEnabled(false);
    QWidget* target = editTarget(this, SS);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool text = clip && clip->hasText();
    const bool picture = clip && clip->hasImage();
    auto enable = [this](std::initializer_list<int> items) {
        for (int i : items)
            mnu_Edit_Action[size_t(i)]->setEnabled(true);
    };
    if (target == SS) {
        enable({0, 1, 3, 6, 7});
        mnu_Edit_Action[2]->setEnabled(text);
    } else if (target == txt_eqn) {
        enable({0, 1, 3});
        mnu_Edit_Action[2]->setEnabled(text || picture);
    } else if (qobject_cast<QComboBox*>(target)) {
        enable({0, 1});
        mnu_Edit_Action[2]->setEnabled(text);
    } else if (qobject_cast<QLineEdit*>(target) && target != txt_Focus) {
        enable({0, 1, 3});
        mnu_Edit_Action[2]->setEnabled(text);
    }
    mnu_Undo->setEnabled(target && editMenuStateFor(target).undo);
    SetUpOrdaneToolbar();
}

void OrdaneWorksheet::mnu_Edit_Action_Click(int index) {
    QWidget* target = editTarget(this, SS);
    const bool grid = target == SS;
    switch (index) {
        case 0:
            EditCut(target);
            if (grid)
                markEdited();
            break;
        case 1:
            EditCopy(target);
            break;
        case 2:
            EditPaste(target);
            if (grid)
                markEdited();
            break;
        case 3:
            EditDelete(target);
            if (grid)
                markEdited();
            break;
        case 4:
            if (grid)
                SS->SetSelection(1, 1, SS->MaxCols(), std::max(SS->DataRowCnt(), 1));
            else if (target == txt_eqn)
                txt_eqn->selectAll();
            break;
        case 6:
        case 7:
            // Rows are inserted and deleted only in the grid, while it has the focus.
            if (!grid)
                break;
            SpreadsheetEdit(
                SS, index == 6 ? QStringLiteral("Insert Row") : QStringLiteral("Delete Row"));
            SS->SetOddEvenRowColor(kOddRows, Qt::black, kEvenRows, Qt::black);
            markEdited();
            break;
        case 9: {
            if (!target)
                break;
            if (grid) {
                const int row = std::max(1, SS->ActiveRow());
                SS->setRow(row);
                SS->setCol(1);
                SS->SetActiveCell(1, row);
                p_.findSelectedText = SS->cellText(row, 1);
            } else if (target == txt_eqn) {
                p_.findSelectedText = txt_eqn->textCursor().selectedText();
            } else if (auto* e = qobject_cast<QLineEdit*>(target)) {
                p_.findSelectedText = e->selectedText();
            }
            const QString caller = p_.callerScreen;
            p_.callerScreen = Screen::Ordane;
            services_.tools.showFindReplace(target, this);
            p_.callerScreen = caller;
            break;
        }
        case 11: {
            ui().setHourglass(true);
            ident_->reviseUnits();
            break;
        }
        default:
            break;
    }
}

void OrdaneWorksheet::mnu_Undo_Click() {
    undoLastEdit(editTarget(this, SS));
}

// ---- equation font, notes ----

void OrdaneWorksheet::mnu_Font_Click() {
    const std::optional<QFont> font = ChooseEquationFont(p_.equationFont);
    if (!font)
        return;
    SuppressEquationEvents = true;
    txt_eqn->setFont(*font);
    txt_eqn->document()->setDefaultFont(*font);
    SuppressEquationEvents = false;
    edits_.formatting = true;
    FormatEquationText(equationFormat(), txt_eqn->document());
    edits_.formatting = false;
}

void OrdaneWorksheet::refreshNotesMark() {
    const bool notes =
        IsRichTextNotEmpty(p_.notes.OrdaneNotes[p_.activeParameterIndex == 1 ? 1 : 0]);
    mnu_Notes->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    mnu_Print[2]->setEnabled(notes);
}

void OrdaneWorksheet::mnu_Notes_Click() {
    services_.tools.editNotes(NotesKey::Ordane, this);
    refreshNotesMark();
}

// ---- printing ----

void OrdaneWorksheet::CollectOrdaneReportData(Session& sheet) const {
    OrdaneReportData& r = sheet.OrdaneReport;
    r.ParameterKind = parameterSideKind(side_);
    const std::array<QString, 7> texts = ident_->identification();
    r.Manufacturer = texts[0];
    r.ModelNumber = texts[1];
    r.Option = texts[2];
    r.Description = texts[3];
    r.ParameterName = texts[4];
    r.Qualifier1 = texts[5];
    r.Qualifier2 = texts[6];
    r.MeasurementArea = ident_->area();
    r.NominalUnits = ident_->nominalUnits();
    r.ToleranceUnits = ident_->toleranceUnits();
    r.UpperLimitEquation = limits_->upperEquation();
    r.LowerLimitEquation = limits_->lowerEquation();
    r.EquationRtf = txt_eqn->TextRTF();
    r.UpperLimit = ControlNumber(results_->upperText());
    r.UpperLimitFormat = FormatLike(results_->upperText());
    r.LowerLimit = ControlNumber(results_->lowerText());
    r.LowerLimitFormat = FormatLike(results_->lowerText());
    r.ToleranceCategory = limits_->limitOption() == 1   ? QStringLiteral("SingleSidedUpper")
                          : limits_->limitOption() == 2 ? QStringLiteral("SingleSidedLower")
                                                        : QStringLiteral("Two-Sided");
    r.HasVariables = hasVariables(SS) ? -1 : 0;
    if (!r.HasVariables) {
        sheet.OrdaneVariableCount = 0;
        sheet.OrdaneVariableColumns.erase();
        return;
    }
    const int n = LastFilledRow(SS, 1);
    sheet.OrdaneVariableCount = qint16(n);
    sheet.OrdaneVariableColumns.redim(4, n);
    for (int i = 1; i <= n; ++i) {
        sheet.OrdaneVariableColumns.at(1, i) = SS->cellText(i, 1).trimmed();
        sheet.OrdaneVariableColumns.at(2, i) = SS->cellText(i, 2).trimmed();
        sheet.OrdaneVariableColumns.at(3, i) = plainNumberText(ControlNumber(SS->cellText(i, 3)));
        sheet.OrdaneVariableColumns.at(4, i) = SS->cellText(i, 4).trimmed();
    }
}

void OrdaneWorksheet::mnu_Print_Click(int index) {
    switch (index) {
        case 0:
        case 1: {
            // The sheet reads the worksheet's rows from the working arrays,
            // which are the caller's until OK: the sheet, and the preview that
            // rebuilds it, are written from a copy of the session that holds them.
            p_.reportKind = ReportKinds::Ordane;
            const auto sheet = services_.reports.copyOfSession();
            const auto build = [this, &sheet](ReportDocument& doc) {
                return services_.reports.buildReportFrom(*sheet, doc, PrintToleranceLimitSheet);
            };
            const QString title = windowTitle();
            if (index == 0) {
                PrintReportCopies(this, title, build,
                                  [this, &sheet] { CollectOrdaneReportData(*sheet); });
            } else {
                CollectOrdaneReportData(*sheet);
                ReportDocument doc;
                if (build(doc))
                    services_.viewing.previewDocumentFrom(doc, *sheet, this, title);
            }
            break;
        }
        case 2: {
            const bool on = !p_.includeNotes[p_.activeParameterIndex == 1 ? 1 : 0];
            mnu_Print[2]->setChecked(on);
            p_.includeNotes[p_.activeParameterIndex == 1 ? 1 : 0] = on ? -1 : 0;
            break;
        }
        default:
            services_.viewing.showReportFontsOrLabels(index, 4);
            break;
    }
}

// ---- run, calculator, help ----

void OrdaneWorksheet::mnu_Run_Action_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void OrdaneWorksheet::mnu_CFacCalculator_Click() {
    showCovFactor(p_.errorFlag, services_.fitting, this);
}

void OrdaneWorksheet::mnu_View_Click() {
    ShowEquationLanguageHelp(kMathFunctionsHelp);
}

void OrdaneWorksheet::mnu_Help_Subtopic_Click(int index) {
    switch (index) {
        case 0:
            ShowHelpTopic(kUsingOrdaneHelp, QStringLiteral("Using Ordane"));
            break;
        case 1:
            ShowEquationLanguageHelp(0);
            break;
        case 3:
            ShowHelpOnHelp();
            break;
        default:
            break;
    }
}

// ---- toolbar ----

// The bar and the key handler run one table: a button runs its key's command.
ToolbarCommands OrdaneWorksheet::toolbarCommands() {
    const auto edit = [this](int index) { return [this, index] { mnu_Edit_Action_Click(index); }; };
    const auto runTool = [this](int index) {
        return [this, index] { mnu_Run_Action_Click(index); };
    };
    return ToolbarCommands({
        {"OK", "OK", [this] { mnu_Exit_Click(0); }},
        {"cancel", "Cancel", [this] { mnu_Exit_Click(1); }},
        {nullptr, nullptr, {}},
        {"newBlue", "New Specification", [this] { mnu_File_New_Click(); }},
        {"openBlue", "Open Specification", [this] { mnu_File_Open_Click(); }},
        {"saveBlue", "Save Specification", [this] { mnu_File_Save_Click(); }},
        {"saveAsBlue", "Save Specification As", [this] { mnu_File_SaveAs_Click(); }},
        {"print", "Print Specification", [this] { mnu_Print_Click(0); }},
        {"preview", "Print Preview", [this] { mnu_Print_Click(1); }},
        {nullptr, nullptr, {}},
        {"undo", "Undo", [this] { mnu_Undo_Click(); }},
        {"cutBlue", "Cut", edit(0)},
        {"copyBlue", "Copy", edit(1)},
        {"pasteBlue", "Paste", edit(2)},
        {"deleteRed", "Delete", edit(3)},
        // Greyed, and bound to nothing, while the grid does not have the focus.
        {"insertRow", "Insert Row", edit(6)},
        {"insertRowDisabled", "Insert Row", {}},
        {"deleteRow", "Delete Row", edit(7)},
        {"deleteRowDisabled", "Delete Row", {}},
        {"units", "Update Units", edit(11)},
        {nullptr, nullptr, {}},
        {"addVariables", "Add Variables from Equation",
         [this] {
             if (focusWidget() == txt_eqn) {
                 FormatPending = true;
                 sectionLeft();
                 vars_->gridCellClicked(1, 1);
             }
             AddVariablesFromEquation();
         }},
        {nullptr, nullptr, {}},
        {"notes", "View Notes", [this] { mnu_Notes_Click(); }},
        {nullptr, nullptr, {}},
        {"calculatorL", "Run Coverage Factor Calculator", [this] { mnu_CFacCalculator_Click(); }},
        {nullptr, nullptr, {}},
        {"run", "Run External Application", runTool(0)},
        {"spreadsheet", "Run Spreadsheet", runTool(1)},
        {"calculator", "Run Calculator", runTool(2)},
        {nullptr, nullptr, {}},
        {"functions", "View Math Functions", [this] { mnu_View_Click(); }},
        {nullptr, nullptr, {}},
        {"help", "Show Help", [this] { mnu_Help_Subtopic_Click(0); }},
    });
}

void OrdaneWorksheet::SetUpOrdaneToolbar() {
    const bool rows = mnu_Edit_Action[6] && mnu_Edit_Action[6]->isVisible();
    const QString rowKeys[] = {QStringLiteral("insertRow"), QStringLiteral("deleteRow")};
    const QString greyed[] = {QStringLiteral("insertRowDisabled"),
                              QStringLiteral("deleteRowDisabled")};
    ClearWorksheetToolbar(tb);
    toolbarCommands().build(tb, [&](const QString& key) {
        const bool row = key == rowKeys[0] || key == rowKeys[1];
        const bool grey = key == greyed[0] || key == greyed[1];
        return rows ? !grey : !row;
    });
}

void OrdaneWorksheet::tb_ButtonClick(const QString& key) {
    toolbarCommands().run(key);
}
