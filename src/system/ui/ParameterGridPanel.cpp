// The System GUI window's parameter grid and the module input strip lined
// up with its columns.
#include "system/ui/ParameterGridPanel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/ParameterRowSteps.h"
#include "system/ui/SystemModelStructure.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/HelpTopics.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemModelGUILayout.h"
#include "system/ui/SystemModelLayout.h"
#include "system/ui/SystemViewShared.h"
#include "ui/CoefficientMessage.h"
#include "ui/EntryHelpers.h"

namespace {

// The column numbers of this view, counted from 1. Code that calls QTableWidget directly has to
// take 1 off.
const ModulePanelColumns& kColumns = kDiagramViewColumns;

// An open cell editor is a descendant of the grid, so focus in it counts as focus in the grid.
// With no focus widget the answer is false.
bool within(const QWidget* w, const QWidget* grid) {
    return w && (w == grid || grid->isAncestorOf(w));
}

// Both bounds matter: with a ModuleCount of 3, module 4 is a legal slot but not part of the chain,
// and 0 stands for no module in the chain.
bool moduleShown(const Analysis& analysis, const Session& session) {
    return session.CurrentModule >= 1 && session.CurrentModule <= kLastChainModule &&
           session.CurrentModule <= analysis.system.ModuleCount;
}

// A caption of the input strip in one line within its panel.
void fitCaption(QLabel* label, const QString& text) {
    label->setText(text);
    // Starting again from the parent's font lets a short caption regain full size after a long one
    // had shrunk it. The size then falls by half a point at a time until the text fits or 6 points
    // is reached. A font sized in pixels reports -1 points and is left as it is.
    QFont f = label->parentWidget() ? label->parentWidget()->font() : label->font();
    const int room = label->width() - 2 * label->frameWidth() - 2;
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
}

}  // namespace

// Stores references to the shared state, builds the input strip and the grid, and connects them.
// `quiet` is shared with the caller: while it is set, the edit handlers here treat changes to
// cells and boxes as the program's own. The analysis, session, panel, equations, files and `quiet`
// must outlive this object.
ParameterGridPanel::ParameterGridPanel(Analysis& analysis, Session& session, ModulePanel& panel,
                                       ModuleEquations& equations,
                                       const ModulePanelFiles& files, bool& quiet,
                                       std::function<int()> moduleInBox, const QWidget* window,
                                       QWidget* moduleData, const Placer& place,
                                       SpreadGrid*& grid, QObject* parent)
    : QObject(parent),
      analysis_(analysis),
      session_(session),
      panel_(panel),
      equations_(equations),
      files_(files),
      quiet_(quiet),
      moduleInBox_(std::move(moduleInBox)),
      window_(window),
      moduleData_(moduleData) {
    // The module input strip under both tab strips; its value panels line
    // up with the parameter grid's columns (SetupParameterGrid).
    pnl_InputLabel = new QFrame(moduleData);
    pnl_InputLabel->setObjectName(QStringLiteral("pnl_InputLabel"));
    place(pnl_InputLabel, guidesign::kInputStrip);
    const int h = guidesign::kInputStrip.height();
    pnl_ParamName = guiLabelPanel(pnl_InputLabel, QStringLiteral("pnl_ParamName"), QString());
    place(pnl_ParamName, QRect(0, 0, 2400, h));
    pnl_SSRow = guiLabelPanel(pnl_InputLabel, QStringLiteral("pnl_SSRow"), QString());
    place(pnl_SSRow, QRect(2400, 0, 780, h));
    inputLabel_ = guiLabelPanel(pnl_InputLabel, QStringLiteral("pnl_ModuleInputLabel"),
                                  QStringLiteral("MODULE INPUT"));
    inputLabel_->setAlignment(Qt::AlignCenter);
    place(inputLabel_, QRect(3180, 0, 1440, h));
    // This panel and the value panels after it get no design place here; SetupParameterGrid sets
    // their geometry from the grid's columns.
    pnl_InputName = new QFrame(pnl_InputLabel);
    pnl_InputName->setObjectName(QStringLiteral("pnl_InputName"));
    pnl_InputName->setFrameShape(QFrame::Panel);
    pnl_InputName->setFrameShadow(QFrame::Sunken);
    txt_InputVariableName = new QLineEdit(pnl_InputName);
    txt_InputVariableName->setObjectName(QStringLiteral("txt_InputVariableName"));
    txt_InputVariableName->setReadOnly(true);
    txt_InputVariableName->setFrame(false);
    pnl_InputSigma = guiLabelPanel(pnl_InputLabel, QStringLiteral("pnl_InputSigma"), QString());
    pnl_InputCoefficient =
        guiLabelPanel(pnl_InputLabel, QStringLiteral("pnl_InputCoefficient"), QString());
    pnl_InputUncertainty =
        guiLabelPanel(pnl_InputLabel, QStringLiteral("pnl_InputUncertainty"), QString());
    for (QLabel* l : {pnl_InputSigma, pnl_InputCoefficient, pnl_InputUncertainty})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The parameter grid is placed on its page by SetupParameterGrid.
    parametersPage_ = new QWidget;
    // The grid's pointer also goes out through the caller's reference, so both names mean the same
    // widget.
    grid = ss_data = new SpreadGrid(parametersPage_);
    ss_data->setObjectName(QStringLiteral("ss_data"));
    // A column of values is typed one below the other, as in the other grids.
    ss_data->setEnterMovesDown(true);
    // The page's resize and show events reach eventFilter, which lays out the grid again.
    parametersPage_->installEventFilter(this);
    connectGrid();
}

void ParameterGridPanel::addPageTo(QTabWidget* views) {
    views_ = views;
    views->addTab(parametersPage_, QStringLiteral("Parameters"));
}

void ParameterGridPanel::setUpGrid() {
    // The parameter grid of this view: the name in column 1, no "Edit" column.
    ss_data->setMaxCols(6);
    ss_data->setMaxRows(30);
    for (int c = 2; c <= 6; ++c)
        ss_data->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    ss_data->SetOddEvenRowColor(QColor(245, 245, 255), Qt::black, QColor(230, 240, 255), Qt::black);
    // The heading is emptied so that SetupParameterGrid fills in its own text. Once the heading
    // holds text, later layouts leave it alone.
    ss_data->setColHeaderText(kDiagramViewColumns.component, QString());
}

void ParameterGridPanel::connectGrid() {
    // Undoes the read-only state set in the constructor: the input variable's name is typed here
    // and taken in txt_InputVariableName_LostFocus.
    txt_InputVariableName->setReadOnly(false);
    connect(txt_InputVariableName, &QLineEdit::editingFinished, this,
            &ParameterGridPanel::txt_InputVariableName_LostFocus);
    txt_InputVariableName->installEventFilter(this);
    connect(ss_data, &SpreadGrid::cellEdited, this, &ParameterGridPanel::ss_data_LeaveCell);
    // Qt counts rows and columns from 0, the handlers from 1, so both are raised by one here. A
    // click on a column heading is sent as row 0, and one on a row heading as column 0.
    connect(ss_data, &QTableWidget::currentCellChanged, this,
            [this](int r, int c) { ss_data_CellMoved(c + 1, r + 1); });
    connect(ss_data->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ss_data_CellMoved(c + 1, 0); });
    // A click on a cell, or on a row's header (column 0), chooses the row.
    connect(ss_data, &QTableWidget::cellClicked, this,
            [this](int r, int c) { ss_data_CellClicked(c + 1, r + 1); });
    connect(ss_data->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int r) { ss_data_CellClicked(0, r + 1); });
}

bool ParameterGridPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Show is needed as well as Resize, because a page without a width is skipped by
    // SetupParameterGrid and has to be laid out when it appears.
    if (watched == parametersPage_ && (type == QEvent::Resize || type == QEvent::Show))
        SetupParameterGrid();
    if (watched == txt_InputVariableName && type == QEvent::FocusIn)
        txt_InputVariableName_GotFocus();
    return QObject::eventFilter(watched, event);
}

void ParameterGridPanel::showForView(int view, bool module) {
    // Everything in the strip is hidden first, so each case below names only what its view shows
    // and nothing stays over from the view before.
    for (QWidget* w : {static_cast<QWidget*>(pnl_InputName), static_cast<QWidget*>(pnl_InputSigma),
                       static_cast<QWidget*>(pnl_InputCoefficient),
                       static_cast<QWidget*>(pnl_InputUncertainty),
                       static_cast<QWidget*>(inputLabel_), static_cast<QWidget*>(pnl_ParamName),
                       static_cast<QWidget*>(pnl_SSRow)})
        w->hide();
    switch (view) {
        case 0:
            if (!module)
                break;
            fitCaption(inputLabel_, QStringLiteral("INPUT VAR. NAME"));
            inputLabel_->show();
            pnl_InputName->show();
            break;
        case 2:
            // Without a module the input panels stay hidden, but the status panels and the grid
            // are still made ready.
            if (module) {
                for (QWidget* w :
                     {static_cast<QWidget*>(pnl_InputName), static_cast<QWidget*>(pnl_InputSigma),
                      static_cast<QWidget*>(pnl_InputCoefficient),
                      static_cast<QWidget*>(pnl_InputUncertainty)})
                    w->show();
                fitCaption(inputLabel_, QStringLiteral("MODULE INPUT"));
                inputLabel_->show();
            }
            pnl_ParamName->show();
            pnl_SSRow->show();
            ss_data->SetActiveCell(1, 1);
            // Called directly because Qt sends no currentCellChanged when cell (1, 1) is already
            // the current one, and the status texts would then stay old.
            ss_data_CellMoved(1, 1);
            ss_data->setFocus();
            break;
        case 3:
            pnl_ParamName->show();
            pnl_SSRow->show();
            break;
        default:
            break;
    }
}

void ParameterGridPanel::setStatus(const QString& name, const QString& row) {
    showParamName(name);
    pnl_SSRow->setText(row);
}

void ParameterGridPanel::setStatusName(const QString& name) {
    showParamName(name);
}

void ParameterGridPanel::setStatusRow(const QString& row) {
    pnl_SSRow->setText(row);
}

int ParameterGridPanel::stripHeight() const {
    return pnl_InputLabel->height();
}

void ParameterGridPanel::placeStrip(int top, int width) {
    pnl_InputLabel->setGeometry(0, top, width, pnl_InputLabel->height());
}

QString ParameterGridPanel::inputVariableName() const {
    return txt_InputVariableName->text();
}

void ParameterGridPanel::setInputCoefficient(const QString& text) {
    pnl_InputCoefficient->setText(text);
}

void ParameterGridPanel::clear() {
    ss_data->ClearRange(1, 1, ss_data->MaxCols(), ss_data->MaxRows(), true);
    showParamName(QString());
    pnl_SSRow->clear();
    txt_InputVariableName->clear();
    pnl_InputSigma->clear();
    pnl_InputCoefficient->clear();
    pnl_InputUncertainty->clear();
}

void ParameterGridPanel::showCommittedRow(int row, const ParameterRowCells& cells) {
    ShowCommittedRow(ss_data, kColumns, row, cells);
    // SetActiveCell takes the column first and the row second, the reverse of setCellText and
    // cellText.
    ss_data->SetActiveCell(kColumns.coefficient, row);
}

void ParameterGridPanel::rememberCell(int row, int column) {
    savedCellRow_ = row;
    savedCellCol_ = column;
}

void ParameterGridPanel::leaveCellFrom(int row, int column, const QString& was) {
    // A caller that changed a cell itself hands in the earlier text, which ss_data_LeaveCell puts
    // back if the entry is refused.
    editStartText_ = was;
    ss_data_LeaveCell(row, column);
}

void ParameterGridPanel::showModuleInput() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    // The earlier value is put back at the end instead of false, so a caller that had already set
    // the flag stays quiet.
    const bool was = quiet_;
    quiet_ = true;
    const ModuleInputView input = ModuleInputViewOf(analysis_, session_, m);
    txt_InputVariableName->setText(input.variable);
    pnl_InputSigma->setText(input.stdUncertainty);
    pnl_InputCoefficient->setText(input.coefficient);
    // No component: "0.000 " and the output units.
    pnl_InputUncertainty->setText(input.component.isEmpty()
                                      ? QStringLiteral("0.000 ") +
                                            analysis_.system[std::size_t(m)].ModuleOutputUnits
                                      : input.component);
    quiet_ = was;
}

void ParameterGridPanel::showParameterRows() {
    const int m = session_.CurrentModule;
    const std::vector<ModuleParameterRowView> rows = ParameterGridView(analysis_, m);
    const bool was = quiet_;
    quiet_ = true;
    {
        // The inner block ends the batch while quiet_ is still set, so whatever its end sets off
        // in the grid is not taken for an entry.
        const SpreadGrid::CellBatch batch(*ss_data);
        for (int r = 1; r <= kLastParameterRow; ++r) {
            // Rows of the view count from 0 and grid rows from 1, while the texts are indexed by
            // column number, with index 0 left unused.
            const auto texts = ParameterRowTexts(rows[std::size_t(r - 1)], kColumns);
            for (int c = 1; c <= kColumns.count; ++c)
                ss_data->setCellText(r, c, texts[std::size_t(c)]);
        }
    }
    quiet_ = was;
}

void ParameterGridPanel::txt_InputVariableName_GotFocus() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    showParamName(QStringLiteral("Input Parameter"));
    // The input's nominal value is kept as a parameter row of its own, kModuleInputRow. A size
    // below 1e-12, such as 3e-14, is written as plain zero instead of in the stored format.
    const double v = analysis_.system[m].row(kModuleInputRow).ModuleParameterNominal;
    pnl_SSRow->setText(
        QStringLiteral("Value = ") +
        (std::fabs(v) < 1e-12
             ? formatNumber(0.0, QStringLiteral("0.0"))
             : formatNumber(
                   v, analysis_.system[m].row(kModuleInputRow).ModuleParameterNominalFormat)));
    emit editMenuOutdated();
}

void ParameterGridPanel::txt_InputVariableName_LostFocus() {
    // The status texts are cleared before the checks, because the box has lost the focus whether
    // or not an entry follows.
    showParamName(QString());
    pnl_SSRow->clear();
    if (quiet_ || !moduleInBox_() || session_.CurrentModule > analysis_.system.ModuleCount)
        return;
    const int m = session_.CurrentModule;
    // The name the box shows, left as it was (passed through or typed
    // again), is no entry.
    if (txt_InputVariableName->text() == analysis_.system[m].row(kModuleInputRow).ModuleParameterName)
        return;
    QString shown;
    // A value here is the reason for refusing the name, and the stored name then returns to the
    // box. Otherwise `shown` holds the text to display. quiet_ covers the write in both cases.
    const auto refusal =
        panel_.enterInputVariable(m, txt_InputVariableName->text(), shown);
    quiet_ = true;
    txt_InputVariableName->setText(
        refusal ? analysis_.system[m].row(kModuleInputRow).ModuleParameterName : shown);
    quiet_ = false;
    if (refusal)
        ShowRefusals({*refusal});
    else
        session_.AnalysisChanged = true;
    // The marks are worked out again after a refusal too, since MarkParametersNotInEquation reads
    // the name from the box, which has just been rewritten.
    const QString equation = StoredEquationText(analysis_.system[std::size_t(m)].ModuleEquationRtf);
    MarkParametersNotInEquation(equation);
    emit inputVariableEntered();
}

// ---- the parameter grid's layout ----

void ParameterGridPanel::SetupParameterGrid() {
    // Before its first layout the page may have no width, from which no column widths could be
    // worked out; the Resize or Show event brings another call.
    if (!parametersPage_ || parametersPage_->width() <= 0)
        return;
    const QString headers[] = {QString(),
                               QStringLiteral("Parameter\nName"),
                               QStringLiteral("Standard\nUncertainty"),
                               QStringLiteral("%\nConfidence"),
                               QStringLiteral("\u00b1 Error Limits"),
                               QStringLiteral("Coefficient"),
                               QStringLiteral("Component\nUncertainty")};
    // The component column's heading is written only while it is blank, so a text put there by
    // other code survives each new layout.
    for (int c = 1; c <= 6; ++c)
        if (c != kColumns.component || ss_data->colHeaderText(c).isEmpty())
            ss_data->setColHeaderText(c, headers[c]);
    const int px = session_.TwipsPerPixelX;
    const int py = session_.TwipsPerPixelY;
    // Held in twips in both cases: the style's width in pixels is multiplied by px. At 15 twips
    // per pixel a 17 pixel bar gives 255, and the division by px further down turns it back into
    // 17.
    const int scrollBar = session_.ScrollBarWidth > 0
                              ? int(session_.ScrollBarWidth)
                              : ss_data->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * px;
    // The grid under the page's top edge, 2 pixels in from its sides.
    const int width = parametersPage_->width() - 4;
    const int frame = 2 * ss_data->frameWidth();
    const int rowHeader =
        ss_data->verticalHeader()->isVisible() ? ss_data->verticalHeader()->sizeHint().width() : 0;
    // The room for columns is worked out in twips. With a width of 600, a frame of 2, a row header
    // of 28, px 15 and a bar of 255, it is 570 * 15 - 255 - 90 = 8205.
    const GuiGridColumns cols =
        GuiParameterColumnWidths((width - frame - rowHeader) * px - scrollBar - 6 * px);
    for (int c = 1; c <= 6; ++c) {
        // Odd columns are narrow and even ones wide, each less one pixel. A share of 1500 twips at
        // 15 per pixel becomes 1485 / 15 = 99 pixels; the lower limit of 1 keeps a column from
        // vanishing in a very small window.
        const int twips = (c % 2 == 1 ? cols.narrow : cols.wide) - px;
        ss_data->setColWidth(c, std::max(1, twips / px));
    }
    const int header = ss_data->horizontalHeader()->sizeHint().height();
    const int rowHeight = std::max(1, ss_data->rowHeight(0));
    const int room = parametersPage_->height() - 2 - header - frame;
    // R rows with the heading must fit the page, the tab's own captions
    // left out: one row less when they do not.
    const int rows = GuiParameterVisibleRows(room * py, rowHeight * py, (header + frame) * py,
                                             (parametersPage_->height() - 1) * py);
    // The height is cut to whole rows: a header of 36, a frame of 2 and 10 rows of 20 give 238
    // pixels. At least one row is kept however low the page is.
    ss_data->setGeometry(2, 1, width, header + frame + std::max(rows, 1) * rowHeight);
    ss_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is always on, so the width taken off for it above is right whether or not the rows
    // overflow.
    ss_data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The module input strip, lined up with the grid's columns.
    const auto columnLeft = [&](int c) {
        // A column's left edge is carried from the grid's viewport to the module panel and then
        // made relative to the strip. `c` counts from 1, while the columnWidth calls below count
        // from 0.
        return ss_data->viewport()
                   ->mapTo(moduleData_, QPoint(ss_data->columnViewportPosition(c - 1), 0))
                   .x() -
               pnl_InputLabel->x();
    };
    const int h = pnl_InputLabel->height();
    // This has to follow the column widths and the grid's geometry, as every position is read back
    // from them.
    pnl_InputName->setGeometry(columnLeft(1), 0, ss_data->columnWidth(0) + 1, h);
    pnl_InputSigma->setGeometry(pnl_InputName->geometry().right() + 2, 0,
                                ss_data->columnWidth(1) + 1, h);
    pnl_InputCoefficient->setGeometry(columnLeft(5), 0, ss_data->columnWidth(4), h);
    // The last panel is placed from the grid's right edge less the scroll bar, not from its
    // column's left edge.
    const int gridRight = ss_data->mapTo(moduleData_, QPoint(ss_data->width(), 0)).x() -
                          pnl_InputLabel->x() - scrollBar / px;
    pnl_InputUncertainty->setGeometry(gridRight - ss_data->columnWidth(5) - 2, 0,
                                      ss_data->columnWidth(5), h);
    // The box is centred in the strip and at least 2 pixels lower than it: a strip of 24 and a
    // font of 16 give a height of 20 at y = 2.
    const int textHeight = std::min(h - 2, window_->fontMetrics().height() + 4);
    txt_InputVariableName->setGeometry(4, (h - textHeight) / 2, pnl_InputName->width() - 8,
                                       textHeight);
}

// Compares the names on screen, not the stored ones, with `equation` and colours those it lacks.
// The result is -1 when every name counted is present, 1 when some are and 0 when none is.
int ParameterGridPanel::MarkParametersNotInEquation(const QString& equation) {
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(ss_data->cellText(r, kColumns.name));
    // `last` is the lowest row with a name, or 0 when all are blank; it limits the marking and the
    // count.
    int last = 0;
    for (int r = kLastParameterRow; r >= 1; --r)
        if (!names[r - 1].trimmed().isEmpty()) {
            last = r;
            break;
        }
    // The input variable goes in after all the rows, so its mark is the last one in the list.
    names.append(txt_InputVariableName->text());
    const QList<bool> marks = NamesNotInEquation(session_, equation, names);
    const QColor absent(180, 0, 0);
    const bool was = quiet_;
    quiet_ = true;
    int present = 0;
    for (int r = 1; r <= last; ++r) {
        if (QTableWidgetItem* item = ss_data->item(r - 1, kColumns.name - 1)) {
            QFont f = item->font();
            f.setBold(marks[r - 1]);
            item->setFont(f);
        }
        ss_data->setCellForeColor(r, kColumns.name, marks[r - 1] ? absent : QColor(Qt::black));
        present += marks[r - 1] ? 0 : 1;
    }
    const bool inputAbsent = marks.last();
    MarkInputVariable(txt_InputVariableName, inputAbsent, absent);
    present += inputAbsent ? 0 : 1;
    quiet_ = was;
    // The total is the rows up to `last` plus the input variable. With last = 2, three present
    // names give -1, one or two give 1, and none gives 0.
    return present == last + 1 ? -1 : present > 0 ? 1 : 0;
}

void ParameterGridPanel::StoreParameterNames() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule || m > analysis_.system.ModuleCount)
        return;
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        // The names come from the grid's cells, so a caller has to write a corrected name into its
        // cell before storing. A refused name is replaced by the stored one in the list, and its
        // cell is not touched.
        const QString name = ss_data->cellText(r, kColumns.name).trimmed();
        // A name the equations could not see stays in its cell to correct.
        names.append(name.isEmpty() || equations_.nameRefusal(name).isEmpty()
                         ? name
                         : analysis_.system[m].row(r).ModuleParameterName);
    }
    // The descriptions are passed on as they stand, because the store function takes them together
    // with the names.
    QStringList descriptions;
    for (int r = 1; r <= kLastParameterRow; ++r)
        descriptions.append(analysis_.notes.ModuleParameterDescription.at(m, r));
    ::StoreParameterNames(analysis_, m, descriptions, names);
}

void ParameterGridPanel::ss_data_CellMoved(int newColumn, int newRow) {
    if (quiet_ || newRow < 0)
        return;
    const int m = session_.CurrentModule;
    QString caption = QStringLiteral("Module Parameters Table");
    // Row 0 is a column heading: it changes the caption only, and neither the current row nor the
    // remembered cell.
    if (newRow > 0) {
        session_.CurrentModuleRow = qint16(newRow);
        // The cell a worksheet's report-back makes active again.
        if (newColumn >= 1 && newColumn <= 6) {
            savedCellRow_ = newRow;
            savedCellCol_ = newColumn;
        }
        // This is the text ss_data_LeaveCell restores on a refusal, so it has to be taken before
        // the user types.
        editStartText_ = ss_data->cellText(newRow, newColumn);
        if (m >= 1 && m <= kLastChainModule)
            if (const QString d =
                    analysis_.notes.ModuleParameterDescription.at(m, newRow).trimmed();
                !d.isEmpty())
                caption = d;
    }
    showParamName(caption);
    pnl_SSRow->setText(QStringLiteral("Row %1").arg(newRow));
}

// Takes a finished edit. A name is checked against the others and the input variable, while a
// value goes through EnterPanelCell; a refusal puts the old text back and stops. After an accepted
// entry the chain is recomputed first, and then the rows, the input strip and the marks are shown
// again from the new results.
void ParameterGridPanel::ss_data_LeaveCell(int row, int column) {
    if (quiet_ || row < 1 || row > kLastParameterRow)
        return;
    const auto restore = [&] {
        // The flag is set around the write so that the restored text does not come back here as a
        // new entry.
        quiet_ = true;
        ss_data->setCellText(row, column, editStartText_);
        quiet_ = false;
        ss_data->rejectEdit();
    };
    if (!moduleShown(analysis_, session_)) {
        // No module to take the value: the cell is emptied again.
        quiet_ = true;
        ss_data->setCellText(row, column, QString());
        quiet_ = false;
        return;
    }
    const int m = session_.CurrentModule;
    session_.CurrentModuleRow = qint16(row);
    const PanelColumnKind kind = PanelColumnKindOf(kColumns, column);
    if (kind == PanelColumnKind::None)
        return;
    if (kind == PanelColumnKind::Name) {
        QStringList names;
        for (int r = 1; r <= kLastParameterRow; ++r)
            names << ss_data->cellText(r, kColumns.name);
        const QString name = names[row - 1].trimmed();
        if (const auto refusal = ParameterNameRefusal(equations_, names, row)) {
            ShowRefusals({*refusal});
            restore();
            return;
        }
        // A name equal to the input variable is allowed, but only after the user agrees; No brings
        // the old name back.
        if (NameIsInputVariable(name, txt_InputVariableName->text()) &&
            MsgBox(InputVariableQuestion(row), MsgButtons::YesNo, MsgIcon::Question,
                   kDuplicateVariableTitle) == MsgAnswer::No) {
            restore();
            return;
        }
        quiet_ = true;
        // The trimmed name goes into the cell first, since StoreParameterNames reads it from
        // there.
        ss_data->setCellText(row, column, name);
        quiet_ = false;
        StoreParameterNames();
        editStartText_ = name;
        emit parameterNamesChanged();
        showParameterRows();
        session_.AnalysisChanged = true;
    } else {
        const QString typed = ss_data->cellText(row, column);
        if (analysis_.system[m].row(row).ModuleParameterName.trimmed().isEmpty() &&
            typed.trimmed().isEmpty())
            return;
        // `cells` starts as the row's stored values, and EnterPanelCell works on it together with
        // the typed text. A blank entry in a row without a name has already returned and never
        // gets this far.
        ParameterRowCells cells = StoredParameterRowCells(analysis_, m, row);
        const Refusals refusals = EnterPanelCell(analysis_, session_, m, row, kColumns, column, typed, cells);
        if (!refusals.empty()) {
            // The tables stay as they were; so does the cell.
            ShowRefusals(refusals);
            restore();
            return;
        }
        session_.AnalysisChanged = true;
        const ModuleParameterRowView view{QString(), ss_data->cellText(row, kColumns.name),
                                    StoredParameterRowCells(analysis_, m, row)};
        const auto texts = ParameterRowTexts(view, kColumns);
        quiet_ = true;
        // One entry can alter other values of its row, so all value columns are written again from
        // the tables. The name column is left alone.
        for (int c = kColumns.stdUncertainty; c <= kColumns.count; ++c)
            ss_data->setCellText(row, c, texts[std::size_t(c)]);
        quiet_ = false;
        editStartText_ = ss_data->cellText(row, column);
    }
    // The chain follows the entry at once; its own messages wait for Recalc.
    panel_.recomputeChain();
    showParameterRows();
    // Read again because showParameterRows has just rewritten the cell; a later refusal must
    // restore this text and not the one before the recompute.
    editStartText_ = ss_data->cellText(row, column);
    emit moduleUncertaintyChanged();
    showModuleInput();
    emit tablesOutdated();
    MarkParametersNotInEquation(
        StoredEquationText(analysis_.system[std::size_t(m)].ModuleEquationRtf));
}

// ---- the equation boxes ----

void ParameterGridPanel::restoreSavedCell() {
    if (savedCellRow_ > 0 && savedCellCol_ > 0)
        ss_data->SetActiveCell(savedCellCol_, savedCellRow_);
    // Cleared after the move, because a move that reaches ss_data_CellMoved stores the cell again.
    // A second call then does nothing.
    savedCellRow_ = 0;
    savedCellCol_ = 0;
}

std::pair<int, int> ParameterGridPanel::selectedParameterRows() const {
    // Both ends of a block are brought into the parameter rows. Without a block the active row
    // stands for both: row 4 gives {4, 4}.
    if (ss_data->IsBlockSelected())
        return {std::clamp(ss_data->SelBlockRow(), 1, kLastParameterRow),
                std::clamp(ss_data->SelBlockRow2(), 1, kLastParameterRow)};
    const int r = std::clamp(ss_data->ActiveRow(), 1, kLastParameterRow);
    return {r, r};
}

void ParameterGridPanel::fitStatusStrip() {
    // The first panel gives up the room.
    const int need = pnl_SSRow->fontMetrics().horizontalAdvance(QStringLiteral("Module 10")) + 10;
    // If the row panel is 52 wide and needs 70, the name panel gives up 18 and the row panel
    // starts 18 further left, so its right edge stays put. A second call finds nothing to add.
    if (const int more = need - pnl_SSRow->width(); more > 0 && pnl_ParamName->width() > more) {
        pnl_ParamName->resize(pnl_ParamName->width() - more, pnl_ParamName->height());
        pnl_SSRow->setGeometry(pnl_SSRow->x() - more, pnl_SSRow->y(), need, pnl_SSRow->height());
    }
}


// Shows the tables after rows were inserted or deleted. The rows are rewritten under quiet_, the
// dependent displays follow, and the active cell is set last, after the new layout, on the name in
// row `first`.
void ParameterGridPanel::showMovedRows(int first) {
    const int m = session_.CurrentModule;
    const bool was = quiet_;
    quiet_ = true;
    showParameterRows();
    // The parameter list and the chosen row's coefficient equation follow.
    emit rowsMoved();
    // Restored only after rowsMoved, so that what its receivers write is not taken for typing
    // either.
    quiet_ = was;
    MarkParametersNotInEquation(
        StoredEquationText(analysis_.system[std::size_t(m)].ModuleEquationRtf));
    emit moduleUncertaintyChanged();
    showModuleInput();
    emit tablesOutdated();
    SetupParameterGrid();
    ss_data->SetActiveCell(kDiagramViewColumns.name, first);
    session_.CurrentModuleRow = qint16(first);
    // Cleared last, so edits flagged while the rows were being shown again do not count as the
    // user's.
    session_.UserEdited = false;
}

int ParameterGridPanel::rowsModule() const {
    // 0 tells the caller that there is no module whose rows could be changed.
    return moduleShown(analysis_, session_) ? int(session_.CurrentModule) : 0;
}

bool ParameterGridPanel::rowsFocused() const {
    return within(QApplication::focusWidget(), ss_data);
}

std::pair<int, int> ParameterGridPanel::selectedRows() const {
    return selectedParameterRows();
}

void ParameterGridPanel::storeTypedRows() {
    // The open editor is closed first, because StoreParameterNames reads the cells and not the
    // editor.
    ss_data->endEdit();
    StoreParameterNames();
}

void ParameterGridPanel::showInsertedRows(int first) {
    showMovedRows(first);
}

void ParameterGridPanel::showDeletedRows(int m, int first, const QStringList& names) {
    // The grid shows the new rows before the names of the deleted ones are announced, so receivers
    // find it up to date.
    showMovedRows(first);
    emit rowsDeleted(m, names);
}

void ParameterGridPanel::EditInsertRows() {
    // The panel hands itself over as the view, and the shared step works through its row methods.
    // EditDeleteRows does the same.
    InsertSelectedParameterRows(panel_, session_, *this);
}

void ParameterGridPanel::EditDeleteRows() {
    DeleteSelectedParameterRows(panel_, analysis_, session_, *this);
}

bool ParameterGridPanel::CheckParameterSelected() {
    return ModuleParameterSelected(analysis_, session_, ss_data, kColumns.name,
                                   std::clamp(int(session_.CurrentModule), 1, kLastChainModule));
}


void ParameterGridPanel::showRecalc(const RecalcOutcome& out, bool showMessages,
                                    QWidget* messageParent) {
    const bool was = quiet_;
    quiet_ = true;
    // Only the grid is written under quiet_; the refusals are shown after the flag is back.
    ShowRecalculatedRows(ss_data, kColumns, out);
    quiet_ = was;
    ShowRefusals(out.refusals);
    // The message window is the module update's: the other runs keep theirs.
    if (out.coefficientMessages && showMessages) {
        // The hold is lifted before the messages are shown; the line after the block lifts it for
        // runs that show none.
        session_.CoefficientMessagesHeld = false;
        ShowCoefficientMessages(analysis_, session_, messageParent);
    }
    session_.CoefficientMessagesHeld = false;
    // Also after a failure: the input, the uncertainty and the tables follow.
    emit moduleUncertaintyChanged();
    showModuleInput();
    emit tablesOutdated();
}

void ParameterGridPanel::showHeldMessages(const QString& text) {
    // The panel is narrow: a text it cannot hold shows its count ("2
    // messages held"), the whole text as its tip.
    const QFontMetrics metrics(pnl_ParamName->font());
    // The room leaves a margin of one "x" on each side.
    const int room =
        pnl_ParamName->contentsRect().width() - 2 * metrics.horizontalAdvance(QLatin1Char('x'));
    // A text that is too wide is cut at its first colon: "2 messages: a, b" becomes "2 messages
    // held".
    showParamName(metrics.horizontalAdvance(text) <= room
                      ? text
                      : text.section(QLatin1Char(':'), 0, 0) + QStringLiteral(" held"));
    // Set after showParamName, which clears the tip. That clearing keeps an old tip from staying
    // on a later text.
    pnl_ParamName->setToolTip(text);
}

void ParameterGridPanel::showParamName(const QString& text) {
    pnl_ParamName->setText(text);
    pnl_ParamName->setToolTip(QString());
}

void ParameterGridPanel::ss_data_CellClicked(int column, int row) {
    // Clicks are ignored while a file command is running, and so are rows outside the parameter
    // table.
    if (files_.busy || row < 1 || row > kLastParameterRow)
        return;
    session_.CurrentModuleRow = qint16(row);
    // Pending events run here and may change the session, so CurrentModule is read only
    // afterwards.
    ui().processEvents();
    // The row header's click leaves the row's name current, not the whole
    // row selected.
    const int cell = std::max(column, kColumns.name);
    ss_data->SetActiveCell(cell, row);
    const int m = session_.CurrentModule;
    QString caption = QStringLiteral("Module Parameters Table");
    if (m >= 1 && m <= kLastChainModule)
        if (const QString d = analysis_.notes.ModuleParameterDescription.at(m, row).trimmed();
            !d.isEmpty())
            caption = d;
    setStatusName(caption);
    // The row number is written only while the Parameters page is in front, as the other views use
    // the same status panel.
    if (views_ && views_->currentWidget() == parametersPage_)
        setStatusRow(QStringLiteral("Row %1").arg(row));
    if (column == 0)
        emit rowHeaderClicked();
    emit editMenuOutdated();
    emit rowsNamed(LastFilledRow(ss_data, kColumns.name) > 0);
    // Set once more because receivers of the signals above may have moved the active cell.
    ss_data->SetActiveCell(cell, row);
}
