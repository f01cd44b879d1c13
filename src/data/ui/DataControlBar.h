#pragma once
// The data control of a database window: first, previous, next and last
// around the text of the position, moving a record set.
#include "platform/ui/WidgetDeclarations.h"
class QString;
class RecordSet;

struct DataControlBar {
    QFrame* frame = nullptr;    // "pnl_Data1"
    QLabel* caption = nullptr;  // "Data1", wide enough for widestCaption
};
DataControlBar buildDataControlBar(QWidget* parent, RecordSet& set, const QString& widestCaption);
