#pragma once
// The sampling noise worksheet: the electronic noise of the sensor circuit
// (thermal and shot noise computed from bandwidth, temperature, resistance,
// current and junctions, or derived from an entered signal-to-noise ratio)
// and up to four other noise sources, combined by root sum of squares into
// the slot's NoiseTotalUncertainty. Every entry goes into the slot
// CurrentModule as it is left; Cancel puts back what the window found when
// it had opened. Modal over the digital sampling worksheet.
#include <QString>
#include <array>

#include "model/analysis/Sampling.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/sampling/SamplingSubWorksheet.h"

struct WorksheetServices;
struct StateGroups;

class NoiseWorksheet final : public SamplingSubWorksheet {
    Q_OBJECT
public:
    NoiseWorksheet(const SamplingSubWorksheetParts& parts,
                   const SamplingSubWorksheet::Services& services, QWidget* parent = nullptr);
    ~NoiseWorksheet() override;

    void cmd_OK() override;
    void cmd_Cancel() override;
    void tb_ButtonClick(const QString& key);
    void IncludeOptionBox_Click(int index);
    void SN_OptionButton_Click(int index);
    // A unit picked in list 0 bandwidth, 1 temperature, 2 resistance, 3 current.
    void UnitsBox_Click(int list);

    void ComputeElectronicNoise();
    void ComputeOtherNoiseUncertainty(int source);
    void ComputeTotalNoise();
    bool DetectWorksheetChanges() const;

    double signalRms() const { return signalRms_; }
    double electronicNoise() const { return electronic_; }

    QLineEdit *BandwidthBox = nullptr, *TemperatureBox = nullptr, *ResistanceBox = nullptr,
              *CurrentBox = nullptr, *NumberJunctionsBox = nullptr, *SN_RatioBox = nullptr;
    QComboBox *BandwidthUnitsBox = nullptr, *TemperatureUnitsBox = nullptr,
              *ResistanceUnitsBox = nullptr, *CurrentUnitsBox = nullptr, *SignalUnitsBox = nullptr;
    QLabel *ThermalNoiseBox = nullptr, *ShotNoiseBox = nullptr, *NoiseSigmaBox = nullptr;
    std::array<QLabel*, 3> UnitsBox{};             // 1 and 2
    std::array<QCheckBox*, 3> IncludeOptionBox{};  // 1 and 2
    std::array<QRadioButton*, 2> SN_OptionButton{};
    std::array<QLineEdit*, 5> OtherNameBox{}, OtherLimitsBox{}, OtherConfBox{}, OtherCoeffBox{};
    std::array<QLabel*, 5> OtherSigmaBox{};  // sources 1 to 4

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolbarCommands toolbarCommands_;
    enum class Field {
        Bandwidth,
        Temperature,
        Resistance,
        Current,
        Junctions,
        Ratio,
        OtherName,
        OtherLimits,
        OtherConf,
        OtherCoeff,
        None
    };
    struct Snapshot;

    void buildWindow();
    void Form_Load();
    void showStoredValue(Field field);
    QLineEdit* box(Field field, int source) const;
    bool locate(QObject* watched, Field& field, int& source) const;
    void fieldLeft(Field field, int source);
    bool refuse(QLineEdit* box, const QString& message, const QString& title);
    void commitFocused();
    void RestoreOpeningValues();
    QComboBox* unitsList(int list) const;

    bool loading_ = false;
    double signalRms_ = 0.0;
    double signalUnitRatio_ = 1.0;
    double electronic_ = 0.0;
    QString enteredText_;
    QLineEdit* txt_Focus = nullptr;
    Snapshot* snapshot_ = nullptr;
    // The tables before the opening computed into them: Cancel puts them back.
    Sampling beforeOpening_;
};

// Shows the worksheet modally for CurrentModule; true when it closed by OK.
bool ShowNoiseWorksheet(const StateGroups& groups, const WorksheetServices& services,
                        QWidget* parent);
