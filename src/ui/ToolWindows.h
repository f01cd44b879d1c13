#pragma once
// The calculators, pads and small windows a worksheet opens over itself.
#include <QString>

struct DofCalcExchange;
struct StatsViewInputs;
enum class ParameterSide;
enum class WarningAnswer;
class QWidget;

// The comment the comment window edits: context "User" (the current root
// variable) or "Environment" (environmentParameter, 1-based).
struct CommentSubject {
    QString context;
    int environmentParameter = 0;
};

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
    // Find and Replace over target (a rich-text box or grid), owned by owner.
    virtual void showFindReplace(QObject* target, QWidget* owner) = 0;
    // The comment window on subject's comment, modal over parent.
    virtual void showCommentWindow(const CommentSubject& subject, QWidget* parent) = 0;
    // The warning window of a message key, modal over parent, and the answer.
    virtual WarningAnswer showWarningWindow(const QString& messageKey, QWidget* parent) = 0;
    // The notes editor on the notes of a context key, modal over owner.
    virtual void editNotes(const QString& contextKey, QWidget* owner) = 0;
    // The notes editor on the notes of environment parameter parameter
    // (1-based), modal over owner.
    virtual void editEnvironmentParameterNotes(int parameter, QWidget* owner) = 0;
    // The notes editor on the tolerance notes of the side, modal over owner.
    virtual void editParameterNotes(ParameterSide side, QWidget* owner) = 0;
    // A topic of the Analysis Guide, modal over caller.
    virtual void showGuideTopic(const QString& topic, const QString& caption, QWidget* caller) = 0;
};
