#pragma once
// The three groups a window was handed, held under the names its code uses.
// A window takes this as a base in place of repeating the three references.
#include "model/analysis/StateGroups.h"

struct GroupMembers {
    explicit GroupMembers(const StateGroups& groups)
        : analysis_(groups.analysis), session_(groups.session), settings_(groups.settings) {}

    StateGroups groups() const { return {analysis_, session_, settings_}; }

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
};
