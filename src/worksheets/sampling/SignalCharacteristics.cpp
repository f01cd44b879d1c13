/*
 * Edits the twelve sine components, the sampling rate and the units of one sampling slot, and
 * shows the resulting uncertainty, distortion and plot. Edits go straight into p_.sampling, so
 * beforeOpening_ keeps the earlier state for Cancel and for a close without changes. Form_Load
 * fills the widgets and ends by recording opening_ (stored values) and openingShown_ (texts), on
 * which change detection and the way back to the first units rest. A number runs through
 * fieldEntered, fieldChanged and fieldLeft, driven by eventFilter and textEdited; p_.userEdited
 * tells the user's input from the program's. fieldLeft then recomputes the results and replots if
 * that is switched on.
 */
#include "worksheets/sampling/SignalCharacteristics.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/SamplingComputation.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/Chart.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/NumberEntryBox.h"
#include "ui/SubWorksheetParts.h"
#include "ui/WorksheetServices.h"
#include "worksheets/sampling/SamplingWindowFrame.h"

using namespace sampling;

namespace {

// Equal to the last bit, not to Qt's fuzzy comparison of points.
bool samePoints(const QList<QPointF>& a, const QList<QPointF>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Written as a negated equality, so a coordinate that is not a number counts as different
        // and the series is drawn again.
        if (!(a[i].x() == b[i].x() && a[i].y() == b[i].y()))
            return false;
    }
    return true;
}

const QString kCaption = QStringLiteral("Input Signal Characteristics");

// Component i of slot m; outside them, an empty scratch component.
SignalComponent& componentAt(Sampling& sampling, int m, int i) {
    return entryOr(entryOr(sampling.bySlot, m).signalComponents, i);
}
// Returns a reference, so that ComponentButton_Click can write the switch: -1 for included, 0 for
// not.
qint16& includedCell(Sampling& sampling, int m, int i) {
    return componentAt(sampling, m, i).SignalComponentIncluded;
}

// The module input: the output of the slot before.
QString inputArea(const SystemChain& system, int m) {
    // Slot 0 has no slot before it. The three functions here return an empty text or 0 for it,
    // which keeps the index m - 1 from going below zero.
    return m >= 1 ? system[std::size_t(m - 1)].ModuleOutputParameter : QString();
}
QString inputUnits(const SystemChain& system, int m) {
    return m >= 1 ? system[std::size_t(m - 1)].ModuleOutputUnits : QString();
}
double inputValue(const SystemChain& system, int m) {
    return m >= 1 ? system.SystemModuleTable.ModuleOutputValue[std::size_t(m - 1)] : 0.0;
}

// A value shown after a blank, empty for 0.
QString spaced(double v) {
    return v == 0.0 ? QString() : QLatin1Char(' ') + formatNumber(v, QString());
}

QLabel* headerLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Raised);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// The sunken result panel at its natural height.
QLabel* resultPanel(QWidget* parent, const QString& name) {
    QLabel* l = ResultPanel(parent, name, 90);
    l->setMinimumHeight(0);
    return l;
}

}  // namespace

// beforeOpening_ is set before Form_Load runs, since that already writes default units and
// conversion factors into the slot. The widgets have to exist before they are filled.
SignalCharacteristics::SignalCharacteristics(const SamplingSubWorksheetParts& parts,
                                             const Services& services, QWidget* parent)
    : QDialog(parent), p_(parts), services_(services), beforeOpening_(parts.sampling) {
    setObjectName(QStringLiteral("SignalCharacteristics"));
    setWindowTitle(kCaption);
    m_ = p_.currentModule;
    buildWindow();
    Form_Load();
}

// Creates the component table, the rate and units column, the results and the chart, and connects
// them. Values and list entries are filled in later by Form_Load.
void SignalCharacteristics::buildWindow() {
    QVBoxLayout* outer = BuildSamplingTop(
        this, [this](int i) { services_.navigation.runMenuCommand(i); }, [this] { cmd_OK(); },
        [this] { cmd_Cancel(); }, 561, toolbarCommands_,
        [this](QMenuBar* bar) {
            QAction* procedure =
                bar->addAction(QStringLiteral("&View Procedure"), this, [] { ShowHelpTopic(190); });
            procedure->setObjectName(QStringLiteral("mnu_ViewProcedure"));
            procedure->setVisible(false);
        });
    // Takes the focus in cmd_OK, so that no entry field keeps it while the window closes.
    txtFocus = FocusParkingBox(this, QStringLiteral("txtFocus"));

    pnlHeader = new QLabel(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setFrameShape(QFrame::StyledPanel);
    pnlHeader->setMargin(4);
    outer->addWidget(pnlHeader);

    auto* body = new QHBoxLayout;
    // The component table.
    auto* table = new QFrame(this);
    table->setObjectName(QStringLiteral("pnlComponents"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    ComponentHdr =
        headerLabel(table, QStringLiteral("ComponentHdr"), QStringLiteral("Component\n(n)"));
    grid->addWidget(ComponentHdr, 0, 0);
    grid->addWidget(headerLabel(table, QStringLiteral("IncludeHdr"), QStringLiteral("Include?")), 0,
                    1);
    grid->addWidget(
        headerLabel(table, QStringLiteral("AmplitudeHdr"), QStringLiteral("Amplitude\n(An)")), 0,
        2);
    grid->addWidget(
        headerLabel(table, QStringLiteral("FrequencyHdr"), QStringLiteral("Frequency\n(Fn)")), 0,
        3);
    PhaseLabel = headerLabel(table, QStringLiteral("PhaseLabel"), QStringLiteral("Phase (deg)"));
    grid->addWidget(PhaseLabel, 0, 4);
    for (int i = 0; i < 12; ++i) {
        auto* number = new QLabel(QString::number(i), table);
        number->setObjectName(QStringLiteral("pnlComponent(%1)").arg(i));
        number->setAlignment(Qt::AlignCenter);
        number->setFrameShape(QFrame::StyledPanel);
        // Grid row 0 holds the headers, so component i sits in row i + 1.
        grid->addWidget(number, i + 1, 0);
        auto* include = new QToolButton(table);
        include->setObjectName(QStringLiteral("ComponentButton(%1)").arg(i));
        include->setCursor(Qt::PointingHandCursor);
        include->setToolButtonStyle(Qt::ToolButtonTextOnly);
        include->setMinimumWidth(56);
        connect(include, &QToolButton::clicked, this, [this, i] { ComponentButton_Click(i); });
        ComponentButton[std::size_t(i)] = include;
        grid->addWidget(include, i + 1, 1, Qt::AlignCenter);
        // Ties each column's array of boxes to its object name and its field, so that one loop
        // builds all three columns. The array is a reference, which lets the loop set the members.
        const struct {
            std::array<QLineEdit*, 12>& boxes;
            const char* name;
            Field field;
        } columns[] = {{AmplitudeBox, "AmplitudeBox(%1)", Field::Amplitude},
                       {FrequencyBox, "FrequencyBox(%1)", Field::Frequency},
                       {PhaseBox, "PhaseBox(%1)", Field::Phase}};
        int col = 2;
        for (const auto& c : columns) {
            QLineEdit* box = NumberEntryBox(table, QString::fromLatin1(c.name).arg(i), 110);
            box->installEventFilter(this);
            // Copied because c refers to an array that is gone by the time the connected function
            // runs.
            const Field field = c.field;
            // textEdited is emitted for the user's typing and not for setText, so filling the
            // boxes stores nothing back.
            connect(box, &QLineEdit::textEdited, this,
                    [this, field, i] { fieldChanged(field, i); });
            c.boxes[std::size_t(i)] = box;
            grid->addWidget(box, i + 1, col++);
        }
    }
    body->addWidget(table, 3);

    // Rate, units, model and results.
    auto* side = new QVBoxLayout;
    auto* rateGrid = new QGridLayout;
    rateGrid->addWidget(new QLabel(QStringLiteral("Sampling Rate"), this), 0, 0);
    SamplingFreqBox = NumberEntryBox(this, QStringLiteral("SamplingFreqBox"));
    SamplingFreqBox->installEventFilter(this);
    connect(SamplingFreqBox, &QLineEdit::textEdited, this,
            [this] { fieldChanged(Field::Rate, 0); });
    rateGrid->addWidget(SamplingFreqBox, 0, 1);
    // The list for the rate units stands beside the rate box and needs no caption of its own. List
    // 3 belongs to the computed uncertainty and is placed with the results further down.
    const char* unitCaptions[] = {nullptr, "Signal Frequency Units", "Amplitude Units"};
    for (int u = 0; u < 4; ++u) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("UnitsBox(%1)").arg(u));
        list->setMinimumWidth(80);
        list->installEventFilter(this);
        // activated is emitted when the user picks an entry, not when setCurrentIndex is called,
        // so Form_Load can set the lists without applying units.
        connect(list, &QComboBox::activated, this, [this, u](int) { UnitsBox_Click(u); });
        UnitsBox[std::size_t(u)] = list;
    }
    rateGrid->addWidget(UnitsBox[0], 0, 2);
    for (int u = 1; u <= 2; ++u) {
        rateGrid->addWidget(new QLabel(QString::fromLatin1(unitCaptions[u]), this), u, 0, 1, 2);
        rateGrid->addWidget(UnitsBox[std::size_t(u)], u, 2);
    }
    side->addLayout(rateGrid);

    auto* options = new QHBoxLayout;
    // A group of two options, option i named name(i) and running click(i).
    const auto optionGroup = [&](const QString& title, const QString& groupName,
                                 const std::array<const char*, 2>& captions,
                                 std::array<QRadioButton*, 2>& buttons, const QString& name,
                                 void (SignalCharacteristics::*click)(int)) {
        auto* group = new QGroupBox(title, this);
        group->setObjectName(groupName);
        auto* layout = new QVBoxLayout(group);
        for (int i = 0; i < 2; ++i) {
            QRadioButton*& b = buttons[std::size_t(i)];
            // The group box is the parent, and radio buttons with the same parent exclude one
            // another. Model and phase therefore stay independent without a button group.
            b = new QRadioButton(QString::fromLatin1(captions[std::size_t(i)]), group);
            b->setObjectName(name + QStringLiteral("(%1)").arg(i));
            // click is a pointer to a member function, so the same lambda serves both option
            // groups.
            connect(b, &QRadioButton::clicked, this, [this, click, i] { (this->*click)(i); });
            layout->addWidget(b);
        }
        options->addWidget(group);
    };
    optionGroup(QStringLiteral("  Curve Fit Model"), QStringLiteral("pnlModel"),
                {"Linear", "Quadratic Spline"}, optModel, QStringLiteral("optModel"),
                &SignalCharacteristics::optModel_Click);
    optionGroup(QStringLiteral("Phase"), QStringLiteral("pnlPhase"), {"Deg", "Rad"}, PhaseOption,
                QStringLiteral("PhaseOption"), &SignalCharacteristics::PhaseOption_Click);
    side->addLayout(options);
    const char* checks[] = {" Harmonic Progression?", " AutoPlot?"};
    for (int i = 0; i < 2; ++i) {
        chk[std::size_t(i)] = new QCheckBox(QString::fromLatin1(checks[i]), this);
        chk[std::size_t(i)]->setObjectName(QStringLiteral("chk(%1)").arg(i));
        connect(chk[std::size_t(i)], &QCheckBox::clicked, this, [this, i] { chk_Click(i); });
        side->addWidget(chk[std::size_t(i)]);
    }

    auto* results = new QGroupBox(QStringLiteral("  Computed Results"), this);
    results->setObjectName(QStringLiteral("pnl_Results"));
    auto* rl = new QGridLayout(results);
    rl->addWidget(new QLabel(QStringLiteral("Uncertainty"), results), 0, 0);
    ResultsPanel[0] = resultPanel(results, QStringLiteral("ResultsPanel(0)"));
    rl->addWidget(ResultsPanel[0], 0, 1);
    rl->addWidget(UnitsBox[3], 0, 2);
    rl->addWidget(new QLabel(QStringLiteral("Distortion"), results), 1, 0);
    ResultsPanel[1] = resultPanel(results, QStringLiteral("ResultsPanel(1)"));
    rl->addWidget(ResultsPanel[1], 1, 1);
    DistortionUnitsPanel = new QLabel(results);
    DistortionUnitsPanel->setObjectName(QStringLiteral("DistortionUnitsPanel"));
    rl->addWidget(DistortionUnitsPanel, 1, 2);
    side->addWidget(results);
    side->addStretch(1);
    body->addLayout(side, 2);
    outer->addLayout(body);

    // The chart.
    auto* chartPanel = new QFrame(this);
    chartPanel->setObjectName(QStringLiteral("Panel3D3"));
    chartPanel->setFrameShape(QFrame::StyledPanel);
    auto* cl = new QVBoxLayout(chartPanel);
    cl->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    auto* formula = new QLabel(QStringLiteral("Signal = A0*F0 + A1*F1 + A2*F2 + ..."), chartPanel);
    formula->setObjectName(QStringLiteral("lblSignal"));
    top->addWidget(formula);
    top->addStretch(1);
    cmd_PlotSignal = new QToolButton(chartPanel);
    cmd_PlotSignal->setObjectName(QStringLiteral("cmd_PlotSignal"));
    cmd_PlotSignal->setText(QStringLiteral("  Plot Signal"));
    cmd_PlotSignal->setCursor(Qt::PointingHandCursor);
    cmd_PlotSignal->setAutoRaise(true);
    cmd_PlotSignal->setStyleSheet(
        QStringLiteral("QToolButton { background: rgb(224,224,224); padding: 3px 12px; }"
                       "QToolButton:hover { background: rgb(192,192,192); }"));
    // pressed comes before clicked: the handler for an empty selection gets its turn first, then
    // the plot is made.
    connect(cmd_PlotSignal, &QToolButton::pressed, this, [this] { cmd_PlotSignal_Press(); });
    connect(cmd_PlotSignal, &QToolButton::clicked, this, [this] { cmd_PlotSignal_Click(); });
    top->addWidget(cmd_PlotSignal);
    top->addStretch(1);
    cl->addLayout(top);
    Graph1 = new Chart(chartPanel);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setMinimumHeight(230);
    cl->addWidget(Graph1);
    outer->addWidget(chartPanel, 1);
}

void SignalCharacteristics::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

// The stored frequencies are the shown ones times this factor: with a factor of 1000 a shown 2 is
// stored as 2000. The signal frequencies and the sampling rate each have their own units index,
// hence two functions.
double SignalCharacteristics::frequencyFactor() const {
    return frequencyMultiplier(p_.frequencyUnitMultipliers,
                               p_.sampling[std::size_t(m_)].SignalFrequencyUnitsIndex);
}

double SignalCharacteristics::rateFactor() const {
    return frequencyMultiplier(p_.frequencyUnitMultipliers,
                               p_.sampling[std::size_t(m_)].SamplingRateUnitsIndex);
}

// Fills the window from slot m_. On the way it writes missing units and fresh conversion factors
// into the slot, so a close without changes has to restore the slot and not just leave it.
void SignalCharacteristics::Form_Load() {
    // A slot outside 1 to 12 falls back to 12. That slot keeps the plain window title, without a
    // module name.
    if (m_ < 1 || m_ > 12)
        m_ = 12;
    const std::size_t s = std::size_t(m_);
    if (m_ < 12)
        setWindowTitle(QStringLiteral("Input Signal Characteristics for Module ") +
                       p_.system.SystemModuleTable.ModuleName[s]);
    p_.userEdited = false;
    // Holds back the handlers that test it until the window is complete. optModel_Click does not
    // test it, because it is called on purpose below.
    loading_ = true;
    // A first multiplier of 0 marks a table that has not been filled. It has to be filled before
    // the frequencies are shown, since they are divided by its entries.
    if (p_.frequencyUnitMultipliers[0] == 0.0)
        FillFrequencyUnitMultipliers(p_.frequencyUnitMultipliers);
    pnlHeader->setText(
        QStringLiteral("Define the spectral composition (up to twelve component sine waves) "
                       "of a typical signal.\nThe signal will be used as a reference for "
                       "analyzing D/A conversion error."));
    chk[0]->setChecked(p_.sampling[s].SignalHarmonicMode != 0);

    for (int u : {0, 1}) {
        // Clearing and refilling a list changes its current index; the blocker keeps those signals
        // from reaching anyone.
        const QSignalBlocker block(UnitsBox[std::size_t(u)]);
        UnitsBox[std::size_t(u)]->clear();
        for (const QString& name : frequencyUnitNames())
            UnitsBox[std::size_t(u)]->addItem(name);
    }
    // The clamp keeps a stored index from 0 to 4, so a value outside that range still selects an
    // end of the list.
    UnitsBox[0]->setCurrentIndex(std::clamp<int>(p_.sampling[s].SamplingRateUnitsIndex, 0, 4));

    const QString area = inputArea(p_.system, m_);
    QString units = inputUnits(p_.system, m_);
    {
        UnitsFillScope scope;
        // Without units of its own the signal takes the units of the module input.
        if (p_.sampling[s].SignalUnits.isEmpty())
            p_.sampling[s].SignalUnits = units;
        // The list is filled from copies, and areaText is set afresh before the second call, so
        // area stays as it was read for the calls that follow.
        QString areaText = area;
        QString signalUnits = p_.sampling[s].SignalUnits;
        FillUnitsCombo(p_.unitsDatabasePath, UnitsBox[2], areaText, signalUnits);
        // An empty list has the current index -1, which is stored as 0.
        p_.sampling[s].SignalUnitsIndex = qint16(std::max(0, UnitsBox[2]->currentIndex()));
        double factor = p_.sampling[s].SignalUnitFactor;
        ApplyUnitsSelection(p_.unitsDatabasePath, inputValue(p_.system, m_), units,
                            p_.sampling[s].SignalUnits, factor, area);
        p_.sampling[s].SignalUnitFactor = factor;
        // Remembered so that UnitsBox_Click can tell a new choice from picking the same units
        // again.
        appliedUnits_[2] = UnitsBox[2]->currentText();

        QString resultUnits = p_.sampling[s].SignalResultUnits;
        areaText = area;
        FillUnitsCombo(p_.unitsDatabasePath, UnitsBox[3], areaText, resultUnits);
        double resultFactor = p_.sampling[s].SignalResultUnitFactor;
        // With no result units stored, the factor is worked out for the entry the list shows. Only
        // the factor is written to the slot here, not the name.
        const QString applied = p_.sampling[s].SignalResultUnits.isEmpty()
                                    ? UnitsBox[3]->currentText()
                                    : p_.sampling[s].SignalResultUnits;
        ApplyUnitsSelection(p_.unitsDatabasePath, inputValue(p_.system, m_), units, applied,
                            resultFactor, area);
        p_.sampling[s].SignalResultUnitFactor = resultFactor;
    }

    const int model = p_.sampling[s].SignalErrorModel;
    // With a stored model other than 0 or 1, neither button is chosen and no results are computed
    // at this point.
    if (model == 0 || model == 1) {
        optModel[std::size_t(model)]->setChecked(true);
        // setChecked emits no clicked signal, so the handler is called directly; it also computes
        // the results for the opening window.
        optModel_Click(model);
    }

    UnitsBox[1]->setCurrentIndex(std::clamp<int>(p_.sampling[s].SignalFrequencyUnitsIndex, 0, 4));
    appliedUnits_[1] = p_.sampling[s].SignalFrequencyUnits;
    appliedUnits_[0] = UnitsBox[0]->currentText();

    showFrequencies();
    showAmplitudes();
    const bool radians = p_.sampling[s].SignalPhaseUnits == QLatin1String("Rad");
    PhaseLabel->setText(radians ? QStringLiteral("Phase (rad)") : QStringLiteral("Phase (deg)"));
    PhaseOption[radians ? 1 : 0]->setChecked(true);
    // The stored phases and the harmonic header are shown as they stand.
    showPhases();
    ComponentHdr->setText(p_.sampling[s].SignalHarmonicMode != 0
                              ? QStringLiteral("Harmonic\n(n)")
                              : QStringLiteral("Component\n(n)"));
    for (int i = 0; i < 12; ++i)
        showIncluded(i);
    // The rate is stored in base units and shown in those of its own list, so it is divided by
    // rateFactor and not by the factor of the signal frequencies.
    SamplingFreqBox->setText(spaced(p_.sampling[s].SamplingRate / rateFactor()));
    chk[1]->setChecked(p_.sampling[s].SignalPlotEnabled != 0);
    ui().processEvents();
    // The opening plot is made whether or not automatic plotting is on. Calling the click handler
    // directly leaves out the message that cmd_PlotSignal_Press may show.
    cmd_PlotSignal_Click();
    // Both records are taken last, so that what the loading filled in does not count as an edit.
    opening_ = takeTables();
    openingShown_ = shown();
    loading_ = false;
}

// Rewrites the texts from the stored frequencies, which stay untouched. It is called again when
// the frequency units change.
void SignalCharacteristics::showFrequencies() {
    const double f = frequencyFactor();
    for (int i = 0; i < 12; ++i)
        FrequencyBox[std::size_t(i)]->setText(spaced(componentFrequency(p_.sampling, m_, i) / f));
}

// Amplitudes are stored in the module input's units and multiplied by the unit factor for display;
// storeField divides by the same factor.
void SignalCharacteristics::showAmplitudes() {
    const double f = p_.sampling[std::size_t(m_)].SignalUnitFactor;
    for (int i = 0; i < 12; ++i)
        AmplitudeBox[std::size_t(i)]->setText(spaced(componentAmplitude(p_.sampling, m_, i) * f));
}

// Phases are stored in radians. A stored 1.5708 is shown as 1.5708 in radians or as 90.00 in
// degrees.
void SignalCharacteristics::showPhases() {
    const bool radians = p_.sampling[std::size_t(m_)].SignalPhaseUnits == QLatin1String("Rad");
    for (int i = 0; i < 12; ++i) {
        const double p = componentPhase(p_.sampling, m_, i);
        QLineEdit* box = PhaseBox[std::size_t(i)];
        // A phase of 0 leaves an empty box empty, so components without a phase do not fill the
        // column with zeros. A box that already has a text is rewritten.
        if (p == 0.0 && box->text().trimmed().isEmpty())
            continue;
        box->setText(radians ? formatNumber(p, QStringLiteral("#,##0.0000"))
                             : formatNumber(p * 180.0 / kPi, QStringLiteral("#,##0.00")));
    }
}

void SignalCharacteristics::showIncluded(int row) {
    const bool on = componentIncluded(p_.sampling, m_, row);
    QToolButton* b = ComponentButton[std::size_t(row)];
    b->setText(on ? QStringLiteral("Yes") : QStringLiteral("No"));
    b->setStyleSheet(on ? QStringLiteral("color: darkgreen; font-weight: bold")
                        : QStringLiteral("color: darkred"));
}

// Copies the slot's numbers at full precision. When the user returns to the first units, the
// handlers take index, factor and rate from this copy and so avoid rounding from the shown text.
SignalCharacteristics::TableSnapshot SignalCharacteristics::takeTables() const {
    TableSnapshot t;
    const std::size_t s = std::size_t(m_);
    for (int i = 0; i < 12; ++i) {
        t.amplitude[std::size_t(i)] = componentAmplitude(p_.sampling, m_, i);
        t.frequency[std::size_t(i)] = componentFrequency(p_.sampling, m_, i);
        t.phase[std::size_t(i)] = componentPhase(p_.sampling, m_, i);
        t.included[std::size_t(i)] = componentIncluded(p_.sampling, m_, i) ? qint16(-1) : qint16(0);
    }
    t.rate = p_.sampling[s].SamplingRate;
    t.uncertainty = p_.sampling[s].SignalSamplingUncertainty;
    t.rateUnits = p_.sampling[s].SamplingRateUnits;
    t.frequencyUnits = p_.sampling[s].SignalFrequencyUnits;
    t.signalUnits = p_.sampling[s].SignalUnits;
    t.resultUnits = p_.sampling[s].SignalResultUnits;
    t.phaseUnits = p_.sampling[s].SignalPhaseUnits;
    t.rateUnitsIndex = p_.sampling[s].SamplingRateUnitsIndex;
    t.frequencyUnitsIndex = p_.sampling[s].SignalFrequencyUnitsIndex;
    t.signalUnitsIndex = p_.sampling[s].SignalUnitsIndex;
    t.resultUnitsIndex = p_.sampling[s].SignalResultUnitsIndex;
    t.frequencyUnitFactor = p_.sampling[s].SignalFrequencyUnitFactor;
    t.signalUnitFactor = p_.sampling[s].SignalUnitFactor;
    t.resultUnitFactor = p_.sampling[s].SignalResultUnitFactor;
    t.model = p_.sampling[s].SignalErrorModel;
    t.harmonic = p_.sampling[s].SignalHarmonicMode;
    t.autoPlot = p_.sampling[s].SignalPlotEnabled;
    t.uncertaintyFormat =
        entryOr(entryOr(p_.sampling.bySlot, m_).rows, 1).SamplingRowUncertaintyFormat;
    return t;
}

// Puts back the sampling state from before the window opened, with the units and factors that
// Form_Load wrote. This covers the whole of p_.sampling, not just the edited slot.
void SignalCharacteristics::RestoreOpeningValues() {
    p_.sampling = beforeOpening_;
}

// Collects what the window shows, as texts, so that a change means a visible change. The
// conversion factors filled in at loading are not part of it.
SignalCharacteristics::ShownSnapshot SignalCharacteristics::shown() const {
    ShownSnapshot s;
    s.phaseOption = PhaseOption[1]->isChecked() ? 1 : 0;
    // With neither model chosen the value is -1, so choosing a first model counts as a change.
    s.model = optModel[1]->isChecked() ? 1 : (optModel[0]->isChecked() ? 0 : -1);
    s.rate = SamplingFreqBox->text();
    for (int u = 0; u < 4; ++u)
        s.units[std::size_t(u)] = UnitsBox[std::size_t(u)]->currentText();
    for (int i = 0; i < 12; ++i) {
        s.rows.push_back(AmplitudeBox[std::size_t(i)]->text());
        s.rows.push_back(FrequencyBox[std::size_t(i)]->text());
        s.rows.push_back(PhaseBox[std::size_t(i)]->text());
        // A toggled include switch counts as a change too.
        s.rows.push_back(ComponentButton[std::size_t(i)]->text());
    }
    // Both switches are read from the slot, because chk_Click stores them at once.
    s.harmonic = p_.sampling[std::size_t(m_)].SignalHarmonicMode;
    s.autoPlot = p_.sampling[std::size_t(m_)].SignalPlotEnabled;
    return s;
}

// Compares the window with its opening state. It raises the analysis mark but does not lower it,
// which is why closeEvent keeps the earlier mark before calling it.
void SignalCharacteristics::DetectSignalChanges() {
    signalChanged_ = false;
    if (!(shown() == openingShown_)) {
        signalChanged_ = true;
        p_.analysisChanged = true;
    }
}

// ---- entry fields ----

QLineEdit* SignalCharacteristics::fieldBox(Field field, int row) const {
    switch (field) {
        case Field::Amplitude:
            return AmplitudeBox[std::size_t(row)];
        case Field::Frequency:
            return FrequencyBox[std::size_t(row)];
        case Field::Phase:
            return PhaseBox[std::size_t(row)];
        // There is one rate box, so the row plays no part here.
        case Field::Rate:
            return SamplingFreqBox;
    }
    return nullptr;
}

// Remembers text and stored value when a field gets the focus, for refuseTyped to bring back. The
// value is kept on its own because reading it back from the text would give the rounded number.
void SignalCharacteristics::fieldEntered(Field field, int row) {
    QLineEdit* box = fieldBox(field, row);
    enteredText_ = box->text();
    const std::size_t s = std::size_t(m_);
    switch (field) {
        case Field::Amplitude:
            enteredValue_ = componentAmplitude(p_.sampling, m_, row);
            break;
        case Field::Frequency:
            enteredValue_ = componentFrequency(p_.sampling, m_, row);
            break;
        case Field::Phase:
            enteredValue_ = componentPhase(p_.sampling, m_, row);
            break;
        case Field::Rate:
            enteredValue_ = p_.sampling[s].SamplingRate;
            break;
    }
    box->selectAll();
}

// Converts a number as typed into the stored units: an amplitude of 250 with a unit factor of 1000
// is stored as 0.25, a phase of 90 degrees as about 1.5708. It checks nothing, so negative
// frequencies have to be turned away by the callers.
void SignalCharacteristics::storeField(Field field, int row, double v) {
    const std::size_t s = std::size_t(m_);
    switch (field) {
        case Field::Amplitude: {
            const double f = p_.sampling[s].SignalUnitFactor;
            // Units the units database cannot relate read as the nominal units.
            componentAt(p_.sampling, m_, row).SignalComponentAmplitude = f != 0.0 ? v / f : v;
            break;
        }
        case Field::Frequency:
            componentAt(p_.sampling, m_, row).SignalComponentFrequency = v * frequencyFactor();
            break;
        case Field::Phase:
            componentAt(p_.sampling, m_, row).SignalComponentPhase =
                p_.sampling[s].SignalPhaseUnits == QLatin1String("Rad") ? v : v * kPi / 180.0;
            break;
        case Field::Rate:
            p_.sampling[s].SamplingRate = v * rateFactor();
            break;
    }
}

// Stores each valid number while it is being typed, without recomputing the results; fieldLeft
// does that. Phases are stored only when the field is left.
void SignalCharacteristics::fieldChanged(Field field, int row) {
    if (!p_.userEdited || field == Field::Phase)
        return;
    const TypedNumber n = ReadTypedNumber(fieldBox(field, row)->text());
    // Only numbers are stored; what is left half typed waits for the field's end.
    if (!n.isNumber())
        return;
    // A negative frequency or rate is not stored here. refuseTyped gives the message once the
    // field is left.
    if ((field == Field::Frequency || field == Field::Rate) && n.value < 0.0)
        return;
    // With the flag lowered, fieldLeft knows that the rate is stored and goes straight to the
    // computation. The next key raises it again.
    if (field == Field::Rate)
        p_.userEdited = false;
    storeField(field, row, n.value);
}

// Checks a finished entry and returns true when it was refused. Amplitudes and phases may be
// negative, frequencies and the rate may not.
bool SignalCharacteristics::refuseTyped(Field field, int row) {
    QLineEdit* box = fieldBox(field, row);
    const QString typed = box->text().trimmed();
    const TypedNumber n = ReadTypedNumber(typed);
    QString message;
    if (!n.isNumber())
        message = TypedNumberRefusal(typed);
    else if (field == Field::Frequency && n.value < 0.0)
        message = QStringLiteral("A frequency cannot be negative.\nPlease Try Again.");
    else if (field == Field::Rate && n.value < 0.0)
        message = QStringLiteral("The sampling rate cannot be negative.\nPlease Try Again.");
    if (message.isEmpty())
        return false;
    // The earlier text and value come back before the message is up.
    box->setText(enteredText_);
    // The text alone is not enough: fieldChanged may already have stored the first digits of the
    // refused entry, so the stored value goes back too.
    switch (field) {
        case Field::Amplitude:
            componentAt(p_.sampling, m_, row).SignalComponentAmplitude = enteredValue_;
            break;
        case Field::Frequency:
            componentAt(p_.sampling, m_, row).SignalComponentFrequency = enteredValue_;
            break;
        case Field::Phase:
            componentAt(p_.sampling, m_, row).SignalComponentPhase = enteredValue_;
            break;
        case Field::Rate:
            p_.sampling[std::size_t(m_)].SamplingRate = enteredValue_;
            break;
    }
    // Lowered before the message takes the focus, so that the restored text is not handled as a
    // fresh entry.
    p_.userEdited = false;
    MsgBox(message, MsgButtons::OK, MsgIcon::Information, kTypedNumberRefusalTitle);
    return true;
}

// Commits a field: checks the entry, stores it, recomputes and replots. It runs when the focus
// leaves, on Enter, and from cmd_OK for the field still being edited.
void SignalCharacteristics::fieldLeft(Field field, int row) {
    // Once closing_ is set, the focus change made by cmd_OK must not commit the field a second
    // time.
    if (loading_ || closing_)
        return;
    // The rate takes its own path, because fieldChanged lowers the flag after storing it. The
    // results are therefore recomputed on each leaving, and the check runs only if the flag is
    // still up or the text is no valid rate.
    if (field == Field::Rate) {
        if (p_.userEdited || !ReadTypedNumber(SamplingFreqBox->text()).isNumber() ||
            ReadTypedNumber(SamplingFreqBox->text()).value < 0.0) {
            if (refuseTyped(field, row))
                return;
            storeField(field, row, ReadTypedNumber(SamplingFreqBox->text()).value);
            p_.userEdited = false;
        }
        ComputeSamplingUncertainty();
        plotIfAuto();
        return;
    }
    // Without a key that raised the flag since the last commit there is nothing to store, so
    // moving through the table costs no computation.
    if (!p_.userEdited)
        return;
    // Lowered first, so that another call for the same edit finds nothing left to do.
    p_.userEdited = false;
    if (refuseTyped(field, row))
        return;
    QLineEdit* box = fieldBox(field, row);
    if (field == Field::Phase) {
        // An emptied phase box stays empty instead of turning into a formatted zero. The method
        // ends here, without storing or recomputing.
        if (box->text().trimmed().isEmpty())
            return;
        const double v = ReadTypedNumber(box->text()).value;
        storeField(field, row, v);
        const bool radians = p_.sampling[std::size_t(m_)].SignalPhaseUnits == QLatin1String("Rad");
        // Phases are rewritten with fixed decimals, four for radians and two for degrees.
        // Amplitudes and frequencies stay as typed.
        box->setText(
            formatNumber(v, radians ? QStringLiteral("#,##0.0000") : QStringLiteral("#,##0.00")));
    } else {
        storeField(field, row, ReadTypedNumber(box->text()).value);
    }
    ComputeSamplingUncertainty();
    // Passing the row lets the plot be skipped for a component that is not included.
    plotIfAuto(row);
}

// Handles the Delete key for the table fields. The zero is stored directly because clear() does
// not emit textEdited and fieldChanged would not run.
void SignalCharacteristics::deleteField(Field field, int row) {
    QLineEdit* box = fieldBox(field, row);
    // The phase box is not cleared here: eventFilter lets the key go on to that box, which then
    // deletes by its own rules.
    if (field != Field::Phase)
        box->clear();
    switch (field) {
        case Field::Amplitude:
            componentAt(p_.sampling, m_, row).SignalComponentAmplitude = 0.0;
            break;
        case Field::Frequency:
            componentAt(p_.sampling, m_, row).SignalComponentFrequency = 0.0;
            break;
        case Field::Phase:
            componentAt(p_.sampling, m_, row).SignalComponentPhase = 0.0;
            break;
        case Field::Rate:
            break;
    }
    // Makes fieldLeft treat the deletion as an edit, so the results are recomputed on leaving.
    p_.userEdited = true;
}

// Replots if automatic plotting is on. A row of 0 or more has to be an included component; a
// negative row stands for a change that concerns the whole signal and skips that test.
void SignalCharacteristics::plotIfAuto(int row) {
    if (p_.sampling[std::size_t(m_)].SignalPlotEnabled == 0)
        return;
    if (row >= 0 && !componentIncluded(p_.sampling, m_, row))
        return;
    cmd_PlotSignal_Click();
}

// Gives the entry fields their commit on focus changes and the table its keyboard navigation.
// Returning true consumes the event, so neither the box nor the dialog acts on it.
bool SignalCharacteristics::eventFilter(QObject* watched, QEvent* event) {
    // Finds field and row by comparing pointers. It returns false for other watched widgets, such
    // as the units lists.
    auto locate = [this, watched](Field& field, int& row) {
        if (watched == SamplingFreqBox) {
            field = Field::Rate;
            row = 0;
            return true;
        }
        for (int i = 0; i < 12; ++i) {
            const std::size_t k = std::size_t(i);
            if (watched == AmplitudeBox[k] || watched == FrequencyBox[k] ||
                watched == PhaseBox[k]) {
                field = watched == AmplitudeBox[k]
                            ? Field::Amplitude
                            : (watched == FrequencyBox[k] ? Field::Frequency : Field::Phase);
                row = i;
                return true;
            }
        }
        return false;
    };
    Field field = Field::Rate;
    int row = 0;
    if (event->type() == QEvent::KeyPress) {
        // Keys pressed in the rate, frequency and amplitude units lists count as input. List 3
        // only rescales a result and is left out.
        for (int u = 0; u < 3; ++u) {
            if (watched == UnitsBox[std::size_t(u)])
                p_.userEdited = true;
        }
    }
    if (!locate(field, row))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            fieldEntered(field, row);
            break;
        case QEvent::FocusOut:
            fieldLeft(field, row);
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const auto moveTo = [](QLineEdit* box) {
                box->setFocus();
                return true;
            };
            switch (key->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // Enter commits the field without leaving it. fieldEntered then takes the new
                    // value as the one a later refusal brings back. Consuming the key keeps it
                    // from pressing a default button of the dialog.
                    fieldLeft(field, row);
                    if (field != Field::Rate)
                        fieldEntered(field, row);
                    return true;
                case Qt::Key_Down:
                    // Moves within the column; the focus change commits the old field through
                    // fieldLeft. In the last row, and in the rate box, the key is consumed without
                    // effect.
                    if (field != Field::Rate && row < 11)
                        return moveTo(fieldBox(field, row + 1));
                    return true;
                case Qt::Key_Up:
                    if (field != Field::Rate && row > 0)
                        return moveTo(fieldBox(field, row - 1));
                    return true;
                // Left and Right change the column, not the cursor position. Where there is no
                // neighbour, the key goes on to the box and moves the cursor there.
                case Qt::Key_Right:
                    if (field == Field::Amplitude)
                        return moveTo(FrequencyBox[std::size_t(row)]);
                    if (field == Field::Frequency)
                        return moveTo(PhaseBox[std::size_t(row)]);
                    break;
                case Qt::Key_Left:
                    if (field == Field::Frequency)
                        return moveTo(AmplitudeBox[std::size_t(row)]);
                    if (field == Field::Phase)
                        return moveTo(FrequencyBox[std::size_t(row)]);
                    break;
                case Qt::Key_Delete:
                    if (field != Field::Rate) {
                        deleteField(field, row);
                        // False for a phase, so the box still gets the key; true for the others,
                        // which deleteField has already cleared.
                        return field != Field::Phase;
                    }
                    // In the rate box Delete works as usual and counts as typing.
                    p_.userEdited = true;
                    break;
                default:
                    // Raised before the box handles the key, so fieldChanged sees the flag when
                    // textEdited follows. The arrow and Enter cases above do not raise it.
                    p_.userEdited = true;
                    break;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- units, options and switches ----

void SignalCharacteristics::UnitsBox_Click(int index) {
    // List 3 changes only how the uncertainty is displayed, so it is handled here in full and
    // nothing is recomputed.
    if (index == 3) {
        const std::size_t s = std::size_t(m_);
        const int position = UnitsBox[3]->currentIndex();
        if (position == p_.sampling[s].SignalResultUnitsIndex)
            return;
        p_.sampling[s].SignalResultUnitsIndex = qint16(position);
        p_.sampling[s].SignalResultUnits = UnitsBox[3]->currentText();
        double factor = p_.sampling[s].SignalResultUnitFactor;
        ApplyUnitsSelection(p_.unitsDatabasePath, componentAmplitude(p_.sampling, m_, 0),
                            inputUnits(p_.system, m_), p_.sampling[s].SignalResultUnits, factor,
                            inputArea(p_.system, m_));
        // Back at the first units, the values recorded at opening are used again, so going there
        // and back leaves no trace in the slot.
        if (backToOpening(3)) {
            p_.sampling[s].SignalResultUnitsIndex = opening_.resultUnitsIndex;
            p_.sampling[s].SignalResultUnits = opening_.resultUnits;
            factor = opening_.resultUnitFactor;
        }
        p_.sampling[s].SignalResultUnitFactor = factor;
        // The stored uncertainty stays as it is and only the shown number is scaled: 0.002 with a
        // factor of 1000 is shown as 2.0000.
        ResultsPanel[0]->setText(formatNumber(p_.sampling[s].SignalSamplingUncertainty * factor,
                                              QStringLiteral("#,##0.0000")));
        return;
    }
    if (loading_)
        return;
    p_.userEdited = true;
    // The rate list is passed on in each case, because applyUnits compares its index itself. The
    // other two are skipped when the chosen name is the one already applied.
    if (index == 0 ||
        UnitsBox[std::size_t(index)]->currentText() != appliedUnits_[std::size_t(index)])
        applyUnits(index);
}

// Compares the names shown, now and at opening, so it can be asked before or after the slot is
// changed.
bool SignalCharacteristics::backToOpening(int list) const {
    return UnitsBox[std::size_t(list)]->currentText() == openingShown_.units[std::size_t(list)];
}

// Applies a new choice of rate, frequency or amplitude units. The three differ: for the rate the
// shown number stays and the stored value changes, for frequencies and amplitudes the stored
// values stay and the texts change.
void SignalCharacteristics::applyUnits(int index) {
    if (!p_.userEdited)
        return;
    p_.userEdited = false;
    const std::size_t s = std::size_t(m_);
    QComboBox* list = UnitsBox[std::size_t(index)];
    appliedUnits_[std::size_t(index)] = list->currentText();
    const int position = list->currentIndex();
    if (index == 0) {
        if (position == p_.sampling[s].SamplingRateUnitsIndex)
            return;
        p_.sampling[s].SamplingRateUnitsIndex = qint16(position);
        p_.sampling[s].SamplingRateUnits = list->currentText();
        const double shownRate = ReadTypedNumber(SamplingFreqBox->text()).value;
        // The index was set just above, so rateFactor already belongs to the new units: a shown 5
        // becomes 5000 with a factor of 1000.
        p_.sampling[s].SamplingRate = shownRate * rateFactor();
        p_.sampling[s].SignalFrequencyUnitFactor = rateFactor();
        if (backToOpening(0)) {
            p_.sampling[s].SamplingRateUnitsIndex = opening_.rateUnitsIndex;
            p_.sampling[s].SamplingRateUnits = opening_.rateUnits;
            p_.sampling[s].SignalFrequencyUnitFactor = opening_.frequencyUnitFactor;
            // The rate shown at opening is the rate as it was, not its text read.
            if (SamplingFreqBox->text() == openingShown_.rate)
                p_.sampling[s].SamplingRate = opening_.rate;
        }
        ComputeSamplingUncertainty();
        plotIfAuto();
    } else if (index == 1) {
        p_.sampling[s].SignalFrequencyUnits = list->currentText();
        p_.sampling[s].SignalFrequencyUnitsIndex = qint16(position);
        // Name and index go back to the recorded ones before the texts are rewritten, because
        // showFrequencies takes its factor from the index.
        if (backToOpening(1)) {
            p_.sampling[s].SignalFrequencyUnits = opening_.frequencyUnits;
            p_.sampling[s].SignalFrequencyUnitsIndex = opening_.frequencyUnitsIndex;
        }
        showFrequencies();
        ComputeSamplingUncertainty();
        plotIfAuto();
    } else if (index == 2) {
        p_.sampling[s].SignalUnits = list->currentText();
        p_.sampling[s].SignalUnitsIndex = qint16(position);
        double factor = p_.sampling[s].SignalUnitFactor;
        ApplyUnitsSelection(p_.unitsDatabasePath, inputValue(p_.system, m_),
                            inputUnits(p_.system, m_), p_.sampling[s].SignalUnits, factor,
                            inputArea(p_.system, m_));
        // The recorded factor replaces the one just worked out, so returning to the first units
        // gives the same amplitudes as at opening.
        if (backToOpening(2)) {
            p_.sampling[s].SignalUnits = opening_.signalUnits;
            p_.sampling[s].SignalUnitsIndex = opening_.signalUnitsIndex;
            factor = opening_.signalUnitFactor;
        }
        p_.sampling[s].SignalUnitFactor = factor;
        // Only the texts need rewriting, since the stored amplitudes do not depend on the units
        // shown.
        showAmplitudes();
    }
}

// Switch 0 is the harmonic progression, switch 1 automatic plotting. Both are stored at once as -1
// or 0.
void SignalCharacteristics::chk_Click(int index) {
    if (loading_)
        return;
    const std::size_t s = std::size_t(m_);
    if (index == 1) {
        if (chk[1]->isChecked()) {
            p_.sampling[s].SignalPlotEnabled = -1;
            // Switching automatic plotting on draws the present signal at once and does not wait
            // for the next edit.
            cmd_PlotSignal_Click();
            ComputeSamplingUncertainty();
        } else {
            p_.sampling[s].SignalPlotEnabled = 0;
        }
        return;
    }
    if (chk[0]->isChecked()) {
        p_.sampling[s].SignalHarmonicMode = -1;
        const double f = frequencyFactor();
        const TypedNumber first = ReadTypedNumber(FrequencyBox[0]->text());
        // The first frequency is taken from its box, because the others are built on it. A text
        // that is no number, or a negative one, leaves the stored value as the base.
        if (first.isNumber() && first.value >= 0.0)
            componentAt(p_.sampling, m_, 0).SignalComponentFrequency = first.value * f;
        ComponentHdr->setText(QStringLiteral("Harmonic\n(n)"));
        const double f0 = componentFrequency(p_.sampling, m_, 0);
        // Overwrites the other frequencies with multiples of the first: a first frequency of 60
        // gives 120 for component 1 and 12 x 60 = 720 for component 11. The included switches are
        // not touched.
        for (int i = 1; i < 12; ++i) {
            componentAt(p_.sampling, m_, i).SignalComponentFrequency = (i + 1) * f0;
            FrequencyBox[std::size_t(i)]->setText(spaced((i + 1) * f0 / f));
        }
        ui().processEvents();
        ComputeSamplingUncertainty();
        plotIfAuto();
    } else {
        // Switching the progression off changes only the mode and the header; the frequencies keep
        // the values it gave them.
        p_.sampling[s].SignalHarmonicMode = 0;
        ComponentHdr->setText(QStringLiteral("Component\n(n)"));
    }
}

// Changes the units phases are typed and shown in. The stored radians stay, so switching back and
// forth does not add rounding errors.
void SignalCharacteristics::PhaseOption_Click(int index) {
    if (loading_)
        return;
    const bool radians = index == 1;
    p_.sampling[std::size_t(m_)].SignalPhaseUnits =
        radians ? QStringLiteral("Rad") : QStringLiteral("Deg");
    PhaseLabel->setText(radians ? QStringLiteral("Phase (rad)") : QStringLiteral("Phase (deg)"));
    for (int i = 0; i < 12; ++i) {
        QLineEdit* box = PhaseBox[std::size_t(i)];
        // Empty boxes stay empty here too, so that no phase appears where none was entered.
        if (box->text().trimmed().isEmpty())
            continue;
        const double p = componentPhase(p_.sampling, m_, i);
        box->setText(radians ? formatNumber(p, QStringLiteral("#,##0.0000"))
                             : formatNumber(p * 180.0 / kPi, QStringLiteral("#,##0.00")));
    }
}

// Does not test loading_, because Form_Load calls it to set the model and compute the first
// results.
void SignalCharacteristics::optModel_Click(int index) {
    p_.sampling[std::size_t(m_)].SignalErrorModel = qint16(index);
    ComputeSamplingUncertainty();
}

// Toggles one component. The button is redrawn and events run before the computation, so the user
// sees the answer to the click first.
void SignalCharacteristics::ComponentButton_Click(int row) {
    includedCell(p_.sampling, m_, row) =
        componentIncluded(p_.sampling, m_, row) ? qint16(0) : qint16(-1);
    showIncluded(row);
    ui().processEvents();
    // Unless the component has both an amplitude and a frequency text, only the switch changes and
    // results and plot are left alone.
    if (!AmplitudeBox[std::size_t(row)]->text().trimmed().isEmpty() &&
        !FrequencyBox[std::size_t(row)]->text().trimmed().isEmpty()) {
        if (p_.sampling[std::size_t(m_)].SignalPlotEnabled != 0)
            cmd_PlotSignal_Click();
        ComputeSamplingUncertainty();
    }
}

// ---- results and plot ----

void SignalCharacteristics::ComputeSamplingUncertainty() {
    // The qualified name picks the free function that does the computing; unqualified, the name
    // would find this method itself.
    showResults(sampling::ComputeSamplingUncertainty(p_.sampling, m_));
}

// Without a rate the two results are cleared. Outcomes other than the two handled here leave the
// panels as they are.
void SignalCharacteristics::showResults(const SignalResults& r) {
    switch (r.outcome) {
        case SignalResults::Outcome::NoRate:
            ResultsPanel[0]->clear();
            ResultsPanel[1]->clear();
            break;
        case SignalResults::Outcome::Shown:
            ResultsPanel[0]->setText(r.uncertaintyText);
            ResultsPanel[1]->setText(r.distortionText);
            DistortionUnitsPanel->setText(r.distortionUnits);
            break;
        default:
            break;
    }
}

// Tells the user when there is nothing to plot. It sits on the button press alone, so automatic
// plots and the opening plot bring up no message.
void SignalCharacteristics::cmd_PlotSignal_Press() {
    if (!AnyComponentIncluded(p_.sampling, m_))
        MsgBox(QStringLiteral("No signal components have been selected."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("No Plot Data"));
}

// Recomputes the points and shows them. Automatic plotting and Form_Load call this method
// directly.
void SignalCharacteristics::cmd_PlotSignal_Click() {
    plot_ = SignalPlotPoints(p_.sampling, m_);
    drawPlot();
}

// Turns a computed plot into series and axes without touching the chart, so drawPlot can compare
// before it draws. Points run from 1 to 200; index 0 of the arrays is not used.
SignalCharacteristics::PlotContent SignalCharacteristics::plotContent(
    const sampling::SignalPlot& plot) {
    PlotContent c;
    QList<QPointF> line;
    line.reserve(200);
    double top = 0.0;
    for (int k = 1; k <= 200; ++k) {
        line << QPointF(k, plot.signal[std::size_t(k)]);
        top = std::max(top, std::fabs(plot.signal[std::size_t(k)]));
    }
    c.series << line;
    // The samples always come second. drawPlot relies on this order: series 0 is drawn as a line,
    // series 1 as markers.
    if (plot.hasSamples) {
        QList<QPointF> samples;
        for (int k = 1; k <= 200; ++k) {
            if (plot.isSample[std::size_t(k)])
                samples << QPointF(k, plot.samples[std::size_t(k)]);
        }
        c.series << samples;
    }
    // A signal of zeros, or one with an infinite peak, gives no usable scale. With a top of 1 the
    // axis runs from -1.1 to 1.1.
    if (!(top > 0.0) || !std::isfinite(top))
        top = 1.0;
    c.x = {0.0, 200.0, 5, QStringLiteral("##0")};
    // The axis is symmetric about zero with a tenth to spare: a peak of 2 gives -2.2 to 2.2,
    // labelled with two decimals. Smaller peaks get more decimals, so that neighbouring labels
    // stay apart.
    c.y = {-top * 1.1, top * 1.1, 5,
           top >= 10.0 ? QStringLiteral("##0.0")
                       : (top >= 0.1 ? QStringLiteral("##0.00") : QStringLiteral("##0.0000"))};
    return c;
}

// Brings the chart up to date with as little drawing as possible: it is left alone, given new
// points in place, or built anew.
void SignalCharacteristics::drawPlot() {
    if (!plot_.drawn)
        return;
    if (plot_.cleared) {
        // drawnSeries_ keeps the earlier points here. The test further down therefore asks the
        // chart for its own number of series as well.
        Graph1->clear();
        return;
    }
    const PlotContent c = plotContent(plot_);
    // A chart that shows these points already is not drawn again.
    if (Graph1->seriesCount() == c.series.size() && c.series.size() == drawnSeries_.size() &&
        std::equal(c.series.begin(), c.series.end(), drawnSeries_.begin(), samePoints))
        return;
    drawnSeries_ = c.series;
    // A chart that shows the same series takes the new points in place.
    if (Graph1->replaceAllPoints(c.series, c.x, c.y))
        return;
    // Reached when the points could not be exchanged in place. Series, title and axes are then set
    // up from the start.
    Graph1->clear();
    Graph1->addLine(c.series[0], QColor(0, 0, 160), 2.0);
    if (c.series.size() > 1)
        Graph1->addMarkers(c.series[1], QColor(200, 0, 0), 8.0);
    Graph1->setBottomTitle(QStringLiteral("Point (one period of F0)"));
    Graph1->setXAxis(c.x.min, c.x.max, c.x.tickCount, c.x.labelFormat);
    Graph1->setYAxis(c.y.min, c.y.max, c.y.tickCount, c.y.labelFormat);
}

// ---- closing ----

void SignalCharacteristics::closeWindow(int result) {
    // Has to be set before done, so that a closeEvent or a FocusOut on the way passes without
    // questions or commits.
    closing_ = true;
    done(result);
}

// Commits the field being edited, then keeps the edits, which are already in the slot.
void SignalCharacteristics::cmd_OK() {
    DeleteHelpIndexFiles();
    // The field being edited is committed first.
    QWidget* focused = QApplication::focusWidget();
    // Compares pointers to find the field with the focus. If fieldLeft refuses its text, the
    // earlier value is back in place and the closing goes on with that.
    for (int i = 0; i < 12 && focused; ++i) {
        const std::size_t k = std::size_t(i);
        if (focused == AmplitudeBox[k])
            fieldLeft(Field::Amplitude, i);
        else if (focused == FrequencyBox[k])
            fieldLeft(Field::Frequency, i);
        else if (focused == PhaseBox[k])
            fieldLeft(Field::Phase, i);
    }
    if (focused == SamplingFreqBox)
        fieldLeft(Field::Rate, 0);
    // Set after the commit and before the focus moves: earlier, fieldLeft would have skipped the
    // commit; later, the FocusOut would run it again.
    closing_ = true;
    txtFocus->setFocus();
    ui().processEvents();
    DetectSignalChanges();
    if (!signalChanged_) {
        // Nothing edited: the slot stays as the opening found it, not as its
        // own set-up filled in units and factors, and the digital sampling
        // worksheet has nothing to take.
        RestoreOpeningValues();
        closeWindow(QDialog::Rejected);
        return;
    }
    closeWindow(QDialog::Accepted);
}

// Drops the edits without asking. closeEvent comes here after its question has been answered with
// No.
void SignalCharacteristics::cmd_Cancel() {
    DeleteHelpIndexFiles();
    closing_ = true;
    RestoreOpeningValues();
    closeWindow(QDialog::Rejected);
}

void SignalCharacteristics::reject() {
    // Escape is the close box.
    QCloseEvent e;
    // Called directly, so that Escape gets the same question about changes; the base class would
    // end the dialog without it.
    closeEvent(&e);
}

// Handles the close box and, through reject, Escape. Once closing_ is set, the decision has been
// made and the event is simply accepted.
void SignalCharacteristics::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // No takes the changes back, the mark of a changed analysis with them.
    const bool changedBefore = p_.analysisChanged;
    DetectSignalChanges();
    if (!signalChanged_) {
        closing_ = true;
        // Nothing visible changed, so the units and factors filled in at loading are taken out of
        // the slot again.
        RestoreOpeningValues();
        event->accept();
        QDialog::done(QDialog::Rejected);
        return;
    }
    const MsgAnswer a = MsgBox(
        QStringLiteral("Signal characteristics were changed.  Do you want to keep the changes?"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes"));
    // The event is turned down whatever the answer. Yes and No close the window through cmd_OK and
    // cmd_Cancel, and Cancel keeps it open.
    event->ignore();
    if (a == MsgAnswer::Yes)
        cmd_OK();
    else if (a == MsgAnswer::No) {
        p_.analysisChanged = changedBefore;
        cmd_Cancel();
    } else {
        // The user goes on editing, so the mark raised by DetectSignalChanges is taken back until
        // the window really closes.
        p_.analysisChanged = changedBefore;
    }
}

SamplingSubWorksheetParts SignalCharacteristics::partsOf(const StateGroups& groups) {
    return SamplingSubWorksheet::partsOf(groups);
}

// Returns true only if something was changed and kept: cmd_OK closes with Rejected when the window
// shows what it showed at opening.
bool ShowSignalCharacteristics(const StateGroups& groups, const WorksheetServices& services,
                               QWidget* parent) {
    SignalCharacteristics w(SignalCharacteristics::partsOf(groups), services, parent);
    return w.exec() == QDialog::Accepted;
}
