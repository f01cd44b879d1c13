#pragma once
// The correlation worksheet ("Correlation Analysis"): the correlation
// coefficients between the error sources of one context, each pair typed or
// taken from paired samples. Modal. The opener sets CorrelationContext and
// the preselected pair; a set ErrorFlag after it closes means the changes
// were not kept and the opener has nothing to recompute.
#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "worksheets/correlation/CorrelationContexts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class SpreadGrid;

class CorrelationWorksheet final : public QDialog {
    Q_OBJECT
public:
    explicit CorrelationWorksheet(QWidget* parent = nullptr);
    ~CorrelationWorksheet() override;

    // 0 OK, 1 Cancel; the toolbar's "OK" and "cancel" run the same.
    void mnu_Exit_Click(int index);
    void tb_ButtonClick(const QString& key);
    // Esc: the Cancel command.
    void reject() override;
    // Writes the number in the coefficient box into the context's table at
    // the pair on show, as it stands, and lists the pairs again.
    void mnu_Refresh_Click();

    // Shows another pair, by list positions from 1, as a drop of the two
    // names on Error 1 and Error 2 does.
    void choosePair(int firstPosition, int secondPosition);
    void SetPairIndexes();
    void ShowPairCoefficient();
    void FillPairList();
    void StorePairData();
    void DetectChanges();
    void RestoreTables();

    bool correlationsChanged() const { return CorrelationsChanged; }
    const CorrelationSources& sources() const { return *sources_; }

    QToolBar* tb = nullptr;
    QTabWidget* tab_Lists = nullptr;
    QLabel *pnl_VariablesHdr = nullptr, *Panel3D2 = nullptr;
    QWidget* pnl_VariablesList = nullptr;
    QListWidget* VariableList = nullptr;
    SpreadGrid* ss_Pairs = nullptr;
    QWidget* pnl_CorrelatedPairs = nullptr;
    QTextBrowser* CoefficientList = nullptr;
    QLabel *Variable1Box = nullptr, *Variable2Box = nullptr;
    QLabel *Index1Box = nullptr, *Index2Box = nullptr;
    std::array<QLabel*, 2> pnlHeader{};
    std::array<QLabel*, 2> pnl_Select{};
    SpreadGrid* SS = nullptr;
    QWidget* pnl_Controls = nullptr;
    QPushButton* btnInfo = nullptr;
    QCheckBox* chk = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    std::array<QLineEdit*, 3> MeanValueBox{};     // 1 and 2
    std::array<QLineEdit*, 3> StdDeviationBox{};  // 1 and 2
    QLineEdit* SampleSizeBox = nullptr;
    QLineEdit* CoefficientBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void BuildToolbar();
    void buildMenus();
    void Form_Load();
    void Form_Activate();
    void LoadPairSamples();
    // The pair on show as the window holds it, for the store.
    PairEntry shownEntry();
    bool coefficientAccepted();
    void closeWorksheet();

    std::unique_ptr<CorrelationSources> sources_;
    bool CorrelationsChanged = false;
    bool ExitCancelled = false;
    bool SavedAnalysisChanged = false;
    bool activated_ = false;
    bool closing_ = false;
};

// Opens the worksheet modally in the context given (CorrelationContext
// becomes it), after the opener has set the preselected pair; true when it
// closed with its changes kept (ErrorFlag clear). An opener clears a set
// ErrorFlag.
bool ShowCorrelationWorksheet(QWidget* parent, const QString& context);

// The operator bias worksheet's Correlation command up to its own display:
// the operator pair preselected, the worksheet shown; true when the changes
// were kept, and then CorrelationCoefficient holds OperatorCorrelation.
// ErrorFlag is clear afterwards either way.
bool OpenOperatorCorrelation(QWidget* parent);

// The openers' check of their sources: with fewer than two, "At least two
// error sources are needed to establish a correlation." and false.
bool EnoughSourcesToCorrelate(int sourceCount);
