#pragma once
// The worksheets' procedure panel setting: section "Full Form Display" of the
// settings file, one key per worksheet ("Operator", "Environment",
// "Resolution"), "Yes" when the panel is shown and "No" when it is hidden.
#include <QString>

// False when the key's value hides the panel: its first four characters are
// "NO" in any case. A missing key or file shows the panel.
bool FullFormDisplayShown(const QString& key);
// Writes "Yes" or "No" for the key.
void SaveFullFormDisplay(const QString& key, bool shown);
