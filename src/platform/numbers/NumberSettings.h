#pragma once
// What reading and formatting numbers go by beside the text itself: the
// regional separators in use and the flag that a display format raises when
// it cannot be made. The values belong to whoever keeps the program's state:
// the process state binds them to its `ThousandsSeparator`, `DecimalSeparator`
// and `ErrorFlag`, so that a reset or a saved copy of that state takes them
// along. Unbound, the settings hold values of their own: both separators a
// blank (none detected), the flag down.

#include <QString>

// The separators as detected at start-up; a blank until then.
const QString& thousandsSeparatorSetting();
const QString& decimalSeparatorSetting();

// Raised by a display format that cannot be made; whoever asked for the
// format tests and clears it.
bool& numberErrorFlag();

// From now on the settings are these values. True, so that it can initialise
// a constant at start-up.
bool bindNumberSettings(QString& thousandsSeparator, QString& decimalSeparator, bool& errorFlag);

// The values bound now, so that a binding for a while can hand them back.
struct NumberSettingsBinding {
    QString* thousandsSeparator;
    QString* decimalSeparator;
    bool* errorFlag;
};
NumberSettingsBinding boundNumberSettings();
void bindNumberSettings(const NumberSettingsBinding& binding);
