/*
 * Keeps the warnings in one fixed table, through which a key leads to its text, its settings keys
 * and its show flag. Both the composed text and the recorded choice start from the same lookup, so
 * a key without an entry gives an empty text and records nothing. The table is constant; what
 * changes is the settings file and the caller's flags.
 */
#include "ui/WarningMessages.h"

#include <array>

#include "platform/Profile.h"

namespace {

const std::array<WarningMessage, 6>& table() {
    // Built at the first call and kept until the program ends, so pointers to its entries stay
    // valid. Each pair of entries, such as "User Delete Warning" and "User Delete Warning 2",
    // shares its settings keys and flag: a choice made for one holds for both.
    static const std::array<WarningMessage, 6> messages{{
        {"User Worksheet Warning",
         "You are about to open the Error Source Uncertainty Worksheet for the selected "
         "parameter.",
         "If you make and accept changes made on the Error Source Uncertainty Worksheet, "
         "the Cancel function will be disabled on the current screen.",
         "BypassUserWkshtMsg", "BypassUserWkshtOpt", WarningFlag::Worksheet},
        {"User Worksheet Warning 2",
         "You are about to open the Error Source Uncertainty Worksheet for the selected "
         "parameter.",
         "Note that you will not be able to undo changes made on the "
         "Error Source Uncertainty Worksheet by clicking 'Cancel' on the current screen.",
         "BypassUserWkshtMsg", "BypassUserWkshtOpt", WarningFlag::Worksheet},
        {"User Delete Warning", "You are about to delete a root variable.",
         "If you delete a root variable, the Cancel "
         "function will be disabled on the current screen.",
         "BypassUserDeleteMsg", "BypassUserDeleteOpt", WarningFlag::Delete},
        {"User Delete Warning 2", "You are about to delete root variable.",
         "Note that you will not be able to undo the delete "
         "by clicking 'Cancel' on the current screen.",
         "BypassUserDeleteMsg", "BypassUserDeleteOpt", WarningFlag::Delete},
        {"User Insert Warning", "You are about to insert a new root variable.",
         "If you insert a root variable, the Cancel "
         "function will be disabled on the current screen.",
         "BypassUserInsertMsg", "BypassUserInsertOpt", WarningFlag::Insert},
        {"User Insert Warning 2", "You are about to insert a new root variable.",
         "Note that you will not be able to undo the insert "
         "by clicking 'Cancel' on the current screen.",
         "BypassUserInsertMsg", "BypassUserInsertOpt", WarningFlag::Insert},
    }};
    return messages;
}

const QString kSection = QStringLiteral("Messages");

}  // namespace

// Const although it hands out a writable flag: the members are references, so the constness does
// not reach the bools behind them. Insert leaves the switch to the last return, which gives every
// path a value.
bool& WarningShowFlags::of(WarningFlag flag) const {
    switch (flag) {
        case WarningFlag::Worksheet:
            return worksheet;
        case WarningFlag::Delete:
            return remove;
        case WarningFlag::Insert:
            break;
    }
    return insert;
}

const WarningMessage* warningMessage(const QString& key) {
    for (const WarningMessage& m : table()) {
        if (key == QLatin1String(m.key))
            return &m;
    }
    return nullptr;
}

QString WarningText(const QString& key) {
    const WarningMessage* m = warningMessage(key);
    if (!m)
        return {};
    const QString breaks = QStringLiteral("\r\n\r\n");
    return QString::fromLatin1(m->firstParagraph) + breaks +
           QString::fromLatin1(m->secondParagraph) + breaks +
           QStringLiteral("Do you want to continue?");
}

void recordWarningChoice(const WarningShowFlags& flags, const QString& key, bool dontShowAgain,
                         bool ever) {
    const WarningMessage* m = warningMessage(key);
    if (!m)
        return;
    const QString msgKey = QString::fromLatin1(m->bypassMsgKey);
    const QString optKey = QString::fromLatin1(m->bypassOptKey);
    // For "User Delete Warning 2", ticked with ever, this writes BypassUserDeleteMsg = "True" and
    // BypassUserDeleteOpt = "1" and sets remove to false. With ever false only the option value
    // differs, "0"; the flag still goes off.
    if (dontShowAgain) {
        WriteProfileString(kSection, msgKey, QStringLiteral("True"));
        WriteProfileString(kSection, optKey, ever ? QStringLiteral("1") : QStringLiteral("0"));
        flags.of(m->showFlag) = false;
    } else {
        WriteProfileString(kSection, msgKey, QStringLiteral("False"));
        // Without this an earlier "1" or "0" would stay beside the new "False".
        DeleteProfileKey(kSection, optKey);
    }
}
