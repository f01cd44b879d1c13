#pragma once
// The impulse response worksheet: the error that a first-order sampling
// sensor adds when the input signal is sampled with the slot's aperture
// time and rate. The user gives the sensor's response time constant and a
// plot limit; the worksheet shows the impulse response uncertainty and the
// sensor's step response with markers at the time constant and the
// aperture time, copies the curve's data or picture, and on OK writes the
// time constant, the plot limit and row 4's uncertainty into the slot
// CurrentModule. Modal over the digital sampling worksheet.
#include <QString>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/sampling/SamplingSubWorksheet.h"

struct WorksheetServices;
struct StateGroups;

class Chart;

class ImpulseErrorWorksheet final : public SamplingSubWorksheet {
    Q_OBJECT
public:
    ImpulseErrorWorksheet(const SamplingSubWorksheetParts& parts,
                          const SamplingSubWorksheet::Services& services,
                          QWidget* parent = nullptr);

    void cmd_OK() override;
    void cmd_Cancel() override;
    void mnuCopyData_Click();
    void mnuCopyPlot_Click();
    void ComputeImpulseUncertainty();
    void RedrawResponsePlot();

    double plotLimit() const { return plotLimit_; }
    double uncertainty() const { return u_; }

    QLabel *SignalAmplitudeBox = nullptr, *SignalUnitsBox = nullptr;
    QLabel *ApertureTimeBox = nullptr, *ApertureTimeUnitsBox = nullptr;
    QLabel *SamplingRateBox = nullptr, *SamplingRateUnitsBox = nullptr;
    QLineEdit *ResponseTimeBox = nullptr, *PlotLimitBox = nullptr;
    QLabel *ResponseTimeUnitsBox = nullptr, *PlotLimitUnitsBox = nullptr;
    QLabel* SamplingImpBox = nullptr;
    QPushButton* CmdPlot = nullptr;
    Chart* Graph1 = nullptr;
    QLabel *ResponseLabel = nullptr, *tau_label = nullptr, *PlotAbscissaLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void commitEntry(QLineEdit* box);
    void commitFocused();
    void SetDefaultPlotLimit();
    void store();

    double rms_ = 0.0;       // A_rms, display amplitude units
    double aperture_ = 0.0;  // T, display time units
    double period_ = 0.0;    // Ts
    double tau_ = 0.0;
    double rate_ = 0.0;  // r = 1 / tau
    double plotLimit_ = 0.0;
    double u_ = 0.0;
    double openingPlotLimit_ = 0.0;
    QString openingResponseText_;
    QString enteredText_;
    QLineEdit* txt_focus = nullptr;
};

// Shows the worksheet modally for CurrentModule; true when it closed by OK.
bool ShowImpulseErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                               QWidget* parent);
