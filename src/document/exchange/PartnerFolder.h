#pragma once
// The home folder of the sibling program, as the link or the user names it.
// It comes from outside the program, so it is used only when it is an
// existing folder of the current user, and only the hand-off files are read
// or deleted in it.
#include <QString>

// True for an absolute path of an existing folder owned by the current user.
bool isPartnerFolder(const QString& path);

// The folder without one trailing separator ("/" or "\").
QString partnerFolderPath(const QString& folder);

// The hand-off file of that name in the folder.
QString partnerHandoffPath(const QString& folder, const QString& name);
