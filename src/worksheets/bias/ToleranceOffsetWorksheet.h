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
#include <memory>
#include <optional>

#include "model/Records.h"
#include "platform/ui/WidgetDeclarations.h"
#include "tools/NominalShown.h"
#include "ui/ProcedureText.h"
#include "ui/WorksheetServices.h"
#include "worksheets/bias/BiasSidednessMemory.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetBiasPanel.h"
#include "worksheets/bias/ToleranceOffsetDisplayUnitsPanel.h"
#include "worksheets/bias/ToleranceOffsetDistributionMenu.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"
#include "worksheets/bias/ToleranceOffsetLimitsPanel.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"
#include "worksheets/bias/ToleranceOffsetPlotPanel.h"
#include "worksheets/bias/ToleranceOffsetStandardDataPanel.h"
#include "worksheets/bias/ToleranceOffsetSummaryPanel.h"
#include "worksheets/bias/ToleranceOffsetWorksheetParts.h"

class BiasPlotPicture;
class ReportDocument;
struct StateGroups;

// The font size of every control: 10 above a screen scale of 1.4, 8 above 1, else 7.
int BiasWorksheetControlFontSize(double screenScaleY);

class ToleranceOffsetWorksheet final : public QMainWindow, public NominalShown {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        ToolWindows& tools;
        BiasComputations& bias;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              tools(all.tools),
              bias(all.bias),
              navigation(all.navigation) {}
    };

    // Loads side's parameter; the parts' CurrentScreen names the caller. The
    // host runs the windows it opens and the computations that read more than
    // the parts.
    ToleranceOffsetWorksheet(const ToleranceOffsetWorksheetParts& parts, const Services& services,
                             ParameterSide side, QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static ToleranceOffsetWorksheetParts partsOf(const StateGroups& groups);
    ~ToleranceOffsetWorksheet() override;

    // The parameter's nominal value and units as the summary grid shows them.
    std::optional<QString> shownNominal() const override;

    // The central recompute after an entry (ErrorFlag on failure).
    void RecomputeBiasUncertainty();
    void mnu_OK_Click();
    void mnu_Cancel_Click();
    // The opener's receivers: OK's result, and Cancel.
    void setResultReceiver(ResultReceiver<BiasResult> receiver, CancelReceiver onCancel = {}) {
        receiver_ = std::move(receiver);
        onCancel_ = std::move(onCancel);
    }
    // The instrument database's report (an item selected or the browser
    // left), or the main window closed.
    void cmd_Form_Click();

    // Menus and command buttons.
    void mnu_Click(int index);  // 1 Get Item, 2 Reliability Model, 3 Bias Reference
    void mnu_Edit_Dropdown_Click();
    void mnu_Edit_Click(int index);  // 1 Cut, 2 Copy, 3 Paste, 4 Delete, 6 Update Units
    void mnu_Undo_Click(int index);
    void mnu_Run_Click(int index);  // 0, 1, 2 and 6
    void mnu_Notes_Click();
    void mnu_Help_Click();
    void btn_Info_Click(int index);
    static int infoTopic(int index);
    void cmd_SpecCombo_Click();
    // The reference standard data's Estimate button.
    void CmdSampleSize_Click();
    void EnableBiasReferenceMenu();
    // The instrument database of Get Item (tests give their own; empty: the browser).
    static void setItemBrowser(std::function<void(QWidget*)> browser);

    // The compact plot and its zoom bar.
    void DrawBiasPlot();
    void PlotInToleranceLimits();
    BiasPlotPicture* plotPicture() const { return plot_->picture(); }

    // The procedure panel.
    void ShowProcedureText();
    void cmd_ProcedureType_Click(int index);
    void ht_Procedure_LinkClicked(const QString& text);
    void PrintProcedure(bool preview);
    void mnu_Print_Procedure_Click();
    void mnu_Preview_Click();
    ReportDocument procedureDocument() const;
    const QString& procedureMarkup() const { return procedureMarkup_; }
    bool generalProcedureShown() const { return generalProcedureShown_; }

    // The layout that needs the shown window, once, at the first focus.
    void finishOpening();
    bool layoutDone() const { return layoutDone_; }
    int controlFontSize() const { return controlFontSize_; }

    // The specification option, the analysis category, the sidedness, the
    // sample-size or degrees-of-freedom switch and the Distribution menu.
    void opt_SpecOption_Click(int index);
    void opt_TwoSided_Click();
    void opt_SingleSidedUpper_Click();
    void opt_SingleSidedLower_Click();
    // 0 two-sided, 1 single-sided upper, 2 single-sided lower.
    void sidednessClicked(int index);
    void mnu_Distribution_Click(int index);
    // Set while the worksheet is refilled after an item was taken: the
    // option handlers then change nothing but the option shown.
    void setRefreshingItem(bool on) { editing_.refreshingItem = on; }

    const BiasWorksheetState& state() const { return state_; }
    bool keepOpen() const { return keepOpen_; }

    // Runs at the start of each recompute; a failure it throws is reported
    // as a failure of the computation would be.
    static void setRecomputeProbe(std::function<void()> probe);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout and opening.
    void buildWindow();
    void buildMenus();
    void applyControlFonts();
    void firstFocusLayout();
    QToolButton* addInfoButton(QWidget* parent, int index);
    void setProcedureButtonLook(int index, bool selected);
    ProcedureChoice procedureChoice() const;
    // Commands.
    void commitOpenEntry();
    void getItem();
    void refreshFromItem();
    void reliabilityModel();
    void biasReference();
    void updateUnits();
    // Plot.
    void formLoad(ParameterSide side);
    void showSpecification();
    void arrangeEntryPanels(int mode);
    // The frames pnl(3) .. pnl(18) of the panels' entry boxes.
    void setFrameWhite(int frame, bool white);
    void focusFirstControl();
    QLineEdit* focusedEntry() const;

    // Entries.
    void entryLostFocus(QLineEdit* box);
    void pctInToleranceLostFocus();
    void typedPctInToleranceLostFocus();
    void takeTailEntry(QLineEdit* box, const std::function<void()>& commit);
    bool takingTail_ = false;

    // Sidedness: 0 two-sided, 1 single-sided upper, 2 single-sided lower.
    SidednessEntries shownSidedness() const;
    void restoreSidedness(int index);
    void clearSidedness(int index);

    void enableSpecOptions(bool on);

    // Parameter bias.
    void parameterBiasLostFocus();
    void showParameterBias(double value);

    // The last choice of an option and what it changed: a choice made back
    // right after it, with nothing done in between, gives all of it back.
    struct ChoiceMade;
    // Runs the handler of option `to` of `group`, `from` being the one in force.
    void choose(int group, int from, int to, const std::function<void()>& handler);
    int specOptionInForce() const;
    int sidednessInForce() const;

    // OK's refusal of a negative fixed or reading part; true when it stops OK.
    bool okRefused();
    bool okSteps();
    // Cancel's end: the analysis as the opening found it, the opener told.
    void discardAndClose();
    void reportBack(bool accepted);
    void finishClose(bool restoreTab);

    void runRecompute();
    void endRecompute(bool withBiasData, bool restoreLimits);
    // The bias of the worksheet's parameter; true when it failed. A worksheet
    // on no parameter store has none to compute.
    bool computeBias();

    const ToleranceOffsetWorksheetParts p_;
    Services services_;
    BiasWorksheetState state_;
    BiasSheetEditing editing_;
    BiasOpeningSnapshot snapshot_;
    std::shared_ptr<const BiasAnalysisAtOpening> analysisAtOpening_;
    std::shared_ptr<const BiasEntriesState> entriesAfterOpening_;
    ResultReceiver<BiasResult> receiver_;
    CancelReceiver onCancel_;
    BiasResult result_;  // what OK hands the opener
    bool opening_ = true;
    bool changesMade_ = false;
    bool keepOpen_ = false;
    bool closed_ = false;
    int upperLimitLabelHeight_ = 0;
    SidednessMemory sidednessMemory_;
    std::shared_ptr<const ChoiceMade> lastChoice_;
    // Sidedness remembered while bias data is computed two-sided.
    std::array<bool, 3> sidedness_{};
    double savedUpperLimit_ = 0, savedLowerLimit_ = 0;
    QString initialParameterName_;
    bool initialDisplayUnits_ = false, initialSymmetry_ = false;

    bool layoutDone_ = false;
    int controlFontSize_ = 8;
    bool generalProcedureShown_ = true;
    QString procedureMarkup_;
    QStringList procedureLinks_;
    bool gettingItem_ = false;
    bool savedBiasDataMode_ = false;
    qint32 loadedItemIndex_ = -1;
    qint32 loadedParameterIndex_ = -1;
    ItemRecord itemBefore_;
    ParameterRecord parameterBefore_;
    QString areaBefore_;

    std::array<QAction*, 4> mnu{};
    QAction* mnu_BiasReference = nullptr;
    QAction* mnu_Undo = nullptr;
    std::array<QAction*, 7> mnu_Edit{};
    std::array<QToolButton*, 11> btn_Info{};
    std::array<QPushButton*, 4> cmd_ProcedureType{};
    QFrame* pnl_Procedure = nullptr;
    QTextBrowser* ht_Procedure = nullptr;
    QGroupBox* Panel3D7 = nullptr;
    QGroupBox* pnl_BiasUncer = nullptr;
    QLabel* Lbl_TextHeight = nullptr;
    QAction* mnu_OK = nullptr;
    QAction* mnu_Cancel = nullptr;
    QAction* mnu_Notes = nullptr;
    QMenu* mnu_DistributionList = nullptr;
    QLineEdit* txt_GotFocus = nullptr;
    QLineEdit* txt_LostFocus = nullptr;
    std::array<QRadioButton*, 3> opt_SpecOption{};
    // pnl(19), the frame of the % in-tolerance.
    QFrame* pctInTolFrame_ = nullptr;
    QLabel* Lbl_PctInTol = nullptr;
    QLineEdit* txt_PctInTol = nullptr;
    QLabel* pnlBiasUncertainty = nullptr;
    bool recomputeFromEntry_ = true;
    ToleranceOffsetSummaryPanel* summary_ = nullptr;
    ToleranceOffsetPlotPanel* plot_ = nullptr;
    ToleranceOffsetLimitsPanel* limits_ = nullptr;
    ToleranceOffsetBiasPanel* bias_ = nullptr;
    ToleranceOffsetStandardDataPanel* standard_ = nullptr;
    ToleranceOffsetDistributionMenu* distribution_ = nullptr;
    ToleranceOffsetDisplayUnitsPanel* display_ = nullptr;
};
