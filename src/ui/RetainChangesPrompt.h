#pragma once
// The question a window asks when it closes with changes: Yes keeps them, No
// drops them, and Cancel (or closing the box) keeps the window open.
#include <QString>

enum class RetainAnswer { Keep, Drop, Stay };

// Asks question with Yes, No and Cancel and a question icon, under title.
RetainAnswer AskRetainChanges(const QString& question,
                              const QString& title = QStringLiteral("Changes Made"));
