/*
 * Runs the main screen's uncertainty grid: it builds the cells, row buttons and check boxes, fills
 * and colours them from the analysis, and turns clicks, keys and typed values into calls on the
 * edit and worksheet procedures. Those procedures receive this object along with the state groups,
 * so they can refresh parts of the grid through it; what lies outside the grid is told by signals.
 * Rows and columns count from 1 here but from 0 in Qt's table calls. Typing works only once
 * startEditing has followed the constructor. The flags updating_ and leavingCell_ keep changes
 * made by code from being taken for the analyst's.
 */
#include "screens/main/ErrorSourceTable.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtGlobal>
#include <stdexcept>

#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/MainTableCommand.h"
#include "core/ParameterBias.h"
#include "core/UncertaintyTypes.h"
#include "document/MainTableComputations.h"
#include "document/TotalRowCells.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/WorksheetList.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "screens/ScreenFunctions.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreenCommands.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/main/UserLabelForm.h"
#include "ui/ComputationFlags.h"
#include "ui/ExitProgram.h"
#include "ui/FocusFrame.h"
#include "ui/FrontWindows.h"
#include "ui/MainRowOpeners.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/reliability/ReliabilityModelOpening.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"

namespace {

// Colours as the grid's design gives them (Windows numbers are &HBBGGRR).
QColor fromBgr(int bgr) {
    // Red is the lowest byte and blue the highest, the reverse of Qt's usual hex notation:
    // 0x800000 gives (0, 0, 128), a navy, while 0x80 gives (128, 0, 0), a maroon.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
const QColor kBlack = fromBgr(0);
const QColor kGrey = fromBgr(0xA0A0A0);
const QColor kNavy = fromBgr(0x800000);
const QColor kSilver = fromBgr(0xC0C0C0);
const QColor kMaroon = fromBgr(0x80);
const QColor kButtonFace = fromBgr(0xD2D2D2);
const QColor kTypeBack = fromBgr(0xFFF0E6);
const QColor kIncludeBack = fromBgr(0xE1E1E1);
const QColor kTotalCaptionBack = fromBgr(0x808080);
const QColor kWhite = fromBgr(0xFFFFFF);
// Written in Qt's red, green, blue order, so it does not pass through fromBgr.
const QColor kNotComputed(176, 0, 0);

// Rows 1 to 6 alternate navy and black and the remaining rows are maroon.
// applyConfigurationColours repeats the navy of row 3 and the black of row 4 when it takes their
// grey away, so the two must agree.
QColor designCaptionColour(int row) {
    if (row == 1 || row == 3 || row == 5)
        return kNavy;
    if (row == 2 || row == 4 || row == 6)
        return kBlack;
    return kMaroon;
}

// Starts from the button's present palette, so the roles not set here keep their colours.
void setButtonTextColour(QPushButton* b, const QColor& c) {
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Button, kButtonFace);
    b->setPalette(pal);
}

// A cell's text colour; a value that could not be computed keeps its mark.
void setCellFore(SpreadGrid* SS, int row, int col, const QColor& colour) {
    // Cells without an item are passed over. The test below looks at the text now in the cell, so
    // write a new text first and its colour afterwards; the other way round, a cell still marked
    // as failed would refuse the colour.
    if (QTableWidgetItem* it = SS->item(row - 1, col - 1)) {
        if (it->text() != kNotComputedText)
            it->setForeground(colour);
    }
}

// Callers use this to hide a text by painting it in its own background; the text itself stays in
// the cell and can still be read by code.
QColor cellBack(const SpreadGrid* SS, int row, int col) {
    const QTableWidgetItem* it = SS->item(row - 1, col - 1);
    return it ? it->background().color() : kWhite;
}

}  // namespace

// Builds a grid that can be seen but not yet edited: no edit, click or cell-change signal is
// connected before startEditing. This object is a child of owner, while the grid is a child of
// holder.
ErrorSourceTable::ErrorSourceTable(const StateGroups& groups, const WorksheetServices& services,
                                   QWidget* holder, QWidget* owner, ErrorSourceTableScreen screen)
    : QObject(owner),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      services_(services),
      owner_(owner),
      screen_(std::move(screen)) {
    SS = new SpreadGrid(holder);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxRows(MainGrid::Rows);
    SS->setMaxCols(MainGrid::Cols);
    SS->verticalHeader()->hide();
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The values are typed in a later step of the screen's construction.
    SS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SS->installEventFilter(this);
    const auto headings = mainGridDesignHeadings(analysis_);
    for (int c = 1; c <= MainGrid::Cols; ++c)
        SS->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(headings[c]));

    for (int r = 1; r <= MainGrid::Rows; ++r) {
        for (int c = 1; c <= MainGrid::Cols; ++c) {
            // Giving each cell its item now matters because the later setters skip a cell that has
            // none. The flags leave out editing, which startEditing adds for columns 3 to 5.
            auto* it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 2 || c == 6)
                it->setTextAlignment(Qt::AlignCenter);
            else if (c >= 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setBackground(c == 2 ? kTypeBack : c == 7 ? kIncludeBack : kWhite);
            if (r == MainGrid::TotalRow && c >= 3 && c <= 5)
                it->setForeground(kMaroon);
            SS->setItem(r - 1, c - 1, it);
        }
    }
    for (int r = 1; r <= 12; ++r) {
        auto* b = new QPushButton(designButtonCaption(r), SS);
        b->setObjectName(QStringLiteral("SS_Button(%1)").arg(r));
        b->setCursor(Qt::PointingHandCursor);
        // A press leaves the focus in the cell being typed, which commits
        // (or refuses) the entry before the button acts.
        b->setFocusPolicy(Qt::NoFocus);
        setButtonTextColour(b, designCaptionColour(r));
        // The row is captured by value, so each button reports its own row, counted from 1,
        // together with column 1.
        connect(b, &QPushButton::clicked, this, [this, r] { SS_ButtonClicked(1, r); });
        SS->setCellWidget(r - 1, 0, b);

        // The box sits in a plain widget with a layout because a cell widget fills its cell; the
        // layout is what centres the box. includeBox therefore has to look inside this holder.
        auto* holder = new QWidget(SS);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox(holder);
        box->setObjectName(QStringLiteral("SS_Include(%1)").arg(r));
        // Taking rows in and out by hand comes with the cell edits.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        h->addWidget(box, 0, Qt::AlignCenter);
        SS->setCellWidget(r - 1, 6, holder);
    }
    QTableWidgetItem* total = SS->item(MainGrid::TotalRow - 1, 0);
    total->setTextAlignment(Qt::AlignCenter);
    total->setForeground(kWhite);
    total->setBackground(kTotalCaptionBack);
    total->setText(QStringLiteral("Combined Uncertainty"));
    // Exit takes the place a check box has in the rows above and reports the same column, 7.
    // SS_ButtonClicked tells the two apart by the row.
    auto* exit = new QPushButton(QStringLiteral("Exit"), SS);
    exit->setObjectName(QStringLiteral("SS_Exit"));
    exit->setCursor(Qt::PointingHandCursor);
    exit->setFocusPolicy(Qt::NoFocus);
    exit->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #800000; }"));
    connect(exit, &QPushButton::clicked, this, [this] { SS_ButtonClicked(7, MainGrid::TotalRow); });
    SS->setCellWidget(MainGrid::TotalRow - 1, 6, exit);
    // The source buttons cover their cells and take no focus themselves.
    frameCurrentCellWidget(SS, 0);
    QPushButton* user = rowButton(12);
    user->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(user, &QWidget::customContextMenuRequested, this, [this] { SS_RightClick(1, 12); });
}

// Gives null where the first column holds no button, as in the total row. Callers here pass rows 1
// to 12 and use the result unchecked.
QPushButton* ErrorSourceTable::rowButton(int row) const {
    return qobject_cast<QPushButton*>(SS->cellWidget(row - 1, 0));
}

// For the total row the cell widget is the Exit button, which contains no check box, so the result
// is null there.
QCheckBox* ErrorSourceTable::includeBox(int row) const {
    QWidget* holder = SS->cellWidget(row - 1, 6);
    return holder ? holder->findChild<QCheckBox*>() : nullptr;
}

QPushButton* ErrorSourceTable::exitButton() const {
    return qobject_cast<QPushButton*>(SS->cellWidget(MainGrid::TotalRow - 1, 6));
}

// Watches the grid from construction on and the row buttons once startEditing has run. Resizing,
// blocking and loss of focus are only observed and still reach the grid; handled keys and double
// clicks on row buttons stop here.
bool ErrorSourceTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::Resize)
        layOut();
    // A modal window over the screen runs its own event loop: a grid held
    // still for a worksheet would stay unpainted under it, buttons and all.
    if (watched == SS && event->type() == QEvent::WindowBlocked)
        setPainting(true);
    if (watched == SS && event->type() == QEvent::KeyPress &&
        gridKeyPressed(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == SS && event->type() == QEvent::FocusOut) {
        // Focus that goes to the cell's own editor is no leaving.
        QWidget* to = QApplication::focusWidget();
        // With no focus widget at all the grid counts as left too, so the typed cell is committed
        // in that case as well.
        if (!to || !SS->isAncestorOf(to))
            commitTypedCell();
    }
    // A row button covers its cell, so the table does not report a double click there and it is
    // passed on from here. Returning true also keeps the button from taking the second click as
    // another press.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int r = 1; r <= 12; ++r) {
            if (watched == rowButton(r)) {
                SS_DblClick(1, r);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Columns 2, 4, 6 and 7 as wide as their captions with two blanks either
// side; 1, 3 and 5 share the rest; the rows share the height.
void ErrorSourceTable::layOut() {
    const QFontMetrics fm(SS->font());
    const auto width = [&](const char* caption) {
        return fm.horizontalAdvance(QString::fromLatin1(caption));
    };
    // The frame takes its width from both sides, so only what lies between is shared out among the
    // columns.
    const int gridWidth = SS->width() - 2 * SS->frameWidth();
    const MainGridColumns c =
        mainGridColumnWidths(gridWidth, width("  Type  "), width("  Confidence  "),
                             width("  Degrees of  "), width("  in Total  "), 1);
    for (int col = 1; col <= MainGrid::Cols; ++col)
        SS->setColumnWidth(col - 1, std::max(10, c.width[col]));
    const int headerHeight = 3 * fm.height();
    SS->horizontalHeader()->setFixedHeight(headerHeight);
    const int h = mainGridRowHeight(SS->height() - 2 * SS->frameWidth(), headerHeight, 1);
    // The floor keeps a line of text readable in a low grid. With a font height of 16, the heading
    // takes 48 pixels and no row gets less than 20, whatever the share of the height comes to.
    for (int r = 0; r < MainGrid::Rows; ++r)
        SS->setRowHeight(r, std::max(fm.height() + 4, h));
    // Listeners get the widths as computed, before the minimum of 10 pixels that is applied to the
    // grid's own columns.
    emit columnsLaidOut(c);
}

// Writes the text and, when it is the failure mark, the explaining tooltip and the failure colour.
// Any other text clears the tooltip but leaves the colour alone, so a cell that has a value again
// needs a setCellFore call after this one.
void ErrorSourceTable::setCellText(int row, int col, const QString& text) {
    if (QTableWidgetItem* it = SS->item(row - 1, col - 1)) {
        it->setText(text);
        const bool failed = text == kNotComputedText;
        it->setToolTip(failed ? QStringLiteral("This value could not be computed from the data.")
                              : QString());
        if (failed)
            it->setForeground(kNotComputed);
    }
}

// The configuration decides which of rows 3 and 4 is greyed: "MTE" greys row 3, "SU" greys row 4,
// and any other value greys neither. Both rows are painted on each call, so the grey of an earlier
// configuration goes away.
void ErrorSourceTable::applyConfigurationColours() {
    const QString& config = analysis_.mainTable.MeasurementConfiguration;
    const bool mte = config == QLatin1String("MTE");
    const bool su = config == QLatin1String("SU");
    setButtonTextColour(rowButton(3), mte ? kGrey : kNavy);
    setButtonTextColour(rowButton(4), su ? kGrey : kBlack);
    // With BlankZerosOption on, just the two captions change and the cells keep the colours they
    // have; painting them black here would bring out texts that shading may have hidden.
    if (!settings_.BlankZerosOption) {
        for (int c = 2; c <= 6; ++c) {
            setCellFore(SS, 3, c, mte ? kGrey : kBlack);
            setCellFore(SS, 4, c, su ? kGrey : kBlack);
        }
    }
}

// Both cells come from ShownTotal, so it has to be up to date before a call with true. A call with
// false does not read it and puts the failure mark in both.
void ErrorSourceTable::showTotalRowCells(bool computed) {
    setCellText(MainGrid::TotalRow, MainGrid::StdUncertaintyColumn,
                computed ? shownTotalUncertaintyText(ShownTotal) : kNotComputedText);
    setCellText(MainGrid::TotalRow, MainGrid::LimitsColumn,
                computed ? shownTotalLimitsText(ShownTotal) : kNotComputedText);
    // Puts the maroon back after a failure, since setCellText leaves the failure colour behind.
    // With invalid correlations the cells keep whatever colour they have.
    if (computed && !ShownTotal.invalidCorrelations) {
        setCellFore(SS, MainGrid::TotalRow, 3, kMaroon);
        setCellFore(SS, MainGrid::TotalRow, 5, kMaroon);
    }
}

// One call works out both bias rows and the units, so the numbers and the column headings shown
// come from the same result. Entry 0 belongs to row 1 and entry 1 to row 2.
void ErrorSourceTable::RefreshBiasRows() {
    const BiasRowsDisplay d = RefreshBiasRowValues(analysis_, session_);
    for (int i : {1, 0}) {
        const int r = i + 1;
        setCellText(r, MainGrid::LimitsColumn, d.row[i].limits);
        setCellText(r, MainGrid::ConfidenceColumn, d.row[i].confidence);
        setCellText(r, MainGrid::StdUncertaintyColumn, d.row[i].stdUncertainty);
    }
    SS->horizontalHeaderItem(2)->setText(stdUncertaintyHeading(d.units));
    SS->horizontalHeaderItem(4)->setText(errorLimitsHeading(d.units));
    FillDegreesOfFreedomColumn();
}

void ErrorSourceTable::FillDegreesOfFreedomColumn() {
    for (int i = 0; i < MainGrid::Rows; ++i) {
        // The source index counts from 0 and the grid from 1, so index 0 fills row 1 and the last
        // index fills the total row.
        const DegreesOfFreedomCell cell = degreesOfFreedomCell(analysis_, i);
        setCellText(i + 1, MainGrid::DegreesOfFreedomColumn, cell.text);
    }
}

// Texts are written for the total row too, and before the colours, because setCellFore judges by
// the text. A type that is not to be seen keeps its text and is drawn in the cell's background; an
// unused row's type is grey.
void ErrorSourceTable::FillTypeColumn() {
    const TypeColumn t = typeColumn(analysis_, session_);
    for (int r = 1; r <= MainGrid::TotalRow; ++r) {
        setCellText(r, MainGrid::TypeColumn, t.text[r]);
        QColor fore = kBlack;
        if (!t.visible[r])
            fore = cellBack(SS, r, MainGrid::TypeColumn);
        else if (rowNotUsed(analysis_, r))
            fore = kGrey;
        setCellFore(SS, r, 2, fore);
    }
}

void ErrorSourceTable::ShadeErrorSourceRow(int row) {
    // One background serves the whole row because the constructor gives columns 3 to 6 the same
    // one. Cells carrying the failure mark keep their own colour in each of the three cases.
    const QColor back = cellBack(SS, row, MainGrid::StdUncertaintyColumn);
    QColor fore = kBlack;
    switch (rowValueShade(analysis_, settings_, row)) {
        case CellShade::Silver:
            fore = kSilver;
            break;
        case CellShade::Hidden:
            fore = back;
            break;
        case CellShade::Normal:
            break;
    }
    for (int c = 3; c <= 6; ++c)
        setCellFore(SS, row, c, fore);
}

void ErrorSourceTable::ShadeAllErrorSourceRows() {
    for (int r = 1; r <= 12; ++r)
        ShadeErrorSourceRow(r);
}

void ErrorSourceTable::RefreshIncludeInTotalColumn() {
    // setChecked emits toggled, which is connected to SS_ButtonClicked. The flag makes that
    // handler return at once, so a refresh does not count as the analyst taking rows in or out.
    updating_ = true;
    for (int r = 1; r <= 12; ++r) {
        includeBox(r)->setChecked(analysis_.mainTable.rows[r - 1].IncludeInTotal);
        // Paints the same cells as FillTypeColumn but by the box alone: the type of an excluded
        // row disappears into its background. Whichever of the two runs last decides what is seen.
        setCellFore(SS, r, 2,
                    analysis_.mainTable.rows[r - 1].IncludeInTotal
                        ? kBlack
                        : cellBack(SS, r, MainGrid::TypeColumn));
    }
    updating_ = false;
}

// A failed search raises the session's ErrorFlag and its value is still written; success does not
// lower the flag. The format comes from entry 12, the one that follows the twelve sources counted
// from 0.
void ErrorSourceTable::ShowTotalErrorLimits() {
    const SearchResult limits = totalErrorLimitsForConfidence(analysis_, session_);
    if (limits.failed)
        session_.ErrorFlag = true;
    setCellText(MainGrid::TotalRow, MainGrid::LimitsColumn,
                formatNumber(limits.value, analysis_.mainTable.rows[12].ErrorSourceLimitsFormat));
}

// Call this once, when construction is done. A second call would connect the signals again and
// each edit would be handled twice.
void ErrorSourceTable::startEditing() {
    SS->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    // The total row is included, so its standard uncertainty, confidence and limits can be typed
    // as well. Columns 1, 2, 6 and 7 stay without the editable flag.
    for (int r = 1; r <= MainGrid::TotalRow; ++r) {
        for (int c = 3; c <= 5; ++c) {
            QTableWidgetItem* it = SS->item(r - 1, c - 1);
            it->setFlags(it->flags() | Qt::ItemIsEditable);
        }
    }
    // Only an edit that the analyst ends reaches the edit procedures; texts
    // written by code do not. A refused entry keeps its cell.
    connect(SS, &SpreadGrid::cellEdited, this, [this](int row, int col) { SS_Change(col, row); });
    // Qt gives the new cell before the old one and the row before the column; SS_LeaveCell wants
    // the old cell first and the column before the row. Where there was no current cell, Qt's -1
    // becomes 0 and nothing is committed for it. Moves made by code while leavingCell_ is set are
    // passed over.
    connect(SS, &QTableWidget::currentCellChanged, this, [this](int nr, int nc, int r, int c) {
        if (!leavingCell_)
            SS_LeaveCell(c + 1, r + 1, nc + 1, nr + 1);
    });
    connect(SS, &QTableWidget::cellClicked, this, [this](int r, int c) { SS_Click(c + 1, r + 1); });
    connect(SS, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { SS_DblClick(c + 1, r + 1); });
    for (int r = 1; r <= 12; ++r) {
        QCheckBox* box = includeBox(r);
        box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // toggled also fires when code sets the box, so code that does so must hold updating_, as
        // RefreshIncludeInTotalColumn does.
        connect(box, &QCheckBox::toggled, this, [this, r] { SS_ButtonClicked(7, r); });
        rowButton(r)->installEventFilter(this);
    }
}

// The type of the result picks the overload, and with it the receiving procedure. The procedure
// gets the state groups and this table, through which it can show what it changed.
void ErrorSourceTable::CmdFormControl_Click(const RandomSourceResult& result) {
    receiveRandomSource(groups(), *this, result);
}

// The parameter has no name because its type alone matters here: it selects this overload.
void ErrorSourceTable::CmdFormControl_Click(const DisplayPrecisionResult&) {
    receiveDisplayPrecision(groups(), *this);
}

void ErrorSourceTable::CmdFormControl_Click(const NotesResult&) {
    receiveNotes(groups(), *this);
}

void ErrorSourceTable::CmdFormControl_Click(const ReportOptionsResult&) {
    receiveReportOptions(groups(), *this);
}

// Unlike the other results, this one is shown right here, on the button of row 12, and then
// announced with the label.
void ErrorSourceTable::CmdFormControl_Click(const UserLabelResult& result) {
    rowButton(12)->setText(result.label);
    emit userLabelChanged(result.label);
}

ResultReceiver<ReportOptionsResult> ErrorSourceTable::reportOptionsReceiver() {
    // A receiver may be called after this table has been destroyed. QPointer turns null at that
    // moment, so a late result is dropped instead of reaching a dead object; the receivers further
    // down rely on the same test.
    return [screen = QPointer<ErrorSourceTable>(this)](const ReportOptionsResult& r) {
        if (screen)
            screen->CmdFormControl_Click(r);
    };
}

void ErrorSourceTable::CmdFormControl_Click(const SourceRowResult& result) {
    receiveSourceRow(groups(), *this, result);
}

void ErrorSourceTable::CmdFormControl_Click(const ReliabilityModelResult& result) {
    receiveReliabilityModel(groups(), *this, result);
}

// A result and a close without one take separate ways back: the first goes through
// CmdFormControl_Click, the second straight to reliabilityModelCancelled.
void ErrorSourceTable::showReliabilityModelWorksheet(bool subject) {
    const QPointer<ErrorSourceTable> screen(this);
    ShowReliabilityModelWorksheet(
        groups(), services(), owner_, subject,
        [screen](const ReliabilityModelResult& r) {
            if (screen)
                screen->CmdFormControl_Click(r);
        },
        [screen] {
            if (screen)
                reliabilityModelCancelled(screen->groups(), *screen);
        });
}

void ErrorSourceTable::CmdFormControl_Click(const OperatorResult& result) {
    receiveOperatorBias(groups(), *this, result);
}

void ErrorSourceTable::CmdFormControl_Click(const UserDefinedResult& result) {
    receiveUserDefined(groups(), *this, result);
}

void ErrorSourceTable::CmdFormControl_Click(const ResolutionResult& result) {
    receiveResolution(groups(), *this, result);
}

void ErrorSourceTable::CmdFormControl_Click(const EnvironmentResult& result) {
    receiveEnvironment(groups(), *this, result);
}

void ErrorSourceTable::CmdFormControl_Click(const BiasResult& result) {
    receiveBias(groups(), *this, result);
}

// Common entry for the source buttons in column 1, the include boxes in column 7 and Exit in the
// total row. Presses are ignored while the screen loads and while code is setting the boxes.
void ErrorSourceTable::SS_ButtonClicked(int col, int row) {
    if (formLoading() || updating_ || (screen_.updating && screen_.updating()))
        return;
    // The grid's buttons take no focus, so a value still being typed is
    // taken first; a refused one keeps its cell and the press does nothing.
    if (!SS->endEdit()) {
        // The box has already changed when its signal arrives, so a refused press must set it back
        // from the analysis. updating_ stops that correction from coming in here as a new press.
        if (col == MainGrid::IncludeColumn && row >= 1 && row <= 12) {
            updating_ = true;
            includeBox(row)->setChecked(analysis_.mainTable.rows[row - 1].IncludeInTotal);
            updating_ = false;
        }
        return;
    }
    if (col == MainGrid::IncludeColumn) {
        if (row == MainGrid::TotalRow) {
            DetectAnalysisChanges(analysis_, session_, Snapshot);
            session_.ExitRequested = true;
            ExitProgram(groups());
        } else if (row >= 1 && row <= 12) {
            // The new state must be in the analysis before the call below, which is given the row
            // but not the state of the box.
            analysis_.mainTable.rows[row - 1].IncludeInTotal = includeBox(row)->isChecked();
            ApplyIncludeInTotal(groups(), *this, row);
        }
        // An exit that returns comes through here as well as a box press, which is why shading
        // tests the row again.
        setPainting(true);
        refreshStepMarks();
        session_.UserEdited = true;
        growthChanged();
        if (row >= 1 && row <= 12)
            ShadeErrorSourceRow(row);
        return;
    }
    if (col == MainGrid::SourceColumn) {
        NavigatorStepBack(session_, true);
        // Keeps the grid still while a worksheet opens. If a modal window blocks it meanwhile,
        // eventFilter turns painting on again, and the call after the dispatch does so in the
        // other cases.
        setPainting(false);
        dispatchWorksheet(groups(), *this, row);
        setPainting(true);
    }
}

// Takes a value whose typing has ended: marks it as entered, hands it to the edit procedure of its
// column and then either shows the consequences or puts the marks and the cell back. Columns
// outside 3 to 5 are ignored.
void ErrorSourceTable::SS_Change(int col, int row) {
    if (col < MainGrid::StdUncertaintyColumn || col > MainGrid::LimitsColumn || row < 1 ||
        row > MainGrid::TotalRow)
        return;
    const QString text = SS->cellText(row, col);
    // A refusal gives the cell back its own text, not that of the cell last
    // clicked: code may have made another cell current since (a worksheet's
    // report does).
    if (SS->announcingEdit())
        GridCellText = SS->textBeforeEdit();
    // The analyst typed this: the first key's marks, whatever opened the editor.
    const bool wasEdited = session_.UserEdited;
    // The marks are kept so that a refusal can restore them. The row test comes first because the
    // total row has no marks of this kind and must not be used as an index.
    const bool limitsEntered = row <= 12 && session_.RowErrorLimitsEntered[row - 1];
    const bool stdUncertaintyEntered = row <= 12 && session_.RowStdUncertaintyEntered[row - 1];
    session_.UserEdited = true;
    // The two marks exclude each other: limits typed in row 4 set RowErrorLimitsEntered[3] and
    // clear RowStdUncertaintyEntered[3]. A confidence entry leaves both as they are.
    if (row <= 12 && col != MainGrid::ConfidenceColumn) {
        session_.RowErrorLimitsEntered[row - 1] = col == MainGrid::LimitsColumn;
        session_.RowStdUncertaintyEntered[row - 1] = col == MainGrid::StdUncertaintyColumn;
    }
    // The edit procedure can rewrite several cells; with painting off until the end they appear
    // together.
    setPainting(false);
    bool accepted = true;
    if (col == MainGrid::LimitsColumn)
        accepted = EditErrorLimitsCell(groups(), *this, row, text);
    else if (col == MainGrid::ConfidenceColumn)
        accepted = EditConfidenceCell(groups(), *this, row, text);
    else
        accepted = EditStdUncertaintyCell(groups(), *this, row, text);
    if (accepted) {
        // An accepted entry is the text to go back to after a later refusal.
        GridCellText = SS->cellText(row, col);
        // The row's derived values show at once, not only once the cell is left,
        // and so does the growth panel's projection of the new total. The
        // entry stays pending for the leave, which the projection would clear.
        refreshStepMarks();
        if (row <= 12)
            ShadeErrorSourceRow(row);
        // Read afresh because the edit procedure has had the session in hand: the value it left,
        // not the true set above, has to outlast the projection.
        const bool pending = session_.UserEdited;
        session_.UserEdited = true;
        growthChanged();
        session_.UserEdited = pending;
    } else {
        // A refused entry is no edit: what was pending stays as it was, and
        // the cell keeps the focus.
        session_.UserEdited = wasEdited;
        if (row <= 12) {
            session_.RowErrorLimitsEntered[row - 1] = limitsEntered;
            session_.RowStdUncertaintyEntered[row - 1] = stdUncertaintyEntered;
        }
        SS->rejectEdit();
    }
    setPainting(true);
}

// Records the clicked cell, which commitTypedCell later commits, and its text. Row 1 becomes error
// source 0. A click outside columns 3 to 5 leaves PrecisionColumn at its last value.
void ErrorSourceTable::SS_Click(int col, int row) {
    GridRow = row;
    GridCol = col;
    GridCellText = SS->cellText(row, col);
    session_.CurrentErrorSource = static_cast<qint16>(row - 1);
    if (col == MainGrid::LimitsColumn)
        session_.TemplateParameter.PrecisionColumn = QStringLiteral("Limits");
    else if (col == MainGrid::ConfidenceColumn)
        session_.TemplateParameter.PrecisionColumn = QStringLiteral("Confidence");
    else if (col == MainGrid::StdUncertaintyColumn)
        session_.TemplateParameter.PrecisionColumn = QStringLiteral("Sigma");
}

// Also reached from eventFilter for the row buttons, with column 1. When warnDoubleClick returns
// true, the recorded cell stays the previous one.
void ErrorSourceTable::SS_DblClick(int col, int row) {
    if (warnDoubleClick(col))
        return;
    GridRow = row;
    GridCol = col;
}

void ErrorSourceTable::SS_LeaveCell(int col, int row, int newCol, int newRow) {
    if (formLoading() || newRow < 0)
        return;
    // Set before the move below, since SetActiveCell changes the current cell and would otherwise
    // enter this method a second time.
    leavingCell_ = true;
    // A move from column 3 to column 2 in row 4, for example, ends in column 5 of row 4.
    if (newCol == MainGrid::TypeColumn) {
        // The Type column takes no input.
        SS->SetActiveCell(5, newRow);
        newCol = 5;
    }
    setPainting(false);
    // From here on these name the new cell, so the cell being left goes to commitGridCell through
    // its arguments.
    GridRow = newRow;
    GridCol = newCol;
    if (row >= 1 && col >= MainGrid::SourceColumn)
        commitGridCell(groups(), *this, col, row);
    // Read after the commit, which can change the text of the cell just entered.
    GridCellText = SS->cellText(newRow, newCol);
    if (newRow >= 1)
        session_.CurrentErrorSource = static_cast<qint16>(newRow - 1);
    if (row >= 1 && row <= 12)
        ShadeErrorSourceRow(row);
    setPainting(true);
    leavingCell_ = false;
}

void ErrorSourceTable::commitTypedCell() {
    // A message about the entry being taken moves the focus; that is no
    // other control taking over.
    if (SS->announcingEdit())
        return;
    // Focus leaving the grid changes no current cell, so SS_LeaveCell does not run and the
    // recorded cell is committed here. Zero in either field means there is nothing to commit. The
    // flag keeps cell moves during the commit from counting as leaves.
    if (GridRow > 0 && GridCol > 0) {
        leavingCell_ = true;
        commitGridCell(groups(), *this, GridCol, GridRow);
        leavingCell_ = false;
    }
}

// Translates Qt's key numbers into the codes gridKey expects; keys not listed go on with Qt's
// number. True means the key was used here and must not reach the grid.
bool ErrorSourceTable::gridKeyPressed(QKeyEvent* event) {
    const int col = SS->currentColumn() + 1, row = SS->currentRow() + 1;
    int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        key = kKeyEnter;
    else if (key == Qt::Key_Tab)
        key = kKeyTab;
    else if (key == Qt::Key_Left)
        key = kKeyLeft;
    else if (key == Qt::Key_Right)
        key = kKeyRight;
    else if (key == Qt::Key_Delete)
        key = kKeyDelete;
    else if (key == Qt::Key_Backspace)
        key = kKeyBackspace;
    // Enter or Space on a row's box is a click on it: the row goes in or out.
    if (col == MainGrid::IncludeColumn && row >= 1 && row <= 12 &&
        (key == kKeyEnter || key == Qt::Key_Space) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Toggling sends the box's signal, so the key runs through SS_ButtonClicked just like the
        // mouse. The modifier test lets the keypad's Enter through, while Shift, Ctrl or Alt with
        // the key does not count as a click.
        includeBox(row)->toggle();
        return true;
    }
    const GridKeyEffect e = gridKey(groups(), key, col, row);
    if (e.pressButton) {
        SS_ButtonClicked(col, row);
        return true;
    }
    // A column of 0 means no move. The move is made without leavingCell_, so SS_LeaveCell runs and
    // commits the cell being left, in contrast to activateCell.
    if (e.moveCol > 0) {
        SS->SetActiveCell(e.moveCol, e.moveRow);
        return true;
    }
    return false;
}

QString ErrorSourceTable::cellText(int row, int col) const {
    return SS->cellText(row, col);
}

// Makes a cell current without leaving the old one: nothing is committed, and GridRow, GridCol and
// GridCellText still describe the cell recorded before.
void ErrorSourceTable::activateCell(int col, int row) {
    leavingCell_ = true;
    SS->SetActiveCell(col, row);
    leavingCell_ = false;
}

QString ErrorSourceTable::gridCellText() const {
    return GridCellText;
}

void ErrorSourceTable::setGridCellText(const QString& text) {
    GridCellText = text;
}

bool ErrorSourceTable::formLoading() const {
    // A host that supplied no callback counts as not loading.
    return screen_.loading && screen_.loading();
}

void ErrorSourceTable::setPainting(bool on) {
    // Qt does not count these calls: a single true ends any number of earlier false ones.
    SS->setUpdatesEnabled(on);
}

// This and the short methods that follow let procedures holding this table act on the screen. Some
// work on the grid directly; the others emit a signal and leave the work to whoever is connected.
void ErrorSourceTable::setScreenCaption() {
    emit captionRequested();
}

void ErrorSourceTable::refreshTable() {
    emit refreshRequested();
}

void ErrorSourceTable::refreshBiasRows() {
    RefreshBiasRows();
}

void ErrorSourceTable::refreshIncludeColumn() {
    RefreshIncludeInTotalColumn();
}

void ErrorSourceTable::fillDegreesOfFreedomColumn() {
    FillDegreesOfFreedomColumn();
}

void ErrorSourceTable::fillTypeColumn() {
    FillTypeColumn();
}

void ErrorSourceTable::shadeRow(int row) {
    ShadeErrorSourceRow(row);
}

void ErrorSourceTable::showTotalErrorLimits() {
    ShowTotalErrorLimits();
}

// The grey here is the lighter C0 shade, not the A0 that FillTypeColumn uses for unused rows.
void ErrorSourceTable::setTypeCellGreyed(int row, bool greyed) {
    setCellFore(SS, row, 2, greyed ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black));
}

// Header items count from 0, so 2 and 4 are the headings of columns 3 and 5.
void ErrorSourceTable::showUnitHeadings(const QString& units) {
    SS->horizontalHeaderItem(2)->setText(stdUncertaintyHeading(units));
    SS->horizontalHeaderItem(4)->setText(errorLimitsHeading(units));
}

void ErrorSourceTable::showParameterName() {
    emit parameterNameChanged();
}

void ErrorSourceTable::showReliabilityBoxes() {
    emit reliabilityChanged();
}

void ErrorSourceTable::refreshStepMarks() {
    emit stepsChanged();
}

void ErrorSourceTable::growthChanged() {
    emit growthInputsChanged();
}

void ErrorSourceTable::recomputeTotalRow() {
    emit totalRowChanged();
}

void ErrorSourceTable::openAnalysisCommand() {
    emit openAnalysisRequested();
}

QString ErrorSourceTable::growthSigmaText() const {
    // Without a callback from the host the text is empty.
    return screen_.growthSigma ? screen_.growthSigma() : QString();
}

// Rows 8, 9 and 11: the computed source's row comes back to this screen.
ResultReceiver<SourceRowResult> ErrorSourceTable::sourceRowReceiver() {
    return [screen = QPointer<ErrorSourceTable>(this)](const SourceRowResult& r) {
        if (screen)
            screen->CmdFormControl_Click(r);
    };
}

// Closed without a result: the row's cell is current again and the grid paints.
CancelReceiver ErrorSourceTable::rowCancelReceiver(int row) {
    return [screen = QPointer<ErrorSourceTable>(this), row] {
        if (screen) {
            // activateCell is used so that going back to column 3 commits nothing.
            screen->activateCell(3, row);
            screen->setPainting(true);
        }
    };
}

// What each worksheet is opened with: what it edits and the receivers of its
// result and of a close without one.
struct ErrorSourceTable::WorksheetOpeners {
    using Open = void (*)(ErrorSourceTable&, int row);
    // Ties a worksheet to a plain function. The functions are static and get the table as an
    // argument, and as nested members they can still use its private parts.
    struct Entry {
        WorksheetId id;
        Open open;
    };

    // The bias worksheet stands in front; Cancel gives the row back its cell.
    static void toleranceOffset(ErrorSourceTable& t, int row) {
        // Row 1 opens the subject's side and any other row the measuring side. The result receiver
        // carries its own copy of the groups, because it has to write the row even when the table
        // they came from no longer exists.
        const QPointer<ErrorSourceTable> screen(&t);
        ShowToleranceOffsetWorksheet(
            t.groups(), t.services(), row == 1 ? ParameterSide::Subject : ParameterSide::Measuring,
            [screen, g = t.groups()](const BiasResult& r) {
                if (screen) {
                    screen->CmdFormControl_Click(r);
                } else {
                    // The screen went while the worksheet was open: the
                    // analysis takes the row all the same.
                    WriteBiasRow(g.analysis, r);
                    // Without a screen there is no receiveBias to bring the row up to date, so the
                    // recomputation and the flagging of its outcome are done here, after the row
                    // is written.
                    flagBiasOutcome(g.session, RecomputeMainTableRow(g.analysis, g.session,
                                                                     g.settings, r.errorSource));
                }
            },
            [screen, e = row - 1] {
                // e is the source counted from 0, so a cancel for row 2 passes 1.
                if (screen)
                    receiveBiasCancelled(screen->groups(), *screen, e);
            });
    }

    static void dataEntry(ErrorSourceTable& t, int) {
        // The row is not needed for this worksheet; the unnamed parameter is there so that the
        // function fits the Open type.
        showDataEntryTemplate(
            t.groups(), t.services(),
            [screen = QPointer<ErrorSourceTable>(&t)](const RandomSourceResult& r) {
                if (screen)
                    screen->CmdFormControl_Click(r);
            });
    }

    // Beside the main window; an open one comes to the front.
    static void operatorAnalysis(ErrorSourceTable& t, int) {
        const QPointer<ErrorSourceTable> screen(&t);
        // Besides its result, the worksheet gets two ways to act on the main table: recombining
        // the total and making a cell current. Both do nothing once the table is gone.
        OperatorMainTable table{[screen] {
                                    if (screen)
                                        recombineTotal(screen->groups(), *screen);
                                },
                                [screen](int col, int r) {
                                    if (screen)
                                        screen->activateCell(col, r);
                                }};
        ShowOperatorAnalysisWorksheet(
            t.groups(), t.services(),
            [screen](const OperatorResult& r) {
                if (screen)
                    screen->CmdFormControl_Click(r);
            },
            std::move(table));
    }

    // Modal; OK hands the row's limits and confidence back.
    static void resolutionError(ErrorSourceTable& t, int row) {
        // The mean and the row's confidence are taken at the moment of opening, the confidence as
        // the text its cell shows. The host must have supplied computedMean, since it is called
        // without a test.
        const QPointer<ErrorSourceTable> screen(&t);
        ShowResolutionErrorWorksheet(
            t.groups(), t.services(), t.owner_,
            {ControlNumber(t.screen_.computedMean()), t.cellText(row, MainGrid::ConfidenceColumn)},
            [screen](const ResolutionResult& r) {
                if (screen)
                    screen->CmdFormControl_Click(r);
            },
            [screen] {
                if (screen)
                    receiveResolutionCancel(screen->groups(), *screen);
            });
    }

    // Modal: the worksheet brings the navigator back when it closes.
    static void ancillaryError(ErrorSourceTable& t, int) {
        ShowAncillaryErrorWorksheet(
            t.groups(), t.services(), t.owner_,
            [screen = QPointer<ErrorSourceTable>(&t)](const EnvironmentResult& r) {
                if (screen)
                    screen->CmdFormControl_Click(r);
            });
    }

    static void userError(ErrorSourceTable& t, int) {
        // Four ways back, in this order: a result, a cancel, a request to open an analysis, and a
        // row to be written. For the last, asOk decides whether the row is accepted as with OK or
        // merely stored.
        const QPointer<ErrorSourceTable> screen(&t);
        ShowUserErrorWorksheet(t.groups(), t.services(),
                               {[screen](const UserDefinedResult& r) {
                                    if (screen)
                                        screen->CmdFormControl_Click(r);
                                },
                                [screen] {
                                    if (screen)
                                        userDefinedCancelled(screen->groups(), *screen);
                                },
                                [screen] {
                                    if (screen)
                                        openAnalysisForUserWorksheet(screen->groups(), *screen);
                                },
                                [screen](const UserDefinedResult& r, bool asOk) {
                                    if (!screen)
                                        return;
                                    if (asOk)
                                        acceptUserDefinedRow(screen->groups(), screen.data(), r);
                                    else
                                        storeUserDefinedRow(screen->groups(), screen.data(), r);
                                }});
    }

    static std::function<void()> paintAgain(ErrorSourceTable& t) {
        return [screen = QPointer<ErrorSourceTable>(&t)] {
            if (screen)
                screen->setPainting(true);
        };
    }

    // A worksheet that has no bound opener needs an entry here, or its row opens nothing.
    static constexpr Entry kEntries[] = {
        {WorksheetId::ToleranceOffset, toleranceOffset},
        {WorksheetId::DataEntry, dataEntry},
        {WorksheetId::OperatorAnalysis, operatorAnalysis},
        {WorksheetId::ResolutionError, resolutionError},
        {WorksheetId::AncillaryError, ancillaryError},
        {WorksheetId::UserError, userError},
    };

    static Open forRow(int row) {
        // Null comes back in two cases: the row has no worksheet, or its worksheet has no entry in
        // the table.
        const WorksheetDescriptor* w = worksheetForMainRow(row);
        if (w)
            for (const Entry& e : kEntries)
                if (e.id == w->id)
                    return e.open;
        return nullptr;
    }
};

void ErrorSourceTable::showWorksheet(int row) {
    // A worksheet that bound its opener takes the row's receivers.
    if (const WorksheetDescriptor* w = worksheetForMainRow(row)) {
        // A bound opener goes first, so it is used even when the table above has an entry for the
        // same worksheet.
        if (const MainRowOpener* opener = boundWorksheetPart<MainRowOpener>(w->id)) {
            opener->open({groups(), services_, owner_, row, sourceRowReceiver(),
                          rowCancelReceiver(row), WorksheetOpeners::paintAgain(*this)});
            return;
        }
    }
    if (const WorksheetOpeners::Open open = WorksheetOpeners::forRow(row)) {
        open(*this, row);
        return;
    }
    // Every row has its worksheet: nothing opened, the navigator comes back.
    NavigatorComeBack(session_);
}

void ErrorSourceTable::SS_RightClick(int col, int row) {
    // Only the caption of row 12 can be renamed; any other cell is ignored. The new label comes
    // back through the UserLabelResult overload, which puts it on the button and announces it.
    if (col == MainGrid::SourceColumn && row == 12)
        ShowUserLabelForm(groups(), owner_,
                          [this](const UserLabelResult& r) { CmdFormControl_Click(r); });
}
