/*
 * Builds the entry boxes of the bias worksheet and decides when a typed text becomes an entry. On
 * focus-in the text and the record's entered flags are kept in the shared BiasSheetEditing;
 * focus-out or Enter compares the box with that text and either runs the caller's commit or puts
 * the flags back. The commit runs with takingEntry set, so focus changes caused by a message do
 * not start a second commit or overwrite what was kept. There is one such set of kept values, so
 * it belongs to the box that last took it.
 */
#include "worksheets/bias/ToleranceOffsetEditing.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "core/TemplateIdentification.h"
#include "model/Records.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"
#include "worksheets/bias/BiasEntryRules.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLightGrey(230, 230, 230);

}  // namespace

QToolButton* MakeBiasInfoButton(QWidget* parent, int index) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("btn_Info(%1)").arg(index));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation));
    b->setAutoRaise(true);
    b->setIconSize(QSize(14, 14));
    b->setToolTip(QStringLiteral("Help"));
    b->setCursor(SharedResources::instance().customPointer());
    return b;
}

QLineEdit* MakeBiasEntry(QWidget* parent, const QString& name, QObject* filter) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // The filter gets each event before the box does, so it can keep a key from the box by
    // returning true.
    e->installEventFilter(filter);
    e->setMinimumWidth(48);
    return e;
}

QFrame* FrameBiasEntry(QWidget* parent, int n, QWidget* box) {
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("pnl(%1)").arg(n));
    f->setFrameShape(QFrame::StyledPanel);
    // Without the automatic fill the frame would not paint the Window colour by which it is shown
    // white, grey or marked.
    f->setAutoFillBackground(true);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(2, 2, 2, 2);
    // The frame becomes the box's parent, so showing, hiding and deleting the frame takes the box
    // along.
    box->setParent(f);
    // A hidden box leaves its frame the size of the others.
    QSizePolicy policy = box->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    box->setSizePolicy(policy);
    l->addWidget(box);
    SetBiasFrameWhite(f, true);
    return f;
}

void SetBiasFrameWhite(QFrame* frame, bool white) {
    if (!frame)
        return;
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, white ? kWhite : kLightGrey);
    frame->setPalette(p);
}

// A line edit paints its Base colour and a frame its Window colour, so each needs its own role.
// Switching the mark off sets white, whatever colour was there before; the frame may be null.
void MarkBiasEntry(QLineEdit* box, QFrame* frame, bool on) {
    const QColor c = on ? QColor(255, 255, 128) : QColor(255, 255, 255);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    box->setPalette(p);
    if (frame) {
        QPalette f = frame->palette();
        f.setColor(QPalette::Window, c);
        frame->setPalette(f);
    }
}

// Text that yields no number counts as 0, so callers cannot tell it from a typed 0.
// RefuseNonNumberEntry makes that distinction.
double BiasBoxValue(const QLineEdit* box) {
    return BiasDataBoxNumber(box->text()).value_or(0.0);
}

// A factor of 0 would turn each scaled value into 0, so it is replaced by 1 in the record itself,
// not only in the result.
double UsableUnitFactor(ParameterRecord& t) {
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    return t.ToleranceUnitFactor;
}

void StyleBiasPanelButton(QPushButton* button) {
    button->setCursor(SharedResources::instance().customPointer());
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgb(240,235,205); border: 1px solid rgb(160,150,120);"
        " padding: 2px 8px; }"
        " QPushButton:hover { background-color: rgb(250,245,220); }"
        " QPushButton:disabled { background-color: rgb(230,230,230); color: gray; }"));
}

// Keeps what the later steps compare with or go back to. The flags are kept with the text because
// they may change while the analyst types, before anything is committed.
void KeepEntryAtFocus(QLineEdit* box, const ParameterRecord& t, BiasSheetEditing& editing,
                      bool trimmed) {
    box->selectAll();
    editing.entryTextAtFocus = trimmed ? box->text().trimmed() : box->text();
    editing.stdEnteredAtFocus = t.StdUncertaintyEntered;
    editing.coverageEnteredAtFocus = t.CoverageFactorEntered;
    editing.tailEnteredAtFocus = t.PctInTailEntered;
    editing.physicalLimitEnteredAtFocus = t.PhysicalLimitEntered;
}

// Returns true when the text was refused, and the caller's commit should then stop. The box and
// the flags are back as they were at focus.
bool RefuseNonNumberEntry(QLineEdit* box, ParameterRecord& t, bool& userEdited,
                          const BiasSheetEditing& editing) {
    if (BiasDataBoxNumber(box->text()))
        return false;
    const QString typed = box->text();
    MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Exclamation,
           kTypedNumberRefusalTitle);
    box->setText(editing.entryTextAtFocus);
    t.StdUncertaintyEntered = editing.stdEnteredAtFocus;
    t.CoverageFactorEntered = editing.coverageEnteredAtFocus;
    t.PctInTailEntered = editing.tailEnteredAtFocus;
    // Nothing typed is left in the box, so the next focus-out must not treat it as an entry.
    userEdited = false;
    return true;
}

// Besides a real edit this needs all four guards clear: text set by the program, a running
// operation or a commit under way must not count as an entry.
bool EntryCommitAllowed(bool userEdited, const BiasSheetEditing& editing) {
    return userEdited && !editing.fillingControls && !editing.busy && !editing.committing &&
           !editing.takingEntry;
}

// Texts are compared, not numbers: " 5" equals "5", but "5.0" is a change from "5".
bool EntryTextChanged(const QLineEdit* box, const BiasSheetEditing& editing) {
    return box->text().trimmed() != editing.entryTextAtFocus.trimmed();
}

// Returns true when the edit was dealt with, by a commit or by dropping it, and false when no
// commit is allowed. After a commit userEdited is left to the callback; only the dropped case
// clears it here.
bool TakeTypedEntry(QLineEdit* box, ParameterRecord& t, bool& userEdited,
                    BiasSheetEditing& editing, const std::function<void()>& commit,
                    const std::function<void()>& dropped) {
    if (!EntryCommitAllowed(userEdited, editing))
        return false;
    if (EntryTextChanged(box, editing)) {
        TakeBiasEntry(editing, commit);
        return true;
    }
    // A focus pass, or the text shown typed again: nothing was entered.
    userEdited = false;
    t.StdUncertaintyEntered = editing.stdEnteredAtFocus;
    t.CoverageFactorEntered = editing.coverageEnteredAtFocus;
    t.PctInTailEntered = editing.tailEnteredAtFocus;
    t.PhysicalLimitEntered = editing.physicalLimitEnteredAtFocus;
    if (dropped)
        dropped();
    return true;
}

// The event must be a focus event, as it is cast unchecked. Closing a message gives the focus back
// with the active-window reason; keeping values then would replace the text from before the entry
// with the one being judged.
bool FocusBackFromEntryMessage(const QEvent* event, const BiasSheetEditing& editing) {
    return editing.takingEntry &&
           static_cast<const QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
}

void TakeBiasEntry(BiasSheetEditing& editing, const std::function<void()>& commit) {
    // The former value is put back rather than false, so a nested call does not end the outer
    // one's guard.
    const bool was = editing.takingEntry;
    editing.takingEntry = true;
    commit();
    editing.takingEntry = was;
}

// Returns true only for Enter, Return and Escape, which are used up here; the other events go on
// to the box.
bool HandleBiasEntryEvent(QLineEdit* box, QEvent* event, ParameterRecord& t, bool& userEdited,
                          BiasSheetEditing& editing, const std::function<void()>& commit,
                          const std::function<void()>& typed, bool trimmedAtFocus,
                          const std::function<void()>& dropped) {
    switch (event->type()) {
        case QEvent::FocusIn:
            if (!FocusBackFromEntryMessage(event, editing))
                KeepEntryAtFocus(box, t, editing, trimmedAtFocus);
            return false;
        case QEvent::FocusOut:
            TakeTypedEntry(box, t, userEdited, editing, commit, dropped);
            return false;
        case QEvent::KeyPress: {
            const auto* keyEvent = static_cast<QKeyEvent*>(event);
            const int key = keyEvent->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TakeTypedEntry(box, t, userEdited, editing, commit, dropped);
                // The committed text becomes the one to compare with. After 5 is changed to 7 and
                // Enter pressed, leaving the box with 7 is no new entry.
                editing.entryTextAtFocus = box->text();
                return true;
            }
            if (key == Qt::Key_Escape) {
                // userEdited stays set, so leaving the box then finds the text unchanged and puts
                // the flags back.
                box->setText(editing.entryTextAtFocus);
                return true;
            }
            // Tab, the arrows and the like type nothing.
            if (!KeyEditsText(*keyEvent))
                return false;
            // The key has not reached the box yet, so the typed callback still finds the text from
            // before it.
            userEdited = true;
            if (typed)
                typed();
            return false;
        }
        default:
            return false;
    }
}
