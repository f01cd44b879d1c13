#pragma once
// The messages of the warning window: for each key its text, the two keys of
// section "Messages" of the settings file that record a choice not to be asked
// again, and the show flag that the choice turns off.

#include <QString>

// The analyst's answer in the warning window: Yes, No (abandon the action), or
// none (closed otherwise: go ahead).
enum class WarningAnswer { None = -1, Yes = 6, No = 7 };

// The show flags of the settings, one per warning.
enum class WarningFlag { Worksheet, Delete, Insert };
struct WarningShowFlags {
    bool& worksheet;  // ShowUserWorksheetMessage
    bool& remove;     // ShowUserDeleteMessage
    bool& insert;     // ShowUserInsertMessage
    bool& of(WarningFlag flag) const;
};

struct WarningMessage {
    const char* key;
    const char* firstParagraph;
    const char* secondParagraph;
    const char* bypassMsgKey;  // "True" or "False"
    const char* bypassOptKey;  // "1" ever, "0" this session, removed when not chosen
    WarningFlag showFlag;
};

// The entry of a key, compared exactly; nullptr for a key not in the table.
const WarningMessage* warningMessage(const QString& key);

// The composed message: first paragraph, an empty line, second paragraph, an
// empty line, "Do you want to continue?"; empty for a key not in the table.
QString WarningText(const QString& key);

// Records the choice of the check box for the key's pair of settings keys
// only: ticked writes "True" and "1" (ever) or "0" (this session) and turns
// the show flag off at once; not ticked writes "False" and removes the option
// key, leaving the flag. A key not in the table writes nothing.
void recordWarningChoice(const WarningShowFlags& flags, const QString& key, bool dontShowAgain,
                         bool ever);
