#pragma once
// The five linked boxes of the parameter worksheet's "Reference Data" page:
// coverage factor k, standard uncertainty u, degrees of freedom, confidence
// level p in percent and expanded uncertainty U. An edit of one of them
// recomputes the others from the texts, each number shown with the decimals
// the boxes it comes from show.
#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct UncertaintyFieldTexts {
    QString coverageFactor;  // box 48
    QString standard;        // box 49
    QString dof;             // box 50
    QString confidence;      // box 51
    QString expanded;        // box 53
    bool operator==(const UncertaintyFieldTexts&) const = default;
};

// U = k × u in the format like u, with the units.
QString expandedUncertaintyText(const UncertaintyFieldTexts& t, const QString& units);
// u = U ÷ k in the format like U, with the units; empty when k is not above 0.
QString standardUncertaintyText(const UncertaintyFieldTexts& t, const QString& units);

// The boxes after the user has typed into one of them (48, 49, 50, 51, 53;
// any other box changes nothing). deriveExpanded: U follows k and u;
// otherwise u follows U and k. A refusal (100 % confidence, a format of 30
// or more decimals) comes back to be shown.
struct UncertaintyEdit {
    UncertaintyFieldTexts texts;
    std::optional<Refusal> refusal;
};
UncertaintyEdit followUncertaintyEdit(UncertaintyFieldTexts texts, int editedBox,
                                      bool deriveExpanded, const QString& units);
UncertaintyEdit followUncertaintyEdit(Session& session, UncertaintyFieldTexts texts, int editedBox,
                                      bool deriveExpanded, const QString& units);
// Why an edit cannot be taken although its own text is a number: the
// uncertainty that follows it (U = k × u, or u = U ÷ k) is beyond the range
// of a number. Nothing when it can.
std::optional<Refusal> uncertaintyCouplingRefusal(const UncertaintyFieldTexts& texts, int editedBox,
                                                  bool deriveExpanded);
