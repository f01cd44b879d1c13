#pragma once
// The texts that the browser's Import menu hands to another program through
// the clipboard: one line of fields, each followed by a tab, no line end.
// Numbers are in their general form, dates in the general date form, a Null
// field is an empty text.
#include <QString>

#include "data/RecordSet.h"
#include "model/Records.h"

// The first eighteen fields of the current items row, by position ("Item
// Index" to "Recall Interval"); empty when there is no current row.
// dateFormat: the settings' DateFormatString.
QString itemClipboardText(const QString& dateFormat, const RecordSet& items);

// The current item's manufacturer, model number, serial number, description
// and control number, then 33 fields of the parameter. Without a parameter
// (hasParameter false) the parameter's fields are empty, never those of a
// parameter shown before.
QString parameterClipboardText(const QString& dateFormat, const RecordSet& items,
                               const ParameterRecord& parameter, bool hasParameter);
