#pragma once
// The environment error source worksheet: one environment parameter of the
// environmental factors table worked up in depth, its +-limits from fixed and
// percentage terms with the units conversion, its standard uncertainty, and
// the uncertainty of an environmental correction (with the corrections to
// apply to the measured samples) or of environmental variations. Modal over
// the table. It edits a copy of the parameter, written back on OK only.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

#include "model/WorksheetResults.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "worksheets/environment/AncillaryOffsetCalcOpening.h"
#include "worksheets/environment/EnvironmentWorkup.h"

struct StateGroups;

// What the worksheet reads and edits: the environment parameters (it edits
// one, the parameter it is opened on, and lends its notes to the notes editor), their
// slot arrays in the session, what it reads of the subject parameter and the
// main table, the measurement area its unit lists borrow, the units
// database, and the session values it shares with other windows.
struct AncillaryOffsetParts {
    EnvironmentFactors& environment;
    environment::SessionSlots sessionSlots;
    const ParameterRecord& subjectParameter;
    const MainTable& mainTable;
    // The subject parameter value of source 1.
    environment::SubjectValueSources subjectValue;
    QString& measurementArea;
    const QString& unitsDatabasePath;
    // The parameter it edits, 1-based.
    int parameter;
    // Set while the worksheet is open.
    bool& worksheetOpen;
    // The sample-size box as degrees of freedom, else as a sample size.
    bool& degreesOfFreedomShown;
    bool& analysisChanged;
    bool& userEdited;
    bool& errorFlag;
    bool& templateUpdateInProgress;
    QString& currentScreen;
    QString& callerScreen;
    // What the units database editor opens on.
    // The Type B calculator's uncertainty changes, cleared once taken.
    double& calculatorDeltaConfidence;
    double& calculatorDeltaLimits;
    // The screen's width over the design's.
    const double& screenScaleX;
};

class AncillaryOffsetCalc final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        ToolWindows& tools;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              tools(all.tools),
              navigation(all.navigation) {}
    };

    // parent: the environment table, which learns the outcome through the
    // receivers given to setResultReceiver.
    AncillaryOffsetCalc(const AncillaryOffsetParts& parts, const Services& services,
                        QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on, for environment
    // parameter parameter (1-based).
    static AncillaryOffsetParts partsOf(const StateGroups& groups, int parameter);
    // OK hands the stored parameter to receiver; Cancel calls cancelled.
    void setResultReceiver(ResultReceiver<EnvironmentParameterResult> receiver,
                           CancelReceiver cancelled = {}) {
        receiver_ = std::move(receiver);
        cancelled_ = std::move(cancelled);
    }
    ~AncillaryOffsetCalc() override;

    // ---- controls ----
    QFrame* pnl_Parameter = nullptr;
    QFrame* pnl_Uncertainty = nullptr;
    QFrame* pnl_Procedure = nullptr;
    QTextBrowser* txt_Procedure = nullptr;
    QLineEdit* txt_ParameterName = nullptr;
    QComboBox* MeasAreaBox = nullptr;
    QComboBox* ModeUnitsBox = nullptr;
    QComboBox* OffsetUnitsBox = nullptr;
    QLineEdit* ModeBox = nullptr;
    QLineEdit* ScaleBox = nullptr;
    QLineEdit* RangeBox = nullptr;
    QLineEdit* FixedBox = nullptr;
    QLineEdit* PctReadingBox = nullptr;
    QLineEdit* PctScaleBox = nullptr;
    QLineEdit* PctRangeBox = nullptr;
    std::array<QFrame*, 7> PnlBox{};
    QLabel* pnl_AncillaryOffset = nullptr;
    QLabel* Lbl_ComputedOffset = nullptr;
    std::array<QLineEdit*, 11> txt_Workup{};
    QLabel* Lbl_DegFreedom = nullptr;
    QPushButton* cmd_DegFreedom = nullptr;
    QLabel* pnl_UncertaintyUnits = nullptr;
    std::array<QLabel*, 13> Lbl{};
    QLabel* pnl_TolHeader = nullptr;
    std::array<QLabel*, 2> pnl_CorrHeader{};
    QLabel* Lbl_Deviation = nullptr;
    QLabel* Lbl_CorrectionLabel = nullptr;
    QLabel* Lbl_Coefficient = nullptr;
    QLabel* Lbl_UnitsAdjustment = nullptr;
    QLabel* Lbl_MeasuredValue = nullptr;
    QFrame* pnl_Reference = nullptr;  // the reference value with its label and units
    QLabel* pnl_Correction = nullptr;
    std::array<QLabel*, 4> pnl_Units{};
    std::array<QRadioButton*, 3> opt_ParamValue{};
    std::array<QFrame*, 2> pnl_IncludeCorrection{};
    std::array<QCheckBox*, 2> chk_ApplyCorrection{};
    std::array<QRadioButton*, 4> opt_IncludeCorrection{};
    QMenuBar* menuBar = nullptr;
    QAction* mnu_OK = nullptr;
    QAction* mnu_Cancel = nullptr;
    std::array<QAction*, 3> mnu_External{};
    std::array<QAction*, 5> mnu_Run{};
    QAction* mnu_Units = nullptr;
    std::array<QAction*, 5> mnu_Options_Action{};
    QAction* mnu_ViewProcedure = nullptr;
    QAction* mnu_Print = nullptr;
    QAction* mnu_Preview = nullptr;
    QAction* mnu_Notes = nullptr;
    QAction* mnu_Help = nullptr;

    // ---- window state ----
    int ParamIndex = 1;
    bool SettingUp = false;
    int VariationMode = 0;
    bool CoverageEnteredLast = false;
    bool DegreesOfFreedomShown = true;
    int SubjectValueSource = 0;
    QString OtherSubjectValueText;
    double ReadingValue = 0.0;
    QString LimitFormat;
    // The limit pnl_AncillaryOffset shows rounded, as computed.
    double limitValue_ = 0.0;
    // The fixed box's text when the opening put the row's limit there, and
    // that limit.
    QString rowLimitFixedText_;
    double rowLimit_ = 0.0;
    QString ReadingUnits;
    int LastAreaIndex = -1;
    int LastModeUnitsIndex = -1;
    int LastOffsetUnitsIndex = -1;
    std::array<double, 3> AppliedCorrection{};
    QString InitialReadingText;

    // The parameter as the worksheet has it now.
    environment::ParameterCopy& parameter() { return p_; }

    // ---- computations over the boxes ----
    void ComputeToleranceLimits();
    void ComputeCorrectionUncertainty();
    void ComputeAppliedCorrections();
    void CoverageFromConfidenceEntry();
    void ConfidenceFromCoverageEntry();
    void ShowToleranceLabels();
    void ShowVariationLabels();
    void RefillUnitLists();
    void RememberMode();
    void txt_Workup_Change(int index);
    void opt_ParamValue_Click(int index);

    // ---- entries ----
    void FixedBox_LostFocus();
    void PctBox_LostFocus(QLineEdit* box);
    void ModeBox_LostFocus();
    void RangeOrScale_Change(QLineEdit* box);
    // previous: the position to go back to when the unit is refused.
    void ModeUnitsBox_Click(int previous = -1);
    void ModeUnitsBox_Change();
    void OffsetUnitsBox_Click(int previous);
    void OffsetUnitsBox_Change();
    void MeasAreaBox_Click();
    void MeasAreaBox_Change();
    void MeasAreaBox_LostFocus();

    // ---- closing ----
    bool DetectWorksheetChanges();
    // The parameter as OK would store it from the boxes.
    environment::ParameterCopy copyToStore();
    void mnu_OK_Click();
    void mnu_Cancel_Click();

    // ---- commands ----
    void mnu_External_Click(int index);
    void mnu_Run_Click(int index);
    void mnu_Units_Click();
    void mnu_Options_Action_Click(int index);
    void mnu_ViewProcedure_Click();
    void mnu_Notes_Click();
    void mnu_Help_Click();
    void mnu_Print_Click() { PrintProcedure(false); }
    void mnu_Preview_Click() { PrintProcedure(true); }

    // ---- procedure guide ----
    std::array<QPushButton*, 4> cmd_Procedure{};
    // -1 general, 0 correction, 1 variation, 2 environment parameter data.
    int ProcedureTopic = 0;
    void ShowProcedureText(int topic);
    void HighlightProcedureButton(int index);
    void cmd_Procedure_Click(int index);
    void txt_Procedure_LinkClick(const QString& link);
    void PrintProcedure(bool preview);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    QWidget* buildParameterPanel();
    QWidget* buildUncertaintyPanel();
    void buildMenus();
    void connectEntries();
    void Form_Load();
    // The limits and, outside the set-up, everything that follows from them.
    void recomputeAll();
    environment::LimitEntries limitEntries() const;
    // A limit typed into the table, without terms, becomes the fixed part.
    void takeRowLimitAsFixedPart();
    // The engineering coefficient shown at set-up, and its format.
    QString loadedEngineeringCoefficient(QString& format);
    void applyModeLabels(bool variation);
    void showReadingUnitLabels();
    void optionsClicked();
    void setWorkup(int index, const QString& text);
    void runWorkupChange(int index, const QString& text);
    void workupEdited(int index);
    // What a box held before the entry now in it; refusals put it back.
    void remember(QLineEdit* box);
    // The entry being typed, when it is not a number: told, and the earlier
    // text back. True when it was refused.
    bool refuseNotNumber(QLineEdit* box);
    void specBoxLostFocus(QLineEdit* box);
    bool commitFocusedEntry();
    bool validateForOK();
    void closeWindow();
    bool isSpecBox(const QObject* o) const;
    // The reading units: the list's, or the parameter's own while there is no list.
    QString readingUnitsText() const;
    int workupIndex(const QObject* o) const;
    double boxNumber(int index) const;

    void runDegFreedomCalculator();
    void databaseLookUp();
    void buildProcedureButtons(QWidget* panel, class QVBoxLayout* layout);
    QStringList procedureLinks_;
    int fullWidth_ = 0;

    AncillaryOffsetParts parts_;
    Services services_;
    ResultReceiver<EnvironmentParameterResult> receiver_;
    CancelReceiver cancelled_;
    environment::ParameterCopy p_;
    environment::ParameterCopy loaded_;
    bool analysisChangedAtLoad_ = false;
    bool degFreedomOptionAtLoad_ = true;
    int modeAtLoad_ = 0;
    std::array<double, 3> appliedAtLoad_{};
    std::map<const QLineEdit*, QString> textsAtLoad_;
    std::map<const QLineEdit*, QString> earlier_;
    bool closing_ = false;
    bool refusing_ = false;
    // While set, the limits leave the deviation box as it is being typed.
    bool deviationTyped_ = false;
    // The row's interaction coefficient is kept as it is until E, V or S is
    // entered: with a subject value of 0 the work-up cannot give it.
    bool coefficientKept_ = false;
    // The entry box being edited; a command commits it first.
    QLineEdit* focusBox_ = nullptr;
    // The area the units lists hold, and the reading and offset units last
    // chosen in each area.
    QString listedArea_;
    std::map<QString, std::pair<QString, QString>> unitsOfArea_;
    // The list positions the opening showed: the parameter keeps its own
    // units until another area or unit is chosen.
    int areaAtLoad_ = -1, modeUnitsAtLoad_ = -1, offsetUnitsAtLoad_ = -1;
    // What each mode (correction, variation) showed when another was chosen.
    struct ModeShown {
        int topic = 0;
        int button = 0;
        QString header;
        QString box4;
        QStringList sources;
        bool kept = false;
    };
    // The texts the deviation or limits box follows: the reading, the
    // deviation and the limits.
    QStringList workupSourcesShown() const;
    std::array<ModeShown, 2> shownInMode_{};
    int highlightedButton_ = 0;
};
