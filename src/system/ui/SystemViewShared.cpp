/*
 * Moves equations, parameter cells and module texts between the stored tables and the widgets that
 * both views own. Functions that fill a control under a `quiet` flag save its old value and put
 * that back, not false, so a call made while the view is already quiet does not end the quiet
 * early. Parameter rows and columns count from 1 here, while the lists built from them count from
 * 0. The constructor at the end builds the equations and the panel on which the views' module
 * commands run.
 */
#include "system/ui/SystemViewShared.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/SensitivityCoefficients.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemModelLayout.h"
#include "ui/EquationHighlighter.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"

namespace {

// Takes empty paragraphs off the end, one per pass, by deleting the break before the last one: "y
// = a" followed by two empty lines goes from three blocks to one. Empty lines further up stay, and
// so does a last line holding a blank. The count test ends the loop on an empty document, which
// still has one block.
void dropClosingBreaks(QTextDocument* d) {
    while (d->blockCount() > 1 && d->lastBlock().text().isEmpty()) {
        QTextCursor c(d);
        c.movePosition(QTextCursor::End);
        c.deletePreviousChar();
    }
}

}  // namespace

void ShowModuleEquation(RichTextBox* box, const QString& stored) {
    if (isRtfText(stored)) {
        box->setTextRTF(stored);
        dropClosingBreaks(box->document());
    } else {
        // Plain text loses blanks and empty lines at both ends, while the rich branch only loses
        // closing paragraphs.
        box->setPlainText(StoredEquationText(stored)
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                              .trimmed());
    }
}

QString TakeModuleEquation(const SystemChain& system, Session& session, Settings& settings,
                           RichTextBox* box, int m, bool& quiet) {
    const bool was = quiet;
    quiet = true;
    // Clamped before the tables are indexed, so a module number out of range reads the nearest
    // valid module.
    m = std::clamp(m, 1, kLastChainModule);
    QStringList names;
    for (int r = 1; r <= kModuleInputRow; ++r)
        if (const QString n = system[m].row(r).ModuleParameterName.trimmed(); !n.isEmpty())
            names << n;
    FormatEquationText(session, settings, box->document(), names);
    // The rich text is taken after the formatting, so it holds the colours, but before the closing
    // breaks are dropped from the box. ShowModuleEquation drops them again when the stored text is
    // shown. A box with only blanks gives an empty string, not an RTF frame without text.
    const QString stored = box->toPlainText().trimmed().isEmpty() ? QString() : box->TextRTF();
    dropClosingBreaks(box->document());
    quiet = was;
    return stored;
}

void MarkInputVariable(QLineEdit* box, bool notUsed, const QColor& absent) {
    QFont f = box->font();
    // Weight and colour are set in both cases, so a box marked earlier returns to plain black once
    // the name is used.
    f.setBold(notUsed);
    box->setFont(f);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, notUsed ? absent : QColor(Qt::black));
    box->setPalette(p);
}

void ClearEquationBoxes(RichTextBox* output, RichTextBox* coefficient, bool& quiet) {
    const bool was = quiet;
    quiet = true;
    output->clear();
    coefficient->clear();
    quiet = was;
}

void OpenSystemInputWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              const QString& screen, int m,
                              const ResultReceiver<ModuleRowResult>& receiver) {
    Session& session = groups.session;
    session.TemplateUpdateInProgress = true;
    session.SuppressDataMessages = true;
    session.CurrentScreen = screen;
    ModuleRowResult result;
    result.source = ModuleRowResult::Source::SystemInput;
    result.module = m;
    // The worksheet is still open when this function returns, so both callbacks hold copies of the
    // receiver and the result; references to these locals would dangle. The bias figures are not
    // passed on: the receiver learns the source, the module and whether it was cancelled.
    ShowToleranceOffsetWorksheet(
        groups, services, ParameterSide::Subject,
        [receiver, result](const BiasResult&) {
            if (receiver)
                receiver(result);
        },
        [receiver, result] {
            ModuleRowResult cancelled = result;
            cancelled.cancelled = true;
            if (receiver)
                receiver(cancelled);
        });
}

void CloseSystemViewSatellites() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("form_RunExternal") ||
            w->objectName() == QLatin1String("ToleranceOffsetWorksheet")) {
            // Hidden at once, because deleteLater waits for the event loop; that delay also lets a
            // handler of the window that is still running finish.
            w->hide();
            w->deleteLater();
        }
}

// Works by comparing two states of the grid, so `edit` must have made its changes by the time it
// returns. Cells beyond `columns` or the last parameter row are not looked at.
void EditParameterCells(SpreadGrid* grid, int columns, const std::function<void()>& edit,
                        const std::function<void(int, int, const QString&)>& commit) {
    const auto cells = [&] {
        QStringList t;
        for (int r = 1; r <= kLastParameterRow; ++r)
            for (int c = 1; c <= columns; ++c)
                t << grid->cellText(r, c);
        return t;
    };
    const QStringList before = cells();
    edit();
    // The snapshot runs row by row: with 5 columns, row 2 column 3 is entry (2 - 1) * 5 + 3 - 1 =
    // 7. The grid is read live, so a cell that an earlier commit rewrote is committed as well if
    // it now differs from the snapshot.
    for (int r = 1; r <= kLastParameterRow; ++r)
        for (int c = 1; c <= columns; ++c)
            if (const QString& was = before[(r - 1) * columns + c - 1]; grid->cellText(r, c) != was)
                commit(r, c, was);
}

int HoldRecalcMessages(RecalcOutcome& out, Session& session, int m) {
    // Counted before the lists are emptied. The coefficient messages count as one however many
    // they are: two refusals and the mark give 3.
    const int held = int(out.refusals.size()) + (out.coefficientMessages ? 1 : 0);
    // Clearing the given mark lets the notice be raised again, since the user has not seen it this
    // time.
    for (const Refusal& r : out.refusals)
        if (r.title == kModuleInputNoticeTitle && m >= 1 && m <= kLastChainModule)
            session.ModuleInputNoticeGiven[std::size_t(m)].clear();
    out.refusals.clear();
    out.coefficientMessages = false;
    return held;
}

std::vector<int> AddParametersToGrid(ModulePanel& panel, int m, SpreadGrid* grid,
                                     int nameColumn, const QString& inputVariable, bool& quiet) {
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(grid->cellText(r, nameColumn));
    // The names go in by grid row and are read back for the placed rows, row 3 from names[2]. Some
    // names can be placed and others refused in one call, so the grid is filled and `quiet`
    // restored before the refusal is shown.
    const AddedParameters added = panel.addParameters(m, names, inputVariable);
    const bool was = quiet;
    quiet = true;
    for (int r : added.rows)
        grid->setCellText(r, nameColumn, names[r - 1]);
    quiet = was;
    if (const auto refusal = NotPlacedParametersRefusal(added))
        ShowRefusals({*refusal});
    return added.rows;
}

// Sets no quiet flag of its own; a view that takes cell changes as edits has to be quiet around
// the call.
void ShowCommittedRow(SpreadGrid* grid, const ModulePanelColumns& columns, int row,
                      const ParameterRowCells& cells) {
    grid->setCellText(row, columns.coefficient, cells.coefficient);
    grid->setCellText(row, columns.stdUncertainty, cells.stdUncertainty);
    grid->setCellText(row, columns.limits, cells.limits);
    grid->setCellText(row, columns.component, cells.component);
}

int FillParameterPicker(QComboBox* picker, const SystemChain& system, int m, bool& quiet) {
    m = std::clamp(m, 1, kLastChainModule);
    const bool was = quiet;
    quiet = true;
    picker->clear();
    const int n = LastNamedRow(system, m);
    // Rows without a label get an entry too, which keeps entry i on row i + 1.
    for (int r = 1; r <= n; ++r)
        picker->addItem(system[m].row(r).ModuleParameterLabel);
    // A combo box normally selects the first entry added to an empty list, so the choice has to be
    // taken back.
    picker->setCurrentIndex(-1);
    quiet = was;
    return n;
}

void SetUpIdentificationGrid(SpreadGrid* grid) {
    grid->setMaxCols(2);
    grid->setMaxRows(int(kModuleIdFields.size()));
    grid->setColHeaderText(1, QStringLiteral("Field"));
    grid->setColHeaderText(2, QStringLiteral("Description"));
    for (int r = 1; r <= int(kModuleIdFields.size()); ++r) {
        grid->setCellText(r, 1, QString::fromLatin1(kModuleIdFields[std::size_t(r - 1)]));
        grid->setCellForeColor(r, 1, QColor(0, 0, 128));
        grid->setCellLocked(r, 1, true);
        // Stored by the module editing commands.
        grid->setCellLocked(r, 2, true);
    }
    // The description column takes all the width left, which is why the grid can do without a
    // horizontal scroll bar.
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ShowRecalculatedRows(SpreadGrid* grid, const ModulePanelColumns& columns,
                          const RecalcOutcome& out) {
    // The batch lasts until the function returns and so spans all the rows. The limits column is
    // left alone, unlike in ShowCommittedRow.
    const SpreadGrid::CellBatch batch(*grid);
    for (const RecalcRowTexts& t : out.rows) {
        grid->setCellText(t.row, columns.coefficient, t.coefficient);
        grid->setCellText(t.row, columns.stdUncertainty, t.stdUncertainty);
        grid->setCellText(t.row, columns.component, t.component);
    }
}

// The equation is tested first and one message is shown per call, so with both missing the user
// hears of the input name on the next try. Blanks count as missing.
bool AddParametersInputsGiven(RichTextBox* equation, QLineEdit* input, bool focusInput) {
    if (equation->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a Module Output Equation."), MsgButtons::OK,
               MsgIcon::Critical, QStringLiteral("Missing Equation"));
        equation->setFocus();
        return false;
    }
    if (input->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a name for the Module Input variable."), MsgButtons::OK,
               MsgIcon::Critical, QStringLiteral("Missing Input Variable"));
        if (focusInput)
            input->setFocus();
        return false;
    }
    return true;
}

SystemDefinitionParts systemDefinitionPartsOf(const StateGroups& groups) {
    Session& s = groups.session;
    // Apart from the struct itself nothing is copied: its members refer into the groups' analysis,
    // session and settings, which must outlive it. An edit through it is an edit of the session.
    return {.system = groups.analysis.system,
            .currentModule = s.CurrentModule,
            .analysisChanged = s.AnalysisChanged,
            .userEdited = s.UserEdited,
            .moduleFileNames = s.ModuleFileName,
            .moduleFileFolders = s.ModuleFileFolder,
            .moduleFilePaths = s.ModuleFilePath,
            .session = s,
            .settings = groups.settings};
}

// The panel is built on *equations_, so equations_ must stay declared before panel_; members are
// built in declaration order and destroyed in reverse. `services` is kept as a reference and must
// outlive the view.
SystemModelView::SystemModelView(const MainScreenInfo& info, const MainScreenGroups& groups,
                                 const WorksheetServices& services, QWidget* parent)
    : MainScreenPage(info, parent),
      GroupMembers(groups),
      services_(services),
      equations_(std::make_unique<ModuleEquations>(session_, analysis_)),
      panel_(std::make_unique<ModulePanel>(*equations_)) {}

// Defined here because the header only declares ModuleEquations and ModulePanel, and unique_ptr
// needs the complete types to delete them.
SystemModelView::~SystemModelView() = default;

// The grid pointer is null until a view sets it; until then the count is 0.
int SystemModelView::parameterGridRows() const {
    return ss_data ? ss_data->DataRowCnt() : 0;
}
