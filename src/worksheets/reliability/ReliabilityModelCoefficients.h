#pragma once
// The reliability model worksheet: the analyst chooses the reliability model
// of the subject or measuring parameter and defines it by in-tolerance
// probabilities or by coefficients, sees R(t) and commits the model to the
// parameter store. Opened modally after the opener has set CurrentScreen
// and the two parameter flags; OK hands the opener's
// receiver the committed model once, Cancel hands nothing.
#include <QDialog>
#include <QList>
#include <QPointF>
#include <array>
#include <memory>
#include <optional>

#include "model/ParameterSide.h"
#include "model/Records.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "worksheets/reliability/ReliabilityModelOpening.h"

struct MissingEntry;
struct ParameterRecords;
struct StateGroups;

class Chart;

// What the worksheet reads and edits: the two parameters' records (OK writes
// the model into one), the working record the model is edited on, the
// database's transfer record and item, which parameter it is open for, and the
// session values it shares with other windows.
struct ReliabilityWorksheetParts {
    ParameterRecords& records;
    ParameterRecord& templateParameter;
    // The database browse fills it; OK loads the committed parameter into it.
    ParameterRecord& transferParameter;
    // Named by the report; the database browse works on it too.
    ItemRecord& transferItem;
    bool& forSubject;
    bool& forMeasuring;
    // The reliability shown beside the plot, in percent.
    double& reliabilityPercent;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
    QString& currentScreen;
    QString& callerScreen;
    // The report the preview window shows.
    QString& reportKind;
    // Bold fonts, as the options set them at the opening.
    bool boldFonts = false;
};

class ReliabilityModelCoefficients final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              fitting(all.fitting),
              navigation(all.navigation) {}
    };

    ReliabilityModelCoefficients(const ReliabilityWorksheetParts& parts, const Services& services,
                                 QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static ReliabilityWorksheetParts partsOf(const StateGroups& groups);
    void setResultReceiver(ResultReceiver<ReliabilityModelResult> receiver) {
        receiver_ = std::move(receiver);
    }
    void setCancelReceiver(CancelReceiver cancelled) { cancelled_ = std::move(cancelled); }

    // The commands, as the menus and the toolbar run them.
    void cmd_OK();
    void cmd_Cancel();
    void Compute_Click();
    void cmdComputePct_Click();
    void cbo_RModels_Click();
    void optParameter_Click(int index);
    void mnu_Clear_Click();
    void mnu_Browse_Click();
    void mnu_CopyPlot_Click();
    void mnu_Help_Click();
    void mnu_ReportOption_Click(int index);
    void mnu_RunExternal_Click(int index);
    void tb_ButtonClick(const QString& key);
    // Puts back the state of the last computation after a failure.
    void RestoreRelModel();

    // The plot as drawn last.
    const QList<QPointF>& plotPoints() const { return points_; }
    double plotSpan() const { return span_; }
    double plotTime() const { return plotTime_; }
    bool changed() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // A parameter as the window loaded it: a commit tells whether its model changed.
    struct SavedParameter {
        bool loaded = false;
        ParameterRecord kept;
    };
    struct Snapshot {
        QStringList texts;
        bool subject = false, measuring = false;
        bool operator==(const Snapshot&) const = default;
    };
    enum class PlotBox { None, Interval, Reliability, PlotLimit };

    void buildWindow();
    void buildMenus(QMenuBar* bar);
    void BuildReliabilityToolbar();
    void Form_Load();
    void LoadReliabilityModel();
    void ApplyReliabilityModel();
    void ShowReliabilityModelInputs();
    void FillIntervalUnitsList();
    void ClearReliabilityData();
    Snapshot currentInputs() const;
    void TakeReliabilitySnapshot();
    void DetectReliabilityChanges();
    bool AllReliabilityInputsPresent() const;
    void txt_GotFocus_GotFocus();
    void saveValuesAtLoad(ParameterSide side);
    // Takes the model of the chosen parameter into the worksheet and keeps
    // what Cancel restores.
    void takeParameterModel(bool measuring);
    void setCaptionForParameter();
    void selectListPosition(int position);

    // Entry fields.
    void boxChanged(QLineEdit* box);
    void boxLeft(QLineEdit* box);
    // Tells a text that is no usable number and puts kept back (the stored
    // value with it); true when it did.
    bool refusedEntry(QLineEdit* box, const QString& kept, bool negativeAllowed);
    void restoreText(QLineEdit* box, const QString& kept);
    void IntervalUnitsBox_Click();
    void IntervalUnitsBox_LostFocus();
    void plotBoxLeft(int index);

    // Computations.
    bool ValidateProbabilityInputs();
    bool ValidateCoefficientInputs();
    void ComputeCoefficientsFromProbabilities();
    void ComputeProbabilitiesFromCoefficients();
    void finishComputation();
    void ComputePlotTimeSpan();
    // The % boxes from the parameter's EOP, BOP and AOP.
    void showProbabilities();
    // The plot starts at the calibration interval and the EOP reliability.
    void startPlotAtInterval();
    // The plot's time, reliability and time span into their boxes.
    void showPlotData();
    void RefreshPlotData();
    void DrawReliabilityPlot();
    double R(double t) const;

    // Commit and the end.
    bool refuseIncompleteModel();
    void CommitReliabilityModel();
    void RestoreReliabilityOnCancel();
    void commonEnd(int result);
    void warn(const QString& text, const QString& title);
    void focusControl(const QString& name);
    // True when nothing is missing; else the message, and the focus on the missing entry.
    bool acceptInputs(const std::optional<MissingEntry>& missing);

    // The model as committed to the parameter's record.
    static ReliabilityModelResult committedModel(bool subject, const ParameterRecord& p);

    ReliabilityWorksheetParts p_;
    Services services_;
    ResultReceiver<ReliabilityModelResult> receiver_;
    CancelReceiver cancelled_;
    ReliabilityModelResult committed_;  // what OK hands the receiver
    QToolBar* tb = nullptr;
    std::array<QRadioButton*, 2> optParameter{};
    QComboBox* cbo_RModels = nullptr;
    QLineEdit* CalibrationIntervalBox = nullptr;
    QComboBox* IntervalUnitsBox = nullptr;
    QLabel* ReliabilityModelCaption = nullptr;
    QLabel *BOPLabel = nullptr, *AOPLabel = nullptr, *EOPLabel = nullptr;
    QLineEdit *BOPBox = nullptr, *AOPBox = nullptr, *EOPBox = nullptr;
    QPushButton* Compute = nullptr;
    std::array<QLabel*, 3> thetaLabel{};
    std::array<QLineEdit*, 3> thetaBox{};
    QPushButton* cmdComputePct = nullptr;
    Chart* grf_RPlot = nullptr;
    std::array<QLineEdit*, 3> txt_RPlotData{};
    QLineEdit* txt_GotFocus = nullptr;

    int selectedModel_ = 0;
    bool loading_ = false;
    bool changed_ = false;
    bool ending_ = false;
    bool firstActivationDone_ = false;
    Snapshot snapshot_;
    std::array<SavedParameter, 2> saved_{};  // 0 subject, 1 measuring
    // What the worksheet found when it opened: Cancel gives it all back, a
    // parameter committed by a switch as well.
    struct Opening {
        ParameterRecord subject, measuring, working, transfer;
        bool forSubject = false, forMeasuring = false;
        double reliabilityPercent = 0.0;
        bool analysisChanged = false;
    };
    Opening opening_;
    QString currentUnits_;
    double a_ = 0.0, b_ = 0.0, c_ = 0.0;
    double plotTime_ = 0.0, lastPlotTime_ = 0.0, span_ = 0.0;
    QString caption_;
    QList<QPointF> points_;
    PlotBox editedLast_ = PlotBox::None;
    bool skipRefresh_ = false;
    bool switchGuard_ = false;
    std::array<QString, 3> computeTexts_{};  // probability boxes after the last Compute
    int rememberedListPosition_ = -1;
    QString focusText_;
    // What the boxes store as they change, as it was when a box was entered:
    // a refused entry puts it back.
    struct StoredEntries {
        double BOP = 0.0, AOP = 0.0, EOP = 0.0, CalInterval = 0.0;
        double ReliabilityA = 0.0, ReliabilityB = 0.0, ReliabilityC = 0.0;
        QString BOPFormat, AOPFormat, EOPFormat, PctInToleranceFormat, CalIntervalFormat;
    };
    StoredEntries focusEntries_;
    std::array<QString, 3> plotFocusTexts_{};
};
