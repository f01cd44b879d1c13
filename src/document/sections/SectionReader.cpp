#include "document/sections/SectionReader.h"

#include "model/State.h"

bool fileVersionAbove(float v) {
    return AnalysisFileVersion > v;
}

bool fileVersionBelow(float v) {
    return AnalysisFileVersion < v;
}
