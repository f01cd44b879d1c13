#pragma once
// The request side of the link with Brevant, and the main screen's commands
// that start it. The main screen refreshes its table after each command.
#include <QString>

#include "model/analysis/StateGroups.h"

// The partner's service and topic, and how long a poke waits for its answer.
inline const QString kBrevantLinkTopic = QStringLiteral("BREVANT|DDE_Form");
inline constexpr int kLinkTimeoutMs = 5000;
// For tests: a shorter wait than the platform's 5 seconds; 0 restores it.
void setLinkTimeoutForTests(int ms);

// Pokes HomeFolder into the partner's txt_ReceiveRequest (the empty text
// first, so that the partner sees a change), takes the folder that the
// partner pokes back into txt_RequestAcknowledged as LinkPartnerDirectory and
// imports from it. A failed link empties LinkPartnerDirectory and says why
// ("Link Failed"); a partner that answers no folder is asked once more.
void RequestSiblingLink(const StateGroups& groups);

// File menu "&Link to Brevant" (1) and "&Import Brevant Analysis" (2). The
// second lets the user choose a Brevant file when the link failed, starts
// Brevant with it and asks again.
void mnu_BRLink_Click(const StateGroups& groups, int index);
