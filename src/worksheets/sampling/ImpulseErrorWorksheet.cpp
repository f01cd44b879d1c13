/*
 * Works out the impulse response uncertainty of a sampling module from the sensor's response time
 * constant, and draws the response curve. Form_Load reads the module's record and scales it by its
 * unit factors, so the members hold figures in the units on screen; store() divides or multiplies
 * the factors out again. Between the two, an entry goes through the event filter or commitFocused
 * to commitEntry, which updates the time constant with its rate, or the plot limit, then
 * recalculates and redraws. The rate is the reciprocal of the time constant, and zero in either
 * stands for no response.
 */
#include "worksheets/sampling/ImpulseErrorWorksheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/ImpulseResponse.h"
#include "core/SamplingComputation.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/NumberEntryBox.h"
#include "ui/RunExternal.h"
#include "ui/SubWorksheetParts.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"
#include "worksheets/sampling/SamplingWindowFrame.h"

using namespace sampling;

namespace {

const QString kReference = QStringLiteral("#,##0.000");

// Zero is shown as a blank, so an unset figure doesn't look like an entered one. For other values
// the reference format is only the starting point; FormatSignificant fits it to the size of the
// number.
QString significant(double v) {
    if (v == 0.0)
        return {};
    QString f = kReference;
    FormatSignificant(v, kReference, f);
    return formatNumber(v, f);
}

// The same blank for zero, but with the general number format and a leading space.
QString spacedPlain(double v) {
    return v == 0.0 ? QString() : QLatin1Char(' ') + formatNumber(v, QString());
}

QLabel* valueLabel(QWidget* parent, const QString& name) {
    QLabel* l = ResultPanel(parent, name, 100);
    return l;
}

// The minimum width keeps the units column from collapsing while its texts are still empty.
QLabel* unitsLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(44);
    return l;
}

}  // namespace

ImpulseErrorWorksheet::ImpulseErrorWorksheet(const SamplingSubWorksheetParts& parts,
                                             const SamplingSubWorksheet::Services& services,
                                             QWidget* parent)
    : SamplingSubWorksheet(parts, services, QStringLiteral("ImpulseErrorWorksheet"), parent) {
    // The widgets must exist before Form_Load, which writes into them and hides the chart.
    buildWindow();
    Form_Load();
}

void ImpulseErrorWorksheet::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    QMenuBar* bar = BuildSamplingMenus(
        this, runCommand(), [this] { cmd_OK(); }, [this] { cmd_Cancel(); });
    bar->addAction(QStringLiteral("Copy &Data"), this, [this] { mnuCopyData_Click(); })
        ->setObjectName(QStringLiteral("mnuCopyData"));
    bar->addAction(QStringLiteral("&Copy Plot"), this, [this] { mnuCopyPlot_Click(); })
        ->setObjectName(QStringLiteral("mnuCopyPlot"));
    AddSamplingHelpMenu(bar, this, 559);
    outer->setMenuBar(bar);

    // A box that only takes the focus. commitFocused sends the focus here so that the entry being
    // edited loses it.
    txt_focus = FocusParkingBox(this, QStringLiteral("txt_focus"));

    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // All the row helpers share this counter. caption() places its parts without advancing it, and
    // shownRow and entryRow move it on, so the caption of a row has to come before its value.
    int row = 0;
    const auto caption = [&](const QString& name, const QString& text, int info, int context) {
        // A negative number means no help button; the plot limit row passes -1.
        if (info >= 0)
            grid->addWidget(InfoButton(this, info, context), row, 0);
        grid->addWidget(CaptionPanel(this, name, text), row, 1);
    };
    // A row's value (shown, or an entry in its panel) and its units.
    const auto shownRow = [&](QLabel*& value, const QString& name, QLabel*& units,
                              const QString& unitsName) {
        value = valueLabel(this, name);
        units = unitsLabel(this, unitsName);
        grid->addWidget(value, row, 2);
        grid->addWidget(units, row++, 3);
    };
    const auto entryRow = [&](QLineEdit*& box, const QString& name, QLabel*& units,
                              const QString& unitsName, const QString& panelName) {
        box = NumberEntryBox(this, name);
        // Sends the box's key and focus events through eventFilter, where its entries are
        // committed.
        box->installEventFilter(this);
        units = unitsLabel(this, unitsName);
        grid->addWidget(PanelWith(this, panelName, box), row, 2);
        grid->addWidget(units, row++, 3);
    };
    caption(QStringLiteral("SignalAmplitudeLabel"), QStringLiteral("RMS Signal Amplitude"), 4, 620);
    shownRow(SignalAmplitudeBox, QStringLiteral("SignalAmplitudeBox"), SignalUnitsBox,
             QStringLiteral("SignalUnitsBox"));
    caption(QStringLiteral("ApertureTimeLabel"), QStringLiteral("Aperture Time ( T )"), 3, 613);
    shownRow(ApertureTimeBox, QStringLiteral("ApertureTimeBox"), ApertureTimeUnitsBox,
             QStringLiteral("ApertureTimeUnitsBox"));
    caption(QStringLiteral("SamplingRateLabel"), QStringLiteral("Sampling Rate"), 2, 609);
    shownRow(SamplingRateBox, QStringLiteral("SamplingRateBox"), SamplingRateUnitsBox,
             QStringLiteral("SamplingRateUnitsBox"));
    caption(QStringLiteral("ResponseTimeLabel"), QStringLiteral("Response Time Constant ( t )"), 0,
            621);
    entryRow(ResponseTimeBox, QStringLiteral("ResponseTimeBox"), ResponseTimeUnitsBox,
             QStringLiteral("ResponseTimeUnitsBox"), QStringLiteral("ResponseTimePanel"));
    setHelpPage(ResponseTimeBox, 621);  // the page of its row's info button
    caption(QStringLiteral("PlotLimitLabel"), QStringLiteral("Plot Limit"), -1, 0);
    entryRow(PlotLimitBox, QStringLiteral("PlotLimitBox"), PlotLimitUnitsBox,
             QStringLiteral("PlotLimitUnitsBox"), QStringLiteral("PlotLimitPanel"));
    CmdPlot = new QPushButton(QStringLiteral("Plot Sampling Sensor Response Curve"), this);
    CmdPlot->setObjectName(QStringLiteral("CmdPlot"));
    // Pressing it takes the focus from the entry, which commits and redraws.
    connect(CmdPlot, &QPushButton::clicked, this, [this] { commitFocused(); });
    grid->addWidget(CmdPlot, row++, 1, 1, 3);
    QLabel* uncertaintyLabel = CaptionPanel(this, QStringLiteral("pnl_UncertaintyLabel"),
                                            QStringLiteral("Impulse Response Uncertainty"), true);
    grid->addWidget(uncertaintyLabel, row, 1);
    SamplingImpBox = valueLabel(this, QStringLiteral("SamplingImpBox"));
    SamplingImpBox->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    grid->addWidget(SamplingImpBox, row++, 2);
    // The row after the last one takes the spare height, so the entries stay together at the top
    // when the window grows.
    grid->setRowStretch(row, 1);
    body->addLayout(grid, 0);

    auto* plot = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Sensor Response"), this);
    title->setObjectName(QStringLiteral("PlotTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    plot->addWidget(title);
    Graph1 = new Chart(this);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setMinimumSize(420, 300);
    plot->addWidget(Graph1, 1);
    auto* legend = new QHBoxLayout;
    const QChar dash(0x2014);
    // Two dashes in the marker's colour serve as the legend sample. The blue here and the red of
    // tau_label must match the colours in RedrawResponsePlot: ResponseLabel belongs to the time
    // constant and tau_label to the aperture.
    ResponseLabel = new QLabel(QString(2, dash) + QStringLiteral(" t"), this);
    ResponseLabel->setObjectName(QStringLiteral("ResponseLabel"));
    ResponseLabel->setStyleSheet(QStringLiteral("color: rgb(0,0,200); font-weight: bold"));
    tau_label = new QLabel(QString(2, dash) + QStringLiteral(" T"), this);
    tau_label->setObjectName(QStringLiteral("tau_label"));
    tau_label->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold"));
    PlotAbscissaLabel = new QLabel(QStringLiteral("t = Response Time"), this);
    PlotAbscissaLabel->setObjectName(QStringLiteral("PlotAbscissaLabel"));
    auto* apertureLegend = new QLabel(QStringLiteral("T = Aperture Time"), this);
    apertureLegend->setObjectName(QStringLiteral("ApertureLegend"));
    legend->addStretch(1);
    legend->addWidget(ResponseLabel);
    legend->addSpacing(10);
    legend->addWidget(tau_label);
    legend->addSpacing(24);
    legend->addWidget(PlotAbscissaLabel);
    legend->addSpacing(12);
    legend->addWidget(apertureLegend);
    legend->addStretch(1);
    plot->addLayout(legend);
    body->addLayout(plot, 1);
    outer->addLayout(body);
    resize(980, 440);
}

void ImpulseErrorWorksheet::Form_Load() {
    // Clears an edit flag left by the calling worksheet, as the flag is shared and would make an
    // untouched entry look edited.
    p_.userEdited = false;
    const std::size_t s = std::size_t(m_);
    setModuleTitle(QStringLiteral("Impulse Response"));
    Graph1->hide();
    ResponseLabel->hide();
    tau_label->hide();
    rms_ = RmsAmplitude(p_.sampling, m_) * p_.sampling[s].SignalUnitFactor;
    SignalAmplitudeBox->setText(significant(rms_));
    SignalUnitsBox->setText(p_.sampling[s].SignalUnits);
    // The period is the reciprocal of the rate in the displayed time unit: a rate of 1000 with a
    // factor of 1000 gives 1. Without a positive rate it is 0, which avoids the division.
    period_ = p_.sampling[s].SamplingRate > 0.0
                  ? p_.sampling[s].TimeUnitFactor / p_.sampling[s].SamplingRate
                  : 0.0;
    // A factor of zero means that no unit was set. It becomes 1 here because the rate below is
    // divided by it.
    if (p_.sampling[s].TimeUnitFactor == 0.0)
        p_.sampling[s].TimeUnitFactor = 1.0;
    const double f = p_.sampling[s].TimeUnitFactor;
    aperture_ = p_.sampling[s].ApertureTime * f;
    // A rate scales the opposite way to a time, so it is divided where the others are multiplied.
    // With a factor of 1000, a stored rate of 50 becomes 0.05 and a stored time of 0.02 becomes
    // 20, which are still reciprocals.
    rate_ = p_.sampling[s].ImpulseTimeBase / f;
    tau_ = p_.sampling[s].ImpulseResponseTime * f;
    plotLimit_ = p_.sampling[s].ImpulsePlotLimit * f;
    // Kept so that OK and Cancel can tell whether the limit differs from the stored one.
    openingPlotLimit_ = plotLimit_;
    ApertureTimeBox->setText(spacedPlain(aperture_));
    for (QLabel* l : {ApertureTimeUnitsBox, ResponseTimeUnitsBox, PlotLimitUnitsBox})
        l->setText(p_.sampling[s].ApertureTimeUnits);
    // The stored rate is in the base unit; dividing by the multiplier shows it in the chosen one,
    // so 5000 with a multiplier of 1000 reads 5.
    SamplingRateBox->setText(formatNumber(
        p_.sampling[s].SamplingRate /
            frequencyMultiplier(p_.frequencyUnitMultipliers, p_.sampling[s].SamplingRateUnitsIndex),
        QString()));
    SamplingRateUnitsBox->setText(p_.sampling[s].SamplingRateUnits);
    ResponseTimeBox->setText(significant(tau_));
    PlotLimitBox->setText(significant(plotLimit_));
    ComputeImpulseUncertainty();
    // The time constant is compared as text, so the rounding of the display can't count as a
    // change. The text must therefore be taken after the box is filled.
    openingResponseText_ = ResponseTimeBox->text();
    RedrawResponsePlot();
    ui().setHourglass(false);
}

// Collects the inputs in displayed units and writes the result to u_ and its panel. It relies on
// rms_, aperture_, period_ and rate_ being up to date, so commitEntry sets the rate first.
void ImpulseErrorWorksheet::ComputeImpulseUncertainty() {
    const std::size_t s = std::size_t(m_);
    impulse::ResponseInputs in;
    in.rms = rms_;
    in.aperture = aperture_;
    in.samplePeriod = period_;
    in.responseRate = rate_;
    const double f = p_.sampling[s].TimeUnitFactor == 0.0 ? 1.0 : p_.sampling[s].TimeUnitFactor;
    // Only the components marked as included take part. Their amplitudes get the signal factor,
    // while frequencies, being per unit of time, are divided by the time factor.
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(p_.sampling, m_, i))
            in.included.push_back(
                {componentAmplitude(p_.sampling, m_, i) * p_.sampling[s].SignalUnitFactor,
                 componentFrequency(p_.sampling, m_, i) / f});
    }
    // If no result can be worked out, the panel keeps its earlier text.
    if (!impulse::ResponseUncertainty(in, u_))
        return;
    // Shows as many decimals as the more precise of the two source fields, but at least three: 1
    // and 2 give 3, and 2 and 4 give 4.
    const int n = std::max({int(ControlDecimalPlaces(ResponseTimeBox->text())),
                            int(ControlDecimalPlaces(SignalAmplitudeBox->text())), 3});
    QString format;
    // Very small and very large results would be lost in a fixed format, so 0.0000005 is shown in
    // scientific form. Zero fails the first test and takes the ordinary format.
    if (u_ > 0.0 && (u_ < 1e-6 || u_ > 1e6)) {
        format = QStringLiteral("Scientific");
    } else {
        const QString base = DecimalFormat(n);
        format = base;
        FormatSignificant(u_, base, format);
    }
    SamplingImpBox->setText(formatNumber(u_, format));
}

void ImpulseErrorWorksheet::SetDefaultPlotLimit() {
    // The default is derived from the rate, so without one the limit stays as it is.
    if (rate_ == 0.0)
        return;
    plotLimit_ = impulse::DefaultPlotLimit(rate_);
    PlotLimitBox->setText(significant(plotLimit_));
}

// Rebuilds the whole chart from the members. It can be called at any time after the widgets exist,
// and it brings the chart back into view after Form_Load has hidden it.
void ImpulseErrorWorksheet::RedrawResponsePlot() {
    // Zero stands for no limit chosen. Typing 0 into the box therefore brings back the default,
    // provided there is a rate.
    if (plotLimit_ == 0.0)
        SetDefaultPlotLimit();
    Graph1->clear();
    ResponseLabel->hide();
    tau_label->hide();
    // Without a signal or a rate there is no curve, and the chart is shown empty with both legend
    // samples hidden.
    if (rms_ != 0.0 && rate_ != 0.0) {
        Graph1->addLine(impulse::ResponseCurve(plotLimit_, rate_), QColor(0, 0, 0), 2.0);
        // A negative limit is accepted as an entry, so the ends are put in order first: -5 gives
        // an axis from -5 to 0.
        const double lo = std::min(0.0, plotLimit_), hi = std::max(0.0, plotLimit_);
        const double span = hi - lo;
        // The label format follows the length of the axis: a span of 20 gets one decimal, 0.5 gets
        // three, and 0.02 the scientific form, where fixed decimals would make neighbouring labels
        // look alike.
        Graph1->setXAxis(lo, hi, 6,
                         span >= 10.0  ? QStringLiteral("##0.0")
                         : span >= 0.1 ? QStringLiteral("##0.000")
                                       : QStringLiteral("#.00E+"));
        Graph1->setYAxis(0.0, 1.2, 7, QStringLiteral("##0.0"));
        Graph1->setBottomTitle(QStringLiteral("Time (") +
                               p_.sampling[std::size_t(m_)].ApertureTimeUnits + QLatin1Char(')'));
        Graph1->setLeftTitle(QStringLiteral("Response"));
        // The markers: the time constant, then the aperture.
        const struct {
            double x;
            QColor color;
            QLabel* label;
        } markers[] = {{tau_, QColor(0, 0, 200), ResponseLabel},
                       {aperture_, QColor(200, 0, 0), tau_label}};
        for (const auto& mk : markers) {
            // A marker that isn't to be shown for the present limit gets no line, and its legend
            // sample stays hidden from the reset above.
            if (!impulse::MarkerShown(mk.x, plotLimit_))
                continue;
            // A vertical line over the full height of the axis, which ends at 1.2. The two values
            // must change together.
            Graph1->addLine({QPointF(mk.x, 0.0), QPointF(mk.x, 1.2)}, mk.color, 1.5);
            mk.label->show();
        }
    }
    ui().processEvents();
    Graph1->show();
    ui().setHourglass(false);
}

void ImpulseErrorWorksheet::mnuCopyData_Click() {
    // The same condition under which the plot has a curve. Otherwise the clipboard keeps what it
    // had.
    if (rms_ == 0.0 || rate_ == 0.0)
        return;
    PutClipboardText(impulse::ResponseDataText(plotLimit_, rate_));
}

void ImpulseErrorWorksheet::mnuCopyPlot_Click() {
    Graph1->copyToClipboard();
}

// ---- entries ----

void ImpulseErrorWorksheet::commitEntry(QLineEdit* b) {
    // Leaving a field without typing does nothing, so the rounded text on display never replaces
    // the more exact figure held in the member.
    if (!p_.userEdited)
        return;
    // Cleared before anything else, because the message below takes the focus away and could
    // otherwise start a second commit of the same entry.
    p_.userEdited = false;
    const QString typed = b->text().trimmed();
    const TypedNumber n = ReadTypedNumber(typed);
    QString message;
    if (!n.isNumber())
        message = TypedNumberRefusal(typed);
    else if (b == ResponseTimeBox && n.value < 0.0)
        message =
            QStringLiteral("The response time constant cannot be negative.\nPlease Try Again.");
    if (!message.isEmpty()) {
        // The text from before the edit goes back first, so the box and the member agree again
        // while the message is up.
        b->setText(enteredText_);
        MsgBox(message, MsgButtons::OK, MsgIcon::Information, kTypedNumberRefusalTitle);
        return;
    }
    // A time constant of 4 gives a rate of 0.25, and 0 gives 0 instead of a division by zero. The
    // uncertainty depends on the rate, so it is recalculated here; the plot limit affects only the
    // drawing and skips that.
    if (b == ResponseTimeBox) {
        tau_ = n.value;
        rate_ = tau_ == 0.0 ? 0.0 : 1.0 / tau_;
        ComputeImpulseUncertainty();
    } else {
        plotLimit_ = n.value;
    }
    RedrawResponsePlot();
}

bool ImpulseErrorWorksheet::eventFilter(QObject* watched, QEvent* event) {
    // The cast below is valid only because other objects are turned away here. A further entry box
    // must be added to this test, and commitEntry treats any box but the time constant as the plot
    // limit.
    if (watched != ResponseTimeBox && watched != PlotLimitBox)
        return QDialog::eventFilter(watched, event);
    auto* b = static_cast<QLineEdit*>(watched);
    // The helper shares the edit flag, the text to restore and the closing flag with this window,
    // and calls back when the entry is complete. A true result means the event is used up and must
    // not reach the box.
    if (SamplingEntryEvent(b, event, enteredText_, closing_, p_.userEdited,
                           [this, b] { commitEntry(b); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ImpulseErrorWorksheet::commitFocused() {
    QWidget* f = focusWidget();
    // The text it showed is no edit, whatever was typed between.
    if ((f == ResponseTimeBox || f == PlotLimitBox) &&
        static_cast<QLineEdit*>(f)->text() != enteredText_)
        commitEntry(static_cast<QLineEdit*>(f));
    // Moving the focus away ends the editing. The commit above has already cleared the edit flag,
    // so the loss of focus doesn't commit a second time.
    txt_focus->setFocus();
    ui().processEvents();
}

// ---- closing ----

void ImpulseErrorWorksheet::store() {
    // Writes the members back in base units, the reverse of Form_Load. With a factor of 1000, a
    // time of 20 is stored as 0.02 and its rate of 0.05 as 50. The zero factors are replaced first
    // because both are used as divisors.
    const std::size_t s = std::size_t(m_);
    if (p_.sampling[s].TimeUnitFactor == 0.0)
        p_.sampling[s].TimeUnitFactor = 1.0;
    if (p_.sampling[s].SignalUnitFactor == 0.0)
        p_.sampling[s].SignalUnitFactor = 1.0;
    const double f = p_.sampling[s].TimeUnitFactor;
    p_.sampling[s].ImpulseTimeBase = f * rate_;
    p_.sampling[s].ImpulseResponseTime = tau_ / f;
    p_.sampling[s].ImpulsePlotLimit = plotLimit_ / f;
    // Row 4 is the impulse response row of the calling worksheet; its uncertainty is stored
    // without the signal unit factor.
    setRowUncertainty(p_.sampling, m_, 4, u_ / p_.sampling[s].SignalUnitFactor);
    // Form_Load works the amplitude out afresh from the module's components and doesn't read this
    // field.
    p_.sampling[s].ImpulseRmsAmplitude = 0.0;
}

void ImpulseErrorWorksheet::cmd_OK() {
    // The commit comes first so that the comparison and store() see the last entry. An entry
    // refused there is put back to its former text, and that figure is the one stored.
    commitFocused();
    const bool changed =
        plotLimit_ != openingPlotLimit_ || ResponseTimeBox->text() != openingResponseText_;
    stayOpen_ = false;
    p_.errorFlag = false;
    store();
    // The figures are stored in either case, but the analysis is marked as changed only if the
    // limit or the time constant differs from the opening.
    if (changed)
        p_.analysisChanged = true;
    closeWindow(QDialog::Accepted);
}

void ImpulseErrorWorksheet::cmd_Cancel() {
    // A pending entry is committed here too, so that text still being typed counts as a change and
    // brings up the question.
    commitFocused();
    const bool changed =
        plotLimit_ != openingPlotLimit_ || ResponseTimeBox->text() != openingResponseText_;
    stayOpen_ = false;
    p_.errorFlag = false;
    // With nothing changed there is nothing to ask. The error flag is left true on this path,
    // unlike after OK, so code that reads it can tell the two apart.
    if (!changed) {
        p_.errorFlag = true;
        closeWindow(QDialog::Rejected);
        return;
    }
    // Only a true result closes the window from here.
    if (dropChanges(QStringLiteral("Do you want to retain impulse response changes?")))
        closeWindow(QDialog::Rejected);
}

// Runs the window modally and returns when it has closed. True means that OK was chosen, in which
// case the module's record already holds the new figures.
bool ShowImpulseErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                               QWidget* parent) {
    ImpulseErrorWorksheet w(ImpulseErrorWorksheet::partsOf(groups), services, parent);
    return w.exec() == QDialog::Accepted;
}
