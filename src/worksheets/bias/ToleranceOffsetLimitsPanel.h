#pragma once
// The bias worksheet's tolerance limits: the sidedness and symmetry, the
// combination of the parts, the fixed and percentage parts of each side with
// their %/ppm units, the limits they give and the % outside each limit. The
// parts are taken and the limits worked out here; the sidedness switch, the
// tails and the combination worksheet are the window's, as they reach past
// the frame.
#include <QGroupBox>
#include <array>
#include <functional>

#include "model/TemplateLimits.h"
#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetPanel.h"

class QKeyEvent;
struct LimitFormatInputs;

// The boxes of the frame.
enum class LimitBox {
    UpperFixed,
    LowerFixed,
    UpperReading,
    LowerReading,
    UpperScale,
    LowerScale,
    UpperRange,
    LowerRange,
    LowerTail,   // txt_PctInTail(0)
    UpperTail,   // txt_PctInTail(1)
    UpperLimit,  // txt_Offset(0), the single limit of single-sided limits
    LowerLimit,  // txt_Offset(1)
};
// The row captions of the frame.
enum class LimitLabel { Upper, Lower, Fixed };

class ToleranceOffsetLimitsPanel final : public ToleranceOffsetPanel {
    Q_OBJECT
public:
    // Runs a choice (the handler, from the item in force to item `to`)
    // through the window, which gives back what a choice and the choice back
    // changed.
    using Chooser = std::function<void(int from, int to, const std::function<void()>& handler)>;
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
    ToleranceOffsetLimitsPanel(const ToleranceOffsetPanelParts& parts, BiasWorksheetState& state,
                               BiasSheetEditing& editing, Queries queries, QWidget* parent);

    QString text(LimitBox box) const;
    void setText(LimitBox box, const QString& text);
    void setBoxVisible(LimitBox box, bool on);
    void setBoxEnabled(LimitBox box, bool on);
    bool boxVisible(LimitBox box) const;
    void focusBox(LimitBox box);
    // The frames pnl(3) .. pnl(12) of the boxes.
    void setFrameWhite(int frame, bool white);
    void setFrameVisible(int frame, bool on);
    void setLabel(LimitLabel label, const QString& text);
    void setLabelShown(LimitLabel label, bool on);
    void setLowerLabelHeight(int height);
    int upperLabelHeight() const;
    void setLowerLimitShown(bool on);
    // The frame, the sidedness and combination options and the %/ppm
    // frames, as the specification option allows them.
    void setEntriesEnabled(bool on);

    // 0 two-sided, 1 single-sided upper, 2 single-sided lower; checked
    // without running a handler.
    void checkSidedness(int index);
    bool sidednessChecked(int index) const;
    bool symmetric() const;
    void setSymmetryChecked(bool on);
    void setSymmetryEnabled(bool on);
    void symmetryClicked();
    void checkCombination(int index);
    void setCombinationEnabled(bool on);
    void setCombinationButtonEnabled(bool on);
    // Selects the combination as a click would (nothing when it is selected).
    void selectCombination(int index);
    void setTolDisplayCaptions(bool twoSided);
    void checkTolDisplay(int index);
    bool tolDisplayChecked(int index) const;
    void setTolDisplayShown(bool on);
    void tolDisplayClicked(int index);
    // The %/ppm options of reading, scale and range (-1 none checked), and
    // those put back or shown from the working copy's units.
    std::array<int, 3> percentUnitsIndexes() const;
    void restorePercentUnits(const std::array<int, 3>& indexes);
    void showPercentUnits();
    // The %/ppm frames in the frames' text size, once the window is shown.
    void finishLayout(const QFont& captionFont);

    // The limit of a side from the parts shown, and the limits of the sidedness.
    void computeLimit(LimitSide side);
    void computeLimitsOfSidedness();
    // The part boxes as the sidedness, the combination and a physical limit show them.
    void showPhysicalLimitBox();
    void arrangeSpecCombination();
    void fillSpecificationParts();
    // The percentage parts of a side in the upper or lower row; the fixed
    // part of a single side in the upper row.
    void showPercentParts(bool upperSide, bool upperRow);
    void setUpperRowFixed(bool upperSide);
    // The box being edited taken before a command goes on; false when the
    // box is not one of the panel's.
    bool commitEntry(QLineEdit* box);
    // The tails: shown from the % in-tolerance, or the % in-tolerance from
    // them (with the bias fitted to unequal tails); a typed tail taken.
    void showTailPercentages();
    void applyTailPercentages();
    void fitTails();
    void pctInTailLostFocus(int index);
    // The symmetry the two-sided limits had, for a return to them.
    bool rememberedSymmetry() const { return rememberedSymmetry_; }
    void setRememberedSymmetry(bool on) { rememberedSymmetry_ = on; }

signals:
    void sidednessClicked(int index);
    void combinationWorksheetRequested();
    // The tails gave a % in-tolerance to show and to commit, a bias to fit
    // and include, or the include box to be enabled or run again.
    void pctInToleranceShown(const QString& text);
    void pctInToleranceCommitNeeded();
    void biasFitNeeded();
    void includeBiasEnableNeeded();
    void includeBiasRefitNeeded();
    void recomputeNeeded();
    void plotDecimalsShown(int decimals);
    void infoClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QLineEdit* box(LimitBox b) const;
    LimitFormatInputs limitBoxes(LimitSide side) const;
    void setLimitBoxText(int box, const QString& text);
    QString physicalLimitLabelText() const;
    bool entryKey(QLineEdit* box, const QKeyEvent& key);
    void commitPart(QLineEdit* box);
    void commitPhysicalLimit(QLineEdit* box);
    void percentUnitsClicked(int part, int index);
    void specComboClicked(int index);

    Chooser chooser_;
    bool physicalLimitRetry_ = false;
    bool refusingEntry_ = false;
    bool rememberedSymmetry_ = false;

    QGroupBox* pnl_ToleranceOptions = nullptr;
    QGroupBox* pnl_SpecCombination = nullptr;
    QRadioButton* opt_TwoSided = nullptr;
    QRadioButton* opt_SingleSidedUpper = nullptr;
    QRadioButton* opt_SingleSidedLower = nullptr;
    QCheckBox* chk_Symmetry = nullptr;
    std::array<QRadioButton*, 3> opt_SpecCombo{};
    QPushButton* cmd_SpecCombo = nullptr;
    QLabel* FixedOffsetlabel = nullptr;
    QLabel* UpperLimitLabel = nullptr;
    QLabel* LowerLimitLabel = nullptr;
    QFrame* UpperOffsetBox = nullptr;
    QFrame* LowerOffsetBox = nullptr;
    // pnl(3) .. pnl(12); 13 and up are other frames'.
    std::array<QFrame*, 13> pnl{};
    // Upper and lower boxes: fixed, % of reading, % of range, % of scale.
    QLineEdit* txt_UpperFixed = nullptr;
    QLineEdit* txt_LowerFixed = nullptr;
    QLineEdit* txt_UpperPctReading = nullptr;
    QLineEdit* txt_LowerPctReading = nullptr;
    QLineEdit* txt_UpperPctRange = nullptr;
    QLineEdit* txt_LowerPctRange = nullptr;
    QLineEdit* txt_UpperPctScale = nullptr;
    QLineEdit* txt_LowerPctScale = nullptr;
    std::array<QRadioButton*, 2> opt_ReadingPct{}, opt_RangePct{}, opt_ScalePct{};
    std::array<QWidget*, 3> pctPanels{};
    QLabel* Panel3D6Caption = nullptr;
    std::array<QLineEdit*, 2> txt_Offset{};
    std::array<QRadioButton*, 2> opt_TolDisplay{};
    std::array<QLineEdit*, 2> txt_PctInTail{};
};
