/*
 * Runs the noise dialog of one sampling slot: it loads the slot's values into the boxes,
 * recomputes the noise after an accepted entry or click, and on closing keeps or undoes the edits.
 * Entries go straight into p_.sampling in base units, so undoing means putting back the state
 * taken before the window opened. Line edits arrive through eventFilter and fieldLeft, lists and
 * buttons through their click handlers. The total reads what the electronic and other-source
 * computations left behind, so it has to run last.
 */
#include "worksheets/sampling/NoiseWorksheet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/SamplingComputation.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/NumberEntryBox.h"
#include "ui/RunExternal.h"
#include "ui/SubWorksheetParts.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"
#include "worksheets/sampling/NoiseComputation.h"
#include "worksheets/sampling/SamplingWindowFrame.h"

using namespace sampling;
using namespace sampling::noise;

// What the window looked like once Form_Load had finished its computations; DetectWorksheetChanges
// compares against it. It differs from beforeOpening_, which is the state before those
// computations and serves for restoring. Rows are numbered 1 to 4, so element 0 of the text arrays
// stays unused.
struct NoiseWorksheet::Snapshot {
    explicit Snapshot(const Sampling& opening) : sampling(opening), limits() {}
    Sampling sampling;                                       // of it, the noise members
    std::array<QString, 5> limits, confidence, coefficient;  // texts shown
};

namespace {

const QString kReference = QStringLiteral("#,##0.000");

// The help page of each box, the one the info button of its row opens.
struct BoxHelpPage {
    const char* box;
    int page;
};
// The names must equal the object names that buildWindow sets, including the index in parentheses:
// the constructor looks the boxes up by name and passes over a name it does not find without any
// message.
constexpr BoxHelpPage kBoxHelpPages[] = {
    {"BandwidthBox", 622},        {"BandwidthUnitsBox", 622},   {"TemperatureBox", 623},
    {"TemperatureUnitsBox", 623}, {"ResistanceBox", 624},       {"ResistanceUnitsBox", 624},
    {"CurrentBox", 625},          {"CurrentUnitsBox", 625},     {"NumberJunctionsBox", 626},
    {"IncludeOptionBox(1)", 617}, {"IncludeOptionBox(2)", 618}, {"OtherNameBox(1)", 634},
    {"OtherLimitsBox(1)", 634},   {"OtherConfBox(1)", 634},     {"OtherCoeffBox(1)", 634},
    {"OtherNameBox(2)", 634},     {"OtherLimitsBox(2)", 634},   {"OtherConfBox(2)", 634},
    {"OtherCoeffBox(2)", 634},    {"OtherNameBox(3)", 634},     {"OtherLimitsBox(3)", 634},
    {"OtherConfBox(3)", 634},     {"OtherCoeffBox(3)", 634},    {"OtherNameBox(4)", 634},
    {"OtherLimitsBox(4)", 634},   {"OtherConfBox(4)", 634},     {"OtherCoeffBox(4)", 634}};

// Other noise source i of slot m; outside them, an empty scratch row.
OtherNoiseRow& otherNoiseAt(Sampling& sampling, int m, int i) {
    // The result is a reference, so callers assign through it to change the slot.
    return entryOr(entryOr(sampling.bySlot, m).otherNoise, i);
}
// Term 1 is thermal noise and term 2 shot noise; the flag counts as set for any nonzero value, and
// this window writes -1 for set.
qint16& termIncludedAt(Sampling& sampling, int m, int t) {
    return entryOr(entryOr(sampling.bySlot, m).NoiseTermIncluded, t);
}

// A computed value as the worksheet shows it; empty for 0.
QString shown(double v) {
    return v == 0.0 ? QString() : RowUncertaintyText(2, v, kReference);
}

bool sameNumber(double a, double b) {
    return std::fabs(a - b) < 5e-13;
}

template <std::size_t N>
void fillList(QComboBox* list, const std::array<UnitTable, N>& table) {
    // Adding the first item to an empty combo box selects it, which would look like a choice of
    // the first unit. The signals are therefore held back and the index ends at -1, until
    // Form_Load selects the stored unit.
    const QSignalBlocker block(list);
    list->clear();
    for (const UnitTable& u : table)
        list->addItem(QString::fromLatin1(u.name));
    list->setCurrentIndex(-1);
}

template <std::size_t N>
double multiplierAt(const std::array<UnitTable, N>& table, int index) {
    // The row number in the list is used as the index into the table, so the list must keep the
    // table's order and must not be sorted. With nothing selected the index is -1 and the
    // multiplier 1.0 leaves numbers as they are.
    return index >= 0 && index < int(N) ? table[std::size_t(index)].multiplier : 1.0;
}

QLineEdit* entryBox(QWidget* parent, const QString& name) {
    return NumberEntryBox(parent, name, 90);
}

}  // namespace

// beforeOpening_ is taken in the initializer list because Form_Load already writes to the slot: it
// fills in unit factors of 0 and stores computed noise. Taken any later, it would no longer give
// back the state the window was opened on.
NoiseWorksheet::NoiseWorksheet(const SamplingSubWorksheetParts& parts,
                               const SamplingSubWorksheet::Services& services, QWidget* parent)
    : SamplingSubWorksheet(parts, services, QStringLiteral("NoiseWorksheet"), parent),
      beforeOpening_(parts.sampling) {
    // The widgets must exist before the help pages are attached, since those find them by object
    // name, and before Form_Load, which writes into them.
    buildWindow();
    for (const BoxHelpPage& p : kBoxHelpPages)
        if (auto* box = findChild<QWidget*>(QString::fromLatin1(p.box)))
            setHelpPage(box, p.page);
    Form_Load();
}

// Snapshot is defined in this source file, so its deletion has to be here, where the type is
// complete.
NoiseWorksheet::~NoiseWorksheet() {
    delete snapshot_;
}

// Creates the widgets and connects them without reading the slot; values come later from
// Form_Load. In the upper grid, rows 0 to 4 hold the circuit values, row 5 the heading of the
// check boxes, rows 6 and 7 the two computed terms and row 8 the ratio with its mode buttons.
void NoiseWorksheet::buildWindow() {
    QVBoxLayout* outer = BuildSamplingTop(
        this, runCommand(), [this] { cmd_OK(); }, [this] { cmd_Cancel(); }, 193, toolbarCommands_);
    txt_Focus = FocusParkingBox(this, QStringLiteral("txt_Focus"));
    // This list stays hidden. Form_Load fills it and reads from the selected entry how many base
    // units make one signal unit.
    SignalUnitsBox = new QComboBox(this);
    SignalUnitsBox->setObjectName(QStringLiteral("SignalUnitsBox"));
    SignalUnitsBox->hide();

    outer->addWidget(CaptionPanel(this, QStringLiteral("pnl_Electronic"),
                                  QStringLiteral("  Electronic Noise"), true));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // The box is handed back through a reference to the member pointer. The units list goes
    // through a pointer to the member, so that a row without units, the junction count, can pass
    // nullptr. The event filter installed here is what brings the box's events to eventFilter; a
    // box without it would never have its entry stored.
    const auto addValueRow = [&](int row, int info, int context, const QString& caption,
                                 QLineEdit*& entry, const QString& name, QComboBox** units,
                                 const QString& unitsName) {
        grid->addWidget(InfoButton(this, info, context), row, 0);
        grid->addWidget(CaptionPanel(this, name + QStringLiteral("Label"), caption), row, 1);
        entry = entryBox(this, name);
        entry->installEventFilter(this);
        grid->addWidget(PanelWith(this, name + QStringLiteral("Panel"), entry), row, 2);
        if (units) {
            *units = new QComboBox(this);
            (*units)->setObjectName(unitsName);
            grid->addWidget(*units, row, 3);
        }
    };
    addValueRow(0, 3, 622, QStringLiteral("Bandwidth:"), BandwidthBox,
                QStringLiteral("BandwidthBox"), &BandwidthUnitsBox,
                QStringLiteral("BandwidthUnitsBox"));
    addValueRow(1, 4, 623, QStringLiteral("Operating Temperature:"), TemperatureBox,
                QStringLiteral("TemperatureBox"), &TemperatureUnitsBox,
                QStringLiteral("TemperatureUnitsBox"));
    addValueRow(2, 5, 624, QStringLiteral("Output Resistance:"), ResistanceBox,
                QStringLiteral("ResistanceBox"), &ResistanceUnitsBox,
                QStringLiteral("ResistanceUnitsBox"));
    addValueRow(3, 6, 625, QStringLiteral("RMS Current:"), CurrentBox, QStringLiteral("CurrentBox"),
                &CurrentUnitsBox, QStringLiteral("CurrentUnitsBox"));
    addValueRow(4, 7, 626, QStringLiteral("Number of Sensor p-n Junctions:"), NumberJunctionsBox,
                QStringLiteral("NumberJunctionsBox"), nullptr, {});
    auto* includeLabel = new QLabel(QStringLiteral("Include?"), this);
    includeLabel->setObjectName(QStringLiteral("IncludeLabel"));
    includeLabel->setAlignment(Qt::AlignCenter);
    grid->addWidget(includeLabel, 5, 4);
    // The first element is a filler, so that t runs over 1 and 2 just as the stored term flags,
    // UnitsBox and IncludeOptionBox do.
    const char* terms[] = {nullptr, "Thermal Noise:", "Shot Noise:"};
    for (int t = 1; t <= 2; ++t) {
        const int row = 5 + t;
        grid->addWidget(InfoButton(this, t - 1, t == 1 ? 617 : 618), row, 0);
        grid->addWidget(CaptionPanel(this, QStringLiteral("TermLabel(%1)").arg(t),
                                     QString::fromLatin1(terms[t])),
                        row, 1);
        QLabel* result = ResultPanel(
            this, t == 1 ? QStringLiteral("ThermalNoiseBox") : QStringLiteral("ShotNoiseBox"));
        (t == 1 ? ThermalNoiseBox : ShotNoiseBox) = result;
        grid->addWidget(result, row, 2);
        UnitsBox[std::size_t(t)] = new QLabel(this);
        UnitsBox[std::size_t(t)]->setObjectName(QStringLiteral("UnitsBox(%1)").arg(t));
        grid->addWidget(UnitsBox[std::size_t(t)], row, 3);
        auto* include = new QCheckBox(this);
        include->setObjectName(QStringLiteral("IncludeOptionBox(%1)").arg(t));
        // The clicked signal comes from the user's click and not from setChecked, so loading the
        // stored flag does not start the handler.
        connect(include, &QCheckBox::clicked, this, [this, t] { IncludeOptionBox_Click(t); });
        IncludeOptionBox[std::size_t(t)] = include;
        grid->addWidget(include, row, 4, Qt::AlignCenter);
    }
    grid->addWidget(CaptionPanel(this, QStringLiteral("RatioLabel"),
                                 QStringLiteral("Voltage Signal to Noise Ratio:")),
                    8, 1);
    SN_RatioBox = entryBox(this, QStringLiteral("SN_RatioBox"));
    SN_RatioBox->installEventFilter(this);
    grid->addWidget(PanelWith(this, QStringLiteral("SN_RatioPanel"), SN_RatioBox), 8, 2);
    auto* modes = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* modeNames[] = {"Entered", "Computed"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(modeNames[i]), this);
        o->setObjectName(QStringLiteral("SN_OptionButton(%1)").arg(i));
        // The group makes the two buttons exclude each other. Index 0 is "Entered" and index 1
        // "Computed", the numbers that SN_OptionButton_Click and Form_Load rely on.
        group->addButton(o, i);
        connect(o, &QRadioButton::clicked, this, [this, i] { SN_OptionButton_Click(i); });
        SN_OptionButton[std::size_t(i)] = o;
        modes->addWidget(o);
    }
    grid->addLayout(modes, 8, 3, 1, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    // The other noise sources.
    auto* otherHeader = new QHBoxLayout;
    otherHeader->addWidget(InfoButton(this, 8, 634));
    otherHeader->addWidget(
        CaptionPanel(this, QStringLiteral("pnl_OtherHdr"), QStringLiteral("  Other Noise"), true),
        1);
    outer->addSpacing(4);
    outer->addLayout(otherHeader);
    auto* other = new QGridLayout;
    other->setObjectName(QStringLiteral("pnl_Other"));
    other->setHorizontalSpacing(4);
    other->setVerticalSpacing(3);
    const char* columns[] = {"Description", "Limits", "Confidence\nLevel", "Computed\nUncertainty",
                             "Coefficient"};
    for (int c = 0; c < 5; ++c) {
        QLabel* h = CaptionPanel(this, QStringLiteral("OtherColumn(%1)").arg(c),
                                 QString::fromLatin1(columns[c]), true);
        h->setAlignment(Qt::AlignCenter);
        other->addWidget(h, 0, c);
    }
    // Row 0 of the grid holds the column headings, so source i sits in grid row i. The computed
    // uncertainty is a result panel and gets no event filter, unlike the four entry boxes beside
    // it.
    for (int i = 1; i <= 4; ++i) {
        const std::size_t k = std::size_t(i);
        OtherNameBox[k] = new QLineEdit(this);
        OtherNameBox[k]->setObjectName(QStringLiteral("OtherNameBox(%1)").arg(i));
        OtherLimitsBox[k] = entryBox(this, QStringLiteral("OtherLimitsBox(%1)").arg(i));
        OtherConfBox[k] = entryBox(this, QStringLiteral("OtherConfBox(%1)").arg(i));
        OtherSigmaBox[k] = ResultPanel(this, QStringLiteral("OtherSigmaBox(%1)").arg(i));
        OtherCoeffBox[k] = entryBox(this, QStringLiteral("OtherCoeffBox(%1)").arg(i));
        for (QLineEdit* e : {OtherNameBox[k], OtherLimitsBox[k], OtherConfBox[k], OtherCoeffBox[k]})
            e->installEventFilter(this);
        other->addWidget(OtherNameBox[k], i, 0);
        other->addWidget(OtherLimitsBox[k], i, 1);
        other->addWidget(OtherConfBox[k], i, 2);
        other->addWidget(OtherSigmaBox[k], i, 3);
        other->addWidget(OtherCoeffBox[k], i, 4);
    }
    other->setColumnStretch(0, 3);
    for (int c = 1; c < 5; ++c)
        other->setColumnStretch(c, 2);
    outer->addLayout(other);

    auto* total = new QHBoxLayout;
    total->addWidget(CaptionPanel(this, QStringLiteral("TotalLabel"),
                                  QStringLiteral("Total Sampling Noise Uncertainty"), true),
                     3);
    NoiseSigmaBox = ResultPanel(this, QStringLiteral("NoiseSigmaBox"), 140);
    NoiseSigmaBox->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    total->addWidget(NoiseSigmaBox, 2);
    outer->addSpacing(4);
    outer->addLayout(total);
    outer->addStretch(1);

    // The activated signal reports a choice by the user, also when the same entry is picked again;
    // UnitsBox_Click sorts out the second case.
    for (int list = 0; list < 4; ++list)
        connect(unitsList(list), &QComboBox::activated, this,
                [this, list](int) { UnitsBox_Click(list); });
    resize(720, 560);
}

// The numbers 0 to 3 are shared with the switch in UnitsBox_Click, so a change of order must be
// made in both places; anything above 2 means the current list.
QComboBox* NoiseWorksheet::unitsList(int list) const {
    switch (list) {
        case 0:
            return BandwidthUnitsBox;
        case 1:
            return TemperatureUnitsBox;
        case 2:
            return ResistanceUnitsBox;
        default:
            return CurrentUnitsBox;
    }
}

void NoiseWorksheet::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

// Fills the window from slot m_ and then computes the results from what it has filled in. The
// order matters: unit ratio and RMS amplitude first, then boxes, flags and mode buttons, then the
// computations that read them, and the snapshot last. While loading_ is set, the handlers for
// entries and clicks return without storing anything.
void NoiseWorksheet::Form_Load() {
    loading_ = true;
    p_.userEdited = false;
    const std::size_t s = std::size_t(m_);
    setModuleTitle(QStringLiteral("Noise"));
    {
        UnitsFillScope scope;
        const QSignalBlocker block(SignalUnitsBox);
        // The system list counts from 0 and the slots from 1, so slot 1 goes with system entry 0.
        // Both texts are local copies, and the fill works on them instead of on the state.
        QString area = p_.system[s - 1].ModuleOutputParameter;
        QString units = p_.sampling[s].SignalUnits;
        FillUnitsCombo(p_.unitsDatabasePath, SignalUnitsBox, area, units);
    }
    // The base units in one signal unit, for instance 0.001 when the signal is in millivolts and
    // the base unit is the volt. Results are divided by it for display, so no selection or a ratio
    // of 0 is replaced by 1.
    signalUnitRatio_ = SignalUnitsBox->currentIndex() < 0
                           ? 1.0
                           : unitRatioAt(SignalUnitsBox, SignalUnitsBox->currentIndex());
    if (signalUnitRatio_ == 0.0)
        signalUnitRatio_ = 1.0;
    fillList(BandwidthUnitsBox, bandwidthUnits());
    fillList(TemperatureUnitsBox, temperatureUnits());
    fillList(ResistanceUnitsBox, resistanceUnits());
    fillList(CurrentUnitsBox, currentUnits());
    signalRms_ = RmsAmplitude(p_.sampling, m_);
    for (int t = 1; t <= 2; ++t)
        UnitsBox[std::size_t(t)]->setText(p_.sampling[s].SignalUnits);
    for (int i = 1; i <= 4; ++i) {
        const std::size_t k = std::size_t(i);
        OtherNameBox[k]->setText(otherNoiseAt(p_.sampling, m_, i).OtherNoiseName);
        // A source without positive limits shows its name but blank number boxes, even if a
        // confidence or coefficient is stored for it.
        if (otherNoiseAt(p_.sampling, m_, i).OtherNoiseLimits > 0.0) {
            OtherLimitsBox[k]->setText(
                formatNumber(otherNoiseAt(p_.sampling, m_, i).OtherNoiseLimits,
                             otherNoiseAt(p_.sampling, m_, i).OtherNoiseLimitsFormat));
            OtherConfBox[k]->setText(
                formatNumber(otherNoiseAt(p_.sampling, m_, i).OtherNoiseConfidence,
                             otherNoiseAt(p_.sampling, m_, i).OtherNoiseConfidenceFormat));
            OtherCoeffBox[k]->setText(
                formatNumber(otherNoiseAt(p_.sampling, m_, i).OtherNoiseCoefficient,
                             otherNoiseAt(p_.sampling, m_, i).OtherNoiseCoefficientFormat));
        }
    }
    for (int t = 1; t <= 2; ++t) {
        const QSignalBlocker block(IncludeOptionBox[std::size_t(t)]);
        IncludeOptionBox[std::size_t(t)]->setChecked(termIncludedAt(p_.sampling, m_, t) != 0);
    }
    // The button must be checked before ComputeElectronicNoise runs, because that method takes the
    // mode from the button and not from the slot.
    SN_OptionButton[p_.sampling[s].NoiseFromThermalShot != 0 ? 1 : 0]->setChecked(true);
    // The table holds pointers into the slot, so the loop below can correct a factor in place.
    const struct {
        QComboBox* list;
        QString* units;
        double* factor;
    } lists[] = {{BandwidthUnitsBox, &p_.sampling[s].NoiseBandwidthUnits,
                  &p_.sampling[s].NoiseBandwidthUnitFactor},
                 {TemperatureUnitsBox, &p_.sampling[s].NoiseTemperatureUnits,
                  &p_.sampling[s].NoiseTemperatureUnitFactor},
                 {ResistanceUnitsBox, &p_.sampling[s].NoiseResistanceUnits,
                  &p_.sampling[s].NoiseResistanceUnitFactor},
                 {CurrentUnitsBox, &p_.sampling[s].NoiseCurrentUnits,
                  &p_.sampling[s].NoiseCurrentUnitFactor}};
    for (const auto& l : lists) {
        const QSignalBlocker block(l.list);
        SetListIndexByText(l.list, *l.units);
        // A typed number is multiplied by this factor when it is stored; a factor left at 0 would
        // turn any entry into 0.
        if (*l.factor == 0.0)
            *l.factor = 1.0;
    }
    for (Field f : {Field::Bandwidth, Field::Temperature, Field::Resistance, Field::Current,
                    Field::Junctions})
        showStoredValue(f);
    // The total uses electronic_ and the four stored uncertainties, so those have to be computed
    // before it.
    ComputeElectronicNoise();
    for (int i = 1; i <= 4; ++i)
        ComputeOtherNoiseUncertainty(i);
    ComputeTotalNoise();
    SetWindowStyle(NumberJunctionsBox);
    delete snapshot_;
    // Taken after the computations, so that noise values and factors filled in by the opening
    // itself do not count as edits. The texts are kept as well because the other sources are
    // compared by what their boxes show.
    snapshot_ = new Snapshot(p_.sampling);
    for (int i = 1; i <= 4; ++i) {
        snapshot_->limits[std::size_t(i)] = OtherLimitsBox[std::size_t(i)]->text();
        snapshot_->confidence[std::size_t(i)] = OtherConfBox[std::size_t(i)]->text();
        snapshot_->coefficient[std::size_t(i)] = OtherCoeffBox[std::size_t(i)]->text();
    }
    loading_ = false;
}

void NoiseWorksheet::showStoredValue(Field field) {
    const std::size_t s = std::size_t(m_);
    // Undoes the multiplication made at entry: 2e6 Hz with a factor of 1e6 shows as 2. A stored 0
    // stands for nothing entered and leaves the box blank.
    const auto plain = [](QLineEdit* b, double v, double factor) {
        b->setText(v == 0.0 ? QString()
                            : formatNumber(v / (factor == 0.0 ? 1.0 : factor), QString()));
    };
    switch (field) {
        case Field::Bandwidth:
            plain(BandwidthBox, p_.sampling[s].NoiseBandwidth,
                  p_.sampling[s].NoiseBandwidthUnitFactor);
            break;
        case Field::Resistance:
            plain(ResistanceBox, p_.sampling[s].NoiseResistance,
                  p_.sampling[s].NoiseResistanceUnitFactor);
            break;
        case Field::Current:
            plain(CurrentBox, p_.sampling[s].NoiseCurrent, p_.sampling[s].NoiseCurrentUnitFactor);
            break;
        // Temperature cannot use the plain division because Celsius and Fahrenheit also shift the
        // zero point: 298.15 K shows as 25 in deg C. The test for blank looks at the stored
        // kelvin, so 0 deg C, stored as 273.15, still shows.
        case Field::Temperature:
            TemperatureBox->setText(
                p_.sampling[s].NoiseTemperature == 0.0
                    ? QString()
                    : formatNumber(ShownTemperature(p_.sampling[s].NoiseTemperature,
                                                    p_.sampling[s].NoiseTemperatureUnits,
                                                    p_.sampling[s].NoiseTemperatureUnitFactor),
                                   QString()));
            break;
        // A count below 1 shows as blank; otherwise the value is written as an integer without
        // decimals.
        case Field::Junctions:
            NumberJunctionsBox->setText(
                p_.sampling[s].NoiseJunctionCount < 1.0
                    ? QString()
                    : QString::number(qint64(p_.sampling[s].NoiseJunctionCount)));
            break;
        default:
            break;
    }
}

// ---- computations ----

void NoiseWorksheet::ComputeElectronicNoise() {
    // Recomputes both noise terms from the stored circuit values, then the electronic noise and
    // the ratio. It leaves the total alone, so callers follow it with ComputeTotalNoise.
    const std::size_t s = std::size_t(m_);
    // Both terms are stored in base units and converted for the display alone: 2e-6 with a unit
    // ratio of 0.001 is shown as 0.002. They are computed and shown even when their check box is
    // off, which affects just the sum.
    p_.sampling[s].ThermalNoise =
        ThermalNoiseVoltage(p_.sampling[s].NoiseTemperature, p_.sampling[s].NoiseBandwidth,
                            p_.sampling[s].NoiseResistance);
    ThermalNoiseBox->setText(p_.sampling[s].ThermalNoise > 0.0
                                 ? shown(p_.sampling[s].ThermalNoise / signalUnitRatio_)
                                 : QString());
    p_.sampling[s].ShotNoise =
        ShotNoiseVoltage(p_.sampling[s].NoiseCurrent, p_.sampling[s].NoiseBandwidth,
                         p_.sampling[s].NoiseJunctionCount, p_.sampling[s].NoiseResistance);
    ShotNoiseBox->setText(p_.sampling[s].ShotNoise > 0.0
                              ? shown(p_.sampling[s].ShotNoise / signalUnitRatio_)
                              : QString());
    // The amplitudes are held in the module input's units and the noise in base units: the
    // ratio compares the two in base units.
    const double toSignal =
        p_.sampling[s].SignalUnitFactor == 0.0 ? 1.0 : p_.sampling[s].SignalUnitFactor;
    // The mode and the include flags come from the buttons here, whereas ComputeTotalNoise reads
    // them from the slot. The click handlers store the new state before calling either, which
    // keeps the two in step.
    const ElectronicNoiseResult r = noise::ElectronicNoise(
        SN_OptionButton[1]->isChecked(), p_.sampling[s].ThermalNoise, p_.sampling[s].ShotNoise,
        IncludeOptionBox[1]->isChecked(), IncludeOptionBox[2]->isChecked(),
        signalRms_ * toSignal * signalUnitRatio_, p_.sampling[s].NoiseSignalToNoiseRatio);
    // electronic_ is kept for the total in "Entered" mode. In "Computed" mode the stored ratio is
    // replaced by the derived one; in "Entered" mode the same number comes back unchanged.
    electronic_ = r.electronic;
    p_.sampling[s].NoiseSignalToNoiseRatio = r.ratio;
    SN_RatioBox->setText(r.ratio > 0.0 ? shown(r.ratio) : QString());
}

// Limits and confidence are read from the texts in the boxes, not from the slot, so the boxes must
// be up to date before the call. The result goes into the slot for ComputeTotalNoise.
void NoiseWorksheet::ComputeOtherNoiseUncertainty(int i) {
    const std::size_t k = std::size_t(i);
    const double u = OtherSourceUncertainty(ControlNumber(OtherLimitsBox[k]->text()),
                                            ControlNumber(OtherConfBox[k]->text()));
    // Stored before the test for 0, so that clearing a source also takes its earlier uncertainty
    // out of the total.
    otherNoiseAt(p_.sampling, m_, i).OtherNoiseUncertainty = u;
    if (u == 0.0) {
        OtherSigmaBox[k]->clear();
        return;
    }
    OtherSigmaBox[k]->setText(RowUncertaintyText(2, u, FormatLike(OtherLimitsBox[k]->text())));
}

// Gathers its inputs from the slot and from electronic_, so whatever changed must be stored first.
// The sources are numbered 1 to 4 in the slot and 0 to 3 in the input arrays, hence the i - 1.
void NoiseWorksheet::ComputeTotalNoise() {
    const std::size_t s = std::size_t(m_);
    TotalNoiseInputs in;
    in.computed = p_.sampling[s].NoiseFromThermalShot != 0;
    in.thermal = p_.sampling[s].ThermalNoise;
    in.shot = p_.sampling[s].ShotNoise;
    in.electronic = electronic_;
    in.thermalIncluded = termIncludedAt(p_.sampling, m_, 1) != 0;
    in.shotIncluded = termIncludedAt(p_.sampling, m_, 2) != 0;
    in.signalUnitRatio = signalUnitRatio_;
    for (int i = 1; i <= 4; ++i) {
        in.coefficient[std::size_t(i - 1)] = otherNoiseAt(p_.sampling, m_, i).OtherNoiseCoefficient;
        in.uncertainty[std::size_t(i - 1)] = otherNoiseAt(p_.sampling, m_, i).OtherNoiseUncertainty;
    }
    const double r = TotalNoiseInSignalUnits(in);
    // The sum comes back in signal units, which is what the window shows, while the slot holds
    // base units: 0.5 mV with a ratio of 0.001 is stored as 0.0005.
    p_.sampling[s].NoiseTotalUncertainty = r * signalUnitRatio_;
    NoiseSigmaBox->setText(r == 0.0 ? QString()
                                    : shown(r) + QLatin1Char(' ') + p_.sampling[s].SignalUnits);
}

// ---- entries ----

QLineEdit* NoiseWorksheet::box(Field field, int i) const {
    // The row number matters for the four fields of the other sources, where it must be 1 to 4;
    // the remaining fields ignore it, and locate passes 0 for them.
    const std::size_t k = std::size_t(i);
    switch (field) {
        case Field::Bandwidth:
            return BandwidthBox;
        case Field::Temperature:
            return TemperatureBox;
        case Field::Resistance:
            return ResistanceBox;
        case Field::Current:
            return CurrentBox;
        case Field::Junctions:
            return NumberJunctionsBox;
        case Field::Ratio:
            return SN_RatioBox;
        case Field::OtherName:
            return OtherNameBox[k];
        case Field::OtherLimits:
            return OtherLimitsBox[k];
        case Field::OtherConf:
            return OtherConfBox[k];
        case Field::OtherCoeff:
            return OtherCoeffBox[k];
        case Field::None:
            break;
    }
    return nullptr;
}

// The reverse of box: it compares the object with the known entry boxes and reports the field and,
// for the other sources, the row. A null or foreign object matches nothing and gives Field::None
// and false, so commitFocused can pass in the focus widget unchecked.
bool NoiseWorksheet::locate(QObject* watched, Field& field, int& source) const {
    source = 0;
    for (Field f : {Field::Bandwidth, Field::Temperature, Field::Resistance, Field::Current,
                    Field::Junctions, Field::Ratio}) {
        if (watched == box(f, 0)) {
            field = f;
            return true;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        for (Field f :
             {Field::OtherName, Field::OtherLimits, Field::OtherConf, Field::OtherCoeff}) {
            if (watched == box(f, i)) {
                field = f;
                source = i;
                return true;
            }
        }
    }
    field = Field::None;
    return false;
}

// Puts back the text the box had before the edit, so box and slot agree again. The edit flag is
// cleared before the message opens: the message can move the focus, and a further call of
// fieldLeft then finds nothing to store.
bool NoiseWorksheet::refuse(QLineEdit* b, const QString& message, const QString& title) {
    b->setText(enteredText_);
    p_.userEdited = false;
    MsgBox(message, MsgButtons::OK, MsgIcon::Information, title);
    return true;
}

// Takes over a finished edit: checks the text, stores the number in base units and recomputes what
// depends on it. A refused entry returns before anything is stored. With kHz selected, a typed 5
// is stored as 5000.
void NoiseWorksheet::fieldLeft(Field field, int i) {
    if (loading_ || !p_.userEdited)
        return;
    p_.userEdited = false;
    QLineEdit* b = box(field, i);
    const std::size_t s = std::size_t(m_);
    // The description is free text, so it is stored before the number check and needs no
    // recomputation.
    if (field == Field::OtherName) {
        otherNoiseAt(p_.sampling, m_, i).OtherNoiseName = b->text();
        return;
    }
    const QString typed = b->text().trimmed();
    const TypedNumber n = ReadTypedNumber(typed);
    if (!n.isNumber()) {
        refuse(b, TypedNumberRefusal(typed), kTypedNumberRefusalTitle);
        return;
    }
    const double v = n.value;
    switch (field) {
        case Field::Bandwidth:
            p_.sampling[s].NoiseBandwidth = v * p_.sampling[s].NoiseBandwidthUnitFactor;
            break;
        case Field::Temperature:
            p_.sampling[s].NoiseTemperature = StoredTemperature(
                v, p_.sampling[s].NoiseTemperatureUnits, p_.sampling[s].NoiseTemperatureUnitFactor);
            break;
        case Field::Resistance:
            p_.sampling[s].NoiseResistance = v * p_.sampling[s].NoiseResistanceUnitFactor;
            break;
        case Field::Current:
            p_.sampling[s].NoiseCurrent = v * p_.sampling[s].NoiseCurrentUnitFactor;
            break;
        case Field::Junctions:
            // The limit applies to the rounded value: 32767.4 rounds to 32767 and is taken,
            // 32767.5 rounds to 32768 and is refused. A negative number is refused before
            // rounding, so -0.3 does not pass as 0.
            if (v < 0.0 || std::round(v) > kMaxJunctions) {
                refuse(b,
                       QStringLiteral("The number of junctions must be a whole number "
                                      "from 0 to %1.")
                           .arg(kMaxJunctions),
                       kTypedNumberRefusalTitle);
                return;
            }
            p_.sampling[s].NoiseJunctionCount = std::round(v);
            break;
        case Field::Ratio:
            // This has an effect in "Entered" mode; in "Computed" mode the recomputation below
            // overwrites it with the ratio derived from the noise terms.
            p_.sampling[s].NoiseSignalToNoiseRatio = v;
            break;
        case Field::OtherLimits:
            otherNoiseAt(p_.sampling, m_, i).OtherNoiseLimits = v;
            // The number format is derived from the typed text and stored beside the value, so
            // that Form_Load can show the number in that format the next time. The electronic
            // noise does not depend on the other sources, so these cases recompute their own part
            // and return.
            otherNoiseAt(p_.sampling, m_, i).OtherNoiseLimitsFormat = FormatLike(b->text());
            ComputeOtherNoiseUncertainty(i);
            ComputeTotalNoise();
            return;
        case Field::OtherConf:
            // Checked before storing, because OtherSourceUncertainty answers an out-of-range
            // confidence with 0, which would drop the source from the total without a message.
            if (!ConfidenceInRange(v)) {
                refuse(b, QStringLiteral("The confidence level must be from 0 to 100 %."),
                       QStringLiteral("Improper Confidence Level"));
                return;
            }
            otherNoiseAt(p_.sampling, m_, i).OtherNoiseConfidence = v;
            otherNoiseAt(p_.sampling, m_, i).OtherNoiseConfidenceFormat = FormatLike(b->text());
            ComputeOtherNoiseUncertainty(i);
            ComputeTotalNoise();
            return;
        case Field::OtherCoeff:
            if (v < 0.0) {
                refuse(b, QStringLiteral("Coefficients must be greater than or equal to zero."),
                       QStringLiteral("Improper Coefficient"));
                return;
            }
            otherNoiseAt(p_.sampling, m_, i).OtherNoiseCoefficient = v;
            otherNoiseAt(p_.sampling, m_, i).OtherNoiseCoefficientFormat = FormatLike(b->text());
            ComputeTotalNoise();
            return;
        default:
            return;
    }
    // Reached by the circuit values, the junction count and the ratio, which all bear on the
    // electronic noise.
    ComputeElectronicNoise();
    ComputeTotalNoise();
}

bool NoiseWorksheet::eventFilter(QObject* watched, QEvent* event) {
    Field field = Field::None;
    int source = 0;
    if (!locate(watched, field, source))
        return QDialog::eventFilter(watched, event);
    // The cast holds because locate matches nothing but the line edits returned by box.
    auto* b = static_cast<QLineEdit*>(watched);
    // The shared entry handling receives the remembered text, the closing state and the edit flag,
    // and calls back into fieldLeft with the located field. Where it returns true, the event goes
    // no further.
    if (SamplingEntryEvent(b, event, enteredText_, closing_, p_.userEdited,
                           [&] { fieldLeft(field, source); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// A new unit reinterprets the number in the box; it does not convert it. With 5 in the box, going
// from kHz to Hz changes the stored bandwidth from 5000 to 5 while the box still shows 5.
void NoiseWorksheet::UnitsBox_Click(int list) {
    if (loading_)
        return;
    const std::size_t s = std::size_t(m_);
    QComboBox* l = unitsList(list);
    // The list's pick into the units and factor; false where the units stay.
    SamplingSlot& slot = p_.sampling[s];
    // Picking the unit already in use returns false, and the caller leaves the stored value
    // untouched. Otherwise the name and factor change first, since each case multiplies by the new
    // factor.
    const auto pick = [&](QString& units, double& factor, const auto& table) {
        if (l->currentText() == units)
            return false;
        units = l->currentText();
        factor = multiplierAt(table, l->currentIndex());
        return true;
    };
    switch (list) {
        case 0:
            if (!pick(slot.NoiseBandwidthUnits, slot.NoiseBandwidthUnitFactor, bandwidthUnits()))
                return;
            p_.sampling[s].NoiseBandwidth =
                ControlNumber(BandwidthBox->text()) * p_.sampling[s].NoiseBandwidthUnitFactor;
            break;
        case 1:
            if (!pick(slot.NoiseTemperatureUnits, slot.NoiseTemperatureUnitFactor,
                      temperatureUnits()))
                return;
            // The number is read afresh in the new scale: 25 typed as deg C is stored as 298.15 K,
            // and after a change to deg F as (25 + 459.67) x 5/9, about 269.26 K.
            p_.sampling[s].NoiseTemperature = StoredTemperature(
                ControlNumber(TemperatureBox->text()), p_.sampling[s].NoiseTemperatureUnits,
                p_.sampling[s].NoiseTemperatureUnitFactor);
            break;
        case 2:
            if (!pick(slot.NoiseResistanceUnits, slot.NoiseResistanceUnitFactor, resistanceUnits()))
                return;
            p_.sampling[s].NoiseResistance =
                ControlNumber(ResistanceBox->text()) * p_.sampling[s].NoiseResistanceUnitFactor;
            break;
        default:
            if (!pick(slot.NoiseCurrentUnits, slot.NoiseCurrentUnitFactor, currentUnits()))
                return;
            p_.sampling[s].NoiseCurrent =
                ControlNumber(CurrentBox->text()) * p_.sampling[s].NoiseCurrentUnitFactor;
            break;
    }
    ComputeElectronicNoise();
    ComputeTotalNoise();
}

void NoiseWorksheet::IncludeOptionBox_Click(int index) {
    if (loading_ || index < 1 || index > 2)
        return;
    const qint16 value = IncludeOptionBox[std::size_t(index)]->isChecked() ? -1 : 0;
    qint16& stored = termIncludedAt(p_.sampling, m_, index);
    // Flags are compared as set or not set, so a stored 1 and a new -1 count as the same and the
    // slot stays as it is.
    if ((value != 0) == (stored != 0))
        return;
    // The slot must be updated before the total is computed, which reads the flag from there.
    stored = value;
    ComputeElectronicNoise();
    ComputeTotalNoise();
}

void NoiseWorksheet::SN_OptionButton_Click(int index) {
    if (loading_)
        return;
    const std::size_t s = std::size_t(m_);
    const qint16 mode = index == 1 ? -1 : 0;
    // Clicking the button that is already checked also sends the signal; it changes nothing and
    // ends here.
    if ((p_.sampling[s].NoiseFromThermalShot != 0) == (mode != 0))
        return;
    // After a change from "Computed" to "Entered", the stored ratio is still the last derived one,
    // so the entered mode starts from that number.
    p_.sampling[s].NoiseFromThermalShot = mode;
    ComputeElectronicNoise();
    ComputeTotalNoise();
}

// ---- closing ----

bool NoiseWorksheet::DetectWorksheetChanges() const {
    // Without a snapshot the loading has not finished, and there is nothing to compare with.
    if (!snapshot_)
        return false;
    const Snapshot& o = *snapshot_;
    const std::size_t s = std::size_t(m_);
    // The numbers of the other sources are compared as texts, so a different way of writing the
    // same value, such as 2.0 for 2, counts as a change. The description is compared through the
    // slot, which fieldLeft has updated.
    for (int i = 1; i <= 4; ++i) {
        const std::size_t k = std::size_t(i);
        if (otherNoiseAt(p_.sampling, m_, i).OtherNoiseName !=
                entryOr(entryOr(o.sampling.bySlot, m_).otherNoise, i).OtherNoiseName ||
            OtherLimitsBox[k]->text() != o.limits[k] ||
            OtherConfBox[k]->text() != o.confidence[k] ||
            OtherCoeffBox[k]->text() != o.coefficient[k])
            return true;
    }
    const auto included = [this](const Sampling& sampling, int t) {
        return entryOr(entryOr(sampling.bySlot, m_).NoiseTermIncluded, t) != 0;
    };
    for (int t = 1; t <= 2; ++t) {
        if (included(p_.sampling, t) != included(o.sampling, t))
            return true;
    }
    if ((p_.sampling[s].NoiseFromThermalShot != 0) != (o.sampling[s].NoiseFromThermalShot != 0))
        return true;
    // Derived values are compared along with the entries. The differences are measured with a
    // small tolerance, so rounding in a repeated computation does not pass for an edit.
    const double numbers[][2] = {
        {p_.sampling[s].NoiseJunctionCount, o.sampling[s].NoiseJunctionCount},
        {p_.sampling[s].ShotNoise, o.sampling[s].ShotNoise},
        {p_.sampling[s].ThermalNoise, o.sampling[s].ThermalNoise},
        {p_.sampling[s].NoiseSignalToNoiseRatio, o.sampling[s].NoiseSignalToNoiseRatio},
        {p_.sampling[s].NoiseCurrent, o.sampling[s].NoiseCurrent},
        {p_.sampling[s].NoiseResistance, o.sampling[s].NoiseResistance},
        {p_.sampling[s].NoiseTemperature, o.sampling[s].NoiseTemperature},
        {p_.sampling[s].NoiseBandwidth, o.sampling[s].NoiseBandwidth}};
    for (const auto& n : numbers) {
        if (!sameNumber(n[0], n[1]))
            return true;
    }
    // Units are compared by name, so a new unit counts as a change even if its box is empty and
    // the stored value stays 0.
    return p_.sampling[s].NoiseCurrentUnits != o.sampling[s].NoiseCurrentUnits ||
           p_.sampling[s].NoiseResistanceUnits != o.sampling[s].NoiseResistanceUnits ||
           p_.sampling[s].NoiseTemperatureUnits != o.sampling[s].NoiseTemperatureUnits ||
           p_.sampling[s].NoiseBandwidthUnits != o.sampling[s].NoiseBandwidthUnits;
}

void NoiseWorksheet::RestoreOpeningValues() {
    // Puts back the whole sampling state and not just this slot, including the factors and noise
    // values that Form_Load filled in.
    p_.sampling = beforeOpening_;
}

void NoiseWorksheet::commitFocused() {
    // Stores the entry still being edited when the window is closed, for example through a toolbar
    // command that does not take the focus. Both closing methods call it before they look for
    // changes; otherwise the last number typed could be missed.
    Field field = Field::None;
    int source = 0;
    // The text it showed is no edit, whatever was typed between.
    if (locate(focusWidget(), field, source) &&
        static_cast<QLineEdit*>(focusWidget())->text() != enteredText_)
        fieldLeft(field, source);
    // The entry has been dealt with above, so the flag tells the event handling that the coming
    // loss of focus belongs to closing. Pending events are run while it is set, and it is cleared
    // again because Cancel may leave the window open.
    closing_ = true;
    txt_Focus->setFocus();
    ui().processEvents();
    closing_ = false;
}

void NoiseWorksheet::cmd_OK() {
    stayOpen_ = false;
    commitFocused();
    if (!DetectWorksheetChanges()) {
        // Nothing edited: the slot stays as the opening found it, not as its
        // computations filled it in.
        RestoreOpeningValues();
        // An OK without edits closes as rejected, so ShowNoiseWorksheet returns false just as
        // after Cancel.
        closeWindow(QDialog::Rejected);
        return;
    }
    // The edits are in the slot already; accepting them takes no copying, just the mark that the
    // analysis has changed.
    p_.analysisChanged = true;
    closeWindow(QDialog::Accepted);
}

void NoiseWorksheet::cmd_Cancel() {
    stayOpen_ = false;
    commitFocused();
    // The question comes up only if something changed. If dropChanges returns false, the window
    // stays open with the edits still in the slot; otherwise the opening state is put back.
    if (DetectWorksheetChanges() &&
        !dropChanges(QStringLiteral("Do you want to retain noise analysis changes?")))
        return;
    RestoreOpeningValues();
    closeWindow(QDialog::Rejected);
}

bool ShowNoiseWorksheet(const StateGroups& groups, const WorksheetServices& services,
                        QWidget* parent) {
    // The worksheet lives on the stack for the length of the modal loop. True therefore means
    // closed by OK with at least one change; in the other cases the slot is as it was before.
    NoiseWorksheet w(NoiseWorksheet::partsOf(groups), services, parent);
    return w.exec() == QDialog::Accepted;
}
