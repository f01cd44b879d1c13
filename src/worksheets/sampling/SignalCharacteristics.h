#pragma once
// The input signal characteristics worksheet: up to twelve sine components
// of a typical input signal of the converter (amplitude, frequency, phase,
// include switch), the sampling rate, the curve-fit model and the units;
// it shows the signal sampling uncertainty, the distortion and one period
// of the signal with its samples. Every entry goes into the slot
// CurrentModule of the sampling tables as it is made; Cancel puts back what
// the window found when it opened. Modal over the digital sampling worksheet.
#include <QDialog>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "model/analysis/Sampling.h"
#include "platform/ui/Chart.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/sampling/SamplingSubWorksheet.h"
#include "worksheets/sampling/SignalSampling.h"

struct StateGroups;

class SignalCharacteristics final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : navigation(all.navigation) {}
    };

    SignalCharacteristics(const SamplingSubWorksheetParts& parts, const Services& services,
                          QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static SamplingSubWorksheetParts partsOf(const StateGroups& groups);

    // The commands of the menus and the toolbar.
    void cmd_OK();
    void cmd_Cancel();
    void tb_ButtonClick(const QString& key);
    void ComputeSamplingUncertainty();
    void cmd_PlotSignal_Click();
    // A press of "Plot Signal": tells when no component is included.
    void cmd_PlotSignal_Press();
    void ComponentButton_Click(int row);
    void chk_Click(int index);
    void PhaseOption_Click(int index);
    void optModel_Click(int index);
    void UnitsBox_Click(int index);

    bool signalChanged() const { return signalChanged_; }
    const sampling::SignalPlot& lastPlot() const { return plot_; }

    // What the chart shows of a plot: the signal line, then the samples when
    // there are, on axes fitted to the signal.
    struct PlotContent {
        QList<QList<QPointF>> series;
        Chart::AxisSettings x, y;
    };
    static PlotContent plotContent(const sampling::SignalPlot& plot);

    std::array<QLineEdit*, 12> AmplitudeBox{}, FrequencyBox{}, PhaseBox{};
    std::array<QToolButton*, 12> ComponentButton{};
    std::array<QComboBox*, 4> UnitsBox{};
    std::array<QRadioButton*, 2> optModel{}, PhaseOption{};
    std::array<QCheckBox*, 2> chk{};
    std::array<QLabel*, 2> ResultsPanel{};
    QLineEdit* SamplingFreqBox = nullptr;
    QLabel* DistortionUnitsPanel = nullptr;
    QLabel* ComponentHdr = nullptr;
    QLabel* PhaseLabel = nullptr;
    QLabel* pnlHeader = nullptr;
    Chart* Graph1 = nullptr;
    QToolButton* cmd_PlotSignal = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    SamplingSubWorksheetParts p_;
    Services services_;
    ToolbarCommands toolbarCommands_;
    // What Cancel puts back: every entry of the slot the window edits.
    struct TableSnapshot {
        std::array<double, 12> amplitude{}, frequency{}, phase{};
        std::array<qint16, 12> included{};
        double rate = 0.0, uncertainty = 0.0;
        QString rateUnits, frequencyUnits, signalUnits, resultUnits, phaseUnits;
        qint16 rateUnitsIndex = 0, frequencyUnitsIndex = 0, signalUnitsIndex = 0,
               resultUnitsIndex = 0;
        double frequencyUnitFactor = 1.0, signalUnitFactor = 1.0, resultUnitFactor = 1.0;
        qint16 model = 0, harmonic = 0, autoPlot = 0;
        QString uncertaintyFormat;
    };
    // What the change check compares: the texts as shown.
    struct ShownSnapshot {
        int phaseOption = 0, model = 0;
        QString rate;
        std::array<QString, 4> units;
        std::vector<QString> rows;
        qint16 harmonic = 0, autoPlot = 0;
        bool operator==(const ShownSnapshot&) const = default;
    };
    enum class Field { Amplitude, Frequency, Phase, Rate };

    void buildWindow();
    void Form_Load();
    TableSnapshot takeTables() const;
    void RestoreOpeningValues();
    ShownSnapshot shown() const;
    // True when units list `list` shows the entry it showed at opening: a
    // choice and back gives the units, their index and factor as they were,
    // not as the list's text gives them anew.
    bool backToOpening(int list) const;
    void DetectSignalChanges();
    void closeWindow(int result);

    // Entry fields: typed text is refused when it is not a number.
    QLineEdit* fieldBox(Field field, int row) const;
    void fieldEntered(Field field, int row);
    void fieldChanged(Field field, int row);
    void fieldLeft(Field field, int row);
    bool refuseTyped(Field field, int row);
    void storeField(Field field, int row, double value);
    void deleteField(Field field, int row);
    void plotIfAuto(int row = -1);

    void applyUnits(int index);
    void showFrequencies();
    void showAmplitudes();
    void showPhases();
    void showIncluded(int row);
    double frequencyFactor() const;
    double rateFactor() const;
    void showResults(const sampling::SignalResults& results);
    void drawPlot();

    int m_ = 12;
    bool loading_ = false;
    bool closing_ = false;
    bool signalChanged_ = false;
    TableSnapshot opening_;
    // The tables before the opening wrote into them: Cancel puts them back.
    Sampling beforeOpening_;
    ShownSnapshot openingShown_;
    std::array<QString, 3> appliedUnits_{};
    QString enteredText_;  // the field's text when it got the focus
    double enteredValue_ = 0.0;
    sampling::SignalPlot plot_;
    // The points the chart shows.
    QList<QList<QPointF>> drawnSeries_;
    QLineEdit* txtFocus = nullptr;
};

// Shows the worksheet modally for CurrentModule; true when it closed by OK.
bool ShowSignalCharacteristics(const StateGroups& groups, const WorksheetServices& services,
                               QWidget* parent);
