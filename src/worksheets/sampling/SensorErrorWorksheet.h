#pragma once
// The sensor error worksheet: the error limits of the sampling sensor from
// a fixed part, a part proportional to the nominal module input and a part
// proportional to the RMS signal amplitude (each in percent or ppm), with
// their confidence level or coverage factor. It shows the module's input
// data, the limits and the standard uncertainty as the entries change; OK
// writes the parts and the confidence into the slot CurrentModule, from
// which the digital sampling worksheet computes its sensing row. Modal.
#include <QString>
#include <array>

#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/sampling/SamplingSubWorksheet.h"

struct WorksheetServices;
struct StateGroups;

class SensorErrorWorksheet final : public SamplingSubWorksheet {
    Q_OBJECT
public:
    SensorErrorWorksheet(const SamplingSubWorksheetParts& parts,
                         const SamplingSubWorksheet::Services& services, QWidget* parent = nullptr);

    void cmd_OK() override;
    void cmd_Cancel() override;
    void tb_ButtonClick(const QString& key);
    void ReadingOptionButton_Click(int index);
    void SignalOptionButton_Click(int index);
    void ShowLimitsAndUncertainty();
    bool DetectWorksheetChanges() const;

    double limits() const { return limits_; }
    double coverageFactor() const { return coverage_; }

    QLabel *NominalBox = nullptr, *NominalUnitsBox = nullptr;
    QLabel *SignalLevelBox = nullptr, *SignalUnitsBox = nullptr;
    QLabel *LowestFreqBox = nullptr, *LowestFreqUnitsBox = nullptr;
    QLabel *HighestFreqBox = nullptr, *HighestFreqUnitsBox = nullptr;
    QLineEdit *FixedBox = nullptr, *PctReadingBox = nullptr, *PctSignalBox = nullptr;
    QLabel* FixedUnitsBox = nullptr;
    std::array<QRadioButton*, 2> ReadingOptionButton{}, SignalOptionButton{};
    QLineEdit *ConfidenceLevelBox = nullptr, *txt_CoverageFactor = nullptr;
    QLabel *ErrorLimitBox = nullptr, *UncertaintyBox = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolbarCommands toolbarCommands_;
    struct Shown {
        QString fixed, reading, signal, confidence;
        bool readingInPercent = true, signalInPercent = true;
        bool operator==(const Shown&) const = default;
    };
    void buildWindow();
    void Form_Load();
    Shown shownNow() const;
    void textChanged(QLineEdit* box);
    bool refuseIfNotNumber(QLineEdit* box);
    void refuse(QLineEdit* box, const QString& message, const QString& title);
    void UpdateCoverageFactor(double confidencePct);
    void UpdateConfidenceLevel(double k);
    QString& lastGood(QLineEdit* box);

    bool loading_ = false;
    bool analysisChangedAtLoad_ = false;
    double inputToSignal_ = 1.0;
    // The module input the limits take: the one the sampling worksheet uses.
    double nominal_ = 0.0;
    qint16 extraUnitDigits_ = 0;
    int readingChoice_ = 0, signalChoice_ = 0;
    double limits_ = 0.0;
    double confidence_ = 0.0;  // percent, as the coverage factor in use gives it
    double coverage_ = 0.0;    // the coverage factor in use
    Shown opening_;
    std::array<QString, 5> lastGood_;  // fixed, reading, signal, confidence, coverage
    QLineEdit* txt_GotFocus = nullptr;
};

// Shows the worksheet modally for CurrentModule; true when it closed by OK.
bool ShowSensorErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              QWidget* parent);
