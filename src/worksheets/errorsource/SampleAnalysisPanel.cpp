/*
 * Holds the sample side of the error-source worksheet: a one-column grid of measurements or
 * deviations beside boxes with its statistics. With values in the grid, ComputeSampleStatistics
 * reads them, stores the results in the working copy d and rewrites the boxes. With an empty grid,
 * the typed uncertainty yields the other one through the coverage factor, and
 * d.ManualSampleResults tells which was typed. Nominal value and units come from the reference
 * panel, which gets back mean plus correction as reference 3. Uncertainties in d are in nominal
 * units and are multiplied by d.UnitFactor for display. The change handlers do nothing while
 * e_.SuppressEvents is raised.
 */
#include "worksheets/errorsource/SampleAnalysisPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <utility>

#include "core/TemplateIdentification.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "worksheets/errorsource/FlagScope.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/TypeBEntry.h"

namespace {

// Carriage return, compared with the key code that handleBoxEvent passes to keyDown.
constexpr int kEnter = 13;

// The boxes show a unit after the number, so their text is read through ControlNumber and not
// converted directly.
double number(const QLineEdit* box) {
    return ControlNumber(box->text());
}

// A shown uncertainty: two significant digits at least, whatever the sample's decimals.
QString uncertaintyText(double value, const QString& format) {
    return formatNumber(value, UncertaintyFormat(value, format));
}
// The overload for results that a typed cell may rewrite: each such result has its own
// FormattedValue in shown_, which supplies the text.
const QString& uncertaintyText(FormattedValue& shown, double value, const QString& format) {
    return shown.uncertainty(value, format);
}

// Mean plus correction is shown as finely as the finer of the two: a mean of 10.25 and a
// correction of 0.125 give 3, so that the sum reads 10.375 and loses nothing.
int meanDecimals(const QLineEdit* mean, const QLineEdit* correction) {
    return std::max<int>(ControlDecimalPlaces(mean->text()),
                         ControlDecimalPlaces(correction->text()));
}

// Whether the box being left was edited; the mark is taken off either way.
bool takeUserEdit(bool& userEdited) {
    // Reading and clearing in one step means that a second leave of the same box, without a key in
    // between, finds no edit to handle.
    return std::exchange(userEdited, false);
}

}  // namespace

// The widgets come first, then the helpers that wrap them, then the event filter and the
// connections. The panel holds on to the reference panel without owning it, so that panel must
// outlive this one.
SampleAnalysisPanel::SampleAnalysisPanel(ErrorSourceEditing& editing, const ErrorSourceFlags& flags,
                                         ReferenceValuesPanel& references, QWidget* parent)
    : QWidget(parent), ErrorSourceTabState(editing, flags), references_(references) {
    auto* l = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    ss = new SpreadGrid(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setEnterMovesDown(true);
    ss->setMaxCols(1);
    // A starting size only: showSource raises it to the sample size plus 100 when that is more.
    ss->setMaxRows(500);
    ss->setHorizontalHeaderLabels({QStringLiteral("Measurement")});
    ss->horizontalHeader()->setStretchLastSection(true);
    ss->setMinimumWidth(200);
    ss->setMinimumHeight(150);
    left->addWidget(ss, 1);
    MeasOption[0] = new QRadioButton(QStringLiteral("&Measured Values"), this);
    MeasOption[1] = new QRadioButton(QStringLiteral("Deviations from Nominal"), this);
    // The index is also the value stored in d.MeasurementOption: 0 for measured values, 1 for
    // deviations. MeasOption_Click relies on that.
    for (int i = 0; i < 2; ++i) {
        MeasOption[i]->setObjectName(indexedName("MeasOption", i));
        left->addWidget(MeasOption[i]);
    }
    QToolButton* info = infoButton(this, 1, this, [this](int i) { emit infoRequested(i); });
    left->addWidget(info, 0, Qt::AlignLeft);
    l->addLayout(left, 1);

    auto* frame = new QGroupBox(QStringLiteral("Sample Analysis Results"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    // Each entry holds the address of the member to fill, so the loop below both creates the box
    // and sets the member. The order here is the order on the form, and no box may be used before
    // the loop has run.
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* label;
    } boxes[] = {
        {&MeanValueBox, "MeanValueBox", "Mean Value"},
        {&MeanOffsetBox, "MeanOffsetBox", "Mean Deviation"},
        {&SampleSizeBox, "SampleSizeBox", "Sample Size"},
        {&SampleConfidenceBox, "SampleConfidenceBox", "Confidence Level (%)"},
        {&StdDeviationBox, "StdDeviationBox", "Standard Uncertainty"},
        {&tStatisticBox, "tStatisticBox", "Coverage Factor"},
        {&ExpandedUncertaintyBox, "ExpandedUncertaintyBox", "Expanded Uncertainty"},
        {&CorrectionFactorBox, "CorrectionFactorBox", "Mean Correction"},
        {&txt_SampledMeanSigma, "txt_SampledMeanSigma", "Std Uncertainty of the Mean"},
    };
    int row = 0;
    for (const Box& b : boxes) {
        *b.box = namedLineEdit(frame, QString::fromLatin1(b.name));
        g->addWidget(captionLabel(frame, QString::fromLatin1(b.label)), row, 0);
        g->addWidget(*b.box, row, 1);
        ++row;
    }
    // Both are results that cannot be typed; eventFilter also swallows the keys of the second.
    MeanOffsetBox->setReadOnly(true);
    txt_SampledMeanSigma->setReadOnly(true);
    acceptNumbersOnly(SampleConfidenceBox);
    chk_UseMeanValue = new QCheckBox(QStringLiteral("Use Mean Value Uncertainty"), frame);
    chk_UseMeanValue->setObjectName(QStringLiteral("chk_UseMeanValue"));
    g->addWidget(chk_UseMeanValue, row, 0, 1, 2);
    QToolButton* meanInfo = infoButton(frame, 2, this, [this](int i) { emit infoRequested(i); });
    g->addWidget(meanInfo, row, 1, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    l->addWidget(frame, 2);

    sample_ = new SampleColumn(ss, 1, this);
    // These take the box pointers by value, so they can be made only after the loop above has set
    // them.
    meanShown_ = new ShownText(MeanValueBox);
    meanOffsetShown_ = new ShownText(MeanOffsetBox);
    sampleSizeShown_ = new ShownText(SampleSizeBox);
    stdDeviationShown_ = new ShownText(StdDeviationBox);
    meanSigmaShown_ = new ShownText(txt_SampledMeanSigma);
    tStatisticShown_ = new ShownText(tStatisticBox);
    expandedShown_ = new ShownText(ExpandedUncertaintyBox);
    SetWindowStyle(SampleSizeBox);
    for (QLineEdit* box :
         {MeanValueBox, MeanOffsetBox, SampleSizeBox, SampleConfidenceBox, StdDeviationBox,
          tStatisticBox, ExpandedUncertaintyBox, CorrectionFactorBox, txt_SampledMeanSigma})
        box->installEventFilter(this);
    // textChanged also fires when code sets the text, which is why the two change handlers first
    // test UserEdited and e_.SuppressEvents.
    connect(SampleConfidenceBox, &QLineEdit::textChanged, this,
            [this] { SampleConfidenceBox_Change(); });
    connect(tStatisticBox, &QLineEdit::textChanged, this, [this] { tStatisticBox_Change(); });
    // clicked is used and not toggled: setChecked, as showSource calls it, does not raise clicked,
    // so showing a source cannot convert its sample.
    for (int i = 0; i < 2; ++i)
        connect(MeasOption[i], &QRadioButton::clicked, this, [this, i] { MeasOption_Click(i); });
    connect(chk_UseMeanValue, &QCheckBox::clicked, this, [this] { chk_UseMeanValue_Click(); });
    connect(ss, &SpreadGrid::cellEdited, this,
            [this](int r, int column) { ss_CellEdited(r, column); });
}

// A snapshot of what the boxes read now, units included; nothing is computed or taken from d.
SampleTexts SampleAnalysisPanel::texts() const {
    SampleTexts t;
    t.mean = MeanValueBox->text();
    t.meanOffset = MeanOffsetBox->text();
    t.sampleSize = SampleSizeBox->text();
    t.sampleConfidence = SampleConfidenceBox->text();
    t.stdDeviation = StdDeviationBox->text();
    t.tStatistic = tStatisticBox->text();
    t.expanded = ExpandedUncertaintyBox->text();
    t.correction = CorrectionFactorBox->text();
    t.meanSigma = txt_SampledMeanSigma->text();
    t.useMeanValue = chk_UseMeanValue->isChecked();
    t.useMeanValueCaption = chk_UseMeanValue->text();
    return t;
}

QString SampleAnalysisPanel::stdDeviationText() const {
    return stdDeviationShown_->text();
}

// ---- the grid ----

bool SampleAnalysisPanel::gridHasValues() const {
    // SampleColumn works from its own reading of the grid, so it is brought up to date before it
    // is asked. The method can be const because only the object behind the pointer changes.
    sample_->refresh();
    return sample_->lastFilledRow() > 0;
}

// Blank cells between filled ones are kept as blank entries, so entry i belongs to row i + 1. Rows
// after the last filled one are left out.
QStringList SampleAnalysisPanel::sampleCells() const {
    QStringList cells;
    const int last = LastFilledRow(ss, 1);
    for (int r = 1; r <= last; ++r)
        cells << ss->cellText(r, 1);
    return cells;
}

// Empties the cells only. The lists and results in d stay until the caller changes them or the
// statistics run again.
void SampleAnalysisPanel::clearSample() {
    ss->ClearRange(1, 1, 1, ss->MaxRows(), true);
}

// Writes from row 1 down and leaves the rows after the list untouched, so a caller that shortens
// the sample must call clearSample first, as gridStatistics does.
void SampleAnalysisPanel::setSampleCells(const QStringList& cells) {
    for (int r = 0; r < cells.size(); ++r)
        ss->setCellText(r + 1, 1, cells[r]);
}

// While a cell is being edited the focus is on an editor inside the grid, so descendants count as
// the grid too.
bool SampleAnalysisPanel::holdsGrid(const QWidget* widget) const {
    return widget && (widget == ss || ss->isAncestorOf(widget));
}

void SampleAnalysisPanel::editGrid(const QString& command) {
    SpreadsheetEdit(ss, command);
}

std::pair<int, int> SampleAnalysisPanel::selectedRows() const {
    return {ss->SelBlockRow(), ss->SelBlockRow2()};
}

// ---- showing the source ----

void SampleAnalysisPanel::showSource() {
    ss->setHorizontalHeaderLabels(
        {d.MeasurementOption != 0 ? QStringLiteral("Deviation") : QStringLiteral("Measurement")});
    e_.SampleUnitsLabel = d.OffsetUnits;
    {
        FlagScope quiet(e_.SuppressEvents);
        MeasOption[d.MeasurementOption != 0 ? 1 : 0]->setChecked(true);
        chk_UseMeanValue->setChecked(d.UseMeanValue);
    }
    // The grid holds the whole sample and room to add to it.
    if (ss->MaxRows() < d.SampleSize + 100)
        ss->setMaxRows(d.SampleSize + 100);
    clearSample();
    // Without sample data the grid stays empty, and the test of gridHasValues below then shows the
    // stored results instead of computing them.
    if (!d.NoSampleData) {
        // The size can be a typed one with no values behind it, so the loop ends at whichever is
        // shorter, the size or the list.
        for (int i = 0; i < d.SampleSize && i < d.SampleValues.size(); ++i) {
            // An entry without a stored count of decimals is shown with 3.
            const int places = d.SampleDecimalPlaces.value(i, 3);
            QString text;
            // Stored values are measurements in nominal units, whatever the grid shows. For
            // deviations the nominal value is taken off and the rest scaled: 10.002 at nominal 10,
            // with factor 1000, shift 3 and 3 places, becomes 0.002 * 1000 with 3 - 3 = 0
            // decimals, so the cell reads 2.
            if (d.MeasurementOption == 1)
                text = formatNumber((d.SampleValues[i] - d.ReferenceValues[0]) * d.UnitFactor,
                                    DecimalFormat(places - d.UnitsDecimalShift));
            else
                text = formatNumber(d.SampleValues[i], DecimalFormat(places));
            ss->setCellText(i + 1, 1, text);
        }
    }
    SampleConfidenceBox->setText(formatNumber(d.SampleConfidence, d.SampleConfidenceFormat));
    // Set before the results are shown, since showSampleResultsFromStore takes the unit of its
    // uncertainties from this label.
    e_.SampleUnitsLabel = references_.offsetUnits();
    if (!gridHasValues())
        showSampleResultsFromStore();
    else
        ComputeSampleStatistics();

    if (d.MeanCorrection != 0.0) {
        CorrectionFactorBox->setText(
            WithUnits(formatNumber(d.MeanCorrection, d.MeanCorrectionFormat), d.NominalUnits));
        references_.setSampleMeanName(QStringLiteral("Corrected Sample Mean"));
    } else {
        CorrectionFactorBox->setText(WithUnits(QStringLiteral("0"), d.NominalUnits));
        references_.setSampleMeanName(QStringLiteral("Sample Mean"));
    }
    // The sample-mean reference of a stored mean, as an activation shows it:
    // the stored mean plus the correction.
    if (!gridHasValues()) {
        FlagScope quiet(e_.SuppressEvents);
        // The decimals below are counted in the texts of the mean and correction boxes, so both
        // must have been filled by now.
        const double c = ControlNumber(CorrectionFactorBox->text());
        showSampleMeanReference(c + d.SampleMean,
                                DecimalFormat(meanDecimals(MeanValueBox, CorrectionFactorBox)));
    }
}

void SampleAnalysisPanel::showSampleMeanReference(double value, const QString& format) {
    showSampleMeanReference(value, format, references_.nominalUnits());
}

// The value goes into d.ReferenceValues[3] unrounded; only the shown text is cut to the format.
// ComputeSampleStatistics passes the units it has already read, the other callers use the overload
// above.
void SampleAnalysisPanel::showSampleMeanReference(double value, const QString& format,
                                                  const QString& nominalUnits) {
    d.ReferenceValues[3] = value;
    references_.showReferenceText(3,
                                  WithUnits(shown_.meanReference.of(value, format), nominalUnits));
}

// Fills the boxes from d for a source whose grid is empty. Apart from scaling to the uncertainty
// units, only the uncertainty of the mean is worked out here, as u / sqrt(n).
void SampleAnalysisPanel::showSampleResultsFromStore() {
    FlagScope quiet(e_.SuppressEvents);
    const QString& units = e_.SampleUnitsLabel;
    MeanValueBox->setText(WithUnits(plainNumberText(d.SampleMean), references_.nominalUnits()));
    MeanOffsetBox->setText(WithUnits(QStringLiteral("0"), references_.offsetUnits()));
    SampleSizeBox->setText(QString::number(d.SampleSize));
    // The stored format counts decimals in nominal units, the box shows uncertainty units. With 5
    // decimals and a shift of 3 the box gets 2, so 0.00125 at factor 1000 reads 1.25.
    const QString f = DecimalFormat(DecimalPlacesOf(d.StdDeviationFormat) - d.UnitsDecimalShift);
    // A factor of 0 means none has been set and counts as 1. It is replaced in a local here, so
    // showing a source does not alter its factor.
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    const double u = d.StdDeviation * factor;
    const double e = d.SampleExpandedUncertainty * factor;
    QString tFormat = d.TStatisticFormat;
    tStatisticBox->setText(formatNumber(d.TStatistic, tFormat));
    if (u != 0.0) {
        StdDeviationBox->setText(WithUnits(formatNumber(u, f), units));
        showExpandedUncertainty(WithUnits(formatNumber(e, f), units));
        // The size is a divisor under the root, so a stored size of 0 shows a plain 0 instead.
        txt_SampledMeanSigma->setText(
            WithUnits(d.SampleSize != 0 ? formatNumber(u / std::sqrt(double(d.SampleSize)), f)
                                        : QStringLiteral("0"),
                      units));
    } else {
        for (QLineEdit* b : {StdDeviationBox, ExpandedUncertaintyBox, txt_SampledMeanSigma})
            b->setText(WithUnits(QStringLiteral("0"), units));
    }
    // The sample-mean reference follows the stored mean and correction.
    const double c = d.MeanCorrection;
    d.ReferenceValues[3] = c + d.SampleMean;
    emit uncertaintyInputsChanged();
}

// ---- the statistics ----

const SampleStatistics& SampleAnalysisPanel::gridStatistics() {
    sample_->refresh();
    // Blank rows close up first.
    const int last = sample_->lastFilledRow();
    // A gap shows as fewer filled rows than the last row's number: with rows 1, 2 and 4 filled, 3
    // differs from 4. The values then move up to rows 1 to 3, so that entries of the statistics
    // can match rows.
    if (sample_->filledRows() != last) {
        QStringList cells;
        for (int r = 1; r <= last; ++r) {
            if (!sample_->text(r).trimmed().isEmpty())
                cells << sample_->text(r);
        }
        // The cells were collected before this clearing. Without it the old last row would remain
        // below the shortened list and be counted twice.
        clearSample();
        setSampleCells(cells);
        sample_->refresh();
    }
    // The nominal value's text was read by ComputeSampleStatistics just now.
    const StatisticsInputs in{sample_->version(), d.MeasurementOption, e_.NominalValue,
                              nominalText_.decimals,  d.UnitFactor,        d.UnitsDecimalShift};
    // The kept result stands while the cells, the option, the nominal value and the units are the
    // same. Ticking the mean-uncertainty box, for example, comes through here without reading the
    // sample again.
    if (statisticsInputs_ == in)
        return statistics_;
    const std::optional<std::span<const SampleColumn::Change>> changes = sample_->takeChanges();
    // The new inputs with the old version number: if they equal the kept ones, only cells have
    // changed. On the first call there are no kept inputs, the comparison fails, and everything is
    // computed.
    StatisticsInputs sameVersion = in;
    if (statisticsInputs_)
        sameVersion.version = statisticsInputs_->version;
    // A cell typed changes its own entry and the sums; anything else (another
    // nominal value or unit, rows closed up, a paste) is taken afresh.
    if (!(changes && statisticsInputs_ == sameVersion && updateGridStatistics(in, *changes)))
        recomputeGridStatistics(in);
    // Replaced only now, because the old inputs were needed above to tell what had changed.
    statisticsInputs_ = in;
    return statistics_;
}

// Computes from all cells, then rebuilds what updateGridStatistics later adjusts entry by entry:
// the formats, the running sums of the deviations and the number of entries per count of decimals.
void SampleAnalysisPanel::recomputeGridStatistics(const StatisticsInputs& in) {
    // The leading :: picks the free function; the member of the same name, which takes no
    // arguments, would otherwise hide it.
    statistics_ =
        ::ComputeSampleStatistics(sample_->cells(), in.measurementOption, in.nominalValue,
                                  in.nominalDecimals, in.unitFactor, in.unitsDecimalShift);
    statisticsFormats_.clear();
    statisticsFormats_.reserve(statistics_.decimals.size());
    statisticsSums_.clear();
    statisticsDecimals_.clear();
    for (qsizetype i = 0; i < statistics_.values.size(); ++i) {
        statisticsFormats_ << DecimalFormat(statistics_.decimals[i]);
        statisticsSums_.add(statistics_.deviations[i]);
        ++statisticsDecimals_[statistics_.decimals[i]];
    }
    // True when each row down to the last filled one holds a number, so that entry k is row k + 1.
    // Updating single entries is allowed only then, as a cell with other text would shift the
    // entries against the rows.
    statisticsFollowRows_ = sample_->numberRows() == sample_->lastFilledRow() &&
                            statistics_.values.size() == sample_->lastFilledRow();
}

// Applies typed cells to the kept statistics without going through the whole sample. When it
// returns false, the lists and sums may be half changed; that is acceptable only because
// gridStatistics then recomputes all of them, and another caller would have to do the same.
bool SampleAnalysisPanel::updateGridStatistics(const StatisticsInputs& in,
                                               std::span<const SampleColumn::Change> changes) {
    if (!statisticsFollowRows_)
        return false;
    SampleStatistics& s = statistics_;
    auto termOf = [&](const SampleCell& cell) {
        return SampleTermOf(cell, in.measurementOption, in.nominalValue, in.unitFactor,
                            in.unitsDecimalShift);
    };
    auto take = [&](qsizetype k) {
        // Takes entry k out of the sums and counts using its present values, so it must run before
        // put overwrites them or the entry is removed.
        statisticsSums_.remove(s.deviations[k]);
        const auto count = statisticsDecimals_.find(s.decimals[k]);
        // A count that reaches 0 loses its key, because the largest key is read below as the most
        // decimals in the sample. If five entries have 2 decimals and one has 3, taking out that
        // one must leave 2 as the largest.
        if (count != statisticsDecimals_.end() && --count->second == 0)
            statisticsDecimals_.erase(count);
    };
    auto put = [&](qsizetype k, const SampleTerm& t) {
        // Formats of 30 decimals and more are refused with a message: such a
        // sample is taken afresh, which tells it as before.
        if (t.decimals >= 30)
            return false;
        s.values[k] = t.value;
        s.deviations[k] = t.deviation;
        s.decimals[k] = static_cast<qint16>(t.decimals);
        statisticsFormats_[k] = DecimalFormat(t.decimals);
        statisticsSums_.add(t.deviation);
        ++statisticsDecimals_[t.decimals];
        return true;
    };
    for (const SampleColumn::Change& c : changes) {
        const qsizetype k = c.row - 1;
        // Read anew for each change, since an earlier one may have added or dropped an entry.
        const qsizetype n = s.values.size();
        if (c.before.isNumber && k < n) {
            // The entry must be the one the cell held.
            const SampleTerm was = termOf(c.before);
            // The doubles may be compared exactly: the kept entry should come from the same cell
            // and inputs, and a mismatch costs no more than a full recomputation.
            if (s.values[k] != was.value || s.decimals[k] != was.decimals)
                return false;
        }
        // A number typed over a number: the entry keeps its place, and only its share of the sums
        // is exchanged.
        if (c.before.isNumber && c.after.isNumber && k < n) {
            take(k);
            if (!put(k, termOf(c.after)))
                return false;
        } else if (!c.before.isNumber && c.after.isNumber && k == n) {
            // A number in the row right after the sample, such as row 6 after five values, where k
            // and n are both 5. The blank entries are appended first because put writes by index.
            s.values.append(0.0);
            s.deviations.append(0.0);
            s.decimals.append(0);
            statisticsFormats_.append(QString());
            if (!put(k, termOf(c.after)))
                return false;
        } else if (c.before.isNumber && !c.after.isNumber && k == n - 1) {
            // Only the last entry can be dropped in place, since removing one from the middle
            // would move those after it. take comes first because it still reads the entry.
            take(k);
            s.values.removeLast();
            s.deviations.removeLast();
            s.decimals.removeLast();
            statisticsFormats_.removeLast();
        } else {
            // Other changes, such as a number lost from the middle or one that skips a row, do not
            // keep entries and rows in step.
            return false;
        }
    }
    // The changes have been applied one by one; this checks that the outcome still has one entry
    // per filled row.
    if (sample_->numberRows() != sample_->lastFilledRow() ||
        s.values.size() != sample_->lastFilledRow())
        return false;
    // The map is ordered, so its last key is the largest count of decimals. An empty sample gives
    // 0, and the call below raises a negative count to 0 as well.
    const int most = statisticsDecimals_.empty() ? 0 : statisticsDecimals_.rbegin()->first;
    FinishSampleStatistics(s, statisticsSums_, std::max(most, 0), in.nominalValue,
                           in.nominalDecimals, in.unitFactor, in.unitsDecimalShift);
    return true;
}

// The path for a sample in the grid. It also resets the marks of typed results, so a value in the
// grid takes precedence over a mean or an uncertainty typed before.
void SampleAnalysisPanel::ComputeSampleStatistics() {
    // Must come before gridStatistics, which uses both this value and the decimals that
    // nominalText_ keeps from the same reading.
    e_.NominalValue = nominalText_.of(references_.referenceText(0)).number;
    d.ManualSampleResults = false;
    d.NoSampleData = false;
    d.MeanValueEntered = false;
    // Replaced in d itself, as gridStatistics takes the factor as an input and the results below
    // are scaled with it.
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    // The window's lists are handed on to d: letting go of d's first keeps
    // one cell typed from copying them all.
    d.SampleValues = {};
    d.SampleDecimalPlaces = {};
    d.SampleFormats = {};
    const SampleStatistics& s = gridStatistics();
    d.SampleValues = s.values;
    d.SampleDecimalPlaces = s.decimals;
    d.SampleFormats = statisticsFormats_;
    d.SampleSize = static_cast<qint16>(s.n);
    const QString nominalUnits = references_.nominalUnits();
    const ReadText& correction = correctionText_.of(CorrectionFactorBox->text());
    const double c = correction.number;
    // A reference to the shared label, so assigning to it below also changes the unit that the
    // other methods put after an uncertainty.
    QString& units = e_.SampleUnitsLabel;
    FlagScope quiet(e_.SuppressEvents);
    if (s.n >= 1 && s.computed) {
        d.SampleMean = s.mean;
        d.StdDeviation = s.stdDeviation;
        StdDeviationOfMean = s.stdDeviationOfMean;
        d.StdDeviationFormat = s.stdDeviationFormat;
        units = references_.offsetUnits();
        // A typed cell rewrites only the results whose text changes; the
        // mean's decimals are read from the text just shown in its box.
        const QString meanShown = WithUnits(shown_.mean.of(s.mean, s.meanFormat), nominalUnits);
        meanShown_->show(meanShown);
        const int places = std::max(meanText_.of(meanShown).decimals, correction.decimals);
        showSampleMeanReference(c + s.mean, DecimalFormat(places), nominalUnits);
        meanOffsetShown_->show(
                 WithUnits(s.meanDeviation != 0.0 ? shown_.meanOffset.of(s.meanDeviation,
                                                                         s.errorFormat)
                                                  : QStringLiteral("0"),
                           units));
        sampleSizeShown_->show(QString::number(s.n));
        if (s.stdDeviation * d.UnitFactor != 0.0) {
            stdDeviationShown_->show(
                     WithUnits(uncertaintyText(shown_.stdDeviation, s.stdDeviation * d.UnitFactor,
                                               s.errorFormat),
                               units));
            meanSigmaShown_->show(
                     WithUnits(uncertaintyText(shown_.meanSigma,
                                               s.stdDeviationOfMean * d.UnitFactor, s.errorFormat),
                               units));
        } else {
            stdDeviationShown_->show( WithUnits(QStringLiteral("0"), units));
            meanSigmaShown_->show( WithUnits(QStringLiteral("0"), units));
        }
        // Needs d.SampleSize and d.SampleConfidence and sets d.TStatistic, the factor of the next
        // step. With t = 2 and a standard deviation of 0.010 from 4 values, the expanded
        // uncertainty is 0.020, or 2 * 0.005 = 0.010 when the uncertainty of the mean is used.
        ComputeTStatistic();
        d.SampleExpandedUncertainty =
            d.TStatistic * (chk_UseMeanValue->isChecked() ? s.stdDeviationOfMean : s.stdDeviation);
        showExpandedUncertainty(
            WithUnits(uncertaintyText(shown_.expanded, d.SampleExpandedUncertainty * d.UnitFactor,
                                      s.errorFormat),
                      units));
    } else {
        // Without a usable sample the nominal value stands in for the mean. The uncertainty boxes
        // are emptied and not set to 0, since nothing was measured.
        d.SampleMean = e_.NominalValue;
        d.StdDeviation = 0.0;
        StdDeviationOfMean = 0.0;
        const QString meanFormat = FormatLike(references_.referenceText(0));
        MeanValueBox->setText(WithUnits(formatNumber(d.SampleMean, meanFormat), nominalUnits));
        int places = ControlDecimalPlaces(MeanValueBox->text());
        if (c != 0.0)
            places = std::max<int>(places, ControlDecimalPlaces(CorrectionFactorBox->text()));
        showSampleMeanReference(c + d.SampleMean, DecimalFormat(places));
        MeanOffsetBox->setText(WithUnits(QStringLiteral("0"), references_.offsetUnits()));
        SampleSizeBox->setText(QStringLiteral("0"));
        StdDeviationBox->clear();
        ExpandedUncertaintyBox->clear();
        txt_SampledMeanSigma->clear();
    }
    // quiet is still in force here, so receivers connected directly run with e_.SuppressEvents
    // raised.
    emit limitInputsChanged();
}

void SampleAnalysisPanel::showExpandedUncertainty(const QString& text) {
    // Without a confidence level there is no coverage factor and so no
    // expanded uncertainty to show, not one of 0.
    if (d.TStatistic == 0.0 && !(d.SampleConfidence > 0.0))
        ExpandedUncertaintyBox->clear();
    else
        expandedShown_->show(text);
}

// Sets d.TStatistic from the confidence level and the sample size. The last result is kept for
// that pair, so overtyping a cell, which leaves the size alone, does not compute it again.
void SampleAnalysisPanel::ComputeTStatistic() {
    if (!lastTStatistic_ || lastTStatistic_->confidence != d.SampleConfidence ||
        lastTStatistic_->sampleSize != d.SampleSize) {
        // The busy cursor belongs to the computation itself; a kept result never gets this far.
        const bool slow = d.SampleSize > 250;
        if (slow)
            ui().setHourglass(true);
        // The empty last member discards the text kept for the former t, so the box text is made
        // anew below.
        lastTStatistic_ = TStatisticFor{d.SampleConfidence, d.SampleSize,
                                        ::ComputeTStatistic(d.SampleConfidence, d.SampleSize), {}};
        if (slow)
            ui().setHourglass(false);
    }
    const TStatisticResult& r = lastTStatistic_->result;
    d.TStatistic = r.t;
    if (r.rewriteBox) {
        // The same t in the same format shows the same text: a typed cell
        // leaves both, and the box, as they were.
        TStatisticText& shown = lastTStatistic_->shown;
        if (!shown.valid || shown.format != d.TStatisticFormat) {
            // Worked on as a copy: d.TStatisticFormat must stay as it is, because the kept text is
            // recognised by it on the next call.
            QString format = d.TStatisticFormat;
            FormatSignificant(r.t, d.TStatisticFormat, format);
            shown = {true, d.TStatisticFormat, formatNumber(r.t, format)};
        }
        // While the user types a confidence level UserEdited is set, and an unguarded rewrite
        // would reach tStatisticBox_Change as a typed t and clear the level being typed.
        FlagScope quiet(e_.SuppressEvents);
        tStatisticShown_->show(shown.text);
    }
}

void SampleAnalysisPanel::ComputeSampleExpandedUncertainty() {
    double t = d.TStatistic;
    const double k = SampleCoverageFactor(t, d.SampleConfidence, d.SampleSize);
    d.TStatistic = t;
    // Without a positive factor the boxes and the stored uncertainty stay as they are, but the
    // signal still goes out, because the caller may have changed the standard uncertainty already.
    if (k <= 0.0) {
        emit uncertaintyInputsChanged();
        return;
    }
    d.SampleExpandedUncertainty = k * d.StdDeviation;
    d.SampleSize = roundedToInteger(number(SampleSizeBox));
    FlagScope quiet(e_.SuppressEvents);
    // The size is a divisor under the root below, so it is at least 1 from here on, and the box is
    // made to agree.
    if (d.SampleSize <= 0) {
        d.SampleSize = 1;
        SampleSizeBox->setText(QStringLiteral("1"));
    }
    const QString fmt = FormatLike(StdDeviationBox->text());
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    const QString& units = e_.SampleUnitsLabel;
    ExpandedUncertaintyBox->setText(
        WithUnits(uncertaintyText(d.SampleExpandedUncertainty * factor, fmt), units));
    txt_SampledMeanSigma->setText(WithUnits(
        uncertaintyText(d.StdDeviation * factor / std::sqrt(double(d.SampleSize)), fmt), units));
    emit uncertaintyInputsChanged();
}

// The reverse of ComputeSampleExpandedUncertainty, for a typed expanded uncertainty: 5.0 with a
// factor of 2 gives a standard uncertainty of 2.5.
void SampleAnalysisPanel::ComputeSampleStdDeviation() {
    double t = d.TStatistic;
    const double k = SampleCoverageFactor(t, d.SampleConfidence, d.SampleSize);
    d.TStatistic = t;
    // k is the divisor of the next step. Here nothing has changed yet except d.TStatistic, and no
    // signal is sent.
    if (k <= 0.0)
        return;
    d.StdDeviation = d.SampleExpandedUncertainty / k;
    const int dE = ControlDecimalPlaces(ExpandedUncertaintyBox->text());
    const QString fmt = DecimalFormat(dE);
    // The box counts decimals in uncertainty units; adding the shift gives those of the nominal
    // unit and undoes what showSampleResultsFromStore subtracts.
    d.StdDeviationFormat = DecimalFormat(dE + d.UnitsDecimalShift);
    d.SampleSize = roundedToInteger(number(SampleSizeBox));
    FlagScope quiet(e_.SuppressEvents);
    if (d.SampleSize <= 0) {
        d.SampleSize = 1;
        SampleSizeBox->setText(QStringLiteral("1"));
    }
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    const QString& units = e_.SampleUnitsLabel;
    StdDeviationBox->setText(WithUnits(formatNumber(d.StdDeviation * factor, fmt), units));
    txt_SampledMeanSigma->setText(WithUnits(
        formatNumber(d.StdDeviation * factor / std::sqrt(double(d.SampleSize)), fmt), units));
    emit uncertaintyInputsChanged();
}

// From the sample when there is one, else from what the user typed.
void SampleAnalysisPanel::recomputeSampleResults() {
    if (gridHasValues())
        ComputeSampleStatistics();
    else if (d.ManualSampleResults)
        ComputeSampleExpandedUncertainty();
    else
        ComputeSampleStdDeviation();
}

// ---- keys and focus ----

bool SampleAnalysisPanel::eventFilter(QObject* watched, QEvent* event) {
    // The std uncertainty of the mean is a display: keys do nothing, and a
    // mouse edit (a drag or a paste) is put back on release.
    if (watched == txt_SampledMeanSigma) {
        if (event->type() == QEvent::KeyPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            FlagScope quiet(e_.SuppressEvents);
            txt_SampledMeanSigma->setText(e_.FocusText);
        }
    }
    return handleBoxEvent(
        e_, watched, event, [this](QObject* box, int key) { return keyDown(box, key); },
        [this](QObject* box) { leaveBox(box); });
}

// A key in a box whose value the sample grid derives, while the grid holds
// values: an editing key asks before the sample is deleted. True when the
// key is refused.
bool SampleAnalysisPanel::refusedOverride(int key) {
    // Raised at the start so that a key that edits nothing counts as refused without a question;
    // only a confirmed editing key lowers it. It is down again on both ways out.
    ErrorFlag = true;
    if (IsEditingKey(key) && ConfirmSampleDataOverride())
        ErrorFlag = false;
    if (ErrorFlag) {
        ErrorFlag = false;
        return true;
    }
    return false;
}

// No value means the key is ordinary typing and the caller goes on. A value is what keyDown
// returns at once: true keeps the key from the box, false lets it through.
std::optional<bool> SampleAnalysisPanel::enterOrRefusedOverride(QObject* box, int key) {
    if (key == kEnter) {
        leaveBox(box);
        return false;
    }
    if (gridHasValues()) {
        // For a key that edits nothing, such as an arrow, this is false: the key goes through but
        // is not counted as an entry. A refused editing key is swallowed.
        const bool editing = IsEditingKey(key);
        if (refusedOverride(key))
            return editing;  // a refused override does not reach the box
    }
    return std::nullopt;
}

// Runs before the box takes the key. Its main task is to set UserEdited, without which the leave
// handlers do nothing, so that merely passing through a box changes no result.
bool SampleAnalysisPanel::keyDown(QObject* box, int key) {
    // A correction applies to a sample as well as to typed results, so typing one never asks to
    // delete the sample.
    if (box == CorrectionFactorBox) {
        if (key == kEnter)
            leaveBox(box);
        else
            UserEdited = true;
        return false;
    }
    if (box == ExpandedUncertaintyBox || box == StdDeviationBox) {
        if (const std::optional<bool> handled = enterOrRefusedOverride(box, key))
            return *handled;
        UserEdited = true;
        return false;
    }
    if (box == MeanValueBox) {
        // No question is needed when the grid is empty or the mean is already a typed one.
        if (d.MeanValueEntered || !gridHasValues()) {
            if (key == kEnter) {
                leaveBox(box);
                return false;
            }
            // A mean typed with no sample in the grid is a typed result.
            UserEdited = IsEditingKey(key);
            if (UserEdited)
                d.MeanValueEntered = true;
            return false;
        }
        const bool editing = IsEditingKey(key);
        if (refusedOverride(key))
            return editing;
        UserEdited = true;
        d.MeanValueEntered = true;
        // The confirmed override has just put the nominal value into this box. It is cleared so
        // that the key starts a new number, and the focus is set back after the message.
        MeanValueBox->clear();
        MeanValueBox->setFocus();
        return false;
    }
    if (box == SampleSizeBox) {
        if (const std::optional<bool> handled = enterOrRefusedOverride(box, key))
            return *handled;
        UserEdited = true;
        // From now on the size is a typed one, with no values to put into the grid.
        d.NoSampleData = true;
        return false;
    }
    if (box == SampleConfidenceBox || box == tStatisticBox) {
        if (key == kEnter) {
            leaveBox(box);
            return false;
        }
        // Remembers which of the two was typed last: when the sample size changes,
        // SampleSizeBox_LostFocus keeps that one and derives the other.
        TStatisticEntered = box == tStatisticBox;
        UserEdited = true;
    }
    return false;
}

// Called when a box is left and also for Enter, so one entry can arrive here twice. The handlers
// that use takeUserEdit do nothing the second time.
void SampleAnalysisPanel::leaveBox(QObject* box) {
    if (box == CorrectionFactorBox)
        CorrectionFactorBox_LostFocus();
    else if (box == ExpandedUncertaintyBox)
        ExpandedUncertaintyBox_LostFocus();
    else if (box == MeanValueBox)
        MeanValueBox_LostFocus();
    else if (box == SampleSizeBox)
        SampleSizeBox_LostFocus();
    else if (box == SampleConfidenceBox || box == tStatisticBox)
        confidenceOrTStatisticLeft();
    else if (box == StdDeviationBox)
        StdDeviationBox_LostFocus();
}

// True when typing may go on, either because there is no sample to lose or because the user
// agreed. Agreeing deletes the sample in the grid and in d, and the mean falls back to the nominal
// value.
bool SampleAnalysisPanel::ConfirmSampleDataOverride() {
    if (e_.SuppressEvents || !gridHasValues())
        return true;
    ErrorFlag = false;
    const MsgAnswer a = MsgBox(
        QStringLiteral("Entering a value will delete the sample data.\r\nDo you want to do this?"),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Manual Data Override"), 1);
    if (a != MsgAnswer::Yes) {
        if (auto* edit = qobject_cast<QLineEdit*>(window()->focusWidget()))
            edit->setText(e_.FocusText);
        ErrorFlag = true;
        return false;
    }
    FlagScope quiet(e_.SuppressEvents);
    clearSample();
    d.SampleValues.clear();
    d.SampleDecimalPlaces.clear();
    d.SampleFormats.clear();
    d.SampleSize = 0;
    d.SampleMean = ControlNumber(references_.referenceText(0));
    MeanValueBox->setText(references_.referenceText(0));
    MeanOffsetBox->clear();
    d.StdDeviation = 0.0;
    d.UseMeanValue = false;
    chk_UseMeanValue->setChecked(false);
    return true;
}

// ---- what the references and units hand over ----

void SampleAnalysisPanel::showNominalAsMean() {
    // The mean is taken from d.ReferenceValues[0] and its format, not from the reference box, so
    // both must be up to date before the call.
    FlagScope quiet(e_.SuppressEvents);
    const QString units = references_.nominalUnits();
    d.SampleMean = d.ReferenceValues[0];
    MeanValueBox->setText(WithUnits(formatNumber(d.SampleMean, d.ReferenceFormats[0]), units));
    const double c = number(CorrectionFactorBox);
    QString format = d.ReferenceFormats[0];
    if (c != 0.0)
        format = DecimalFormat(meanDecimals(MeanValueBox, CorrectionFactorBox));
    else
        CorrectionFactorBox->setText(WithUnits(QStringLiteral("0"), units));
    references_.setReferenceText(3, WithUnits(formatNumber(c + d.SampleMean, format), units));
    MeanOffsetBox->setText(WithUnits(QStringLiteral("0"), references_.offsetUnits()));
}

// Changes the unit after each number, not the number: the value is read back from the text and
// written again with as many decimals, so 10.250 stays 10.250.
void SampleAnalysisPanel::reshowValues(const QString& nominalUnits, const QString& offsetUnits) {
    FlagScope quiet(e_.SuppressEvents);
    auto reshow = [](QLineEdit* box, const QString& u) {
        box->setText(
            WithUnits(formatNumber(ControlNumber(box->text()), FormatLike(box->text())), u));
    };
    reshow(MeanValueBox, nominalUnits);
    reshow(MeanOffsetBox, offsetUnits);
    reshow(CorrectionFactorBox, references_.nominalUnits());
}

// Exchanges the unit and leaves the numbers alone. An empty uncertainty box stays empty, since
// writing it again would show a number where there is none.
void SampleAnalysisPanel::reshowOffsetUnits(const QString& units) {
    FlagScope quiet(e_.SuppressEvents);
    // Kept in step because later computations take the unit of the uncertainties from this label.
    e_.SampleUnitsLabel = units;
    const QString sdFormat = FormatLike(StdDeviationBox->text());
    if (!StdDeviationBox->text().isEmpty())
        StdDeviationBox->setText(WithUnits(formatNumber(number(StdDeviationBox), sdFormat), units));
    if (!ExpandedUncertaintyBox->text().isEmpty())
        ExpandedUncertaintyBox->setText(
            WithUnits(formatNumber(number(ExpandedUncertaintyBox), sdFormat), units));
    MeanOffsetBox->setText(
        WithUnits(formatNumber(number(MeanOffsetBox), FormatLike(MeanOffsetBox->text())), units));
}

// ---- the boxes ----

void SampleAnalysisPanel::MeanValueBox_LostFocus() {
    if (!UserEdited || e_.SuppressEvents)
        return;
    const QString units = references_.nominalUnits();
    // A typed mean moves only the mean and reference 3; the uncertainties do not depend on it and
    // stay.
    d.SampleMean = number(MeanValueBox);
    FlagScope quiet(e_.SuppressEvents);
    MeanValueBox->setText(
        WithUnits(formatNumber(d.SampleMean, FormatLike(MeanValueBox->text())), units));
    const double c = number(CorrectionFactorBox);
    showSampleMeanReference(c + d.SampleMean,
                            DecimalFormat(meanDecimals(MeanValueBox, CorrectionFactorBox)));
    emit limitInputsChanged();
}

// The way back from a typed coverage factor and the sample size to a confidence level;
// ComputeTStatistic goes the other way.
void SampleAnalysisPanel::confidenceFromTStatistic() {
    const DerivedValue p =
        SampleConfidenceFromT(number(tStatisticBox), ControlDecimalPlaces(tStatisticBox->text()),
                              number(SampleSizeBox), number(SampleConfidenceBox));
    d.SampleConfidence = p.value;
    d.SampleConfidenceFormat = p.format;
    // Unguarded, the new text would count as a typed confidence level and compute t again over the
    // one the user is typing.
    FlagScope quiet(e_.SuppressEvents);
    SampleConfidenceBox->setText(formatNumber(p.value, p.format));
}

void SampleAnalysisPanel::tStatisticBox_Change() {
    if (!UserEdited || e_.SuppressEvents)
        return;
    const double t = number(tStatisticBox);
    if (t < 0.0) {
        MsgBox(QStringLiteral("Can't be less than zero."));
        FlagScope quiet(e_.SuppressEvents);
        tStatisticBox->setText(e_.FocusText);
        return;
    }
    FlagScope quiet(e_.SuppressEvents);
    // The old level no longer belongs to the typed factor. It is cleared first, and a factor other
    // than 0 fills it in again below.
    SampleConfidenceBox->clear();
    d.SampleConfidence = 0.0;
    d.SampleConfidenceFormat = DecimalFormat(0);
    d.TStatistic = t;
    d.TStatisticFormat = FormatLike(tStatisticBox->text());
    // With a factor of 0 nothing links the two uncertainties, so the derived one is cleared and
    // the typed one kept: a typed standard uncertainty loses the expanded one, a typed expanded
    // uncertainty loses the standard one.
    if (t != 0.0) {
        confidenceFromTStatistic();
    } else if (d.ManualSampleResults) {
        ExpandedUncertaintyBox->clear();
    } else {
        if (!e_.ExpandedUncertaintyEntered)
            ExpandedUncertaintyBox->clear();
        StdDeviationBox->clear();
    }
}

void SampleAnalysisPanel::SampleSizeBox_LostFocus() {
    if (!takeUserEdit(UserEdited))
        return;
    // Numbers are compared, not texts, so the same size typed again leaves the results alone.
    if (TextNumber(e_.FocusText) == number(SampleSizeBox))
        return;
    d.SampleSize = roundedToInteger(number(SampleSizeBox));
    // The last typed of factor and confidence level is held, and the other follows the new size.
    if (TStatisticEntered)
        confidenceFromTStatistic();
    else if (d.SampleConfidence > 0.0)
        ComputeTStatistic();
    d.NoSampleData = true;
    // The typed uncertainty is held as well: a standard one gives a new expanded one, and the
    // reverse.
    if (d.ManualSampleResults)
        ComputeSampleExpandedUncertainty();
    else
        ComputeSampleStdDeviation();
}

void SampleAnalysisPanel::SampleConfidenceBox_Change() {
    if (!UserEdited || e_.SuppressEvents)
        return;
    const QString text = SampleConfidenceBox->text().trimmed();
    if (!text.isEmpty() && !IsSampleNumber(text))
        return;  // a sign or a separator alone: the number is still being typed
    const double v = number(SampleConfidenceBox);
    if (v > 100.0 || v < 0.0) {
        MsgBox(kSampleConfidenceRefusal);
        // Events are not suppressed here, so putting the text back runs this handler again, and d
        // takes its values from the restored text.
        SampleConfidenceBox->setText(e_.FocusText);
        return;
    }
    d.SampleConfidence = v;
    d.SampleConfidenceFormat = FormatLike(SampleConfidenceBox->text());
    // Also covers the clearing of the factor box below, which would otherwise run
    // tStatisticBox_Change as if a factor had been typed.
    FlagScope quiet(e_.SuppressEvents);
    if (v != 0.0) {
        ComputeTStatistic();
    } else {
        if (d.ManualSampleResults || !e_.ExpandedUncertaintyEntered)
            ExpandedUncertaintyBox->clear();
        if (!d.ManualSampleResults)
            StdDeviationBox->clear();
        d.TStatistic = 0.0;
        tStatisticBox->clear();
    }
}

void SampleAnalysisPanel::confidenceOrTStatisticLeft() {
    // The change handlers have already updated the factor and the level with each key; the
    // uncertainties follow only now, when the number is complete.
    if (takeUserEdit(UserEdited))
        recomputeSampleResults();
}

void SampleAnalysisPanel::StdDeviationBox_LostFocus() {
    if (!takeUserEdit(UserEdited))
        return;
    const double v = number(StdDeviationBox);
    const QString format = FormatLike(StdDeviationBox->text());
    {
        FlagScope quiet(e_.SuppressEvents);
        StdDeviationBox->setText(WithUnits(formatNumber(v, format), references_.offsetUnits()));
    }
    // The unit has been put back by now; the rest is needed only for a different number.
    if (v == TextNumber(e_.FocusText))
        return;
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    // The box is in uncertainty units, d in nominal ones. With factor 1000 and shift 3, a box
    // reading 2.5 stores 0.0025 and a format of 1 + 3 = 4 decimals.
    d.StdDeviation = v / factor;
    d.StdDeviationFormat =
        DecimalFormat(ControlDecimalPlaces(StdDeviationBox->text()) + d.UnitsDecimalShift);
    // Later changes of the size, the level or the factor then go to
    // ComputeSampleExpandedUncertainty and keep the standard uncertainty as typed.
    d.ManualSampleResults = !StdDeviationBox->text().trimmed().isEmpty();
    if (d.ManualSampleResults)
        e_.ExpandedUncertaintyEntered = false;
    // A standard deviation needs a sample size: none counts as one sample.
    d.SampleSize = roundedToInteger(number(SampleSizeBox));
    if (d.SampleSize == 0) {
        d.SampleSize = 1;
        FlagScope quiet(e_.SuppressEvents);
        SampleSizeBox->setText(QStringLiteral("1"));
    }
    {
        FlagScope quiet(e_.SuppressEvents);
        // Written here because ComputeSampleExpandedUncertainty returns before its own rewrite
        // when there is no coverage factor. With 3.0 from 9 values this shows 1.0.
        txt_SampledMeanSigma->setText(WithUnits(
            formatNumber(v / std::sqrt(double(d.SampleSize)), format), references_.offsetUnits()));
    }
    d.NoSampleData = true;
    ComputeSampleExpandedUncertainty();
}

void SampleAnalysisPanel::ExpandedUncertaintyBox_LostFocus() {
    if (!takeUserEdit(UserEdited))
        return;
    const double v = number(ExpandedUncertaintyBox);
    const double w = TextNumber(e_.FocusText);
    int places = ControlDecimalPlaces(ExpandedUncertaintyBox->text());
    if (v != w) {
        // These two marks make the expanded uncertainty the typed one, so that later changes
        // derive the standard uncertainty from it.
        d.ManualSampleResults = false;
        e_.ExpandedUncertaintyEntered = true;
        d.NoSampleData = true;
        if (d.UnitFactor == 0.0)
            d.UnitFactor = 1.0;
        d.SampleExpandedUncertainty = v / d.UnitFactor;
        // Set ahead of the call because ComputeSampleStdDeviation leaves the format alone when it
        // has no factor to divide by.
        d.StdDeviationFormat = DecimalFormat(d.UnitsDecimalShift + places);
        ComputeSampleStdDeviation();
    } else if (ExpandedUncertaintyBox->text() == e_.FocusText) {
        // Neither number nor text has changed. The same number in another form, such as 2.5 typed
        // over 2.50, goes on to be written again with its unit.
        return;
    }
    FlagScope quiet(e_.SuppressEvents);
    ExpandedUncertaintyBox->setText(
        WithUnits(formatNumber(v, DecimalFormat(places)), references_.offsetUnits()));
}

void SampleAnalysisPanel::CorrectionFactorBox_LostFocus() {
    if (!UserEdited)
        return;
    FlagScope quiet(e_.SuppressEvents);
    const QString units = references_.nominalUnits();
    const double c = number(CorrectionFactorBox);
    const QString f = FormatLike(CorrectionFactorBox->text());
    CorrectionFactorBox->setText(WithUnits(formatNumber(c, f), units));
    // The correction is in nominal units like the mean, so the unit factor is not applied.
    d.MeanCorrection = c;
    d.MeanCorrectionFormat = f;
    // With neither a correction nor a sample the sum follows the decimals of the nominal value;
    // otherwise the finer of mean and correction decides.
    const QString meanFormat =
        c != 0.0 || d.SampleSize != 0
            ? DecimalFormat(std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                          ControlDecimalPlaces(CorrectionFactorBox->text())))
            : FormatLike(references_.referenceText(0));
    d.ReferenceValues[3] = c + d.SampleMean;
    references_.setReferenceText(3, WithUnits(formatNumber(c + d.SampleMean, meanFormat), units));
    references_.setSampleMeanName(c != 0.0 ? QStringLiteral("Corrected Sample Mean")
                                           : QStringLiteral("Sample Mean"));
    emit limitInputsChanged();
}

void SampleAnalysisPanel::correctionToUnits() {
    const double c = number(CorrectionFactorBox);
    // A correction of 0 is shown as a plain 0. Any other takes the finer decimals of mean and
    // correction, so 0.5 beside a mean of 10.250 becomes 0.500.
    const int places = c != 0.0 ? std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                                ControlDecimalPlaces(CorrectionFactorBox->text()))
                                : 0;
    FlagScope quiet(e_.SuppressEvents);
    CorrectionFactorBox->setText(
        WithUnits(formatNumber(c, DecimalFormat(places)), references_.nominalUnits()));
}

void SampleAnalysisPanel::ConvertSampleToDeviations() {
    convertSample(DeviationCellText);
}

void SampleAnalysisPanel::ConvertSampleToMeasurements() {
    // Set before convertSample passes the factor on: a deviation cannot be brought back to nominal
    // units with a factor of 0.
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    convertSample(MeasurementCellText);
}

// Rewrites the cells in place from their texts, so what a cell shows is what gets converted. The
// nominal value is read again first, since the conversion is relative to it; blank cells stay
// blank.
void SampleAnalysisPanel::convertSample(CellConversion convert) {
    e_.NominalValue = ControlNumber(references_.referenceText(0));
    const int last = LastFilledRow(ss, 1);
    for (int r = 1; r <= last; ++r) {
        const QString text = ss->cellText(r, 1);
        if (!text.trimmed().isEmpty())
            ss->setCellText(r, 1,
                            convert(text, e_.NominalValue, d.UnitFactor, d.UnitsDecimalShift));
    }
    correctionToUnits();
}

// Clicking the option already chosen must do nothing, as the cells would otherwise be converted a
// second time.
void SampleAnalysisPanel::MeasOption_Click(int i) {
    if (e_.Loading || i == d.MeasurementOption)
        return;
    UserEdited = true;
    const bool values = gridHasValues();
    if (values) {
        if (d.MeasurementOption != 0)
            ConvertSampleToMeasurements();
        else
            ConvertSampleToDeviations();
    }
    // Changed only after the conversion, which needs the old option to know its direction, and
    // before the statistics, which read the cells by the new one.
    d.MeasurementOption = static_cast<qint16>(i);
    ss->setHorizontalHeaderLabels(
        {i == 1 ? QStringLiteral("Deviation") : QStringLiteral("Measurement")});
    if (values)
        ComputeSampleStatistics();
    UserEdited = false;
}

void SampleAnalysisPanel::chk_UseMeanValue_Click() {
    if (e_.SuppressEvents)
        return;
    d.UseMeanValue = chk_UseMeanValue->isChecked();
    if (!gridHasValues())
        ComputeSampleExpandedUncertainty();
    else
        ComputeSampleStatistics();
}

void SampleAnalysisPanel::ss_CellEdited(int row, int column) {
    // Column 1 is the one that holds the sample.
    if (column != 1)
        return;
    const QString text = ss->cellText(row, column);
    // A blank cell is accepted, as that is how a value is taken out of the sample.
    if (!text.trimmed().isEmpty() && !IsSampleNumber(text)) {
        MsgBox(TypedNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        ss->setCellText(row, column, QString());
        // The cell stays current for the value to be typed again.
        ss->rejectEdit();
    }
    // Runs after a refusal too: the cell has been emptied by then, so its former value must leave
    // the results.
    ComputeSampleStatistics();
}
