#pragma once
// The SMPC results window: it runs the SMPC estimate of the two parameters
// while it loads and shows the estimates beside the data they rest on, in
// measured values or deviations and in the nominal or the tolerance units;
// the confidence level of the limits can be changed, and the estimated true
// value adopted by the analysis. Modal, opened by the main screen's SMPC
// command. OK keeps the choices; the close box keeps nothing the window
// changed.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "model/AnalysisTypes.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"

class SpreadGrid;
struct MainTable;
struct ParameterRecords;
struct RandomSamples;
struct StateGroups;

// What the window reads and edits: the main table's configuration and bias
// rows, the samples, the two parameters, the notes, what the estimate of the
// two biases left, and the session values it shares with other windows.
struct SmpcWindowParts {
    // It edits the estimated-value choice and the mean option.
    MainTable& mainTable;
    // It edits the display option and the units of the results.
    RandomSamples& samples;
    // A subject tolerance unit factor of 0 is written back as 1.
    ParameterRecords& records;
    const QString& notes;
    // What the combined uncertainty of rows 5 to 12 rests on.
    const DoubleTable2& mainCorrelation;
    const RowDoubles& includedStdUncertainty;
    const double& suBiasStdUncertainty;
    const double& mteBiasStdUncertainty;
    // The total row as the main screen shows it.
    TotalRowCells totalRow;
    // The working parameter's nominal value, which the estimated true value
    // rests on.
    const double& templateNominal;
    // The estimate's results; the window rescales the limits to the
    // confidence level it is given.
    const qint16& instrumentCount;
    double& confidenceLevel;
    DoubleTriple& biasLimits;
    double& estimatedValue;
    const TextTriple& lowerLimitText;
    const TextTriple& upperLimitText;
    const DoubleTriple& inTolerance;
    const DoubleTriple& biasEstimate;
    const DoubleTriple& biasUncertainty;
    // Set while the window runs the estimate, so that it tells its messages.
    bool& showMessages;
    bool& errorFlag;
    bool& analysisChanged;
    // The report's Include Notes switch, -1 on, and whether its section is
    // chosen, which it is while the preview shows.
    qint16& notesSelected;
    bool& sectionSelected;
    // The report the preview window shows.
    QString& reportKind;
    const QString& symbolFontName;
    // Runs the estimate over the analysis; true when it failed (and told why).
    std::function<bool()> estimate;
};

class SPCResultsForm final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        ToolWindows& tools;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              tools(all.tools),
              navigation(all.navigation) {}
    };

    SPCResultsForm(const SmpcWindowParts& parts, const Services& services,
                   QWidget* parent = nullptr);
    // The parts of the groups that the window works on.
    static SmpcWindowParts partsOf(const StateGroups& groups, const TotalRowCells& totalRow);

    // False when the estimate could not be made: the window is never shown.
    bool loaded() const { return loaded_; }

    void mnu_Click(int index);  // 0 OK, 1 Copy Grid, 3 Notes
    void mnu_Print_Click(
        int index);  // 0 Print, 1 Preview, 2 Include Notes, 4 Fonts, 5 Nomenclature
    void mnu_Run_External_Click(int index);
    void mnu_Help_Click();
    void picInfo_Click();
    void ApplyConfidenceLevel();
    void UnitsBox_Click();
    void DisplayOptionButton_Click(int index);
    void ShowResults();
    // The text Copy Grid puts on the clipboard.
    QString copyGridText() const;
    // The results grid by the window's column numbers (0 the description).
    QString resultText(int row, int column) const;
    // The name of the units the results are shown in.
    const QString& unitsText() const { return unitsText_; }
    // The close box and Escape.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildToolbar();
    void load();
    void fillTolerancePanels();
    void setValueHeaders();
    void writeLimitColumn(int row);
    void storeChoices();
    void restoreAtLoad();

    SmpcWindowParts p_;
    Services services_;
    bool loaded_ = false;
    bool accepted_ = false;
    int displayOption_ = 0;
    QString unitsText_;
    QString focusText_;
    double otherProcessUncertainty_ = 0.0;
    double suSampleMean_ = 0.0, mteSampleMean_ = 0.0;
    qint32 suSampleCount_ = 0, mteSampleCount_ = 0;
    bool suppressOptionClick_ = false;
    bool firstResultsPass_ = true;
    bool useTrueValueAtLoad_ = false, measuredValuesAtLoad_ = true;
    QString unitsTextAtLoad_, confidenceTextAtLoad_;
    // What the window may change, as it found it: the close box puts it back.
    struct Kept {
        double confidenceLevel = 0.95;
        DoubleTriple biasLimits;
        qint16 unitsIndex = 0, optionIndex = 0;
        bool useEstimatedValue = false;
        qint16 meanOption = 0;
        int notesSelected = 0;
    } kept_;

    QToolBar* tb = nullptr;
    std::array<QLabel*, 3> pnlHeader{};
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* SUUpperOffsetPanel = nullptr;
    QLabel* SULowerOffsetPanel = nullptr;
    QLabel* pnl_SUPctInTol = nullptr;
    QLabel* MTEUpperOffsetPanel = nullptr;
    QLabel* MTELowerOffsetPanel = nullptr;
    QLabel* pnl_MTEPctInTol = nullptr;
    SpreadGrid* ss_Results = nullptr;
    QLabel* Lbl_TrueValue = nullptr;
    QLabel* TrueValuePanel = nullptr;
    QCheckBox* ChkUseTrueValue = nullptr;
    SpreadGrid* SS = nullptr;
    std::array<QRadioButton*, 2> DisplayOptionButton{};
    QComboBox* UnitsBox = nullptr;
    QLineEdit* ConfidenceLevelBox = nullptr;
    QToolButton* picInfo = nullptr;
    std::array<QAction*, 4> mnu{};
    std::array<QAction*, 6> mnu_Print{};
};

// The main screen's SMPC command: the window modally over parent, when the
// estimate can be made.
enum class SmpcWindowEnd { NotShown, Closed, Accepted };
SmpcWindowEnd ShowSPCResultsForm(const StateGroups& groups, const TotalRowCells& totalRow,
                                 const WorksheetServices& services, QWidget* parent);
