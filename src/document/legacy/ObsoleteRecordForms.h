#pragma once
#include "model/analysis/StateGroups.h"
// The item and parameter records as files before version 1.1 hold them: read
// straight into the template copy.
struct Analysis;
class ItemReader;

// Nineteen items into TemplateItem (the bias data mode into
// TemplateParameter); TemplateItem.Option becomes empty.
void ReadObsoleteItemRecord(ItemReader& in, Session& session);
// 120 text items, taken in pairs, into TemplateParameter.
void ReadObsoleteParameterRecord(ItemReader& in, Session& session, Analysis& analysis);
// Marks a record given by its bias uncertainty alone (no specification part
// in effect) as bias data.
void SetObsoleteLimitFlag(Session& session);
