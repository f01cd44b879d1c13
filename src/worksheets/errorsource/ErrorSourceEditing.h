#pragma once
// What the panels of the error-source worksheet edit together: the working
// copy of the source and the flags that keep their handlers quiet while the
// worksheet writes boxes itself.
#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/errorsource/ErrorSourceData.h"

class QEvent;
class QObject;

struct ErrorSourceEditing {
    ErrorSourceData d;
    // The boxes are being filled from d.
    bool Loading = false;
    // The worksheet writes a box: its handlers do not run.
    bool SuppressEvents = false;
    // The text of the box with the focus as it was when the box got it; a
    // refused entry puts it back.
    QString FocusText;
    bool ExpandedUncertaintyEntered = false;
    double NominalValue = 0.0;
    // The units the sample's results are shown in.
    QString SampleUnitsLabel;
};

// The session's flags the worksheet and its tabs share with the windows
// around them: the error of the last step, and the mark of an edited box.
struct ErrorSourceFlags {
    bool& errorFlag;
    bool& userEdited;
};

// What each tab of the worksheet edits with: the shared editing state, its
// working copy, and the flags that tell an error and mark a box as edited.
struct ErrorSourceTabState {
    ErrorSourceTabState(ErrorSourceEditing& editing, const ErrorSourceFlags& flags)
        : e_(editing), d(editing.d), ErrorFlag(flags.errorFlag), UserEdited(flags.userEdited) {}
    ErrorSourceEditing& e_;
    ErrorSourceData& d;
    bool& ErrorFlag;
    bool& UserEdited;
};

// A result panel of a result that could not be computed.
inline const QString kNotComputed = QStringLiteral("  (not computed)");

// A box got the focus: its text is kept (trimmed when asked) and selected.
void takeFocusText(ErrorSourceEditing& e, QObject* box, bool trimmed = false);

// A panel's handling of its boxes' events: keyDown for a key (its Windows
// code; true eats the key) other than the focus keys (Tab, Shift+Tab and the
// modifiers alone), the focus text kept on focus in, leave on focus out.
// False for every event it lets through.
bool handleBoxEvent(ErrorSourceEditing& e, QObject* box, QEvent* event,
                    const std::function<bool(QObject*, int)>& keyDown,
                    const std::function<void(QObject*)>& leave, bool trimmedFocusText = false);

// A result shown in a box: rewritten only when its text changes, for a
// rewrite lays the text out again and a typed cell shows many results.
void showText(QLineEdit* box, const QString& text);
// A result box with what it was last seen to show, forgotten whenever its
// text changes (by code or by the user: every change of a line edit's text
// tells textChanged), so that a result shown again in the same words reads
// nothing back from the box. It lives as long as its box.
class ShownText : public QObject {
public:
    explicit ShownText(QLineEdit* box);
    // showText(box, text).
    void show(const QString& text);
    // The box's text.
    QString text() const { return known_ ? seen_ : box_->text(); }

private:
    QLineEdit* box_;
    QString seen_;
    bool known_ = false;
};
// A number read from a box's text, read again only when the text changes.
struct ReadText {
    QString text;
    double number = 0.0;
    int decimals = 0;
    const ReadText& of(const QString& t);
};

// What formatNumber(value, format) gives, formatted again only when the
// value could show otherwise. For values of one sign the text is a monotone
// function of the value (the value is rounded, then its digits written), so a
// value between two that gave one text gives it too; a typed sample cell
// moves most results within such a range, or back into the one before.
class FormattedValue {
public:
    const QString& of(double value, const QString& format);
    // The same in UncertaintyFormat(value, format), which follows the
    // value's power of ten alone below 0.9 of the next one.
    const QString& uncertainty(double value, const QString& format);

private:
    // Values of one sign, low to high, that all show text (null: none).
    struct Range {
        QString text;
        double low = 0.0, high = 0.0;
    };
    QString format_, decimal_, thousands_;
    int decimals_ = -1;  // of a format of fixed decimals; -1 for any other
    std::array<Range, 2> ranges_;  // the last used first
    QString unkept_;  // the text of 0 or of a value that is no number
    QString baseFormat_, uncertaintyFormat_;
    int lead_ = 0;
    double below_ = 0.0;  // 0: none kept
};

// A text joined from two parts, joined again only when a part changes: a
// typed sample cell shows the same results in the same units most times.
class JoinedText {
public:
    using Join = QString (*)(const QString&, const QString&);
    explicit JoinedText(Join join) : join_(join) {}
    const QString& of(const QString& first, const QString& second);

private:
    Join join_;
    QString first_, second_, text_;
    bool valid_ = false;
};

// The worksheet's controls, made alike.
QString indexedName(const char* name, int k);
QLineEdit* namedLineEdit(QWidget* parent, const QString& name);
QLabel* captionLabel(QWidget* parent, const QString& text);
QLabel* resultPanel(QWidget* parent, const QString& name);
// A number as typed: digits, one decimal separator, a sign and an exponent.
void acceptNumbersOnly(QLineEdit* box);
// The "?" button btnInfo(index); its click is the panel's to connect.
QToolButton* infoButton(QWidget* parent, int index);
// The same, its click asking requested(index) while context lives.
QToolButton* infoButton(QWidget* parent, int index, QObject* context,
                        std::function<void(int)> requested);
