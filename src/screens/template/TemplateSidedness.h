#pragma once
// The Plot command computes a parameter given by bias data as two-sided:
// Load keeps its sidedness and makes the store two-sided, Store puts it back.
#include <QString>

class Analysis;
class Session;

struct SavedSidedness {
    bool twoSided = false;
    bool singleSidedUpper = false;
    bool singleSidedLower = false;
    QString toleranceCategory;
};

void LoadSUSidedness(Analysis& analysis, Session& session, SavedSidedness& saved);
void LoadMTESidedness(Analysis& analysis, Session& session, SavedSidedness& saved);
void StoreSUSidedness(Analysis& analysis, Session& session, const SavedSidedness& saved);
void StoreMTESidedness(Analysis& analysis, Session& session, const SavedSidedness& saved);
