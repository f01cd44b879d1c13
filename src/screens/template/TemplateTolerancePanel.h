#pragma once
// The template's tolerance frame: the specification parts of the upper and
// lower limit with their percent or ppm options, the limits and their units,
// the bias uncertainty data (bias, standard uncertainty, coverage factor,
// confidence, sample size, analysis type), the % in-tolerance with the two
// tails, and the specification options (data kind, combination, display
// units, symmetry, sidedness). The controls are laid into the window's own
// frame and grid, so the panel is an owner of controls, not a widget.
#include <QMap>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/TemplateEntries.h"
#include "model/ParameterSide.h"
#include "model/Records.h"
#include "model/analysis/StateGroups.h"

struct WorksheetServices;

class QCheckBox;
class QColor;
class QEvent;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TemplateEntryCheck;
struct BiasCommitResult;
struct NominalEntry;

class TemplateTolerancePanel final : public QObject {
    Q_OBJECT
public:
    // host is the window the controls belong to; screenUpdating and
    // shownSide are the window's; toleranceUnits reads the tolerance units list;
    // the services open the degrees-of-freedom calculator.
    TemplateTolerancePanel(const StateGroups& groups, const WorksheetServices& services,
                           bool& screenUpdating, const ParameterSide& shownSide,
                           TemplateEntryCheck& entries, std::function<QString()> toleranceUnits,
                           QWidget* host);

    QWidget* buildToleranceFrame();
    void connectHandlers();

    // What the panel shows, from the template copies.
    void showHeader(bool subject, bool biasDataMode);
    void showSpecification();
    // The sidedness, symmetry, display units and percent options as a set-up
    // shows them, and as a new title shows them.
    void showSetupOptions();
    void showTitleOptions();
    void showSymmetry();
    void setDisplayUnitOptionChecked(int index, bool on);
    void showSpecOption(int option);
    void showDataOption();
    // The units captions of the limits and the bias (a blank before the units).
    void showUnits(const QString& units);
    void showPctInTolerance(const QString& text);
    void showZeroOffsets();
    // The uncertainty of bias data, or the limits of a specification.
    void recomputeValues();
    void colourValuePanels(const QColor& display);
    void colourControls();

    // Typed reads of what the controls hold.
    int specOption() const;
    bool symmetric() const;
    bool degreesOfFreedomChosen() const;
    bool lowerFixedHidden() const;
    QString pctInToleranceText() const;
    // Commits a specification part, the % in-tolerance, a tail or a bias data
    // entry as leaving its box would (only what was typed); false for another box.
    bool commitEntry(QLineEdit* box);

    void EnableSpecOptionControls();
    void ArrangeTolerancePanels();
    void ShowToleranceOffsets();
    // The limits of the sides there are from the specification shown, each
    // offset with the precision of the parts typed.
    void ComputeTemplateLimits();
    void ShowPctInTail();
    void ApplyLimitSymmetry();
    // New tolerance units: the fixed parts and the bias values follow.
    void showToleranceUnitsChange(double oldFactor, int shift);
    // New nominal units: the bias values, the fixed parts and the limits follow.
    void showNominalUnitsChange(const QString& oldUnits, double c, int shift);
    // % In-Tolerance is 0 where limits or bias data need it (an empty box
    // stands for the end-of-period probability when there is one); told with
    // the box marked and focused.
    bool PctInToleranceMissing() const;
    void tellPctInToleranceMissing();
    void focusPctInTolerance();
    // What a command held before it let a dialog set the % in-tolerance.
    struct HeldPctInTolerance {
        double value;
        QString format;
        bool entered;
    };
    // A % in-tolerance that a dialog wrote into the template goes through the
    // box's commit as if typed; a refused one gives the held value back to the
    // template and its store.
    void commitPctInToleranceFromDialog(const HeldPctInTolerance& held);
    int pctInToleranceTold() const { return pctInToleranceTold_; }

    void SpecBox_LostFocus(QLineEdit* box);
    // The pct or ppm option of a percent part.
    void PercentUnitsOption_Click(SpecPart part, int index);
    void chk_Symmetry_Click(int value);
    void TwoSideOption_Click();
    // The single-sided upper or lower option.
    void SingleSideOption_Click(bool lower);
    void opt_Category_Click(int index);
    void opt_TolOption_Click(int index);
    void opt_SpecCombo_Click(int index);
    // Whether the % in-tolerance was taken (or nothing needed taking).
    bool PctInToleranceBox_LostFocus();
    void txt_PctInTail_LostFocus(int index);
    bool PctInToleranceFromTail();
    // A change of sides that gave another % in-tolerance from the tails held
    // says so, with the tails it came from.
    void tellPctInToleranceFromSides(double before, const QString& beforeFormat);
    // The display of the tolerance values: 0 nominal units, 1 tolerance units.
    void OffsetUnitsOption_Click(int index);
    void CoverageFactorBox_LostFocus();
    void PctConfidenceBox_LostFocus();
    void SampleSizeBox_LostFocus();
    void ParameterSigmaBox_LostFocus();
    void ExpandedUncertaintyBox_LostFocus();
    void ParameterBiasBox_LostFocus();
    void optDegFreedom_Click(int index);
    void CmdSampleSize_Click();
    void chk_IncludeBias_Click();
    void opt_BiasSign_Click(int index);
    void CueBtn_Click(int index);

signals:
    void stepsChanged();
    // The whole window shows the template copies again.
    void specificationShowRequested();
    void unitCaptionsChanged();
    void toleranceUnitsCaptionChanged(const QString& caption);
    void arranged();
    // The sample size changed the bias data: the plot input is prepared quietly.
    void plotInputChanged();
    // A % in-tolerance was accepted into the template and its store.
    void pctInToleranceCommitted();
    void equationsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool entryEvent(QObject* watched, QEvent* event);
    bool ownsEntry(const QLineEdit* box) const;
    void takeTypedEntry(QLineEdit* box);
    void commitBoxEntry(QLineEdit* box);
    bool biasEntryEvent(QObject* watched, QEvent* event);
    void showDerivedUncertainty();
    std::optional<double> editedNumber(QLineEdit* box, const QString& stored);
    NominalEntry offsetEntry(double value, const QString& typed);
    using BiasCommit = BiasCommitResult (*)(ParameterRecord&, double, const QString&, double, bool);
    void commitCoverageOrConfidence(QLineEdit* box, const QString& stored, BiasCommit commit);
    void showPercentUnitOptions();
    // The entry box of a part's upper or lower side.
    QLineEdit* specBox(SpecPart part, bool lower) const;

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    const WorksheetServices& services_;
    bool& ScreenUpdating;
    const ParameterSide& ShownSide;
    TemplateEntryCheck& entries_;
    std::function<QString()> toleranceUnits_;
    QWidget* host_;
    int pctInToleranceTold_ = 0;

    QLabel* pnl_Tolerances_Hdr = nullptr;
    QGridLayout* toleranceGrid_ = nullptr;
    QLineEdit* PctInToleranceBox = nullptr;
    QLabel *FixedOffsetLabel, *pnl_Offset_Label, *pnl_Units_Label;
    QFrame *Panel3D1, *Panel3D2, *Panel3D3;
    std::array<QRadioButton*, 2> ReadingOption{}, ScaleOption{}, RangeOption{};
    QLineEdit *UpperFixedBox, *LowerFixedBox, *UpperPctReadingBox, *LowerPctReadingBox,
        *UpperPctScaleBox, *LowerPctScaleBox, *UpperPctRangeBox, *LowerPctRangeBox;
    QFrame *UpperFixedPanel, *LowerFixedPanel, *UpperPctReadingPanel, *LowerPctReadingPanel,
        *UpperPctScalePanel, *LowerPctScalePanel, *UpperPctRangePanel, *LowerPctRangePanel;
    QLabel *UpperOffsetBox, *LowerOffsetBox;
    QLineEdit* ExpandedUncertaintyBox = nullptr;
    std::array<QLabel*, 2> pnl_OffsetUnits{};
    std::array<QFrame*, 2> pnl_PctInTail{};
    std::array<QLineEdit*, 2> txt_PctInTail{};

    QGroupBox* pnl_Options = nullptr;
    std::array<QRadioButton*, 3> opt_TolOption{}, opt_SpecCombo{};
    QPushButton* cmd_SpecCombo = nullptr;
    std::array<QRadioButton*, 2> OffsetUnitsOption{};
    QCheckBox* chk_Symmetry = nullptr;
    QRadioButton *TwoSideOption, *SingleUpperOption, *SingleLowerOption;

    std::array<QLabel*, 4> pnl_RefLabel{};
    QLineEdit *ParameterBiasBox, *ParameterSigmaBox, *CoverageFactorBox, *PctConfidenceBox,
        *SampleSizeBox;
    QLabel* pnl_BiasUnits = nullptr;
    QCheckBox* chk_IncludeBias = nullptr;
    std::array<QRadioButton*, 2> opt_BiasSign{}, optDegFreedom{};
    QPushButton* CmdSampleSize = nullptr;
    QFrame* stdLabelPanel = nullptr;
    QGroupBox* frm_Category = nullptr;
    std::array<QRadioButton*, 3> opt_Category{};
    QMap<int, QPushButton*> CueBtn;
};

// Tells the first negative specification part of the template's current
// sidedness (of the parts box inBox holds, when one is named) and gives its
// box in the template window the focus; true when one was told.
bool TellNegativeSpecPart(const Session& session, QWidget* window, const QString& inBox = {});
