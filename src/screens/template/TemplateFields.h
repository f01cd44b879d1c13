#pragma once
// The pieces every frame of the template window is built from: a field's
// raised label, a frameless entry and the sunken panel around a value.
#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace templatefields {

// A field label named "pnl_Label(index)".
QLabel* fieldLabel(QWidget* parent, int index, const QString& caption);
// The field label of that index in the window, or nullptr.
QLabel* fieldLabelOf(const QWidget* window, int index);
QLineEdit* entry(QWidget* parent, const QString& name);
QFrame* valuePanel(QWidget* parent, const QString& name, QWidget* content);
// A section frame whose grid has its header label across the first row.
QGridLayout* sectionGrid(QWidget* parent, const QString& frameName, QLabel*& header,
                         const QString& headerName);

}  // namespace templatefields
