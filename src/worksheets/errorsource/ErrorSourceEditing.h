#pragma once
// What the panels of the error-source worksheet edit together: the working
// copy of the source and the flags that keep their handlers quiet while the
// worksheet writes boxes itself.
#include <QString>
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

struct Session;

// What each tab of the worksheet edits with: the shared editing state, its
// working copy, and the session that marks a box as edited.
struct ErrorSourceTabState {
    ErrorSourceTabState(ErrorSourceEditing& editing, Session& session)
        : e_(editing), d(editing.d), session_(session) {}
    ErrorSourceEditing& e_;
    ErrorSourceData& d;
    Session& session_;
};

// A result panel of a result that could not be computed.
inline const QString kNotComputed = QStringLiteral("  (not computed)");

// A box got the focus: its text is kept (trimmed when asked) and selected.
void takeFocusText(ErrorSourceEditing& e, QObject* box, bool trimmed = false);

// A panel's handling of its boxes' events: keyDown for a key (its Windows
// code; true eats the key), the focus text kept on focus in, leave on focus
// out. False for every event it lets through.
bool handleBoxEvent(ErrorSourceEditing& e, QObject* box, QEvent* event,
                    const std::function<bool(QObject*, int)>& keyDown,
                    const std::function<void(QObject*)>& leave, bool trimmedFocusText = false);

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
