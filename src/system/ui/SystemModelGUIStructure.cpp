// The System Model GUI window's parameter rows and modules: inserting and
// deleting them with their blocks, and the file and font buttons of its two
// equation boxes. The tables change through the module panel layer that the
// grid view uses; this view keeps its blocks numbered like the modules.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleChain.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelStructure.h"
#include "ui/HelpTopics.h"

namespace {

const QString kInsertFocusText =
    QStringLiteral("Please place the cursor on the desired Error Source in the table.");
// The original words the two commands differently.
const QString kDeleteFocusText =
    QStringLiteral("Please insert the cursor on the desired Error Source in the table.");
const QString kNumberKey = QStringLiteral("Number");

bool moduleShown(const Analysis& analysis, const Session& session) {
    return session.CurrentModule >= 1 && session.CurrentModule <= kLastChainModule &&
           session.CurrentModule <= analysis.ModuleCount;
}

// The chain's messages carry the program's title.
void tell(Refusal refusal) {
    if (refusal.title.isEmpty())
        refusal.title = kProgramTitle;
    ShowRefusal(refusal);
}

bool within(const QWidget* w, const QWidget* grid) {
    return w && (w == grid || grid->isAncestorOf(w));
}

}  // namespace

// ---- parameter rows ----

std::pair<int, int> SystemModelGUI::selectedParameterRows() const {
    if (ss_data->IsBlockSelected())
        return {std::clamp(ss_data->SelBlockRow(), 1, kLastParameterRow),
                std::clamp(ss_data->SelBlockRow2(), 1, kLastParameterRow)};
    const int r = std::clamp(ss_data->ActiveRow(), 1, kLastParameterRow);
    return {r, r};
}

void SystemModelGUI::showMovedRows(int first) {
    const int m = session_.CurrentModule;
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    showParameterRows();
    fillParameterPicker();
    // The chosen row's coefficient equation moved with its row.
    CoefficientEquationBox->clear();
    files_.coefficientEquation.clear();
    panelQuiet_ = was;
    coefficientEdited_ = false;
    MarkParametersNotInEquation(StoredEquationText(analysis_.ModuleEquationRtf[std::size_t(m)]));
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, m));
    showModuleInput();
    showSystemTables();
    SetupParameterGrid();
    ss_data->SetActiveCell(kDiagramViewColumns.name, first);
    session_.CurrentModuleRow = qint16(first);
    session_.UserEdited = false;
}

bool SystemModelGUI::insertParameterRows(int first, int count) {
    if (!moduleShown(analysis_, session_) || first < 1 || first > kLastParameterRow)
        return false;
    // Names typed but not yet stored move with their rows.
    StoreParameterNames();
    ui().setHourglass(true);
    const bool inserted = panel_->insertRows(session_.CurrentModule, first, count);
    ui().setHourglass(false);
    if (inserted)
        showMovedRows(first);
    return inserted;
}

bool SystemModelGUI::deleteParameterRows(int first, int count) {
    if (!moduleShown(analysis_, session_))
        return false;
    ss_data->endEdit();
    StoreParameterNames();
    if (const auto question =
            ParameterDeletionQuestion(analysis_, session_.CurrentModule, first, count);
        question && MsgBoxWithHelp(*question, MsgButtons::YesNo, MsgIcon::Information,
                                   kParameterDeleteTitle, kDeleteQuestionHelp) != MsgAnswer::Yes)
        return false;
    ui().setHourglass(true);
    const int m = session_.CurrentModule;
    const QStringList names = RowNames(analysis_, m, first, first + count - 1);
    const bool deleted = panel_->deleteRows(m, first, count);
    ui().setHourglass(false);
    if (deleted) {
        showMovedRows(first);
        // The equation's names coloured by the rows left.
        if (const QString rich = takeEquation(txt_ModuleEquation); !rich.isEmpty())
            analysis_.ModuleEquationRtf[std::size_t(m)] = rich;
        showRecalc(panel_->recalcAfterDeletion(m, names));
    }
    return deleted;
}

void SystemModelGUI::InsertParameterRow() {
    insertParameterRows(session_.CurrentModuleRow, 1);
}

void SystemModelGUI::EditInsertRows() {
    if (!within(QApplication::focusWidget(), ss_data)) {
        MsgBox(kInsertFocusText);
        return;
    }
    ss_data->endEdit();
    const auto [first, last] = selectedParameterRows();
    session_.CurrentModuleRow = qint16(first);
    insertParameterRows(first, last - first + 1);
}

void SystemModelGUI::EditDeleteRows() {
    if (!within(QApplication::focusWidget(), ss_data)) {
        MsgBox(kDeleteFocusText);
        return;
    }
    const auto [first, last] = selectedParameterRows();
    session_.CurrentModuleRow = qint16(first);
    deleteParameterRows(first, last - first + 1);
}

// ---- modules ----

void SystemModelGUI::commitShownModule() {
    pressCommitButton();
    if (moduleShown(analysis_, session_))
        StoreParameterNames();
    DetectModuleChanges();
    // The module's equation file moves with it.
    if (DisplayedModule >= 1 && DisplayedModule <= kLastChainModule)
        session_.ModuleTitle[std::size_t(DisplayedModule)] = files_.moduleEquation.path;
}

int SystemModelGUI::moduleNumberForCommand() {
    int n = 0;
    if (const auto refusal = ModuleNumberRefusal(txt_ModuleNumber->text(), n,
                                                 ModuleNumberReading::LeadingNumberRounded)) {
        tell(*refusal);
        return 0;
    }
    return n;
}

void SystemModelGUI::endModuleCommand() {
    ApplySeriesSystemWeights(analysis_);
    showSystemTables();
    ShowSeriesSystemWeights(analysis_, ss_modules, panelQuiet_);
}

void SystemModelGUI::InsertSystemModule() {
    if (const auto refusal = panel_->insertModule(session_.CurrentModule, files_)) {
        tell(*refusal);
        return;
    }
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    TakeModuleSnapshot();
    ui().setHourglass(false);
}

void SystemModelGUI::addModule() {
    tab_ModuleData->setCurrentIndex(0);
    const int a = analysis_.ModuleCount + 1;
    if (a > kLastChainModule) {
        MsgBox(kModuleMaximumText);
        return;
    }
    if (const auto refusal = panel_->addModule()) {
        tell(*refusal);
        return;
    }
    panelQuiet_ = true;
    txt_ModuleNumber->setText(QString::number(a));
    panelQuiet_ = false;
    // The one block selected becomes the new module's, unless it already
    // stands for a module: that one keeps its block.
    DiagramScene& md = canvas();
    if (md.selectedCount() == 1 &&
        diagramModuleNumber(md.attribute(md.walkFirstSelected(), kNumberKey)) < 1) {
        SetSelectedObjectKey(kNumberKey, QString::number(a));
    } else {
        // No block, or others' blocks, to take the name typed next.
        md.clearSelection();
    }
    if (session_.CurrentModule != a)
        SelectModuleByNumber();
    session_.ModuleChanged[std::size_t(a)] = false;
    txt_ModuleName->setFocus();
    endModuleCommand();
}

void SystemModelGUI::insertModuleInBox() {
    const int n = moduleNumberForCommand();
    if (n == 0)
        return;
    commitShownModule();
    const int p = analysis_.ModuleCount;
    session_.CurrentModule = qint16(n);
    InsertSystemModule();
    if (analysis_.ModuleCount != p + 1) {
        // Refused: the module shown stays current.
        session_.CurrentModule = qint16(DisplayedModule);
        return;
    }
    ui().processEvents();
    RenumberDiagramModules(p, n, QStringLiteral("Insert"));
    canvas().clearSelection();
    endModuleCommand();
}

void SystemModelGUI::deleteModuleInBox() {
    const int n = moduleNumberForCommand();
    if (n == 0)
        return;
    // A number past the chain is refused below without a question.
    if (n <= analysis_.ModuleCount && MsgBox(kModuleDeleteQuestion, MsgButtons::YesNo,
                                             MsgIcon::Question, kProgramTitle, 1) != MsgAnswer::Yes)
        return;
    commitShownModule();
    const int shown = session_.CurrentModule;
    session_.CurrentModule = qint16(n);
    if (const auto refusal = panel_->deleteModule(session_.CurrentModule, files_)) {
        session_.CurrentModule = qint16(shown);
        tell(*refusal);
        return;
    }
    // The panel shows the tables as they now stand before anything that
    // runs next stores it into its module.
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    TakeModuleSnapshot();
    ui().processEvents();
    if (FindDiagramObject(kNumberKey, QString::number(n)))
        ClearDiagramSelection();
    if (analysis_.ModuleCount >= n)
        RenumberDiagramModules(analysis_.ModuleCount, n, QStringLiteral("Delete"));
    if (n <= 1) {
        RefreshModuleDisplay();
    } else {
        panelQuiet_ = true;
        txt_ModuleNumber->setText(QString::number(n - 1));
        panelQuiet_ = false;
        SelectModuleByNumber();
    }
    MetaDraw_ObjectSelected();
    endModuleCommand();
}

void SystemModelGUI::mnu_EditModule_Click(int index) {
    switch (index) {
        case 0:
            addModule();
            break;
        case 1:
            insertModuleInBox();
            break;
        case 2:
            deleteModuleInBox();
            break;
        default:
            break;
    }
}

// ---- equation files and fonts ----

void SystemModelGUI::cmdParamEq_Click(int index) {
    if (!moduleShown(analysis_, session_))
        return;
    // An equation read from a file is taken as one typed: it is evaluated.
    if (RunOutputEquationButton(analysis_, session_, txt_ModuleEquation, files_,
                                session_.CurrentModule, index) == EquationFileResult::Opened)
        txt_ModuleEquation_LostFocus();
}

void SystemModelGUI::cmdCoeffEq_Click(int index) {
    if (panelQuiet_ || !moduleShown(analysis_, session_))
        return;
    int row = 0;
    if (RunCoefficientEquationButton(
            analysis_, session_, CoefficientEquationBox, files_, session_.CurrentModule,
            cbo_ParamName, index, kDiagramViewParameterTable, row) == EquationFileResult::Opened) {
        // Committed into the row chosen, not into the module input's.
        session_.CurrentModuleRow = qint16(row);
        CoefficientEquationBox_LostFocus();
    }
}

void SystemModelGUI::btn_Font_Click(int index) {
    if (index != 0 && index != 1)
        return;
    // Both boxes take the font at once, not only the button's own.
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    ChooseModuleEquationFont(analysis_, session_, settings_,
                             {txt_ModuleEquation, CoefficientEquationBox}, session_.CurrentModule);
    panelQuiet_ = was;
}
