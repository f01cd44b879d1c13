#pragma once
// The worksheet's "Correction Factors" group: the parameter bias and the
// environment correction, typed or taken from the environment worksheet, in
// measured or deviation units, and whether the bias applies to the sample.
// The values keep their precision whatever the boxes show.
#include <QFrame>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class EntryWatch;
struct EnvironmentFactors;
struct RandomSamples;

// What the group reads and edits: the samples' corrections and their
// options, the environment worksheet's corrections, and the edit flag it
// shares with the worksheet.
struct SampleCorrectionsParts {
    RandomSamples& samples;
    const EnvironmentFactors& environment;
    bool& userEdited;
};

class SampleCorrectionsPanel final : public QFrame {
    Q_OBJECT
public:
    struct Scale {
        double ratio = 1.0;  // units per nominal unit
        int shift = 0;       // decimal digits between the units
    };
    struct Hooks {
        std::function<bool()> loading;
        std::function<bool()> suppressed;
        std::function<bool()> closing;
        // The scale of the measured (false) or deviation (true) units.
        std::function<Scale(bool deviationUnits)> scale;
    };
    SampleCorrectionsPanel(const SampleCorrectionsParts& parts, Hooks hooks, QWidget* parent);

    // The corrections of the record's slot for parameter p; an indirect
    // measurement's subject parameter has no bias correction of its own.
    void load(int p, bool indirectSubject);
    // The boxes written from the values in the chosen units.
    void showValues();

    double correctionFactor() const { return correctionFactor_; }
    QString correctionFactorFormat() const { return correctionFactorFormat_; }
    double envCorrection() const { return envCorrection_; }
    QString envCorrectionFormat() const { return envCorrectionFormat_; }
    bool deviationUnits() const;
    bool useComputedEnvCorrection() const;
    bool includeOffset() const;

    void CorrectionFactorOpt_Click();
    void chk_ComputedValue_Click();
    void chk_IncludeOffset_Click();

signals:
    // The units option or the worksheet's correction was chosen (or given up).
    void unitsOptionChosen();
    void computedCorrectionChosen();

private:
    Scale scale() const;
    void entryEdited(QLineEdit* box);
    void entryLeft(QLineEdit* box);

    SampleCorrectionsParts parts_;
    Hooks hooks_;
    int p_ = 2;
    double correctionFactor_ = 0.0;
    QString correctionFactorFormat_;
    double envCorrection_ = 0.0;
    QString envCorrectionFormat_;
    double worksheetEnvCorrection_ = 0.0;
    // The correction the worksheet's took the place of.
    double replacedEnvCorrection_ = 0.0;
    QString replacedEnvCorrectionFormat_;
    // The entry's value and format when its box took the focus, for Escape.
    double focusValue_ = 0.0;
    QString focusFormat_;

    EntryWatch* watch_ = nullptr;
    std::array<QRadioButton*, 2> CorrectionFactorOpt{};
    QLineEdit* CorrectionFactorBox = nullptr;
    QLineEdit* txt_EnvCorrection = nullptr;
    QCheckBox* chk_IncludeOffset = nullptr;
    QCheckBox* chk_ComputedValue = nullptr;
};
