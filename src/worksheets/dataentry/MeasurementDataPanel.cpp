/*
 * Keeps two grid columns, the measured value and its deviation from nominal, in step with each
 * other and with the chosen units. The unit lists yield ratios and decimal shifts, which
 * counterpartUnits bundles for the row conversions. Each converted row is written to the grid, and
 * its numbers are remembered in written_ beside the texts they belong to. The rows handed on for
 * statistics and outlier tests reuse such a number while the cell text still matches, and
 * otherwise leave it to be read from the text. setParameter has to run before loadUnits, which
 * reads and stores units under the parameter index.
 */
#include "worksheets/dataentry/MeasurementDataPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "data/ui/UnitsSelection.h"
#include "model/RandomSample.h"
#include "model/Records.h"
#include "model/analysis/RandomSamples.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "worksheets/dataentry/DataEntryControls.h"

namespace {

const QColor kHeaderRow(220, 200, 140);
const QColor kOddRows(245, 240, 210);
const QColor kEvenRows(255, 250, 230);
const QColor kNotANumber(255, 200, 200);
const QString kNotANumberTip =
    QStringLiteral("This entry is not a number: it is left out of the statistics.");

// text is the start of the sentence; the second line of the message completes it.
void tellPpmOfZero(const QString& text) {
    MsgBox(text + QLatin1Char('\n') + QStringLiteral("is zero.  Please select other units."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Undefined Relative Units"));
}

}  // namespace

MeasurementDataPanel::MeasurementDataPanel(const MeasurementDataParts& parts, Hooks hooks,
                                           QWidget* parent)
    : QFrame(parent), parts_(parts), hooks_(std::move(hooks)) {
    styleDataEntryGroup(this, QStringLiteral("pnl_MeasurementData"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    pnlHeader_1 = dataEntryHeader(this, QStringLiteral("pnlHeader_1"),
                                  QStringLiteral("  Measurement Results"));
    v->addWidget(pnlHeader_1);
    auto* labels = new QGridLayout();
    labels->setHorizontalSpacing(8);
    pnl_UnitsLabel[0] = dataEntryCaption(this, QStringLiteral("pnl_UnitsLabel_0"),
                                         QStringLiteral("Measured Values"));
    pnl_UnitsLabel[1] = dataEntryCaption(this, QStringLiteral("pnl_UnitsLabel_1"),
                                         QStringLiteral("Deviations from Nominal"));
    MeasUnitsBox = new QComboBox(this);
    MeasUnitsBox->setObjectName(QStringLiteral("MeasUnitsBox"));
    DevUnitsBox = new QComboBox(this);
    DevUnitsBox->setObjectName(QStringLiteral("DevUnitsBox"));
    for (int i = 0; i < 2; ++i) {
        pnl_UnitsLabel[i]->setAlignment(Qt::AlignCenter);
        labels->addWidget(pnl_UnitsLabel[i], 0, i);
    }
    labels->addWidget(PanelWith(this, QStringLiteral("PnlBox_0"), MeasUnitsBox), 1, 0);
    labels->addWidget(PanelWith(this, QStringLiteral("PnlBox_1"), DevUnitsBox), 1, 1);
    v->addLayout(labels);
    // activated fires when the user picks an entry, not on setCurrentIndex, so putting a list back
    // from code does not start these handlers again.
    connect(MeasUnitsBox, &QComboBox::activated, this, [this] { MeasUnitsBox_Change(); });
    connect(DevUnitsBox, &QComboBox::activated, this, [this] { DevUnitsBox_Change(); });

    SS = new SpreadGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(4);
    // A starting size: loadStoredSample raises it for a longer stored sample.
    SS->setMaxRows(2000);
    SS->setEnterMovesDown(true);  // a column of readings is typed one below the other
    SS->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(SS, 1);
    // The nominal and tolerance units, never shown: what the ratios are taken against.
    NominalUnitsBox = new QComboBox(this);
    NominalUnitsBox->setObjectName(QStringLiteral("NominalUnitsBox"));
    NominalUnitsBox->hide();
    OffsetUnitsBox = new QComboBox(this);
    OffsetUnitsBox->setObjectName(QStringLiteral("OffsetUnitsBox"));
    OffsetUnitsBox->hide();
}

void MeasurementDataPanel::showParameterKind(bool subject) {
    setProperty("caption", subject ? QStringLiteral("Subject Parameter Measurement Results")
                                   : QStringLiteral("Measuring Parameter Measurement Results"));
    pnlHeader_1->setText(QStringLiteral("  ") + property("caption").toString());
}

// ---- units ----

void MeasurementDataPanel::setParameter(int p, int nominalDecimals) {
    // p_ selects the entries of the per-parameter sample tables, so a wrong index here would read
    // and overwrite another parameter's units.
    p_ = p;
    nominalDecimals_ = nominalDecimals;
}

void MeasurementDataPanel::loadUnits() {
    // A parameter without stored units starts with those of the subject, and the choice is stored
    // at once so that later reads find it.
    if (parts_.samples.DataEntryMeasurementUnits[p_].isEmpty())
        parts_.samples.DataEntryMeasurementUnits[p_] = parts_.subject.NominalUnits;
    if (parts_.samples.DataEntryDeviationUnits[p_].isEmpty())
        parts_.samples.DataEntryDeviationUnits[p_] = parts_.subject.OffsetUnits;
    const UnitsFillScope scope;
    // While this is set, both change handlers return at once, so filling the lists neither stores
    // units nor emits a signal.
    filling_ = true;
    QString area = parts_.measurementArea;
    QString units = parts_.templateParameter.NominalUnits;
    FillUnitsCombo(parts_.unitsDatabasePath, NominalUnitsBox, area, units);
    units = parts_.templateParameter.OffsetUnits;
    FillUnitsCombo(parts_.unitsDatabasePath, OffsetUnitsBox, area, units);
    parts_.subject.NominalUnitsIndex = NominalUnitsBox->currentIndex();
    // units is loaded afresh before each fill, as the same variable serves all four lists.
    units = parts_.samples.DataEntryMeasurementUnits[p_];
    FillUnitsCombo(parts_.unitsDatabasePath, MeasUnitsBox, area, units);
    // findText gives -1 for units that are not in the list, which leaves the list without a
    // selection.
    MeasUnitsBox->setCurrentIndex(MeasUnitsBox->findText(units));
    units = parts_.samples.DataEntryDeviationUnits[p_];
    FillUnitsCombo(parts_.unitsDatabasePath, DevUnitsBox, area, units);
    DevUnitsBox->setCurrentIndex(DevUnitsBox->findText(units));
    filling_ = false;
    // With a nominal in ppm no other unit can be converted to it here: both lists are set to the
    // nominal entry and locked, with ratios of 1 and no shift.
    if (NominalUnitsBox->currentText() == kPpmUnits) {
        measurementRatio_ = deviationRatio_ = 1.0;
        measurementShift_ = deviationShift_ = 0;
        for (QComboBox* list : {MeasUnitsBox, DevUnitsBox}) {
            list->setCurrentIndex(NominalUnitsBox->currentIndex());
            list->setEnabled(false);
        }
    } else {
        ComputeUnitRatios();
        ComputeAllUnitsDecimalShifts();
        // Measured values in ppm lock the deviation list; MeasUnitsBox_Change applies the same
        // rule.
        DevUnitsBox->setEnabled(MeasUnitsBox->currentText() != kPpmUnits);
    }
    // The baseline for the first unit change: without it the signal would report a shift left from
    // the previously loaded units.
    previousMeasurementShift_ = measurementShift_;
}

QString MeasurementDataPanel::measurementUnits() const {
    return MeasUnitsBox->currentText();
}

QString MeasurementDataPanel::deviationUnits() const {
    return DevUnitsBox->currentText();
}

// Accepts the list itself or a child widget inside it; a null pointer gives false.
bool MeasurementDataPanel::holdsUnitsList(const QWidget* w) const {
    for (const QWidget* list :
         {static_cast<QWidget*>(MeasUnitsBox), static_cast<QWidget*>(DevUnitsBox)})
        if (w && (w == list || list->isAncestorOf(w)))
            return true;
    return false;
}

// A zero ratio would turn every converted value into zero, as measuredOf and measuredSpread
// multiply by it.
void MeasurementDataPanel::mendZeroRatios() {
    if (measurementRatio_ == 0.0)
        measurementRatio_ = 1.0;
    if (deviationRatio_ == 0.0)
        deviationRatio_ = 1.0;
}

UnitsChoice MeasurementDataPanel::choiceOf(const QComboBox* list) const {
    // The index is -1 while nothing is selected, and ComputeUnitRatios tests for that.
    const int i = list->currentIndex();
    return {list->currentText(), i, unitRatioAt(list, i)};
}

// The ratio of the units picked in list to the nominal units, kept in ratio;
// false where ppm of a zero nominal was refused (the list is put back).
bool MeasurementDataPanel::ratioFromList(QComboBox* list, double& ratio, bool tell) {
    const UnitsChoice nominal = choiceOf(NominalUnitsBox);
    // Worked on as a copy, so that an outcome other than Set cannot leave a half-made result in
    // ratio.
    double r = ratio;
    switch (
        unitsPerNominalUnit(nominal, choiceOf(list), parts_.templateParameter.NominalValue, r)) {
        case UnitsRatioOutcome::Set:
            ratio = r;
            break;
        case UnitsRatioOutcome::Refused:
            // A refused conversion falls back to 1 and still returns true, so the caller carries
            // on with the picked units.
            ratio = 1.0;
            if (tell)
                tellRefusedConversion(parts_.unitsDatabasePath, NominalUnitsBox->currentText(),
                                      list->currentText());
            break;
        case UnitsRatioOutcome::PpmOfZeroNominal:
            if (tell && !hooks_.loading())
                tellPpmOfZero(QStringLiteral(
                    "Measured value units cannot be \"ppm\" when the nominal value"));
            list->setCurrentIndex(NominalUnitsBox->currentIndex());
            return false;
    }
    return true;
}

bool MeasurementDataPanel::measurementRatioFromList(bool tell) {
    return ratioFromList(MeasUnitsBox, measurementRatio_, tell);
}

bool MeasurementDataPanel::deviationRatioFromList(bool tell) {
    return ratioFromList(DevUnitsBox, deviationRatio_, tell);
}

void MeasurementDataPanel::ComputeUnitRatios() {
    measurementRatioFromList(true);
    deviationRatioFromList(true);
    // Comes after both ratios are taken, since either may have ended as zero.
    mendZeroRatios();
    const UnitsChoice nominal = choiceOf(NominalUnitsBox);
    const UnitsChoice offset = choiceOf(OffsetUnitsBox);
    // Multipliers of 1 for the nominal and 0.001 for the offset units give a factor of 1000.
    // Without a selected offset unit, or with a multiplier that is not positive, the factor is 1
    // and nothing is divided by zero.
    parts_.templateParameter.ToleranceUnitFactor =
        offset.index < 0 || nominal.multiplier <= 0.0 || offset.multiplier <= 0.0
            ? 1.0
            : nominal.multiplier / offset.multiplier;
}

void MeasurementDataPanel::ComputeAllUnitsDecimalShifts() {
    const UnitsChoice nominal = choiceOf(NominalUnitsBox);
    measurementShift_ = unitsDecimalShift(parts_.measurementArea, nominal, choiceOf(MeasUnitsBox));
    deviationShift_ = unitsDecimalShift(parts_.measurementArea, nominal, choiceOf(DevUnitsBox));
}

// A snapshot of everything a row conversion depends on. Loops take it once and pass it to each
// row; it must be taken anew after a change of units, ratios or decimals.
CounterpartUnits MeasurementDataPanel::counterpartUnits() const {
    CounterpartUnits u;
    u.nominal = parts_.templateParameter.NominalValue;
    u.measurementRatio = measurementRatio_;
    u.deviationRatio = deviationRatio_;
    u.measurementPpm = MeasUnitsBox->currentText() == kPpmUnits;
    u.deviationPpm = DevUnitsBox->currentText() == kPpmUnits;
    u.nominalDecimals = nominalDecimals_;
    u.measurementShift = measurementShift_;
    u.deviationShift = deviationShift_;
    u.plainPoint = plainNumberPoint();
    return u;
}

void MeasurementDataPanel::MeasUnitsBox_Change() {
    if (filling_ || hooks_.suppressed())
        return;
    // Tested before anything is stored, so refused units do not reach the sample. A nominal that
    // is itself in ppm is exempt, as no division by the nominal value is needed then.
    if (MeasUnitsBox->currentText() == kPpmUnits && parts_.templateParameter.NominalValue == 0.0 &&
        NominalUnitsBox->currentText() != kPpmUnits) {
        if (!hooks_.loading())
            tellPpmOfZero(QStringLiteral("Units cannot be \"ppm\" when the nominal value"));
        MeasUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
        return;
    }
    parts_.samples.DataEntryMeasurementUnits[p_] = MeasUnitsBox->currentText();
    ComputeUnitRatios();
    ComputeAllUnitsDecimalShifts();
    // The old shift is saved before it is replaced, because the signal carries both. Going from a
    // shift of 3 to 0 emits (3, 0), and the next change starts from 0.
    const int previous = previousMeasurementShift_;
    previousMeasurementShift_ = measurementShift_;
    DevUnitsBox->setEnabled(MeasUnitsBox->currentText() != kPpmUnits);
    emit measurementUnitsChosen(previous, measurementShift_);
}

void MeasurementDataPanel::DevUnitsBox_Change() {
    if (filling_ || hooks_.suppressed())
        return;
    // The ratio is tried first: when ppm of a zero nominal is refused, the stored units stay as
    // they were and no signal goes out.
    if (!deviationRatioFromList(true))
        return;
    parts_.samples.DataEntryDeviationUnits[p_] = DevUnitsBox->currentText();
    // Run for the steps the single ratio lacks: mending zero ratios and renewing the tolerance
    // factor.
    ComputeUnitRatios();
    ComputeAllUnitsDecimalShifts();
    emit deviationUnitsChosen();
}

// Converts from nominal to measurement units. Ppm is relative to the nominal value: 0.001 on a
// nominal of 10 is 100 ppm. A zero nominal gives 0 instead of a division by zero.
double MeasurementDataPanel::measuredOf(double v) const {
    const double n = parts_.templateParameter.NominalValue;
    if (MeasUnitsBox->currentText() == kPpmUnits && NominalUnitsBox->currentText() != kPpmUnits)
        return n == 0.0 ? 0.0 : v / n * 1.0e6;
    return v * measurementRatio_;
}

// Like measuredOf, but divides by the magnitude of the nominal, so that a spread stays positive:
// 0.001 on a nominal of -10 is 100 ppm here and -100 there.
double MeasurementDataPanel::measuredSpread(double s) const {
    const double n = parts_.templateParameter.NominalValue;
    if (MeasUnitsBox->currentText() == kPpmUnits && NominalUnitsBox->currentText() != kPpmUnits)
        return n == 0.0 ? 0.0 : s / std::abs(n) * 1.0e6;
    return s * measurementRatio_;
}

// ---- the grid ----

void MeasurementDataPanel::ShadeGridColumns() {
    SS->SetOddEvenRowColor(kOddRows, Qt::black, kEvenRows, Qt::black);
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); "
                       "border: 1px solid rgb(160, 150, 110); }")
            .arg(kHeaderRow.red())
            .arg(kHeaderRow.green())
            .arg(kHeaderRow.blue()));
    SS->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); }")
            .arg(kHeaderRow.red())
            .arg(kHeaderRow.green())
            .arg(kHeaderRow.blue()));
}

void MeasurementDataPanel::layOutColumns(const SampleGridLayout& l, SampleType type) {
    // The layout arrays are indexed by grid column, so entry 0 is not used here.
    for (int c = 1; c <= 4; ++c) {
        SS->setColHidden(c, !l.shown[c]);
        SS->setColHeaderText(c, l.headers[c]);
        SS->setColAlignment(
            c, l.rightAligned[c] ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
    }
    // Three text lines of header, 1.1 lines per data row.
    const int line = QFontMetrics(SS->font()).height();
    SS->setRowHeight(0, 3 * line + 6);
    SS->verticalHeader()->setDefaultSectionSize(static_cast<int>(std::lround(1.1 * line)) + 2);
    SS->setColWidth(0, QFontMetrics(SS->font()).horizontalAdvance(QStringLiteral("-1000-")));
    QHeaderView* h = SS->horizontalHeader();
    // Sets all sections back to stretching first, because an earlier layout with column 4 shown
    // left that one fixed.
    h->setSectionResizeMode(QHeaderView::Stretch);
    if (l.shown[4]) {
        // The header view counts from 0, so section 3 is grid column 4.
        h->setSectionResizeMode(3, QHeaderView::Fixed);
        SS->setColWidth(
            4, QFontMetrics(SS->font())
                   .horizontalAdvance(type == SampleType::Cells ? QStringLiteral("--Sample Size--")
                                                                : QStringLiteral("--Sample--")));
    }
    pnl_UnitsLabel[0]->setText(l.measurementLabel);
    pnl_UnitsLabel[1]->setText(l.deviationLabel);
}

void MeasurementDataPanel::loadStoredSample(bool typedSummary) {
    // Cleared before the early return, so a typed summary or an empty sample shows an empty grid
    // instead of the previous rows.
    SS->ClearRange(1, 1, 4, SS->MaxRows(), true);
    const qint32 rows = parts_.samples.DataEntryComputedCount[p_];
    const auto cell = [this](const TextTable2& t, int row) {
        // An entry missing from the table reads as empty text.
        return t.contains(p_, row) ? t.at(p_, row) : QString();
    };
    if (typedSummary || rows < 1)
        return;
    // The grid takes the whole stored sample: rows it could not show would be
    // lost by an OK that commits the grid, and left out of its statistics.
    if (rows > SS->MaxRows())
        SS->setMaxRows(rows);
    const int last = std::min<int>(rows, SS->MaxRows());
    for (int i = 1; i <= last; ++i) {
        const QString measured = cell(parts_.samples.DataEntryMeasuredValues, i);
        SS->setCellText(i, 1, measured);
        SS->setCellText(i, 2, cell(parts_.samples.DataEntryDeviations, i));
        SS->setCellText(i, 3, cell(parts_.samples.DataEntryStdDeviations, i));
        SS->setCellText(i, 4, cell(parts_.samples.DataEntryCellCounts, i));
        // An asterisk in the stored text marks an excluded row. The text colour set here is what
        // sampleRow and outlierState later read back as excluded, so the mark depends on the
        // colour being exactly this one.
        if (measured.contains(QLatin1Char('*'))) {
            for (int c = 1; c <= 4; ++c)
                SS->setCellForeColor(i, c, kExcludedRowText);
        }
    }
}

void MeasurementDataPanel::showRowValidity(int row, bool notANumber) {
    // The table widget counts from 0. A cell that has no item yet is left unmarked.
    QTableWidgetItem* it = SS->item(row - 1, 0);
    if (!it)
        return;
    if (notANumber) {
        it->setBackground(kNotANumber);
        it->setToolTip(kNotANumberTip);
    } else if (it->data(Qt::BackgroundRole).isValid() || !it->toolTip().isEmpty()) {
        // Only a mark is cleared: a write to an unmarked cell would repaint it for nothing.
        it->setData(Qt::BackgroundRole, QVariant());
        it->setToolTip(QString());
    }
}

// column names the cell that was typed and leads; the other cell is computed from it. Returns the
// two texts as they stand afterwards: the typed pair if the leading text is not a number, and an
// empty pair for a row or column that has no counterpart.
RowPair MeasurementDataPanel::updateRow(int row, int column, const CounterpartUnits& units) {
    if (row < 1 || (column != 1 && column != 2))
        return {};
    const RowPair typed{SS->cellText(row, 1), SS->cellText(row, 2)};
    const RowCounterpart r = updateRowValues(units, column, typed);
    writeCounterparts(row, column, typed, r);
    return r.notANumber ? typed : r.texts;
}

void MeasurementDataPanel::writeCounterparts(int row, int column, const RowPair& typed,
                                             const RowCounterpart& r) {
    // The mark sits on column 1, so just a bad measured value sets it; any other result clears it.
    showRowValidity(row, r.notANumber && column == 1);
    // Leaves both cells as typed. The remembered entry is left too, and the text comparison in
    // writtenMeasured and sampleRow keeps it from serving a different text.
    if (r.notANumber)
        return;
    SS->setCellText(row, 1, r.texts.measured);
    SS->setCellText(row, 2, r.texts.deviation);
    // The typed cell's number belongs to its text only where that was kept.
    if (written_.size() <= static_cast<size_t>(row))
        written_.resize(static_cast<size_t>(row) + 1);
    // Indexed by the 1-based grid row, hence the size of row + 1 above and the unused entry 0.
    WrittenRow& w = written_[static_cast<size_t>(row)];
    w = {r.texts.measured, r.texts.deviation, std::nullopt, std::nullopt};
    if (r.written) {
        // With column 2 typed, the measured number was computed and is kept if finite. With column
        // 1 typed, it was read from the typed text and is kept if that text was written back
        // unchanged. The deviation below follows the mirrored rule.
        if (column == 2 ? std::isfinite(r.measured) : r.texts.measured == typed.measured)
            w.measuredValue = r.measured;
        if (column == 1 || r.texts.deviation == typed.deviation)
            w.deviationValue = r.deviation;
    }
}

// keptColumn holds the texts that stand; the other column is recomputed from it. The last row is
// the larger of both columns, so a row filled in just one of them is reached too.
void MeasurementDataPanel::refreshRows(int keptColumn) {
    const int last = std::max(LastFilledRow(SS, 1), LastFilledRow(SS, 2));
    const CounterpartUnits units = counterpartUnits();
    for (int i = 1; i <= last; ++i)
        updateRow(i, keptColumn, units);
}

// Writes a pasted block and its counterparts in one pass and builds the statistics rows on the
// way. An empty result means the rows could not be told from what was written and have to be
// gathered from the grid instead; the paste itself is complete either way.
std::optional<MeasurementDataPanel::KnownRows> MeasurementDataPanel::pasteRows(
    const GridPasteBlock& block, int keptColumn, SampleType type) {
    const int first = block.row;
    const int end = block.row + static_cast<int>(block.rows.size());
    // Gives the pasted text for a cell, or null if the block does not cover it or the grid would
    // not accept it. textAt falls back to the grid on null, so it shows each cell as it will be
    // after the paste, before anything is written.
    const auto pasted = [&](int row, int column) -> const QString* {
        if (row < first || row >= end)
            return nullptr;
        const QStringList& cells = block.rows[row - first];
        for (qsizetype j = 0; j < cells.size(); ++j) {
            if (block.columnOf(j) == column)
                return SS->pasteWrites(row, column) ? &cells[j] : nullptr;
        }
        return nullptr;
    };
    const auto textAt = [&](int row, int column) {
        const QString* p = pasted(row, column);
        return p ? *p : SS->cellText(row, column);
    };
    // Rows past the last one with a measured value or a deviation keep the
    // pasted texts as they are.
    int last = SS->MaxRows();
    while (last >= 1 && textAt(last, 1).trimmed().isEmpty() && textAt(last, 2).trimmed().isEmpty())
        --last;
    const CounterpartUnits units = counterpartUnits();
    // Columns 1 and 2 of rows 1 to last as they stand once written.
    std::vector<RowPair> texts(static_cast<size_t>(std::max(last, 0)) + 1);
    for (int r = 1; r <= last; ++r) {
        // Rows outside the block are recomputed as well, from the texts they already hold.
        if (r < first || r >= end)
            texts[static_cast<size_t>(r)] = updateRow(r, keptColumn, units);
    }
    for (int r = first; r < end; ++r) {
        const QStringList& cells = block.rows[r - first];
        const bool counterparts = r >= 1 && r <= last;
        RowPair typed;
        RowCounterpart row;
        // Just the leading cell is filled in, so typed.measured or typed.deviation stays empty for
        // the other column.
        if (counterparts) {
            // The other cell's text does not enter the kept column's counterpart.
            (keptColumn == 1 ? typed.measured : typed.deviation) = textAt(r, keptColumn);
            row = updateRowValues(units, keptColumn, typed);
        }
        const bool written = counterparts && !row.notANumber;
        for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
            const int c = block.columnOf(j);
            // In a converted row, columns 1 and 2 are skipped because writeCounterparts fills them
            // next. In rows without a valid number, the pasted texts go in as they are.
            if (!(written && (c == 1 || c == 2)) && SS->pasteWrites(r, c))
                SS->setCellText(r, c, cells[j]);
        }
        if (!counterparts)
            continue;
        // Follows the pasted texts, since showRowValidity can mark a cell only once it has an
        // item.
        writeCounterparts(r, keptColumn, typed, row);
        texts[static_cast<size_t>(r)] =
            written ? row.texts : RowPair{SS->cellText(r, 1), SS->cellText(r, 2)};
    }

    // The rows for the statistics, unless the blank rows the statistics
    // remove first are among them.
    const int filled = SS->DataRowCnt();
    int measuredRows = last;
    while (measuredRows >= 1 &&
           QStringView(texts[static_cast<size_t>(measuredRows)].measured).trimmed().isEmpty())
        --measuredRows;
    // With 5 filled rows and last = 4, row 5 has text in neither column 1 nor 2. It would count as
    // 5 > 4 and end the shortcut. Below 3 filled rows, the last row with a measured value decides.
    const int counted = filled >= 3 ? filled : measuredRows;
    if (counted > last)
        return std::nullopt;
    // Only counts of cells and means read columns 3 and 4.
    const bool counts = type == SampleType::Cells || type == SampleType::MeanValues;
    KnownRows known;
    known.rows.reserve(counted);
    known.outliers.reserve(counted);
    for (int r = 1; r <= counted; ++r) {
        const RowPair& t = texts[static_cast<size_t>(r)];
        // A gap among the counted rows also ends the shortcut, because removing it would shift the
        // rows that follow.
        if (QStringView(t.measured).trimmed().isEmpty())
            return std::nullopt;
        const QColor fore = SS->cellForeColor(r, 1);
        known.rows.append(sampleRow(r, t.measured, t.deviation, counts ? textAt(r, 3) : QString(),
                                    counts ? textAt(r, 4) : QString(), fore));
        // Appended together with the statistics row, so both lists keep the same index for the
        // same grid row.
        known.outliers.append(outlierState(r, t.measured, fore));
    }
    return known;
}

void MeasurementDataPanel::RefreshAllRows() {
    const int last = LastFilledRow(SS, 1);
    for (int i = 1; i <= last; ++i) {
        // A row without a measured value is skipped, so a deviation standing alone in column 2 is
        // not touched.
        if (!SS->cellText(i, 1).trimmed().isEmpty())
            updateRow(i, 1);
    }
}

std::optional<double> MeasurementDataPanel::writtenMeasured(int row, const QString& text) const {
    if (row < 0 || static_cast<size_t>(row) >= written_.size())
        return std::nullopt;
    const WrittenRow& w = written_[static_cast<size_t>(row)];
    // The number counts only for the exact text it was stored with; once the cell has been edited,
    // the comparison fails and the text is read anew.
    return w.measured == text ? w.measuredValue : std::nullopt;
}

SampleRowText MeasurementDataPanel::sampleRow(int row, const QString& measured,
                                              const QString& deviation, const QString& stdDeviation,
                                              const QString& count, const QColor& fore) const {
    SampleRowText r;
    r.measured = measured;
    r.deviation = deviation;
    r.stdDeviation = stdDeviation;
    r.count = count;
    // Exclusion is carried by the text colour of column 1, not by a flag of its own.
    r.excluded = fore == kExcludedRowText;
    r.measuredValue = writtenMeasured(row, r.measured);
    // Matched on the deviation text separately from the measured one, so editing one cell does not
    // discard the number known for the other.
    if (static_cast<size_t>(row) < written_.size() &&
        written_[static_cast<size_t>(row)].deviation == r.deviation)
        r.deviationValue = written_[static_cast<size_t>(row)].deviationValue;
    return r;
}

QList<SampleRowText> MeasurementDataPanel::gridRows(int last) const {
    QList<SampleRowText> rows;
    rows.reserve(last);
    // Entry i - 1 holds grid row i, which matches the i + 1 that ComputeGridStatistics uses for
    // its row numbers.
    for (int i = 1; i <= last; ++i)
        rows.append(sampleRow(i, SS->cellText(i, 1), SS->cellText(i, 2), SS->cellText(i, 3),
                              SS->cellText(i, 4), SS->cellForeColor(i, 1)));
    return rows;
}

QList<OutlierRowState> MeasurementDataPanel::outlierRows(int last) const {
    QList<OutlierRowState> rows;
    rows.reserve(last);
    for (int r = 1; r <= last; ++r)
        rows << outlierState(r, SS->cellText(r, 1), SS->cellForeColor(r, 1));
    return rows;
}

OutlierRowState MeasurementDataPanel::outlierState(int row, const QString& measured,
                                                   const QColor& fore) const {
    OutlierRowState o;
    o.blank = QStringView(measured).trimmed().isEmpty();
    const std::optional<double> known = writtenMeasured(row, measured);
    // The remembered number is preferred because it does not depend on how the cell text was
    // rounded for display.
    o.value = known ? *known : ControlNumber(measured);
    o.red = fore == kOutlierRowText;
    o.grey = fore == kExcludedRowText;
    return o;
}

void MeasurementDataPanel::refreshSelectedRows() {
    // The active column decides which cell leads: column 2 recomputes the measured values, and any
    // other column recomputes the deviations.
    const int column = SS->ActiveCol() == 2 ? 2 : 1;
    const int first = SS->SelBlockRow(), last = SS->SelBlockRow2();
    // A selection that starts above row 1 is cut to the data rows, and an end below 1 updates
    // nothing.
    for (int r = std::max(first, 1); r <= last; ++r)
        updateRow(r, column);
}
