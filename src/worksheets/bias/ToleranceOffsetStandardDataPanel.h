#pragma once
// The bias worksheet's reference standard (or containment limit) data: the
// standard uncertainty, coverage factor, % confidence, sample size or degrees
// of freedom and expanded uncertainty, each kept consistent with the others,
// and the analysis type. The frame is the group box itself.
#include <QGroupBox>
#include <array>
#include <functional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/bias/ToleranceOffsetPanel.h"

struct ParameterRecord;

class ToleranceOffsetStandardDataPanel final : public ToleranceOffsetPanel {
    Q_OBJECT
public:
    ToleranceOffsetStandardDataPanel(const ToleranceOffsetPanelParts& parts,
                                     BiasWorksheetState& state, BiasSheetEditing& editing,
                                     Queries queries, QWidget* parent);

    // The limit from the uncertainty, or the uncertainty from the limit,
    // with k and p as they stand.
    void uncertaintyFromContainmentLimit();
    void containmentLimitFromUncertainty();
    // Bias data is worked out two-sided, from the reference standard's data
    // (t) made consistent; false when no bias uncertainty and confidence stand.
    bool twoSidedForBiasData(ParameterRecord& t);
    // Which of k and p governs, settled from the shown values; one worked
    // out from the other.
    void syncCoverageAndConfidence();
    void initConfidenceFromCoverage();
    void showConfidenceFromCoverage();
    void showCoverageFromConfidence();
    // The commands and options of the frame.
    void CmdSampleSize_Click();
    void cmd_ClearType_Click();
    void opt_Category_Click(int index);
    void optDegFreedom_Click(int index);
    // Selects the analysis type as a click would (nothing when it is selected).
    void selectCategory(int index);
    // The analysis type shown without storing it (-1: none).
    void showCategory(int index);
    void checkCategory(int index);
    // Bias data (containment) or reference standard: which types may be chosen.
    void enableCategoriesFor(bool containment, bool reference);
    void setCategoryOptionsEnabled(const std::array<bool, 3>& enabled);
    void setCategoryEnabled(bool on);
    void setSampleSizeButtonEnabled(bool on);
    void setBoxesShown(bool shown);
    // The frames pnl(14) .. pnl(18) of the boxes.
    void setFrameWhite(int frame, bool white);
    void setFramesWhite(bool white);
    // The containment limit's uncertainty is worked out, never typed.
    void setStdUncertaintyReadOnly(bool on);
    void setBoxCaptions(const QString& stdUncertainty, const QString& expandedUncertainty);
    void setFactorCaptions(const QString& coverage, const QString& confidence);
    void setConfidenceCaption(const QString& confidence);
    // The stored sample size (or degrees of freedom), k and p shown.
    void showStoredData(const ParameterRecord& t, bool degFreedom);

    QString stdUncertaintyText() const;
    void setStdUncertaintyText(const QString& text);
    QString expandedUncertaintyText() const;
    void setExpandedUncertaintyText(const QString& text);
    QString confidenceText() const;
    double confidence() const;
    void markConfidence(bool on);
    void focusExpandedUncertainty();
    // The box being edited taken before a command goes on; false when the
    // box is not one of the panel's.
    bool commitEntry(QLineEdit* box);

signals:
    // After an entry: a recompute, the Distribution menu enabled anew, the
    // % in-tolerance checked against a new confidence, the sample size
    // marked in the menu, the decimals of the plot, the open entry of the
    // window committed first.
    void recomputeNeeded();
    void distributionMenuNeeded();
    void confidenceCommitted();
    void sampleSizeCommitted(bool sample);
    void plotDecimalsShown(int decimals);
    void openEntryCommitNeeded();
    // The specification options are off while another window is open.
    void specOptionsEnabled(bool on);
    void infoClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void commit(QLineEdit* box);
    void typed(QLineEdit* box);
    QString shownUnits() const;
    void setDistributionOfData(const QString& name);
    // The limit from an uncertainty (toLimit) or the uncertainty from a
    // limit, into store: by the coverage factor when one is entered, else by
    // the limit distribution at the confidence and the bias data's degrees of
    // freedom. False when the distribution's value is refused (it is stored).
    bool convertByCoverage(double value, bool toLimit, double& store);
    void emptyDerivedBox();
    void stdUncertaintyLostFocus();
    void coverageFactorChanged();
    void coverageFactorLostFocus();
    void pctConfidenceChanged();
    void pctConfidenceLostFocus();
    void sampleSizeChanged();
    void sampleSizeLostFocus();
    void expandedUncertaintyLostFocus();
    void styleButtons();

    QLabel* lbl_StdUncertainty = nullptr;
    QLabel* lbl_ExpandedUncertainty = nullptr;
    QLabel* pnl_CovFactorLbl = nullptr;
    QLabel* pnl_PctConfLbl = nullptr;
    QLineEdit* txt_StdUncertainty = nullptr;
    QLineEdit* txt_CoverageFactor = nullptr;
    QLineEdit* PctConfidenceBox = nullptr;
    QLineEdit* txt_SampleSize = nullptr;
    QLineEdit* txt_ExpandedUncertainty = nullptr;
    std::array<QRadioButton*, 2> optDegFreedom{};
    QPushButton* CmdSampleSize = nullptr;
    QGroupBox* pnl_Category = nullptr;
    std::array<QRadioButton*, 3> opt_Category{};
    QPushButton* cmd_ClearType = nullptr;
    // pnl(14) .. pnl(18).
    std::array<QFrame*, 5> frames_{};
};
