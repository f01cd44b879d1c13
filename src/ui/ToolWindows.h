#pragma once
// The calculators, pads and small windows a worksheet opens over itself.
#include <QString>

struct DofCalcExchange;
struct StatsViewInputs;
enum class WarningAnswer;
class QWidget;

class ToolWindows {
public:
    virtual ~ToolWindows();

    // The Type B degrees-of-freedom calculator, opened for callerScreen with
    // what exchange holds; true when it closed with OK, and exchange then holds
    // what it returned.
    virtual bool runSampleSizeCalculator(const QString& callerScreen,
                                         DofCalcExchange& exchange) = 0;
    // The scratch pad of the place context names, modal over opener.
    virtual void showScratchpad(const QString& context, QWidget* opener) = 0;
    // The sample size evaluator over a sample's inputs, modal over opener;
    // its notices are titled noticeTitle.
    virtual void showSampleSizeEvaluator(const StatsViewInputs& inputs, QWidget* opener,
                                         const QString& noticeTitle) = 0;
    // Find and Replace over the session's EditTargetControl, owned by owner.
    virtual void showFindReplace(QWidget* owner) = 0;
    // The comment window, modal over parent, for context ("User": the current
    // root variable, "Environment": the selected environment parameter).
    virtual void showCommentWindow(const QString& context, QWidget* parent) = 0;
    // The warning window of a message key, modal over parent, and the answer.
    virtual WarningAnswer showWarningWindow(const QString& messageKey, QWidget* parent) = 0;
    // The notes editor on the notes of a context key, modal over owner.
    virtual void editNotes(const QString& contextKey, QWidget* owner) = 0;
    // A topic of the Analysis Guide, modal over caller.
    virtual void showGuideTopic(const QString& topic, const QString& caption, QWidget* caller) = 0;
};
