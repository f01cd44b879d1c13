#pragma once
// The display precision dialog "Display Precision" of the main screen's table:
// how many digits past the decimal the standard uncertainty, confidence level
// or error limits of one entry, of all entries or of all confidence levels
// show. Apply may run any number of times; Cancel (or closing the window)
// returns to the formats of the time the dialog opened.
#include <QDialog>
#include <array>
#include <memory>

#include "model/AnalysisTypes.h"
#include "model/WorksheetResults.h"
#include "screens/AnalysisChanges.h"
#include "ui/WorksheetServices.h"

class MainScreenView;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
struct MainTable;
struct StateGroups;

// The digits that the up-down buttons and typing allow.
inline constexpr int kMaxPrecisionDigits = 14;

// What the dialog reads and edits: the main table's formats, the total's
// error limits, the entry it sets (0 to 12, the total last) and which of its
// columns.
struct UncertaintyPrecisionParts {
    MainTable& mainTable;
    double& totalErrorLimits;
    const RowTexts& errorSourceNames;
    const QString& precisionColumn;
    bool& errorFlag;
    int entry = 0;
    bool boldFonts = false;
};

class UncertaintyPrecision final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WindowFitting& fitting;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : fitting(all.fitting) {}
    };

    // parent is the main screen, whose cells are rewritten; the receiver
    // hears of each precision applied.
    UncertaintyPrecision(const UncertaintyPrecisionParts& parts, const Services& services,
                         QWidget* parent = nullptr,
                         ResultReceiver<DisplayPrecisionResult> receiver = {});
    // The parts for the entry CurrentErrorSource.
    static UncertaintyPrecisionParts partsOf(const StateGroups& groups);

    void Form_Load();
    void cmd_Click(int index);  // 0 OK, 1 Cancel, 2 Apply
    void spn_Precision_UpClick();
    void spn_Precision_DownClick();
    void txt_KeyDown();
    void txt_Change();
    void ApplyPrecision();
    void RestorePrecision();
    // The digits past the decimal that Apply and OK set.
    qint16 digits() const { return PrecisionDialogDigits; }

    QLabel* pnlHeader = nullptr;
    QLineEdit* txt = nullptr;
    QWidget* spn_Precision = nullptr;
    QToolButton* spnUp = nullptr;
    QToolButton* spnDown = nullptr;
    QLabel* pnl_Description = nullptr;
    std::array<QRadioButton*, 2> optApply{};
    std::array<QPushButton*, 3> cmd{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UncertaintyPrecisionParts p_;
    Services services_;
    // The main screen's snapshot of the table, and what this dialog changes besides.
    struct Snapshot {
        ErrorSourceSnapshot table;
        RowIntegers precisionSet{};
        double totalErrorLimits = 0, totalConfidence = 0;
        QString totalConfidenceFormat;
    };
    void TakePrecisionSnapshot();
    void showEntry(int i, int col);
    void press();
    void showDigits(int digits);

    MainScreenView* view_ = nullptr;
    ResultReceiver<DisplayPrecisionResult> receiver_;
    Snapshot snapshot_;
    // The entry's digits and precision, from the load on; typing and the
    // up-down buttons change the digits.
    qint16 PrecisionDialogDigits = 0;
    qint16 PrecisionDialogPrecision = 0;
    bool DigitsEdited = false;
    // The count shown and the entry's precision mark when the dialog opened.
    qint16 DigitsAtLoad = 0;
    qint16 PrecisionSetAtLoad = 0;
    bool FirstPaint = false;
    bool closing_ = false;
};

// Shows the dialog modally for the entry CurrentErrorSource; the caller sets
// the context (CurrentErrorSource) first.
void ShowUncertaintyPrecision(const StateGroups& groups, const WorksheetServices& services,
                              QWidget* parent, ResultReceiver<DisplayPrecisionResult> receiver);
