#pragma once
// The resolution worksheet of rows 5 (subject parameter, role "SU") and 6
// (measuring parameter, "MTE"): the limits of an analog or digital readout
// from its smallest increment or as entered, the confidence or coverage
// factor, and the row's standard uncertainty, kept up to date after every
// entry. OK writes the parameter's resolution fields and hands the row's
// limits and confidence to the opener's receiver; the row itself is the
// receiver's to write. Cancel hands back nothing. A procedure pane at the
// right explains the method. Modal.
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "model/Types.h"
#include "model/WorksheetResults.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/SubWorksheetDialog.h"
#include "ui/WorksheetServices.h"
#include "worksheets/resolution/ResolutionProcedure.h"

class QHBoxLayout;

struct MainTable;
struct ParameterRecord;
struct ParameterRecords;
struct StateGroups;

// What the worksheet reads and edits: the resolution fields of its role's
// parameter (the subject's units are read too), the main table's rows it
// starts from, the working record the limits are computed on, the role and
// row it opens for, and the session values it shares with other windows.
struct ResolutionWorksheetParts {
    ParameterRecords& records;
    const MainTable& mainTable;
    ParameterRecord& templateParameter;
    // "SU" for the subject parameter, else the measuring parameter.
    QString parameterRole;
    qint16 currentErrorSource = 0;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
    IntList& processStepDone;
};

// What the worksheet shows from its opener's screen: the computed mean (0 when
// there is none) and the text of the row's confidence cell, whose format the
// confidence box takes (none without a main table).
struct ResolutionOpening {
    double computedMean = 0.0;
    std::optional<QString> confidenceCell;
};

class ResolutionErrorWorksheet final : public SubWorksheetDialog {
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

    ResolutionErrorWorksheet(const ResolutionWorksheetParts& parts, const Services& services,
                             const ResolutionOpening& opening = {}, QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static ResolutionWorksheetParts partsOf(const StateGroups& groups);
    // OK hands its result to receiver; Cancel calls cancelled, if any.
    void setResultReceiver(ResultReceiver<ResolutionResult> receiver,
                           CancelReceiver cancelled = {}) {
        receiver_ = std::move(receiver);
        cancelled_ = std::move(cancelled);
    }

    void mnu_Click(int index);  // 0 OK, 1 Cancel
    void opt_DisplayType_Click(int index);
    void opt_DistributionType_Click(int index);
    void chk_ComputeLimits_Click();
    void cbo_Units_Changed(int index);
    void cmd_ProcedureType_Click(int index);
    void mnu_ShowProcedure_Click();
    void mnu_Print_Click();
    void mnu_Preview_Click();
    void mnu_Notes_Click();
    void mnu_Help_Click();
    bool CheckForChanges() const;
    // The row's values as worked on so far: what OK hands back.
    ResolutionResult result() const { return {row_, r_ * L_, confidence_, u_}; }
    bool stayedOpen() const { return stayOpen_; }
    resolution::Topic topic() const { return topic_; }

    std::array<QRadioButton*, 2> opt_DisplayType{}, opt_DistributionType{};
    QLineEdit *txt_Resolution = nullptr, *txt_ResLimits = nullptr, *txt_Reading = nullptr;
    QLineEdit *ConfidenceLevelBox = nullptr, *txt_CoverageFactor = nullptr, *txtFocus = nullptr;
    QComboBox* cbo_Units = nullptr;
    QCheckBox* chk_ComputeLimits = nullptr;
    QLabel *pnl_ReadingUnits = nullptr, *pnl_ResolutionLimits = nullptr, *Panel3D5 = nullptr;
    QLabel* pnl_ResUncertainty = nullptr;
    std::array<QLabel*, 3> OffsetUnits{};
    QGroupBox* pnl_ResolutionError = nullptr;
    QWidget* pnl_Procedure = nullptr;
    QTextBrowser* txt_Procedure = nullptr;
    std::array<QPushButton*, 3> cmd_ProcedureType{};
    QAction *mnu_ShowProcedure = nullptr, *mnu_Print = nullptr, *mnu_Preview = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void cancelCommand() override { cmdCancel(); }
    bool closingItself() const override { return closing_; }
    bool keptOpen() const override { return stayOpen_; }

private:
    void buildWindow();
    // Two radio buttons side by side in a group of their own, named
    // name(0) and name(1); a click runs clicked(index).
    QHBoxLayout* optionPair(const char* const (&captions)[2], const char* name,
                            std::array<QRadioButton*, 2>& keep,
                            void (ResolutionErrorWorksheet::*clicked)(int));
    void Form_Load();
    void setUpProcedure();
    void ShowResolutionProcedure();
    void PrintResolutionProcedure(bool preview);
    void showPane(bool shown);
    void ComputeResolutionLimits();
    void ShowResolutionUncertainty(double T, int e);
    void showTypicalReading(int e);
    void UpdateCoverageFactor();
    void UpdateConfidenceLevel();
    void applyDigital();
    void setText(QLineEdit* box, const QString& text);
    void boxChanged(QLineEdit* box);
    void boxLeft(QLineEdit* box);
    bool refuseNotNumber(QLineEdit* box);
    void restoreRemembered(QLineEdit* box);
    void cmdOK();
    void cmdCancel();
    void closeWindow(int result);
    ParameterRecord& par() const;

    ResolutionWorksheetParts p_;
    Services services_;
    ResolutionOpening shown_;
    bool measuring_ = false;
    int row_ = 4;          // index of the error source
    int displayType_ = 0;  // 0 analog, 1 digital; -1 while none applies
    int model_ = 0;        // 0 round-off, 1 truncation
    double increment_ = 0.0;
    QString incrementFormat_;
    double L_ = 0.0;
    int D_ = 0;
    double r_ = 1.0;
    int lastUnits_ = 1;
    bool incrementEntered_ = false;
    bool limitsEntered_ = false;
    QString confidenceFormat_;
    QString remembered_;
    // The row's confidence, standard uncertainty and limits as worked on.
    double confidence_ = 0.0, u_ = 0.0, limits_ = 0.0;
    ResultReceiver<ResolutionResult> receiver_;
    CancelReceiver cancelled_;
    bool initializing_ = false, loading_ = false, rewriting_ = false, closing_ = false;
    bool stayOpen_ = false;
    int fullWidth_ = 0;
    resolution::Topic topic_ = resolution::Topic::General;
    std::array<QString, 3> topicCaptions_;
    struct Opening {
        double confidence = 0.0, limits = 0.0, u = 0.0;
        int displayType = 0, model = 0;
        bool analysisChanged = false;
        QString distribution;
        QString incrementText, limitsText;
        int units = 0;
    } opening_;
    // What the opening showed, once its display was set up: the user's
    // changes are those from here.
    struct Shown {
        double confidence = 0.0, L = 0.0, u = 0.0, increment = 0.0;
        int displayType = 0, model = 0, units = 0;
        bool fromIncrement = false;
    } shownAtOpening_;
    Shown shownNow() const;
    // Whether OK would give the row other values than it holds.
    bool differsFromRow() const;
    // The analog readout while Digital is chosen, given back when Analog is
    // chosen again.
    struct AnalogReadout {
        double confidence = 0.0;
        bool fromIncrement = true;
        QString limitsText;
        bool limitsEntered = false;
    } analog_;
};

// Shows the worksheet modally for WorksheetParameterRole and CurrentErrorSource;
// OK delivers the row's result to receiver once.
void ShowResolutionErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                  QWidget* parent, const ResolutionOpening& opening,
                                  ResultReceiver<ResolutionResult> receiver,
                                  CancelReceiver cancelled = {});
