#pragma once
// The stress response worksheet of row 11: up to 30 stress events in a grid,
// each row checked and completed as it is typed, all rows combined with
// Welch-Satterthwaite degrees of freedom. OK stores the events, writes row 11
// of the main table and reports back with code 10; Cancel puts the events
// back as they were at opening. Modal.
#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "worksheets/stress/StressEvents.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class SpreadGrid;

class ShippingErrorWorksheet final : public QDialog {
    Q_OBJECT
public:
    explicit ShippingErrorWorksheet(QWidget* parent = nullptr);

    void mnu_Exit_Click(int index);  // 1 OK, any other Cancel
    void mnu_Options_Click(int index);
    void mnu_DegreesOfFreedom_Click();  // the Type B calculator for the active row
    void SS_Change(int row, int column);
    void MarkEventSteps(int row);
    void tb_ButtonClick(const QString& key);
    bool coverageFactorMode() const { return coverageMode_; }
    bool closeRefused() const { return closeRefused_; }
    QString stepMarks() const;  // "1" done, "0" not, for steps 0 to 5

    SpreadGrid* SS = nullptr;
    QLabel *ErrorSigmaBox = nullptr, *SampleSizeBox = nullptr;
    std::array<QLabel*, 6> pnl_Step{}, pnl_StepLabel{};
    std::array<QAction*, 6> mnu_Options{};
    QAction* mnu5 = nullptr;
    QToolBar* tb = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    void Form_Load();
    void BuildToolbar();
    void writeHeaders();
    stress::EventRow gridRow(int row) const;
    void putRow(int row, const stress::EventRow& r);
    std::vector<stress::EventRow> gridRows() const;
    void putRows(const std::vector<stress::EventRow>& rows, int count);
    void ComputeEventRow(int row);
    void ComputeTotal();
    stress::Modes modes() const;
    void cmdOK();
    void cmdCancel();
    void closeWindow(int result);
    void notAvailable(const QString& what);

    bool coverageMode_ = false;
    bool fillGuard_ = false;
    bool closing_ = false;
    bool closeRefused_ = false;
    int currentRow_ = 1;
    QString focusText_;
    std::array<double, 31> lastU_{}, lastR_{};
    stress::Total total_;
    struct Snapshot {
        int count = 0;
        std::array<QString, 31> name, limitFormat, confidenceFormat, coefficientFormat,
            uncertaintyFormat;
        std::array<double, 31> limit{}, confidence{}, coefficient{}, uncertainty{}, dof{},
            deltaConfidence{}, deltaLimits{}, sampleSize{};
        std::array<qint16, 31> limitEntered{}, typeB{}, method{};
        std::array<qint32, 31> countTotal{}, countWithin{};
        double total = 0.0;
        QString totalFormat;
        double sourceDof = 0.0;
        bool dofOption = true;
        qint16 coverageOption = 0;
    } snap_;
};

// Shows the worksheet modally for row 11 (CurrentErrorSource 10).
void ShowShippingErrorWorksheet(QWidget* parent);
