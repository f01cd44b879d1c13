#pragma once
// The Type B degrees-of-freedom calculator (SampleSizeCalculator), run modally
// over the DofCalc* exchange values of the session: the caller fills them, and
// reads them back only when the opening answers that OK closed it. Every
// way of closing but OK counts as a cancel (and sets ErrorFlag).
#include <QString>
#include <array>
#include <functional>

#include "core/TypeBDegreesOfFreedom.h"
#include "platform/ui/WidgetDeclarations.h"
#include "tools/SampleSizeCalculatorOpening.h"
#include "ui/SubWorksheetDialog.h"

class QTabBar;
class WindowFitting;

// What the calculator reads and edits: the exchange block, the screen that
// opened it (CurrentScreen) and that screen's limits text, and the session
// flags it leaves for its caller.
struct SampleSizeCalculatorParts {
    DofCalcBlock block;
    const QString& callerScreen;
    const QString& limitsText;  // SampleSizeLimitsText
    bool& errorFlag;
    bool& analysisChanged;
};

// Replaces the calculator (tests answer it as the window would: true for OK)
// and returns the opening it replaced; an empty function brings the window back.
using SampleSizeCalculatorRunner = std::function<bool()>;
SampleSizeCalculatorRunner setSampleSizeCalculator(SampleSizeCalculatorRunner runner);

class SampleSizeCalculator final : public SubWorksheetDialog {
    Q_OBJECT
public:
    // The host sets the dialog up.
    SampleSizeCalculator(const SampleSizeCalculatorParts& parts, WindowFitting& fitting,
                         QWidget* parent = nullptr);
    // The parts of the session that the calculator works on.
    static SampleSizeCalculatorParts partsOf(Session& session);
    ~SampleSizeCalculator() override;

    void mnu_Exit_Click(int index);  // 0 OK, 1 Cancel
    void tabOptions_Click(int tab);
    int activeTab() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void cancelCommand() override { mnu_Exit_Click(1); }
    bool closingItself() const override { return closing_; }
    bool keptOpen() const override { return KeepOpen; }

private:
    SampleSizeCalculatorParts p_;

    // The entry boxes of one tab; a tab without such a box leaves it empty.
    struct TabBoxes {
        QLineEdit* conf = nullptr;
        QLineEdit* deltaConf = nullptr;
        QLineEdit* limits = nullptr;
        QLineEdit* deltaLimits = nullptr;
        QLineEdit* within = nullptr;
        QLineEdit* total = nullptr;
    };
    enum class BoxRole { Conf, DeltaConf, Limits, DeltaLimits, Within, Total };

    void buildTab(int tab, QWidget* page);
    void load();
    void ComputeDegreesOfFreedom();
    DofTabEntries entriesOf(int tab) const;
    QLineEdit* boxOf(int tab, DofBox box) const;
    BoxRole roleOf(const QLineEdit* box) const;
    // Sets a box's text as the one it falls back to on a refused entry.
    void setBoxText(QLineEdit* box, const QString& text);
    QString* focusTextOf(const QLineEdit* box);
    void boxChanged(QLineEdit* box);
    void boxLeft(QLineEdit* box);
    // True when the key is taken by the rule on editing the limits.
    bool limitsKeyRefused(QLineEdit* box);
    void enableTab(int tab);
    bool countExceedsTotal() const;
    void commitEquivalentSampleSize();
    bool changedSince(const DofValues& values) const;

    QTabBar* tabOptions = nullptr;
    QLabel* pnlHeader = nullptr;
    QFrame* Panel3D21 = nullptr;
    QLabel* SampleSizeBox = nullptr;
    std::array<TabBoxes, 4> boxes_{};
    std::array<QLabel*, 4> Lbl_Reference{};

    bool Loading = false;
    bool Edited = false;
    bool Changed = false;
    bool KeepOpen = false;
    bool LimitWarningPending = false;
    bool closing_ = false;
    bool restoring_ = false;
    QString caller_;
    DofValues ValuesAtLoad;
    DofResult result_;
    // Each box's text when it last got the focus, or as loaded.
    std::array<std::array<QString, 6>, 4> focusTexts_{};
};
