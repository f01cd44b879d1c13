#pragma once
// The settings file: read and written key by key with the semantics of the
// Windows profile-string functions (case-insensitive section and key names,
// trimmed values with one pair of enclosing quotes removed, the value cut to
// one character less than the caller's buffer, the default when a key is
// missing). Every call reads or rewrites the file, so each key is current.

#include <QString>

// The folder that holds the settings file: $VELMORAN_WINDOWS_DIR when set,
// else the user's configuration folder (~/.config/Velmoran).
QString windowsFolder();

// Full path of "VELMO3.INI" in windowsFolder().
QString settingsFilePath();

// The value of key in section, or defaultText when the file, section or key is
// missing; at most bufferSize - 1 characters.
QString GetProfileString(const QString& section, const QString& key, const QString& defaultText,
                         int bufferSize, const QString& filePath = settingsFilePath());

// Stores value under key in section, creating the file, section or key as
// needed. Returns false when the file cannot be written (read-only file, no
// rights in its folder, a full disk); the file is then left as it was.
bool WriteProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& filePath = settingsFilePath());

// Removes key from section; true when the file no longer holds it.
bool DeleteProfileKey(const QString& section, const QString& key,
                      const QString& filePath = settingsFilePath());

// The leading decimal number of a settings value (blanks skipped, optional
// sign, digits, a point and an exponent); 0 when the text does not begin with
// a number. This is how every numeric setting is read.
double leadingNumber(const QString& text);
