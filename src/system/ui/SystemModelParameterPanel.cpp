/*
 * Shows the current module's parameters in a grid and carries each edited cell into the analysis.
 * An edit, a Delete key or enterCell all end in ss_data_LeaveCell, which checks the entry, stores
 * it, writes the row back from the stored values and tells the window by signals. The flag
 * `quiet_`, shared with the window, keeps the panel's own cell writes from being taken as entries.
 * Grid rows and columns count from 1 here, while Qt's indexes, items and header sections count
 * from 0.
 */
#include "system/ui/SystemModelParameterPanel.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemModelLayout.h"

namespace {

const QColor kOddRow(245, 245, 255);
const QColor kEvenRow(230, 240, 255);

// Parameter grid columns of this view; the diagram view has no description.
enum Column {
    kDescription = 1,
    kName,
    kStdUncertainty,
    kConfidence,
    kLimits,
    kCoefficient,
    kComponent
};

// Keeps a module number within 0 to 13 before it is used as an index. Unlike currentModule(), it
// lets 0 through.
int slot(int m) {
    return std::clamp(m, 0, 13);
}

}  // namespace

// `inputVariable` is called each time a name is checked, so the comparison uses the input's name
// of that moment and not the one at construction.
SystemModelParameterPanel::SystemModelParameterPanel(Analysis& analysis, Session& session,
                                                     const ModuleEquations& equations, bool& quiet,
                                                     std::function<QString()> inputVariable,
                                                     int spacing, QWidget* parent)
    : QWidget(parent),
      analysis_(analysis),
      session_(session),
      equations_(equations),
      quiet_(quiet),
      inputVariable_(std::move(inputVariable)) {
    setObjectName(QStringLiteral("ParameterPanel"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    auto* dataHeader = new QHBoxLayout;
    auto* header = new QLabel(QStringLiteral("  Module Parameters"), this);
    header->setObjectName(QStringLiteral("pnl_DataHeader"));
    auto* add = new QPushButton(QStringLiteral("Add Parameters from Output Equation"), this);
    add->setObjectName(QStringLiteral("pnl_AddParameters"));
    pnl_AddParameters = add;
    // A panel that acts as a button: it lights up under the pointer.
    add->setAttribute(Qt::WA_Hover);
    // WA_Hover makes Qt send the hover events that eventFilter turns into the lit and unlit look.
    add->installEventFilter(this);
    LightUpPanelButton(add, false);
    connect(add, &QPushButton::clicked, this, &SystemModelParameterPanel::addParametersClicked);
    dataHeader->addWidget(header);
    dataHeader->addStretch(1);
    dataHeader->addWidget(add);
    rows->addLayout(dataHeader);
    ss_data = new SpreadGrid(this);
    ss_data->setObjectName(QStringLiteral("ss_data"));
    // A column of values is typed one below the other, as in the other grids.
    ss_data->setEnterMovesDown(true);
    rows->addWidget(ss_data, 3);
    setUpGrid();
    // The signal covers the whole application and either widget may be null. Comparing both ends
    // reports only a move into or out of the grid; a move between the grid and its own cell editor
    // is not reported.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* w) {
            return w && (w == ss_data || ss_data->isAncestorOf(w));
        };
        if (inGrid(now) && !inGrid(old))
            ss_data_GotFocus();
        else if (inGrid(old) && !inGrid(now))
            ss_data_LostFocus();
    });
}

// The child widgets are deleted by the base class destructor, when this class's members are
// already gone. A focus change at that point would otherwise still run the lambda connected in the
// constructor.
SystemModelParameterPanel::~SystemModelParameterPanel() {
    // The controls' focus leaving while they are destroyed is nothing to tell.
    disconnect(qApp, nullptr, this, nullptr);
}

void SystemModelParameterPanel::ss_data_GotFocus() {
    emit gridFocusChanged(true);
}

void SystemModelParameterPanel::ss_data_LostFocus() {
    emit gridFocusChanged(false);
}

int SystemModelParameterPanel::currentModule() const {
    return std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
}

void SystemModelParameterPanel::setUpGrid() {
    ss_data->setMaxCols(7);
    ss_data->setMaxRows(kLastParameterRow);
    ss_data->setColAlignment(kName, Qt::AlignCenter);
    for (int c = kStdUncertainty; c <= kComponent; ++c)
        ss_data->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    ss_data->SetOddEvenRowColor(kOddRow, Qt::black, kEvenRow, Qt::black);
    ss_data->setColHeaderText(kDescription, QStringLiteral("Description"));
    ss_data->setColHeaderText(kName, QStringLiteral("Parameter\nName"));
    ss_data->setColHeaderText(kStdUncertainty, QStringLiteral("Standard\nUncertainty"));
    ss_data->setColHeaderText(kConfidence, QStringLiteral("%\nConfidence"));
    ss_data->setColHeaderText(kLimits, QStringLiteral("\u00b1 Error Limits"));
    ss_data->setColHeaderText(kCoefficient, QStringLiteral("Coefficient"));
    ss_data->setColHeaderText(kComponent,
                              ComponentColumnHeader(analysis_.system[1].ModuleOutputUnits));
    ss_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(ss_data, &SpreadGrid::cellEdited, this, &SystemModelParameterPanel::ss_data_LeaveCell);
    connect(ss_data, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int oldRow, int oldColumn) {
                // Remembers the text of the cell just entered, so that a rejected name can be put
                // back. It is done before the test of `quiet_`, so the text is also right after
                // the panel moves the cell itself.
                if (row >= 0 && column >= 0)
                    editStartText_ = ss_data->cellText(row + 1, column + 1);
                if (quiet_ || row < 0)
                    return;
                // A new cell: the arrows leave an edit again until a key or a
                // click in it.
                ss_data->setArrowsExitEditMode(true);
                session_.CurrentModuleRow = qint16(row + 1);
                const PanelStatus st =
                    ParameterStatus(analysis_, slot(session_.CurrentModule), row + 1, true);
                emit statusChanged(st.first, st.second);
                // The data cell left is where a worksheet's report-back returns.
                if (oldRow >= 0 && oldColumn >= 0) {
                    returnRow_ = row + 1;
                    returnCol_ = oldColumn + 1;
                }
            });
    connect(ss_data, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (quiet_)
            return;
        // A click means the user is editing inside the text, so the arrows stay in it. This undoes
        // the setting the cell change made if the same click moved to a new cell.
        ss_data->setArrowsExitEditMode(false);
        const PanelStatus st =
            ParameterStatus(analysis_, slot(session_.CurrentModule), row + 1, false);
        emit statusChanged(st.first, st.second);
        session_.CurrentModuleRow = qint16(row + 1);
    });
    // A double click edits inside the cell: the arrows move the caret.
    connect(ss_data, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { ss_data->setArrowsExitEditMode(false); });
    ss_data->setArrowsExitEditMode(true);
    // Column 0, headed "Edit": each row's button to its worksheets.
    auto* corner = new QLabel(QStringLiteral("Edit"), ss_data);
    corner->setObjectName(QStringLiteral("ss_data_Corner"));
    corner->setAlignment(Qt::AlignCenter);
    // The label lies over the grid's corner and must let the mouse through to what is below it.
    corner->setAttribute(Qt::WA_TransparentForMouseEvents);
    ss_data->installEventFilter(this);
    const QIcon button = style()->standardIcon(QStyle::SP_ArrowRight);
    for (int r = 1; r <= kLastParameterRow; ++r)
        ss_data->setVerticalHeaderItem(r - 1, new QTableWidgetItem(button, QString()));
    ss_data->verticalHeader()->setMinimumWidth(
        QFontMetrics(ss_data->font()).horizontalAdvance(QStringLiteral(" Edit ")) + 4);
    // A click on a row's header arrives as column 0, which ss_data_CellClicked takes for the Edit
    // button; section 0 is row 1.
    connect(ss_data->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { ss_data_CellClicked(section + 1, 0); });
}

void SystemModelParameterPanel::applyFonts() {
    // Rows of one line: the grid shows eight of them whole.
    ss_data->verticalHeader()->setMinimumSectionSize(1);
    ss_data->verticalHeader()->setDefaultSectionSize(
        CompactRowHeight(QFontMetrics(ss_data->font()).height(), ss_data->iconSize().height()));
}

void SystemModelParameterPanel::sizeColumns() {
    // The lower limit of 1 keeps the conversion back to pixels below from dividing by zero.
    const int tx = std::max(1, session_.TwipsPerPixelX);
    // Room left of the scroll bar, by the sample texts.
    const QFontMetrics fm(ss_data->font());
    std::array<int, 8> samples{};
    for (int c = 1; c <= 7; ++c)
        samples[std::size_t(c)] =
            fm.horizontalAdvance(QString::fromUtf8(kParameterColumnSamples[std::size_t(c)])) * tx;
    const int header = ss_data->verticalHeader()->width();
    const int scroll = ss_data->verticalScrollBar()->sizeHint().width();
    // What is left for the columns, in twips: a grid 800 pixels wide with a frame of 1, a header
    // of 40 and a scroll bar of 16 leaves 730 pixels, or 10950 twips at 15 per pixel.
    const int room = (ss_data->width() - 2 * ss_data->frameWidth() - header - scroll - 12) * tx;
    const auto widths = ParameterColumnWidths(samples, room, tx);
    for (int c = 1; c <= 7; ++c)
        ss_data->setColWidth(c, widths[std::size_t(c)] / tx);
    // The corner label is in no layout, so it is fitted to the headers here each time the columns
    // are sized.
    if (auto* corner = ss_data->findChild<QLabel*>(QStringLiteral("ss_data_Corner")))
        corner->setGeometry(ss_data->frameWidth(), ss_data->frameWidth(),
                            ss_data->verticalHeader()->width(),
                            ss_data->horizontalHeader()->height());
}

// Watches both the grid and the Add Parameters button. Only the Delete key is consumed; other
// events are acted on and then passed along, so typing and resizing still reach the widgets.
bool SystemModelParameterPanel::eventFilter(QObject* watched, QEvent* event) {
    // Any key in the grid: an edit it starts keeps the arrows in its text.
    if (watched == ss_data && event->type() == QEvent::KeyPress)
        ss_data->setArrowsExitEditMode(false);
    // Delete outside edit mode clears the selected cells as typed blanks, so
    // the tables follow and the row is marked by the column cleared.
    if (watched == ss_data && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // While a cell is edited its editor takes the keys.
        // The selected block when the active cell is in it, else the active cell.
        QModelIndexList cells = ss_data->selectionModel()->selectedIndexes();
        const QModelIndex active = ss_data->currentIndex();
        // An active cell outside the selection wins over it: with rows 2 to 4 selected and row 7
        // active, only the cell in row 7 is cleared.
        if (active.isValid() && !cells.contains(active))
            cells = {active};
        for (const QModelIndex& i : cells) {
            const int row = i.row() + 1, column = i.column() + 1;
            // Empty cells are skipped, so they cause no checks, messages or signals.
            if (ss_data->cellText(row, column).isEmpty())
                continue;
            // The blank has to be in the cell before ss_data_LeaveCell runs, because that reads
            // the entry from the grid.
            ss_data->setCellText(row, column, QString());
            ss_data_LeaveCell(row, column);
        }
        return true;
    }
    if (watched == pnl_AddParameters &&
        (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
        LightUpPanelButton(pnl_AddParameters, event->type() == QEvent::HoverEnter);
    // The grid gets its room from the layout after the window's resize.
    if (watched == ss_data && event->type() == QEvent::Resize)
        sizeColumns();
    return QWidget::eventFilter(watched, event);
}

void SystemModelParameterPanel::showParameterRows() {
    const std::vector<ModuleParameterRowView> rows = ParameterGridView(analysis_, currentModule());
    // The batch object lives until the end of the function and so spans the writing of all the
    // cells.
    const SpreadGrid::CellBatch batch(*ss_data);
    for (int r = 1; r <= kLastParameterRow; ++r) {
        const auto texts = ParameterRowTexts(rows[std::size_t(r - 1)], kGridViewColumns);
        for (int c = 1; c <= kGridViewColumns.count; ++c)
            ss_data->setCellText(r, c, texts[std::size_t(c)]);
    }
}

// Starts at the uncertainty column and leaves the description and name alone, so a rejected name
// that is still to be corrected is not overwritten by the stored one.
void SystemModelParameterPanel::writeRowCells(int r) {
    const std::vector<ModuleParameterRowView> rows = ParameterGridView(analysis_, currentModule());
    const auto texts = ParameterRowTexts(rows[std::size_t(r - 1)], kGridViewColumns);
    for (int c = kStdUncertainty; c <= kComponent; ++c)
        ss_data->setCellText(r, c, texts[std::size_t(c)]);
}

void SystemModelParameterPanel::showComponentHeader(const QString& outputUnits) {
    ss_data->setColHeaderText(kComponent, ComponentColumnHeader(outputUnits));
}

// Collects the descriptions and names of all rows, not only the edited one, and hands them over in
// row order. The leading `::` on the last call is needed: without it the name would resolve to
// this member, not the free function.
void SystemModelParameterPanel::StoreParameterNames() {
    const int m = currentModule();
    QStringList descriptions;
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        descriptions.append(ss_data->cellText(r, kDescription));
        // The name falls back to the stored one when the equations refuse it. If row 3 is stored
        // as V and its cell holds a refused text, V is passed on while the cell keeps what was
        // typed. An empty name is not checked and clears the stored one.
        const QString name = ss_data->cellText(r, kName).trimmed();
        // A name the equations could not see stays in its cell to correct.
        names.append(name.isEmpty() || equations_.nameRefusal(name).isEmpty()
                         ? name
                         : analysis_.system[m].row(r).ModuleParameterName);
    }
    ::StoreParameterNames(analysis_, m, descriptions, names);
}

// Compares with the stored equation, not with text still being edited, so the equation must be
// stored before this is called. The caller gets the mark of the input variable back to show it in
// its own box.
bool SystemModelParameterPanel::markNamesNotInEquation(const QString& inputVariable) {
    const std::size_t s = std::size_t(slot(session_.CurrentModule));
    const QString equation = StoredEquationText(analysis_.system[s].ModuleEquationRtf);
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(ss_data->cellText(r, kName));
    // The input's name goes last, after one entry for each row, so marks[r - 1] belongs to row r
    // and the last mark to the input.
    names.append(inputVariable);
    const QList<bool> marks = NamesNotInEquation(session_, equation, names);
    const QColor absent(180, 0, 0);
    for (int r = 1; r <= kLastParameterRow; ++r) {
        QTableWidgetItem* item = ss_data->item(r - 1, kName - 1);
        if (!item)
            continue;
        // Weight and colour are set for unmarked names too, which takes the mark off a name that
        // the equation has come to use.
        QFont f = item->font();
        f.setBold(marks[r - 1]);
        item->setFont(f);
        ss_data->setCellForeColor(r, kName, marks[r - 1] ? absent : QColor(Qt::black));
    }
    return marks.last();
}

// Gives the first and last row for commands that work on several parameters. A block from row 3 to
// 6 gives 3 and 6; a block of one row, or none, gives the active row twice. Both ends are kept
// within the grid's rows.
std::pair<int, int> SystemModelParameterPanel::selectedParameterRows() const {
    if (ss_data->IsBlockSelected() && ss_data->SelBlockRow2() > ss_data->SelBlockRow())
        return {std::max(1, ss_data->SelBlockRow()),
                std::min(kLastParameterRow, ss_data->SelBlockRow2())};
    const int r = std::clamp(ss_data->ActiveRow(), 1, kLastParameterRow);
    return {r, r};
}

// Enters a cell on behalf of other code. The new text must already be in the cell, and `before` is
// what a rejected name is set back to.
void SystemModelParameterPanel::enterCell(int row, int column, const QString& before) {
    editStartText_ = before;
    ss_data_LeaveCell(row, column);
}

void SystemModelParameterPanel::setReturnCell(int row, int column) {
    returnRow_ = row;
    returnCol_ = column;
}

void SystemModelParameterPanel::setReturnColumn(int column) {
    returnCol_ = column;
}

// Works once for each stored cell. The position is cleared after the move, because moving the
// active cell runs the handler that records a return position, and clearing first would leave that
// new one behind.
void SystemModelParameterPanel::returnToCell() {
    if (returnRow_ > 0 && returnCol_ > 0)
        ss_data->SetActiveCell(returnCol_, returnRow_);
    returnRow_ = 0;
    returnCol_ = 0;
}

void SystemModelParameterPanel::ss_data_CellClicked(int row, int column) {
    if (row < 1 || row > kLastParameterRow)
        return;
    session_.CurrentModuleRow = qint16(row);
    if (column != 0)
        return;
    // The row's "Edit" button: the worksheets of the row.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("Worksheets"));
    static const char* const kItems[] = {
        "Error Source Uncertainty Worksheet", "Digital Sampling Error Worksheet",
        "Computation Error Worksheet", "Empirical Function Worksheet",
        "Regression Analysis Worksheet"};
    // Stays -1 when the menu is closed without a choice. The handlers may write to this local
    // because exec() does not return until the menu has closed.
    int chosen = -1;
    for (int i = 0; i < 5; ++i) {
        QAction* a = menu.addAction(QString::fromLatin1(kItems[i]));
        a->setObjectName(QStringLiteral("mnu_WorksheetsOptions(%1)").arg(i));
        // The regression worksheet has no command.
        a->setEnabled(i != 4);
        connect(a, &QAction::triggered, &menu, [&chosen, i] { chosen = i; });
    }
    menu.exec(QCursor::pos());
    // Once the menu is gone: while it is open it holds the focus, and the
    // worksheet goes to the row the grid has the focus on.
    if (chosen < 0)
        return;
    // The row's name cell is made active and focused before the signal, so that its receiver finds
    // the grid on the row whose button was pressed. SetActiveCell takes the column first.
    ss_data->SetActiveCell(kGridViewColumns.name, row);
    ss_data->setFocus();
    emit worksheetChosen(chosen);
}

// The name cell's commit: refused names go back or stay to correct.
bool SystemModelParameterPanel::CheckDuplicateVariableName(int row) {
    // Returns whether the entry can go on to be stored. All names are collected because the check
    // compares the row with the others; entry row - 1 is the one being checked.
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(ss_data->cellText(r, kName));
    const QString name = names[row - 1].trimmed();
    if (const auto refusal = ParameterNameRefusal(equations_, names, row)) {
        ShowRefusals({*refusal});
        // The title tells the kinds of refusal apart: a duplicate is replaced by the text before
        // the edit, while any other refused name stays in its cell.
        if (refusal->title == kDuplicateVariableTitle)
            ss_data->setCellText(row, kName, editStartText_);
        return false;
    }
    if (NameIsInputVariable(name, inputVariable_()) &&
        MsgBox(InputVariableQuestion(row), MsgButtons::YesNo, MsgIcon::Question,
               kDuplicateVariableTitle) == MsgAnswer::No) {
        // After a No the old name is back in the cell, and true lets the caller store it like any
        // accepted entry.
        ss_data->setCellText(row, kName, editStartText_);
        return true;
    }
    // Writes the name back without the blanks around it, so the cell shows the form that was
    // checked.
    ss_data->setCellText(row, kName, name);
    return true;
}

// The single path by which a cell's content reaches the analysis. Names and descriptions are
// stored through StoreParameterNames, the numeric columns through EnterPanelCell. Rows outside the
// grid and calls made while `quiet_` is set are ignored.
void SystemModelParameterPanel::ss_data_LeaveCell(int row, int column) {
    if (quiet_ || row < 1 || row > kLastParameterRow)
        return;
    const int m = currentModule();
    session_.CurrentModuleRow = qint16(row);
    const PanelColumnKind kind = PanelColumnKindOf(kGridViewColumns, column);
    // Notes written and a report printed before this change ask to be
    // looked at again.
    if (kind != PanelColumnKind::None) {
        // Sent before the entry is checked, so a refused entry also counts as an edit and resets
        // the printed mark.
        emit parametersEdited();
        if (session_.ReportPrinted.size() > 4)
            session_.ReportPrinted[4] = 0;
    }
    if (kind == PanelColumnKind::Description || kind == PanelColumnKind::Name) {
        // The name check may write the cell and open a message box, and neither may be taken for
        // another entry. The flag is cleared before the early return, or later entries would be
        // ignored.
        quiet_ = true;
        const bool taken = kind == PanelColumnKind::Description || CheckDuplicateVariableName(row);
        quiet_ = false;
        if (!taken)
            return;
        StoreParameterNames();
        quiet_ = true;
        writeRowCells(row);
        quiet_ = false;
        // The accepted text becomes the one to go back to, since the active cell may stay the same
        // and then no cell change would refresh it.
        editStartText_ = ss_data->cellText(row, column);
        session_.AnalysisChanged = true;
        // The second argument is true only for a name, so a receiver can tell it from a change of
        // description or value.
        emit rowEntered(row, kind == PanelColumnKind::Name);
        return;
    }
    if (kind == PanelColumnKind::None)
        return;
    const QString typed = ss_data->cellText(row, column);
    // The row as it was shown before this entry.
    ParameterRowCells cells = StoredParameterRowCells(analysis_, m, row);
    // A blank in a row without a name is no entry: the row is shown again as stored, with no
    // refusal and no rowEntered signal.
    if (analysis_.system[m].row(row).ModuleParameterName.trimmed().isEmpty() &&
        typed.trimmed().isEmpty()) {
        writeRowCells(row);
        return;
    }
    const Refusals refusals =
        EnterPanelCell(analysis_, session_, m, row, kGridViewColumns, column, typed, cells);
    ShowRefusals(refusals);
    quiet_ = true;
    if (refusals.empty()) {
        session_.AnalysisChanged = true;
        // All five cells are written whichever one was typed, from the `cells` that went through
        // EnterPanelCell.
        ss_data->setCellText(row, kStdUncertainty, cells.stdUncertainty);
        ss_data->setCellText(row, kConfidence, cells.confidence);
        ss_data->setCellText(row, kLimits, cells.limits);
        ss_data->setCellText(row, kCoefficient, cells.coefficient);
        ss_data->setCellText(row, kComponent, cells.component);
        // The uncertainty as stored, with the row's units.
        if (analysis_.system[m].row(row).ModuleParameterStdUncertainty > 0.0)
            ss_data->setCellText(row, kStdUncertainty,
                                 StoredParameterRowCells(analysis_, m, row).stdUncertainty);
    } else {
        writeRowCells(row);  // a refused entry leaves the row as it was
    }
    quiet_ = false;
    // Sent after a refusal as well, when the row shows its stored values again.
    emit rowEntered(row, false);
}
