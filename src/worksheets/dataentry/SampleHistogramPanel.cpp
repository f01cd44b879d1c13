/*
 * Keeps the chart, the box for the column count and the choice of axis in step with the record of
 * parameter p_. Showing the stored state fills the controls without drawing. A new count or axis
 * is written to the record first, and DrawHistogram then reads it back from there, so the record
 * and not the controls decides what is drawn. Drawing also writes the bar heights and the three
 * axis texts into the record. The worksheet is reached only through the callbacks in src_, which
 * tell when it is loading, changing itself or closing.
 */
#include "worksheets/dataentry/SampleHistogramPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/analysis/RandomSamples.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "reports/Histogram.h"
#include "ui/WindowHelpers.h"
#include "worksheets/dataentry/DataEntryControls.h"

namespace {

const QColor kBars(70, 110, 180);
const QString kColumnsError = QStringLiteral("Number of Columns Error");

}  // namespace

// The samples, the nominal value, the failure flag and the form are held by reference, so they
// must outlive the panel. The callbacks are moved into src_, and the parameter named source must
// not be used in the body.
SampleHistogramPanel::SampleHistogramPanel(const SampleHistogramParts& parts,
                                           const SampleForm& form, Source source, QWidget* parent)
    : QFrame(parent), parts_(parts), form_(form), src_(std::move(source)) {
    styleDataEntryGroup(this, QStringLiteral("pnl_Histogram"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    QLabel* title =
        dataEntryHeader(this, QStringLiteral("pnlHeader_2"), QStringLiteral("Sample Histogram"));
    title->setAlignment(Qt::AlignCenter);
    g->addWidget(title, 0, 0, 1, 3);
    auto* strip = new QVBoxLayout();
    QLabel* columnsLabel =
        dataEntryCaption(this, QStringLiteral("pnl_NumColumns_Lbl"), QStringLiteral("#\nColumns"));
    columnsLabel->setAlignment(Qt::AlignCenter);
    columnsLabel->setToolTip(QStringLiteral("Number of histogram columns"));
    strip->addWidget(columnsLabel);
    NumberOfColumnsBox = dataEntryBox(this, QStringLiteral("NumberOfColumnsBox"));
    NumberOfColumnsBox->setMaximumWidth(60);
    strip->addWidget(PanelWith(this, QStringLiteral("pnl_NumberColumns"), NumberOfColumnsBox));
    auto* autoColumn = new QPushButton(QStringLiteral("Auto"), this);
    autoColumn->setObjectName(QStringLiteral("cmd_AutoColumn"));
    strip->addWidget(autoColumn);
    auto* draw = new QPushButton(QStringLiteral("Draw"), this);
    draw->setObjectName(QStringLiteral("CmdDraw"));
    draw->setToolTip(QStringLiteral("Plot histogram"));
    strip->addWidget(draw);
    strip->addStretch(1);
    g->addLayout(strip, 1, 0);
    Graph1 = new Chart(this);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setFontFamily(QStringLiteral("Arial"));
    Graph1->setMinimumHeight(160);
    g->addWidget(Graph1, 1, 1, 1, 2);
    opt_HistogramValues[0] = new QRadioButton(QStringLiteral("Measured Values"), this);
    opt_HistogramValues[0]->setObjectName(QStringLiteral("opt_HistogramValues_0"));
    opt_HistogramValues[0]->setToolTip(QStringLiteral("Display measured values"));
    opt_HistogramValues[1] = new QRadioButton(QStringLiteral("Deviations"), this);
    opt_HistogramValues[1]->setObjectName(QStringLiteral("opt_HistogramValues_1"));
    opt_HistogramValues[1]->setToolTip(QStringLiteral("Display deviations from nominal"));
    g->addWidget(opt_HistogramValues[0], 2, 1);
    g->addWidget(opt_HistogramValues[1], 2, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(1, 1);
    autoColumn->setCursor(Qt::PointingHandCursor);
    draw->setCursor(Qt::PointingHandCursor);
    connect(autoColumn, &QPushButton::clicked, this, [this] { cmd_AutoColumn_Click(); });
    // The guard sits here because DrawHistogram checks neither state itself and is also called
    // from the panel's own handlers.
    connect(draw, &QPushButton::clicked, this, [this] {
        if (!src_.loading() && !src_.suppressed())
            DrawHistogram();
    });
    // The clicked signal comes from the user only. The setChecked call in showStored does not
    // raise it, so showing a record neither rewrites its axis code nor draws.
    for (int i = 0; i < 2; ++i)
        connect(opt_HistogramValues[i], &QRadioButton::clicked, this,
                [this, i] { opt_HistogramValues_Click(i); });
    // Focus changes and the Enter key of the box reach the panel through eventFilter; no signal of
    // the box is connected.
    NumberOfColumnsBox->installEventFilter(this);
}

// Remembers the axis code as found, for opt_HistogramValues_Click to give back later. It reads the
// record at p_, so the parameter has to be set before.
void SampleHistogramPanel::showStored() {
    // Any code but 0 is a histogram of deviations, as the chart draws it.
    storedAxisCode_ = parts_.samples.DataEntryHistogramOfDeviations[p_];
    opt_HistogramValues[storedAxisCode_ != 0 ? 1 : 0]->setChecked(true);
    NumberOfColumnsBox->setText(QString::number(parts_.samples.DataEntryColumnCount[p_]));
}

QString SampleHistogramPanel::columnCountText() const {
    return NumberOfColumnsBox->text();
}

// Writes the record directly and draws nothing: the bars already on the chart stay until the next
// DrawHistogram finds the count of 0 and clears them.
void SampleHistogramPanel::clearColumnCount() {
    NumberOfColumnsBox->setText(QStringLiteral("0"));
    parts_.samples.DataEntryColumnCount[p_] = 0;
}

void SampleHistogramPanel::copyChart() const {
    Graph1->copyToClipboard();
}

void SampleHistogramPanel::setChartShown(bool shown) {
    Graph1->setVisible(shown);
}

// Lets a caller apply a typed count while the box still has the focus. Any other widget, or none,
// is ignored.
void SampleHistogramPanel::commitEntry(QLineEdit* focused) {
    if (focused == NumberOfColumnsBox)
        NumberOfColumnsBox_LostFocus();
}

bool SampleHistogramPanel::eventFilter(QObject* watched, QEvent* event) {
    // Once the window is closing, leaving the box must no longer read the entry, show a message or
    // draw.
    if (watched == NumberOfColumnsBox && !src_.closing()) {
        switch (event->type()) {
            case QEvent::FocusIn:
                // Selecting waits for the next turn of the event loop, because a mouse press that
                // brings the focus would place the cursor afterwards and drop the selection. With
                // the box as context the call lapses if the box is destroyed first.
                QTimer::singleShot(0, NumberOfColumnsBox,
                                   [this] { NumberOfColumnsBox->selectAll(); });
                break;
            case QEvent::FocusOut:
                // The event still goes on to the box below, which needs it to finish its own focus
                // handling.
                NumberOfColumnsBox_LostFocus();
                break;
            case QEvent::KeyPress: {
                const int k = static_cast<QKeyEvent*>(event)->key();
                if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                    NumberOfColumnsBox_LostFocus();
                    // The key is used up here, so the box does not see it and keeps the focus.
                    return true;
                }
                break;
            }
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Stores the count without drawing or touching the box; callers do both afterwards. Typed counts
// end at 2000, well inside the 16 bits of the record.
void SampleHistogramPanel::setColumnCount(int count) {
    parts_.samples.DataEntryColumnCount[p_] = static_cast<qint16>(count);
    // The record keeps a height for every column, so that it can be saved.
    SingleList& values = p_ == kMeasuringSample ? parts_.samples.MTEHistogramValues
                                                : parts_.samples.SUHistogramValues;
    // Entry 0 is unused, so 12 columns need 13 entries. The list only grows here; the next
    // successful drawing replaces it with one of exactly k + 1.
    if (count > 0 && values.size() < count + 1)
        values.resize(count + 1, 0.0f);
}

// Builds the bars from the deviations in form_.stats and the count in the record, stores heights
// and axis texts, then updates the chart. It does not recompute the statistics, so they must be
// current when it is called.
void SampleHistogramPanel::DrawHistogram() {
    // Counts calls, including those that return early without drawing.
    ++histogramDrawings_;
    const int n = src_.filledRows();
    const int k = parts_.samples.DataEntryColumnCount[p_];
    const bool deviations = parts_.samples.DataEntryHistogramOfDeviations[p_] != 0;
    const QString bottom =
        deviations ? QStringLiteral("Deviations from Nominal") : QStringLiteral("Measured Values");
    // Only counts of cells and means weigh a value: the other samples need no re-read.
    const bool weighted = form_.type == SampleType::Cells || form_.type == SampleType::MeanValues;
    const QList<SampleRowText> rows = weighted ? src_.rows(n) : QList<SampleRowText>();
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
    // Entry 0 of the statistics lists holds no value. Skipping it puts value 1 at index 0, where
    // histogramWeights has its weight. The check of valueCount above has to come first, as an
    // empty list has nothing to skip.
    const std::vector<double> values(s.deviationValues.begin() + 1, s.deviationValues.end());
    // Bars are read from 1 to k, which leaves a spare entry at both ends: 5 columns make 7
    // entries, of which 1 to 5 are used.
    std::vector<float> heights(static_cast<size_t>(k) + 2, 0.0f);
    SingleList& record = p_ == kMeasuringSample ? parts_.samples.MTEHistogramValues
                                                : parts_.samples.SUHistogramValues;
    double low = 0.0, high = 0.0;
    BuildHistogram(parts_.errorFlag, values, weights, heights, k, low, high);
    // A failed build leaves before the record, the stored ends and the chart are touched, so the
    // last good histogram stays.
    if (parts_.errorFlag) {
        ui().setHourglass(false);
        return;
    }
    record = SingleList(k + 1, 0.0f);
    histogramHeights_.clear();
    for (int i = 1; i <= k; ++i) {
        record[i] = heights[static_cast<size_t>(i)];
        histogramHeights_ << static_cast<double>(heights[static_cast<size_t>(i)]);
    }
    // A ratio of 0 counts as 1, which keeps the divisions below defined.
    const double ratio = src_.axisUnits().deviationRatio;
    const double D = ratio == 0.0 ? 1.0 : ratio;
    if (!deviations) {
        // The build ran on deviations, so its ends are converted back to nominal units: a low end
        // of 50 at 1000 deviation units per nominal unit, with a nominal value of 10, becomes 50 /
        // 1000 + 10 = 10.05. Only the pair of the axis in use is renewed; the other keeps the
        // values of its own last drawing.
        histogramLowValue_ = low / D + parts_.nominal;
        histogramHighValue_ = high / D + parts_.nominal;
    } else {
        histogramLowDeviation_ = low;
        histogramHighDeviation_ = high;
    }
    // Has to run before the bar labels are made, as they start from the end texts it sets.
    SetHistogramAxisLabels();
    const QString format = FormatLike(src_.meanText(deviations));
    // The labels are stepped between the end texts as shown, not between the unrounded ends, so
    // that they agree with what stands under the axis.
    const QStringList labels = histogramBarLabels(ControlNumber(histogramEndLabels_[0]),
                                                  ControlNumber(histogramEndLabels_[2]), k, format);
    // A histogram of the same classes keeps its axes; only the bars move.
    // Under the axis its low end, middle and high end, where the bars begin,
    // halve and end: a text under a bar would be neither its edge nor its middle.
    const QStringList axisTexts(histogramEndLabels_.begin(), histogramEndLabels_.end());
    // The titles are compared first, so that bars of one axis are never moved under the title of
    // the other. When the chart cannot take the new heights in place, it is rebuilt below.
    if (Graph1->bottomTitle() == bottom && Graph1->leftTitle() == u"Relative Frequency" &&
        Graph1->updateBarHeights(histogramHeights_, labels, kBars)) {
        Graph1->setSpanTexts(axisTexts);
        return;
    }
    Graph1->clear();
    Graph1->setLeftTitle(QStringLiteral("Relative Frequency"));
    Graph1->setBottomTitle(bottom);
    Graph1->setSpanTexts(axisTexts);
    Graph1->setBars(histogramHeights_, labels, kBars);
}

// Works from the ends stored by the last drawing, not from the sample, and sets both the panel's
// texts and those in the record.
void SampleHistogramPanel::SetHistogramAxisLabels() {
    HistogramAxisUnits u = src_.axisUnits();
    u.deviations = parts_.samples.DataEntryHistogramOfDeviations[p_] != 0;
    histogramEndLabels_ =
        u.deviations ? histogramAxisTexts(histogramLowDeviation_, histogramHighDeviation_, u)
                     : histogramAxisTexts(histogramLowValue_, histogramHighValue_, u);
    TextTriple& record = p_ == kMeasuringSample ? parts_.samples.MTEHistogramLabels
                                                : parts_.samples.SUHistogramLabels;
    for (int i = 0; i < 3; ++i)
        record[static_cast<size_t>(i)] = histogramEndLabels_[static_cast<size_t>(i)];
}

// Computes the statistics afresh, picks a count, tries it in a build, and only then stores and
// draws it. One to three values bring a message and leave the count alone; no values at all give a
// count of 0, which empties the chart.
void SampleHistogramPanel::cmd_AutoColumn_Click() {
    if (src_.loading() || src_.suppressed())
        return;
    // Must come before the statistics are read, as they may be older than the grid.
    src_.recompute();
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
            histogramWeights(s, form_.type, src_.rows(src_.filledRows()), true);
        std::vector<float> heights(static_cast<size_t>(chosen) + 2, 0.0f);
        double low = 0.0, high = 0.0;
        // A trial: its heights and ends are thrown away and only the failure flag matters.
        // DrawHistogram builds again with the weights meant for drawing, where a count of 0 weighs
        // 1.
        BuildHistogram(parts_.errorFlag, values, weights, heights, chosen, low, high);
        if (parts_.errorFlag) {
            // The failure is dealt with here, so the flag is taken back before leaving.
            parts_.errorFlag = false;
            ui().setHourglass(false);
            return;
        }
    }
    setColumnCount(chosen);
    NumberOfColumnsBox->setText(QString::number(chosen));
    DrawHistogram();
}

// Serves the loss of focus, the Enter key and commitEntry alike. An entry equal to the count in
// use ends at once, so passing through the box does not redraw the chart.
void SampleHistogramPanel::NumberOfColumnsBox_LostFocus() {
    if (src_.loading())
        return;
    const int current = parts_.samples.DataEntryColumnCount[p_];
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
            // Record and box are set to the same count before the message appears, so the loss of
            // focus it causes finds nothing changed. The histogram is then drawn with the largest
            // count.
            setColumnCount(e.count);
            NumberOfColumnsBox->setText(QString::number(e.count));
            MsgBox(QStringLiteral("Can't exceed %1 columns.").arg(kHistogramMaxColumns),
                   MsgButtons::OK, MsgIcon::Critical, kColumnsError);
            NumberOfColumnsBox->setFocus();
            break;
        case ColumnCountEntry::Outcome::Cleared:
            // DrawHistogram leaves these heights as they are when the count is 0, so they are
            // emptied here. The box is left blank instead of showing 0.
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

// With a stored code of -1, choosing deviations gives -1 back and not 1, while measured values
// give 0. Switching to and fro thus leaves the record as it was found.
void SampleHistogramPanel::opt_HistogramValues_Click(int index) {
    if (src_.loading() || src_.suppressed() || index < 0 || index > 1)
        return;
    // The axis the record had at opening, chosen again, takes its code back.
    parts_.samples.DataEntryHistogramOfDeviations[p_] =
        (index == 1) == (storedAxisCode_ != 0) ? storedAxisCode_ : static_cast<qint16>(index);
    ui().processEvents();
    DrawHistogram();
}
