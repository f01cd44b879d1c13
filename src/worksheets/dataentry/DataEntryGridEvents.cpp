// The worksheet's grid editing and what follows every change of the sample:
// the Edit menu, the change chain, the import hand-over, the histogram, the
// Outliers commands and the inputs of the sample statistics window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "data/ui/UnitsRevision.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/Histogram.h"
#include "tools/SampleSizeEvaluator.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/SampleHistogram.h"
#include "worksheets/dataentry/SampleOutliers.h"
#include "worksheets/dataentry/SampleUnits.h"
#include "worksheets/dataentry/StatisticsInputs.h"
#include "worksheets/dataentry/ViewStats.h"

namespace {

const QColor kHighlighted(255, 0, 0);
const QColor kExcluded(192, 192, 192);
const QColor kBars(70, 110, 180);
const QString kColumnsError = QStringLiteral("Number of Columns Error");

bool within(const QWidget* owner, const QWidget* w) {
    return w && (w == owner || owner->isAncestorOf(w));
}

}  // namespace

// ---- the Edit menu ----

bool DataEntryTemplate::gridHasFocus() const {
    return within(SS, QApplication::focusWidget());
}

void DataEntryTemplate::updateEditMenu(QWidget* focused) {
    for (int i : {1, 2, 3, 4, 7, 8, 9})
        mnu_Edit_Action[static_cast<size_t>(i)]->setEnabled(false);
    const auto enable = [this](int i, bool on) {
        mnu_Edit_Action[static_cast<size_t>(i)]->setEnabled(on);
    };
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool text = clip && clip->hasText();
    bool undo = false;
    if (within(SS, focused)) {
        enable(1, true);
        enable(2, true);
        enable(3, text);
        enable(4, true);
        enable(7, true);
        enable(8, true);
        enable(9, true);
        QLineEdit* editor = SS->activeLineEditor();
        undo = editor ? editor->isUndoAvailable() : lastEdit_.valid;
    } else if (focused && (within(MeasUnitsBox, focused) || within(DevUnitsBox, focused))) {
        // A units list copies and takes text, but nothing in it is deleted.
        enable(1, true);
        enable(2, true);
        enable(3, text);
    } else if (qobject_cast<QLineEdit*>(focused) && focused->window() == this) {
        const EditMenuState e = editMenuStateFor(focused);
        enable(1, e.cut);
        enable(2, e.copy);
        enable(3, e.paste);
        enable(4, e.del);
        undo = e.undo;
    }
    mnu_Edit_Undo->setEnabled(undo);
}

void DataEntryTemplate::mnu_Edit_Click() {
    updateEditMenu(QApplication::focusWidget());
}

void DataEntryTemplate::mnu_Edit_Undo_Click() {
    QWidget* focused = QApplication::focusWidget();
    if (within(SS, focused) || focused == nullptr) {
        if (QLineEdit* editor = SS->activeLineEditor()) {
            undoLastEdit(editor);
            return;
        }
        if (!lastEdit_.valid)
            return;
        // One level: the undone edit cannot itself be undone.
        const CellText edit = lastEdit_;
        lastEdit_.valid = false;
        SS->setCellText(edit.row, edit.column, edit.text);
        SS->SetActiveCell(edit.column, edit.row);
        SS_CellChanged(edit.row, edit.column);
        beforeEdit_ = {edit.row, edit.column, SS->cellText(edit.row, edit.column), true};
    } else {
        undoLastEdit(focused);
    }
    updateEditMenu(focused);
}

void DataEntryTemplate::refreshSelectedRows() {
    const int column = SS->ActiveCol() == 2 ? 2 : 1;
    const int first = SS->SelBlockRow(), last = SS->SelBlockRow2();
    for (int r = std::max(first, 1); r <= last; ++r)
        updateRow(r, column);
}

void DataEntryTemplate::recomputeAfterEdit(std::optional<KnownRows> known) {
    std::optional<QList<SampleRowText>> rows;
    if (known)
        rows = std::move(known->rows);
    computeGridStatistics(std::move(rows));
    session_.UserEdited = false;
    DrawHistogram();
    gridChanged_ = gridChangedSinceFocus_ = true;
    session_.DataEntryFilledRows[p_] = LastFilledRow(SS, 1);
    if (session_.DataEntryFilledRows[p_] > 0 && !form_.overrideSample)
        form_.sampleSizeTyped = false;
    // A command run again may have marked rows anew.
    if (!reapplyOutlierCommand() && known)
        showOutlierCommands(known->outliers);
    else
        UpdateOutlierCommands();
}

void DataEntryTemplate::mnu_Edit_Action_Click(int index) {
    QWidget* focused = QApplication::focusWidget();
    const bool grid = within(SS, focused);
    const auto editGrid = [this](const QString& command) {
        gridEditInProgress_ = true;
        SpreadsheetEdit(SS, command);
        gridEditInProgress_ = false;
    };
    // The measured values were changed: deviations follow, and the other way round.
    const auto refreshByColumn = [this](bool changedDeviations) {
        refreshRows(changedDeviations ? 2 : 1);
    };
    switch (index) {
        case 1:
            if (!grid) {
                EditCut(focused);
                break;
            }
            editGrid(QStringLiteral("Cut"));
            refreshByColumn(SS->ActiveCol() == 2);
            refreshSelectedRows();
            recomputeAfterEdit();
            break;
        case 2:
            grid ? SpreadsheetEdit(SS, QStringLiteral("Copy")) : EditCopy(focused);
            break;
        case 3: {
            if (!grid) {
                EditPaste(focused);
                break;
            }
            // A block that reaches past the grid's edge is cut there, and said so.
            const bool intoOneCell = !SS->IsBlockSelected();
            // The cells do not repaint meanwhile; the headers and scroll bars show
            // nothing that a paste changes.
            SS->viewport()->setUpdatesEnabled(false);
            Graph1->hide();
            bool cut = false;
            std::optional<KnownRows> rows;
            {
                // One change of the pasted block for the view, not one per cell.
                const SpreadGrid::CellBatch batch(*SS);
                const GridPasteBlock block = SpreadsheetPasteBlock(SS);
                cut = intoOneCell && SS->pasteLeftOut();
                rows = pasteRows(block, SS->ActiveCol() != 1 ? 2 : 1);
            }
            SS->viewport()->setUpdatesEnabled(true);
            Graph1->show();
            recomputeAfterEdit(std::move(rows));
            if (cut)
                MsgBox(QStringLiteral("The pasted block does not fit the grid: what lies beyond "
                                      "its last row or column was left out."),
                       MsgButtons::OK, MsgIcon::Information, QStringLiteral("Paste"));
            break;
        }
        case 4:
            if (!grid) {
                EditDelete(focused);
                break;
            }
            if (QLineEdit* editor = SS->activeLineEditor()) {
                // Inside a cell only its text is edited.
                EditDelete(editor);
                break;
            }
            editGrid(QStringLiteral("Delete"));
            refreshSelectedRows();
            recomputeAfterEdit();
            break;
        case 5:
            SS->SetSelection(1, 1, SS->MaxCols(), std::max(SS->DataRowCnt(), 1));
            break;
        case 7:
            if (!grid)
                break;
            SpreadsheetEdit(SS, QStringLiteral("Insert Row"));
            ui().processEvents();
            session_.DataEntryFilledRows[p_] = LastFilledRow(SS, 1);
            if (mnu_Outliers[kOutlierHighlight]->isChecked())
                runOutlierCommand(kOutlierHighlight, true);
            else
                ShadeGridColumns();
            break;
        case 8:
            if (!grid)
                break;
            editGrid(QStringLiteral("Delete Row"));
            refreshSelectedRows();
            recomputeAfterEdit();
            break;
        case 9:
            SS->setUpdatesEnabled(false);
            Graph1->hide();
            editGrid(QStringLiteral("Copy Down"));
            refreshByColumn(SS->ActiveCol() != 1);
            SS->setUpdatesEnabled(true);
            Graph1->show();
            ui().processEvents();
            ComputeGridStatistics();
            session_.UserEdited = false;
            gridChanged_ = gridChangedSinceFocus_ = true;
            cmd_AutoColumn_Click();
            reapplyOutlierCommand();
            UpdateOutlierCommands();
            break;
        case 11:
            Graph1->copyToClipboard();
            break;
        case 13: {
            ui().setHourglass(true);
            const QString nominal = session_.TemplateParameter.NominalUnits;
            const QString offset = session_.TemplateParameter.OffsetUnits;
            session_.ErrorFlag = false;
            session_.UnitsEditorArea = analysis_.MeasurementArea;
            session_.UnitsEditorUnits = MeasUnitsBox->currentText();
            ui().setHourglass(false);
            ShowUnitsRevision(analysis_, session_, settings_, this);
            if (session_.ErrorFlag)
                break;
            ui().setHourglass(true);
            const bool wasLoading = loading_;
            loading_ = true;
            session_.TemplateParameter.NominalUnits = nominal;
            session_.TemplateParameter.OffsetUnits = offset;
            loadUnits();
            loading_ = wasLoading;
            ui().setHourglass(false);
            break;
        }
        default:
            break;
    }
}

void DataEntryTemplate::gridCellEdited(int row, int column) {
    if (beforeEdit_.valid && beforeEdit_.row == row && beforeEdit_.column == column &&
        beforeEdit_.text != SS->cellText(row, column))
        lastEdit_ = beforeEdit_;
    SS_CellChanged(row, column);
    beforeEdit_ = {row, column, SS->cellText(row, column), true};
}

void DataEntryTemplate::SS_GotFocus() {
    if (SS->ActiveRow() > 0 && SS->ActiveCol() > 0)
        SS->SetActiveCell(SS->ActiveCol(), SS->ActiveRow());
    mnu_Edit_Action[5]->setVisible(true);
}

void DataEntryTemplate::SS_LostFocus() {
    mnu_Edit_Action[5]->setVisible(false);
    if (LastFilledRow(SS, 1) > 0 && gridChangedSinceFocus_)
        form_.confidenceLimitsEntered = false;
    gridChangedSinceFocus_ = false;
}

void DataEntryTemplate::SS_CellChanged(int row, int column) {
    if (gridEditInProgress_ || loading_)
        return;
    const int r12 = std::max(LastFilledRow(SS, 1), LastFilledRow(SS, 2));
    if (r12 != outlierMarkRows_) {
        outlierMarks_.clear();
        outlierMarkRows_ = r12;
    }
    session_.UserEdited = false;
    // The other rows' counterparts stand as they were written.
    if (row > 0) {
        updateRow(row, column);
        refreshSelectedRows();
    }
    session_.DataEntryFilledRows[p_] = LastFilledRow(SS, column >= 1 && column <= 4 ? column : 1);
    if (session_.DataEntryFilledRows[p_] > 0 && !form_.overrideSample)
        form_.sampleSizeTyped = false;
    ComputeGridStatistics();
    DrawHistogram();
    gridChanged_ = gridChangedSinceFocus_ = true;
    reapplyOutlierCommand();
    UpdateOutlierCommands();
}

void DataEntryTemplate::cmd_ssChange_Click() {
    refreshRows(SS->ActiveCol() == 1 ? 1 : 2);
    session_.UserEdited = true;
    SS_CellChanged(SS->ActiveRow(), SS->ActiveCol());
}

// ---- the histogram ----

void DataEntryTemplate::setColumnCount(int count) {
    analysis_.DataEntryColumnCount[p_] = static_cast<qint16>(count);
    // The record keeps a height for every column, so that it can be saved.
    SingleList& values =
        p_ == kMeasuringSample ? analysis_.MTEHistogramValues : analysis_.SUHistogramValues;
    if (count > 0 && values.size() < count + 1)
        values.resize(count + 1, 0.0f);
}

void DataEntryTemplate::DrawHistogram() {
    ++histogramDrawings_;
    const int n = LastFilledRow(SS, 1);
    const int k = analysis_.DataEntryColumnCount[p_];
    const bool deviations = analysis_.DataEntryHistogramOfDeviations[p_] != 0;
    const QString bottom =
        deviations ? QStringLiteral("Deviations from Nominal") : QStringLiteral("Measured Values");
    // Only counts of cells and means weigh a value: the other samples need no re-read.
    const bool weighted = form_.type == SampleType::Cells || form_.type == SampleType::MeanValues;
    const QList<SampleRowText> rows = weighted ? gridRows(n) : QList<SampleRowText>();
    const GridStatistics& s = form_.stats;
    if (k <= 0 || n <= 0 || s.valueCount <= 0) {
        // Clearing an empty chart again would lay it out anew for nothing.
        if (Graph1->isEmpty() && Graph1->title().isEmpty() && Graph1->bottomTitle() == bottom &&
            Graph1->leftTitle() == u"Relative Frequency")
            return;
        Graph1->clear();
        Graph1->setLeftTitle(QStringLiteral("Relative Frequency"));
        Graph1->setBottomTitle(bottom);
        return;
    }
    // The counted values, each with its own row's weight.
    const std::vector<int> weights = histogramWeights(s, form_.type, rows, false);
    const std::vector<double> values(s.deviationValues.begin() + 1, s.deviationValues.end());
    std::vector<float> heights(static_cast<size_t>(k) + 2, 0.0f);
    SingleList& record =
        p_ == kMeasuringSample ? analysis_.MTEHistogramValues : analysis_.SUHistogramValues;
    double low = 0.0, high = 0.0;
    BuildHistogram(session_, values, weights, heights, k, low, high);
    if (session_.ErrorFlag) {
        ui().setHourglass(false);
        return;
    }
    record = SingleList(k + 1, 0.0f);
    histogramHeights_.clear();
    for (int i = 1; i <= k; ++i) {
        record[i] = heights[static_cast<size_t>(i)];
        histogramHeights_ << static_cast<double>(heights[static_cast<size_t>(i)]);
    }
    const double D = deviationRatio_ == 0.0 ? 1.0 : deviationRatio_;
    if (!deviations) {
        histogramLowValue_ = low / D + session_.TemplateParameter.NominalValue;
        histogramHighValue_ = high / D + session_.TemplateParameter.NominalValue;
    } else {
        histogramLowDeviation_ = low;
        histogramHighDeviation_ = high;
    }
    SetHistogramAxisLabels();
    const QString format = FormatLike(deviations ? MeanDeviationBox->text() : MeanBox->text());
    const QStringList labels = histogramBarLabels(ControlNumber(histogramEndLabels_[0]),
                                                  ControlNumber(histogramEndLabels_[2]), k, format);
    // A histogram of the same classes keeps its axes; only the bars move.
    if (Graph1->bottomTitle() == bottom && Graph1->leftTitle() == u"Relative Frequency" &&
        Graph1->updateBarHeights(histogramHeights_, labels, kBars))
        return;
    Graph1->clear();
    Graph1->setLeftTitle(QStringLiteral("Relative Frequency"));
    Graph1->setBottomTitle(bottom);
    Graph1->setBars(histogramHeights_, labels, kBars);
}

void DataEntryTemplate::SetHistogramAxisLabels() {
    HistogramAxisUnits u;
    u.deviations = analysis_.DataEntryHistogramOfDeviations[p_] != 0;
    u.measurementRatio = measurementRatio_;
    u.deviationRatio = deviationRatio_;
    u.measurementUnits = MeasUnitsBox->currentText();
    u.deviationUnits = DevUnitsBox->currentText();
    u.statisticsFormat = statisticsFormat_;
    histogramEndLabels_ =
        u.deviations ? histogramAxisTexts(histogramLowDeviation_, histogramHighDeviation_, u)
                     : histogramAxisTexts(histogramLowValue_, histogramHighValue_, u);
    TextTriple& record =
        p_ == kMeasuringSample ? analysis_.MTEHistogramLabels : analysis_.SUHistogramLabels;
    for (int i = 0; i < 3; ++i)
        record[static_cast<size_t>(i)] = histogramEndLabels_[static_cast<size_t>(i)];
}

void DataEntryTemplate::cmd_AutoColumn_Click() {
    if (loading_ || suppressEvents_)
        return;
    ComputeGridStatistics();
    const GridStatistics& s = form_.stats;
    const auto n = static_cast<int>(s.valueCount);
    if (n >= 1 && n <= 3) {
        MsgBox(QStringLiteral("At least four different sampled values are needed to determine "
                              "the optimal number of histogram cells."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Insufficient Sample"));
        return;
    }
    const std::vector<double> values(s.measuredValues.begin() + 1, s.measuredValues.end());
    const int chosen = automaticColumnCount(values, s.stdDeviation, s.sampleMean);
    if (chosen > 0) {
        // Counts of 0 throughout: nothing to draw, and the count stays.
        const std::vector<int> weights =
            histogramWeights(s, form_.type, gridRows(LastFilledRow(SS, 1)), true);
        std::vector<float> heights(static_cast<size_t>(chosen) + 2, 0.0f);
        double low = 0.0, high = 0.0;
        BuildHistogram(session_, values, weights, heights, chosen, low, high);
        if (session_.ErrorFlag) {
            session_.ErrorFlag = false;
            ui().setHourglass(false);
            return;
        }
    }
    setColumnCount(chosen);
    NumberOfColumnsBox->setText(QString::number(chosen));
    DrawHistogram();
}

void DataEntryTemplate::NumberOfColumnsBox_LostFocus() {
    if (loading_)
        return;
    const int current = analysis_.DataEntryColumnCount[p_];
    const ColumnCountEntry e =
        typedColumnCount(NumberOfColumnsBox->text(), current, kHistogramMaxColumns);
    switch (e.outcome) {
        case ColumnCountEntry::Outcome::Unchanged:
            return;
        // The box shows the count in use before the message takes the focus:
        // leaving it again then changes nothing and tells nothing.
        case ColumnCountEntry::Outcome::NotPositive:
            // The count and the histogram stay as they were.
            NumberOfColumnsBox->setText(QString::number(current));
            MsgBox(QStringLiteral("Must be a positive integer."), MsgButtons::OK, MsgIcon::Critical,
                   kColumnsError);
            NumberOfColumnsBox->setFocus();
            NumberOfColumnsBox->selectAll();
            return;
        case ColumnCountEntry::Outcome::TooMany:
            setColumnCount(e.count);
            NumberOfColumnsBox->setText(QString::number(e.count));
            MsgBox(QStringLiteral("Can't exceed %1 columns.").arg(kHistogramMaxColumns),
                   MsgButtons::OK, MsgIcon::Critical, kColumnsError);
            NumberOfColumnsBox->setFocus();
            break;
        case ColumnCountEntry::Outcome::Cleared:
            histogramHeights_.clear();
            setColumnCount(0);
            NumberOfColumnsBox->clear();
            break;
        case ColumnCountEntry::Outcome::Set:
            setColumnCount(e.count);
            NumberOfColumnsBox->setText(QString::number(e.count));
            break;
    }
    DrawHistogram();
}

void DataEntryTemplate::opt_HistogramValues_Click(int index) {
    if (loading_ || suppressEvents_ || index < 0 || index > 1)
        return;
    analysis_.DataEntryHistogramOfDeviations[p_] = static_cast<qint16>(index);
    ui().processEvents();
    DrawHistogram();
}

// ---- outliers ----

double DataEntryTemplate::measuredOf(double v) const {
    const double n = session_.TemplateParameter.NominalValue;
    if (MeasUnitsBox->currentText() == kPpmUnits && NominalUnitsBox->currentText() != kPpmUnits)
        return n == 0.0 ? 0.0 : v / n * 1.0e6;
    return v * measurementRatio_;
}

double DataEntryTemplate::measuredSpread(double s) const {
    const double n = session_.TemplateParameter.NominalValue;
    if (MeasUnitsBox->currentText() == kPpmUnits && NominalUnitsBox->currentText() != kPpmUnits)
        return n == 0.0 ? 0.0 : s / std::abs(n) * 1.0e6;
    return s * measurementRatio_;
}

QList<OutlierRowState> DataEntryTemplate::outlierRows(int last) const {
    QList<OutlierRowState> rows;
    rows.reserve(last);
    for (int r = 1; r <= last; ++r)
        rows << outlierState(r, SS->cellText(r, 1), SS->cellForeColor(r, 1));
    return rows;
}

OutlierRowState DataEntryTemplate::outlierState(int row, const QString& measured,
                                                const QColor& fore) const {
    OutlierRowState o;
    o.blank = QStringView(measured).trimmed().isEmpty();
    const std::optional<double> known = writtenMeasured(row, measured);
    o.value = known ? *known : ControlNumber(measured);
    o.red = fore == kHighlighted;
    o.grey = fore == kExcluded;
    return o;
}

bool DataEntryTemplate::reapplyOutlierCommand() {
    if (mnu_Outliers[kOutlierHighlight]->isChecked())
        runOutlierCommand(kOutlierHighlight, true);
    else if (mnu_Outliers[kOutlierExclude]->isChecked())
        runOutlierCommand(kOutlierExclude, true);
    else
        return false;
    return true;
}

void DataEntryTemplate::mnu_Outliers_Click(int index) {
    runOutlierCommand(index, false);
}

void DataEntryTemplate::runOutlierCommand(int index, bool reapplying) {
    if (index < 0 || index > 5)
        return;
    mnu_Outliers[kOutlierExclude]->setVisible(true);
    mnu_Outliers[kOutlierInclude]->setVisible(true);
    lastOutlierAction_ = static_cast<qint16>(index);
    const double mean = measuredOf(form_.stats.sampleMean);
    const double s = measuredSpread(form_.stats.stdDeviation);
    const double T = outlierThreshold(form_.stats.sampleCount, s);
    const int c = LastFilledRow(SS, 1);
    bool changed = true;
    const auto colour = [this](int r, const QColor& color) {
        for (int j = 1; j <= 4; ++j)
            SS->setCellForeColor(r, j, color);
    };
    switch (index) {
        case kOutlierRemove: {
            if (MsgBox(QStringLiteral("This action may result in a loss of data without "
                                      "recovery.\nDo you want to continue?"),
                       MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("Possible Data Loss")) != MsgAnswer::Yes)
                return;
            outlierMarks_.clear();
            for (int r = 1; r <= c; ++r) {
                std::array<MarkedCell, 4> row;
                for (int j = 1; j <= 4; ++j) {
                    const QTableWidgetItem* it = SS->item(r - 1, j - 1);
                    const QVariant fore = it ? it->data(Qt::ForegroundRole) : QVariant();
                    row[static_cast<size_t>(j - 1)] = {
                        SS->cellText(r, j),
                        fore.isValid() ? fore.value<QBrush>().color() : QColor()};
                }
                outlierMarks_ << row;
            }
            const QList<int> gone =
                outlierRowsToRemove(gridRows(c), form_.type, form_.stats.sampleCount, mean, s);
            for (auto it = gone.crbegin(); it != gone.crend(); ++it)
                SS->DeleteRows(*it, 1);
            ui().processEvents();
            break;
        }
        case kOutlierRestore: {
            const auto R = static_cast<int>(outlierMarks_.size());
            if (R > 0)
                SS->ClearRange(1, 1, 4, R, true);
            for (int r = 1; r <= R; ++r) {
                for (int j = 1; j <= 4; ++j) {
                    const MarkedCell& m = outlierMarks_[r - 1][static_cast<size_t>(j - 1)];
                    SS->setCellText(r, j, m.text);
                    SS->setCellForeColor(r, j, m.color);
                }
            }
            break;
        }
        case kOutlierHighlight:
            ShadeGridColumns();
            for (int r = 1; r <= c; ++r) {
                const QString t = SS->cellText(r, 1);
                // Excluded rows keep their grey.
                if (t.trimmed().isEmpty() || SS->cellForeColor(r, 1) == kExcluded)
                    continue;
                colour(r, isOutlier(ControlNumber(t), mean, T) ? kHighlighted : QColor());
            }
            // Colours alone change no statistics.
            changed = !reapplying;
            break;
        case kOutlierUndoHighlight:
            for (int r = 1; r <= c; ++r) {
                if (SS->cellForeColor(r, 1) == kHighlighted)
                    colour(r, QColor());
            }
            mnu_Outliers[kOutlierHighlight]->setChecked(false);
            ShadeGridColumns();
            break;
        case kOutlierExclude: {
            bool any = false;
            for (int r = 1; r <= c; ++r) {
                const QString t = SS->cellText(r, 1).trimmed();
                if (t.isEmpty() || !isOutlier(ControlNumber(t), mean, T))
                    continue;
                if (SS->cellForeColor(r, 1) == kExcluded && t.contains(QLatin1Char('*')))
                    continue;
                colour(r, kExcluded);
                // A row that carries its marker already keeps the one.
                if (!t.contains(QLatin1Char('*')))
                    SS->setCellText(r, 1, t + QStringLiteral(" *"));
                any = true;
            }
            changed = any || !reapplying;
            break;
        }
        case kOutlierInclude:
            for (int r = 1; r <= c; ++r) {
                if (SS->cellForeColor(r, 1) != kExcluded)
                    continue;
                colour(r, QColor());
                const QString t = SS->cellText(r, 1);
                const qsizetype star = t.indexOf(QLatin1Char('*'));
                if (star >= 0)
                    SS->setCellText(r, 1, t.left(star).trimmed());
            }
            mnu_Outliers[kOutlierExclude]->setChecked(false);
            ShadeGridColumns();
            break;
        default:
            break;
    }

    if (changed) {
        refreshSelectedRows();
        ui().processEvents();
        ComputeGridStatistics();
        session_.UserEdited = false;
        DrawHistogram();
    }
    if (index == kOutlierRemove) {
        mnu_Outliers[kOutlierExclude]->setVisible(false);
        mnu_Outliers[kOutlierInclude]->setVisible(false);
    }
    if (reapplying)
        return;
    for (QAction* a : mnu_Outliers)
        a->setChecked(false);
    if (index == kOutlierRemove || index == kOutlierHighlight || index == kOutlierExclude)
        mnu_Outliers[static_cast<size_t>(index)]->setChecked(true);
    UpdateOutlierCommands();
    if (NumberOfColumnsBox->text().trimmed() == QLatin1String("0"))
        cmd_AutoColumn_Click();
}

void DataEntryTemplate::UpdateOutlierCommands() {
    showOutlierCommands(outlierRows(LastFilledRow(SS, 1)));
}

void DataEntryTemplate::showOutlierCommands(const QList<OutlierRowState>& rows) {
    const double s = measuredSpread(form_.stats.stdDeviation);
    const bool marks = std::any_of(outlierMarks_.cbegin(), outlierMarks_.cend(),
                                   [](const auto& r) { return !r[0].text.trimmed().isEmpty(); });
    const OutlierCommandStates st =
        outlierCommandStates(rows, measuredOf(form_.stats.sampleMean),
                             outlierThreshold(form_.stats.sampleCount, s), marks);
    mnu_Outliers[kOutlierRemove]->setEnabled(st.remove);
    mnu_Outliers[kOutlierRestore]->setEnabled(st.restore);
    mnu_Outliers[kOutlierHighlight]->setEnabled(st.highlight);
    mnu_Outliers[kOutlierUndoHighlight]->setEnabled(st.undoHighlight);
    mnu_Outliers[kOutlierExclude]->setEnabled(st.exclude);
    mnu_Outliers[kOutlierInclude]->setEnabled(st.include);
}

// ---- the sample statistics window's inputs ----

void DataEntryTemplate::EnableStatisticsMenu(bool enabled) {
    mnu_Statistics[0]->setEnabled(enabled);
    mnu_Statistics[1]->setEnabled(enabled);
}

void DataEntryTemplate::mnu_Statistics_Click(int index) {
    if (index == 0 && SS->DataRowCnt() < 10) {
        MsgBox(QStringLiteral("At least ten different sampled values are required for normality "
                              "testing.\n"),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("No Test Possible"));
        return;
    }
    const double keptSpread = form_.stats.stdDeviation;
    pnl_SamplingOptions->setEnabled(false);
    syncForm();
    const int L = LastFilledRow(SS, 1);
    const QList<SampleRowText> rows = gridRows(L);
    StoreSampleResults(analysis_, session_, p_, form_, commitInputs(), rows);

    StatsViewInputs& v = session_.StatsView;
    fillWholeSampleInputs(v, form_.stats, form_.type, analysis_.DataEntrySampleCount[p_],
                          shownStandardUncertainty(form_), form_.useMeanUncertainty, rows);
    v.StatsViewNominalUnits = analysis_.SUParameter.NominalUnits;
    v.StatsViewDeviationUnits = analysis_.SUParameter.OffsetUnits;
    v.StatsViewUnitFactor = analysis_.SUParameter.ToleranceUnitFactor;
    v.StatsViewNominal = analysis_.SUParameter.NominalValue;

    const SelectionRows sel = statisticsSelection(SS->SelBlockRow(), SS->SelBlockRow2(), L);
    SelectionContext c;
    c.type = form_.type;
    c.nominal = session_.TemplateParameter.NominalValue;
    c.measurementRatio = measurementRatio_;
    c.deviationRatio = deviationRatio_;
    c.useMeanUncertainty = SamplingDistrChkBox->isChecked();
    c.overrideSample = form_.overrideSample;
    c.sampleSizeTyped = form_.sampleSizeTyped;
    LoadStatisticsView(v, rows, sel.first, sel.last, c);

    if (index == 0) {
        QApplication::processEvents();
        ShowViewStats({analysis_, session_, settings_}, this);
        QApplication::processEvents();
    } else {
        // The value held, not the box's rounded text, in the deviation units.
        v.SampleSizeEvalInput1 =
            plainNumberText((deviationRatio_ == 0.0 ? 1.0 : deviationRatio_) * keptSpread);
        v.SampleSizeEvalInput2 = MeasUnitsBox->currentText();
        v.SampleSizeEvalInput3 = DevUnitsBox->currentText();
        v.StatsViewUnitFactor = deviationRatio_ == 0.0 ? 1.0 : deviationRatio_;
        v.SampleSizeEvalInput4 = v.StatsViewTotalCount;
        ShowSampleSizeEvaluator({analysis_, session_, settings_}, this,
                                QStringLiteral("Measurement Data Entry Worksheet"));
    }
    pnl_SamplingOptions->setEnabled(true);
    form_.stats.stdDeviation = keptSpread;
}
