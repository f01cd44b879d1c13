#pragma once
// The bias worksheet of the subject or the measuring parameter: a modeless
// window in front of the main window, loaded anew for each use, that edits
// the parameter's working copy and follows every entry with the bias
// uncertainty. OK writes the parameter back and reports to the window that
// opened it; Cancel puts back what the worksheet found.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

#include "worksheets/bias/BiasWorksheetLogic.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class ToleranceOffsetWorksheet final : public QMainWindow {
    Q_OBJECT
public:
    // Loads the parameter named by CurrentParameterKind; CurrentScreen names
    // the caller.
    explicit ToleranceOffsetWorksheet(QWidget* parent = nullptr);
    ~ToleranceOffsetWorksheet() override;

    // The central recompute after an entry (ErrorFlag on failure).
    void RecomputeBiasUncertainty();
    void mnu_OK_Click();
    void mnu_Cancel_Click();
    // The hidden button that the main window presses when it is closed.
    void cmd_Form_Click();

    const BiasWorksheetState& state() const { return state_; }
    bool keepOpen() const { return keepOpen_; }

    // Runs at the start of each recompute; a failure it throws is reported
    // as a failure of the computation would be.
    static void setRecomputeProbe(std::function<void()> probe);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout and opening.
    void buildWindow();
    QLineEdit* addEntry(QWidget* parent, const QString& name);
    void formLoad();
    void fillParameterGrid();
    void fillItemGrid();
    void loadUnits();
    void showSpecification();
    void arrangeSpecCombination();
    LimitEntryBoxes limitBoxes(LimitSide side) const;
    void computeLimit(LimitSide side);
    void computeLimitsOfSidedness();

    // Entries.
    void entryGotFocus(QLineEdit* box);
    bool entryKey(QLineEdit* box, int key);
    void entryLostFocus(QLineEdit* box);
    void commitPhysicalLimit(QLineEdit* box);
    void percentUnitsClicked(int part, int index);
    void specComboClicked(int index);
    void symmetryClicked();
    void tolDisplayClicked(int index);
    void pctInToleranceLostFocus();
    void setLimitBoxText(int box, const QString& text);
    bool toleranceDisplay() const;

    // Closing.
    bool okSteps();
    void reportBack(bool accepted);
    void finishClose(bool restoreTab);
    void takeParameterGrid(int first, int last);
    void takeItemGrid();

    void runRecompute();
    void endRecompute(bool withBiasData, bool restoreLimits);

    BiasWorksheetState state_;
    BiasOpeningSnapshot snapshot_;
    bool fillingControls_ = true;
    bool opening_ = true;
    bool committing_ = false;
    bool settingSymmetry_ = false;
    bool busy_ = false;
    bool changesMade_ = false;
    bool keepOpen_ = false;
    bool closed_ = false;
    bool physicalLimitRetry_ = false;
    QString entryTextAtFocus_;
    int plotDecimals_ = 0;
    // Sidedness remembered while bias data is computed two-sided.
    std::array<bool, 3> sidedness_{};
    double savedUpperLimit_ = 0, savedLowerLimit_ = 0;
    QString initialParameterName_;
    bool initialDisplayUnits_ = false, initialSymmetry_ = false;

    QAction* mnu_OK = nullptr;
    QAction* mnu_Cancel = nullptr;
    QAction* mnu_Notes = nullptr;
    QPushButton* cmd_Form = nullptr;
    QLineEdit* txt_GotFocus = nullptr;
    QLineEdit* txt_LostFocus = nullptr;
    QTableWidget* ss_para = nullptr;
    QTableWidget* ss_Item = nullptr;
    QComboBox* cbo_MeasArea = nullptr;
    QComboBox* cbo_NominalUnits = nullptr;
    QComboBox* cbo_ToleranceUnits = nullptr;
    std::array<QRadioButton*, 3> opt_SpecOption{};
    std::array<QRadioButton*, 3> opt_SpecCombo{};
    QPushButton* cmd_SpecCombo = nullptr;
    QLabel* FixedOffsetlabel = nullptr;
    QCheckBox* chk_Symmetry = nullptr;
    QCheckBox* chk_IncludeBias = nullptr;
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
    std::array<QLineEdit*, 2> txt_Offset{};
    std::array<QRadioButton*, 2> opt_TolDisplay{};
    std::array<QRadioButton*, 2> opt_DisplayUnits{};
    QLineEdit* txt_PctInTol = nullptr;
    std::array<QLineEdit*, 2> txt_PctInTail{};
    QLineEdit* ParameterBiasBox = nullptr;
    QLabel* pnlBiasUncertainty = nullptr;
    QLineEdit* txt_Data3 = nullptr;
    QWidget* pic_Plot = nullptr;
};

// Opens the bias worksheet for CurrentParameterKind in front of the main window.
ToleranceOffsetWorksheet* ShowToleranceOffsetWorksheet();

// The user-defined worksheet hears back here until it stands in front itself:
// its hidden caption button, then its nominal and error unit captions.
struct UserWorksheetReceiver {
    std::function<void()> pressFormCaption;
    std::function<void(const QString& nominalUnits, const QString& errorUnits)> setUnitCaptions;
};
void setUserWorksheetReceiver(UserWorksheetReceiver receiver);
