#pragma once
// The data control of a database window: first, previous, next and last
// around the text of the position, moving a record set; and its find box.
#include "platform/ui/WidgetDeclarations.h"
class QString;
class RecordSet;

struct DataControlBar {
    QFrame* frame = nullptr;    // "pnl_Data1"
    QLabel* caption = nullptr;  // "Data1", wide enough for widestCaption
};
DataControlBar buildDataControlBar(QWidget* parent, RecordSet& set, const QString& widestCaption);

// The find box "txt_Find" filling the panel (4 pixels in from its sides,
// margin pixels from top and bottom); disabled until a column is chosen.
QLineEdit* addFindField(QFrame* panel, int margin);
