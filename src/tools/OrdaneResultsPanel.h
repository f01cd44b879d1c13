#pragma once
// The Ordane worksheet's results row: the upper and lower tolerance limits
// the last evaluation gave (the values behind the displays are what OK hands
// back), the desired precision they are shown with, and the interpreter's
// message of a failed evaluation.
#include <QWidget>
#include <functional>
#include <optional>

#include "core/OrdaneProgram.h"
#include "tools/OrdaneWorksheetParts.h"

class QLabel;
class QLineEdit;

class OrdaneResultsPanel final : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> loading;
        // Tells a refusal, once for the worksheet.
        std::function<void(const Refusal&)> tell;
        // The tolerance units the limits are shown in, taken as the worksheet's.
        std::function<QString()> toleranceUnits;
        // The limit option chosen: 0 two-sided, 1 upper, 2 lower, -1 none.
        std::function<int()> limitOption;
    };
    OrdaneResultsPanel(const OrdaneResultsParts& parts, Hooks hooks, QWidget* parent = nullptr);

    // A display's text and the value behind it (none for a blank display).
    void showLimit(bool upper, const QString& text, std::optional<double> value);
    // The displays' texts alone: a failed evaluation's.
    void showLimitTexts(const QString& upper, const QString& lower);
    std::optional<double> upperValue() const { return upperValue_; }
    std::optional<double> lowerValue() const { return lowerValue_; }
    QString upperText() const;
    QString lowerText() const;
    void setLimitsEnabled(bool upper, bool lower);
    // The lower limit as the negative of the upper one.
    void mirrorUpperLimit();

    QString evaluationMessage() const;
    void setEvaluationMessage(const QString& text);

    QString precisionText() const;
    // A precision the worksheet was given: shown and kept as the last good one.
    void setPrecisionText(const QString& text);

    // The precision box left (or Enter), and the spinner's arrows.
    void txt_Precision_LostFocus();
    void spn_Resolution_UpClick();
    void spn_Resolution_DownClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepPrecision(int step);
    // The limits shown with n decimals, or the refusal told when they cannot be.
    void showPrecision(int n, int blanks);
    void redisplayLimits(const QString& format, int blanks);

    const OrdaneResultsParts p_;
    Hooks hooks_;
    // The limits behind the two displays, in tolerance units.
    std::optional<double> upperValue_, lowerValue_;
    QString goodPrecision_;  // the box's last accepted text
    bool shownInGoodPrecision_ = true;  // no refused precision redisplayed the limits since

    QLabel* pnl_UpperLimit = nullptr;
    QLabel* pnl_LowerLimit = nullptr;
    QLineEdit* txt_Precision = nullptr;
    QLabel* lbl_EvaluationMessage = nullptr;
};
