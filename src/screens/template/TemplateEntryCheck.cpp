/*
 * Checks texts typed into the template's numeric boxes and undoes refused or abandoned entries.
 * beginEntry takes a snapshot of the box's text and the template; a later refusal goes through
 * putBack, and an unchanged text through leftAsBegun, and both can return to that snapshot. There
 * is one snapshot, so it serves only the box whose entry began last. refusingEntry_ is up while a
 * message shows, and checks that run meanwhile refuse silently.
 */
#include "screens/template/TemplateEntryCheck.h"

#include <QLineEdit>

#include "core/MainScreenLogic.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"

TemplateEntryCheck::TemplateEntryCheck(Analysis& analysis, Session& session, bool& screenUpdating)
    : analysis_(analysis), session_(session), ScreenUpdating(screenUpdating) {}

std::optional<double> TemplateEntryCheck::acceptTypedNumber(QLineEdit* box,
                                                            const QString& restore) {
    const QString text = box->text();
    const TypedNumber n = ReadTypedNumber(text);
    if (n.isNumber())
        return n.value;
    if (refusingEntry_)
        return std::nullopt;
    tellRefusal(text);
    session_.UserEdited = false;
    // setText emits textChanged at once when the text differs; the raised flag marks that change
    // as the program's own, not the user's.
    ScreenUpdating = true;
    box->setText(restore);
    ScreenUpdating = false;
    return std::nullopt;
}

std::optional<double> TemplateEntryCheck::acceptedNumber(QLineEdit* box, const QString& restored) {
    if (box->text().trimmed() == kInfinitySign)
        return 0.0;
    return acceptTypedNumber(box, restored);
}

// The message takes the focus from the box: that is no second leave of it,
// so the refusal is told once.
void TemplateEntryCheck::tellRefusal(const QString& text) {
    refusingEntry_ = true;
    MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Exclamation,
           kTypedNumberRefusalTitle);
    refusingEntry_ = false;
}

void TemplateEntryCheck::beginEntry(QLineEdit* box) {
    start_ = {box,
              box->text(),
              session_.TemplateParameter,
              session_.TemplateItem,
              analysis_.records.MTEParameter.SpecFromDatabase,
              session_.NominalDecimals};
}

QString TemplateEntryCheck::entryStartText(QLineEdit* box) const {
    return box == start_.box ? start_.text : QString();
}

// Surrounding blanks do not count: an entry that began as "5" and now reads "5 " is not typed.
bool TemplateEntryCheck::entryTyped(const QLineEdit* box) const {
    return box != start_.box || box->text().trimmed() != start_.text.trimmed();
}

void TemplateEntryCheck::dropEntry() {
    session_.UserEdited = false;
    session_.TemplateParameter.PctInTailEntered = start_.parameter.PctInTailEntered;
}

bool TemplateEntryCheck::refuseUnlessNumber(QLineEdit* box, const QString& restore) {
    const QString text = box->text();
    if (ReadTypedNumber(text).isNumber())
        return false;
    if (refusingEntry_)
        return true;
    tellRefusal(text);
    putBack(box, restore);
    return true;
}

bool TemplateEntryCheck::refuseNumberBeyond(QLineEdit* box, const QString& restore,
                                            const std::function<bool(double)>& fits,
                                            const QString& message) {
    // A text that is no number passes here with false; refuseUnlessNumber is the check that
    // refuses it.
    const TypedNumber n = ReadTypedNumber(box->text());
    if (!n.isNumber() || fits(n.value))
        return false;
    if (refusingEntry_)
        return true;
    refusingEntry_ = true;
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation, kTypedNumberRefusalTitle);
    refusingEntry_ = false;
    putBack(box, restore);
    return true;
}

void TemplateEntryCheck::putBack(QLineEdit* box, const QString& restore) {
    session_.UserEdited = false;
    const bool seenToBegin = box == start_.box;
    // The local flag hides the method of the same name, hence this-> below. A box that stores
    // while typed has already changed the template, so restoring its text alone would leave the
    // two apart.
    const bool backToStart = seenToBegin && storedWhileTyped_.contains(box);
    if (backToStart)
        this->backToStart();
    ScreenUpdating = true;
    box->setText(backToStart ? start_.text : restore);
    ScreenUpdating = false;
    // Runs last, when template and box text are both back and ScreenUpdating is down.
    if (backToStart && backToStart_)
        backToStart_(box);
}

void TemplateEntryCheck::backToStart() {
    session_.TemplateParameter = start_.parameter;
    session_.TemplateItem = start_.item;
    analysis_.records.MTEParameter.SpecFromDatabase = start_.specFromDatabase;
    session_.NominalDecimals = start_.nominalDecimals;
}

bool TemplateEntryCheck::leftAsBegun(QLineEdit* box) {
    if (box != start_.box || !storedWhileTyped_.contains(box) || entryTyped(box))
        return false;
    session_.UserEdited = false;
    // Compared before backToStart, after which no difference would be left to find. The callback
    // is spared when the keys changed nothing, yet the result is still true.
    const bool changed = !(session_.TemplateParameter == start_.parameter) ||
                         !(session_.TemplateItem == start_.item) ||
                         analysis_.records.MTEParameter.SpecFromDatabase != start_.specFromDatabase;
    backToStart();
    if (changed && backToStart_)
        backToStart_(box);
    return true;
}
